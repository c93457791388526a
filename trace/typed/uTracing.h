#pragma once

// Gableton2's walks traced: THouse::Accept is virtual, so the traced house wraps whichever
// visitor a walk brings in a tracing visitor (a decorator, itself a visitor) that sees each
// visit arrive, tells it and hands it on, and sees it end or fail.

#include "house/uHouse.h"
#include "trace/uTrace.h"
#include "watch/uFieldsReader.h"

#include <string>

// Each element's own Accept chose the visit for its kind; this tells which, then hands it
// on. A kind added to THouseVisitor leaves this class abstract until it is traced too.
class TTracingVisitor final : public THouseVisitor
{
public:
    // The visitor's fields read as its class declares them, if it is one of the programs'.
    TTracingVisitor(THouseVisitor& traced, TTrace& trace);
    TTracingVisitor(THouseVisitor& traced, TTrace& trace, TFieldsReader fields);
    const TFieldsReader& FieldsOfTraced() const { return Reader; }

    void VisitHouse(THouse& house) override;
    void VisitWindow(TWindow& window) override;
    void VisitDoor(TDoor& door) override;

private:
    THouseVisitor& Traced;
    TTrace& Trace;
    const std::string Visitor;
    const TFieldsReader Reader;
};

class TTracedHouse : public THouse
{
public:
    explicit TTracedHouse(TTrace& trace);
    void Accept(THouseVisitor& visitor) override;

private:
    TTrace& Trace;
};
