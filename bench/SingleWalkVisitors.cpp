#include "SingleWalkVisitors.h"

#include "house/uHouse.h"

#include <benchmark/benchmark.h>

namespace {

class TClassTestingVisitor final : public TVisitor
{
public:
    // The casts' results are kept, so that none of the tests can be left out.
    void Visit(TVisited& visited) override
    {
        if (auto* house = dynamic_cast<THouse*>(&visited))
            benchmark::DoNotOptimize(house);
        else if (auto* window = dynamic_cast<TWindow*>(&visited))
            benchmark::DoNotOptimize(window);
        else if (auto* door = dynamic_cast<TDoor*>(&visited))
            benchmark::DoNotOptimize(door);
    }
};

class TIdleVisitor final : public TVisitor
{
public:
    void Visit(TVisited&) override {}
};

} // namespace

std::unique_ptr<TVisitor> MakeClassTestingVisitor()
{
    return std::make_unique<TClassTestingVisitor>();
}

std::unique_ptr<TVisitor> MakeIdleVisitor()
{
    return std::make_unique<TIdleVisitor>();
}
