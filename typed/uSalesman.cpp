/*
 * Walks the house for wood, and only if FoundWood ends true asks the customer; a yes starts a
 * second walk, the installer's.
 */
#include "uSalesman.h"

#include "uInstaller.h"
#include "rules/uRules.h"

void TDoubleGlazingSalesman::VisitHouse(THouse&) {}

void TDoubleGlazingSalesman::VisitWindow(TWindow& window)
{
    FoundWood = IsWooden(window);
}

void TDoubleGlazingSalesman::VisitDoor(TDoor& door)
{
    FoundWood = IsWooden(door);
}

void SellDoubleGlazing(THouse& house)
{
    TDoubleGlazingSalesman salesman;
    house.Accept(salesman);
    if (salesman.FoundWood && CustomerWantsPlastic())
        InstallDoubleGlazing(house);
}
