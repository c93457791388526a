#pragma once

// What the tests that run in every program need of Gableton3's scheme, as plain data and a
// few lines of its own code: how the trace names its calls, a walk, one traced visit, a
// hole stopper of no kind, and a visitor the tracer has never heard of.

#include "house/uHouse.h"
#include "trace/uTrace.h"
#include "uWalk.h"
#include "watch/uWatchedWalk.h"

#include "watch/uVisitorFields.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace scheme {

// Kinds are "House", "Window" and "Door": std::visit hands each on, by the kind it holds.
inline const std::map<std::string, std::string> CallerOfKind = {
    {"House", "std::visit"}, {"Window", "std::visit"}, {"Door", "std::visit"}};
inline const std::map<std::string, std::string> VisitOfKind = {
    {"House", "operator()(THouse&)"},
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

// One visit, not traced: the element as the walk hands it to std::visit.
template <class TVisitor> void VisitOne(THouse& house, THoleStopper* element, TVisitor& visitor)
{
    if (element == nullptr)
        Visit(THouseElement(&house), visitor);
    else if (auto* window = dynamic_cast<TWindow*>(element))
        Visit(THouseElement(window), visitor);
    else if (auto* door = dynamic_cast<TDoor*>(element))
        Visit(THouseElement(door), visitor);
}

// One visit, traced as in a walk: the same visit, through the visitor the watched walk wraps.
template <class TVisitor>
void TracedVisit(THouse& house, THoleStopper* element, TVisitor& visitor, TTrace& trace)
{
    TWatchedVisitor<TVisitor> watched(visitor, trace);
    VisitOne(house, element, watched);
}

using TPlainHoleStopper = THoleStopper;

// A walk as any: Gableton3's walk reads the fields of whatever visitor it is given.
template <class TVisitor> void WalkReadingFields(THouse& house, TVisitor& visitor, TTrace&)
{
    Walk(house, visitor);
}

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
