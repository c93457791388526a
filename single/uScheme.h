#pragma once

// What Gableton1 has of its own outside its visitors: where its window stands (over
// Gableton2's, a little higher and to the left), what its Sell Double Glazing button is
// called, and the member that starts a walk.

inline constexpr int FormLeft = 192, FormTop = 156;
#define SELL_BUTTON btnDoubleGlazing
#define SELL_BUTTON_CLICK btnDoubleGlazingClick
inline constexpr const char* WalkMember = "Accept";
