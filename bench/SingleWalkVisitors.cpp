/*
 * Defines the two visitors behind the single-entry timings and hands each out as an owned
 * TVisitor. One tests for house, window and door until a test succeeds; the other ignores its
 * argument.
 */
#include "SingleWalkVisitors.h"

#include "house/uHouse.h"

#include <benchmark/benchmark.h>

namespace {

class TClassTestingVisitor final : public TVisitor
{
public:
    // The tests' results are kept, so that none of them can be left out.
    void Visit(TVisited& visited) override
    {
        // The order sets the cost: a house needs one test, a door three.
        if (auto* house = IsA<THouse>(visited))
            benchmark::DoNotOptimize(house);
        else if (auto* window = IsA<TWindow>(visited))
            benchmark::DoNotOptimize(window);
        else if (auto* door = IsA<TDoor>(visited))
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
