/*
 * Paints a house's windows and doors by walking it with a visitor that must be given its colour
 * first. A plastic element ends the walk with a failed check, and elements painted before it keep
 * the new colour.
 */
#include "uPainter.h"

#include "platform/Check.h"
#include "rules/uRules.h"

void TPainter::SetColour(TColor colour)
{
    Colour = colour;
    // Colour alone cannot tell unset from black, as both are 0.
    HasColour = true;
}

void TPainter::Visit(TVisited& visited)
{
    Check(HasColour, "TPainter - I haven't got a colour yet");
    auto* element = IsA<THoleStopper>(visited);
    if (element == nullptr) // the house: its walls are never painted
        return;
    Check(CanPaint(*element), "TPainter - I can't paint plastic things");
    if (IsA<TWindow>(*element) != nullptr || IsA<TDoor>(*element) != nullptr)
        Paint(*element, Colour);
}

void PaintHouse(THouse& house, TColor colour)
{
    TPainter painter;
    painter.SetColour(colour);
    house.Accept(painter);
}
