#pragma once

// A walk of the house with a visitor of any class that has a call for each kind.

#include "house/uHouse.h"
#include "uPattern.h"
#include "watch/uClassName.h"
#include "watch/uWatchedVisit.h"

#include <string>
#include <type_traits>
#include <typeinfo>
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

// Each element handed on by visitOne, and what each visit returned, if anything.
template <class TVisitor, class TVisitOne> auto WalkEach(THouse& house, TVisitOne visitOne)
{
    if constexpr (std::is_void_v<TWalkResult<TVisitor>>) {
        ForEachElement(house, visitOne);
    } else {
        std::vector<TWalkResult<TVisitor>> results;
        ForEachElement(house, [&](THouseElement element) { results.push_back(visitOne(element)); });
        return results;
    }
}

// One element to the visitor, where a tool that watches the walks sees it: std::visit
// calls the visitor's overload for the kind it holds.
template <HouseVisitor TVisitor> auto WatchedVisitOf(THouseElement element, TVisitor& visitor)
{
    return std::visit(
        [&](auto* kind) {
            using TKind = std::remove_pointer_t<decltype(kind)>;
            const std::string overload = "operator()(" + ClassName(typeid(TKind)) + "&)";
            return WatchedVisitBy("std::visit", *kind, visitor, overload,
                                  [&] { return Visit(element, visitor); });
        },
        element);
}

// The walk itself: each element handed to the visitor's overload for its kind. A visitor
// that lacks one is refused here, by name of the concept it misses. While a tool watches,
// it sees the walk and each visit (watch/uWatchedVisit.h).
template <HouseVisitor TVisitor> auto Walk(THouse& house, TVisitor& visitor)
{
    if (WalkWatcher() == nullptr)
        return WalkEach<TVisitor>(house,
                                  [&](THouseElement element) { return Visit(element, visitor); });
    return WatchedWalk(house, visitor, [&] {
        return WalkEach<TVisitor>(
            house, [&](THouseElement element) { return WatchedVisitOf(element, visitor); });
    });
}
