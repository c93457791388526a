// Single-entry visiting (Gableton1's scheme): one Accept, one Visit, and each visitor
// choosing by the class of what it is given. Built against single_scheme only.

#include "HouseFixtures.h"
#include "house/uHouse.h"
#include "platform/Check.h"
#include "platform/Graphics.h"
#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "uPattern.h"
#include "uSalesman.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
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
using fixtures::PixelAt;
using fixtures::TPlainHoleStopper;

// Runs the recording, drawing, painting, installing and sales visitors over a house, or over one
// visited object, and compares what they leave behind with the fixtures' expectations. Where a
// visitor should refuse, the recorder is wrapped around it, so its log shows how far the walk got,
// while FailureOf turns the thrown check failure into text. ShapeOf is taken before and after a
// walk to show that the house itself is unchanged. TStranger and the plain hole stopper reach the
// choices by class that a normal house never exercises.
constexpr TColor Teal = RGB(0, 128, 128);

// Notes what it is given; hands it on to another visitor if it has one.
class TRecordingVisitor : public TVisitor
{
public:
    // Neither argument is owned: the house and the inner visitor must both outlive the recorder.
    explicit TRecordingVisitor(const THouse& house, TVisitor* inner = nullptr)
        : House(house), Inner(inner)
    {
    }
    void Visit(TVisited& visited) override
    {
        // Logged before the inner visitor runs, so a visit that throws still appears as the last
        // entry, as in {"house", "window 0"} for a plastic house.
        Log.push_back(NameIn(House, &visited));
        // Inner is called through Visit, not through the visited object's Accept, which for a
        // house would start a second walk inside the first.
        if (Inner != nullptr)
            Inner->Visit(visited);
    }

    std::vector<std::string> Log;

private:
    const THouse& House;
    TVisitor* Inner;
};

// Visitable, but neither a house, a window nor a door.
class TStranger : public TVisited
{
public:
    // The argument arrives as a TVisited&, but its dynamic type stays TStranger, so casts to the
    // house and element classes fail.
    void Accept(TVisitor& visitor) override { visitor.Visit(*this); }
};

// Only ECheckFailed is caught; another exception escapes and fails the test. An empty result means
// that the walk ran to its end.
template <class Walk> std::string FailureOf(Walk walk)
{
    try {
        walk();
    } catch (const ECheckFailed& failure) {
        return failure.what();
    }
    return "";
}

// Colours and materials are left out on purpose of the comparison: a repainted or reglazed house
// still equals its earlier shape, while a moved or resized one, or one with an element added, does
// not.
struct THouseShape
{
    int Top, Left, Height, Width;
    std::size_t Windows, Doors;
    bool operator==(const THouseShape&) const = default;
};

THouseShape ShapeOf(const THouse& house)
{
    // Filled by position, so the order must follow the members' declarations; four ints in a row
    // would let a swap compile.
    return {house.Top,
            house.Left,
            house.Height,
            house.Width,
            house.WindowList.size(),
            house.DoorList.size()};
}

// ---- The walk ------------------------------------------------------------------------

TEST(SingleWalkTest, RecordingVisitorSeesHouseWindowsThenDoors)
{
    THouse house;
    TRecordingVisitor visitor(house);
    house.Accept(visitor);
    EXPECT_EQ(visitor.Log, FullWalk(house));
}

TEST(SingleWalkTest, HouseAndElementsAreVisitedAsWhatTheyAre)
{
    THouse house;
    int houses = 0, windows = 0, doors = 0;
    // A local class can't use the function's automatic variables, so the counters are passed in by
    // reference.
    struct TCounter : TVisitor
    {
        int &H, &W, &D;
        TCounter(int& h, int& w, int& d) : H(h), W(w), D(d) {}
        void Visit(TVisited& v) override
        {
            // A failed pointer cast gives null, so each comparison adds 0 or 1. The three tests
            // are independent: an object matching two classes would be counted under both.
            H += dynamic_cast<THouse*>(&v) != nullptr;
            W += dynamic_cast<TWindow*>(&v) != nullptr;
            D += dynamic_cast<TDoor*>(&v) != nullptr;
        }
    } counter(houses, windows, doors);
    house.Accept(counter);
    EXPECT_EQ(houses, 1);
    const std::vector<THoleStopper*> elements = fixtures::Elements(house);
    // The predicates return the cast pointer itself, and count_if takes a non-null one as true.
    const auto ofKind = [&](auto isKind) {
        return static_cast<int>(std::count_if(elements.begin(), elements.end(), isKind));
    };
    EXPECT_EQ(windows,
              ofKind([](const THoleStopper* e) { return dynamic_cast<const TWindow*>(e); }));
    EXPECT_EQ(doors, ofKind([](const THoleStopper* e) { return dynamic_cast<const TDoor*>(e); }));
}

TEST(SingleWalkTest, AHoleStopperAcceptsWithOneVisit)
{
    THouse house;
    TRecordingVisitor visitor(house);
    // Starting at the element bypasses the house, so the log must hold no "house" entry.
    house.DoorList[1]->Accept(visitor);
    // Called through the base class, the virtual Accept must still reach the window's own version
    // and make just one entry.
    static_cast<TVisited&>(*house.WindowList[3]).Accept(visitor);
    EXPECT_EQ(visitor.Log, (std::vector<std::string>{"door 1", "window 3"}));
}

// ---- Drawing -------------------------------------------------------------------------

class SingleDrawTest : public ::testing::Test
{
protected:
    // The pixel positions checked by hand below assume this corner.
    SingleDrawTest() { fixtures::PlaceAt(House, 25, 25); }

    THouse House;
    // Declared before Canvas because members are initialised in declaration order and the canvas
    // is built on this picture.
    QImage Picture = fixtures::WhitePicture();
    TCanvas Canvas{Picture};
};

TEST_F(SingleDrawTest, DrawHouseGivesTheTableAndTheLabels)
{
    DrawHouse(House, Canvas);
    EXPECT_TRUE(fixtures::PictureIsHouse(Picture, fixtures::ExpectedRectangles(House),
                                         fixtures::ExpectedLabels(House, Canvas)));
    // A few by hand: walls, frames, panes, glass and what lies just outside.
    EXPECT_EQ(PixelAt(Picture, 24, 24), clWhite);
    // Positions are x, then y. The house covers 25 to 524 across and 25 to 424 down, that is 500
    // by 400 pixels, so 524, 424 is its last black corner and 525, 425 is already background.
    EXPECT_EQ(PixelAt(Picture, 25, 25), clBlack);
    EXPECT_EQ(PixelAt(Picture, 26, 26), clRed);
    EXPECT_EQ(PixelAt(Picture, 524, 424), clBlack);
    EXPECT_EQ(PixelAt(Picture, 525, 425), clWhite);
    // This window's corner lies 100 right of and 80 below the house's. One pixel outward is still
    // red wall, one pixel inward is white, and 11 pixels inward is glass.
    EXPECT_EQ(PixelAt(Picture, 125, 105), clBlack);
    EXPECT_EQ(PixelAt(Picture, 126, 106), clWhite);
    EXPECT_EQ(PixelAt(Picture, 124, 104), clRed);
    EXPECT_EQ(PixelAt(Picture, 136, 116), clAqua);
    EXPECT_EQ(PixelAt(Picture, 236, 261), clBlack);
    EXPECT_EQ(PixelAt(Picture, 256, 281), clAqua);
    EXPECT_EQ(PixelAt(Picture, 461, 281), clAqua);
    EXPECT_EQ(PixelAt(Picture, 520, 420), clRed);
}

TEST_F(SingleDrawTest, DoubleGlazedAndPaintedPicturesToo)
{
    // Painting has to come before the glazing, since the painter refuses plastic. The later
    // drawing goes over the earlier one on the same canvas, so it must also cover the old colours.
    PaintHouse(House, Teal);
    DrawHouse(House, Canvas);
    EXPECT_TRUE(fixtures::PictureIsHouse(Picture, fixtures::ExpectedRectangles(House),
                                         fixtures::ExpectedLabels(House, Canvas)));
    InstallDoubleGlazing(House);
    DrawHouse(House, Canvas);
    EXPECT_TRUE(fixtures::PictureIsHouse(Picture, fixtures::ExpectedRectangles(House),
                                         fixtures::ExpectedLabels(House, Canvas)));
}

TEST_F(SingleDrawTest, DrawingTwiceGivesTheSamePicture)
{
    DrawHouse(House, Canvas);
    // A deep copy, so the second drawing can't alter the picture it is compared with.
    const QImage once = Picture.copy();
    DrawHouse(House, Canvas);
    EXPECT_EQ(Picture, once);
}

TEST_F(SingleDrawTest, AStrangerIsNotDrawnAndRaisesNothing)
{
    DrawHouse(House, Canvas);
    const QImage before = Picture.copy();
    TDrawVisitor visitor;
    visitor.Canvas = &Canvas;
    TStranger stranger;
    EXPECT_NO_THROW(visitor.Visit(stranger));
    EXPECT_NO_THROW(stranger.Accept(visitor));
    EXPECT_EQ(Picture, before);

    // On a white picture a stray mark can't hide by matching the house already drawn there.
    QImage blank = fixtures::WhitePicture();
    TCanvas blankCanvas(blank);
    visitor.Canvas = &blankCanvas;
    EXPECT_NO_THROW(visitor.Visit(stranger));
    EXPECT_EQ(blank, fixtures::WhitePicture());
}

TEST_F(SingleDrawTest, WithoutACanvasFailsOnTheHouseAndDrawsNothing)
{
    TDrawVisitor drawer;
    TRecordingVisitor visitor(House, &drawer);
    const std::string failure = FailureOf([&] { House.Accept(visitor); });
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TDrawVisitor - I haven't got a Canvas yet",
                                         "uDrawVisitor.cpp"))
        << failure;
    // The lone entry shows that the exception left the walk before window 0.
    EXPECT_EQ(visitor.Log, std::vector<std::string>{"house"});
    EXPECT_EQ(Picture, fixtures::WhitePicture());
}

// ---- Painter -------------------------------------------------------------------------

TEST(SinglePainterTest, PaintsEveryElementAndLeavesTheHouse)
{
    THouse house;
    fixtures::PlaceAt(house, 25, 25);
    const THouseShape before = ShapeOf(house);
    PaintHouse(house, Teal);
    EXPECT_EQ(ColoursOf(house), AllIn(house, Teal));
    EXPECT_EQ(ShapeOf(house), before);
}

TEST(SinglePainterTest, WithoutAColourFailsOnTheHouseSoNoElementIsVisited)
{
    THouse house;
    TPainter painter;
    TRecordingVisitor visitor(house, &painter);
    const std::string failure = FailureOf([&] { house.Accept(visitor); });
    EXPECT_TRUE(
        fixtures::IsCheckFailure(failure, "TPainter - I haven't got a colour yet", "uPainter.cpp"))
        << failure;
    EXPECT_EQ(visitor.Log, std::vector<std::string>{"house"});
    EXPECT_EQ(ColoursOf(house), FreshColours(house));
}

TEST(SinglePainterTest, WithoutAColourFailsOnAnythingItIsGiven)
{
    TPainter painter;
    TStranger stranger;
    // A stranger matches no class the painter chooses by, so this throw shows that the colour is
    // checked before the class.
    EXPECT_THROW(painter.Visit(stranger), ECheckFailed);
}

TEST(SinglePainterTest, OnAPlasticHouseFailsOnWindowZeroAndChangesNoColour)
{
    THouse house;
    InstallDoubleGlazing(house);
    TPainter painter;
    // With a colour set, the first check passes and the refusal can only come from the material.
    painter.SetColour(Teal);
    TRecordingVisitor visitor(house, &painter);
    const std::string failure = FailureOf([&] { house.Accept(visitor); });
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic things",
                                         "uPainter.cpp"))
        << failure;
    EXPECT_EQ(visitor.Log, (std::vector<std::string>{"house", "window 0"}));
    // White is what the installer left, so the refused window and those after it were not touched.
    EXPECT_EQ(ColoursOf(house), AllIn(house, clWhite));
}

TEST(SinglePainterTest, APlasticDoorGetsTheSameText)
{
    THouse house;
    house.DoorList[1]->Material = TMaterial::maPlastic;
    const std::string failure = FailureOf([&] { PaintHouse(house, Teal); });
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic things",
                                         "uPainter.cpp"))
        << failure;
    // A failure undoes nothing: elements visited before door 1 keep the new colour.
    EXPECT_EQ(ColoursOf(house), PaintedUpTo(house, *house.DoorList[1], Teal));
}

TEST(SinglePainterTest, PassesAPlainHoleStopperUnchanged)
{
    TPlainHoleStopper plain;
    plain.Colour = RGB(1, 2, 3);
    TPainter painter;
    painter.SetColour(Teal);
    EXPECT_NO_THROW(plain.Accept(painter));
    // Wood passes the material check, but being neither window nor door the stopper matches no
    // painting case and keeps its colour.
    EXPECT_EQ(plain.Colour, RGB(1, 2, 3));
    EXPECT_EQ(plain.Material, TMaterial::maWood);
}

TEST(SinglePainterTest, StillRefusesAPlasticPlainHoleStopper)
{
    TPlainHoleStopper plain;
    // The material is checked for hole stoppers in general, before windows and doors are told
    // apart, so even one that would not be painted is refused.
    plain.Material = TMaterial::maPlastic;
    TPainter painter;
    painter.SetColour(Teal);
    const std::string failure = FailureOf([&] { plain.Accept(painter); });
    EXPECT_TRUE(fixtures::IsCheckFailure(failure, "TPainter - I can't paint plastic things",
                                         "uPainter.cpp"))
        << failure;
}

// ---- Installer and salesman -----------------------------------------------------------

TEST(SingleInstallerTest, MakesAPlainHoleStopperPlasticAndWhite)
{
    TPlainHoleStopper plain;
    plain.Colour = RGB(1, 2, 3);
    TDoubleGlazingInstaller installer;
    plain.Accept(installer);
    EXPECT_EQ(plain.Material, TMaterial::maPlastic);
    // Unlike the painter, the installer works on the hole stopper class itself and needs no window
    // or door.
    EXPECT_EQ(plain.Colour, clWhite);
}

TEST(SingleInstallerTest, MakesEveryElementPlasticAndWhiteAndLeavesTheHouse)
{
    THouse house;
    fixtures::PlaceAt(house, 25, 25);
    // Teal first, so that white afterwards must come from the installer and not from an earlier
    // state.
    PaintHouse(house, Teal);
    const THouseShape before = ShapeOf(house);
    InstallDoubleGlazing(house);
    EXPECT_EQ(ShapeOf(house), before);
    for (const THoleStopper* e : Elements(house)) {
        EXPECT_EQ(e->Material, TMaterial::maPlastic) << NameIn(house, e);
        EXPECT_EQ(e->Colour, clWhite) << NameIn(house, e);
    }
}

TEST(SingleInstallerTest, IgnoresAStranger)
{
    TStranger stranger;
    TDoubleGlazingInstaller installer;
    EXPECT_NO_THROW(stranger.Accept(installer));
}

TEST(SingleSalesmanTest, FindsWoodOnAFreshHouseAndLeavesTheHouse)
{
    THouse house;
    fixtures::PlaceAt(house, 25, 25);
    const THouseShape before = ShapeOf(house);
    TDoubleGlazingSalesman salesman;
    EXPECT_FALSE(salesman.FoundWood);
    house.Accept(salesman);
    EXPECT_TRUE(salesman.FoundWood);
    EXPECT_EQ(ShapeOf(house), before);
    EXPECT_EQ(ColoursOf(house), FreshColours(house));
}

TEST(SingleSalesmanTest, OnlyTheLastElementDecides)
{
    THouse house;
    // Each element overwrites the finding instead of adding to it: wood sets it to true again and
    // again, then the plastic one at the end sets it to false.
    Elements(house).back()->Material = TMaterial::maPlastic; // all the others wooden
    TDoubleGlazingSalesman salesman;
    house.Accept(salesman);
    EXPECT_FALSE(salesman.FoundWood);
}

TEST(SingleSalesmanTest, TheHouseAndStrangersDoNotChangeTheFinding)
{
    THouse house;
    TStranger stranger;
    // Both starting values are needed: with false alone, a visitor that wrongly reset the finding
    // would pass, and with true alone, one that wrongly set it.
    for (const bool finding : {true, false}) {
        TDoubleGlazingSalesman salesman;
        salesman.FoundWood = finding;
        // Visit is called directly because the house's Accept would go on to the windows and
        // doors, which do change the finding.
        salesman.Visit(house);
        salesman.Visit(stranger);
        EXPECT_EQ(salesman.FoundWood, finding);
    }
}

} // namespace
