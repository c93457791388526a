/*
 * A house visitor that reaches its canvas through a pointer, null until someone sets it; DrawHouse
 * takes house and canvas together.
 */
#pragma once

#include "house/uHouse.h"
#include "platform/Graphics.h"

class TDrawVisitor : public THouseVisitor
{
public:
    void VisitHouse(THouse& house) override;
    void VisitWindow(TWindow& window) override;
    void VisitDoor(TDoor& door) override;

    TCanvas* Canvas = nullptr; // borrowed from whoever owns the surface
};

void DrawHouse(THouse& house, TCanvas& canvas);
