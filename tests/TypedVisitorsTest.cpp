// Typed visiting: the walk's order and how a failure ends it, and the painter, the
// installer and the salesman on their own, without the main window.

#include "HouseFixtures.h"
#include "house/uHouse.h"
#include "platform/Check.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "uSalesman.h"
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

// Teal and Plum differ from each other, from the white the installer leaves and from the black of
// an unpainted door, so a colour comparison shows which step wrote last.
constexpr TColor Teal = RGB(0, 128, 128);
constexpr TColor Plum = RGB(142, 69, 133);

// Notes every visit, by the element's place in the house and by which operation it came.
class TRecordingVisitor : public THouseVisitor
{
public:
    // Only a reference is kept, so the house must outlive the visitor. NameIn uses it to turn an
    // element's address into a name such as "window 2".
    explicit TRecordingVisitor(const THouse& house) : House(house) {}
    void VisitHouse(THouse& house) override
    {
        Log.push_back("VisitHouse " + NameIn(House, &house));
    }
    void VisitWindow(TWindow& window) override
    {
        Log.push_back("VisitWindow " + NameIn(House, &window));
    }
    void VisitDoor(TDoor& door) override { Log.push_back("VisitDoor " + NameIn(House, &door)); }

    // Visits are only appended, so two walks with one visitor leave both sets of entries, one
    // after the other.
    std::vector<std::string> Log;

protected:
    const THouse& House;
};

// Breaks a walk off at a known place. The base class notes the visit before the throw, so the
// refused window is the last entry in Log and a later entry would mean that the walk went on.
class TFailingOnWindowZero : public TRecordingVisitor
{
public:
    using TRecordingVisitor::TRecordingVisitor;
    void VisitWindow(TWindow& window) override
    {
        TRecordingVisitor::VisitWindow(window);
        // Compares addresses, not values, because windows of one house may look alike.
        if (&window == House.WindowList[0].get())
            throw std::logic_error("window 0 refused");
    }
};

// A painter that notes each visit it is given before doing its work.
class TRecordingPainter : public TPainter
{
public:
    explicit TRecordingPainter(const THouse& house) : House(house) {}
    void VisitHouse(THouse& house) override
    {
        // The note comes before the painter's own work. If that work throws, the visit that failed
        // is still in Log, which the tests on refused elements rely on.
        Log.push_back(NameIn(House, &house));
        TPainter::VisitHouse(house);
    }
    void VisitWindow(TWindow& window) override
    {
        Log.push_back(NameIn(House, &window));
        TPainter::VisitWindow(window);
    }
    void VisitDoor(TDoor& door) override
    {
        Log.push_back(NameIn(House, &door));
        TPainter::VisitDoor(door);
    }

    std::vector<std::string> Log;

private:
    const THouse& House;
};

// Runs the walk and returns the text of the check failure it ends with ("" if none).
template <class Visitor> std::string FailureOf(THouse& house, Visitor& visitor)
{
    // Only ECheckFailed is turned into text; any other exception passes through and fails the
    // calling test. The visitor comes by reference so that the caller can read its state, such as
    // Log, after the failure.
    try {
        house.Accept(visitor);
    } catch (const ECheckFailed& failure) {
        return failure.what();
    }
    return "";
}

int LineOf(const std::string& text)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(line ([0-9]+)\)$)")))
        return -1;
    return std::stoi(match[1]);
}

// ---- The walk ------------------------------------------------------------------------

TEST(TypedWalkTest, VisitsHouseThenWindowsThenDoorsInListOrder)
{
    THouse house;
    TRecordingVisitor visitor(house);
    house.Accept(visitor);
    // The remaining entries are derived from the dynamic type of each element, so the test holds
    // for however many windows and doors a house has. For window 0, "TWindow" loses its first
    // letter and the entry becomes "VisitWindow window 0".
    std::vector<std::string> expected{"VisitHouse house"};
    // Each kind's own visit: VisitWindow for a TWindow.
    for (const THoleStopper* e : fixtures::Elements(house))
        expected.push_back("Visit" + ClassName(typeid(*e)).substr(1) + " " + NameIn(house, e));
    EXPECT_EQ(visitor.Log, expected);
}

// Calls Accept on single elements, without the house's walk, so the entries follow the order of
// the calls and no house entry appears.
TEST(TypedWalkTest, EachElementCallsTheVisitOfItsKind)
{
    THouse house;
    TRecordingVisitor visitor(house);
    house.WindowList[2]->Accept(visitor);
    house.DoorList[1]->Accept(visitor);
    // Through a reference to the base class the door must still reach VisitDoor, which shows that
    // Accept is dispatched on the element's own type.
    static_cast<THoleStopper&>(*house.DoorList[0]).Accept(visitor);
    const std::vector<std::string> expected{"VisitWindow window 2", "VisitDoor door 1",
                                            "VisitDoor door 0"};
    EXPECT_EQ(visitor.Log, expected);
}

TEST(TypedWalkTest, FailureOnWindowZeroEndsTheWalkAndReachesTheCaller)
{
    THouse house;
    TFailingOnWindowZero visitor(house);
    EXPECT_THROW(house.Accept(visitor), std::logic_error);
    // The two entries are the whole log: no other window and no door is visited once window 0 has
    // thrown.
    const std::vector<std::string> expected{"VisitHouse house", "VisitWindow window 0"};
    EXPECT_EQ(visitor.Log, expected);
}

TEST(TypedWalkTest, WalksAgainFromTheStart)
{
    THouse house;
    TRecordingVisitor visitor(house);
    house.Accept(visitor);
    // The length of one walk is also the index of the second walk's first entry, since Log counts
    // from 0.
    const std::size_t walk = FullWalk(house).size();
    house.Accept(visitor);
    // Has to be an ASSERT: with a shorter log the next line would read past its end.
    ASSERT_EQ(visitor.Log.size(), 2 * walk);
    EXPECT_EQ(visitor.Log[walk], "VisitHouse house");
}

// ---- Painter -------------------------------------------------------------------------

TEST(TypedPainterTest, NewPainterHasNoColour)
{
    TPainter painter;
    EXPECT_FALSE(painter.HasColour);
    painter.SetColour(Teal);
    EXPECT_TRUE(painter.HasColour);
    EXPECT_EQ(painter.Colour, Teal);
}

TEST(TypedPainterTest, PaintsEveryElementAndLeavesTheWalls)
{
    THouse house;
    // The house is moved first so that the last check can tell that painting did not shift it.
    fixtures::PlaceAt(house, 25, 25);
    TRecordingPainter painter(house);
    painter.SetColour(Teal);
    house.Accept(painter);
    EXPECT_EQ(painter.Log, FullWalk(house));
    EXPECT_EQ(ColoursOf(house), AllIn(house, Teal));
    for (const THoleStopper* e : Elements(house))
        EXPECT_EQ(e->Material, TMaterial::maWood);
    fixtures::ExpectPlacedAt(house, 25, 25);
}

TEST(TypedPainterTest, PaintHouseSetsTheColourItIsGiven)
{
    THouse house;
    PaintHouse(house, Plum);
    EXPECT_EQ(ColoursOf(house), AllIn(house, Plum));
}

TEST(TypedPainterTest, PaintingTwiceKeepsTheSecondColour)
{
    THouse house;
    PaintHouse(house, Plum);
    PaintHouse(house, Teal);
    EXPECT_EQ(ColoursOf(house), AllIn(house, Teal));
}

TEST(TypedPainterTest, WithoutAColourFailsOnWindowZeroBeforeLookingAtTheMaterial)
{
    THouse house;
    house.WindowList[0]->Material = TMaterial::maPlastic; // would give the other failure
    TRecordingPainter painter(house);
    const std::string failure = FailureOf(house, painter);
    EXPECT_TRUE(
        fixtures::IsCheckFailure(failure, "TPainter - I haven't got a colour yet", "uPainter.cpp"))
        << failure;
    // The house visit passes even without a colour, because only windows and doors need one. The
    // failure comes with the first window.
    EXPECT_EQ(painter.Log, (std::vector<std::string>{"house", "window 0"}));
    EXPECT_EQ(ColoursOf(house), FreshColours(house));
}

TEST(TypedPainterTest, WithoutAColourAlsoFailsOnADoor)
{
    THouse house;
    TPainter painter;
    // The lambda runs at once and gives the failure's text, or an empty string if nothing was
    // thrown. The door is visited directly because a walk without a colour would already stop at
    // window 0.
    const std::string failure = [&] {
        try {
            painter.VisitDoor(*house.DoorList[0]);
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

TEST(TypedPainterTest, StopsAtThePlasticWindowTwo)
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
    // A failed walk is not rolled back: the windows painted before window 2 keep their new colour.
    EXPECT_EQ(ColoursOf(house), PaintedUpTo(house, *house.WindowList[2], Teal));
    EXPECT_EQ(house.WindowList[2]->Material, TMaterial::maPlastic);
}

TEST(TypedPainterTest, RefusesAPlasticDoor)
{
    THouse house;
    // The windows stay wooden, so the walk gets through all of them and reaches the doors.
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

// Finds the order of the two checks from the line numbers in their failure texts. This works only
// while both checks stand in the same source file, in the order in which they run.
TEST(TypedPainterTest, TheColourCheckComesBeforeTheMaterialCheck)
{
    THouse house;
    house.WindowList[0]->Material = TMaterial::maPlastic;
    TPainter withoutColour;
    const std::string noColour = FailureOf(house, withoutColour);
    TPainter withColour;
    withColour.SetColour(Teal);
    // The same house serves again: the first walk failed on window 0, which is still plastic.
    const std::string plastic = FailureOf(house, withColour);
    // Both line numbers must be real before they are compared. If the first walk had not failed,
    // LineOf would give -1, and -1 is less than any line, so the comparison below would pass for
    // nothing.
    ASSERT_GT(LineOf(noColour), 0) << noColour;
    ASSERT_GT(LineOf(plastic), 0) << plastic;
    EXPECT_LT(LineOf(noColour), LineOf(plastic));
}

TEST(TypedPainterTest, PaintingAfterDoubleGlazingFailsOnWindowZeroAndChangesNothing)
{
    THouse house;
    InstallDoubleGlazing(house);
    // Stays empty if PaintHouse does not throw, and the check on the text then fails.
    std::string failure;
    try {
        PaintHouse(house, Teal);
    } catch (const ECheckFailed& f) {
        failure = f.what();
    }
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic windows",
                                         "uPainter.cpp"))
        << failure;
    // White is what the installer left, so not one element took the new colour.
    EXPECT_EQ(ColoursOf(house), AllIn(house, clWhite));
}

// ---- Installer -----------------------------------------------------------------------

TEST(TypedInstallerTest, MakesEveryElementPlasticAndWhiteLosingThePaint)
{
    THouse house;
    fixtures::PlaceAt(house, 25, 25);
    // Painting has to come before the installation, since the painter refuses plastic.
    PaintHouse(house, Teal);
    InstallDoubleGlazing(house);
    for (const THoleStopper* e : Elements(house)) {
        EXPECT_EQ(e->Material, TMaterial::maPlastic) << NameIn(house, e);
        EXPECT_EQ(e->Colour, clWhite) << NameIn(house, e);
    }
    fixtures::ExpectPlacedAt(house, 25, 25);
}

TEST(TypedInstallerTest, AsAVisitorAndOnAnAlreadyPlasticElement)
{
    THouse house;
    // One door starts out plastic and plum. It must end up white like the others, so the installer
    // may not skip elements that are plastic already.
    house.DoorList[1]->Material = TMaterial::maPlastic;
    house.DoorList[1]->Colour = Plum;
    TDoubleGlazingInstaller installer;
    EXPECT_NO_THROW(house.Accept(installer));
    for (const THoleStopper* e : Elements(house)) {
        EXPECT_EQ(e->Material, TMaterial::maPlastic) << NameIn(house, e);
        EXPECT_EQ(e->Colour, clWhite) << NameIn(house, e);
    }
    EXPECT_NO_THROW(InstallDoubleGlazing(house)); // again: no check of any kind
    EXPECT_EQ(ColoursOf(house), AllIn(house, clWhite));
}

TEST(TypedInstallerTest, KeepsPositionsAndSizes)
{
    THouse house;
    // A second, unchanged house supplies the expected positions and sizes, so no numbers are
    // written into the test.
    THouse untouched;
    InstallDoubleGlazing(house);
    const auto after = Elements(house);
    const auto fresh = Elements(untouched);
    // One index serves both lists, which relies on two new houses having the same elements in the
    // same order.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->Left, fresh[i]->Left);
        EXPECT_EQ(after[i]->Top, fresh[i]->Top);
        EXPECT_EQ(after[i]->Width, fresh[i]->Width);
        EXPECT_EQ(after[i]->Height, fresh[i]->Height);
        // The link back must still lead to the house that owns the element.
        EXPECT_EQ(after[i]->House, &house);
    }
}

// ---- Salesman ------------------------------------------------------------------------

TEST(TypedSalesmanTest, StartsWithoutWood)
{
    TDoubleGlazingSalesman salesman;
    EXPECT_FALSE(salesman.FoundWood);
}

TEST(TypedSalesmanTest, FindsWoodOnAFreshHouse)
{
    THouse house;
    TDoubleGlazingSalesman salesman;
    house.Accept(salesman);
    EXPECT_TRUE(salesman.FoundWood);
    // The salesman only looks: colours and materials stay as they were.
    EXPECT_EQ(ColoursOf(house), FreshColours(house));
    for (const THoleStopper* e : Elements(house))
        EXPECT_EQ(e->Material, TMaterial::maWood);
}

// FoundWood is overwritten at each element, not accumulated. One plastic element at the end gives
// false although the others are wooden, and one wooden element at the end gives true although the
// others are plastic.
TEST(TypedSalesmanTest, OnlyTheLastElementDecides)
{
    THouse house;
    // Elements returns pointers into the house, so writing through its last entry changes the
    // house itself.
    Elements(house).back()->Material = TMaterial::maPlastic; // all the others wooden
    TDoubleGlazingSalesman salesman;
    house.Accept(salesman);
    EXPECT_FALSE(salesman.FoundWood);

    THouse other;
    for (THoleStopper* e : Elements(other))
        e->Material = TMaterial::maPlastic;
    Elements(other).back()->Material = TMaterial::maWood;
    TDoubleGlazingSalesman second;
    other.Accept(second);
    EXPECT_TRUE(second.FoundWood);
}

TEST(TypedSalesmanTest, FindsNoWoodOnADoubleGlazedHouse)
{
    THouse house;
    InstallDoubleGlazing(house);
    TDoubleGlazingSalesman salesman;
    // Set beforehand so that the false below must come from the walk. A new salesman starts with
    // false and would pass even if the walk did nothing.
    salesman.FoundWood = true;
    house.Accept(salesman);
    EXPECT_FALSE(salesman.FoundWood);
}

} // namespace
