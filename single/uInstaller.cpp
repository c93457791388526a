/*
 * Walks the house and fits plastic to each window or door it meets, whatever its material.
 */
#include "uInstaller.h"

#include "rules/uRules.h"

void TDoubleGlazingInstaller::Visit(TVisited& visited)
{
    if (auto* element = IsA<THoleStopper>(visited))
        FitPlastic(*element);
}

void InstallDoubleGlazing(THouse& house)
{
    TDoubleGlazingInstaller installer;
    house.Accept(installer);
}
