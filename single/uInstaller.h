/*
 * Declares the visitor that makes windows and doors plastic, and the call that walks a house with
 * it.
 */
#pragma once

#include "house/uHouse.h"
#include "uPattern.h"

class TDoubleGlazingInstaller : public TVisitor
{
public:
    void Visit(TVisited& visited) override;
};

void InstallDoubleGlazing(THouse& house);
