/*
 * Draws rectangles and text straight into a raster of 32-bit pixels, without a graphics library.
 * Text comes from tables compiled in: GlyphOf and Kerning look up a character and a pair,
 * TextWidth adds up their advances, and TextOut sets the listed dots one by one. Rectangle and
 * TextOut cut what they draw to the picture, then call OnChange once for the whole operation.
 */
#include "Graphics.h"
#include "Check.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

struct TAtlasGlyph
{
    int Advance;
    // Where the glyph's run starts in AtlasDots; the number of entries that belong to it is Dots.
    int FirstDot;
    int Dots;
};
struct TAtlasKerning
{
    char Left, Right;
    int Adjustment;
};
#include "GlyphAtlas.inc" // made at build time by MakeGlyphAtlas, from the font Qt draws

// MakeGlyphAtlas draws the atlas from a default TFont too, so only a font of this name and height
// matches the glyphs.
const TFont PictureFont{};

const TAtlasGlyph& GlyphOf(char c)
{
    Check(c >= AtlasFirst && c <= AtlasLast, "the page draws printable ASCII text only");
    return AtlasGlyphs[c - AtlasFirst];
}

int Kerning(char left, char right)
{
    // A pair that is not listed needs no adjustment. The table's closing entry of zeros matches no
    // printable pair.
    for (const TAtlasKerning& pair : AtlasKerning)
        if (pair.Left == left && pair.Right == right)
            return pair.Adjustment;
    return 0;
}

// As the desktop draws a picture: in the classic colours whatever the theme.
std::uint32_t PixelOf(TColor color)
{
    if (color & clSystemColor)
        color = color == clBtnFace ? RGB(0xC0, 0xC0, 0xC0) : clBlack;
    return 0xFF000000u | (color & 0x00FFFFFFu);
}

// Fills columns x1 to x2 - 1 and rows y1 to y2 - 1, cut to the picture: x from -2 to 3 writes
// columns 0, 1 and 2.
void Fill(TRaster& picture, int x1, int y1, int x2, int y2, std::uint32_t pixel)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, picture.Width);
    y2 = std::min(y2, picture.Height);
    for (int y = y1; y < y2; ++y)
        std::fill_n(picture.Pixels.begin() + y * picture.Width + x1, std::max(0, x2 - x1), pixel);
}

} // namespace

TRaster::TRaster(int width, int height, std::uint32_t fill)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill)
{
}

// The page has one font, the one its atlas holds; the desktop's painter and sharp picture
// have no part here.
struct TCanvas::TFontCache
{
};
struct TCanvas::TSharp
{
};
struct TNativePainter
{
};

TCanvas::TCanvas(TRaster& picture, std::function<void()> onChange)
    : Picture(picture), OnChange(std::move(onChange))
{
}

TCanvas::~TCanvas() = default;

void TCanvas::AlsoPaint(TRaster&, double)
{
    throw std::logic_error("the page shows the picture at its own pixels");
}

const TCanvas::TFontCache& TCanvas::CurrentFont() const
{
    Check(Font.Name == PictureFont.Name && Font.Height == PictureFont.Height,
          "the page draws text in the picture's font only");
    static const TFontCache atlas;
    return atlas;
}

void TCanvas::EndPainting() {}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Check(Pen.Width == 1, "the page draws one-pixel outlines only");
    if (Brush.Style == TBrushStyle::bsSolid)
        Fill(Picture, x1, y1, x2, y2, PixelOf(Brush.Color));
    const std::uint32_t pen = PixelOf(Pen.Color);
    // The outline goes over the fill and inside the bounds: for (0, 0, 10, 5) it takes rows 0 and
    // 4 and columns 0 and 9.
    Fill(Picture, x1, y1, x2, y1 + 1, pen);
    Fill(Picture, x1, y2 - 1, x2, y2, pen);
    Fill(Picture, x1, y1, x1 + 1, y2, pen);
    Fill(Picture, x2 - 1, y1, x2, y2, pen);
    if (OnChange)
        OnChange();
}

int TCanvas::TextWidth(std::string_view text) const
{
    // Called for its check of the font; the result is not needed.
    CurrentFont();
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += GlyphOf(text[i]).Advance + (i > 0 ? Kerning(text[i - 1], text[i]) : 0);
    return width;
}

int TCanvas::TextHeight(std::string_view) const
{
    CurrentFont();
    return AtlasHeight;
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    if (Brush.Style == TBrushStyle::bsSolid)
        Fill(Picture, x, y, x + TextWidth(text), y + TextHeight(text), PixelOf(Brush.Color));
    const std::uint32_t ink = PixelOf(Font.Color);
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            pen += Kerning(text[i - 1], text[i]);
        const TAtlasGlyph& glyph = GlyphOf(text[i]);
        for (int dot = glyph.FirstDot; dot < glyph.FirstDot + glyph.Dots; ++dot) {
            const int dx = pen + AtlasDots[dot][0];
            // y is the top of the text, while dots count from the baseline: with y 10 and an
            // ascent of 12, a dot at -3 lands on row 19.
            const int dy = y + AtlasAscent + AtlasDots[dot][1];
            if (dx >= 0 && dy >= 0 && dx < Picture.Width && dy < Picture.Height)
                Picture.Pixels[dy * Picture.Width + dx] = ink;
        }
        pen += glyph.Advance;
    }
    if (OnChange)
        OnChange();
}

std::string MissingFontsWarning()
{
    return {}; // the glyphs come with the page
}
