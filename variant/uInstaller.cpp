/*
 * Walk hands each element to the overload for its kind; windows and doors get plastic, the house
 * nothing.
 */
#include "uInstaller.h"

#include "rules/uRules.h"
#include "uWalk.h"

void TDoubleGlazingInstaller::operator()(THouse&) {}

void TDoubleGlazingInstaller::operator()(TWindow& window)
{
    FitPlastic(window);
}

void TDoubleGlazingInstaller::operator()(TDoor& door)
{
    FitPlastic(door);
}

void InstallDoubleGlazing(THouse& house)
{
    TDoubleGlazingInstaller installer;
    Walk(house, installer);
}
