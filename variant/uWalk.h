#pragma once

// A walk of the house with a visitor of any class that has a call for each kind.

#include "house/uHouse.h"
#include "uPattern.h"
#include "watch/uWatchedWalk.h"

#include <type_traits>
#include <vector>

// What a walk gives back: nothing when the visitor's calls return nothing, else what each
// visit returned, in the walk's order.
template <class TVisitor>
using TWalkResult = decltype(Visit(std::declval<THouseElement>(), std::declval<TVisitor&>()));

// The house, windows 0 to 3, then doors 0 and 1: the order of every walk.
template <class TVisitOne> void ForEachElement(THouse& house, TVisitOne visitOne)
{
    visitOne(THouseElement(&house));
    for (const auto& window : house.WindowList)
        visitOne(THouseElement(window.get()));
    for (const auto& door : house.DoorList)
        visitOne(THouseElement(door.get()));
}

// Each element handed to the visitor's overload for its kind. A visitor that lacks one is
// refused here, by name of the concept it misses.
template <HouseVisitor TVisitor> auto WalkEach(THouse& house, TVisitor& visitor)
{
    if constexpr (std::is_void_v<TWalkResult<TVisitor>>) {
        ForEachElement(house, [&](THouseElement element) { Visit(element, visitor); });
    } else {
        std::vector<TWalkResult<TVisitor>> results;
        ForEachElement(house,
                       [&](THouseElement element) { results.push_back(Visit(element, visitor)); });
        return results;
    }
}

// The walk itself; while a tool watches, the same walk with the visitor wrapped in one that
// lets it see each visit (watch/uWatchedWalk.h).
template <HouseVisitor TVisitor> auto Walk(THouse& house, TVisitor& visitor)
{
    if (TWalkWatcher* const watcher = WalkWatcher())
        return WatchedWalk(house, visitor, *watcher);
    return WalkEach(house, visitor);
}
