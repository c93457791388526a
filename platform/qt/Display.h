#pragma once

// Which of Qt's platform plugins opens the desktop, chosen before Qt starts: Qt aborts the
// program when the one it picked cannot open its display.

#include <memory>
#include <string>

struct TDisplayChoice
{
    // For QT_QPA_PLATFORM; empty when nothing could be opened.
    std::string Platform;
    // What could not be opened, in words, for the one line that tells it.
    std::string Problem;
    // The probe's own connection, to be let go only once Qt has opened its own: an X server
    // with no other client starts afresh when the last one leaves, and refuses a client that
    // connects just then.
    std::shared_ptr<void> Probe = {};
};

// Honours QT_QPA_PLATFORM when it is set; otherwise X11 when DISPLAY is set, so the window
// keeps the place it asks for, then Wayland. With offscreenWhenMissing, a program that can
// run unseen falls back to offscreen when none of those can be opened.
TDisplayChoice ChooseDisplay(bool offscreenWhenMissing);
