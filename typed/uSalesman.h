#pragma once

#include "house/uHouse.h"

#include <tuple>
#include <utility>

class TDoubleGlazingSalesman : public THouseVisitor
{
public:
    void VisitHouse(THouse& house) override;
    void VisitWindow(TWindow& window) override;
    void VisitDoor(TDoor& door) override;

    // After a walk: whether the last window or door visited was wooden.
    bool FoundWood = false;

    // What --trace and --step show of him as he walks (watch/uVisitorFields.h).
    static constexpr auto Fields =
        std::make_tuple(std::pair{"FoundWood", &TDoubleGlazingSalesman::FoundWood});
};

// Offers plastic while the house is wooden, and has it fitted if the customer agrees.
void SellDoubleGlazing(THouse& house);
