// What visiting with std::variant costs: one walk of Gableton3's house with a visitor that
// does nothing, against calling that visitor's seven overloads on the same objects
// directly. The difference is the walk's own work: the test of whether a tool watches,
// and std::visit choosing the overload for each element's kind.

#include "VariantWalkVisitors.h"
#include "uWalk.h"

#include <benchmark/benchmark.h>

namespace {

void VariantWalk(benchmark::State& state)
{
    THouse house;
    TIdleVisitor visitor;
    for (auto _ : state) {
        Walk(house, visitor);
        benchmark::ClobberMemory();
    }
}

void VariantFloor(benchmark::State& state)
{
    THouse house;
    TIdleVisitor visitor;
    for (auto _ : state) {
        visitor(house);
        for (const auto& window : house.WindowList)
            visitor(*window);
        for (const auto& door : house.DoorList)
            visitor(*door);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(VariantWalk);
BENCHMARK(VariantFloor);

BENCHMARK_MAIN();
