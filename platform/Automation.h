#pragma once

// Plays a person at the window: presses buttons and answers the modal boxes they open,
// for scripted sessions and tests.

#include "Controls.h"
#include "Graphics.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class TWalkWindow;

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
    // An answer that fails, the picture's EWriteError among them, dismisses its box and
    // is raised again by Press once the handler has ended.
};

class TAutomation
{
public:
    explicit TAutomation(TDialogAnswers answers);
    ~TAutomation();
    TAutomation(const TAutomation&) = delete;
    TAutomation& operator=(const TAutomation&) = delete;

    // A left click on the button, as the mouse would give it; returns when its handler
    // has ended, every box it opened answered, or raises the first failure of an answer.
    void Press(const TButton& button);

private:
    class TWatcher;
    std::unique_ptr<TWatcher> Watcher;
};

// A PNG file that could not be written; the file is as it was before.
class EWriteError : public std::runtime_error
{
public:
    EWriteError(const std::string& path, const std::string& reason);
    const std::string Path;
    const std::string Reason; // e.g. "No space left on device"
};

// Writes what a widget shows, as the user sees it, to a PNG file: whole into a temporary
// file beside it, which then takes its name, so that a failure leaves an earlier file as
// it was. A device or a pipe is written straight. Raises EWriteError.
void SaveScreenImage(const TControl& control, const std::string& path);
void SaveScreenImage(const TForm& form, const std::string& path);
void SaveScreenImage(const TWalkWindow& window, const std::string& path);

// Raises EWriteError at once when the file could not be written at all: a missing or
// read-only folder, a folder by that name, a name too long.
void CheckWritable(const std::string& path);
