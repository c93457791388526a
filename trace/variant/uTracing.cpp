#include "trace/uTracedHouse.h"

// Gableton3's house is not virtual: its walk is a template over the visitor. The walk itself
// wraps its visitor while the trace watches the walks (watch/uWatchedWalk.h), so the house
// the trace is given is a plain one.
std::unique_ptr<THouse> MakeTracedHouse(TTrace& trace)
{
    auto house = std::make_unique<THouse>();
    trace.Watch(*house);
    return house;
}
