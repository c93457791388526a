/*
 * Walk carries one painter through the house, its colour set beforehand, as windows and doors
 * check for it.
 */
#include "uPainter.h"

#include "platform/Check.h"
#include "rules/uRules.h"
#include "uWalk.h"

void TPainter::SetColour(TColor colour)
{
    Colour = colour;
    HasColour = true;
}

// Empty but needed: Walk takes only a HouseVisitor, and that concept demands a call for THouse
// too.
void TPainter::operator()(THouse&) {}

void TPainter::operator()(TWindow& window)
{
    Check(HasColour, "TPainter - I haven't got a colour yet");
    Check(CanPaint(window), "TPainter - I can't paint plastic windows");
    Paint(window, Colour);
}

void TPainter::operator()(TDoor& door)
{
    Check(HasColour, "TPainter - I haven't got a colour yet");
    Check(CanPaint(door), "TPainter - I can't paint plastic doors");
    Paint(door, Colour);
}

void PaintHouse(THouse& house, TColor colour)
{
    TPainter painter;
    painter.SetColour(colour);
    Walk(house, painter);
}
