#pragma once

// What the tests that run in every program need of Gableton1's scheme, as plain data and a
// few lines of its own code: how the trace names its calls, a walk, one traced visit, a
// hole stopper of no kind, and a visitor the tracer has never heard of.

#include "house/uHouse.h"
#include "trace/uProgramVisitors.h"
#include "trace/uTrace.h"
#include "watch/uWatchedVisit.h"

#include "watch/uVisitorFields.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace scheme {

// Kinds are "House", "Window" and "Door": every hole stopper's Accept is THoleStopper's.
inline const std::map<std::string, std::string> CallerOfKind = {
    {"House", "THouse.Accept"}, {"Window", "THoleStopper.Accept"}, {"Door", "THoleStopper.Accept"}};
inline const std::map<std::string, std::string> VisitOfKind = {
    {"House", "Visit"}, {"Window", "Visit"}, {"Door", "Visit"}};
// An element of a kind the visitors do not know still reaches Visit, where no class test
// matches it.
inline constexpr bool StrangerIsVisited = true;
inline constexpr bool TestsClasses = true;
inline const std::string BayWindowCaller = "THoleStopper.Accept";
inline const std::string StrangerVisit = "Visit";
inline const std::string RefusalMessage = "TPainter - I can't paint plastic things";

template <class TVisitor> void WalkWith(THouse& house, TVisitor& visitor)
{
    house.Accept(visitor);
}

// One visit, not traced: an element's Accept, or the house's own visit.
inline void VisitOne(THouse& house, THoleStopper* element, TVisitor& visitor)
{
    if (element != nullptr)
        element->Accept(visitor);
    else
        visitor.Visit(house);
}

// One visit, seen as in a walk: an element's Accept, or the house's own visit as its
// Accept runs it (the whole Accept would walk on).
inline void TracedVisit(THouse& house, THoleStopper* element, TVisitor& visitor)
{
    if (element != nullptr)
        element->Accept(visitor);
    else
        WatchedVisitBy("THouse.Accept", house, visitor, "Visit", [&] { visitor.Visit(house); });
}

using TPlainHoleStopper = THoleStopper;

} // namespace scheme

// A visitor the tracer has never heard of, named in the trace as it is here.
// Counts windows by its own class test and paints the doors by hand, past the rules.
class TWindowCounter : public TVisitor
{
public:
    explicit TWindowCounter(TColor doorColour) : DoorColour(doorColour) {}
    void Visit(TVisited& visited) override
    {
        if (IsA<TWindow>(visited) != nullptr)
            ++Windows;
        else if (auto* door = IsA<TDoor>(visited))
            door->Colour = DoorColour;
    }
    int Windows = 0;

private:
    TColor DoorColour;
};

// A visitor that computes as it walks, and declares the field it keeps its count in: its
// running value is the trace's to tell.
class TWoodCounter : public TVisitor
{
public:
    void Visit(TVisited& visited) override
    {
        if (const auto* element = IsA<THoleStopper>(visited))
            Wooden += element->Material == TMaterial::maWood;
    }
    int Wooden = 0;
    static constexpr auto Fields = std::make_tuple(std::pair{"Wooden", &TWoodCounter::Wooden});
};

namespace scheme {

// The fields of the programs' visitors and of the tests' own, for a test's trace.
inline const TTrace::TFieldsOfVisitor VisitorFields =
    TSchemeVisitors<TVisitorsAnd<TWindowCounter, TWoodCounter>::TAmong>::FieldsOf;

} // namespace scheme
