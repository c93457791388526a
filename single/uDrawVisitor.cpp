/*
 * Draws a house by walking it with a visitor that sorts objects by class and hands each to its
 * drawing step. The canvas must be set before the walk starts.
 */
#include "uDrawVisitor.h"

#include "platform/Check.h"
#include "rules/uDrawSteps.h"

void TDrawVisitor::Visit(TVisited& visited)
{
    Check(Canvas != nullptr, "TDrawVisitor - I haven't got a Canvas yet");
    // The chain stops at the first match, so a house takes one class test and a door three.
    if (const auto* house = IsA<THouse>(visited))
        DrawWalls(*Canvas, *house);
    else if (const auto* window = IsA<TWindow>(visited))
        DrawWindow(*Canvas, *window);
    else if (const auto* door = IsA<TDoor>(visited))
        DrawDoor(*Canvas, *door);
}

void DrawHouse(THouse& house, TCanvas& canvas)
{
    TDrawVisitor visitor;
    visitor.Canvas = &canvas;
    house.Accept(visitor);
}
