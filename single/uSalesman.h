#pragma once

#include "house/uHouse.h"
#include "uPattern.h"

class TDoubleGlazingSalesman : public TVisitor
{
public:
    void Visit(TVisited& visited) override;

    // After a walk: whether the last window or door visited was wooden.
    bool FoundWood = false;
};

// Offers plastic while the house is wooden, and has it fitted if the customer agrees.
void SellDoubleGlazing(THouse& house);
