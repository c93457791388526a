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

// Which part of a text cut short is shown: a word's start, or a path's end, where the file's
// name is.
enum class TKeep
{
    Start,
    End
};

// Text from outside, made safe to show on one line of a terminal: control characters and
// bytes that are not UTF-8 are written as escapes (\r, \x1b), and text longer than
// `longest` characters is cut to that with an ellipsis, at its end or at its start.
std::string Printable(std::string_view text, std::size_t longest = std::string_view::npos,
                      TKeep keep = TKeep::Start);

// The length a word from outside is cut to in an error line.
constexpr std::size_t LongestShownWord = 60;
// A path is given more, as a path in a build or temporary folder is often longer than a word.
constexpr std::size_t LongestShownPath = 120;
// A path from outside for an error line: made printable, a long one cut to its end.
std::string PrintablePath(std::string_view path);

bool IsUtf8(std::string_view text);
// The length of the valid UTF-8 sequence that starts the text; 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text);

// Keeps a closed standard output or error open on a descriptor that takes no writes, so no
// file the program opens takes its number, and writing there fails as it should. Call first.
void HoldStandardStreams();

// Flushes standard output and error. When anything written to either was lost, says so on
// standard error while that still works, and turns an exit code of 0 into ExitCannotWrite.
int FinishOutput(int exitCode, std::string_view program);

enum class TStream
{
    Output,
    Error
};
// Text for a person or a script on standard output or error, written out before this
// returns: with a slow reader the program waits for it, and a signal still ends the program
// while it waits. What could not be written is found by FinishOutput.
void WriteOut(TStream stream, std::string_view text);

// "program: message" on standard error, both made printable and the program's name cut short;
// what the message quotes from outside is to be cut short by its maker.
void TellError(std::string_view program, std::string_view message);
