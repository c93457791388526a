/*
 * Walks the house to look for wood, then asks the customer and, on a yes, walks it again to fit
 * plastic.
 */
#include "uSalesman.h"

#include "rules/uRules.h"
#include "uInstaller.h"

void TDoubleGlazingSalesman::Visit(TVisited& visited)
{
    if (const auto* element = IsA<THoleStopper>(visited))
        FoundWood = IsWooden(*element);
}

void SellDoubleGlazing(THouse& house)
{
    TDoubleGlazingSalesman salesman;
    house.Accept(salesman);
    // Without FoundWood the question is not asked at all.
    if (salesman.FoundWood && CustomerWantsPlastic())
        InstallDoubleGlazing(house);
}
