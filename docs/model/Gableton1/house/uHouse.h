// house/uHouse.h as Gableton1's compiler sees it: made by scripts/docs.sh, do not edit.
#pragma once

// The house: four windows and two doors, each a hole stopper in the house's wall.
//
// Both programs build this one model. Gableton2 compiles it for typed visiting;
// Gableton1 compiles it with SINGLE_ENTRY_VISITING, which makes the house and its hole
// stoppers visitable objects of uPattern. The lines under that switch are the whole
// difference between the two schemes' models.

#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "single/uPattern.h"

enum class TMaterial : std::uint8_t
{
    maWood = 0,
    maPlastic = 1
};

class THouse;
class TWindow;
class TDoor;
class TWalkWatcher;

class THoleStopper : public TVisited
{
public:
    THoleStopper();
    virtual ~THoleStopper() = default;
    THoleStopper(const THoleStopper&) = delete;
    THoleStopper& operator=(const THoleStopper&) = delete;

    virtual std::string Description() const;
    void Accept(TVisitor& visitor) override; // one for every kind of hole stopper

    THouse* House = nullptr; // the house whose wall holds this; not owned
    TMaterial Material = TMaterial::maWood;
    TColor Colour = 0;
    // Relative to the house, so moving the house moves its windows and doors.
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
};

class TWindow : public THoleStopper
{
public:
    TWindow();
    std::string Description() const override;
};

class TDoor : public THoleStopper
{
public:
    TDoor();
    std::string Description() const override;
};

class THouse : public TVisited
{
public:
    THouse();
    virtual ~THouse();
    THouse(const THouse&) = delete;
    THouse& operator=(const THouse&) = delete;

    // Visits the house, then windows 0 to 3, then doors 0 and 1.
    void Accept(TVisitor& visitor) override;

    std::vector<std::unique_ptr<TWindow>> WindowList;
    std::vector<std::unique_ptr<TDoor>> DoorList;
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;

    TWalkWatcher* Watcher = nullptr; // whoever watches the walks over this house, if anyone
};
