#include "Application.h"
#include "Console.h"
#include "Page.h"
#include "Running.h"
#include "Watch.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

namespace {

TApplication* Running = nullptr;
TPlaying* Script = nullptr;

// clang-format off
EM_ASYNC_JS(void, ShowErrorBox, (const char* title, const char* text), {
    await Module.page.box("error", UTF8ToString(title), UTF8ToString(text), ["OK"]);
});
// clang-format on

} // namespace

TApplication* RunningApplication()
{
    return Running;
}

TPlaying* Playing()
{
    return Script;
}

TPlayingGuard::TPlayingGuard(TPlaying& playing)
{
    Script = &playing;
}

TPlayingGuard::~TPlayingGuard()
{
    Script = nullptr;
}

// A page has no desktop and no signals; these are here for the header's sake.
struct TApplication::TDesktop
{
};
class TSignals
{
};

TApplication::TApplication(int& argc, char** argv) : ArgumentCount(argc), Arguments(argv)
{
    Running = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    Running = nullptr;
}

// The page is the display, and it is always there.
void TApplication::Initialize(TDisplay) {}

// Takes the person's clicks in turn until the main window closes; each runs to its end, or
// to a wait of its own, before the next is taken.
int TApplication::Run()
{
    if (MainForm() == nullptr)
        return 0;
    // A session may have closed it already.
    if (!MainForm()->Shown || MainForm()->Handle()->Shown)
        MainForm()->Show();
    while (MainForm()->Handle()->Shown) {
        TNativeWindow& clicked = Page::NextClick();
        if (clicked.OnClick)
            clicked.OnClick();
    }
    DestroyForms();
    return ExitCode(0);
}

void TApplication::TakeSignal() {}

bool TApplication::Ending()
{
    return false;
}

int TApplication::ExitCode(int code)
{
    return code;
}

bool TApplication::StaysAfterSession() const
{
    return true;
}

std::string TApplication::Title() const
{
    const char* const path = Arguments != nullptr && Arguments[0] != nullptr ? Arguments[0] : "";
    const char* const name = std::strrchr(path, '/');
    return name != nullptr ? name + 1 : path;
}

void TApplication::ShowException(const std::exception& failure)
{
    const std::string text = ErrorText(failure.what());
    if (Watcher != nullptr)
        Watcher->ErrorShown(text);
    if (TPlaying* playing = Playing()) {
        Answered(*playing, [&](const TDialogAnswers& answers) {
            if (answers.Error)
                answers.Error(Title(), text);
            if (!answers.ErrorBoxImage.empty())
                CheckWritable(answers.ErrorBoxImage);
        });
        return;
    }
    ShowErrorBox(Title().c_str(), text.c_str());
}

// A full stop after a message that does not end a sentence. What sorts after "." in the
// Unicode collation does not: letters, digits, brackets, quotes and most other marks; what
// sorts before it or is it does (white space, '_', '-', ',', ';', ':', '!', '?', '.').
std::string TApplication::ErrorText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && std::strchr(" \t\n_-,;:!?.", text.back()) == nullptr)
        text += '.';
    return text;
}
