#pragma once

// Plays a person at the window: presses buttons and answers the modal boxes they open,
// for scripted sessions and tests.

#include "Controls.h"
#include "Graphics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct TDialogAnswers
{
    // The colour to confirm in the colour dialog, or nothing to cancel it.
    std::function<std::optional<TColor>(TColor shown)> Colour;
    // Yes or no to a confirmation box.
    std::function<bool(std::string_view question)> Confirm;
    // Told of each error box's text before it is dismissed.
    std::function<void(std::string_view caption, std::string_view text)> Error;
    // Told of each information box's text before it is dismissed.
    std::function<void(std::string_view text)> Inform;
    // Where to write a PNG picture of each error box before it is dismissed, if anywhere.
    std::string ErrorBoxImage;
};

class TAutomation
{
public:
    explicit TAutomation(TDialogAnswers answers);
    ~TAutomation();
    TAutomation(const TAutomation&) = delete;
    TAutomation& operator=(const TAutomation&) = delete;

    // A left click on the button, as the mouse would give it; returns when its handler
    // has ended, every box it opened answered.
    void Press(const TButton& button);

private:
    class TWatcher;
    std::unique_ptr<TWatcher> Watcher;
};

// Writes what a widget shows, as the user sees it, to a PNG file.
bool SaveScreenImage(const TControl& control, const std::string& path);
bool SaveScreenImage(const TForm& form, const std::string& path);
