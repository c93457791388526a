#pragma once

// What the visitors of every program do to a window or door. When they do it is each
// visiting scheme's own business.

#include "house/uHouse.h"

// Paint only takes on wood.
bool CanPaint(const THoleStopper& element);
void Paint(THoleStopper& element, TColor colour);

// Double glazing replaces the element by a white plastic one, paint and all.
void FitPlastic(THoleStopper& element);

bool IsWooden(const THoleStopper& element);

// The salesman's question; true when the customer says yes.
bool CustomerWantsPlastic();
