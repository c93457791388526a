/*
 * Runs a house's walk with its visits reported to a TTrace. Accept puts a TTracingVisitor on the
 * stack around the incoming visitor and lets THouse::Accept walk with it, so a visit reaches Visit
 * first, which names the object and calls the wrapped visitor inside Trace.Visit. A traced house
 * hands itself to the trace when built, and the trace has to outlive it.
 */
#include "uTracing.h"

#include "trace/uProgramVisitors.h"
#include "trace/uTracedHouse.h"

TTracingVisitor::TTracingVisitor(TVisitor& traced, TTrace& trace)
    : TTracingVisitor(traced, trace, ProgramVisitorFields(traced))
{
}

TTracingVisitor::TTracingVisitor(TVisitor& traced, TTrace& trace, TFieldsReader fields)
    : Traced(traced), Trace(trace), Visitor(ClassName(typeid(traced))), Reader(std::move(fields))
{
}

void TTracingVisitor::Visit(TVisited& visited)
{
    // Asked here for the trace's naming only; the visitor's own tests are the ones told.
    const auto* house = dynamic_cast<const THouse*>(&visited);
    const auto* element = dynamic_cast<const THoleStopper*>(&visited);
    const std::string name = house != nullptr     ? Trace.NameOf(*house)
                             : element != nullptr ? Trace.NameOf(*element)
                                                  : ClassName(typeid(visited));
    // The traced house walks with THouse's own Accept, whatever class it is.
    const std::string accept =
        TTrace::AcceptThatRan(house != nullptr ? typeid(THouse) : typeid(visited));
    // The cast to const void* yields the address of the complete object, which the trace later
    // compares to see whether a step concerns the visited object.
    Trace.Visit({dynamic_cast<const void*>(&visited), name, accept, Visitor, "Visit", element,
                 &Reader},
                [&] { Traced.Visit(visited); });
}

TTracedHouse::TTracedHouse(TTrace& trace) : Trace(trace)
{
    Trace.Watch(*this);
}

void TTracedHouse::Accept(TVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Trace);
    // The qualified call runs the base walk; a plain Accept(tracing) would enter this override
    // again without end.
    Trace.Walk(typeid(visitor), tracing.FieldsOfTraced(), [&] { THouse::Accept(tracing); });
}

std::unique_ptr<THouse> MakeTracedHouse(TTrace& trace)
{
    return std::make_unique<TTracedHouse>(trace);
}
