// The platform pieces the drawing relies on: the canvas's rectangles, text and measures,
// the colour conversions, and the text of a failed run-time check.

#include "HouseFixtures.h"
#include "platform/Check.h"
#include "platform/Graphics.h"
#include "platform/qt/QtBridge.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fixtures::PixelAt;
using fixtures::WhitePicture;

// Neither the outline's black nor the picture's white, so a pixel of this colour points to the
// brush.
constexpr TColor Ochre = RGB(200, 150, 40);

// The drawing steps set the brush and the pen's mode but leave the pen's colour and width and the
// font alone, so these defaults decide how the outlines and labels of a house look.
TEST(CanvasTest, DefaultsAreASolidBlackPenAndMsSansSerif)
{
    QImage picture = WhitePicture();
    TCanvas canvas(picture);
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(canvas.Pen.Mode, TPenMode::pmCopy);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsSolid);
    EXPECT_EQ(canvas.Font.Name, "MS Sans Serif");
    EXPECT_EQ(canvas.Font.Height, -11);
    EXPECT_EQ(canvas.Font.Color, clWindowText);
}

// The default font's height of -11 must come out as 11 pixels, not as a negative size. QFontInfo
// reports the font Qt really found, so this also fails on a machine without Liberation Sans.
TEST(CanvasTest, MsSansSerifIsDrawnInLiberationSans)
{
    const QFont font = ToQFont(TFont{});
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 11);
}

// RGB(1, 2, 3) puts red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, while Qt's own
// 32-bit colours hold blue lowest. The number therefore cannot be handed over as it is. The last
// line uses three different channels, since white and black would look right even with red and
// blue swapped.
TEST(CanvasTest, ColourValuesAreRedInTheLowestByte)
{
    EXPECT_EQ(RGB(1, 2, 3), 0x00030201u);
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clAqua), QColor(0, 255, 255));
    EXPECT_EQ(ToQColor(clWhite), QColor(255, 255, 255));
    EXPECT_EQ(ToQColor(clBlack), QColor(0, 0, 0));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

// From 25 to 525 the rectangle covers columns 25 to 524, which is 500 pixels, and from 25 to 425
// it covers 400 rows. The probes sit on both sides of each corner, where an edge that is off by
// one shows first.
TEST(CanvasTest, RectangleCoversX1ToX2MinusOneWithABlackOutline)
{
    QImage picture = WhitePicture();
    TCanvas canvas(picture);
    canvas.Brush.Color = Ochre;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Rectangle(25, 25, 525, 425);

    // Just outside: untouched.
    EXPECT_EQ(PixelAt(picture, 24, 24), clWhite);
    EXPECT_EQ(PixelAt(picture, 525, 425), clWhite);
    EXPECT_EQ(PixelAt(picture, 525, 25), clWhite);
    EXPECT_EQ(PixelAt(picture, 25, 425), clWhite);
    EXPECT_EQ(PixelAt(picture, 24, 100), clWhite);
    EXPECT_EQ(PixelAt(picture, 100, 24), clWhite);
    // The outline's corners: black.
    EXPECT_EQ(PixelAt(picture, 25, 25), clBlack);
    EXPECT_EQ(PixelAt(picture, 524, 424), clBlack);
    EXPECT_EQ(PixelAt(picture, 524, 25), clBlack);
    EXPECT_EQ(PixelAt(picture, 25, 424), clBlack);
    // Just inside: the brush.
    EXPECT_EQ(PixelAt(picture, 26, 26), Ochre);
    EXPECT_EQ(PixelAt(picture, 523, 423), Ochre);

    // And every pixel as the rule says.
    const QImage expected = fixtures::RenderRectangles({{"r", {25, 25, 525, 425}, Ochre, clWhite}});
    // Whole images are compared, so a stray pixel away from the probed points fails too.
    EXPECT_EQ(picture, expected);
}

TEST(CanvasTest, SmallRectanglesAreAllOutline)
{
    QImage picture = WhitePicture(20, 20);
    TCanvas canvas(picture);
    canvas.Brush.Color = Ochre;
    canvas.Rectangle(5, 5, 7, 7); // 2 x 2: nothing left for the brush
    // The loop goes one pixel beyond the square on each side, so an outline that spills over is
    // caught as well.
    for (int y = 4; y <= 7; ++y)
        for (int x = 4; x <= 7; ++x) {
            const bool inside = x >= 5 && x < 7 && y >= 5 && y < 7;
            EXPECT_EQ(PixelAt(picture, x, y), inside ? clBlack : clWhite) << x << "," << y;
        }
}

// A call that draws reports exactly one change, and measuring text reports none, so asking for a
// width cannot set off a repaint by itself.
TEST(CanvasTest, EveryDrawingTellsOnChange)
{
    QImage picture = WhitePicture(50, 50);
    int changes = 0;
    // The callback holds a reference to the counter, which is declared before the canvas and so
    // outlives it.
    TCanvas canvas(picture, [&] { ++changes; });
    canvas.Rectangle(1, 1, 10, 10);
    EXPECT_EQ(changes, 1);
    canvas.TextOut(1, 1, "Wood");
    EXPECT_EQ(changes, 2);
    (void)canvas.TextWidth("Wood");
    (void)canvas.TextHeight("Wood");
    EXPECT_EQ(changes, 2);
}

// Every pixel of the cell is the brush or the text colour, the corners are the brush,
// some text is written, and nothing outside the cell is touched.
void ExpectTextCell(const QImage& picture, int x, int y, int width, int height, TColor brush)
{
    const TColor text = fixtures::TextColour();
    // With equal colours the loop could not tell letters from background. A failed ASSERT leaves
    // this helper but not the test that called it.
    ASSERT_NE(text, brush);
    int textPixels = 0;
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const TColor colour = PixelAt(picture, px, py);
            const bool inCell = px >= x && px < x + width && py >= y && py < y + height;
            if (!inCell) {
                EXPECT_EQ(colour, clWhite) << "outside the cell at " << px << "," << py;
                continue;
            }
            // Two colours are accepted in the cell and no blend of them, so letters with smoothed
            // edges would fail here.
            if (colour == text)
                ++textPixels;
            else
                EXPECT_EQ(colour, brush) << "inside the cell at " << px << "," << py;
        }
    EXPECT_GT(textPixels, 0);
    EXPECT_EQ(PixelAt(picture, x, y), brush);
    EXPECT_EQ(PixelAt(picture, x + width - 1, y), brush);
    EXPECT_EQ(PixelAt(picture, x, y + height - 1), brush);
    EXPECT_EQ(PixelAt(picture, x + width - 1, y + height - 1), brush);
}

TEST(CanvasTest, TextOutWithASolidBrushFillsTheTextCell)
{
    for (const char* text : {"Wood", "Plastic", "A Window", "A Door"}) {
        SCOPED_TRACE(text);
        QImage picture = WhitePicture(200, 60);
        TCanvas canvas(picture);
        canvas.Brush.Color = Ochre;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        // The expected cell is what the canvas itself measures. The drawing steps centre their
        // labels by these same numbers, so a fill larger or smaller than the measure would put the
        // aqua box off centre.
        const int width = canvas.TextWidth(text);
        const int height = canvas.TextHeight(text);
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        canvas.TextOut(37, 21, text);
        ExpectTextCell(picture, 37, 21, width, height, Ochre);
    }
}

TEST(CanvasTest, TextOutWithAClearBrushWritesOnlyTheLetters)
{
    QImage picture = WhitePicture(200, 60);
    TCanvas canvas(picture);
    canvas.Brush.Color = Ochre;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(37, 21, "Wood");
    int brushPixels = 0;
    int textPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // A comparison adds 0 or 1, so the sums count the pixels of each colour.
            brushPixels += PixelAt(picture, x, y) == Ochre;
            textPixels += PixelAt(picture, x, y) == fixtures::TextColour();
        }
    EXPECT_EQ(brushPixels, 0);
    EXPECT_GT(textPixels, 0);
}

// Exact widths depend on the font, so most of these checks compare one measure with another. A
// height of at least 11 on a picture 10 pixels high also shows that measures are not cut to the
// size of the surface.
TEST(CanvasTest, TextMeasures)
{
    QImage picture = WhitePicture(10, 10);
    TCanvas canvas(picture);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    EXPECT_LT(canvas.TextWidth("Wood"), canvas.TextWidth("Wood Wood"));
    EXPECT_EQ(canvas.TextHeight("Wood"), canvas.TextHeight("Plastic"));
    EXPECT_GE(canvas.TextHeight("Wood"), 11); // at least the font's character height
}

// The limits are in pixels; a wider substitute font would fail here.
TEST(CanvasTest, ButtonCaptionsFitTheirButtons)
{
    QImage picture = WhitePicture(10, 10);
    TCanvas canvas(picture);
    EXPECT_LE(canvas.TextWidth("Sell Double Glazing"), 97);
    EXPECT_LE(canvas.TextWidth("Draw House"), 75);
}

// ---- Check failures -----------------------------------------------------------------

// The same drawing on a high-DPI screen's device pixels, beside the picture itself.
struct TSharpCase
{
    // Device pixels for each pixel of the picture.
    double Ratio;
    int LineWidth; // in device pixels, on every side alike
};
// At 1.5 a line one pixel wide would need one and a half device pixels; it is 2 on all four sides
// instead of 1 on some and 2 on others.
constexpr TSharpCase SharpCases[] = {{1.5, 2}, {2, 2}, {3, 3}};

// Runs each TEST_P once for every entry of SharpCases. The helpers are public and static because
// the plain TEST further down does not derive from this class and calls them too.
class SharpCanvasTest : public testing::TestWithParam<TSharpCase>
{
public:
    static QImage SharpPicture(double ratio)
    {
        return WhitePicture(static_cast<int>(std::lround(fixtures::PictureWidth * ratio)),
                            static_cast<int>(std::lround(fixtures::PictureHeight * ratio)));
    }
    // Rounds to the nearest device pixel, halves upwards for the positive places used here: at
    // 1.5, 10 becomes 15 and 41 becomes 62, from 61.5. Edges are rounded one by one, so a width in
    // device pixels is the difference of two rounded edges, not a rounded width.
    static int At(int x, double ratio) { return static_cast<int>(std::lround(x * ratio)); }

    // Rectangles at even and odd places, and labels on a solid and a clear brush.
    static void DrawSome(TCanvas& canvas, bool withText)
    {
        canvas.Brush.Color = Ochre;
        canvas.Rectangle(10, 10, 41, 31);
        canvas.Rectangle(11, 41, 28, 60);
        canvas.Brush.Color = clWhite;
        // In the picture 3 by 3 leaves a single pixel for the brush. At 1.5 it runs from 152,11 to
        // 156,15, and two lines of 2 fill those 4 device pixels completely.
        canvas.Rectangle(101, 7, 104, 10);
        // Labels are set in a larger font on the sharp image, so tests that expect exact edges or
        // an exact enlargement leave them out.
        if (!withText)
            return;
        canvas.TextOut(50, 70, "Plastic");
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextOut(50, 90, "Wood");
    }

    // The lengths of the runs of one colour from `from` on, stepping by `step`, `count` times.
    static std::vector<int> Runs(const QImage& picture, QPoint from, QPoint step, int count)
    {
        std::vector<int> runs;
        // Two black, three ochre and one black pixel give 2, 3, 1. Since `from` moves along with
        // i, `from - step` is the pixel just counted; the test for an empty list comes first
        // because the first pixel has none before it. Callers must keep all `count` pixels inside
        // the picture.
        for (int i = 0; i < count; ++i, from += step)
            if (runs.empty() || picture.pixel(from) != picture.pixel(from - step))
                runs.push_back(1);
            else
                ++runs.back();
        return runs;
    }
};

// The same drawing is made with and without a second surface. AlsoPaint may add a sharp copy, but
// it must not change one pixel of the picture, labels included.
TEST_P(SharpCanvasTest, ThePictureItselfStaysAsItWouldBe)
{
    QImage alone = WhitePicture();
    {
        TCanvas canvas(alone);
        DrawSome(canvas, true);
    }
    QImage beside = WhitePicture();
    QImage sharp = SharpPicture(GetParam().Ratio);
    {
        TCanvas canvas(beside);
        canvas.AlsoPaint(sharp, GetParam().Ratio);
        DrawSome(canvas, true);
    }
    EXPECT_EQ(alone, beside);
}

TEST_P(SharpCanvasTest, EdgesLandOnTheNearestDevicePixelAndOutlinesAreEven)
{
    const auto [ratio, lineWidth] = GetParam();
    QImage picture = WhitePicture();
    QImage sharp = SharpPicture(ratio);
    {
        TCanvas canvas(picture);
        canvas.AlsoPaint(sharp, ratio);
        DrawSome(canvas, false);
    }
    struct TBox
    {
        int X1, Y1, X2, Y2;
    };
    for (const TBox box : {TBox{10, 10, 41, 31}, TBox{11, 41, 28, 60}}) {
        // For the second box at 1.5, left is 17 and right 42, so the 25 device pixels across must
        // split into 2, 21 and 2. Its top is 62 and its bottom 90, which gives 2, 24 and 2 down.
        const int left = At(box.X1, ratio), right = At(box.X2, ratio);
        const int top = At(box.Y1, ratio), bottom = At(box.Y2, ratio);
        // Halfway down, the row crosses both side lines and the brush between them instead of
        // running along the top or bottom line.
        const int row = (top + bottom) / 2;
        EXPECT_EQ(PixelAt(sharp, left - 1, row), clWhite) << "left of " << box.X1;
        EXPECT_EQ(PixelAt(sharp, right, row), clWhite) << "right of " << box.X2;
        // The first column past the left line. One further left would be black all the way down
        // and give a single run.
        const int column = left + lineWidth;
        const std::vector<int> across = Runs(sharp, {left, row}, {1, 0}, right - left);
        EXPECT_EQ(across, (std::vector<int>{lineWidth, right - left - 2 * lineWidth, lineWidth}))
            << "across the rectangle at " << box.X1 << "," << box.Y1;
        const std::vector<int> down = Runs(sharp, {column, top}, {0, 1}, bottom - top);
        EXPECT_EQ(down, (std::vector<int>{lineWidth, bottom - top - 2 * lineWidth, lineWidth}))
            << "down the rectangle at " << box.X1 << "," << box.Y1;
        // The runs hold lengths without colours, so these two probes settle which part is outline
        // and which is brush.
        EXPECT_EQ(PixelAt(sharp, left, row), clBlack);
        EXPECT_EQ(PixelAt(sharp, column, row), Ochre);
    }
    // Too small for two whole outlines at 1.5, it is all outline there, as in the picture.
    EXPECT_EQ(PixelAt(sharp, At(101, ratio), At(7, ratio)), clBlack);
    EXPECT_EQ(PixelAt(sharp, At(104, ratio) - 1, At(10, ratio) - 1), clBlack);
}

// Qt's fast transformation repeats pixels without blending, so at 2 each becomes a block of 2 by
// 2. The sharp outlines are 2 and 3 wide at these ratios and must match such blocks exactly. At
// 1.5 no whole block exists, which is why that ratio is left out.
TEST(SharpCanvasTest, AtAWholeRatioRectanglesAreThePictureEnlarged)
{
    for (const double ratio : {2.0, 3.0}) {
        QImage picture = WhitePicture();
        QImage sharp = SharpCanvasTest::SharpPicture(ratio);
        {
            TCanvas canvas(picture);
            canvas.AlsoPaint(sharp, ratio);
            SharpCanvasTest::DrawSome(canvas, false);
        }
        EXPECT_EQ(sharp,
                  picture.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation))
            << "at " << ratio;
    }
}

// A label is drawn in a font of that many times the size, not enlarged from the picture's
// glyphs: somewhere its edge runs through what would be one enlarged pixel.
TEST_P(SharpCanvasTest, LabelsAreDrawnAtTheDevicePixelsNotEnlarged)
{
    const double ratio = GetParam().Ratio;
    QImage picture = WhitePicture();
    QImage sharp = SharpPicture(ratio);
    {
        TCanvas canvas(picture);
        canvas.AlsoPaint(sharp, ratio);
        canvas.Brush.Color = Ochre;
        canvas.TextOut(50, 70, "Plastic");
    }
    const int width = TCanvas(picture).TextWidth("Plastic");
    // The cell takes 13 picture rows from 70 on; at 2 these are device rows 140 to 165. A QRect
    // built from two points includes both, hence the - 1 on the far corner.
    const QRect cell(QPoint(At(50, ratio), At(70, ratio)),
                     QPoint(At(50 + width, ratio) - 1, At(70 + 13, ratio) - 1));
    const QImage enlarged =
        picture.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_NE(sharp.copy(cell), enlarged.copy(cell));
    int black = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            black += PixelAt(sharp, x, y) == clBlack;
    // The letters take about as large a share of their cell as in the picture.
    int blackInPicture = 0;
    for (int y = 70; y < 70 + 13; ++y)
        for (int x = 50; x < 50 + width; ++x)
            blackInPicture += PixelAt(picture, x, y) == clBlack;
    // Area grows with the square of the ratio: 100 black pixels in the picture suggest 400 at 2,
    // and anything between 200 and 800 passes. The range is wide because strokes of a larger font
    // do not thicken in exact step with it.
    EXPECT_GT(black, blackInPicture * ratio * ratio / 2);
    EXPECT_LT(black, blackInPicture * ratio * ratio * 2);
    EXPECT_EQ(PixelAt(sharp, cell.left(), cell.top()), Ochre) << "the cell filled";
}

// The black pixels of a picture's part, cut to their own bounds: a label's ink.
QImage InkOf(const QImage& picture, const QRect& part)
{
    QRect bounds;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (PixelAt(picture, x, y) == clBlack)
                bounds |= QRect(x, y, 1, 1);
    QImage ink(bounds.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < bounds.height(); ++y)
        for (int x = 0; x < bounds.width(); ++x)
            ink.setPixel(x, y, PixelAt(picture, bounds.left() + x, bounds.top() + y) == clBlack);
    return ink;
}

// On a red ground, a label on the glass's aqua at every scale a screen may have: its ink
// stays in its cell and is the whole text, as Qt draws it in the label's font at about that
// many times the size, not a glyph cut off at the cell's edge.
TEST(SharpLabelTest, InkStaysInsideTheCellAndIsTheWholeText)
{
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0})
        for (const char* text : {"Wood", "Plastic", "A Window", "A Door"}) {
            const int x = 51, y = 37; // odd, so that at 1.5 the cell's edges fall between pixels
            QImage picture = WhitePicture(200, 80);
            QImage sharp =
                WhitePicture(SharpCanvasTest::At(200, ratio), SharpCanvasTest::At(80, ratio));
            int width = 0, height = 0;
            {
                TCanvas canvas(picture);
                if (ratio != 1)
                    canvas.AlsoPaint(sharp, ratio);
                canvas.Brush.Color = clRed;
                canvas.Rectangle(0, 0, 200, 80);
                canvas.Brush.Color = clAqua;
                canvas.TextOut(x, y, text);
                width = canvas.TextWidth(text);
                height = canvas.TextHeight(text);
            }
            const QImage& shown = ratio != 1 ? sharp : picture;
            const auto at = [ratio](int v) { return SharpCanvasTest::At(v, ratio); };
            const QRect cell(QPoint(at(x), at(y)), QPoint(at(x + width) - 1, at(y + height) - 1));
            const std::string where = std::string(text) + " at " + std::to_string(ratio);
            int outside = 0;
            for (int row = cell.top() - 8; row <= cell.bottom() + 8; ++row)
                for (int column = cell.left() - 8; column <= cell.right() + 8; ++column)
                    if (!cell.contains(column, row))
                        outside += PixelAt(shown, column, row) != clRed;
            EXPECT_EQ(outside, 0) << where << ": ink outside the cell";

            const QImage ink = InkOf(shown, cell);
            ASSERT_FALSE(ink.isNull()) << where << ": no ink";
            QFont font = ToQFont(TFont{});
            bool whole = false;
            const int largest = at(font.pixelSize());
            for (int size = largest; size >= largest * 9 / 10 && !whole; --size) {
                font.setPixelSize(size);
                QImage alone = WhitePicture(cell.width() * 2, cell.height() * 2);
                {
                    QPainter painter(&alone);
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    painter.drawText(cell.width() / 2,
                                     cell.height() / 2 + QFontMetrics(font).ascent(),
                                     QString::fromLatin1(text));
                }
                whole = InkOf(alone, alone.rect()) == ink;
            }
            EXPECT_TRUE(whole) << where << ": the ink is not the text in a size from " << largest
                               << " pixels down";
        }
}

INSTANTIATE_TEST_SUITE_P(Ratios, SharpCanvasTest, testing::ValuesIn(SharpCases),
                         [](const testing::TestParamInfo<TSharpCase>& info) {
                             // GoogleTest allows no dot in a parameter's name, so 1.5 becomes x15,
                             // and 2 and 3 become x20 and x30. Names must also be unique: the cast
                             // cuts off further decimals, so 1.2 and 1.25 would clash as x12.
                             return "x" + std::to_string(static_cast<int>(info.param.Ratio * 10));
                         });

TEST(CheckFailureTest, PassingCheckRaisesNothing)
{
    EXPECT_NO_THROW(Check(true, "never seen"));
}

TEST(CheckFailureTest, TextNamesThisFileByItsBaseNameAndTheLine)
{
    int line = 0;
    try {
        // The check must stay on the very next line, or the expected number no longer fits the
        // message.
        line = __LINE__ + 1; // the check's own line
        Check(false, "Something is wrong");
        FAIL() << "Check(false) raised nothing";
    } catch (const ECheckFailed& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Something is wrong (CanvasTest.cpp, line " + std::to_string(line) + ")");
    }
}

// Code that catches std::runtime_error gets a failed check too, with its full text. The regular
// expression has to match the whole message, so nothing may follow the closing bracket.
TEST(CheckFailureTest, IsARuntimeError)
{
    EXPECT_THROW(Check(false, "x"), std::runtime_error);
    try {
        Check(false, "x");
    } catch (const std::runtime_error& failure) {
        EXPECT_TRUE(
            std::regex_match(failure.what(), std::regex(R"(x \(CanvasTest\.cpp, line [0-9]+\))")))
            << failure.what();
    }
}

TEST(CheckFailureTest, BuiltFromAnySourceLocation)
{
    // The location is taken one line before the exception is built, so the message must name the
    // place passed in, not the place of construction.
    const std::source_location here = std::source_location::current();
    const ECheckFailed failure("TPainter - I haven't got a colour yet", here);
    EXPECT_EQ(std::string(failure.what()),
              "TPainter - I haven't got a colour yet (CanvasTest.cpp, line " +
                  std::to_string(here.line()) + ")");
    // The full path of this file is what the compiler recorded; only its name is shown.
    EXPECT_NE(std::string_view(here.file_name()).find('/'), std::string_view::npos);
}

} // namespace
