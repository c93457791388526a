// What typed visiting costs: one walk of Gableton2's house with a visitor that does
// nothing, against calling that visitor's visits of the house and each of its elements
// directly.
// The difference is the walk's own work: the house and each element accepting the
// visitor and sending it on to the visit for its kind.

#include "TypedWalkVisitors.h"

#include <benchmark/benchmark.h>

namespace {

void TypedWalk(benchmark::State& state)
{
    THouse house;
    const auto visitor = MakeIdleVisitor();
    for (auto _ : state) {
        house.Accept(*visitor);
        benchmark::ClobberMemory();
    }
}

void TypedFloor(benchmark::State& state)
{
    THouse house;
    const auto visitor = MakeIdleVisitor();
    for (auto _ : state) {
        visitor->VisitHouse(house);
        for (const auto& window : house.WindowList)
            visitor->VisitWindow(*window);
        for (const auto& door : house.DoorList)
            visitor->VisitDoor(*door);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(TypedWalk);
BENCHMARK(TypedFloor);

BENCHMARK_MAIN();
