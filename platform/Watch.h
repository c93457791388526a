#pragma once

// What a person does at the program's windows and what its boxes ask and show, told as it
// happens to whoever watches the program (its --trace). The application holds the watcher;
// without one, each place below costs a test of a null pointer.

#include "Application.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Graphics.h"

#include <optional>
#include <string_view>

class TDesktopWatcher
{
public:
    // A button of form was pressed; its handler runs until PressEnded.
    virtual void Pressed(const TForm& form, std::string_view caption) = 0;
    virtual void PressEnded() = 0;
    // The colour dialog closed: the colour confirmed, or nothing when cancelled.
    virtual void ColourChosen(std::optional<TColor> colour) = 0;
    // A confirmation box asks, and the person answers.
    virtual void Asked(std::string_view question) = 0;
    virtual void Answered(TModalResult answer) = 0;
    // An error box is shown with this text.
    virtual void ErrorShown(std::string_view text) = 0;

protected:
    ~TDesktopWatcher() = default;
};

inline TDesktopWatcher* WatcherOf(const TForm& form)
{
    return form.Application().Watcher;
}

// Tells of a press from its start to the end of the button's handler.
class TWatchedPress
{
public:
    explicit TWatchedPress(const TButton& button) : Watcher(WatcherOf(button.Owner()))
    {
        if (Watcher != nullptr)
            Watcher->Pressed(button.Owner(), button.Caption());
    }
    ~TWatchedPress()
    {
        if (Watcher != nullptr)
            Watcher->PressEnded();
    }
    TWatchedPress(const TWatchedPress&) = delete;
    TWatchedPress& operator=(const TWatchedPress&) = delete;

private:
    TDesktopWatcher* const Watcher;
};
