#pragma once

// What Gableton3 has of its own outside its visitors: where its window stands (right of the
// other two programs' windows, so all three can be seen side by side), what its Sell Double
// Glazing button is called, and the function that starts a walk.

inline constexpr int FormLeft = 912, FormTop = 169;
#define SELL_BUTTON cmdDoubleGlazing
#define SELL_BUTTON_CLICK cmdDoubleGlazingClick
inline constexpr const char* WalkMember = "Walk";
