/*
 * A visitor without fields, so it carries nothing from one visit to the next.
 */
#pragma once

#include "house/uHouse.h"

class TDoubleGlazingInstaller : public THouseVisitor
{
public:
    void VisitHouse(THouse& house) override;
    void VisitWindow(TWindow& window) override;
    void VisitDoor(TDoor& door) override;
};

void InstallDoubleGlazing(THouse& house);
