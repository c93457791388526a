#pragma once

// A scripted session: the presses and answers of a person at the window, played without one.
//   draw  paint=#RRGGBB  paint=cancel  sell=yes  sell=no  close
// and, with --step, the buttons of the "Walk" window:  step  finish  finish-press

#include "platform/Graphics.h"
#include "platform/WalkWindow.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TfrmMain;

struct TButtonRow;

struct TSessionStep
{
    const TButtonRow* Press;      // a row of the window's buttons, or null for a Walk button
    std::optional<TColor> Colour; // for a colour: the colour confirmed, or cancel
    bool Yes = false;             // for a yes or no: the answer, if the question is asked
    std::optional<TWalkChoice> Walk = std::nullopt; // a button of the "Walk" window
};

class ESessionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Every step a session may take, as its words: "draw", "paint=#RRGGBB", "paint=cancel"...,
// the Walk window's last.
std::vector<std::string> SessionWords();
// Whether a step presses a button of the "Walk" window, which only --step opens.
bool StepsThroughWalks(const std::vector<TSessionStep>& steps);

// Steps are separated by any ASCII white space. Raises ESessionError naming the first word
// it cannot take, shown safely and cut short when very long.
std::vector<TSessionStep> ParseSession(std::string_view text);

struct TSessionOutput
{
    std::string DrawingAreaImage; // PNG files to write at the end; empty for none
    std::string WindowImage;
    std::string ErrorBoxImage;   // written when an error box appears
    std::string WalkWindowImage; // the "Walk" window, at the end
};

// Raises EWriteError when a file to write could not be written at all, before anything
// is played.
void CheckSessionOutput(const TSessionOutput& output);

// Presses the window's buttons in order and answers the boxes they open. Each error box is
// told on standard output and dismissed. Raises EWriteError when a picture could not be
// written, which ends the session there and leaves the file as it was.
//
// With a "Walk" window, a walk that stops takes the next steps as what the person does
// while it waits: a Walk button goes on, a press of the window is ignored. When the steps
// run out while a walk waits, the pictures show it so, and the window is closed, which
// abandons the walk. A Walk button while no walk waits does nothing.
void PlaySession(TfrmMain& form, const std::vector<TSessionStep>& steps,
                 const TSessionOutput& output, TWalkWindow* walk = nullptr);
