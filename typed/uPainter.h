#pragma once

#include "house/uHouse.h"

class TPainter : public THouseVisitor
{
public:
    void SetColour(TColor colour);

    void VisitHouse(THouse& house) override;
    void VisitWindow(TWindow& window) override;
    void VisitDoor(TDoor& door) override;

    TColor Colour = 0;
    bool HasColour = false;
};

void PaintHouse(THouse& house, TColor colour);
