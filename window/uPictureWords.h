#pragma once

// The drawing area in words, for those who cannot see it: what a screen reader reads.

#include "house/uHouse.h"
#include "platform/Graphics.h"

#include <string>

std::string NothingDrawnWords();
// The picture a drawing walk has just made of the house.
std::string PictureWords(const THouse& house);
// "white", or the nearest name and the exact value: "close to orange (#FF8001)".
std::string ColourWords(TColor colour);
