// Exercise 03: Sell Double Glazing asks whenever any window or door is wooden, whichever it is.

#include "Acceptance.h"

#include <string>

namespace {

using namespace acceptance;

// Only the beginning of the box's text is compared with this, so a question that goes on to tell a
// price passes too.
const QString Question = "Do you want to replace your wooden bits with plastic?";

// A house, one letter for each window and then each door, and whether the salesman must ask there.
struct TSale
{
    const char* Name;
    TWood Wood;
    bool Asks;
};

using Selling = OnEachHouse<TSale>;

TEST_P(Selling, AsksWhenAnyWindowOrDoorIsWooden)
{
    const TSale& sale = GetParam();
    MakeWooden(House(), sale.Wood);
    const TPress press = Press("Sell Double Glazing", {"&No"});
    ASSERT_TRUE(press.Pressed);
    // With no wood, no box may open, and the test ends here because there is no question to read.
    if (!sale.Asks) {
        EXPECT_TRUE(press.Boxes.empty()) << "Sell Double Glazing asked " << Described(sale.Wood)
                                         << ", which has no wood to replace";
        return;
    }
    ASSERT_EQ(press.Boxes.size(), 1u)
        << "Sell Double Glazing did not ask " << Described(sale.Wood);
    EXPECT_TRUE(press.Boxes[0].Text.startsWith(Question))
        << "the question should begin \"" << Question.toStdString() << "\", not \""
        << press.Boxes[0].Text.toStdString() << "\"";
}

// Each of the six elements is once the only wooden one, so a rule that overlooks one of them
// fails. AllButDoor1 ends the walk on plastic: a rule that remembers just the last element would
// pass Fresh and OnlyDoor1 but fail here.
INSTANTIATE_TEST_SUITE_P(
    Houses, Selling,
    testing::Values(TSale{"Fresh", {"wwww", "ww"}, true},
                    TSale{"OnlyWindow0", {"wppp", "pp"}, true},
                    TSale{"OnlyWindow1", {"pwpp", "pp"}, true},
                    TSale{"OnlyWindow2", {"ppwp", "pp"}, true},
                    TSale{"OnlyWindow3", {"pppw", "pp"}, true},
                    TSale{"OnlyDoor0", {"pppp", "wp"}, true},
                    TSale{"OnlyDoor1", {"pppp", "pw"}, true},
                    TSale{"AllButDoor1", {"wwww", "wp"}, true},
                    TSale{"AllPlastic", {"pppp", "pp"}, false}),
    NameOfCase<TSale>);

using SellingYes = ProgramWindow;

// Whatever decided the question, a yes glazes the whole house, and then nothing is left to ask.
TEST_F(SellingYes, GlazesEveryElementOfAMixedHouseAndAsksNoMore)
{
    // The wood is in the first window alone, so the question cannot come from the last element,
    // and five elements are plastic before the sale.
    const TWood mixed{"wppp", "pp"};
    MakeWooden(House(), mixed);
    const TPress sale = Press("Sell Double Glazing", {"&Yes"});
    ASSERT_EQ(sale.Boxes.size(), 1u) << "Sell Double Glazing did not ask " << Described(mixed);
    for (const auto& window : House().WindowList)
        EXPECT_EQ(window->Material, TMaterial::maPlastic) << "a window is still wooden after yes";
    for (const auto& door : House().DoorList)
        EXPECT_EQ(door->Material, TMaterial::maPlastic) << "a door is still wooden after yes";
    // This press checks the rule from the other side: the yes has left no wood, so the same button
    // must now open no box.
    EXPECT_TRUE(Press("Sell Double Glazing", {"&No"}).Boxes.empty())
        << "Sell Double Glazing asked again after the house was glazed";
}

} // namespace
