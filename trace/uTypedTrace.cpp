#include "uTracedHouse.h"

#include <exception>

namespace {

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
        Step(ElementName(window) + ": TWindow.Accept", "VisitWindow",
             [&] { Traced.VisitWindow(window); });
    }
    void VisitDoor(TDoor& door) override
    {
        Step(ElementName(door) + ": TDoor.Accept", "VisitDoor", [&] { Traced.VisitDoor(door); });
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
