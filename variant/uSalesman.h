#pragma once

#include "house/uHouse.h"

class TDoubleGlazingSalesman
{
public:
    void operator()(THouse& house);
    void operator()(TWindow& window);
    void operator()(TDoor& door);

    // After a walk: whether the last window or door visited was wooden.
    bool FoundWood = false;
};

// Offers plastic while the house is wooden, and has it fitted if the customer agrees.
void SellDoubleGlazing(THouse& house);
