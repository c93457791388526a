/*
 * Defines a visitor with three empty visits and hands it out as an owned THouseVisitor.
 */
#include "TypedWalkVisitors.h"

namespace {

class TIdleVisitor final : public THouseVisitor
{
public:
    void VisitHouse(THouse&) override {}
    void VisitWindow(TWindow&) override {}
    void VisitDoor(TDoor&) override {}
};

} // namespace

std::unique_ptr<THouseVisitor> MakeIdleVisitor()
{
    return std::make_unique<TIdleVisitor>();
}
