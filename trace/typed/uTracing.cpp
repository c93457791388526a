/*
 * Runs a house's walk with its visits reported to a TTrace, through one override for each kind of
 * object. Accept gives THouse::Accept a TTracingVisitor in place of the caller's visitor; the
 * override that is reached describes the visit through Call and forwards to the same method of the
 * wrapped visitor inside Trace.Visit.
 */
#include "uTracing.h"

#include "trace/uProgramVisitors.h"
#include "trace/uTracedHouse.h"

namespace {

// The result points to object and fields instead of copying them, so both must live until the
// visit ends; the callers pass the visited object and the member Reader.
template <class TObject>
TTrace::TVisitCall Call(const TObject& object, std::string name, std::string accept,
                        const std::string& visitor, const char* visit,
                        const THoleStopper* element, const TFieldsReader& fields)
{
    return {&object, std::move(name), std::move(accept), visitor, visit, element, &fields};
}

} // namespace

TTracingVisitor::TTracingVisitor(THouseVisitor& traced, TTrace& trace)
    : TTracingVisitor(traced, trace, ProgramVisitorFields(traced))
{
}

TTracingVisitor::TTracingVisitor(THouseVisitor& traced, TTrace& trace, TFieldsReader fields)
    : Traced(traced), Trace(trace), Visitor(ClassName(typeid(traced))), Reader(std::move(fields))
{
}

// The traced house walks with THouse's own Accept, whatever class it is.
void TTracingVisitor::VisitHouse(THouse& house)
{
    // With no element given, the trace watches the fields of its own house and of what stands in
    // it.
    Trace.Visit(Call(house, Trace.NameOf(house), TTrace::AcceptThatRan(typeid(THouse)), Visitor,
                     "VisitHouse", nullptr, Reader),
                [&] { Traced.VisitHouse(house); });
}

void TTracingVisitor::VisitWindow(TWindow& window)
{
    Trace.Visit(Call(window, Trace.NameOf(window), TTrace::AcceptThatRan(typeid(window)),
                     Visitor, "VisitWindow", &window, Reader),
                [&] { Traced.VisitWindow(window); });
}

void TTracingVisitor::VisitDoor(TDoor& door)
{
    Trace.Visit(Call(door, Trace.NameOf(door), TTrace::AcceptThatRan(typeid(door)), Visitor,
                     "VisitDoor", &door, Reader),
                [&] { Traced.VisitDoor(door); });
}

TTracedHouse::TTracedHouse(TTrace& trace) : Trace(trace)
{
    Trace.Watch(*this);
}

void TTracedHouse::Accept(THouseVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Trace);
    // The qualified call is needed: an unqualified one would come back to this override.
    Trace.Walk(typeid(visitor), tracing.FieldsOfTraced(), [&] { THouse::Accept(tracing); });
}

std::unique_ptr<THouse> MakeTracedHouse(TTrace& trace)
{
    return std::make_unique<TTracedHouse>(trace);
}
