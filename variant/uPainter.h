/*
 * A visitor with no base class, whose colour must be set before it meets a window or door.
 */
#pragma once

#include "house/uHouse.h"

class TPainter
{
public:
    void SetColour(TColor colour);

    void operator()(THouse& house); // the walls are never painted
    void operator()(TWindow& window);
    void operator()(TDoor& door);

    TColor Colour = 0;
    bool HasColour = false;
};

void PaintHouse(THouse& house, TColor colour);
