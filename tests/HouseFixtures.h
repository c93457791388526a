#pragma once

// Helpers shared by the model and drawing tests of the visiting schemes. Nothing here
// calls a visitor or a drawing step. What a walk or a drawing should give is worked out
// from the house's parts as the model lists them (house/uParts.h), so a test that is not
// about how many windows and doors there are holds for any number of them, and for parts
// held by parts; the tests about the house as built (HouseTest's construction table,
// DrawTest's rectangles of the house at 25, 25) write out their numbers instead.

#include "SchemeUnderTest.h"
#include "house/uHouse.h"
#include "house/uParts.h"
#include "platform/Graphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace fixtures {

// A hole stopper of no particular kind: neither a window nor a door.
using scheme::TPlainHoleStopper;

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

// A part's name in the tests' words: "house", "window 2" for the house's lists, "pane of
// door 0" for one held by another.
inline std::string PartName(const TPartPlace& place, const std::string& holder)
{
    if (place.IsHouse())
        return "house";
    if (place.Holder != nullptr) {
        std::string member(place.Member);
        member[0] = static_cast<char>(member[0] - 'A' + 'a');
        return member + " of " + holder;
    }
    std::string list(place.List.substr(0, place.List.rfind("List")));
    list[0] = static_cast<char>(list[0] - 'A' + 'a');
    return list + " " + std::to_string(place.Index);
}

// Each part of the house with its name, in walking order.
inline std::vector<std::pair<const void*, std::string>> NamedParts(const THouse& house)
{
    std::vector<std::pair<const void*, std::string>> named;
    ForEachPart(house, [&](const auto& part, const TPartPlace& place) {
        std::string holder;
        for (const auto& [object, name] : named)
            if (object == place.Holder)
                holder = name;
        named.emplace_back(&part, PartName(place, holder));
    });
    return named;
}

// The part's name, or "something else", by identity within house.
inline std::string NameIn(const THouse& house, const void* object)
{
    for (const auto& [part, name] : NamedParts(house))
        if (part == object)
            return name;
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

// Every element of the house in walking order: every part but the house itself.
inline std::vector<THoleStopper*> Elements(const THouse& house)
{
    std::vector<THoleStopper*> elements;
    // The house's own elements are not const for a const house: they are held by pointer.
    ForEachPart(house, [&](auto& part, const TPartPlace&) {
        if constexpr (std::is_base_of_v<THoleStopper, std::remove_reference_t<decltype(part)>>)
            elements.push_back(&part);
    });
    return elements;
}

// The names of a whole walk: one visit for the house, then one for each element.
inline std::vector<std::string> FullWalk(const THouse& house)
{
    std::vector<std::string> walk{"house"};
    for (const THoleStopper* e : Elements(house))
        walk.push_back(NameIn(house, e));
    return walk;
}

// The elements' colours in walking order.
inline std::vector<TColor> ColoursOf(const THouse& house)
{
    std::vector<TColor> colours;
    for (const THoleStopper* e : Elements(house))
        colours.push_back(e->Colour);
    return colours;
}

// Every element in one colour.
inline std::vector<TColor> AllIn(const THouse& house, TColor colour)
{
    return std::vector<TColor>(Elements(house).size(), colour);
}

// As built, as the model builds a house: windows white, doors black.
inline std::vector<TColor> FreshColours(const THouse&)
{
    return ColoursOf(THouse());
}

// A fresh house after a walk that painted each element before stop and then ended.
inline std::vector<TColor> PaintedUpTo(const THouse& house, const THoleStopper& stop, TColor colour)
{
    std::vector<TColor> colours = FreshColours(house);
    const std::vector<THoleStopper*> elements = Elements(house);
    for (std::size_t i = 0; i < elements.size() && elements[i] != &stop; ++i)
        colours[i] = colour;
    return colours;
}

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

// Where an element's frame stands in the picture: its box within the house, moved with it.
inline TBox FrameIn(const THouse& house, const THoleStopper& element)
{
    const int x1 = house.Left + element.Left;
    const int y1 = house.Top + element.Top;
    return {x1, y1, x1 + element.Width, y1 + element.Height};
}

// The rectangles of the house's drawing, in drawing order: the walls, each window's frame
// and its four panes (10 pixels from the frame and apart), then each door's frame and its
// glass (half the door wide, a third high, as far from the top as from the sides). Places,
// sizes and frame colours are read from the house; DrawTest holds these against the
// rectangles of the house as built, written out.
inline std::vector<TExpectedRect> ExpectedRectangles(const THouse& house)
{
    std::vector<TExpectedRect> rects;
    rects.push_back({"walls",
                     {house.Left, house.Top, house.Left + house.Width, house.Top + house.Height},
                     clRed,
                     clWhite});
    const auto window = [&](const TWindow& w, const std::string& name, const TBox& f) {
        const int paneWidth = (w.Width - 30) / 2;
        const int paneHeight = (w.Height - 30) / 2;
        for (int p = 0; p < 4; ++p) {
            const int x = f.X1 + 10 + (p % 2) * (paneWidth + 10);
            const int y = f.Y1 + 10 + (p / 2) * (paneHeight + 10);
            rects.push_back({name + " pane " + std::to_string(p),
                             {x, y, x + paneWidth, y + paneHeight},
                             clAqua,
                             w.Colour});
        }
    };
    const auto door = [&](const TDoor& d, const std::string& name, const TBox& f) {
        const int glassWidth = d.Width / 2;
        const int margin = (d.Width - glassWidth) / 2;
        rects.push_back({name + " glass",
                         {f.X1 + margin, f.Y1 + margin, f.X1 + margin + glassWidth,
                          f.Y1 + margin + d.Height / 3},
                         clAqua,
                         d.Colour});
    };
    ForEachPart(house, [&](const auto& part, const TPartPlace& place) {
        using TPart = std::remove_cvref_t<decltype(part)>;
        if constexpr (std::is_base_of_v<THoleStopper, TPart>) {
            const TBox f = FrameIn(house, part);
            const std::string name = NameIn(house, &part);
            // On the walls, or on the part that holds it.
            const TColor surround = place.Holder != nullptr ? place.Holder->Colour : clRed;
            rects.push_back({name + " frame", f, part.Colour, surround});
            if (const auto* w = dynamic_cast<const TWindow*>(&part))
                window(*w, name, f);
            else if (const auto* d = dynamic_cast<const TDoor*>(&part))
                door(*d, name, f);
        }
    });
    return rects;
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
inline std::vector<TExpectedLabel> ExpectedLabels(const THouse& house, const TCanvas& canvas)
{
    std::vector<TExpectedLabel> labels;
    const std::vector<THoleStopper*> elements = Elements(house);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const TBox f = FrameIn(house, *elements[i]);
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
// only aqua and the text colour, the top row is all aqua and so is the bottom one unless the
// text has letters that hang below the line ("A Skylight"), some text is written, and on
// each of the four sides the pixels next to the cell are the ground's colour where that
// differs from aqua (so each edge of the aqua box is seen).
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
                const bool edgeRow =
                    y == c.Y1 ||
                    (y == c.Y2 - 1 && label.Text.find_first_of("gjpqy") == std::string::npos);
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
