/*
 * A visitor that carries one colour through the walk, so SetColour has to come before the walk.
 */
#pragma once

#include "house/uHouse.h"

#include <tuple>
#include <utility>

class TPainter : public THouseVisitor
{
public:
    void SetColour(TColor colour);

    void VisitHouse(THouse& house) override;
    void VisitWindow(TWindow& window) override;
    void VisitDoor(TDoor& door) override;

    TColor Colour = 0;
    // Tells a colour of 0 that was set from the 0 Colour starts with.
    bool HasColour = false;

    // What --trace and --step show of it as it walks (watch/uVisitorFields.h).
    static constexpr auto Fields = std::make_tuple(std::pair{"Colour", &TPainter::Colour},
                                                   std::pair{"HasColour", &TPainter::HasColour});
};

void PaintHouse(THouse& house, TColor colour);
