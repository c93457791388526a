#include "uTracedHouse.h"

#include <exception>

namespace {

std::string IndexIn(const auto& list, const THoleStopper& element)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &element)
            return "[" + std::to_string(i) + "]";
    return "[?]";
}

// Each element's own Accept chose the visit for its kind; this tells which, then does it.
class TTracingVisitor : public THouseVisitor
{
public:
    TTracingVisitor(THouseVisitor& traced, const TTraceLine& tell)
        : Traced(traced), Tell(tell), Visitor(ClassName(typeid(traced)))
    {
    }

    void VisitHouse(THouse& house) override
    {
        Step("THouse: THouse.Accept", "VisitHouse", [&] { Traced.VisitHouse(house); });
    }
    void VisitWindow(TWindow& window) override
    {
        Step("TWindow" + IndexIn(window.House->WindowList, window) + ": TWindow.Accept",
             "VisitWindow", [&] { Traced.VisitWindow(window); });
    }
    void VisitDoor(TDoor& door) override
    {
        Step("TDoor" + IndexIn(door.House->DoorList, door) + ": TDoor.Accept", "VisitDoor",
             [&] { Traced.VisitDoor(door); });
    }

private:
    void Step(const std::string& accept, const std::string& visit, const auto& doVisit)
    {
        Tell(accept + " -> " + Visitor + "." + visit);
        try {
            doVisit();
        } catch (const std::exception& failure) {
            Tell("  the walk stops in " + Visitor + "." + visit + ": " + failure.what());
            throw;
        }
    }

    THouseVisitor& Traced;
    const TTraceLine& Tell;
    const std::string Visitor;
};

} // namespace

void TTracedHouse::Accept(THouseVisitor& visitor)
{
    TTracingVisitor tracing(visitor, Tell);
    THouse::Accept(tracing);
}
