#pragma once

#include "house/uHouse.h"
#include "platform/Graphics.h"

class TDrawVisitor
{
public:
    void operator()(THouse& house);
    void operator()(TWindow& window);
    void operator()(TDoor& door);

    TCanvas* Canvas = nullptr; // borrowed from whoever owns the surface
};

void DrawHouse(THouse& house, TCanvas& canvas);
