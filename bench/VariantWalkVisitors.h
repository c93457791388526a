#pragma once

// The visitor the std::visit walk is timed with. Its calls are made in a file of their own
// so that the benchmark cannot see their bodies: every visit it times is a real call, never
// one the compiler inlined away.

#include "house/uHouse.h"

// One overload for the house, one for every kind of hole stopper there is or will be.
class TIdleVisitor
{
public:
    void operator()(THouse& house);
    void operator()(THoleStopper& element);
};
