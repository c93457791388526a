/*
 * The salesman's walk sets FoundWood at each window and door; when it ends true and the customer
 * agrees, a second walk fits plastic.
 */
#include "uSalesman.h"

#include "rules/uRules.h"
#include "uInstaller.h"
#include "uWalk.h"

void TDoubleGlazingSalesman::operator()(THouse&) {}

void TDoubleGlazingSalesman::operator()(TWindow& window)
{
    FoundWood = IsWooden(window);
}

void TDoubleGlazingSalesman::operator()(TDoor& door)
{
    FoundWood = IsWooden(door);
}

void SellDoubleGlazing(THouse& house)
{
    TDoubleGlazingSalesman salesman;
    Walk(house, salesman);
    if (salesman.FoundWood && CustomerWantsPlastic())
        InstallDoubleGlazing(house);
}
