#pragma once

// The visitors the typed walk is timed with. They are made in a file of their own so
// that the benchmark cannot see their class: every visit it times is a real virtual call,
// as in the house's walk, never one the compiler guessed and inlined.

#include "house/uHouse.h"

#include <memory>

std::unique_ptr<THouseVisitor> MakeIdleVisitor(); // its visits do nothing
