#pragma once

// What Gableton2 has of its own outside its visitors: where its window stands, what its
// Sell Double Glazing button is called, and the member that starts a walk.

inline constexpr int FormLeft = 196, FormTop = 169;
#define SELL_BUTTON cmdDoubleGlazing
#define SELL_BUTTON_CLICK cmdDoubleGlazingClick
inline constexpr const char* WalkMember = "Accept";
