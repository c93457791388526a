#pragma once

// How much of its random events a random test plays: all of them, unless
// GABLETON_RANDOM_PERCENT asks for less. The sanitizer suite and the exercises' runs ask for a
// tenth: it still meets every kind of press and answer, on wood and on plastic, only fewer
// times, and `make test` plays them all.

#include <algorithm>
#include <cstdlib>

inline int RandomShare(int all)
{
    const char* text = std::getenv("GABLETON_RANDOM_PERCENT");
    char* end = nullptr;
    const long percent = text != nullptr ? std::strtol(text, &end, 10) : 100;
    if (text == nullptr || end == text || *end != '\0' || percent < 1 || percent >= 100)
        return all;
    return std::max(1, static_cast<int>(all * percent / 100));
}
