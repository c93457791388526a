// The platform pieces the drawing relies on: the canvas's rectangles, text and measures,
// the colour conversions, and the text of a failed run-time check.

#include "HouseFixtures.h"
#include "platform/Check.h"
#include "platform/Graphics.h"
#include "platform/QtBridge.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using fixtures::PixelAt;
using fixtures::WhitePicture;

constexpr TColor Ochre = RGB(200, 150, 40);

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

TEST(CanvasTest, MsSansSerifIsDrawnInLiberationSans)
{
    const QFont font = ToQFont(TFont{});
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 11);
}

TEST(CanvasTest, ColourValuesAreRedInTheLowestByte)
{
    EXPECT_EQ(RGB(1, 2, 3), 0x00030201u);
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clAqua), QColor(0, 255, 255));
    EXPECT_EQ(ToQColor(clWhite), QColor(255, 255, 255));
    EXPECT_EQ(ToQColor(clBlack), QColor(0, 0, 0));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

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
    EXPECT_EQ(picture, expected);
}

TEST(CanvasTest, SmallRectanglesAreAllOutline)
{
    QImage picture = WhitePicture(20, 20);
    TCanvas canvas(picture);
    canvas.Brush.Color = Ochre;
    canvas.Rectangle(5, 5, 7, 7); // 2 x 2: nothing left for the brush
    for (int y = 4; y <= 7; ++y)
        for (int x = 4; x <= 7; ++x) {
            const bool inside = x >= 5 && x < 7 && y >= 5 && y < 7;
            EXPECT_EQ(PixelAt(picture, x, y), inside ? clBlack : clWhite) << x << "," << y;
        }
}

TEST(CanvasTest, EveryDrawingTellsOnChange)
{
    QImage picture = WhitePicture(50, 50);
    int changes = 0;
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
            brushPixels += PixelAt(picture, x, y) == Ochre;
            textPixels += PixelAt(picture, x, y) == fixtures::TextColour();
        }
    EXPECT_EQ(brushPixels, 0);
    EXPECT_GT(textPixels, 0);
}

TEST(CanvasTest, TextMeasures)
{
    QImage picture = WhitePicture(10, 10);
    TCanvas canvas(picture);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    EXPECT_LT(canvas.TextWidth("Wood"), canvas.TextWidth("Wood Wood"));
    EXPECT_EQ(canvas.TextHeight("Wood"), canvas.TextHeight("Plastic"));
    EXPECT_GE(canvas.TextHeight("Wood"), 11); // at least the font's character height
}

TEST(CanvasTest, ButtonCaptionsFitTheirButtons)
{
    QImage picture = WhitePicture(10, 10);
    TCanvas canvas(picture);
    EXPECT_LE(canvas.TextWidth("Sell Double Glazing"), 97);
    EXPECT_LE(canvas.TextWidth("Draw House"), 75);
}

// ---- Check failures -----------------------------------------------------------------

TEST(CheckFailureTest, PassingCheckRaisesNothing)
{
    EXPECT_NO_THROW(Check(true, "never seen"));
}

TEST(CheckFailureTest, TextNamesThisFileByItsBaseNameAndTheLine)
{
    int line = 0;
    try {
        line = __LINE__ + 1; // the check's own line
        Check(false, "Something is wrong");
        FAIL() << "Check(false) raised nothing";
    } catch (const ECheckFailed& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Something is wrong (CanvasTest.cpp, line " + std::to_string(line) + ")");
    }
}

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
    const std::source_location here = std::source_location::current();
    const ECheckFailed failure("TPainter - I haven't got a colour yet", here);
    EXPECT_EQ(std::string(failure.what()),
              "TPainter - I haven't got a colour yet (CanvasTest.cpp, line " +
                  std::to_string(here.line()) + ")");
    // The full path of this file is what the compiler recorded; only its name is shown.
    EXPECT_NE(std::string_view(here.file_name()).find('/'), std::string_view::npos);
}

} // namespace
