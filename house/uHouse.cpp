#include "uHouse.h"

#include "watch/uWatchedVisit.h"

THoleStopper::THoleStopper() : Material(TMaterial::maWood) {}

std::string THoleStopper::Description() const
{
    return "Something to stop the rain getting in";
}

TWindow::TWindow()
{
    Colour = clWhite;
}

std::string TWindow::Description() const
{
    return "A Window";
}

TDoor::TDoor()
{
    Colour = clBlack;
}

std::string TDoor::Description() const
{
    return "A Door";
}

THouse::THouse() : Height(400), Width(500)
{
    for (int i = 0; i < 4; ++i) {
        auto window = std::make_unique<TWindow>();
        window->Height = 80;
        window->Width = 100;
        // Two columns by two rows: window 3 gets Left 1 * 200 + 100 = 300 and Top 1 * 160 + 80 =
        // 240.
        window->Left = (i % 2) * 200 + 100;
        window->Top = (i / 2) * 160 + 80;
        window->House = this;
        WindowList.push_back(std::move(window));
    }
    for (int i = 0; i < 2; ++i) {
        auto door = std::make_unique<TDoor>();
        door->Height = 160;
        door->Width = 80;
        door->Left = (i % 2) * 205 + 210;
        // Needs Height set first: 400 - 160 - 5 = 235, so the door ends 5 above the house's bottom
        // edge.
        door->Top = Height - door->Height - 5;
        door->House = this;
        DoorList.push_back(std::move(door));
    }
}

// Windows first, each in list order, then the doors: members alone would go doors first.
THouse::~THouse()
{
    // Reset one by one, as clear() alone promises no order of destruction.
    for (auto& window : WindowList)
        window.reset();
    WindowList.clear();
    for (auto& door : DoorList)
        door.reset();
    DoorList.clear();
}

namespace {

// Every scheme walks the house in one order: after the house, windows 0 up, then doors 0 up.
template <class TVisitOne> void ForWindowsAndDoors(const THouse& house, TVisitOne visitOne)
{
    for (const auto& window : house.WindowList)
        visitOne(*window);
    for (const auto& door : house.DoorList)
        visitOne(*door);
}

} // namespace

// Each Accept runs its visit, and the house its walk, where a tool that watches the walks
// can see them (watch/uWatchedVisit.h); unwatched, that is a null pointer's test.

#ifdef TYPED_VISITING

void TWindow::Accept(THouseVisitor& visitor)
{
    WatchedVisit(*this, visitor, "VisitWindow", [&] { visitor.VisitWindow(*this); });
}

void TDoor::Accept(THouseVisitor& visitor)
{
    WatchedVisit(*this, visitor, "VisitDoor", [&] { visitor.VisitDoor(*this); });
}

void THouse::Accept(THouseVisitor& visitor)
{
    WatchedWalk(*this, visitor, [&] {
        WatchedVisit(*this, visitor, "VisitHouse", [&] { visitor.VisitHouse(*this); });
        ForWindowsAndDoors(*this, [&](THoleStopper& element) { element.Accept(visitor); });
    });
}

#endif
#ifdef SINGLE_ENTRY_VISITING

void THoleStopper::Accept(TVisitor& visitor)
{
    WatchedVisit(*this, visitor, "Visit", [&] { visitor.Visit(*this); });
}

void THouse::Accept(TVisitor& visitor)
{
    WatchedWalk(*this, visitor, [&] {
        WatchedVisit(*this, visitor, "Visit", [&] { visitor.Visit(*this); });
        ForWindowsAndDoors(*this, [&](THoleStopper& element) { element.Accept(visitor); });
    });
}

#endif
