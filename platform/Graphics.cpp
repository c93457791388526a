/*
 * Draws rectangles and text on a QImage and converts colours, fonts and strings to Qt's types.
 * Each drawing call reads the canvas's current Pen, Brush and Font, paints in an inner scope and
 * calls OnChange after it, so the call's own painter is already gone when the callback runs.
 * Measuring and drawing text share ToQFont, so a width from TextWidth matches the cell TextOut
 * fills.
 */
#include "Graphics.h"
#include "QtBridge.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <array>
#include <utility>

namespace {

// The desktop fonts the programs name, and what stands in for them here. Liberation Sans
// has the metrics the window's button captions were laid out for.
struct TFontSubstitute
{
    std::string_view Name;
    std::array<const char*, 2> Families;
};
constexpr std::array FontSubstitutes{
    TFontSubstitute{"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
};

// A system colour other than clBtnFace falls to WindowText; a new one needs its own case here.
QPalette::ColorRole SystemColorRole(TColor color)
{
    return color == clBtnFace ? QPalette::Button : QPalette::WindowText;
}

} // namespace

QColor ToQColor(TColor color)
{
    if (color & clSystemColor)
        return QGuiApplication::palette().color(QPalette::Active, SystemColorRole(color));
    // Red is the lowest byte: clAqua, 0x00FFFF00, gives red 0, green 255, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    // Alpha is dropped and the top byte stays zero, so the result never names a system colour.
    const QRgb rgb = color.rgb();
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QFont ToQFont(const TFont& font)
{
    QFont result;
    QStringList families{ToQString(font.Name)};
    for (const auto& substitute : FontSubstitutes)
        if (substitute.Name == font.Name)
            families = {substitute.Families[0], substitute.Families[1]};
    result.setFamilies(families);
    // The sign does not change the size: -11 and 11 both give 11 pixels. Zero keeps Qt's default
    // size.
    if (font.Height < 0)
        result.setPixelSize(-font.Height);
    else if (font.Height > 0)
        result.setPixelSize(font.Height);
    // Small desktop fonts were drawn crisp; smoothing them would blur the labels.
    result.setStyleStrategy(QFont::NoAntialias);
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

QString ToQString(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TCanvas::TCanvas(QImage& picture, std::function<void()> onChange)
    : Picture(picture), OnChange(std::move(onChange))
{
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(&Picture);
        painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
        if (Brush.Style == TBrushStyle::bsSolid)
            painter.setBrush(ToQColor(Brush.Color));
        // An aliased one-pixel outline already covers the last column and row.
        painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }
    if (OnChange)
        OnChange();
}

int TCanvas::TextWidth(std::string_view text) const
{
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(ToQString(text));
}

int TCanvas::TextHeight(std::string_view) const
{
    return QFontMetrics(ToQFont(Font)).height();
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    {
        const QFont font = ToQFont(Font);
        const QFontMetrics metrics(font);
        const QString qtext = ToQString(text);
        QPainter painter(&Picture);
        if (Brush.Style == TBrushStyle::bsSolid)
            painter.fillRect(x, y, metrics.horizontalAdvance(qtext), metrics.height(),
                             ToQColor(Brush.Color));
        painter.setFont(font);
        painter.setPen(ToQColor(Font.Color));
        // drawText wants the baseline, so the ascent is added to keep y the top of the text.
        painter.drawText(x, y + metrics.ascent(), qtext);
    }
    if (OnChange)
        OnChange();
}
