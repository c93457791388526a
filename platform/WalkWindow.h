#pragma once

// The "Walk" window: beside a form, it lists what a walk has done so far, the call that is
// about to run and the calls that led to it, and between two visits waits for the person
// to go on. Closing it or the form it stands beside ends the program.

#include "Form.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;
class QWidget;

enum class TWalkChoice
{
    Step,        // run one visit, then wait again
    FinishWalk,  // run the rest of this walk
    FinishPress, // run every walk of the press
    Abandon      // a window was closed, or the program is ending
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
    // Closes it, as its title bar's button does.
    void Close();
    bool Closed() const { return IsClosed; }

    void SetPress(std::string_view text);
    void SetVisitor(std::string_view text);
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
    // Called once each pause waits, from the loop it runs, for a script playing the
    // person; it must not throw.
    std::function<void()> OnPause;
    // Presses the button of the choice as a person would, Abandon closing the window; the
    // buttons do nothing unless the window waits.
    void Press(TWalkChoice choice);

    // What it shows, for whoever watches it from outside, such as its tests.
    std::vector<std::string> Events() const;
    int CurrentEvent() const; // -1 for none
    std::vector<std::string> CallPath() const;
    QWidget* Handle() const;

private:
    class TDialog;
    void Choose(TWalkChoice choice);
    void Closing();

    TForm& Beside;
    std::unique_ptr<TDialog> Dialog;
    QEventLoop* Loop = nullptr;
    TWalkChoice Chosen = TWalkChoice::Abandon;
    bool HasChosen = false;
    bool IsClosed = false;
};
