#pragma once

// The house: four windows and two doors, each a hole stopper in the house's wall.
//
// All three programs build this one model, each with its own visiting scheme. The scheme's
// interfaces come from its uPattern.h (typed/, single/ or variant/), found through the
// program's include path; what a class of the model declares to take part in its scheme
// stands under the scheme's name: TYPED_VISITING (Gableton2), SINGLE_ENTRY_VISITING
// (Gableton1), VARIANT_VISITING (Gableton3). Those lines are the whole difference.

#include "platform/Graphics.h"
#include "uPattern.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

enum class TMaterial : std::uint8_t
{
    maWood = 0,
    maPlastic = 1
};

class THouse;
class TWindow;
class TDoor;

#ifdef SINGLE_ENTRY_VISITING
class THoleStopper : public TVisited
#else
class THoleStopper
#endif
{
public:
    THoleStopper();
    virtual ~THoleStopper() = default;
    THoleStopper(const THoleStopper&) = delete;
    THoleStopper& operator=(const THoleStopper&) = delete;

    virtual std::string Description() const;
#ifdef TYPED_VISITING
    virtual void Accept(THouseVisitor& visitor) = 0; // each kind calls its own visit
#endif
#ifdef SINGLE_ENTRY_VISITING
    void Accept(TVisitor& visitor) override; // one for every kind of hole stopper
#endif

    THouse* House = nullptr; // the house whose wall holds this; not owned
    TMaterial Material = TMaterial::maWood;
    TColor Colour = 0;
    // Relative to the house, so moving the house moves its windows and doors.
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;

    // What a visit may change, named as tools show it (house/uParts.h).
    static constexpr auto Fields = std::make_tuple(
        std::pair{"Material", &THoleStopper::Material}, std::pair{"Colour", &THoleStopper::Colour},
        std::pair{"Top", &THoleStopper::Top}, std::pair{"Left", &THoleStopper::Left},
        std::pair{"Height", &THoleStopper::Height}, std::pair{"Width", &THoleStopper::Width});
};

class TWindow : public THoleStopper
{
public:
    TWindow();
    std::string Description() const override;
#ifdef TYPED_VISITING
    void Accept(THouseVisitor& visitor) override;
#endif
};

class TDoor : public THoleStopper
{
public:
    TDoor();
    std::string Description() const override;
#ifdef TYPED_VISITING
    void Accept(THouseVisitor& visitor) override;
#endif
};

#ifdef SINGLE_ENTRY_VISITING
class THouse : public TVisited
#else
class THouse
#endif
{
public:
    THouse();
    virtual ~THouse();
    THouse(const THouse&) = delete;
    THouse& operator=(const THouse&) = delete;

    // Visits the house, then windows 0 to 3, then doors 0 and 1 (Gableton3's Walk, in
    // variant/uWalk.h, walks the same order).
#ifdef TYPED_VISITING
    virtual void Accept(THouseVisitor& visitor);
#endif
#ifdef SINGLE_ENTRY_VISITING
    void Accept(TVisitor& visitor) override;
#endif

    std::vector<std::unique_ptr<TWindow>> WindowList;
    std::vector<std::unique_ptr<TDoor>> DoorList;
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;

    static constexpr auto Fields =
        std::make_tuple(std::pair{"Top", &THouse::Top}, std::pair{"Left", &THouse::Left},
                        std::pair{"Height", &THouse::Height}, std::pair{"Width", &THouse::Width});
};
