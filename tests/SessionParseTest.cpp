// Reading a session's text: what it accepts and how it names what it cannot take.

#include "window/uSession.h"

#include <gtest/gtest.h>

namespace {

using enum TSessionStep::TButtonPressed;

TEST(SessionText, ReadsEveryStepInOrder)
{
    const auto steps =
        ParseSession("draw paint=#FF8000  paint=cancel\tsell=yes sell=no paint=#00ff0a close");
    ASSERT_EQ(steps.size(), 7u);
    const TSessionStep::TButtonPressed pressed[] = {Draw, Paint, Paint, Sell, Sell, Paint, Close};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].Press, pressed[i]) << "step " << i;
    EXPECT_EQ(steps[1].Colour, RGB(0xFF, 0x80, 0x00));
    EXPECT_FALSE(steps[2].Colour.has_value());
    EXPECT_TRUE(steps[3].Yes);
    EXPECT_FALSE(steps[4].Yes);
    EXPECT_EQ(steps[5].Colour, RGB(0x00, 0xFF, 0x0A));
}

TEST(SessionText, EmptyTextIsASessionWithoutSteps)
{
    EXPECT_TRUE(ParseSession("").empty());
    EXPECT_TRUE(ParseSession("   ").empty());
}

struct TBadSession
{
    const char* Text;
    const char* Named; // the word the error must name
    const char* Says;  // and part of what it says about it
};

class BadSessionText : public testing::TestWithParam<TBadSession>
{
};

TEST_P(BadSessionText, IsRefusedNamingTheBadWord)
{
    const TBadSession& bad = GetParam();
    try {
        ParseSession(bad.Text);
        FAIL() << "accepted: " << bad.Text;
    } catch (const ESessionError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(std::string("'") + bad.Named + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.Says), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, BadSessionText,
    testing::Values(TBadSession{"draw jump", "jump", "unknown step"},
                    TBadSession{"Draw", "Draw", "unknown step"},
                    TBadSession{"paint", "paint", "needs an answer"},
                    TBadSession{"sell", "sell", "needs an answer"},
                    TBadSession{"sell=maybe", "sell=maybe", "yes or no"},
                    TBadSession{"paint=#12345", "paint=#12345", "not a colour"},
                    TBadSession{"paint=#1234567", "paint=#1234567", "not a colour"},
                    TBadSession{"paint=#12345g", "paint=#12345g", "not a colour"},
                    TBadSession{"paint=red", "paint=red", "not a colour"},
                    TBadSession{"draw=now", "draw=now", "takes no answer"},
                    TBadSession{"close draw", "draw", "nothing can follow close"}));

} // namespace
