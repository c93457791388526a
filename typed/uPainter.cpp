/*
 * Paints windows and doors in one colour, which PaintHouse sets before the walk because their
 * visits check for it.
 */
#include "uPainter.h"

#include "platform/Check.h"
#include "rules/uRules.h"

void TPainter::SetColour(TColor colour)
{
    Colour = colour;
    HasColour = true;
}

// The walls are never painted.
void TPainter::VisitHouse(THouse&) {}

void TPainter::VisitWindow(TWindow& window)
{
    // The colour is tested ahead of the material, so a painter without one says so even at a
    // plastic window.
    Check(HasColour, "TPainter - I haven't got a colour yet");
    Check(CanPaint(window), "TPainter - I can't paint plastic windows");
    Paint(window, Colour);
}

void TPainter::VisitDoor(TDoor& door)
{
    Check(HasColour, "TPainter - I haven't got a colour yet");
    Check(CanPaint(door), "TPainter - I can't paint plastic doors");
    Paint(door, Colour);
}

void PaintHouse(THouse& house, TColor colour)
{
    TPainter painter;
    painter.SetColour(colour);
    house.Accept(painter);
}
