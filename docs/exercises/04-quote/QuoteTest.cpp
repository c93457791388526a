// Exercise 04: the question of Sell Double Glazing tells the price of the glazing, 300 for each
// wooden window and 500 for each wooden door.

#include "Acceptance.h"

#include <QRegularExpression>

#include <string>

namespace {

using namespace acceptance;

struct TQuote
{
    const char* Name;
    TWood Wood;
    int Price;
};

std::string QuestionFor(int price)
{
    return "Do you want to replace your wooden bits with plastic? It will cost " +
           std::to_string(price) + ".";
}

using Quoting = OnEachHouse<TQuote>;

// Door 1, the last element walked, is wooden in every house here: so the salesman asks,
// whether or not he asks about any wood (exercise 03) or only the last element's.
TEST_P(Quoting, TheQuestionTellsThePriceOfTheWoodenWindowsAndDoors)
{
    const TQuote& quote = GetParam();
    MakeWooden(House(), quote.Wood);
    const TPress press = Press("Sell Double Glazing", {"&No"});
    ASSERT_TRUE(press.Pressed);
    ASSERT_EQ(press.Boxes.size(), 1u) << "Sell Double Glazing did not ask " << Described(quote.Wood);
    EXPECT_EQ(press.Boxes[0].Text.toStdString(), QuestionFor(quote.Price))
        << "the question on " << Described(quote.Wood);
    EXPECT_EQ(press.Boxes[0].Buttons, (QStringList{"&Yes", "&No"})) << "the question's buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Houses, Quoting,
    testing::Values(TQuote{"Fresh", {"wwww", "ww"}, 2200},
                    TQuote{"WindowsOneAndThreeAndTheDoors", {"pwpw", "ww"}, 1600},
                    TQuote{"AllButDoor0", {"wwww", "pw"}, 1700},
                    TQuote{"OnlyDoor1", {"pppp", "pw"}, 500},
                    TQuote{"Window2AndDoor1", {"ppwp", "pw"}, 800}),
    NameOfCase<TQuote>);

using QuotingAgain = ProgramWindow;

// Each press works the price out anew: painting changes no price, and a no changes nothing.
TEST_F(QuotingAgain, EachPressQuotesTheHouseAsItIsThen)
{
    MakeWooden(House(), {"pwpw", "ww"});
    const TPress first = Press("Sell Double Glazing", {"&No"});
    ASSERT_EQ(first.Boxes.size(), 1u);
    EXPECT_EQ(first.Boxes[0].Text.toStdString(), QuestionFor(1600)) << "the first press";
    MakeWooden(House(), {"pppp", "pw"});
    const TPress second = Press("Sell Double Glazing", {"&No"});
    ASSERT_EQ(second.Boxes.size(), 1u);
    EXPECT_EQ(second.Boxes[0].Text.toStdString(), QuestionFor(500))
        << "the second press, on a house with only door 1 wooden, still quoted an earlier walk";
}

TEST(QuoteSession, AFreshHouseIsQuoted2200AndAGlazedOneNotAsked)
{
    const TRun run = RunProgram({"--trace", "--session", "sell=yes sell=yes"});
    ASSERT_EQ(run.ExitCode, 0) << "the session \"sell=yes sell=yes\" failed: "
                               << run.Errors.join("; ").toStdString();
    int asked = 0;
    for (const QString& line : run.Errors)
        if (line.contains("Do you want to replace your wooden bits with plastic?")) {
            ++asked;
            EXPECT_TRUE(line.contains(QString::fromStdString(QuestionFor(2200))))
                << "--trace told the question as: " << line.trimmed().toStdString();
        }
    EXPECT_EQ(asked, 1) << "--trace should tell the question once, at the first sell";
}

// The price is worked out by a walk, and --trace shows it: in Gableton2 and Gableton1 a visit
// returns nothing, so the visitor keeps the price in a field the walk brings to 2200; in
// Gableton3 the visits may instead return prices that add up to it.
TEST(QuoteTrace, AWalkBeforeTheQuestionWorksOutThePrice)
{
    const TRun run = RunProgram({"--trace", "--session", "sell=no"});
    ASSERT_EQ(run.ExitCode, 0) << "the session \"sell=no\" failed: " << run.Errors.join("; ").toStdString();
    const QRegularExpression change("^ +T\\w+\\.\\w+: \\d+ -> 2200$");
    const QRegularExpression returned("^ +returns (\\d+)$");
    bool priced = false;
    int walkReturned = 0;
    for (const QString& line : run.Errors) {
        if (line.contains("Confirm: "))
            break;
        if (line.endsWith(": the walk begins"))
            walkReturned = 0;
        if (const QRegularExpressionMatch match = returned.match(line); match.hasMatch())
            walkReturned += match.captured(1).toInt();
        if (line.endsWith(": the walk ends") && walkReturned == 2200)
            priced = true;
        priced = priced || change.match(line).hasMatch();
    }
    EXPECT_TRUE(priced) << "before the question, --trace --session sell=no should show a walk "
                           "working out 2200: a visitor's field (declared in its Fields) that "
                           "the walk brings to 2200, or visits that return 2200 between them";
}

} // namespace
