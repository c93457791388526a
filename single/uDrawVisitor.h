#pragma once

#include "house/uHouse.h"
#include "platform/Graphics.h"
#include "uPattern.h"

class TDrawVisitor : public TVisitor
{
public:
    void Visit(TVisited& visited) override;

    TCanvas* Canvas = nullptr; // borrowed from whoever owns the surface
};

void DrawHouse(THouse& house, TCanvas& canvas);
