#pragma once

// The visitors the single-entry walk is timed with. They are made in a file of their own
// so that the benchmark cannot see their class: every visit it times is a real virtual
// call, as in the house's walk, never one the compiler guessed and inlined.

#include "single/uPattern.h"

#include <memory>

// Tests the class of what it is given as Gableton1's drawing visitor does, then acts on
// nothing.
std::unique_ptr<TVisitor> MakeClassTestingVisitor();
std::unique_ptr<TVisitor> MakeIdleVisitor(); // its visit does nothing
