#include "uTracedHouse.h"

namespace {

// One Visit for everything: this tells what arrived and hands it on. The class tests that
// decide run inside the visitor's own Visit and report themselves (single/uPattern.h).
class TTracingVisitor final : public TVisitor
{
public:
    TTracingVisitor(TVisitor& traced, TTrace& trace)
        : Traced(traced), Trace(trace), Visitor(ClassName(typeid(traced)))
    {
    }

    void Visit(TVisited& visited) override
    {
        // Asked here for the trace's naming only; the visitor's own tests are the ones told.
        const auto* house = dynamic_cast<const THouse*>(&visited);
        const auto* element = dynamic_cast<const THoleStopper*>(&visited);
        const std::string name = house != nullptr     ? Trace.NameOf(*house)
                                 : element != nullptr ? Trace.NameOf(*element)
                                                      : ClassName(typeid(visited));
        Trace.Visit({dynamic_cast<const void*>(&visited), name,
                     TTrace::AcceptThatRan(typeid(visited)), Visitor, "Visit", element},
                    [&] { Traced.Visit(visited); });
    }

private:
    TVisitor& Traced;
    TTrace& Trace;
    const std::string Visitor;
};

// The visitor's class tests report to the trace while it walks, and to no one after.
class TWatchedVisitor
{
public:
    TWatchedVisitor(TVisitor& visitor, TTrace& trace) : Visitor(visitor), Before(visitor.Watcher)
    {
        Visitor.Watcher = &trace;
    }
    ~TWatchedVisitor() { Visitor.Watcher = Before; }
    TWatchedVisitor(const TWatchedVisitor&) = delete;
    TWatchedVisitor& operator=(const TWatchedVisitor&) = delete;

private:
    TVisitor& Visitor;
    TWalkWatcher* const Before;
};

} // namespace

TTracedHouse::TTracedHouse(TTrace& trace) : Trace(trace)
{
    Trace.Watch(*this);
}

void TTracedHouse::Accept(TVisitor& visitor)
{
    const TWatchedVisitor watched(visitor, Trace);
    TTracingVisitor tracing(visitor, Trace);
    Trace.Walk(typeid(visitor), [&] { THouse::Accept(tracing); });
}

void TracedVisit(TVisited& visited, TVisitor& visitor, TTrace& trace)
{
    const TWatchedVisitor watched(visitor, trace);
    TTracingVisitor tracing(visitor, trace);
    if (dynamic_cast<THouse*>(&visited) != nullptr)
        tracing.Visit(visited);
    else
        visited.Accept(tracing);
}
