// Visiting with std::variant (Gableton3's scheme): the walk's order and how a failure ends
// it, std::visit calling the overload of the element's kind, what the compiler asks of a
// visitor, and the painter, the installer and the salesman on their own, without the window.

#include "HouseFixtures.h"
#include "house/uHouse.h"
#include "platform/Check.h"
#include "trace/uTrace.h"
#include "trace/uTraceForms.h"
#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "uSalesman.h"
#include "uWalk.h"
#include "watch/uWalkWatcher.h"
#include "watch/uClassName.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fixtures::AllIn;
using fixtures::ColoursOf;
using fixtures::Elements;
using fixtures::FreshColours;
using fixtures::FullWalk;
using fixtures::NameIn;
using fixtures::PaintedUpTo;

// Two colours that differ from each other, from the installer's white and from the black of an
// unpainted door, so that no check on paint can pass by coincidence.
constexpr TColor Teal = RGB(0, 128, 128);
constexpr TColor Plum = RGB(142, 69, 133);

// Notes every visit, by the element's place in the house and by which overload it came.
class TRecordingVisitor
{
public:
    // The house is held by reference and must outlive the visitor. Every overload needs it to name
    // the element it is given.
    explicit TRecordingVisitor(const THouse& house) : House(house) {}
    // The overload that runs is chosen at compile time from the argument's type. The prefix
    // written to Log is therefore proof of which one was called.
    void operator()(THouse& house) { Log.push_back("house overload " + NameIn(House, &house)); }
    void operator()(TWindow& window) { Log.push_back("window overload " + NameIn(House, &window)); }
    void operator()(TDoor& door) { Log.push_back("door overload " + NameIn(House, &door)); }

    // Never cleared, so a second walk adds its entries behind those of the first.
    std::vector<std::string> Log;

protected:
    // Open to derived classes, which need the house to recognise a particular window.
    const THouse& House;
};

// Throws at window 0 after the base class has noted the visit. The using declaration for
// operator() is needed because the overload declared here would otherwise hide all of the base's,
// and the visitor would no longer accept a house or a door.
class TFailingOnWindowZero : public TRecordingVisitor
{
public:
    using TRecordingVisitor::TRecordingVisitor;
    using TRecordingVisitor::operator();
    void operator()(TWindow& window)
    {
        // The qualified name selects the base's overload; an unqualified call would come back to
        // this one without end.
        TRecordingVisitor::operator()(window);
        // Compares addresses, so only this very window is refused, not another that looks the
        // same.
        if (&window == House.WindowList[0].get())
            throw std::logic_error("window 0 refused");
    }
};

// A painter that notes each visit it is given before doing its work.
class TRecordingPainter : public TPainter
{
public:
    // The three overloads below hide the painter's own, so the walk has to receive this type
    // itself and not a TPainter reference. No using declaration is needed, since every kind is
    // declared again here.
    explicit TRecordingPainter(const THouse& house) : House(house) {}
    void operator()(THouse& house)
    {
        Log.push_back(NameIn(House, &house));
        TPainter::operator()(house);
    }
    void operator()(TWindow& window)
    {
        // Noted before the painter gets its turn, so that a visit which ends in a failure still
        // shows in Log.
        Log.push_back(NameIn(House, &window));
        TPainter::operator()(window);
    }
    void operator()(TDoor& door)
    {
        Log.push_back(NameIn(House, &door));
        TPainter::operator()(door);
    }

    std::vector<std::string> Log;

private:
    const THouse& House;
};

// What the compiler asks of a visitor: a call for each kind, and nothing else.
struct TWithoutDoor
{
    // The bodies are empty because this type and the two after it serve only the compile-time
    // checks below and are never called.
    void operator()(THouse&) {}
    void operator()(TWindow&) {}
};
struct TAnyKind // one template for every kind is a call for each
{
    // The auto parameter makes this a template, which the compiler instantiates for whichever kind
    // it is asked about.
    void operator()(auto&) {}
};
struct TOfHoleStoppers // a window and a door are both hole stoppers: one call serves both
{
    void operator()(THouse&) {}
    void operator()(THoleStopper&) {}
};
// Leaving out the door fails the check as a whole, while the checks for single kinds still tell
// which call is missing. These are static assertions, so a broken rule stops the build before any
// test runs.
static_assert(!HouseVisitor<TWithoutDoor> && VisitsHouse<TWithoutDoor> &&
              VisitsWindow<TWithoutDoor> && !VisitsDoor<TWithoutDoor>);
static_assert(HouseVisitor<TAnyKind> && HouseVisitor<TOfHoleStoppers>);
// Keeps the program's own visitors within the rule: dropping an overload from one of them is
// reported here.
static_assert(HouseVisitor<TDrawVisitor> && HouseVisitor<TPainter> &&
              HouseVisitor<TDoubleGlazingInstaller> && HouseVisitor<TDoubleGlazingSalesman>);
// An int cannot be called at all. A const painter fails although TPainter passes, so a visitor has
// to be callable in the form in which it is passed, constness included.
static_assert(!HouseVisitor<int> && !HouseVisitor<const TPainter>);

// Runs the walk and returns the text of the check failure it ends with ("" if none).
template <class Visitor> std::string FailureOf(THouse& house, Visitor& visitor)
{
    // What the walk returns is dropped; only its failure matters here. Exceptions other than
    // ECheckFailed are not caught and end the calling test.
    try {
        Walk(house, visitor);
    } catch (const ECheckFailed& failure) {
        return failure.what();
    }
    return "";
}

int LineOf(const std::string& text)
{
    std::smatch match;
    // The dollar sign ties the match to the end of the text, so a "line" inside the message itself
    // is not taken. The match refers into text, which therefore has to live until the number is
    // read.
    if (!std::regex_search(text, match, std::regex(R"(line ([0-9]+)\)$)")))
        return -1;
    return std::stoi(match[1]);
}

// ---- The walk ------------------------------------------------------------------------

TEST(VariantWalkTest, VisitsHouseThenWindowsThenDoorsInListOrder)
{
    THouse house;
    TRecordingVisitor visitor(house);
    Walk(house, visitor);
    std::vector<std::string> expected{"house overload house"};
    // Each kind's own overload: the window overload for a TWindow.
    for (const THoleStopper* e : fixtures::Elements(house)) {
        // The first letter is cut off and the next made small, to fit the recorder's wording:
        // "TWindow" becomes "Window" and then "window", and the entry for the first one is "window
        // overload window 0".
        std::string kind = ClassName(typeid(*e)).substr(1);
        // Shifts a capital by the distance between the two alphabets: 'W' is 87, and 87 - 65 + 97
        // gives 119, which is 'w'. The sum is an int, hence the cast.
        kind[0] = static_cast<char>(kind[0] - 'A' + 'a');
        expected.push_back(kind + " overload " + NameIn(house, e));
    }
    EXPECT_EQ(visitor.Log, expected);
}

TEST(VariantWalkTest, StdVisitCallsTheOverloadOfTheKindTheElementHolds)
{
    THouse house;
    TRecordingVisitor visitor(house);
    // The element is a variant built from a plain pointer, and the pointer's type decides which
    // kind it holds. The house keeps ownership, since get() only lends the address.
    Visit(THouseElement(house.WindowList[2].get()), visitor);
    Visit(THouseElement(house.DoorList[1].get()), visitor);
    // Visiting the house this way gives one entry only: Visit handles a single element and does
    // not go on to the windows and doors.
    Visit(THouseElement(&house), visitor);
    const std::vector<std::string> expected{"window overload window 2", "door overload door 1",
                                            "house overload house"};
    EXPECT_EQ(visitor.Log, expected);
}

// A window and a door go to one overload for hole stoppers when the visitor has that only.
TEST(VariantWalkTest, AnOverloadForTheBaseClassServesEveryKindOfHoleStopper)
{
    THouse house;
    struct TCounter
    {
        void operator()(THouse&) { ++Houses; }
        void operator()(THoleStopper&) { ++HoleStoppers; }
        int Houses = 0, HoleStoppers = 0;
    } counter;
    // The counts can be read afterwards only because the walk works on this very object and not on
    // a copy.
    Walk(house, counter);
    EXPECT_EQ(counter.Houses, 1);
    // The size is unsigned and the counter an int, so the cast keeps the comparison between equal
    // types.
    EXPECT_EQ(counter.HoleStoppers, static_cast<int>(Elements(house).size()));
}

// A visitor whose overloads return a value: std::visit gives it back, and so does the walk,
// one value for each visit in the walk's order.
TEST(VariantWalkTest, WhatTheOverloadsReturnComesBackFromVisitAndWalk)
{
    THouse house;
    // One plastic window makes the findings differ, so a walk that returned the same value for
    // each element would be noticed.
    house.WindowList[1]->Material = TMaterial::maPlastic;
    struct TIsWooden
    {
        // Both overloads return bool, as std::visit requires one common result type for all
        // alternatives.
        bool operator()(THouse&) { return false; }
        bool operator()(THoleStopper& element) { return element.Material == TMaterial::maWood; }
    } isWooden;
    EXPECT_TRUE(Visit(THouseElement(house.WindowList[0].get()), isWooden));
    EXPECT_FALSE(Visit(THouseElement(house.WindowList[1].get()), isWooden));
    // The house's false, then each element's finding, in the walk's order, however many.
    std::vector<bool> expected{false};
    for (const THoleStopper* element : Elements(house))
        expected.push_back(element->Material == TMaterial::maWood);
    // Makes sure the list really holds the plastic window: index 0 is the house, 1 is window 0 and
    // 2 is window 1. Without a false among the elements the comparison below would prove less.
    ASSERT_FALSE(expected[2]);
    EXPECT_EQ(Walk(house, isWooden), expected);
}

// What a traced visit returns, the trace tells inside the visit when it is a number or text;
// a value it could not write it leaves out.
TEST(VariantWalkTest, TheTraceTellsWhatEachVisitReturned)
{
    // Collects the trace as lines of text. Each event goes through Text, whose function appends
    // the finished line to Lines. That function holds the sink's address, so the sink must stay
    // where it is while the trace is in use.
    struct TLines : TTraceSink
    {
        std::vector<std::string> Lines;
        TTextTrace Text{[this](const std::string& line) { Lines.push_back(line); }};
        void Tell(const TTraceEvent& event) override { Text.Tell(event); }
    } sink;
    TTrace trace(sink);
    // Needs a name to live until the end of the test; an unnamed object would be gone at the end
    // of its own statement, before the first walk. The sink and the trace are declared earlier and
    // so are destroyed later.
    const TWatchingWalks watching(trace);
    const auto house = std::make_unique<THouse>();
    trace.Watch(*house);
    // A plastic door costs 0 where wood costs 500, so the traced prices are not all alike.
    house->DoorList[1]->Material = TMaterial::maPlastic;
    struct TPricer
    {
        int operator()(THouse&) { return 0; }
        int operator()(THoleStopper& element)
        {
            return element.Material == TMaterial::maWood ? 500 : 0;
        }
    } pricer;
    struct TNamer
    {
        std::string operator()(THouse&) { return "the house"; }
        std::string operator()(THoleStopper&) { return "an element"; }
    } namer;
    // Returns a vector, which is neither a number nor text and stands for the values the trace
    // leaves out.
    struct TLister
    {
        std::vector<int> operator()(THouse&) { return {1}; }
        std::vector<int> operator()(THoleStopper&) { return {2}; }
    } lister;
    const std::vector<int> prices = Walk(*house, pricer);
    const std::vector<std::string> names = Walk(*house, namer);
    // The result is not needed. This walk is here to show that its visits add no "returns" line.
    Walk(*house, lister);
    // Keeps just the lines about results; everything else the trace tells about the walks is
    // ignored.
    std::vector<std::string> told;
    for (const std::string& line : sink.Lines)
        if (line.find("returns ") != std::string::npos)
            told.push_back(line);
    // Built from what the walks really returned, numbers first and names after, as the walks were
    // made. A price of 500 becomes "    returns 500", where the indent places the line inside its
    // visit. Comparing whole lists also fails if the third walk has left a line of its own.
    std::vector<std::string> expected;
    for (const int price : prices)
        expected.push_back("    returns " + std::to_string(price));
    for (const std::string& name : names)
        expected.push_back("    returns " + name);
    EXPECT_EQ(told, expected);
}

TEST(VariantWalkTest, FailureOnWindowZeroEndsTheWalkAndReachesTheCaller)
{
    THouse house;
    TFailingOnWindowZero visitor(house);
    EXPECT_THROW(Walk(house, visitor), std::logic_error);
    // The list ends with the refused window, so neither the later windows nor the doors were
    // reached.
    const std::vector<std::string> expected{"house overload house", "window overload window 0"};
    EXPECT_EQ(visitor.Log, expected);
}

TEST(VariantWalkTest, WalksAgainFromTheStart)
{
    THouse house;
    TRecordingVisitor visitor(house);
    Walk(house, visitor);
    Walk(house, visitor);
    // One walk's length, used below both to check the total and as the position where the second
    // walk begins.
    const std::size_t walk = FullWalk(house).size();
    EXPECT_EQ(visitor.Log.size(), 2 * walk);
    EXPECT_EQ(visitor.Log[walk], "house overload house");
}

// ---- Painter -------------------------------------------------------------------------

TEST(VariantPainterTest, NewPainterHasNoColour)
{
    TPainter painter;
    // Whether there is a colour is kept in a flag of its own, so no colour value has to stand for
    // "none".
    EXPECT_FALSE(painter.HasColour);
    painter.SetColour(Teal);
    EXPECT_TRUE(painter.HasColour);
    EXPECT_EQ(painter.Colour, Teal);
}

TEST(VariantPainterTest, PaintsEveryElementAndLeavesTheWalls)
{
    THouse house;
    // Moved away from its starting place, so that the closing check would notice if painting had
    // put the house back or shifted it.
    fixtures::PlaceAt(house, 25, 25);
    TRecordingPainter painter(house);
    painter.SetColour(Teal);
    Walk(house, painter);
    EXPECT_EQ(painter.Log, FullWalk(house));
    EXPECT_EQ(ColoursOf(house), AllIn(house, Teal));
    for (const THoleStopper* e : Elements(house))
        EXPECT_EQ(e->Material, TMaterial::maWood);
    fixtures::ExpectPlacedAt(house, 25, 25);
}

TEST(VariantPainterTest, PaintHouseSetsTheColourItIsGiven)
{
    THouse house;
    PaintHouse(house, Plum);
    EXPECT_EQ(ColoursOf(house), AllIn(house, Plum));
}

TEST(VariantPainterTest, PaintingTwiceKeepsTheSecondColour)
{
    THouse house;
    PaintHouse(house, Plum);
    PaintHouse(house, Teal);
    EXPECT_EQ(ColoursOf(house), AllIn(house, Teal));
}

TEST(VariantPainterTest, WithoutAColourFailsOnWindowZeroBeforeLookingAtTheMaterial)
{
    THouse house;
    house.WindowList[0]->Material = TMaterial::maPlastic; // would give the other failure
    TRecordingPainter painter(house);
    const std::string failure = FailureOf(house, painter);
    EXPECT_TRUE(
        fixtures::IsCheckFailure(failure, "TPainter - I haven't got a colour yet", "uPainter.cpp"))
        << failure;
    // The house itself is accepted without a colour; the first window is where one is required.
    EXPECT_EQ(painter.Log, (std::vector<std::string>{"house", "window 0"}));
    EXPECT_EQ(ColoursOf(house), FreshColours(house));
}

TEST(VariantPainterTest, WithoutAColourAlsoFailsOnADoor)
{
    THouse house;
    TPainter painter;
    // Called on the spot to catch the failure and hand back its text, which is empty if the door
    // was accepted. A walk could not test this, because it would fail at window 0 before reaching
    // a door.
    const std::string failure = [&] {
        try {
            painter(*house.DoorList[0]);
        } catch (const ECheckFailed& f) {
            return std::string(f.what());
        }
        return std::string();
    }();
    EXPECT_TRUE(
        fixtures::IsCheckFailure(failure, "TPainter - I haven't got a colour yet", "uPainter.cpp"))
        << failure;
    EXPECT_EQ(house.DoorList[0]->Colour, clBlack);
}

TEST(VariantPainterTest, StopsAtThePlasticWindowTwo)
{
    THouse house;
    house.WindowList[2]->Material = TMaterial::maPlastic;
    TRecordingPainter painter(house);
    painter.SetColour(Teal);
    const std::string failure = FailureOf(house, painter);
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic windows",
                                         "uPainter.cpp"))
        << failure;
    EXPECT_EQ(painter.Log, (std::vector<std::string>{"house", "window 0", "window 1", "window 2"}));
    // Windows 0 and 1 were painted before the failure and stay that way; nothing is undone.
    EXPECT_EQ(ColoursOf(house), PaintedUpTo(house, *house.WindowList[2], Teal));
    EXPECT_EQ(house.WindowList[2]->Material, TMaterial::maPlastic);
}

TEST(VariantPainterTest, RefusesAPlasticDoor)
{
    THouse house;
    // Only the door is plastic, so every window is painted before the walk is refused.
    house.DoorList[0]->Material = TMaterial::maPlastic;
    TRecordingPainter painter(house);
    painter.SetColour(Plum);
    const std::string failure = FailureOf(house, painter);
    EXPECT_TRUE(
        fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic doors", "uPainter.cpp"))
        << failure;
    EXPECT_EQ(painter.Log.back(), "door 0");
    EXPECT_EQ(ColoursOf(house), PaintedUpTo(house, *house.DoorList[0], Plum));
}

// Each failure text carries the line of the check that raised it, and the smaller line is taken to
// be the earlier check. Moving one of the checks to another file or function would take away the
// meaning of this comparison.
TEST(VariantPainterTest, TheColourCheckComesBeforeTheMaterialCheck)
{
    THouse house;
    house.WindowList[0]->Material = TMaterial::maPlastic;
    TPainter withoutColour;
    const std::string noColour = FailureOf(house, withoutColour);
    TPainter withColour;
    withColour.SetColour(Teal);
    const std::string plastic = FailureOf(house, withColour);
    // Guards the comparison: a missing first failure would give -1, which is below every line
    // number and would let the last check pass.
    ASSERT_GT(LineOf(noColour), 0) << noColour;
    ASSERT_GT(LineOf(plastic), 0) << plastic;
    EXPECT_LT(LineOf(noColour), LineOf(plastic));
}

TEST(VariantPainterTest, PaintingAfterDoubleGlazingFailsOnWindowZeroAndChangesNothing)
{
    THouse house;
    InstallDoubleGlazing(house);
    std::string failure;
    try {
        PaintHouse(house, Teal);
    } catch (const ECheckFailed& f) {
        failure = f.what();
    }
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic windows",
                                         "uPainter.cpp"))
        << failure;
    // The walk fails at its first window, so the installer's white is still on every element.
    EXPECT_EQ(ColoursOf(house), AllIn(house, clWhite));
}

// ---- Installer -----------------------------------------------------------------------

TEST(VariantInstallerTest, MakesEveryElementPlasticAndWhiteLosingThePaint)
{
    THouse house;
    fixtures::PlaceAt(house, 25, 25);
    // The paint goes on while the elements are wooden; after the installation the painter would
    // refuse them.
    PaintHouse(house, Teal);
    InstallDoubleGlazing(house);
    for (const THoleStopper* e : Elements(house)) {
        EXPECT_EQ(e->Material, TMaterial::maPlastic) << NameIn(house, e);
        EXPECT_EQ(e->Colour, clWhite) << NameIn(house, e);
    }
    fixtures::ExpectPlacedAt(house, 25, 25);
}

TEST(VariantInstallerTest, AsAVisitorAndOnAnAlreadyPlasticElement)
{
    THouse house;
    house.DoorList[1]->Material = TMaterial::maPlastic;
    // Neither plastic nor white at once: this door shows that the installer sets the colour even
    // where the material needs no change.
    house.DoorList[1]->Colour = Plum;
    TDoubleGlazingInstaller installer;
    EXPECT_NO_THROW(Walk(house, installer));
    for (const THoleStopper* e : Elements(house)) {
        EXPECT_EQ(e->Material, TMaterial::maPlastic) << NameIn(house, e);
        EXPECT_EQ(e->Colour, clWhite) << NameIn(house, e);
    }
    EXPECT_NO_THROW(InstallDoubleGlazing(house)); // again: no check of any kind
    EXPECT_EQ(ColoursOf(house), AllIn(house, clWhite));
}

TEST(VariantInstallerTest, KeepsPositionsAndSizes)
{
    THouse house;
    // Serves as the measure for the other house, which is compared with it element by element.
    THouse untouched;
    InstallDoubleGlazing(house);
    const auto after = Elements(house);
    const auto fresh = Elements(untouched);
    // Pairs the elements by index, so both houses must list the same elements in the same order,
    // as two new houses do.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->Left, fresh[i]->Left);
        EXPECT_EQ(after[i]->Top, fresh[i]->Top);
        EXPECT_EQ(after[i]->Width, fresh[i]->Width);
        EXPECT_EQ(after[i]->Height, fresh[i]->Height);
        EXPECT_EQ(after[i]->House, &house);
    }
}

// ---- Salesman ------------------------------------------------------------------------

TEST(VariantSalesmanTest, StartsWithoutWood)
{
    TDoubleGlazingSalesman salesman;
    EXPECT_FALSE(salesman.FoundWood);
}

TEST(VariantSalesmanTest, FindsWoodOnAFreshHouse)
{
    THouse house;
    TDoubleGlazingSalesman salesman;
    Walk(house, salesman);
    EXPECT_TRUE(salesman.FoundWood);
    // A salesman's walk leaves the house as it found it, in colour and in material.
    EXPECT_EQ(ColoursOf(house), FreshColours(house));
    for (const THoleStopper* e : Elements(house))
        EXPECT_EQ(e->Material, TMaterial::maWood);
}

// Each element replaces the answer of the one before. The two houses are mirror images, the last
// element differing from all the others, so neither "some wood" nor "all wood" would fit both
// results.
TEST(VariantSalesmanTest, OnlyTheLastElementDecides)
{
    THouse house;
    // The list is a temporary, but its pointers lead to the house's own elements, so the change
    // lasts.
    Elements(house).back()->Material = TMaterial::maPlastic; // all the others wooden
    TDoubleGlazingSalesman salesman;
    Walk(house, salesman);
    EXPECT_FALSE(salesman.FoundWood);

    THouse other;
    for (THoleStopper* e : Elements(other))
        e->Material = TMaterial::maPlastic;
    Elements(other).back()->Material = TMaterial::maWood;
    TDoubleGlazingSalesman second;
    Walk(other, second);
    EXPECT_TRUE(second.FoundWood);
}

TEST(VariantSalesmanTest, FindsNoWoodOnADoubleGlazedHouse)
{
    THouse house;
    InstallDoubleGlazing(house);
    TDoubleGlazingSalesman salesman;
    // Starts from the wrong answer on purpose: the walk itself has to set it back to false.
    salesman.FoundWood = true;
    Walk(house, salesman);
    EXPECT_FALSE(salesman.FoundWood);
}

} // namespace
