// What visiting with std::variant costs: one walk of Gableton3's house with a visitor that
// does nothing, against calling that visitor's overloads on the same objects directly, one
// for the house and one for each of its parts. The difference is the walk's own work: the test of
// whether a tool watches, and std::visit choosing the overload for each element's kind.

#include "VariantWalkVisitors.h"
#include "house/uParts.h"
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
        ForEachPart(house, [&](auto& part, const TPartPlace&) { visitor(part); });
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(VariantWalk);
BENCHMARK(VariantFloor);

BENCHMARK_MAIN();
