#include "uTracing.h"

#include "trace/uTracedHouse.h"

namespace {

template <class TObject>
TTrace::TVisitCall Call(const TObject& object, std::string name, std::string accept,
                        const std::string& visitor, const char* visit,
                        const THoleStopper* element)
{
    return {&object, std::move(name), std::move(accept), visitor, visit, element};
}

} // namespace

TTracingVisitor::TTracingVisitor(THouseVisitor& traced, TTrace& trace)
    : Traced(traced), Trace(trace), Visitor(ClassName(typeid(traced)))
{
}

// The traced house walks with THouse's own Accept, whatever class it is.
void TTracingVisitor::VisitHouse(THouse& house)
{
    Trace.Visit(Call(house, Trace.NameOf(house), TTrace::AcceptThatRan(typeid(THouse)), Visitor,
                     "VisitHouse", nullptr),
                [&] { Traced.VisitHouse(house); });
}

void TTracingVisitor::VisitWindow(TWindow& window)
{
    Trace.Visit(Call(window, Trace.NameOf(window), TTrace::AcceptThatRan(typeid(window)),
                     Visitor, "VisitWindow", &window),
                [&] { Traced.VisitWindow(window); });
}

void TTracingVisitor::VisitDoor(TDoor& door)
{
    Trace.Visit(Call(door, Trace.NameOf(door), TTrace::AcceptThatRan(typeid(door)), Visitor,
                     "VisitDoor", &door),
                [&] { Traced.VisitDoor(door); });
}

TTracedHouse::TTracedHouse(TTrace& trace) : Trace(trace)
{
    Trace.Watch(*this);
}

void TTracedHouse::Accept(THouseVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Trace);
    Trace.Walk(typeid(visitor), [&] { THouse::Accept(tracing); });
}

std::unique_ptr<THouse> MakeTracedHouse(TTrace& trace)
{
    return std::make_unique<TTracedHouse>(trace);
}
