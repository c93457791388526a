// trace/uTracedHouse.h as Gableton2's compiler sees it: made by scripts/docs.sh, do not edit.
#pragma once

// A house whose walks are traced: what the trace says is seen as it happens, never worked
// out again beside the visitors.
//
// THouse::Accept (Gableton3's THouse::Walk) is virtual, so the traced house wraps whichever
// visitor a walk brings in a tracing visitor (a decorator, itself a visitor) that sees each
// visit arrive, tells it and hands it on, and sees it end or fail. What the visit decides and does
// is told by the pattern's own code as it runs: the class tests, the drawing steps and the rules
// report to the house's watcher (trace/uWalkWatcher.h). The window need only be given this house.

#include "house/uHouse.h"
#include "trace/uTrace.h"

class TTracedHouse : public THouse
{
public:
    explicit TTracedHouse(TTrace& trace);

    void Accept(THouseVisitor& visitor) override;

private:
    TTrace& Trace;
};

// One visit, traced as in a walk, for the trace's tests: an element's or another object's
// Accept, or the house's own visit (its Accept would walk on).
void TracedVisit(THouse& house, THouseVisitor& visitor, TTrace& trace);
void TracedVisit(THoleStopper& element, THouseVisitor& visitor, TTrace& trace);
