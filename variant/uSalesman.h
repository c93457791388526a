#pragma once

#include "house/uHouse.h"

#include <tuple>
#include <utility>

class TDoubleGlazingSalesman
{
public:
    void operator()(THouse& house);
    void operator()(TWindow& window);
    void operator()(TDoor& door);

    // After a walk: whether the last window or door visited was wooden.
    bool FoundWood = false;

    // What --trace and --step show of him as he walks (watch/uVisitorFields.h).
    static constexpr auto Fields =
        std::make_tuple(std::pair{"FoundWood", &TDoubleGlazingSalesman::FoundWood});
};

// Offers plastic while the house is wooden, and has it fitted if the customer agrees.
void SellDoubleGlazing(THouse& house);
