#include "Graphics.h"
#include "QtBridge.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

// The desktop fonts the programs name, and what stands in for them here. Liberation Sans
// has the metrics the window's button captions were laid out for.
struct TFontSubstitute
{
    std::string_view Name;
    std::array<const char*, 2> Families;
    const char* DebianPackage; // brings the first family
};
constexpr std::array FontSubstitutes{
    TFontSubstitute{"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}, "fonts-liberation"},
};

QPalette::ColorRole SystemColorRole(TColor color)
{
    return color == clBtnFace ? QPalette::Button : QPalette::WindowText;
}

// A picture stands for a bitmap drawn in the desktop's classic colours, so it reads the same
// under every theme: black text stays black on the aqua glass under a dark one.
QColor PictureColor(TColor color)
{
    if (color & clSystemColor)
        return color == clBtnFace ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black);
    return ToQColor(color);
}

} // namespace

QColor ToQColor(TColor color)
{
    if (color & clSystemColor)
        return QGuiApplication::palette().color(QPalette::Active, SystemColorRole(color));
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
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
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct TCanvas::TFontCache
{
    explicit TFontCache(const TFont& font) : For(font), Font(ToQFont(font)), Metrics(Font) {}

    // A text is drawn right after it was measured to place it; laying it out once will do.
    int Advance(const QString& text) const
    {
        if (text != LastText) {
            LastText = text;
            LastAdvance = Metrics.horizontalAdvance(text);
        }
        return LastAdvance;
    }

    const TFont For;
    const QFont Font;
    const QFontMetrics Metrics;

private:
    mutable QString LastText;
    mutable int LastAdvance = 0;
};

struct TCanvas::TSharp
{
    TSharp(QImage& picture, double ratio) : Picture(picture), Ratio(ratio) {}

    int Scaled(int at) const { return static_cast<int>(std::lround(at * Ratio)); }
    QRect Scaled(int x1, int y1, int x2, int y2) const
    {
        return QRect(QPoint(Scaled(x1), Scaled(y1)), QPoint(Scaled(x2) - 1, Scaled(y2) - 1));
    }

    QPainter& Painter()
    {
        if (!Open)
            Open = std::make_unique<QPainter>(&Picture);
        return *Open;
    }

    // A label in the picture's font, that many times the size or, where hinting makes the
    // glyphs wider than that, the largest size whose ink fits the label's scaled cell;
    // centred across the cell, on the picture's scaled baseline.
    struct TLabel
    {
        QFont Font;
        QPoint Origin; // from the cell's top left corner
    };
    const TLabel& LabelFor(const TFont& font, const QString& text, QSize cell, int baseline)
    {
        if (!(For == font)) {
            For = font;
            Labels.clear();
        }
        const auto key = std::tuple(text, cell.width(), cell.height(), baseline);
        if (const auto known = Labels.find(key); known != Labels.end())
            return known->second;
        QFont sized = ToQFont(font);
        const int largest = sized.pixelSize() > 0 ? std::max(1, Scaled(sized.pixelSize())) : 0;
        TLabel label{sized, QPoint(0, baseline)};
        for (int size = largest; size > 0; --size) {
            sized.setPixelSize(size);
            const QRect ink = QFontMetrics(sized).tightBoundingRect(text);
            label = {sized, QPoint((cell.width() - ink.width()) / 2 - ink.left(), baseline)};
            if (ink.width() <= cell.width() && baseline + ink.top() >= 0 &&
                baseline + ink.bottom() < cell.height())
                break;
        }
        return Labels.emplace(key, std::move(label)).first->second;
    }

    QImage& Picture;
    const double Ratio;
    TFont For;
    // The few labels of a picture, each drawn again with every picture: fitting one costs a
    // font for each size tried.
    std::map<std::tuple<QString, int, int, int>, TLabel> Labels;
    std::unique_ptr<QPainter> Open;
};

TCanvas::TCanvas(QImage& picture, std::function<void()> onChange)
    : Picture(picture), OnChange(std::move(onChange))
{
}

TCanvas::~TCanvas()
{
    // The painters go before the pictures they paint.
    EndPainting();
}

void TCanvas::AlsoPaint(QImage& sharp, double ratio)
{
    EndPainting();
    Sharp = std::make_unique<TSharp>(sharp, ratio);
}

void TCanvas::SharpRectangle(int x1, int y1, int x2, int y2)
{
    QPainter& painter = Sharp->Painter();
    const QRect area = Sharp->Scaled(x1, y1, x2, y2);
    if (Brush.Style == TBrushStyle::bsSolid)
        painter.fillRect(area, PictureColor(Brush.Color));
    // The outline inside the area, as the picture's one-pixel outline is.
    const int width =
        std::min({std::max(1, Sharp->Scaled(Pen.Width)), area.width(), area.height()});
    const QColor pen = PictureColor(Pen.Color);
    painter.fillRect(QRect(area.left(), area.top(), area.width(), width), pen);
    painter.fillRect(QRect(area.left(), area.bottom() + 1 - width, area.width(), width), pen);
    painter.fillRect(QRect(area.left(), area.top(), width, area.height()), pen);
    painter.fillRect(QRect(area.right() + 1 - width, area.top(), width, area.height()), pen);
}

void TCanvas::SharpTextOut(int x, int y, const QString& text)
{
    const TFontCache& font = CurrentFont();
    QPainter& painter = Sharp->Painter();
    const QRect cell = Sharp->Scaled(x, y, x + font.Advance(text), y + font.Metrics.height());
    if (Brush.Style == TBrushStyle::bsSolid)
        painter.fillRect(cell, PictureColor(Brush.Color));
    const int baseline = Sharp->Scaled(y + font.Metrics.ascent()) - cell.top();
    const TSharp::TLabel& label = Sharp->LabelFor(Font, text, cell.size(), baseline);
    if (painter.font() != label.Font)
        painter.setFont(label.Font);
    painter.setPen(PictureColor(Font.Color));
    painter.drawText(cell.topLeft() + label.Origin, text);
}

const TCanvas::TFontCache& TCanvas::CurrentFont() const
{
    if (!FontCache || !(FontCache->For == Font))
        FontCache = std::make_unique<TFontCache>(Font);
    return *FontCache;
}

QPainter& TCanvas::Painter()
{
    if (!OpenPainter)
        OpenPainter = std::make_unique<QPainter>(&Picture);
    return *OpenPainter;
}

void TCanvas::EndPainting()
{
    OpenPainter.reset();
    if (Sharp)
        Sharp->Open.reset();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter& painter = Painter();
    painter.setPen(QPen(PictureColor(Pen.Color), Pen.Width));
    painter.setBrush(Brush.Style == TBrushStyle::bsSolid ? QBrush(PictureColor(Brush.Color))
                                                         : QBrush());
    // An aliased one-pixel outline already covers the last column and row.
    painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (Sharp)
        SharpRectangle(x1, y1, x2, y2);
    if (OnChange)
        OnChange();
}

int TCanvas::TextWidth(std::string_view text) const
{
    return CurrentFont().Advance(ToQString(text));
}

int TCanvas::TextHeight(std::string_view) const
{
    return CurrentFont().Metrics.height();
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    const TFontCache& font = CurrentFont();
    const QString qtext = ToQString(text);
    QPainter& painter = Painter();
    if (Brush.Style == TBrushStyle::bsSolid)
        painter.fillRect(x, y, font.Advance(qtext), font.Metrics.height(),
                         PictureColor(Brush.Color));
    // Even the font it has already costs the painter a new font lookup.
    if (painter.font() != font.Font)
        painter.setFont(font.Font);
    painter.setPen(PictureColor(Font.Color));
    painter.drawText(x, y + font.Metrics.ascent(), qtext);
    if (Sharp)
        SharpTextOut(x, y, qtext);
    if (OnChange)
        OnChange();
}

std::string MissingFontsWarning()
{
    // The families installed, which drawing has read already; asking for one by name would
    // have fontconfig work out its aliases too, which costs a start as much again as drawing.
    const QStringList installed = QFontDatabase::families();
    for (const auto& substitute : FontSubstitutes) {
        const auto& [first, second] = substitute.Families;
        if (installed.contains(QString::fromLatin1(first), Qt::CaseInsensitive) ||
            installed.contains(QString::fromLatin1(second), Qt::CaseInsensitive))
            continue;
        return std::string("neither ") + first + " nor " + second +
               " is installed, so text may show as boxes; the Debian package " +
               substitute.DebianPackage + " brings " + first;
    }
    return {};
}
