#include "uTracedHouse.h"

namespace {

// A visitor like any other: std::visit calls its overload for the element's kind, which
// tells the trace which overload that is, then hands the element on to the traced visitor,
// whose own std::visit calls its overload for the same kind.
class TTracingVisitor
{
public:
    TTracingVisitor(const TAnyVisitor& traced, TTrace& trace)
        : Traced(traced), Trace(trace), Visitor(ClassName(traced.Type()))
    {
    }

    void operator()(THouse& house)
    {
        Tell(house, Trace.NameOf(house), "operator()(THouse&)", nullptr);
    }
    void operator()(TWindow& window)
    {
        Tell(window, Trace.NameOf(window), "operator()(TWindow&)", &window);
    }
    void operator()(TDoor& door) { Tell(door, Trace.NameOf(door), "operator()(TDoor&)", &door); }

private:
    template <class TKind>
    void Tell(TKind& object, std::string name, const char* visit, const THoleStopper* element)
    {
        Trace.Visit({&object, std::move(name), "std::visit", Visitor, visit, element},
                    [&] { Traced(THouseElement(&object)); });
    }

    const TAnyVisitor& Traced;
    TTrace& Trace;
    const std::string Visitor;
};

} // namespace

TTracedHouse::TTracedHouse(TTrace& trace) : Trace(trace)
{
    Trace.Watch(*this);
}

void TTracedHouse::Walk(const TAnyVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Trace);
    Trace.Walk("Walk", visitor.Type(), [&] { THouse::Walk(TAnyVisitor(tracing)); });
}

void TracedVisit(THouseElement element, const TAnyVisitor& visitor, TTrace& trace)
{
    TTracingVisitor tracing(visitor, trace);
    Visit(element, tracing);
}
