/*
 * Fits plastic to each window and door that house.Accept brings to the visitor, and does nothing
 * for the house itself.
 */
#include "uInstaller.h"

#include "rules/uRules.h"

void TDoubleGlazingInstaller::VisitHouse(THouse&) {}

void TDoubleGlazingInstaller::VisitWindow(TWindow& window)
{
    FitPlastic(window);
}

void TDoubleGlazingInstaller::VisitDoor(TDoor& door)
{
    FitPlastic(door);
}

void InstallDoubleGlazing(THouse& house)
{
    TDoubleGlazingInstaller installer;
    house.Accept(installer);
}
