#pragma once

// --step: the trace's events shown as they happen in the "Walk" window beside the main
// window, each walk stopped before each of its visits until the person goes on, and the
// object being visited marked on the picture.
//
// It is one more of the trace's sinks: the walk stops inside the event that tells a visit
// is about to run, so the pattern's code knows nothing of it. Closing the Walk window stops
// the stepping, and a waiting walk runs on; closing the main window while a walk waits gives
// the walk up by raising EAbort there, which the trace's scopes unwind.

#include "platform/Image.h"
#include "platform/WalkWindow.h"
#include "trace/uTraceEvents.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TStepper final : public TTraceSink
{
public:
    // Where an object the trace names is drawn on the picture, if it is.
    using TPlaceOf = std::function<std::optional<TRect>(const std::string& object)>;

    // Opens the "Walk" window beside the form, whose image shows the mark. Events told
    // while no window is open are not shown and stop nothing.
    void Open(TForm& form, TImage& image, TPlaceOf placeOf);
    // Closes and forgets it; to be done before the application ends.
    void Forget();
    TWalkWindow* Window() const { return Walk.get(); }

    void Tell(const TTraceEvent& event) override;

private:
    enum class TMode
    {
        Step,
        FinishWalk,
        FinishPress
    };
    void Wait();

    std::unique_ptr<TWalkWindow> Walk;
    TImage* Image = nullptr;
    TPlaceOf PlaceOf;
    TMode Mode = TMode::Step;
    struct TWalking
    {
        std::string Object; // the object walked, "THouse"
        std::string Call;   // "THouse.Accept(TDrawVisitor)"
    };
    std::vector<TWalking> Walks;   // under way, innermost last
    std::vector<std::string> Path;    // the calls that lead to the current event
    std::vector<std::string> Changed; // the visitor's fields the current visit changed
};

// The "Walk" window for as long as this lives.
class TOpenedWalk
{
public:
    TOpenedWalk(TStepper& stepper, TForm& form, TImage& image, TStepper::TPlaceOf placeOf)
        : Stepper(stepper)
    {
        Stepper.Open(form, image, std::move(placeOf));
    }
    ~TOpenedWalk() { Stepper.Forget(); }
    TOpenedWalk(const TOpenedWalk&) = delete;
    TOpenedWalk& operator=(const TOpenedWalk&) = delete;

private:
    TStepper& Stepper;
};
