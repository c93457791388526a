/*
 * A visitor with no base class and no fields, plus its one-call entry point.
 */
#pragma once

#include "house/uHouse.h"

class TDoubleGlazingInstaller
{
public:
    void operator()(THouse& house);
    void operator()(TWindow& window);
    void operator()(TDoor& door);
};

void InstallDoubleGlazing(THouse& house);
