/*
 * Draws walls, windows and doors on one canvas: DrawHouse gives the visitor its address and walks
 * the house with it.
 */
#include "uDrawVisitor.h"

#include "platform/Check.h"
#include "rules/uDrawSteps.h"
#include "uWalk.h"

void TDrawVisitor::operator()(THouse& house)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    DrawWalls(*Canvas, house);
}

void TDrawVisitor::operator()(TWindow& window)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    DrawWindow(*Canvas, window);
}

void TDrawVisitor::operator()(TDoor& door)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    DrawDoor(*Canvas, door);
}

void DrawHouse(THouse& house, TCanvas& canvas)
{
    TDrawVisitor visitor;
    // Set before Walk, as each overload checks for a null Canvas before it draws.
    visitor.Canvas = &canvas;
    Walk(house, visitor);
}
