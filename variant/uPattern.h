#pragma once

// Visiting with std::variant: the house hands each of its elements to a visitor as one value,
// a THouseElement, which holds the element and so its kind, and std::visit calls the
// visitor's overload for that kind. A visitor is any class with one call for each kind: it
// derives from nothing, and the elements have no Accept.

#include <variant>

class THouse;
class TWindow;
class TDoor;

// One element of the house, of whichever kind.
using THouseElement = std::variant<THouse*, TWindow*, TDoor*>;

// What a visitor must have: a call for each kind. A visitor without one is refused where
// it is used, and the compiler names the concept it misses, VisitsDoor say.
template <class TVisitor>
concept VisitsHouse = requires(TVisitor& visitor, THouse& house)
{
    visitor(house);
};
template <class TVisitor>
concept VisitsWindow = requires(TVisitor& visitor, TWindow& window)
{
    visitor(window);
};
template <class TVisitor>
concept VisitsDoor = requires(TVisitor& visitor, TDoor& door)
{
    visitor(door);
};
template <class TVisitor>
concept HouseVisitor = VisitsHouse<TVisitor> && VisitsWindow<TVisitor> && VisitsDoor<TVisitor>;

// One element to one visitor: std::visit looks at which kind the element holds and calls
// the visitor's overload for it, chosen by the compiler for each kind, and gives back what
// that overload returns.
template <HouseVisitor TVisitor> decltype(auto) Visit(THouseElement element, TVisitor& visitor)
{
    return std::visit([&visitor](auto* kind) -> decltype(auto) { return visitor(*kind); },
                      element);
}
