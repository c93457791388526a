// trace/uTracedHouse.h as Gableton2's compiler sees it: made by scripts/docs.sh, do not edit.
#pragma once

// A house that tells every step of every walk over it, as it happens.
//
// The walk's visitors stay as they are: the house wraps whichever visitor it is given in a
// tracing visitor (a decorator, itself a visitor) that tells each step and hands it on.
// THouse::Accept is virtual, so the window need only be given this house instead.

#include "house/uHouse.h"

#include <functional>
#include <string>
#include <typeinfo>

using TTraceLine = std::function<void(const std::string& line)>;

class TTracedHouse : public THouse
{
public:
    explicit TTracedHouse(TTraceLine tell);

    void Accept(THouseVisitor& visitor) override;

private:
    TTraceLine Tell;
};

// The visitor's class as the source names it.
std::string ClassName(const std::type_info& type);
// A window or door by its place in its house: "TWindow[2]", "TDoor[0]".
std::string ElementName(const THoleStopper& element);
