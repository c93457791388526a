#pragma once

// The program's standard output and error: what it tells a person or a script there, and
// how it ends when some of that could not be written.

#include <cstddef>
#include <string>
#include <string_view>

// The exit codes beside 0.
constexpr int ExitNoDisplay = 1;   // no display to open the window on, or another failure
constexpr int ExitBadInput = 2;    // a bad command line or session
constexpr int ExitCannotWrite = 3; // a picture or the program's own output not written

// Text from outside, made safe to show on one line of a terminal: control characters and
// bytes that are not UTF-8 are written as escapes (\r, \x1b), and text longer than
// `longest` characters is cut there with an ellipsis.
std::string Printable(std::string_view text, std::size_t longest = std::string_view::npos);

// The length a word from outside is cut to in an error line.
constexpr std::size_t LongestShownWord = 60;

bool IsUtf8(std::string_view text);
// The length of the valid UTF-8 sequence that starts the text; 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text);

// Keeps a closed standard output or error open on a descriptor that takes no writes, so no
// file the program opens takes its number, and writing there fails as it should. Call first.
void HoldStandardStreams();

// Flushes standard output and error. When anything written to either was lost, says so on
// standard error while that still works, and turns an exit code of 0 into ExitCannotWrite.
int FinishOutput(int exitCode, std::string_view program);

// "program: message" on standard error, the message made printable.
void TellError(std::string_view program, std::string_view message);
