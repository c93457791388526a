/*
 * Gets a colour, a yes or no, or an acknowledgement from the person and hands it back as an
 * ordinary return value. Each dialog first asks Playing() whether a script plays the person: if so
 * the script answers and no box opens, otherwise the program's stack is suspended until the page
 * has an answer. The colour and yes-or-no dialogs also report the outcome to a watcher, when there
 * is one.
 */
#include "Dialogs.h"
#include "Running.h"
#include "Watch.h"

#include <emscripten.h>

#include <vector>

namespace {

// clang-format off
EM_ASYNC_JS(int, AskColour, (int shown), { return await Module.page.colour(shown); });
EM_ASYNC_JS(int, AskBox, (const char* kind, const char* title, const char* text, const char* buttons), {
    return await Module.page.box(UTF8ToString(kind), UTF8ToString(title), UTF8ToString(text),
                                 UTF8ToString(buttons).split("\n"));
});
// clang-format on

TDesktopWatcher* Watcher()
{
    TApplication* const application = RunningApplication();
    return application != nullptr ? application->Watcher : nullptr;
}

std::string Title()
{
    TApplication* const application = RunningApplication();
    return application != nullptr ? application->Title() : "";
}

} // namespace

struct TNativeColorDialog
{
};

TColorDialog::TColorDialog(TForm& owner) : Owner(owner) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute()
{
    std::optional<TColor> chosen;
    // A script that fails or has no Colour answer leaves chosen empty, as a negative number from
    // the page does. That is a cancelled dialog: Color keeps its value and Execute returns false.
    if (TPlaying* playing = Playing())
        Answered(*playing, [&](const TDialogAnswers& answers) {
            if (answers.Colour)
                chosen = answers.Colour(Color);
        });
    else if (const int picked = AskColour(static_cast<int>(Color & 0xFFFFFF)); picked >= 0)
        chosen = static_cast<TColor>(picked);
    if (chosen)
        Color = *chosen;
    if (TDesktopWatcher* watcher = WatcherOf(Owner))
        watcher->ColourChosen(chosen);
    return chosen.has_value();
}

TModalResult MessageDlg(std::string_view text, TMsgDlgType,
                        std::initializer_list<TMsgDlgBtn> buttons, int)
{
    // results.back() below needs at least one button.
    if (buttons.size() == 0)
        return TModalResult::mrNone;
    // Kept in step with the captions: for mbYes and mbNo the page gets Yes and No, and its answer
    // 0 picks mrYes.
    std::vector<TModalResult> results;
    std::string captions;
    for (const TMsgDlgBtn button : buttons) {
        const bool yes = button == TMsgDlgBtn::mbYes;
        results.push_back(yes ? TModalResult::mrYes : TModalResult::mrNo);
        captions += std::string(captions.empty() ? "" : "\n") + (yes ? "Yes" : "No");
    }
    TDesktopWatcher* const watcher = Watcher();
    if (watcher != nullptr)
        watcher->Asked(text);
    // The first button is the default; Escape chooses the last.
    TModalResult answer = results.back();
    if (TPlaying* playing = Playing()) {
        Answered(*playing, [&](const TDialogAnswers& answers) {
            const bool yes = answers.Confirm && answers.Confirm(text);
            // An answer that no offered button stands for is passed over: a yes to a box with only
            // No leaves the last button's result.
            for (const TModalResult result : results)
                if (result == (yes ? TModalResult::mrYes : TModalResult::mrNo))
                    answer = result;
        });
    } else {
        const int chosen =
            AskBox("question", "Confirm", std::string(text).c_str(), captions.c_str());
        // A number outside the list, such as -1, keeps the last button's result.
        if (chosen >= 0 && chosen < static_cast<int>(results.size()))
            answer = results[chosen];
    }
    if (watcher != nullptr)
        watcher->Answered(answer);
    return answer;
}

void ShowMessage(std::string_view text)
{
    if (TPlaying* playing = Playing()) {
        Answered(*playing, [&](const TDialogAnswers& answers) {
            if (answers.Inform)
                answers.Inform(text);
        });
        return;
    }
    // The temporary strings live until AskBox returns, so their characters stay valid during the
    // wait.
    AskBox("information", Title().c_str(), std::string(text).c_str(), "OK");
}
