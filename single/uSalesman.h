#pragma once

#include "house/uHouse.h"
#include "uPattern.h"

#include <tuple>
#include <utility>

class TDoubleGlazingSalesman : public TVisitor
{
public:
    void Visit(TVisited& visited) override;

    // After a walk: whether the last window or door visited was wooden.
    bool FoundWood = false;

    // What --trace and --step show of him as he walks (watch/uVisitorFields.h).
    static constexpr auto Fields =
        std::make_tuple(std::pair{"FoundWood", &TDoubleGlazingSalesman::FoundWood});
};

// Offers plastic while the house is wooden, and has it fitted if the customer agrees.
void SellDoubleGlazing(THouse& house);
