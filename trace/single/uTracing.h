#pragma once

// Gableton1's walks traced: the traced house wraps the visitor a walk brings in a tracing
// visitor (a decorator) that tells what arrived and hands it on. The class tests that
// decide run inside the visitor's own Visit and are told by the class test itself, to
// whoever watches the walks (watch/uWalkWatcher.h).

#include "house/uHouse.h"
#include "trace/uTrace.h"
#include "watch/uFieldsReader.h"

#include <string>

class TTracingVisitor final : public TVisitor
{
public:
    // The visitor's fields read as its class declares them, if it is one of the programs'.
    TTracingVisitor(TVisitor& traced, TTrace& trace);
    TTracingVisitor(TVisitor& traced, TTrace& trace, TFieldsReader fields);
    const TFieldsReader& FieldsOfTraced() const { return Reader; }
    void Visit(TVisited& visited) override;

private:
    TVisitor& Traced;
    TTrace& Trace;
    const std::string Visitor;
    const TFieldsReader Reader;
};

class TTracedHouse : public THouse
{
public:
    explicit TTracedHouse(TTrace& trace);
    void Accept(TVisitor& visitor) override;

private:
    TTrace& Trace;
};
