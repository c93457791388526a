#pragma once

#include "Native.h" // the backend's, which the build chooses

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A colour as 0x00BBGGRR, red in the lowest byte. Values with the top byte 0x80 name a
// colour of the desktop (its palette) rather than a fixed one; a canvas draws them in the
// classic desktop's colours whatever the theme.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clAqua = 0x00FFFF00;

inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clBtnFace = clSystemColor | 1;
inline constexpr TColor clWindowText = clSystemColor | 2;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}

enum class TBrushStyle
{
    bsSolid,
    bsClear
};
enum class TPenStyle
{
    psSolid
};
enum class TPenMode
{
    pmCopy
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen
{
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    TPenMode Mode = TPenMode::pmCopy;
};

// Height below zero is the character height in pixels, as the desktop fonts are measured.
struct TFont
{
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;

    bool operator==(const TFont&) const = default;
};

// A drawing surface over a raster picture it does not own. Every operation is finished
// on the picture when it returns; OnChange then tells whoever shows the picture.
//
// Opening a painter costs more than most operations, so the canvas keeps its painter on
// the picture from one operation to the next, until EndPainting or its own end. Meanwhile
// no other painter can paint the picture, the picture must outlive the canvas, and a copy
// of it is a deep one (Qt's rule for a picture being painted), which later operations
// leave as it was.
class TCanvas
{
public:
    explicit TCanvas(TRaster& picture, std::function<void()> onChange = {});
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Covers columns x1 to x2 - 1 and rows y1 to y2 - 1: outline in the pen, inside in the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // The text's top-left corner at (x, y); a solid brush fills the text's cell first.
    void TextOut(int x, int y, std::string_view text);

    // Takes the painter off the picture, for whoever shows or paints it; the next operation
    // puts it back.
    void EndPainting();

    // Repeats every later operation on a picture of the screen's device pixels, ratio of them
    // to one of the picture's, at the same geometry: each edge rounded to the nearest device
    // pixel, each line as many whole device pixels wide on every side and each label drawn
    // in a font of that many times the size, or smaller where its letters would not fit its
    // cell, so that they come out sharp and even there and no letter is cut. The sharp
    // picture must outlive the canvas; the picture itself stays as it would be.
    void AlsoPaint(TRaster& sharp, double ratio);

private:
    // The Qt font and its metrics for Font, made again only when Font changes: making them
    // costs more than the text they draw.
    struct TFontCache;
    const TFontCache& CurrentFont() const;
    TNativePainter& Painter();

    struct TSharp;
    void SharpRectangle(int x1, int y1, int x2, int y2);
    void SharpTextOut(int x, int y, const TNativeString& text);

    TRaster& Picture;
    std::function<void()> OnChange;
    mutable std::unique_ptr<TFontCache> FontCache;
    std::unique_ptr<TSharp> Sharp;
    std::unique_ptr<TNativePainter> OpenPainter; // last, so that it ends first
};

// A warning to give when no stand-in for a font the programs name is installed, naming
// the Debian package that brings one; empty when they are there. Asks the open desktop.
std::string MissingFontsWarning();
