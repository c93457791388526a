// The house model: construction, placing, descriptions and destruction. Built against
// each visiting scheme, as both programs share this model.

#include "HouseFixtures.h"
#include "house/uHouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using fixtures::TPlainHoleStopper;

// One row of the construction table. ExpectElement compares the fields below Name one by one; Left
// and Top count from the house's own corner, so they hold wherever the house is placed.
struct TExpectedElement
{
    // Not compared with anything: it only tells which row a failure belongs to.
    const char* Name;
    int Left, Top, Width, Height;
    TMaterial Material;
    TColor Colour;
};

// The construction table.
constexpr TExpectedElement ExpectedWindows[] = {
    {"window 0", 100, 80, 100, 80, TMaterial::maWood, 0x00FFFFFF},
    {"window 1", 300, 80, 100, 80, TMaterial::maWood, 0x00FFFFFF},
    {"window 2", 100, 240, 100, 80, TMaterial::maWood, 0x00FFFFFF},
    {"window 3", 300, 240, 100, 80, TMaterial::maWood, 0x00FFFFFF},
};
// The doors end 5 short of the house's bottom, 235 + 160 = 395 of 400, and door 1 ends 5 short of
// its right side, 415 + 80 = 495 of 500.
constexpr TExpectedElement ExpectedDoors[] = {
    {"door 0", 210, 235, 80, 160, TMaterial::maWood, 0x00000000},
    {"door 1", 415, 235, 80, 160, TMaterial::maWood, 0x00000000},
};

// Uses EXPECT throughout, so one wrong field does not hide the others. The house is compared by
// address: an equal but different house fails.
void ExpectElement(const THoleStopper& element, const TExpectedElement& expected,
                   const THouse& house)
{
    // Adds the row's name to each failure until the function returns.
    SCOPED_TRACE(expected.Name);
    EXPECT_EQ(element.House, &house);
    EXPECT_EQ(element.Left, expected.Left);
    EXPECT_EQ(element.Top, expected.Top);
    EXPECT_EQ(element.Width, expected.Width);
    EXPECT_EQ(element.Height, expected.Height);
    EXPECT_EQ(element.Material, expected.Material);
    EXPECT_EQ(element.Colour, expected.Colour);
}

// A copy of an element's values, so that a state taken before a change can be compared with the
// one after it.
struct TElementFields
{
    const THouse* House;
    TMaterial Material;
    TColor Colour;
    int Top, Left, Height, Width;

    // Compares every member, so a field added here is compared too, provided FieldsOf fills it.
    bool operator==(const TElementFields&) const = default;
};

// One entry for each element, in walking order, so two results compare equal only if the order is
// kept as well.
std::vector<TElementFields> FieldsOf(THouse& house)
{
    std::vector<TElementFields> fields;
    // The values go in by position: Top before Left and Height before Width. All four are int, so
    // a swap would compile unnoticed.
    for (const THoleStopper* e : fixtures::Elements(house))
        fields.push_back({e->House, e->Material, e->Colour, e->Top, e->Left, e->Height, e->Width});
    return fields;
}

TEST(HouseTest, FreshHouseHasTheConstructionValues)
{
    THouse house;
    EXPECT_EQ(house.Top, 0);
    EXPECT_EQ(house.Left, 0);
    EXPECT_EQ(house.Height, 400);
    EXPECT_EQ(house.Width, 500);
    // ASSERT ends the test here on a wrong size, which keeps the indexing below within both the
    // lists and the tables.
    ASSERT_EQ(house.WindowList.size(), 4u);
    ASSERT_EQ(house.DoorList.size(), 2u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(house.WindowList[i], nullptr);
        ExpectElement(*house.WindowList[i], ExpectedWindows[i], house);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_NE(house.DoorList[i], nullptr);
        ExpectElement(*house.DoorList[i], ExpectedDoors[i], house);
    }
}

TEST(HouseTest, EveryElementIsADistinctObjectOfItsKind)
{
    THouse house;
    std::vector<const THoleStopper*> seen;
    for (const auto& window : house.WindowList) {
        EXPECT_NE(dynamic_cast<const TWindow*>(window.get()), nullptr);
        // Seen through the base class, so that the answer comes from the object's run-time type
        // and not from the list's element type.
        EXPECT_EQ(dynamic_cast<const TDoor*>(static_cast<const THoleStopper*>(window.get())),
                  nullptr);
        seen.push_back(window.get());
    }
    for (const auto& door : house.DoorList) {
        EXPECT_EQ(dynamic_cast<const TWindow*>(static_cast<const THoleStopper*>(door.get())),
                  nullptr);
        seen.push_back(door.get());
    }
    // Starting j at i + 1 compares each pair once and no element with itself: 15 pairs for the six
    // elements.
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
}

TEST(HouseTest, TwoHousesKeepTheirOwnBackReferences)
{
    THouse first;
    THouse second;
    for (const THoleStopper* e : fixtures::Elements(first))
        EXPECT_EQ(e->House, &first);
    for (const THoleStopper* e : fixtures::Elements(second))
        EXPECT_EQ(e->House, &second);
}

// Elements are placed relative to the house, so moving it must leave them alone: window 0 stays at
// 100, 80 even though FrameIn then puts its frame at 125, 105.
TEST(HouseTest, PlacingTheHouseChangesNoElement)
{
    THouse house;
    const std::vector<TElementFields> before = FieldsOf(house);
    fixtures::PlaceAt(house, 25, 25);
    EXPECT_EQ(house.Left, 25);
    EXPECT_EQ(house.Top, 25);
    EXPECT_EQ(house.Height, 400);
    EXPECT_EQ(house.Width, 500);
    EXPECT_EQ(FieldsOf(house), before);
    for (std::size_t i = 0; i < 4; ++i)
        ExpectElement(*house.WindowList[i], ExpectedWindows[i], house);
    for (std::size_t i = 0; i < 2; ++i)
        ExpectElement(*house.DoorList[i], ExpectedDoors[i], house);
}

// A door's top is fixed when the house is built. It stays 235 even in a house lowered to 300,
// where the door's bottom at 395 lies outside.
TEST(HouseTest, DoorTopIsNotRecomputedWhenTheHeightChanges)
{
    THouse house;
    house.Height = 300;
    for (const auto& door : house.DoorList)
        EXPECT_EQ(door->Top, 235);
}

// Each element stands in the wall apart from every other, but a part held by another,
// which stands inside its holder; and all inside the house.
TEST(HouseTest, WindowsAndDoorsDoNotOverlap)
{
    THouse house;
    std::vector<std::pair<const THoleStopper*, const THoleStopper*>> held; // part, holder
    // The walk also passes the house itself, which is no THoleStopper and is left out at compile
    // time. Only parts with a holder are recorded, each with its direct holder.
    ForEachPart(house, [&](const auto& part, const TPartPlace& place) {
        if constexpr (std::is_base_of_v<THoleStopper, std::remove_cvref_t<decltype(part)>>)
            if (place.Holder != nullptr)
                held.emplace_back(&part, place.Holder);
    });
    // Climbs from part to holder until it meets the one asked about, so indirect holding counts:
    // for a part in B, itself in A, the first step finds B and the second A. A part without a
    // holder ends the climb with false.
    const auto holds = [&](const THoleStopper& holder, const THoleStopper& part) {
        for (const THoleStopper* p = &part;;) {
            const auto up = std::find_if(held.begin(), held.end(),
                                         [&](const auto& pair) { return pair.first == p; });
            if (up == held.end())
                return false;
            if (up->second == &holder)
                return true;
            p = up->second;
        }
    };
    // Compares both boxes directly, so a held part's Left and Top must count from the house, as
    // its holder's do, and not from the holder. Shared edges count as inside.
    const auto inside = [](const THoleStopper& inner, const THoleStopper& outer) {
        return inner.Left >= outer.Left && inner.Left + inner.Width <= outer.Left + outer.Width &&
               inner.Top >= outer.Top && inner.Top + inner.Height <= outer.Top + outer.Height;
    };
    const std::vector<THoleStopper*> elements = fixtures::Elements(house);
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const THoleStopper& a = *elements[i];
            const THoleStopper& b = *elements[j];
            // Asked both ways, since either of the two may be the holder.
            if (holds(a, b) || holds(b, a)) {
                EXPECT_TRUE(holds(a, b) ? inside(b, a) : inside(a, b))
                    << fixtures::NameIn(house, &a) << " and " << fixtures::NameIn(house, &b);
                continue;
            }
            // Two boxes are apart if one ends where the other begins, or sooner, on either axis;
            // touching is allowed. Windows 0 and 2 share their columns and pass by height alone:
            // 80 + 80 = 160 <= 240.
            const bool apart = a.Left + a.Width <= b.Left || b.Left + b.Width <= a.Left ||
                               a.Top + a.Height <= b.Top || b.Top + b.Height <= a.Top;
            EXPECT_TRUE(apart) << fixtures::NameIn(house, &a) << " and "
                               << fixtures::NameIn(house, &b);
        }
    // Doors at x 210-289 and 415-494, windows at x 100-199 and 300-399, all inside the house.
    EXPECT_EQ(house.DoorList[0]->Left + house.DoorList[0]->Width - 1, 289);
    EXPECT_EQ(house.DoorList[1]->Left + house.DoorList[1]->Width - 1, 494);
    for (const THoleStopper* e : elements) {
        EXPECT_GE(e->Left, 0);
        EXPECT_GE(e->Top, 0);
        EXPECT_LE(e->Left + e->Width, house.Width);
        EXPECT_LE(e->Top + e->Height, house.Height);
    }
}

TEST(HouseTest, Descriptions)
{
    TPlainHoleStopper plain;
    TWindow window;
    TDoor door;
    EXPECT_EQ(plain.Description(), "Something to stop the rain getting in");
    EXPECT_EQ(window.Description(), "A Window");
    EXPECT_EQ(door.Description(), "A Door");

    THouse house;
    // Called through a base reference, so the derived text comes back only while Description is
    // virtual.
    for (const auto& w : house.WindowList)
        EXPECT_EQ(static_cast<const THoleStopper&>(*w).Description(), "A Window");
    for (const auto& d : house.DoorList)
        EXPECT_EQ(static_cast<const THoleStopper&>(*d).Description(), "A Door");
}

// Without a house an element has its material and colour already, but no back reference, and the
// place and size fields checked here are zero.
TEST(HouseTest, FreshElementsOnTheirOwn)
{
    TPlainHoleStopper plain;
    EXPECT_EQ(plain.Material, TMaterial::maWood);
    EXPECT_EQ(plain.Colour, 0u);
    EXPECT_EQ(plain.House, nullptr);
    EXPECT_EQ(plain.Top, 0);
    EXPECT_EQ(plain.Left, 0);
    EXPECT_EQ(plain.Height, 0);
    EXPECT_EQ(plain.Width, 0);

    TWindow window;
    EXPECT_EQ(window.Material, TMaterial::maWood);
    EXPECT_EQ(window.Colour, clWhite);
    EXPECT_EQ(window.House, nullptr);
    EXPECT_EQ(window.Width, 0);

    TDoor door;
    EXPECT_EQ(door.Material, TMaterial::maWood);
    EXPECT_EQ(door.Colour, clBlack);
    EXPECT_EQ(door.House, nullptr);
    EXPECT_EQ(door.Height, 0);
}

TEST(HouseTest, MaterialIsOneByteWithWoodZeroAndPlasticOne)
{
    EXPECT_EQ(sizeof(TMaterial), 1u);
    EXPECT_EQ(static_cast<int>(TMaterial::maWood), 0);
    EXPECT_EQ(static_cast<int>(TMaterial::maPlastic), 1);
}

// Each records its own destruction into a shared log.
class TLoggingWindow : public TWindow
{
public:
    TLoggingWindow(std::vector<std::string>& log, std::string name)
        : Log(log), Name(std::move(name))
    {
    }
    ~TLoggingWindow() override { Log.push_back(Name); }

private:
    // Held by reference because the entry must outlive the window; the log therefore has to
    // outlive it too.
    std::vector<std::string>& Log;
    std::string Name;
};

// The counterpart for DoorList, derived from TDoor so that ReplaceDoor can put it in a door's
// place.
class TLoggingDoor : public TDoor
{
public:
    TLoggingDoor(std::vector<std::string>& log, std::string name) : Log(log), Name(std::move(name))
    {
    }
    ~TLoggingDoor() override { Log.push_back(Name); }

private:
    std::vector<std::string>& Log;
    std::string Name;
};

TEST(HouseTest, DestroysWindowsThenDoorsInListOrder)
{
    // Declared before the house, so it is destroyed after it: the destructors still have a log to
    // write to if the ASSERT below ends the test early.
    std::vector<std::string> log;
    std::vector<std::string> expected;
    auto house = std::make_unique<THouse>();
    for (std::size_t i = 0; i < house->WindowList.size(); ++i) {
        expected.push_back("window " + std::to_string(i));
        // The window replaced here is destroyed at once, but it is a plain one and logs nothing.
        // The name is copied into the new window, so expected keeps its own.
        fixtures::ReplaceWindow<TLoggingWindow>(*house, i, log, expected.back());
    }
    for (std::size_t i = 0; i < house->DoorList.size(); ++i) {
        expected.push_back("door " + std::to_string(i));
        fixtures::ReplaceDoor<TLoggingDoor>(*house, i, log, expected.back());
    }
    // Shows that no logging element has died during the replacing, so what is logged later comes
    // from the house's end alone.
    ASSERT_TRUE(log.empty());

    // Destroys the house and the elements it owns; the log must then read window 0 to window 3,
    // door 0, door 1.
    house.reset();
    EXPECT_EQ(log, expected);
}

} // namespace
