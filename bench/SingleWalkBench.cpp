// What single-entry visiting costs: one walk of Gableton1's house with a visitor that
// tests the class of each thing it is given, as Gableton1's visitors do. Its floor, as
// for the typed walk, is an idle visitor's visits of the house and each of its elements
// called directly; bench/run.sh sets this walk against the typed one, which only another
// program can build.

#include "SingleWalkVisitors.h"
#include "house/uHouse.h"
#include "house/uParts.h"

#include <benchmark/benchmark.h>

namespace {

void SingleWalk(benchmark::State& state)
{
    THouse house;
    const auto visitor = MakeClassTestingVisitor();
    for (auto _ : state) {
        house.Accept(*visitor);
        benchmark::ClobberMemory();
    }
}

void SingleFloor(benchmark::State& state)
{
    THouse house;
    const auto visitor = MakeIdleVisitor();
    for (auto _ : state) {
        ForEachPart(house, [&](auto& part, const TPartPlace&) { visitor->Visit(part); });
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(SingleWalk);
BENCHMARK(SingleFloor);

BENCHMARK_MAIN();
