/*
 * Traces the walks and visits of a house by slipping a wrapping visitor between the elements and
 * the real one. TTracedHouse::Accept and both TracedVisit functions build this wrapper on the
 * stack for one call; each of its visit methods describes the visit to the trace, which then runs
 * the real visitor's method inside it.
 */
#include "uTracedHouse.h"

namespace {

// Each element's own Accept chose the visit for its kind; this tells which, then hands it
// on. A kind added to THouseVisitor leaves this class abstract until it is traced too.
class TTracingVisitor final : public THouseVisitor
{
public:
    TTracingVisitor(THouseVisitor& traced, TTrace& trace)
        : Traced(traced), Trace(trace), Visitor(ClassName(typeid(traced)))
    {
    }

    void VisitHouse(THouse& house) override
    {
        Trace.Visit(Call(house, Trace.NameOf(house), "VisitHouse", nullptr),
                    [&] { Traced.VisitHouse(house); });
    }
    void VisitWindow(TWindow& window) override
    {
        Trace.Visit(Call(window, Trace.NameOf(window), "VisitWindow", &window),
                    [&] { Traced.VisitWindow(window); });
    }
    void VisitDoor(TDoor& door) override
    {
        Trace.Visit(Call(door, Trace.NameOf(door), "VisitDoor", &door),
                    [&] { Traced.VisitDoor(door); });
    }

private:
    template <class TObject>
    TTrace::TVisitCall Call(const TObject& object, std::string name, const char* visit,
                            const THoleStopper* element) const
    {
        return {&object, std::move(name), TTrace::AcceptThatRan(typeid(object)),
                Visitor, visit,           element};
    }

    THouseVisitor& Traced;
    TTrace& Trace;
    const std::string Visitor;
};

} // namespace

TTracedHouse::TTracedHouse(TTrace& trace) : Trace(trace)
{
    Trace.Watch(*this);
}

void TTracedHouse::Accept(THouseVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Trace);
    // The qualified call runs the base class's walk; a plain Accept(tracing) would come back into
    // this override without end.
    Trace.Walk(typeid(visitor), [&] { THouse::Accept(tracing); });
}

void TracedVisit(THouse& house, THouseVisitor& visitor, TTrace& trace)
{
    TTracingVisitor tracing(visitor, trace);
    // Calls the visit method directly, because the house's Accept is a whole walk and not a single
    // visit.
    tracing.VisitHouse(house);
}

void TracedVisit(THoleStopper& element, THouseVisitor& visitor, TTrace& trace)
{
    TTracingVisitor tracing(visitor, trace);
    element.Accept(tracing);
}
