#pragma once

#include "house/uHouse.h"
#include "platform/Graphics.h"

#include <tuple>
#include <utility>

class TDrawVisitor
{
public:
    void operator()(THouse& house);
    void operator()(TWindow& window);
    void operator()(TDoor& door);

    TCanvas* Canvas = nullptr; // borrowed from whoever owns the surface

    // What --trace and --step show of it as it walks (watch/uVisitorFields.h).
    static constexpr auto Fields = std::make_tuple(std::pair{"Canvas", &TDrawVisitor::Canvas});
};

void DrawHouse(THouse& house, TCanvas& canvas);
