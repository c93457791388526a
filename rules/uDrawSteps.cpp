/*
 * Draws a house's walls, windows and doors on a canvas as filled rectangles with text on top.
 * Positions relative to the house become canvas coordinates, then the frame, the glass and the
 * labels are painted in that order. The order matters: each layer covers the one before, and the
 * labels are written with the brush the glass left behind.
 */
#include "uDrawSteps.h"

#include "watch/uWatched.h"

namespace {

// Canvas coordinates; X2 and Y2 lie one past the last pixel, as Rectangle expects.
struct TFrame
{
    int X1, Y1, X2, Y2;
};

TFrame FrameOf(const THoleStopper& element)
{
    // The element must belong to a house, as the pointer is followed untested. A house at 25 and
    // an element at 40 give a left edge of 65.
    const THouse& house = *element.House;
    const int x1 = house.Left + element.Left;
    const int y1 = house.Top + element.Top;
    return {x1, y1, x1 + element.Width, y1 + element.Height};
}

void DrawSolid(TCanvas& canvas, TColor colour, int x1, int y1, int x2, int y2)
{
    // Pen and brush settings stay on the canvas between calls, so they are set again for each
    // rectangle.
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Brush.Color = colour;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Rectangle(x1, y1, x2, y2);
}

void DrawFrame(TCanvas& canvas, const THoleStopper& element, const TFrame& frame)
{
    DrawSolid(canvas, element.Colour, frame.X1, frame.Y1, frame.X2, frame.Y2);
}

void DrawGlass(TCanvas& canvas, int x, int y, int width, int height)
{
    DrawSolid(canvas, clAqua, x, y, x + width, y + height);
}

// The labels stand on the glass's brush: a box of aqua the size of the text.
void DrawMaterial(TCanvas& canvas, const THoleStopper& element, const TFrame& frame)
{
    const char* text = element.Material == TMaterial::maWood ? "Wood" : "Plastic";
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    // Both halves round down: in a frame from 100 to 180, text 31 wide starts at 100 + 40 - 15 =
    // 125.
    canvas.TextOut(frame.X1 + (frame.X2 - frame.X1) / 2 - width / 2,
                   frame.Y1 + (frame.Y2 - frame.Y1) / 2 - height / 2, text);
}

void DrawDescription(TCanvas& canvas, const THoleStopper& element, const TFrame& frame)
{
    const std::string text = element.Description();
    const int width = canvas.TextWidth(text);
    canvas.TextOut(frame.X1 + (frame.X2 - frame.X1) / 2 - width / 2, frame.Y1 + 5, text);
}

void DrawLabels(TCanvas& canvas, const THoleStopper& element, const TFrame& frame)
{
    DrawMaterial(canvas, element, frame);
    DrawDescription(canvas, element, frame);
}

} // namespace

void DrawWalls(TCanvas& canvas, const THouse& house)
{
    Watched(house);
    DrawSolid(canvas, clRed, house.Left, house.Top, house.Left + house.Width,
              house.Top + house.Height);
}

// Four panes, left to right and top row first, 10 pixels from the frame and apart.
void DrawWindow(TCanvas& canvas, const TWindow& window)
{
    Watched(window);
    const TFrame frame = FrameOf(window);
    DrawFrame(canvas, window, frame);
    // The 30 is three gaps of 10: before, between and after the panes. A width of 100 gives panes
    // of 35, starting 10 and 55 from the frame's left; with 101 the odd pixel widens the last gap.
    const int paneWidth = (window.Width - 30) / 2;
    const int paneHeight = (window.Height - 30) / 2;
    for (int i = 0; i < 4; ++i)
        DrawGlass(canvas, frame.X1 + 10 + (i % 2) * (paneWidth + 10),
                  frame.Y1 + 10 + (i / 2) * (paneHeight + 10), paneWidth, paneHeight);
    DrawLabels(canvas, window, frame);
}

// One pane, as far from the top as from the sides.
void DrawDoor(TCanvas& canvas, const TDoor& door)
{
    Watched(door);
    const TFrame frame = FrameOf(door);
    DrawFrame(canvas, door, frame);
    const int glassWidth = door.Width / 2;
    const int glassHeight = door.Height / 3;
    // A door 80 wide has glass 40 wide, which leaves 20 on either side and so 20 above.
    const int margin = (door.Width - glassWidth) / 2;
    DrawGlass(canvas, frame.X1 + margin, frame.Y1 + margin, glassWidth, glassHeight);
    DrawLabels(canvas, door, frame);
}
