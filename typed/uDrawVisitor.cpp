/*
 * Draws a house's walls, windows and doors on the visitor's Canvas as Accept leads it round;
 * DrawHouse sets Canvas before the walk, since each visit method checks the pointer before
 * dereferencing it.
 */
#include "uDrawVisitor.h"

#include "platform/Check.h"
#include "rules/uDrawSteps.h"

void TDrawVisitor::VisitHouse(THouse& house)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    DrawWalls(*Canvas, house);
}

void TDrawVisitor::VisitWindow(TWindow& window)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    DrawWindow(*Canvas, window);
}

void TDrawVisitor::VisitDoor(TDoor& door)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    DrawDoor(*Canvas, door);
}

void DrawHouse(THouse& house, TCanvas& canvas)
{
    TDrawVisitor visitor;
    visitor.Canvas = &canvas;
    house.Accept(visitor);
}
