#include "uTracedHouse.h"

#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "uSalesman.h"

#include <exception>

namespace {

template <class TClass> bool Is(TVisited& visited)
{
    return dynamic_cast<TClass*>(&visited) != nullptr;
}

// The object as the trace names it, and the Accept that ran on it: windows and doors
// have none of their own and use THoleStopper's.
std::string Visiting(TVisited& visited)
{
    if (Is<THouse>(visited))
        return "THouse: THouse.Accept";
    const auto* element = dynamic_cast<THoleStopper*>(&visited);
    if (element == nullptr)
        return ClassName(typeid(visited)) + ": " + ClassName(typeid(visited)) + ".Accept";
    return ElementName(*element) + ": THoleStopper.Accept";
}

// What the visitor's class tests make of the object, asked in the visitor's own order.
// The visitor keeps its tests to itself, so the trace reads them the same way.
std::string Decision(TVisitor& visitor, TVisited& visited)
{
    const bool holeStopper = Is<THoleStopper>(visited);
    if (dynamic_cast<TDrawVisitor*>(&visitor) != nullptr) {
        if (Is<THouse>(visited))
            return "is THouse: DrawWalls";
        if (Is<TWindow>(visited))
            return "is TWindow: DrawWindow";
        if (Is<TDoor>(visited))
            return "is TDoor: DrawDoor";
    } else if (dynamic_cast<TPainter*>(&visitor) != nullptr) {
        if (!holeStopper)
            return "not a THoleStopper: nothing to paint";
        if (Is<TWindow>(visited))
            return "is THoleStopper, is TWindow: Paint";
        if (Is<TDoor>(visited))
            return "is THoleStopper, is TDoor: Paint";
        return "is THoleStopper, neither TWindow nor TDoor: nothing";
    } else if (dynamic_cast<TDoubleGlazingInstaller*>(&visitor) != nullptr) {
        if (holeStopper)
            return "is THoleStopper: FitPlastic";
    } else if (dynamic_cast<TDoubleGlazingSalesman*>(&visitor) != nullptr) {
        if (holeStopper)
            return "is THoleStopper: FoundWood := IsWooden";
    } else {
        return "its class tests are its own";
    }
    return "no class test matched: nothing";
}

// One Visit for everything: this tells what arrived and what the class tests decide.
class TTracingVisitor : public TVisitor
{
public:
    TTracingVisitor(TVisitor& traced, const TTraceLine& tell)
        : Traced(traced), Tell(tell), Visitor(ClassName(typeid(traced)))
    {
    }

    void Visit(TVisited& visited) override
    {
        Tell(Visiting(visited) + " -> " + Visitor + ".Visit, " + Decision(Traced, visited));
        try {
            Traced.Visit(visited);
        } catch (const std::exception& failure) {
            Tell("  the walk stops in " + Visitor + ".Visit: " + failure.what());
            throw;
        }
    }

private:
    TVisitor& Traced;
    const TTraceLine& Tell;
    const std::string Visitor;
};

} // namespace

void TTracedHouse::Accept(TVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Tell);
    THouse::Accept(tracing);
}
