// Drawing the house through our platform canvas, against the same picture painted with
// QPainter straight: one painter for the whole picture, the font and its metrics made
// once, and the rectangles, text cells and texts of rules/uDrawSteps.cpp in their order,
// for each part of the house.
// Before timing anything, both must give the same pixels, or the floor would be a
// different picture.

#include "Offscreen.h"
#include "house/uHouse.h"
#include "house/uParts.h"
#include "rules/uRules.h"
#include "typed/uDrawVisitor.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <type_traits>

namespace {

constexpr int PictureWidth = 601, PictureHeight = 453; // the window's drawing area

QImage BlankPicture()
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// The house as the window shows it.
struct TPlacedHouse
{
    THouse House;
    TPlacedHouse()
    {
        House.Top = 25;
        House.Left = 25;
    }
};

QColor FromModel(TColor colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The labels' font, made once, as the canvas keeps it from one picture to the next.
struct TLabelFont
{
    const QFont Font = Made();
    const QFontMetrics Metrics{Font};
    const QColor Colour = Qt::black; // clWindowText, as the canvas draws it

    static QFont Made()
    {
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font.setPixelSize(11);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        return font;
    }
};

class TStraightPainter
{
public:
    TStraightPainter(QImage& picture, const TLabelFont& font) : Painter(&picture), Font(font)
    {
        Painter.setFont(Font.Font);
    }

    // Columns x1 to x2 - 1, rows y1 to y2 - 1; the aliased outline covers the last ones.
    void Rectangle(const QColor& fill, int x1, int y1, int x2, int y2)
    {
        Painter.setPen(QPen(Qt::black, 1));
        Painter.setBrush(fill);
        Painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }

    // Centred across the frame from left to right; on the glass's aqua, as the steps do.
    void Label(const std::string& text, int left, int right, int top)
    {
        const QString qtext = QString::fromStdString(text);
        const int width = Font.Metrics.horizontalAdvance(qtext);
        const int x = left + (right - left) / 2 - width / 2;
        Painter.fillRect(x, top, width, Font.Metrics.height(), Qt::cyan);
        Painter.setPen(Font.Colour);
        Painter.drawText(x, top + Font.Metrics.ascent(), qtext);
    }

    int TextHeight() const { return Font.Metrics.height(); }

private:
    QPainter Painter;
    const TLabelFont& Font;
};

void DrawElementStraight(TStraightPainter& painter, const THouse& house,
                         const THoleStopper& element)
{
    const int x1 = house.Left + element.Left;
    const int y1 = house.Top + element.Top;
    const int x2 = x1 + element.Width;
    const int y2 = y1 + element.Height;
    painter.Rectangle(FromModel(element.Colour), x1, y1, x2, y2);
    if (dynamic_cast<const TWindow*>(&element) != nullptr) {
        const int paneWidth = (element.Width - 30) / 2;
        const int paneHeight = (element.Height - 30) / 2;
        for (int i = 0; i < 4; ++i) {
            const int x = x1 + 10 + (i % 2) * (paneWidth + 10);
            const int y = y1 + 10 + (i / 2) * (paneHeight + 10);
            painter.Rectangle(Qt::cyan, x, y, x + paneWidth, y + paneHeight);
        }
    } else {
        const int glassWidth = element.Width / 2;
        const int margin = (element.Width - glassWidth) / 2;
        painter.Rectangle(Qt::cyan, x1 + margin, y1 + margin, x1 + margin + glassWidth,
                          y1 + margin + element.Height / 3);
    }
    painter.Label(IsWooden(element) ? "Wood" : "Plastic", x1, x2,
                  y1 + (y2 - y1) / 2 - painter.TextHeight() / 2);
    painter.Label(element.Description(), x1, x2, y1 + 5);
}

void DrawHouseStraight(QImage& picture, const TLabelFont& font, const THouse& house)
{
    TStraightPainter painter(picture, font);
    painter.Rectangle(Qt::red, house.Left, house.Top, house.Left + house.Width,
                      house.Top + house.Height);
    ForEachPart(house, [&](const auto& part, const TPartPlace&) {
        if constexpr (std::is_base_of_v<THoleStopper, std::remove_cvref_t<decltype(part)>>)
            DrawElementStraight(painter, house, part);
    });
}

QImage ThroughCanvas(THouse& house)
{
    QImage picture = BlankPicture();
    TCanvas canvas(picture);
    DrawHouse(house, canvas);
    return picture;
}

QImage Straight(const THouse& house)
{
    QImage picture = BlankPicture();
    DrawHouseStraight(picture, TLabelFont(), house);
    return picture;
}

// As built, and after a coat of paint and half the double glazing, for both labels.
bool DrawAlike()
{
    TPlacedHouse placed;
    THouse& house = placed.House;
    bool alike = ThroughCanvas(house) == Straight(house);
    for (auto& window : house.WindowList)
        Paint(*window, RGB(0x12, 0x80, 0xEF));
    FitPlastic(*house.WindowList[1]);
    FitPlastic(*house.DoorList[0]);
    alike = ThroughCanvas(house) == Straight(house) && alike;
    if (!alike)
        std::fprintf(stderr, "DrawBench: the straight floor does not draw what DrawHouse "
                             "draws, so it is no floor for it\n");
    return alike;
}

// Each picture is ended, as the window does to show it: one painter per picture.
void DrawHouseThroughCanvas(benchmark::State& state)
{
    TPlacedHouse placed;
    QImage picture = BlankPicture();
    TCanvas canvas(picture);
    for (auto _ : state) {
        DrawHouse(placed.House, canvas);
        canvas.EndPainting();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void DrawHouseFloor(benchmark::State& state)
{
    TPlacedHouse placed;
    QImage picture = BlankPicture();
    const TLabelFont font;
    for (auto _ : state) {
        DrawHouseStraight(picture, font, placed.House);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

BENCHMARK(DrawHouseThroughCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawHouseFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const TOffscreenSession offscreen;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    const QApplication application(argc, argv); // for the fonts and the window text colour
    if (!DrawAlike())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
