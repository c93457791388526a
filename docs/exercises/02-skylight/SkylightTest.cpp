// Exercise 02: a skylight in the roof, drawn, painted, glazed and walked after the doors.

#include "Acceptance.h"

#include <QRegularExpression>

#include <string>

namespace {

using namespace acceptance;

// Where the skylight stands in the drawing area: the house is drawn at 25, 25.
constexpr int Left = 25 + 210, Top = 25 + 8, Width = 80, Height = 64;
// Its frame, clear of the labels and of the pane: near the bottom left corner.
constexpr int FrameX = Left + 3, FrameY = Top + Height - 4;
// Its pane, along the bottom between the frame's sides.
constexpr int PaneX = Left + Width / 2, PaneY = Top + Height - 14;

const std::string White = "#ffffff", Aqua = "#00ffff", Red = "#ff0000";

using Skylight = ProgramWindow;

TEST_F(Skylight, IsDrawnInTheRoofAWhiteFrameWithAPaneAlongItsBottom)
{
    ASSERT_TRUE(Press("Draw House").Pressed);
    const QImage picture = Picture();
    ASSERT_FALSE(picture.isNull()) << "Draw House drew nothing";
    EXPECT_EQ(ColourAt(picture, FrameX, FrameY), White)
        << "the skylight's frame (at 210, 8 in the house, 80 x 64) should be drawn white";
    EXPECT_EQ(ColourAt(picture, PaneX, PaneY), Aqua)
        << "the skylight's pane, along the bottom of its frame, should be drawn in aqua";
    EXPECT_EQ(ColourAt(picture, Left - 4, Top + Height / 2), Red)
        << "the wall beside the skylight should stay red";
    EXPECT_EQ(ColourAt(picture, Left + Width / 2, Top + Height + 4), Red)
        << "the wall below the skylight, above the doors, should stay red";
}

TEST_F(Skylight, IsPaintedLikeTheWindowsAndDoors)
{
    ASSERT_TRUE(PressAnswering("Paint House", {ConfirmColour(QColor(0x33, 0x66, 0x99))}));
    ASSERT_TRUE(Press("Draw House").Pressed);
    EXPECT_EQ(ColourAt(Picture(), FrameX, FrameY), "#336699")
        << "after Paint House with #336699 the skylight's frame should be #336699";
}

// Windows and doors plastic, the skylight wooden: there is wood to sell, and a yes glazes the
// skylight too, whichever rule decides the question.
TEST_F(Skylight, IsSoldToAndGlazedWhenItIsTheOnlyWood)
{
    MakeWooden(House(), {"pppp", "pp"});
    const TPress sale = Press("Sell Double Glazing", {"&Yes"});
    ASSERT_EQ(sale.Boxes.size(), 1u)
        << "Sell Double Glazing did not ask a house whose only wood is its skylight";
    EXPECT_TRUE(Press("Sell Double Glazing", {"&No"}).Boxes.empty())
        << "after a yes the skylight should be plastic, and nothing left to sell";
}

// --trace names every visit: the skylight's comes after door 1's, as TSkylight[0].
TEST(SkylightTrace, TheDrawingWalkVisitsTheSkylightAfterTheDoors)
{
    const TRun run = RunProgram({"--trace", "--session", "draw"});
    ASSERT_EQ(run.ExitCode, 0) << "the session \"draw\" failed: " << run.Errors.join("; ").toStdString();
    const QRegularExpression visit("^    (\\w+\\[\\d+\\]|THouse): ");
    QStringList visited;
    for (const QString& line : run.Errors) {
        const QRegularExpressionMatch match = visit.match(line);
        if (match.hasMatch())
            visited << match.captured(1);
    }
    EXPECT_EQ(visited, (QStringList{"THouse", "TWindow[0]", "TWindow[1]", "TWindow[2]", "TWindow[3]",
                                    "TDoor[0]", "TDoor[1]", "TSkylight[0]"}))
        << "--trace --session draw should tell the visits house, windows 0 to 3, doors 0 and 1, "
           "then TSkylight[0]; it told: "
        << visited.join(", ").toStdString();
}

TEST(SkylightDiagram, TheSchemesClassDiagramDrawsTheSkylight)
{
    EXPECT_EQ(ClassesNotDrawn(), std::vector<std::string>{})
        << "docs/diagrams/" GABLETON_SCHEME ".dot does not draw every class of the model and of "
           GABLETON_SCHEME "/; scripts/docs.sh draws it anew once the .dot has them";
}

} // namespace
