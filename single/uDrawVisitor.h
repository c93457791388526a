#pragma once

#include "house/uHouse.h"
#include "platform/Graphics.h"
#include "uPattern.h"

#include <tuple>
#include <utility>

class TDrawVisitor : public TVisitor
{
public:
    void Visit(TVisited& visited) override;

    TCanvas* Canvas = nullptr; // borrowed from whoever owns the surface

    // What --trace and --step show of it as it walks (watch/uVisitorFields.h).
    static constexpr auto Fields = std::make_tuple(std::pair{"Canvas", &TDrawVisitor::Canvas});
};

void DrawHouse(THouse& house, TCanvas& canvas);
