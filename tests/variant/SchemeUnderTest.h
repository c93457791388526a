#pragma once

// What the tests that run in every program need of Gableton3's scheme, as plain data and a
// few lines of its own code: how the trace names its calls, a walk, one traced visit, a
// hole stopper of no kind, and a visitor the tracer has never heard of.

#include "house/uHouse.h"
#include "trace/uTrace.h"
#include "uWalk.h"

#include "watch/uVisitorFields.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace scheme {

// Kinds are "House", "Window" and "Door": std::visit hands each on, by the kind it holds.
inline const std::map<std::string, std::string> CallerOfKind = {
    {"House", "std::visit"}, {"Window", "std::visit"}, {"Door", "std::visit"}};
inline const std::map<std::string, std::string> VisitOfKind = {{"House", "operator()(THouse&)"},
                                                               {"Window", "operator()(TWindow&)"},
                                                               {"Door", "operator()(TDoor&)"}};
// No THouseElement can hold an element of another kind, so std::visit never sees one.
inline constexpr bool StrangerIsVisited = false;
inline constexpr bool TestsClasses = false;
inline const std::string BayWindowCaller = "std::visit";
inline const std::string StrangerVisit = "operator()(TWindow&)"; // held as a TWindow*
inline const std::string RefusalMessage = "TPainter - I can't paint plastic windows";

template <class TVisitor> void WalkWith(THouse& house, TVisitor& visitor)
{
    Walk(house, visitor);
}

// The element as the walk hands it to std::visit, the house for null; none for a hole
// stopper of no kind THouseElement holds.
inline std::optional<THouseElement> HandedOn(THouse& house, THoleStopper* element)
{
    if (element == nullptr)
        return THouseElement(&house);
    if (auto* window = dynamic_cast<TWindow*>(element))
        return THouseElement(window);
    if (auto* door = dynamic_cast<TDoor*>(element))
        return THouseElement(door);
    return std::nullopt;
}

// One visit, not traced.
template <class TVisitor> void VisitOne(THouse& house, THoleStopper* element, TVisitor& visitor)
{
    if (const auto handed = HandedOn(house, element))
        Visit(*handed, visitor);
}

// One visit, seen as in a walk.
template <class TVisitor> void TracedVisit(THouse& house, THoleStopper* element, TVisitor& visitor)
{
    if (const auto handed = HandedOn(house, element))
        WatchedVisitOf(*handed, visitor);
}

using TPlainHoleStopper = THoleStopper;

// Gableton3's walk knows its visitor's class, and reads its fields itself.
inline const TTrace::TFieldsOfVisitor VisitorFields;

} // namespace scheme

// A visitor the tracer has never heard of, named in the trace as it is here.
class TWindowCounter
{
public:
    explicit TWindowCounter(TColor doorColour) : DoorColour(doorColour) {}
    void operator()(THouse&) {}
    void operator()(TWindow&) { ++Windows; }
    void operator()(TDoor& door) { door.Colour = DoorColour; }
    int Windows = 0;

private:
    TColor DoorColour;
};

// A visitor that computes as it walks, and declares the field it keeps its count in: its
// running value is the trace's to tell.
class TWoodCounter
{
public:
    void operator()(THouse&) {}
    void operator()(TWindow& window) { Count(window); }
    void operator()(TDoor& door) { Count(door); }
    int Wooden = 0;
    static constexpr auto Fields = std::make_tuple(std::pair{"Wooden", &TWoodCounter::Wooden});

private:
    void Count(const THoleStopper& element) { Wooden += element.Material == TMaterial::maWood; }
};
