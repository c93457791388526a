// Reading a session's text: what it accepts and how it names what it cannot take.

#include "platform/Console.h"
#include "window/uSession.h"
#include "window/ufrmMain.h"

#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text mixes single and double spaces and a tab between steps, and upper and lower case hex
// digits, so one pass covers the separators and both spellings of a colour.
TEST(SessionText, ReadsEveryStepInOrder)
{
    const auto steps =
        ParseSession("draw paint=#FF8000  paint=cancel\tsell=yes sell=no paint=#00ff0a close");
    // Fatal on a mismatch, because the loop below indexes the seven entries of pressed by the
    // step's number and the checks after it index steps directly.
    ASSERT_EQ(steps.size(), 7u);
    const TfrmMain::TButtonField pressed[] = {
        &TfrmMain::cmdDraw,          &TfrmMain::cmdPaint,         &TfrmMain::cmdPaint,
        &TfrmMain::cmdDoubleGlazing, &TfrmMain::cmdDoubleGlazing, &TfrmMain::cmdPaint,
        &TfrmMain::cmdClose};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].Press->Button, pressed[i]) << "step " << i;
    // Colour is an optional, so an absent colour fails this comparison and does not throw.
    EXPECT_EQ(steps[1].Colour, RGB(0xFF, 0x80, 0x00));
    // A cancelled painting presses the same button as a painted one; only the empty Colour tells
    // the two apart.
    EXPECT_FALSE(steps[2].Colour.has_value());
    EXPECT_TRUE(steps[3].Yes);
    EXPECT_FALSE(steps[4].Yes);
    // Three different channel values, so swapped channels would show.
    EXPECT_EQ(steps[5].Colour, RGB(0x00, 0xFF, 0x0A));
}

// The words come from the window's buttons, so each one must be read back as its button.
TEST(SessionText, EveryWordItListsIsReadAsTheButtonOfItsStep)
{
    const std::vector<std::string> words = SessionWords();
    // Checked as a subsequence: further words may stand between or after these, but these must all
    // be there in this order.
    const std::vector<std::string> original{"draw",     "paint=#RRGGBB", "paint=cancel",
                                            "sell=yes", "sell=no",       "close"};
    auto next = words.begin();
    for (const std::string& word : original) {
        // The search resumes at the last word found, not past it, which is enough as the six words
        // differ. Once one is missing, next stays at the end and every later word fails too.
        next = std::find(next, words.end(), word);
        EXPECT_NE(next, words.end()) << word << " missing or out of order";
    }
    for (const TButtonRow& button : WindowButtons()) {
        SCOPED_TRACE(std::string(button.Step));
        // Builds a step the parser should accept: the bare word, or the word with a sample answer
        // of the kind its row asks for.
        std::string word(button.Step);
        if (button.Answer == TStepAnswer::Colour)
            word += "=#102030";
        else if (button.Answer == TStepAnswer::YesNo)
            word += "=yes";
        // The list spells a colour as a placeholder, so only the part up to and including '=' can
        // be compared: "paint=#102030" becomes "paint=". A word without an answer is compared
        // whole.
        const std::string listed =
            button.Answer == TStepAnswer::None ? word : word.substr(0, word.find('=') + 1);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return w.rfind(listed, 0) == 0;
        })) << "the session's words leave this button out";
        const auto steps = ParseSession(word);
        ASSERT_EQ(steps.size(), 1u);
        // Compares addresses: the step must point at the very row that WindowButtons() gives out,
        // and an equal copy of it would fail.
        EXPECT_EQ(steps[0].Press, &button);
    }
}

// The Walk window's buttons are no button of the main window.
TEST(SessionText, TheWalkWindowsWordsAreReadAsItsButtons)
{
    const auto steps = ParseSession("step finish finish-press draw");
    ASSERT_EQ(steps.size(), 4u);
    const TWalkChoice choices[] = {TWalkChoice::Step, TWalkChoice::FinishWalk,
                                   TWalkChoice::FinishPress};
    // Only the first three steps are Walk buttons; the fourth, draw, is checked on its own below.
    for (std::size_t i = 0; i < 3; ++i) {
        // Press is null for a Walk button, so whoever plays the steps must not follow Press
        // without checking it.
        EXPECT_EQ(steps[i].Press, nullptr);
        EXPECT_EQ(steps[i].Walk, choices[i]);
    }
    EXPECT_EQ(steps[3].Walk, std::nullopt);
    // One Walk button among other steps is enough; a session with main window buttons alone gives
    // false.
    EXPECT_TRUE(StepsThroughWalks(steps));
    EXPECT_FALSE(StepsThroughWalks(ParseSession("draw sell=yes close")));
    // A close ends a session also after a Walk button.
    EXPECT_THROW(ParseSession("step close step"), ESessionError);
}

TEST(SessionText, AnUnknownStepIsToldEveryStepThereIs)
{
    // Caught by hand because the message is examined. FAIL() returns from the test and throws
    // nothing, so the handler below cannot swallow it.
    try {
        ParseSession("jump");
        FAIL() << "accepted jump";
    } catch (const ESessionError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("'jump': unknown step; the steps are draw, paint=#RRGGBB, "
                                "paint=cancel, sell=yes, sell=no",
                                0),
                  0u)
            << message;
        EXPECT_TRUE(message.ends_with(" close, step, finish and finish-press")) << message;
        // The two checks above pin the start and the end of the message; this one also covers
        // words listed between them.
        for (const std::string& word : SessionWords())
            EXPECT_NE(message.find(word), std::string::npos) << word << " not told: " << message;
    }
}

TEST(SessionText, EveryAsciiSpaceSeparatesSteps)
{
    // As read from a file written with CRLF lines, and with vertical tabs and form feeds.
    const auto steps = ParseSession("draw\r\nsell=no\r\n\vpaint=cancel\fclose\r\n");
    // Runs such as "\r\n\v" and the line end after close must not yield empty steps.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].Press->Button, &TfrmMain::cmdDraw);
    EXPECT_EQ(steps[1].Press->Button, &TfrmMain::cmdDoubleGlazing);
    EXPECT_EQ(steps[2].Press->Button, &TfrmMain::cmdPaint);
    EXPECT_EQ(steps[3].Press->Button, &TfrmMain::cmdClose);
}

TEST(SessionText, EmptyTextIsASessionWithoutSteps)
{
    EXPECT_TRUE(ParseSession("").empty());
    EXPECT_TRUE(ParseSession("   ").empty());
}

struct TBadSession
{
    const char* Text;
    // Written as the message shows it, so a row with control or bad bytes has them raw in Text and
    // escaped here.
    const char* Named; // the word the error must name
    const char* Says;  // and part of what it says about it
};

// A case by its text, escaped, in a failure; named by its place in the table and the
// letters and digits of its text.
void PrintTo(const TBadSession& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.Text));
}

template <class TCase> std::string CaseNamed(const testing::TestParamInfo<TCase>& info)
{
    std::string name = std::to_string(info.index) + "_";
    for (const char c : std::string_view(info.param.Text)) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            name += c;
        else if (name.back() != '_')
            name += '_';
    }
    return name;
}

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
        // The quotes matter: a bare "sell" could also be found inside "sell=yes" if the message
        // lists the steps.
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
                    TBadSession{"close draw", "draw", "nothing can follow close"},
                    // Shown escaped, so the terminal neither obeys nor hides them.
                    TBadSession{"draw \x1b[2Jgone", "\\x1b[2Jgone", "unknown step"},
                    TBadSession{"sell=\x07no", "sell=\\x07no", "yes or no"},
                    TBadSession{"paint=#\xff\xfe", "paint=#\\xff\\xfe", "not a colour"}),
    [](const auto& info) { return CaseNamed(info); });

TEST(SessionText, AVeryLongBadWordIsCutShort)
{
    const std::string word(120000, 'a');
    try {
        ParseSession("draw " + word);
        FAIL() << "accepted";
    } catch (const ESessionError& error) {
        // Sixty characters shown: 59 of the word and the ellipsis.
        const std::string shown = "'" + std::string(59, 'a') + "\u2026'";
        EXPECT_EQ(std::string(error.what()).rfind(shown, 0), 0u) << error.what();
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

// Text from outside as an error line shows it.
struct TShown
{
    const char* Text;
    // Counted in characters after escaping, with the ellipsis included: "abcdefg" at 6 keeps five
    // letters and the ellipsis.
    std::size_t Longest;
    const char* Shown;
    TKeep Keep = TKeep::Start;
};

void PrintTo(const TShown& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.Text));
}

class PrintableText : public testing::TestWithParam<TShown>
{
};

TEST_P(PrintableText, EscapesControlsAndBadBytesAndCutsAtTheLimit)
{
    EXPECT_EQ(Printable(GetParam().Text, GetParam().Longest, GetParam().Keep), GetParam().Shown);
}

constexpr std::size_t Whole = std::string_view::npos;
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableText,
    testing::Values(TShown{"plain words", Whole, "plain words"},
                    TShown{"a\rb\tc\nd\x1b[0m\x7f", Whole, "a\\rb\\tc\\nd\\x1b[0m\\x7f"},
                    // C1 controls, which some terminals obey, and bytes that are not UTF-8:
                    // a lone continuation byte, an overlong '/', a surrogate, a cut sequence.
                    TShown{"\xc2\x9b", Whole, "\\u009b"},
                    TShown{"\x80 \xc0\xaf \xed\xa0\x80 \xe2\x82", Whole,
                           "\\x80 \\xc0\\xaf \\xed\\xa0\\x80 \\xe2\\x82"},
                    TShown{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0", Whole,
                           "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0"},
                    // Cut by characters as shown, never inside one or inside an escape.
                    TShown{"abcdef", 6, "abcdef"}, TShown{"abcdefg", 6, "abcde\u2026"},
                    TShown{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\u2026"},
                    TShown{"ab\x1b", 4, "ab\u2026"},
                    // A path keeps its end, where the file's name is.
                    TShown{"/a/b/c.png", 10, "/a/b/c.png", TKeep::End},
                    TShown{"/tmp/a/b/c.png", 10, "\u2026a/b/c.png", TKeep::End},
                    // Never inside an escape or a character.
                    TShown{"/x/\xc3\xa9\x1b.png", 8, "\u2026.png", TKeep::End},
                    TShown{"/x/\xc3\xa9\x1b.png", 9, "\u2026\\x1b.png", TKeep::End},
                    TShown{"/x/\xc3\xa9\x1b.png", 10, "\u2026\xc3\xa9\\x1b.png", TKeep::End}),
    [](const auto& info) { return CaseNamed(info); });

TEST(SessionText, AVeryLongPathIsCutToItsEnd)
{
    std::string path;
    for (int i = 0; i < 50; ++i)
        path += "/" + std::string(99, 'd');
    path += "/house\x1b.png";
    const std::string shown = PrintablePath(path);
    EXPECT_EQ(shown.rfind("\u2026", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("/house\\x1b.png")) << shown;
    // Its last 120 characters: the ellipsis, in three bytes, and 119 of the path.
    EXPECT_EQ(shown.size(), 122u);
}

} // namespace
