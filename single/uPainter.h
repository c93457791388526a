#pragma once

#include "house/uHouse.h"
#include "uPattern.h"

class TPainter : public TVisitor
{
public:
    void SetColour(TColor colour);

    void Visit(TVisited& visited) override;

    TColor Colour = 0;
    bool HasColour = false;
};

void PaintHouse(THouse& house, TColor colour);
