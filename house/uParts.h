#pragma once

// The house's parts: everything a house is made of, each with its place in it, in the order
// the walks visit them.
//
// The tools that show the house (the trace names and compares its parts, --step marks the
// one visited, the picture's words count them) and the tests that read the house as built
// all go through this one list, so that a new kind of element, or a part held by another,
// is told here once and nowhere else. The walks keep their own order, which is each
// visiting scheme's business; this lists the parts in the same one.
//
//     ForEachPart(house, [](const auto& part, const TPartPlace& place) {
//         // part is a THouse, a TWindow or a TDoor, as its own class; place says where
//     });
//
// Each part comes as its own class, so its fields are those its class declares (Fields,
// declared as the visitors declare theirs). Nothing here runs unless a tool or a test asks.

#include "house/uHouse.h"

#include <cstddef>
#include <string_view>

// Where a part stands: the house itself, one of a list of the house's, or held by a part.
struct TPartPlace
{
    const THoleStopper* Holder = nullptr; // the part that holds it; null for the house and its lists
    std::string_view List;        // the house's list that holds it: "WindowList"
    std::size_t Index = 0;        // its place in that list
    std::string_view Member;      // or its holder's member that holds it: "Pane"

    bool IsHouse() const { return Holder == nullptr && List.empty(); }
};

namespace parts {

template <class TList, class TSee> void EachOf(TList& list, std::string_view name, TSee& see)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        see(*list[i], TPartPlace{nullptr, name, i, {}});
}

} // namespace parts

// The house, its windows 0 up, then its doors 0 up. THouseOrConst is THouse or const THouse.
template <class THouseOrConst, class TSee> void ForEachPart(THouseOrConst& house, TSee&& see)
{
    see(house, TPartPlace{});
    parts::EachOf(house.WindowList, "WindowList", see);
    parts::EachOf(house.DoorList, "DoorList", see);
}
