#pragma once

// The "Walk" window: beside a form, it lists what a walk has done so far, the call that is
// about to run and the calls that led to it, the visitor's fields, and between two visits
// waits for the person to go on. Closing it stops the stepping: a walk that waits runs on,
// and the program goes on without it. Closing the form gives a waiting walk up.

#include "Form.h"
#include "Native.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TWalkChoice
{
    Step,        // run one visit, then wait again
    FinishWalk,  // run the rest of this walk
    FinishPress, // run every walk of the press
    StopStepping, // the Walk window was closed: run on, and wait no more
    Abandon       // the form was closed, or the program is ending
};

// One field of the visitor as the Walk window lists it.
struct TWalkField
{
    std::string Text;     // "FoundWood = true"
    bool Changed = false; // by the last visit
};

class TWalkWindow
{
public:
    explicit TWalkWindow(TForm& beside);
    ~TWalkWindow();
    TWalkWindow(const TWalkWindow&) = delete;
    TWalkWindow& operator=(const TWalkWindow&) = delete;

    // To the right of the form, clear of it.
    void Show();
    // Closes it, as its title bar's button does: no walk waits any more.
    void Close();
    // Gives up the walk that waits, if any, as closing the form does, and closes it.
    void Abandon();
    bool Closed() const { return IsClosed; }

    void SetPress(std::string_view text);
    void SetVisitor(std::string_view text);
    // The visitor's fields, or a line saying why there are none to show.
    void SetVisitorFields(const std::vector<TWalkField>& fields, std::string_view none = {});
    // What the person can do now: go on from a pause, or press a button of the form.
    void SetHint(std::string_view text);
    void ClearEvents();
    // Adds an event to the list and marks it as the current one; a screen reader is told.
    void AddEvent(std::string_view line);
    // The calls that lead to the current event, outermost first, each indented under the last.
    void SetCallPath(const std::vector<std::string>& calls);

    // Runs the event loop until the person chooses how to go on. While it waits no button
    // of a form takes a press. Abandon when a window was closed or the program ends; a
    // pause asked for while one waits does not wait, and answers Step.
    TWalkChoice Pause();
    bool Paused() const { return Loop != nullptr; }
    // No press under way: the buttons disabled, and a hint of what to do.
    void Idle();
    // Tells a screen reader, as each pause does of the current event.
    void Announce(std::string_view text);
    // Called once each pause waits, from the loop it runs, for a script playing the
    // person; it must not throw.
    std::function<void()> OnPause;
    // Presses the button of the choice as a person would, StopStepping closing the window
    // and Abandon giving the walk up; the buttons do nothing unless the window waits.
    void Press(TWalkChoice choice);

    // What it shows, for whoever watches it from outside, such as its tests.
    std::vector<std::string> Events() const;
    int CurrentEvent() const; // -1 for none
    std::vector<std::string> CallPath() const;
    std::vector<TWalkField> VisitorFields() const;
    std::string Hint() const;
    TNativeWindow* Handle() const;

private:
    class TDialog;
    void Choose(TWalkChoice choice);
    void Closing();
    void HoldFormButtons(bool held);
    void ShowCurrentEvent();

    TForm& Beside;
    std::unique_ptr<TDialog> Dialog;
    TNativeEventLoop* Loop = nullptr;
    TWalkChoice Chosen = TWalkChoice::Abandon;
    bool HasChosen = false;
    bool IsClosed = false;
    bool Abandoning = false;
    int BoldRow = -1; // the current event's, whichever row the person selects
};
