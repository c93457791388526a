// Exercise 05: a window pane in each door, an element inside an element: drawn, painted and
// glazed with the house, and walked, traced and diagrammed as an element of its own.

#include "Acceptance.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

namespace {

using namespace acceptance;

// Door 0 stands at 210, 235 in the house, drawn at 25, 25: its pane 20 from its top and sides,
// 40 x 48.
constexpr int PaneLeft = 25 + 210 + 20, PaneTop = 25 + 235 + 20, PaneWidth = 40, PaneHeight = 48;
// The pane's frame near its bottom left corner, clear of its labels and its glass.
constexpr int FrameX = PaneLeft + 3, FrameY = PaneTop + PaneHeight - 4;
// Door 1 is 205 to the right.
constexpr int NextDoor = 205;

const std::string White = "#ffffff", Black = "#000000";

using DoorPane = ProgramWindow;

TEST_F(DoorPane, IsDrawnInTheUpperHalfOfEachDoorAsASmallWhiteWindow)
{
    ASSERT_TRUE(Press("Draw House").Pressed);
    const QImage picture = Picture();
    ASSERT_FALSE(picture.isNull()) << "Draw House drew nothing";
    for (const int door : {0, 1}) {
        EXPECT_EQ(ColourAt(picture, FrameX + door * NextDoor, FrameY), White)
            << "the frame of door " << door << "'s pane (40 x 48, 20 from the door's top and "
            << "sides) should be drawn white";
        EXPECT_EQ(ColourAt(picture, PaneLeft - 4 + door * NextDoor, PaneTop + PaneHeight / 2), Black)
            << "door " << door << "'s frame beside its pane should stay black";
    }
}

TEST_F(DoorPane, IsPaintedAndGlazedWithTheHouse)
{
    ASSERT_TRUE(PressAnswering("Paint House", {ConfirmColour(QColor(0x33, 0x66, 0x99))}));
    ASSERT_TRUE(Press("Draw House").Pressed);
    EXPECT_EQ(ColourAt(Picture(), FrameX, FrameY), "#336699")
        << "after Paint House with #336699 the pane's frame should be #336699";
    const TPress sale = Press("Sell Double Glazing", {"&Yes"});
    ASSERT_EQ(sale.Boxes.size(), 1u) << "Sell Double Glazing did not ask a fresh house";
    EXPECT_EQ(ColourAt(Picture(), FrameX, FrameY), White)
        << "after double glazing the pane should be white plastic";
}

// The visits --trace tells at the walk's own depth, by the name it gives each object: a
// visit is told as what called what, where the visitor's fields are told without an arrow.
QStringList VisitedIn(const QStringList& trace)
{
    const QRegularExpression visit("^    ([^ :][^:]*): \\S+ -> ");
    QStringList visited;
    for (const QString& line : trace) {
        const QRegularExpressionMatch match = visit.match(line);
        if (match.hasMatch())
            visited << match.captured(1);
    }
    return visited;
}

TEST(DoorPaneTrace, EachDoorIsFollowedByItsPaneNamedApartFromTheWindows)
{
    const TRun run = RunProgram({"--trace", "--session", "draw"});
    ASSERT_EQ(run.ExitCode, 0) << "the session \"draw\" failed: " << run.Errors.join("; ").toStdString();
    const QStringList visited = VisitedIn(run.Errors);
    ASSERT_EQ(visited.size(), 9) << "--trace --session draw should tell nine visits (the house, "
                                    "four windows, two doors, two panes); it told: "
                                 << visited.join(", ").toStdString();
    EXPECT_EQ(visited.mid(0, 6), (QStringList{"THouse", "TWindow[0]", "TWindow[1]", "TWindow[2]",
                                              "TWindow[3]", "TDoor[0]"}))
        << "it told: " << visited.join(", ").toStdString();
    EXPECT_EQ(visited[7], "TDoor[1]") << "it told: " << visited.join(", ").toStdString();
    for (const int at : {6, 8}) {
        const QString& pane = visited[at];
        const QString door = visited[at - 1];
        EXPECT_TRUE(pane.contains(door))
            << "the pane after " << door.toStdString() << " should be named with its door, not \""
            << pane.toStdString() << "\"";
        EXPECT_EQ(visited.count(pane), 1)
            << "the pane of " << door.toStdString() << " is named \"" << pane.toStdString()
            << "\" as another object is";
    }
}

TEST(DoorPaneTrace, TheDiagramHasEachPaneAsAParticipantOfItsOwn)
{
    const TRun run = RunProgram({"--trace=mermaid", "--session", "draw"});
    ASSERT_EQ(run.ExitCode, 0) << "the session \"draw\" failed: " << run.Errors.join("; ").toStdString();
    QStringList participants;
    for (const QString& line : run.Errors)
        if (line.startsWith("    participant "))
            participants << line.mid(16);
    for (const char* door : {"TDoor[0]", "TDoor[1]"}) {
        int named = 0;
        for (const QString& participant : participants)
            named += participant.contains(door) ? 1 : 0;
        EXPECT_EQ(named, 2) << "--trace=mermaid should have " << door << " and its pane as two "
                            << "participants; it has: " << participants.join(", ").toStdString();
    }
}

// What --step shows when a session ends with a walk waiting: the picture so far, the element
// visited next marked around its edge.
QImage SteppedPicture(int steps)
{
    QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("stepped.png"));
    const QString session = QStringLiteral("draw") + QStringLiteral(" step").repeated(steps);
    const TRun run = RunProgram({"--step", "--session", session, "--save-image", image});
    EXPECT_EQ(run.ExitCode, 0) << "the session \"" << session.toStdString()
                               << "\" with --step failed: " << run.Errors.join("; ").toStdString();
    return QImage(image);
}

TEST(DoorPaneStep, TheMarkStandsAroundThePaneWhenItIsNext)
{
    // The house and windows 0 to 3 visited, door 0 is next; one step more, its pane is.
    const QImage doorNext = SteppedPicture(5);
    const QImage paneNext = SteppedPicture(6);
    ASSERT_FALSE(doorNext.isNull() || paneNext.isNull()) << "--step --save-image wrote no picture";
    // Just outside the left edge, halfway down: where the mark runs around an element.
    const int doorLeft = 25 + 210, doorMiddle = 25 + 235 + 80;
    const std::string mark = ColourAt(doorNext, doorLeft - 2, doorMiddle);
    EXPECT_EQ(ColourAt(paneNext, PaneLeft - 2, PaneTop + PaneHeight / 2), mark)
        << "with door 0's pane next, --step should mark the pane as it marks door 0 when door 0 "
           "is next";
    EXPECT_NE(ColourAt(paneNext, doorLeft - 2, doorMiddle), mark)
        << "with door 0's pane next, --step should no longer mark door 0";
}

} // namespace
