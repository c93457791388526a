/*
 * Runs a stepping panel beside a form: it shows a walk's events, call path and visitor, and holds
 * the program in Pause until a choice is made. Pause takes clicks one at a time and runs each
 * clicked element's handler; the panel's handlers call Choose, which leaves the answer in Chosen
 * and HasChosen for the loop to find. Close and Abandon end a pause by way of Closing. Events,
 * path, fields and hint are also kept in TDialog, from which the getters read.
 */
#include "WalkWindow.h"
#include "Application.h"
#include "Controls.h"
#include "Page.h"

#include <emscripten.h>

#include <array>

namespace {

constexpr char WaitingHint[] = "Step, Finish walk or Finish press to go on.";
constexpr char IdleHint[] = "Press a button in the main window to walk the house.";

// clang-format off
EM_JS(void, ShowWalkPart, (int panel, const char* part, const char* text), {
    Module.page.walkPart(panel, UTF8ToString(part), UTF8ToString(text));
});
EM_JS(void, EnableWalkButtons, (int panel, int enabled), { Module.page.walkButtons(panel, enabled); });
// clang-format on

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

// The panel beside the window, and what it shows, kept as the page's elements are not read
// back.
class TWalkWindow::TDialog : public TNativeWindow
{
public:
    explicit TDialog(TWalkWindow& walk) : TNativeWindow(Page::Make(Page::TKind::WalkPanel, 0))
    {
        constexpr std::array choices{TWalkChoice::Step, TWalkChoice::FinishWalk,
                                     TWalkChoice::FinishPress};
        constexpr std::array captions{"Step", "Finish walk", "Finish press"};
        for (std::size_t i = 0; i < choices.size(); ++i) {
            // A child of the panel, held by pointer so that the address bound to the page does not
            // change.
            Buttons[i] = std::make_unique<TNativeWindow>(Page::Make(Page::TKind::Button, Element));
            Page::SetText(Buttons[i]->Element, captions[i]);
            // Each handler has its own copy of its choice, but refers to the walk, which owns this
            // dialog.
            Buttons[i]->OnClick = [&walk, choice = choices[i]] { walk.Choose(choice); };
        }
    }

    void Show(const char* part, const std::string& text) const
    {
        ShowWalkPart(Element, part, text.c_str());
    }

    std::array<std::unique_ptr<TNativeWindow>, 3> Buttons;
    std::vector<std::string> Events;
    std::vector<std::string> Path;
    std::vector<TWalkField> Fields;
    std::string Hint;
};

// Has no content: a Loop that is not null only marks that a pause is under way.
struct TNativeEventLoop
{
};

TWalkWindow::TWalkWindow(TForm& beside) : Beside(beside), Dialog(std::make_unique<TDialog>(*this))
{
    // There is nothing to choose until Pause enables the buttons.
    EnableWalkButtons(Dialog->Element, false);
}

TWalkWindow::~TWalkWindow() = default;

void TWalkWindow::Show()
{
    Page::Show(Dialog->Element);
    Dialog->Shown = true;
}

void TWalkWindow::Close()
{
    Page::Hide(Dialog->Element);
    Dialog->Shown = false;
    Closing();
}

void TWalkWindow::Abandon()
{
    // Set before Close, so that Closing records no StopStepping and a waiting Pause returns
    // Abandon.
    Abandoning = true;
    Close();
}

void TWalkWindow::Closing()
{
    if (IsClosed)
        return;
    // Show does not clear this, so a Pause after closing returns at once.
    IsClosed = true;
    // Closing during a pause counts as choosing to stop stepping, unless a choice was already
    // made.
    if (Loop != nullptr && !Abandoning && !HasChosen) {
        Chosen = TWalkChoice::StopStepping;
        HasChosen = true;
    }
}

// A waiting walk refuses the form's presses itself (TApplication::TWaiting); the page shows
// the form's buttons as they are.
void TWalkWindow::HoldFormButtons(bool) {}

void TWalkWindow::SetPress(std::string_view text)
{
    Dialog->Show("press", std::string(text));
}

void TWalkWindow::SetVisitor(std::string_view text)
{
    Dialog->Show("visitor", std::string(text));
}

void TWalkWindow::SetVisitorFields(const std::vector<TWalkField>& fields, std::string_view none)
{
    Dialog->Fields = fields;
    std::vector<std::string> lines;
    // The text in none is shown only when there are no fields, and is not kept among them.
    if (fields.empty() && !none.empty())
        lines.emplace_back(none);
    for (const TWalkField& field : fields)
        lines.push_back(field.Text + (field.Changed ? "  (just changed)" : ""));
    Dialog->Show("fields", Lines(lines));
}

void TWalkWindow::SetHint(std::string_view text)
{
    Dialog->Hint = text;
    Dialog->Show("hint", Dialog->Hint);
}

void TWalkWindow::ClearEvents()
{
    Dialog->Events.clear();
    Dialog->Path.clear();
    // No event is current; otherwise this is the index of the last one added.
    BoldRow = -1;
    Dialog->Show("events", "");
    Dialog->Show("current", "");
    Dialog->Show("path", "");
}

void TWalkWindow::AddEvent(std::string_view line)
{
    Dialog->Events.emplace_back(line);
    BoldRow = static_cast<int>(Dialog->Events.size()) - 1;
    Dialog->Show("event", std::string(line));
    // The indent is dropped: two spaces and a word give the word alone. A line of blanks gives
    // npos, which the min turns into the line's size, and so an empty text.
    const auto start = line.find_first_not_of(' ');
    Dialog->Show("current", std::string(line.substr(std::min(start, line.size()))));
}

void TWalkWindow::ShowCurrentEvent() {}

void TWalkWindow::SetCallPath(const std::vector<std::string>& calls)
{
    Dialog->Path = calls;
    std::vector<std::string> lines;
    // Two spaces for each level of depth: the third call is set in by four.
    for (std::size_t i = 0; i < calls.size(); ++i)
        lines.push_back(std::string(2 * i, ' ') + calls[i]);
    Dialog->Show("path", Lines(lines));
}

// Takes the person's clicks until one of the panel's buttons is pressed: a click on the
// form's buttons meanwhile starts nothing, as the application is waiting.
TWalkChoice TWalkWindow::Pause()
{
    if (IsClosed)
        return Abandoning ? TWalkChoice::Abandon : TWalkChoice::StopStepping;
    // A pause begun inside another, as from a handler the loop runs, does not wait.
    if (Loop != nullptr)
        return TWalkChoice::Step;
    const TApplication::TWaiting waiting(Beside.Application());
    HasChosen = false;
    EnableWalkButtons(Dialog->Element, true);
    // Put back after the wait, over any hint set during it.
    const std::string hintBefore = Dialog->Hint;
    SetHint(WaitingHint);
    if (Dialog->Shown)
        Page::Focus(Dialog->Buttons.front()->Element);
    if (BoldRow >= 0)
        Announce(Dialog->Events[BoldRow]);
    TNativeEventLoop loop;
    // Set before OnPause, which may already press a choice: Choose ignores one while Loop is null.
    Loop = &loop;
    if (OnPause)
        OnPause();
    // Hiding the form ends the wait too. No choice has been made then, so Pause returns Abandon,
    // while closing the panel leaves StopStepping in Chosen.
    while (!HasChosen && !IsClosed && Beside.Handle()->Shown) {
        TNativeWindow& clicked = Page::NextClick();
        if (clicked.OnClick)
            clicked.OnClick();
    }
    Loop = nullptr;
    // If the waiting hint was already there before the pause, it is cleared, as nothing waits any
    // more.
    SetHint(hintBefore == WaitingHint ? "" : hintBefore);
    return Abandoning || !HasChosen ? TWalkChoice::Abandon : Chosen;
}

void TWalkWindow::Announce(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    Page::Announce(text.substr(std::min(start, text.size())));
}

void TWalkWindow::Idle()
{
    // Pause leaves the buttons enabled when it returns, so that they do not change between steps;
    // they are disabled here.
    EnableWalkButtons(Dialog->Element, false);
    SetHint(IdleHint);
}

void TWalkWindow::Press(TWalkChoice choice)
{
    // The two choices that have no button close the panel; the others go the way of a click.
    if (choice == TWalkChoice::Abandon)
        Abandon();
    else if (choice == TWalkChoice::StopStepping)
        Close();
    else
        Choose(choice);
}

void TWalkWindow::Choose(TWalkChoice choice)
{
    // Outside a pause a choice has no effect, and within one the first stands.
    if (Loop == nullptr || HasChosen)
        return;
    Chosen = choice;
    HasChosen = true;
}

std::vector<std::string> TWalkWindow::Events() const
{
    return Dialog->Events;
}

int TWalkWindow::CurrentEvent() const
{
    return BoldRow;
}

std::vector<std::string> TWalkWindow::CallPath() const
{
    return Dialog->Path;
}

std::vector<TWalkField> TWalkWindow::VisitorFields() const
{
    return Dialog->Fields;
}

std::string TWalkWindow::Hint() const
{
    return Dialog->Hint;
}

TNativeWindow* TWalkWindow::Handle() const
{
    return Dialog.get();
}
