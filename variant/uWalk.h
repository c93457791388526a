#pragma once

// A walk of the house with a visitor of any class that has a call for each kind.

#include "house/uHouse.h"
#include "uPattern.h"

// The house, windows 0 to 3, then doors 0 and 1, each handed to the visitor's overload for
// its kind. A visitor that lacks one is refused here, by name of the concept it misses.
template <HouseVisitor TVisitor> void Walk(THouse& house, TVisitor& visitor)
{
    house.Walk(TAnyVisitor(visitor));
}
