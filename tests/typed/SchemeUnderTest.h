#pragma once

// What the tests that run in every program need of Gableton2's scheme, as plain data and a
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

// Kinds are "House", "Window" and "Door".
inline const std::map<std::string, std::string> CallerOfKind = {
    {"House", "THouse.Accept"}, {"Window", "TWindow.Accept"}, {"Door", "TDoor.Accept"}};
inline const std::map<std::string, std::string> VisitOfKind = {
    {"House", "VisitHouse"}, {"Window", "VisitWindow"}, {"Door", "VisitDoor"}};
// An element of a kind the visitors do not know: its Accept has no visit of its own to call.
inline constexpr bool StrangerIsVisited = false;
inline constexpr bool TestsClasses = false;
inline const std::string BayWindowCaller = "TWindow.Accept"; // the Accept it inherits
inline const std::string StrangerVisit = "VisitWindow";      // what a TWindow subclass reaches
inline const std::string RefusalMessage = "TPainter - I can't paint plastic windows";

template <class TVisitor> void WalkWith(THouse& house, TVisitor& visitor)
{
    house.Accept(visitor);
}

// One visit, not traced: an element's Accept, or the house's own visit.
template <class TVisitor> void VisitOne(THouse& house, THoleStopper* element, TVisitor& visitor)
{
    if (element != nullptr)
        element->Accept(visitor);
    else
        visitor.VisitHouse(house);
}

// One visit, seen as in a walk: an element's Accept, or the house's own visit as its
// Accept runs it (the whole Accept would walk on).
inline void TracedVisit(THouse& house, THoleStopper* element, THouseVisitor& visitor)
{
    if (element != nullptr)
        element->Accept(visitor);
    else
        WatchedVisitBy("THouse.Accept", house, visitor, "VisitHouse",
                       [&] { visitor.VisitHouse(house); });
}

// A hole stopper of no particular kind: typed visiting has no visit for it.
class TPlainHoleStopper : public THoleStopper
{
public:
    void Accept(THouseVisitor&) override {}
};

} // namespace scheme

// A visitor the tracer has never heard of, named in the trace as it is here.
// Counts windows and paints the doors by hand, past the rules.
class TWindowCounter : public THouseVisitor
{
public:
    explicit TWindowCounter(TColor doorColour) : DoorColour(doorColour) {}
    void VisitHouse(THouse&) override {}
    void VisitWindow(TWindow&) override { ++Windows; }
    void VisitDoor(TDoor& door) override { door.Colour = DoorColour; }
    int Windows = 0;

private:
    TColor DoorColour;
};

// A visitor that computes as it walks, and declares the field it keeps its count in: its
// running value is the trace's to tell.
class TWoodCounter : public THouseVisitor
{
public:
    void VisitHouse(THouse&) override {}
    void VisitWindow(TWindow& window) override { Count(window); }
    void VisitDoor(TDoor& door) override { Count(door); }
    int Wooden = 0;
    static constexpr auto Fields = std::make_tuple(std::pair{"Wooden", &TWoodCounter::Wooden});

private:
    void Count(const THoleStopper& element) { Wooden += element.Material == TMaterial::maWood; }
};

namespace scheme {

// The fields of the programs' visitors and of the tests' own, for a test's trace.
inline const TTrace::TFieldsOfVisitor VisitorFields =
    TSchemeVisitors<TVisitorsAnd<TWindowCounter, TWoodCounter>::TAmong>::FieldsOf;

} // namespace scheme
