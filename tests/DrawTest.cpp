// The drawn house of the typed scheme, checked pixel by pixel against the rectangles and
// label positions a house placed at 25, 25 must show.

#include "HouseFixtures.h"
#include "house/uHouse.h"
#include "platform/Check.h"
#include "platform/Graphics.h"
#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"

#include <QImage>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using fixtures::PixelAt;

// Draws a house onto a white in-memory picture and reads pixels back, so each expectation is about
// what ends up visible. A test changes the house first if it needs to, draws, then compares pixels
// with written-out coordinates, with the rectangles and labels the fixtures derive from the house,
// or with a copy of an earlier picture. The house, picture and canvas belong to the fixture
// object, so tests share no drawing state. Boxes are half-open: X2 and Y2 lie one pixel past the
// last one drawn.
class DrawTest : public ::testing::Test
{
protected:
    DrawTest() { fixtures::PlaceAt(House, 25, 25); }

    void Draw() { DrawHouse(House, Canvas); }

    ::testing::AssertionResult PictureIsHouse()
    {
        // The expected rectangles and labels are worked out at the moment of the call, from the
        // house as it then stands. That is why this check also serves after painting, reglazing or
        // swapping a window, provided the picture was drawn after the change. The canvas is needed
        // to measure the label texts.
        return fixtures::PictureIsHouse(Picture, fixtures::ExpectedRectangles(House),
                                        fixtures::ExpectedLabels(House, Canvas));
    }

    // The run of aqua through (x, y) along row y, as [first, last + 1).
    std::pair<int, int> AquaRun(int x, int y) const
    {
        // A start pixel of another colour gives an empty run, {x, x}, which cannot equal the run
        // of a label with any width.
        if (PixelAt(Picture, x, y) != clAqua)
            return {x, x};
        int first = x;
        while (first > 0 && PixelAt(Picture, first - 1, y) == clAqua)
            --first;
        // The search goes outwards from x and stops at the first other colour or at the picture's
        // edge. It measures a label only on a row without letter strokes, and where no glass
        // touches the label's background, since glass is aqua too.
        int last = x;
        while (last + 1 < Picture.width() && PixelAt(Picture, last + 1, y) == clAqua)
            ++last;
        return {first, last + 1};
    }

    THouse House;
    QImage Picture = fixtures::WhitePicture();
    // Has to stay below Picture: members are built in order of declaration, and the canvas is
    // constructed on that picture.
    TCanvas Canvas{Picture};
};

// Drawing order decides what is visible, so a point of rectangle index counts as covered if a box
// further down the list contains it. Starting at index + 1 keeps a rectangle from covering itself.
bool InLaterRect(const std::vector<fixtures::TExpectedRect>& rects, std::size_t index, int x, int y)
{
    for (std::size_t j = index + 1; j < rects.size(); ++j)
        if (rects[j].Box.Contains(x, y))
            return true;
    return false;
}

// The rectangles of the house as built, placed at 25, 25, in drawing order: the walls,
// windows 0 to 3 each with its four panes, doors 0 and 1 each with its glass.
std::vector<fixtures::TExpectedRect> TableOfTheHouseAsBuilt()
{
    // Written out by hand so that the fixtures' rule has something independent to agree with. In
    // window 0 the panes are inset 10 pixels from the frame and stand 10 apart: 125 + 10 = 135 to
    // 170, then 180 to 215, which leaves 10 before 225. The last colour of an entry is the one it
    // stands on: walls on white, frames on red, panes on their white frame, door glass on black.
    return {
        {"walls", {25, 25, 525, 425}, clRed, clWhite},
        {"window 0 frame", {125, 105, 225, 185}, clWhite, clRed},
        {"window 0 pane 0", {135, 115, 170, 140}, clAqua, clWhite},
        {"window 0 pane 1", {180, 115, 215, 140}, clAqua, clWhite},
        {"window 0 pane 2", {135, 150, 170, 175}, clAqua, clWhite},
        {"window 0 pane 3", {180, 150, 215, 175}, clAqua, clWhite},
        {"window 1 frame", {325, 105, 425, 185}, clWhite, clRed},
        {"window 1 pane 0", {335, 115, 370, 140}, clAqua, clWhite},
        {"window 1 pane 1", {380, 115, 415, 140}, clAqua, clWhite},
        {"window 1 pane 2", {335, 150, 370, 175}, clAqua, clWhite},
        {"window 1 pane 3", {380, 150, 415, 175}, clAqua, clWhite},
        {"window 2 frame", {125, 265, 225, 345}, clWhite, clRed},
        {"window 2 pane 0", {135, 275, 170, 300}, clAqua, clWhite},
        {"window 2 pane 1", {180, 275, 215, 300}, clAqua, clWhite},
        {"window 2 pane 2", {135, 310, 170, 335}, clAqua, clWhite},
        {"window 2 pane 3", {180, 310, 215, 335}, clAqua, clWhite},
        {"window 3 frame", {325, 265, 425, 345}, clWhite, clRed},
        {"window 3 pane 0", {335, 275, 370, 300}, clAqua, clWhite},
        {"window 3 pane 1", {380, 275, 415, 300}, clAqua, clWhite},
        {"window 3 pane 2", {335, 310, 370, 335}, clAqua, clWhite},
        {"window 3 pane 3", {380, 310, 415, 335}, clAqua, clWhite},
        {"door 0 frame", {235, 260, 315, 420}, clBlack, clRed},
        {"door 0 glass", {255, 280, 295, 333}, clAqua, clBlack},
        {"door 1 frame", {440, 260, 520, 420}, clBlack, clRed},
        {"door 1 glass", {460, 280, 500, 333}, clAqua, clBlack},
    };
}

// The table, pixel by pixel; and it is what the other tests' rule makes of this house.
TEST_F(DrawTest, EveryRectangleOfTheTable)
{
    Draw();
    const auto rects = TableOfTheHouseAsBuilt();
    const auto labels = fixtures::ExpectedLabels(House, Canvas);
    const auto ruled = fixtures::ExpectedRectangles(House);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(ruled.size(), rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const fixtures::TBox& a = ruled[i].Box;
        const fixtures::TBox& b = rects[i].Box;
        EXPECT_TRUE(ruled[i].Name == rects[i].Name && a.X1 == b.X1 && a.Y1 == b.Y1 &&
                    a.X2 == b.X2 && a.Y2 == b.Y2 && ruled[i].Fill == rects[i].Fill &&
                    ruled[i].Surround == rects[i].Surround)
            << "the rule gives " << ruled[i].Name << " {" << a.X1 << ", " << a.Y1 << ", " << a.X2
            << ", " << a.Y2 << "} in " << fixtures::Hex(ruled[i].Fill) << " on "
            << fixtures::Hex(ruled[i].Surround) << " where the table has " << rects[i].Name;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const fixtures::TExpectedRect& rect = rects[i];
        const fixtures::TBox& b = rect.Box;
        SCOPED_TRACE(rect.Name);
        // Outline corners, where no label was written over them (labels cover some
        // corners of the panes).
        const std::pair<int, int> corners[] = {
            {b.X1, b.Y1}, {b.X2 - 1, b.Y1}, {b.X1, b.Y2 - 1}, {b.X2 - 1, b.Y2 - 1}};
        // Counts the corners that could be judged, since how many the labels hide depends on the
        // font's text sizes. On the black door frames this probe cannot tell outline from fill.
        int cornersChecked = 0;
        for (const auto& [x, y] : corners) {
            if (fixtures::InAnyCell(labels, x, y))
                continue;
            ++cornersChecked;
            EXPECT_EQ(PixelAt(Picture, x, y), clBlack)
                << "corner at " << x << "," << y << " is " << fixtures::Hex(PixelAt(Picture, x, y));
        }
        // A rectangle smaller than the labels written over it (a small window's glass) shows
        // no corner and no edge: it is seen inside, or not at all.
        const bool underLabels = cornersChecked == 0;
        if (!underLabels) {
            EXPECT_GE(cornersChecked, 2);
        }
        // Inside, where neither a label nor a later rectangle covers it.
        const std::pair<int, int> inside[] = {{b.X1 + 1, b.Y1 + 1},
                                              {b.X2 - 2, b.Y1 + 1},
                                              {b.X1 + 1, b.Y2 - 2},
                                              {b.X2 - 2, b.Y2 - 2},
                                              {(b.X1 + b.X2) / 2, (b.Y1 + b.Y2) / 2}};
        // The probes lie one pixel in from the outline, plus the middle. For the window 0 frame
        // they are (126, 106), (223, 106), (126, 183), (223, 183) and (175, 145); the last falls
        // under the material label and is skipped.
        int insideChecked = 0;
        for (const auto& [x, y] : inside) {
            if (fixtures::InAnyCell(labels, x, y) || InLaterRect(rects, i, x, y))
                continue;
            ++insideChecked;
            EXPECT_EQ(PixelAt(Picture, x, y), rect.Fill)
                << "inside at " << x << "," << y << " is " << fixtures::Hex(PixelAt(Picture, x, y));
        }
        // Asked even when all the corners are hidden, so a rectangle that shows no fill at any
        // probe fails here.
        EXPECT_GE(insideChecked, 1);
        // Just outside: what the rectangle stands on.
        const std::pair<int, int> outside[] = {
            {b.X1 - 1, b.Y1 - 1}, {b.X2, b.Y2}, {b.X2, b.Y1 - 1}, {b.X1 - 1, b.Y2}};
        // X2 and Y2 are already outside the box, so (X2, Y2) touches the last corner diagonally:
        // (525, 425) for the walls. Later rectangles need no check here, as none in this table
        // reaches these points.
        int outsideChecked = 0;
        for (const auto& [x, y] : outside) {
            if (fixtures::InAnyCell(labels, x, y))
                continue;
            ++outsideChecked;
            EXPECT_EQ(PixelAt(Picture, x, y), rect.Surround)
                << "outside at " << x << "," << y << " is "
                << fixtures::Hex(PixelAt(Picture, x, y));
        }
        if (!underLabels) {
            EXPECT_GE(outsideChecked, 1);
        }
    }
}

TEST_F(DrawTest, FreshColoursRedWallsWhiteWindowsBlackDoors)
{
    Draw();
    EXPECT_EQ(PixelAt(Picture, 26, 26), clRed);
    // The middle of the walls, (25 + 525) / 2 and (25 + 425) / 2, which lies between the windows.
    EXPECT_EQ(PixelAt(Picture, 275, 225), clRed);
    EXPECT_EQ(PixelAt(Picture, 127, 107), clWhite); // window 0 frame
    EXPECT_EQ(PixelAt(Picture, 422, 342), clWhite); // window 3 frame
    EXPECT_EQ(PixelAt(Picture, 237, 262), clBlack); // door 0 frame
    EXPECT_EQ(PixelAt(Picture, 517, 417), clBlack); // door 1 frame
    // Well to the left of the labels' centre at x = 175, and between the rows of the two labels.
    EXPECT_EQ(PixelAt(Picture, 140, 130), clAqua);  // window 0 pane 0
    EXPECT_EQ(PixelAt(Picture, 260, 300), clAqua);  // door 0 glass
    EXPECT_EQ(PixelAt(Picture, 24, 24), clWhite);
    EXPECT_EQ(PixelAt(Picture, 525, 425), clWhite);
}

TEST_F(DrawTest, WholePictureIsTheTableAndTheLabels)
{
    Draw();
    EXPECT_TRUE(PictureIsHouse());
    // Nothing beyond the walls.
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (x < 25 || x >= 525 || y < 25 || y >= 425) {
                // An assertion rather than an expectation, so one stray pixel ends the test
                // instead of filling the output with thousands of failures.
                ASSERT_EQ(PixelAt(Picture, x, y), clWhite) << x << "," << y;
            }
}

TEST_F(DrawTest, WindowZeroLabels)
{
    Draw();
    // Description: written at y = 110, centred on x = 175.
    const int descriptionWidth = Canvas.TextWidth("A Window");
    const int descriptionHeight = Canvas.TextHeight("A Window");
    // Row 110 lies above the panes, which begin at 115, so the aqua found there is the label's own
    // background. The column x = 175 used below runs through the gap between the panes, 170 to
    // 180, so the pixels just above and below a label show the white frame.
    EXPECT_EQ(AquaRun(175, 110), std::make_pair(175 - descriptionWidth / 2,
                                                175 - descriptionWidth / 2 + descriptionWidth));
    EXPECT_EQ(PixelAt(Picture, 175, 109), clWhite);
    EXPECT_EQ(PixelAt(Picture, 175, 110 + descriptionHeight - 1), clAqua);
    EXPECT_EQ(PixelAt(Picture, 175, 110 + descriptionHeight), clWhite);

    // Material: centred on (175, 145).
    const int materialWidth = Canvas.TextWidth("Wood");
    const int materialHeight = Canvas.TextHeight("Wood");
    // A cell 13 pixels high starts at 145 - 6 = 139, the black bottom edge of the upper panes,
    // which keeps their glass out of the run. One row higher, glass could join a label wide enough
    // to cover the pane's side edge.
    const int top = 145 - materialHeight / 2;
    EXPECT_EQ(AquaRun(175, top),
              std::make_pair(175 - materialWidth / 2, 175 - materialWidth / 2 + materialWidth));
    EXPECT_EQ(PixelAt(Picture, 175, top - 1), clWhite); // between the panes
    EXPECT_EQ(PixelAt(Picture, 175, top + materialHeight - 1), clAqua);
    EXPECT_EQ(PixelAt(Picture, 175, top + materialHeight), clWhite);
}

// A window whose description is chosen by the test, which makes the width of its label selectable;
// the rest is an ordinary window.
class TDescribedWindow : public TWindow
{
public:
    explicit TDescribedWindow(std::string text) : Text(std::move(text)) {}
    std::string Description() const override { return Text; }

private:
    std::string Text;
};

TEST_F(DrawTest, OddWidthLabelLandsItsExtraPixelOnTheRight)
{
    // A text 23 pixels wide if the font has one among these, else any of odd width.
    const char* candidates[] = {"Door", "Sash", "Hole", "Oak", "A Door", "A Sash", "Lintel"};
    std::string text;
    for (const char* candidate : candidates)
        if (Canvas.TextWidth(candidate) == 23) {
            text = candidate;
            break;
        }
    // Runs to effect only if no candidate was 23 wide. Testing text.empty() first keeps the
    // earliest odd-width candidate.
    for (const char* candidate : candidates)
        if (text.empty() && Canvas.TextWidth(candidate) % 2 == 1)
            text = candidate;
    ASSERT_FALSE(text.empty()) << "no odd-width text among the candidates";
    const int width = Canvas.TextWidth(text);
    // Window 0 is the one replaced because the probe at (175, 110) reads its description, and it
    // must be in place before drawing.
    fixtures::ReplaceWindow<TDescribedWindow>(House, 0, text);
    Draw();

    const auto [first, end] = AquaRun(175, 110);
    EXPECT_EQ(end - first, width);
    // Integer division rounds the left half down. For 23 pixels the run is 164 to 187: 11 pixels
    // before the centre and 12 from it on.
    EXPECT_EQ(first, 175 - width / 2);
    EXPECT_EQ(175 - first, width / 2);   // left of the centre
    EXPECT_EQ(end - 175, width / 2 + 1); // from the centre on: the extra pixel
    if (width == 23) {
        EXPECT_EQ(first, 164); // 23 pixels wide: starts at 175 - 11
    }
    EXPECT_TRUE(PictureIsHouse());
}

TEST_F(DrawTest, DrawingTwiceGivesTheSamePicture)
{
    Draw();
    const QImage once = Picture.copy();
    Draw();
    EXPECT_EQ(Picture, once);
}

TEST_F(DrawTest, RedrawCoversWhatWasThere)
{
    Draw();
    const QImage clean = Picture.copy();
    Picture.fill(fixtures::ToRgb(RGB(0, 128, 0)));
    Canvas.TextOut(200, 200, "Scribble");
    Draw();
    // copy() takes a width and a height, not a far corner: 525 - 25 = 500 and 425 - 25 = 400. The
    // comparison stops at the walls because the green around them is not part of what the house
    // covers.
    EXPECT_EQ(Picture.copy(25, 25, 500, 400), clean.copy(25, 25, 500, 400));
}

TEST_F(DrawTest, ElementsMoveWithTheHouse)
{
    Draw();
    const QImage at25 = Picture.copy(25, 25, 500, 400);
    Picture.fill(fixtures::ToRgb(clWhite));
    fixtures::PlaceAt(House, 60, 40);
    Draw();
    // Equal pixels mean that every part is placed relative to the house. The far corner is now at
    // 560, 440, which still has to fit in the picture.
    EXPECT_EQ(Picture.copy(60, 40, 500, 400), at25);
}

TEST_F(DrawTest, FreshHouseReadsWoodOnEveryElement)
{
    Draw();
    const int wood = Canvas.TextWidth("Wood");
    const int height = Canvas.TextHeight("Wood");
    for (const THoleStopper* element : fixtures::Elements(House)) {
        const fixtures::TBox f = fixtures::FrameIn(House, *element);
        const int centreX = f.X1 + (f.X2 - f.X1) / 2;
        const int centreY = f.Y1 + (f.Y2 - f.Y1) / 2;
        // For door 0 the centre is (275, 340). With a 13-pixel cell the row read is 334, just
        // below the glass that ends at 333, so the black frame borders the run on both sides.
        const auto [first, end] = AquaRun(centreX, centreY - height / 2);
        EXPECT_EQ(end - first, wood) << "frame at " << f.X1 << "," << f.Y1;
        EXPECT_EQ(first, centreX - wood / 2) << "frame at " << f.X1 << "," << f.Y1;
    }
}

TEST_F(DrawTest, PlasticLabelsDifferFromWoodLabelsAndNothingElse)
{
    Draw();
    const QImage wooden = Picture.copy();
    // Taken before the materials change, since the texts and cells follow the house's current
    // state.
    const auto woodLabels = fixtures::ExpectedLabels(House, Canvas);
    for (THoleStopper* element : fixtures::Elements(House))
        element->Material = TMaterial::maPlastic; // colours stay as they are
    Picture.fill(fixtures::ToRgb(clWhite));
    Draw();
    EXPECT_TRUE(PictureIsHouse());

    const auto plasticLabels = fixtures::ExpectedLabels(House, Canvas);
    ASSERT_EQ(woodLabels.size(), plasticLabels.size());
    int materialLabels = 0;
    for (std::size_t i = 0; i < woodLabels.size(); ++i) {
        // Description labels are passed over here; the unmasked comparison further down leaves
        // their cells out as well only where they are label cells.
        if (woodLabels[i].Text != "Wood")
            continue;
        ++materialLabels;
        EXPECT_EQ(plasticLabels[i].Text, "Plastic");
        const fixtures::TBox& cell = woodLabels[i].Cell;
        int differing = 0;
        // Counts the pixels that changed within the old cell. One is enough to show that the new
        // text was really drawn.
        for (int y = cell.Y1; y < cell.Y2; ++y)
            for (int x = cell.X1; x < cell.X2; ++x)
                differing += PixelAt(Picture, x, y) != PixelAt(wooden, x, y);
        EXPECT_GT(differing, 0) << woodLabels[i].Name;
    }
    // Guards against a loop that compared nothing: each element must have had one wooden label.
    EXPECT_EQ(materialLabels, static_cast<int>(fixtures::Elements(House).size()));
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (!fixtures::InAnyCell(woodLabels, x, y) &&
                !fixtures::InAnyCell(plasticLabels, x, y)) {
                // Both sets of cells are masked because the two words can differ in width, so
                // either cell may reach past the other.
                ASSERT_EQ(PixelAt(Picture, x, y), PixelAt(wooden, x, y)) << x << "," << y;
            }
}

TEST_F(DrawTest, DoubleGlazedHouseHasWhiteFramesReadingPlastic)
{
    PaintHouse(House, RGB(30, 60, 90));
    // Glazing comes after painting, so white frames show that it replaces the paint and not just
    // the original colours.
    InstallDoubleGlazing(House);
    Draw();
    EXPECT_TRUE(PictureIsHouse());
    EXPECT_EQ(PixelAt(Picture, 237, 262), clWhite); // door 0 frame, once black
    const int plastic = Canvas.TextWidth("Plastic");
    const int top = 145 - Canvas.TextHeight("Plastic") / 2;
    EXPECT_EQ(AquaRun(175, top), std::make_pair(175 - plastic / 2, 175 - plastic / 2 + plastic));
}

TEST_F(DrawTest, PaintedHouseKeepsRedWalls)
{
    const TColor paint = RGB(10, 120, 60);
    PaintHouse(House, paint);
    Draw();
    EXPECT_TRUE(PictureIsHouse());
    // The walls stay red while both the window and the door frame take the paint.
    EXPECT_EQ(PixelAt(Picture, 26, 26), clRed);
    EXPECT_EQ(PixelAt(Picture, 127, 107), paint);
    EXPECT_EQ(PixelAt(Picture, 237, 262), paint);
}

TEST_F(DrawTest, DrawingLeavesTheHouseAsItWas)
{
    Draw();
    fixtures::ExpectPlacedAt(House, 25, 25);
    for (const THoleStopper* e : fixtures::Elements(House))
        EXPECT_EQ(e->Material, TMaterial::maWood);
    // Colours are sampled on the first window and the first door, whereas positions and materials
    // are checked for the whole house.
    EXPECT_EQ(House.WindowList[0]->Colour, clWhite);
    EXPECT_EQ(House.DoorList[0]->Colour, clBlack);
}

// A drawing visitor that notes each visit it is given before drawing.
class TRecordingDrawVisitor : public TDrawVisitor
{
public:
    explicit TRecordingDrawVisitor(const THouse& house) : House(house) {}
    void VisitHouse(THouse& house) override
    {
        // Noted before the base class draws, so a visit that throws still appears in the log. The
        // names are looked up relative to the house given at construction, which must outlive the
        // visitor.
        Log.push_back(fixtures::NameIn(House, &house));
        TDrawVisitor::VisitHouse(house);
    }
    void VisitWindow(TWindow& window) override
    {
        Log.push_back(fixtures::NameIn(House, &window));
        TDrawVisitor::VisitWindow(window);
    }
    void VisitDoor(TDoor& door) override
    {
        Log.push_back(fixtures::NameIn(House, &door));
        TDrawVisitor::VisitDoor(door);
    }

    std::vector<std::string> Log;

private:
    const THouse& House;
};

TEST_F(DrawTest, VisitorWithoutACanvasFailsOnTheHouseAndDrawsNothing)
{
    TRecordingDrawVisitor visitor(House);
    // The rest of the test depends on a new visitor having no canvas, so it stops here if one is
    // set.
    ASSERT_EQ(visitor.Canvas, nullptr);
    try {
        House.Accept(visitor);
        FAIL() << "the walk raised nothing";
    } catch (const ECheckFailed& failure) {
        // The whole message must match, but the line number may be any digits, so edits that shift
        // the check within its source leave this test valid.
        EXPECT_TRUE(std::regex_match(
            failure.what(),
            std::regex(
                R"(TDrawVisitor - I haven't got a Canvas yet \(uDrawVisitor\.cpp, line [0-9]+\))")))
            << failure.what();
    }
    // The exception leaves the walk at the first visit, so no window or door is reached.
    EXPECT_EQ(visitor.Log, std::vector<std::string>{"house"});
    EXPECT_EQ(Picture, fixtures::WhitePicture());
}

TEST_F(DrawTest, VisitorWithACanvasDrawsWhatDrawHouseDraws)
{
    TRecordingDrawVisitor visitor(House);
    visitor.Canvas = &Canvas;
    House.Accept(visitor);
    // Compares order as well as content, so a skipped, repeated or misplaced visit fails even if
    // the picture comes out the same.
    EXPECT_EQ(visitor.Log, fixtures::FullWalk(House));
    EXPECT_TRUE(PictureIsHouse());
}

} // namespace
