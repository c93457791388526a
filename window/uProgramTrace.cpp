/*
 * Joins the program's watchers to where their events end up. The house and the application are
 * given Trace to report to, Trace tells Sinks, and Sinks passes each event to the printed form and
 * the stepper, whichever of them exist. When stepping, OpenWalk also lends the stepper a way to
 * turn an object's name in the trace back into its rectangle.
 */
#include "uProgramTrace.h"

#include "house/uParts.h"
#include "platform/Console.h"
#include "trace/uProgramVisitors.h"

#include <vector>

namespace {

void ToStandardError(const std::string& line)
{
    WriteOut(TStream::Error, line + '\n');
}

std::unique_ptr<TTraceSink> SinkFor(std::optional<TTraceForm> form)
{
    if (!form)
        return nullptr;
    if (*form == TTraceForm::Mermaid)
        return std::make_unique<TMermaidTrace>(ToStandardError);
    return std::make_unique<TTextTrace>(ToStandardError);
}

TRect PlaceOf(const THouse& house)
{
    return {house.Left, house.Top, house.Left + house.Width, house.Top + house.Height};
}

// The element's Left and Top count from the house's corner: in a house at 100, 50, one at 20, 30
// sized 40 by 60 gives 120, 80, 160, 140.
TRect PlaceOf(const THoleStopper& element)
{
    const THouse& house = *element.House;
    const int left = house.Left + element.Left;
    const int top = house.Top + element.Top;
    return {left, top, left + element.Width, top + element.Height};
}

} // namespace

// Each event to each sink in turn; the printed trace first, so that a line is out before
// the walk stops on it.
class TProgramTrace::TSinks final : public TTraceSink
{
public:
    explicit TSinks(std::vector<TTraceSink*> sinks) : Sinks(std::move(sinks)) {}
    void Tell(const TTraceEvent& event) override
    {
        // A sink is null when its form of trace was not asked for.
        for (TTraceSink* sink : Sinks)
            if (sink != nullptr)
                sink->Tell(event);
    }

private:
    const std::vector<TTraceSink*> Sinks;
};

std::optional<TTraceForm> TraceFormNamed(std::string_view name)
{
    if (name.empty() || name == "text")
        return TTraceForm::Text;
    if (name == "mermaid")
        return TTraceForm::Mermaid;
    return std::nullopt;
}

// The members are built in the order the class declares them, since Sinks keeps bare pointers to
// the first two and Trace refers to Sinks.
TProgramTrace::TProgramTrace(std::optional<TTraceForm> form, bool step)
    : Printed(SinkFor(form)), Stepper(step ? std::make_unique<TStepper>() : nullptr),
      Sinks(std::make_unique<TSinks>(std::vector<TTraceSink*>{Printed.get(), Stepper.get()})),
      Trace(*Sinks, ProgramVisitorFields)
{
}

// Defined here, where TSinks is complete, as its unique_ptr needs to delete it.
TProgramTrace::~TProgramTrace() = default;

THouseMaker TProgramTrace::HouseMaker()
{
    // The maker holds this object by pointer, so it must not be called after the object is gone.
    return [this] {
        auto house = std::make_unique<THouse>();
        Trace.Watch(*house);
        return house;
    };
}

void TProgramTrace::Watch(TApplication& application)
{
    application.Watcher = &Trace;
}

std::unique_ptr<TOpenedWalk> TProgramTrace::OpenWalk(TfrmMain& form)
{
    if (!Stepper)
        return nullptr;
    const auto placeOf = [this, &form](const std::string& object) -> std::optional<TRect> {
        const THouse* house = form.ShownHouse();
        if (house == nullptr)
            return std::nullopt;
        // The first part whose trace name matches wins; no match leaves it empty.
        std::optional<TRect> place;
        ForEachPart(*house, [&](const auto& part, const TPartPlace&) {
            if (!place && object == Trace.NameOf(part))
                place = PlaceOf(part);
        });
        return place;
    };
    return std::make_unique<TOpenedWalk>(*Stepper, form, form.Image1, placeOf);
}

TWalkWindow* TProgramTrace::Walk() const
{
    return Stepper ? Stepper->Window() : nullptr;
}
