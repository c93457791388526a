#include "Application.h"

#include <cstdio>
#include <cstring>

// What an application does the same on every backend: its forms and the guard round each
// handler.

namespace {

class EUnknownFailure : public std::exception
{
public:
    const char* what() const noexcept override
    {
        return "An unknown failure stopped the last action";
    }
};

// For the last line left when nothing else works: no allocation, control characters escaped.
void PutPrintable(const char* text)
{
    for (; *text != '\0'; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        if (byte < 0x20 || byte == 0x7F)
            std::fprintf(stderr, "\\x%02x", byte);
        else
            std::fputc(byte, stderr);
    }
}

} // namespace

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    Forms.push_back(std::move(form));
    if (Forms.back()->OnCreate)
        Dispatch(Forms.back()->OnCreate);
}

void TApplication::DestroyForms() noexcept
{
    while (!Forms.empty()) {
        if (Forms.back()->OnDestroy)
            Dispatch(Forms.back()->OnDestroy);
        Forms.pop_back();
    }
}

TForm* TApplication::MainForm() const
{
    return Forms.empty() ? nullptr : Forms.front().get();
}

void TApplication::Dispatch(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const EAbort&) {
        // Given up on purpose: nothing to show.
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    } catch (...) {
        ShowFailure(EUnknownFailure());
    }
}

// Showing the box takes memory and the toolkit; when that fails too, one plain line is all that is
// left, written without allocating.
void TApplication::ShowFailure(const std::exception& failure) noexcept
{
    try {
        if (OnException)
            OnException(failure);
        else
            ShowException(failure);
    } catch (...) {
        const char* const path =
            Arguments != nullptr && Arguments[0] != nullptr ? Arguments[0] : "";
        const char* const program = std::strrchr(path, '/');
        PutPrintable(program != nullptr ? program + 1 : path);
        std::fputs(": ", stderr);
        PutPrintable(failure.what());
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

