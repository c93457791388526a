#pragma once

// Helpers shared by the model and drawing tests of the visiting schemes. Nothing here
// calls a visitor: what is expected of a drawing is written out as plain numbers
// (the rectangles of a house placed at 25, 25), not worked out by product code.

#include "house/uHouse.h"
#include "platform/Graphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// A hole stopper of no particular kind: neither a window nor a door.
class TPlainHoleStopper : public THoleStopper
{
public:
#ifdef TYPED_VISITING
    // Typed visiting has no visit for a plain hole stopper; the model tests never walk one.
    void Accept(THouseVisitor&) override {}
#endif
};

// Puts replacement in the place of the old element: same house, material, colour and box.
inline void TakeOverPlace(const THoleStopper& old, THoleStopper& replacement)
{
    replacement.House = old.House;
    replacement.Material = old.Material;
    replacement.Colour = old.Colour;
    replacement.Top = old.Top;
    replacement.Left = old.Left;
    replacement.Height = old.Height;
    replacement.Width = old.Width;
}

// Replaces window index of the house by a T built from args; returns the new window.
template <class T, class... Args> T& ReplaceWindow(THouse& house, std::size_t index, Args&&... args)
{
    auto replacement = std::make_unique<T>(std::forward<Args>(args)...);
    TakeOverPlace(*house.WindowList.at(index), *replacement);
    T& result = *replacement;
    house.WindowList.at(index) = std::move(replacement);
    return result;
}

template <class T, class... Args> T& ReplaceDoor(THouse& house, std::size_t index, Args&&... args)
{
    auto replacement = std::make_unique<T>(std::forward<Args>(args)...);
    TakeOverPlace(*house.DoorList.at(index), *replacement);
    T& result = *replacement;
    house.DoorList.at(index) = std::move(replacement);
    return result;
}

inline void PlaceAt(THouse& house, int left, int top)
{
    house.Left = left;
    house.Top = top;
}

// A walk changes no house field: it stays where it was put, at its built size.
inline void ExpectPlacedAt(const THouse& house, int left, int top)
{
    EXPECT_EQ(house.Left, left);
    EXPECT_EQ(house.Top, top);
    EXPECT_EQ(house.Width, 500);
    EXPECT_EQ(house.Height, 400);
}

// "house", "window i", "door i" or "something else", by identity within house.
inline std::string NameIn(const THouse& house, const void* object)
{
    if (object == &house)
        return "house";
    for (std::size_t i = 0; i < house.WindowList.size(); ++i)
        if (object == static_cast<const void*>(house.WindowList[i].get()))
            return "window " + std::to_string(i);
    for (std::size_t i = 0; i < house.DoorList.size(); ++i)
        if (object == static_cast<const void*>(house.DoorList[i].get()))
            return "door " + std::to_string(i);
    return "something else";
}

// Whether text is a check failure "message (file, line N)" with N a number.
inline bool IsCheckFailure(const std::string& text, const std::string& message,
                           const std::string& file)
{
    const std::string prefix = message + " (" + file + ", line ";
    if (text.rfind(prefix, 0) != 0)
        return false;
    const std::string rest = text.substr(prefix.size());
    return rest.size() >= 2 && rest.back() == ')' &&
           std::all_of(rest.begin(), rest.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

inline const std::vector<std::string>& FullWalk()
{
    static const std::vector<std::string> walk{"house",    "window 0", "window 1", "window 2",
                                               "window 3", "door 0",   "door 1"};
    return walk;
}

inline std::vector<THoleStopper*> Elements(THouse& house)
{
    std::vector<THoleStopper*> elements;
    for (auto& window : house.WindowList)
        elements.push_back(window.get());
    for (auto& door : house.DoorList)
        elements.push_back(door.get());
    return elements;
}

// The six colours in walking order: windows 0 to 3, then doors 0 and 1.
inline std::vector<TColor> ColoursOf(THouse& house)
{
    std::vector<TColor> colours;
    for (const THoleStopper* e : Elements(house))
        colours.push_back(e->Colour);
    return colours;
}

inline const std::vector<TColor> FreshColours{clWhite, clWhite, clWhite, clWhite, clBlack, clBlack};

// ---- Pictures ----------------------------------------------------------------------

inline constexpr int PictureWidth = 601;
inline constexpr int PictureHeight = 453;

inline QRgb ToRgb(TColor colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline TColor PixelAt(const QImage& picture, int x, int y)
{
    const QRgb rgb = picture.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

inline QImage WhitePicture(int width = PictureWidth, int height = PictureHeight)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(ToRgb(clWhite));
    return picture;
}

// The colour the canvas writes text in: the font's clWindowText, black on every theme.
inline TColor TextColour()
{
    return clBlack;
}

inline std::string Hex(TColor colour)
{
    std::ostringstream text;
    text << "0x" << std::hex << colour;
    return text.str();
}

struct TBox
{
    int X1, Y1, X2, Y2; // right and bottom just outside

    bool Contains(int x, int y) const { return x >= X1 && x < X2 && y >= Y1 && y < Y2; }
};

// One rectangle of the drawing: outlined in black, filled in Fill, drawn over Surround.
struct TExpectedRect
{
    std::string Name;
    TBox Box;
    TColor Fill;
    TColor Surround;
};

// The rectangles of a house placed at 25, 25, in drawing order. Only
// the colours of frames are read from the house.
inline std::vector<TExpectedRect> ExpectedRectangles(const THouse& house)
{
    std::vector<TExpectedRect> rects;
    rects.push_back({"walls", {25, 25, 525, 425}, clRed, clWhite});
    const TBox frames[4] = {
        {125, 105, 225, 185}, {325, 105, 425, 185}, {125, 265, 225, 345}, {325, 265, 425, 345}};
    for (int i = 0; i < 4; ++i) {
        const TColor colour = house.WindowList.at(i)->Colour;
        const TBox& f = frames[i];
        const std::string name = "window " + std::to_string(i);
        rects.push_back({name + " frame", f, colour, clRed});
        // As window 0's (135, 115, 170, 140) ... (180, 150, 215, 175), relative to the frame.
        const TBox panes[4] = {{f.X1 + 10, f.Y1 + 10, f.X1 + 45, f.Y1 + 35},
                               {f.X1 + 55, f.Y1 + 10, f.X1 + 90, f.Y1 + 35},
                               {f.X1 + 10, f.Y1 + 45, f.X1 + 45, f.Y1 + 70},
                               {f.X1 + 55, f.Y1 + 45, f.X1 + 90, f.Y1 + 70}};
        for (int p = 0; p < 4; ++p)
            rects.push_back({name + " pane " + std::to_string(p), panes[p], clAqua, colour});
    }
    const TColor door0 = house.DoorList.at(0)->Colour;
    const TColor door1 = house.DoorList.at(1)->Colour;
    rects.push_back({"door 0 frame", {235, 260, 315, 420}, door0, clRed});
    rects.push_back({"door 0 glass", {255, 280, 295, 333}, clAqua, door0});
    rects.push_back({"door 1 frame", {440, 260, 520, 420}, door1, clRed});
    rects.push_back({"door 1 glass", {460, 280, 500, 333}, clAqua, door1});
    return rects;
}

// The frames of windows 0..3 and doors 0..1 of the house placed at 25, 25.
inline std::vector<TBox> ExpectedFrames()
{
    return {{125, 105, 225, 185}, {325, 105, 425, 185}, {125, 265, 225, 345},
            {325, 265, 425, 345}, {235, 260, 315, 420}, {440, 260, 520, 420}};
}

// A label's cell: where its text box of the canvas's own measures must stand.
struct TExpectedLabel
{
    std::string Name;
    std::string Text;
    TBox Cell;
};

inline TBox CellAt(const TCanvas& canvas, int x, int y, const std::string& text)
{
    return {x, y, x + canvas.TextWidth(text), y + canvas.TextHeight(text)};
}

// Material label centred on the frame; description centred across it, 5 below its top.
inline std::vector<TExpectedLabel> ExpectedLabels(THouse& house, const TCanvas& canvas)
{
    std::vector<TExpectedLabel> labels;
    const std::vector<TBox> frames = ExpectedFrames();
    const std::vector<THoleStopper*> elements = Elements(house);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const TBox& f = frames.at(i);
        const int centreX = f.X1 + (f.X2 - f.X1) / 2;
        const int centreY = f.Y1 + (f.Y2 - f.Y1) / 2;
        const std::string name = NameIn(house, elements[i]);
        const std::string material =
            elements[i]->Material == TMaterial::maWood ? "Wood" : "Plastic";
        labels.push_back({name + " material", material,
                          CellAt(canvas, centreX - canvas.TextWidth(material) / 2,
                                 centreY - canvas.TextHeight(material) / 2, material)});
        const std::string description = elements[i]->Description();
        labels.push_back(
            {name + " description", description,
             CellAt(canvas, centreX - canvas.TextWidth(description) / 2, f.Y1 + 5, description)});
    }
    return labels;
}

// The rectangles alone, pixel by pixel: white ground, black outlines, fills inside.
inline QImage RenderRectangles(const std::vector<TExpectedRect>& rects)
{
    QImage picture = WhitePicture();
    for (const TExpectedRect& rect : rects) {
        const TBox& b = rect.Box;
        for (int y = b.Y1; y < b.Y2; ++y)
            for (int x = b.X1; x < b.X2; ++x) {
                const bool outline = x == b.X1 || x == b.X2 - 1 || y == b.Y1 || y == b.Y2 - 1;
                picture.setPixel(x, y, ToRgb(outline ? clBlack : rect.Fill));
            }
    }
    return picture;
}

inline bool InAnyCell(const std::vector<TExpectedLabel>& labels, int x, int y)
{
    return std::any_of(labels.begin(), labels.end(),
                       [&](const TExpectedLabel& label) { return label.Cell.Contains(x, y); });
}

// Outside the label cells the picture is the rectangles alone. Inside each cell there is
// only aqua and the text colour, the top and bottom rows are all aqua, some text is
// written, and on each of the four sides the pixels next to the cell are the ground's
// colour where that differs from aqua (so each edge of the aqua box is seen).
inline ::testing::AssertionResult PictureIsHouse(const QImage& picture,
                                                 const std::vector<TExpectedRect>& rects,
                                                 const std::vector<TExpectedLabel>& labels)
{
    if (picture.width() != PictureWidth || picture.height() != PictureHeight)
        return ::testing::AssertionFailure()
               << "picture size " << picture.width() << "x" << picture.height();
    const QImage ground = RenderRectangles(rects);
    std::ostringstream problems;
    int count = 0;
    auto problem = [&](const std::string& text) {
        if (++count <= 12)
            problems << "\n  " << text;
    };
    auto at = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            if (!InAnyCell(labels, x, y) && PixelAt(picture, x, y) != PixelAt(ground, x, y))
                problem(at(x, y) + " is " + Hex(PixelAt(picture, x, y)) + ", expected " +
                        Hex(PixelAt(ground, x, y)));
    const TColor text = TextColour();
    for (const TExpectedLabel& label : labels) {
        const TBox& c = label.Cell;
        int textPixels = 0;
        for (int y = c.Y1; y < c.Y2; ++y)
            for (int x = c.X1; x < c.X2; ++x) {
                const TColor colour = PixelAt(picture, x, y);
                const bool edgeRow = y == c.Y1 || y == c.Y2 - 1;
                if (colour == text && colour != clAqua)
                    ++textPixels;
                if (edgeRow ? colour != clAqua : colour != clAqua && colour != text)
                    problem(label.Name + " \"" + label.Text + "\": " + at(x, y) + " is " +
                            Hex(colour) + " inside its cell");
            }
        if (textPixels == 0)
            problem(label.Name + " \"" + label.Text + "\": no text in its cell");
        struct TSide
        {
            const char* Name;
            std::vector<std::pair<int, int>> Points;
        };
        std::vector<TSide> sides{{"left", {}}, {"right", {}}, {"top", {}}, {"bottom", {}}};
        for (int y = c.Y1; y < c.Y2; ++y) {
            sides[0].Points.emplace_back(c.X1 - 1, y);
            sides[1].Points.emplace_back(c.X2, y);
        }
        for (int x = c.X1; x < c.X2; ++x) {
            sides[2].Points.emplace_back(x, c.Y1 - 1);
            sides[3].Points.emplace_back(x, c.Y2);
        }
        for (const TSide& side : sides) {
            int seen = 0;
            for (const auto& [x, y] : side.Points)
                if (PixelAt(ground, x, y) != clAqua && PixelAt(picture, x, y) != clAqua)
                    ++seen;
            if (seen == 0)
                problem(label.Name + ": the " + side.Name + " edge of its cell is not seen");
        }
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " problem(s):" << problems.str();
}

} // namespace fixtures
