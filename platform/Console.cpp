#include "Console.h"
#include "OutputWait.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

std::string Escaped(unsigned char byte)
{
    switch (byte) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default:
        break;
    }
    constexpr char digits[] = "0123456789abcdef";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

} // namespace

// Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
std::size_t Utf8SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    // A plain char may be signed, and a byte such as 0xC3 would then compare below 0x80 and pass
    // for ASCII.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t least = 0;
    char32_t point = 0;
    // 0xC0 and 0xC1 could only start overlong forms, 0xF5 and above only points past U+10FFFF, and
    // 0x80 to 0xBF only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, least = 0x80, point = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, least = 0x800, point = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, least = 0x10000, point = lead & 0x07;
    else
        return 0;
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (byte(i) & 0x3F);
    }
    // The bytes E0 80 AF have the right shape but give 0x2F, below the least of 0x800, so they are
    // refused; ED A0 80 gives the surrogate 0xD800.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string Printable(std::string_view text, std::size_t longest, TKeep keep)
{
    // Each character as shown, and how many characters that takes on the line.
    std::vector<std::pair<std::string, std::size_t>> pieces;
    std::size_t characters = 0;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        std::string piece;
        if (length == 0 || lead < 0x20 || lead == 0x7F)
            piece = Escaped(lead);
        else if (lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)
            // U+0080 to U+009F: controls that some terminals obey as they do ESC.
            piece = "\\u00" + Escaped(static_cast<unsigned char>(text[1])).substr(2);
        const std::size_t count = piece.empty() ? 1 : piece.size();
        if (piece.empty())
            piece = text.substr(0, length);
        pieces.emplace_back(std::move(piece), count);
        characters += count;
        // A bad byte is passed alone, so decoding resumes at the next one: E2 82 41 shows as
        // \xe2\x82A.
        text.remove_prefix(length == 0 ? 1 : length);
    }
    std::string shown;
    if (characters <= longest) {
        for (const auto& [piece, count] : pieces)
            shown += piece;
        return shown;
    }
    // As many whole pieces as fit, one character left for the ellipsis.
    std::size_t used = 0;
    std::size_t kept = 0;
    for (; kept < pieces.size(); ++kept) {
        const std::size_t count =
            pieces[keep == TKeep::Start ? kept : pieces.size() - 1 - kept].second;
        // Stopping at a whole piece keeps an escape from being cut in half. With longest 5, the
        // pieces a, b, \x1b and c take 7 characters; a and b fit, the escape would need 2 + 4 + 1,
        // and the result is "ab" and the ellipsis.
        if (used + count + 1 > longest)
            break;
        used += count;
    }
    if (keep == TKeep::End) {
        shown = "\u2026";
        for (std::size_t i = pieces.size() - kept; i < pieces.size(); ++i)
            shown += pieces[i].first;
        return shown;
    }
    for (std::size_t i = 0; i < kept; ++i)
        shown += pieces[i].first;
    return shown + "\u2026";
}

std::string PrintablePath(std::string_view path)
{
    return Printable(path, LongestShownPath, TKeep::End);
}

void HoldStandardStreams()
{
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read-only: every write to it fails, as it did while the stream was closed.
        const int held = open("/dev/null", O_RDONLY | O_CLOEXEC);
        // open takes the lowest free number, which is often the stream itself. With standard input
        // closed too it returns 0, so the descriptor is copied to the stream's number and 0 is
        // closed again.
        if (held >= 0 && held != stream) {
            dup2(held, stream);
            close(held);
        }
    }
}

int FinishOutput(int exitCode, std::string_view program)
{
    // ferror also reports a write that failed earlier, when the flush itself sets no errno;
    // clearing it keeps an unrelated old error out of the message.
    errno = 0;
    const bool outputLost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    // Taken before standard error is flushed, as that may change errno.
    const int outputErrno = errno;
    const bool errorsLost = std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
    if (!outputLost && !errorsLost)
        return exitCode;
    if (outputLost && !errorsLost) {
        std::string message = "cannot write standard output";
        if (outputErrno != 0)
            message += std::string(": ") + std::strerror(outputErrno);
        TellError(program, message);
    }
    // A code that already tells of a failure is kept: 0 becomes 3, but 2 stays 2.
    return exitCode == 0 ? ExitCannotWrite : exitCode;
}

namespace {

// The signals watched during a wait, while a backend holds them back: set and cleared around
// that by TSignalsDuringOutput alone.
TSignalsDuringOutput* Watched = nullptr;

} // namespace

TSignalsDuringOutput::TSignalsDuringOutput(int descriptor, std::function<void()> told)
    : Descriptor(descriptor), Told(std::move(told)), Outer(Watched)
{
    Watched = this;
}

TSignalsDuringOutput::~TSignalsDuringOutput()
{
    Watched = Outer;
}

void WaitForOutput(int descriptor)
{
    for (;;) {
        const TSignalsDuringOutput* const watch = Watched;
        pollfd waits[] = {{descriptor, POLLOUT, 0},
                          {watch != nullptr ? watch->Descriptor : -1, POLLIN, 0}};
        const int ready = ::poll(waits, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || waits[0].revents != 0 || watch == nullptr)
            return;
        // Told, the backend may end the watch, and the wait goes on with the signals acting as
        // they did before it held them: so what is told is kept here.
        const std::function<void()> told = watch->Told;
        told();
    }
}

// No more at once than a pipe takes whole, so that once the wait is over the write itself
// does not wait.
void WriteOut(TStream stream, std::string_view text)
{
    std::FILE* const file = stream == TStream::Output ? stdout : stderr;
    std::fflush(file);
    while (!text.empty()) {
        WaitForOutput(fileno(file));
        const std::size_t part = std::min<std::size_t>(text.size(), PIPE_BUF);
        std::fwrite(text.data(), 1, part, file);
        std::fflush(file);
        text.remove_prefix(part);
    }
}

void TellError(std::string_view program, std::string_view message)
{
    WriteOut(TStream::Error, Printable(program, LongestShownWord) + ": " + Printable(message) + "\n");
}
