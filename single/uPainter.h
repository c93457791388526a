#pragma once

#include "house/uHouse.h"
#include "uPattern.h"

#include <tuple>
#include <utility>

class TPainter : public TVisitor
{
public:
    void SetColour(TColor colour);

    void Visit(TVisited& visited) override;

    TColor Colour = 0;
    bool HasColour = false;

    // What --trace and --step show of it as it walks (watch/uVisitorFields.h).
    static constexpr auto Fields = std::make_tuple(std::pair{"Colour", &TPainter::Colour},
                                                   std::pair{"HasColour", &TPainter::HasColour});
};

void PaintHouse(THouse& house, TColor colour);
