// --step from outside, unseen: scripted sessions step through walks with the Walk window's
// buttons; finished, they draw what the same session draws without --step; a session that
// ends while a walk waits abandons it and ends with 0; what needs --step is refused without.

#include "ProgramRun.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

using StepOption = EachProgram;

// Runs the programs with scripted sessions and judges them from outside, by exit code, standard
// output, trace lines and saved pictures. One group pairs a stepped session with a plain one and
// expects the same output and picture from both; the others check the help text, an abandoned
// walk, a refused painting and rejected command lines. Pictures are brought to one pixel format on
// loading, so that comparisons depend on the colours and not on how the file stored them. Error
// boxes are read from standard output, and the trace from standard error.
QImage Picture(const QString& file)
{
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// A walk as the trace names it: "THouse.Accept(TPainter)", in Gableton3 "THouse.Walk(TPainter)".
QString WalkOf(int program, const char* visitor)
{
    // Both names go into one arg call, which fills the two places in a single pass.
    return QStringLiteral("THouse.%1(%2)")
        .arg(program == 3 ? QLatin1String("Walk") : QLatin1String("Accept"),
             QLatin1String(visitor));
}

TEST_P(StepOption, HelpListsItAndTheSessionsWordsForTheWalkWindow)
{
    const TProgramResult result = RunUnseen(Program(), {"--help"});
    ASSERT_EQ(result.ExitCode, 0);
    // simplified() turns line breaks and runs of spaces into single spaces, so the help may wrap
    // its lines anywhere between words.
    for (const char* text : {"--step", "--save-walk-window <file>", "step, finish, finish-press"})
        EXPECT_TRUE(result.Output.simplified().contains(QLatin1String(text))) << text;
}

// Holds bare pointers, which is enough because the sessions are string literals and live as long
// as the program.
struct TSameAs
{
    const char* Stepped;
    const char* Plain;
};

// In a failure's "where GetParam() = ...", the sessions rather than their pointers' bytes.
void PrintTo(const TSameAs& same, std::ostream* out)
{
    *out << "--step --session \"" << same.Stepped << "\" against --session \"" << same.Plain << '"';
}

// Every walk finished, by Step, Finish walk or Finish press; presses made while a walk
// waits are ignored, so they are not in the session without --step. More steps than a walk
// has visits: those left over find no walk waiting and do nothing.
const TSameAs SameSessions[] = {
    {"draw step step step step step step step step step step step step", "draw"},
    {"draw finish", "draw"},
    {"sell=yes finish finish finish", "sell=yes"},
    {"sell=no step finish-press draw finish-press", "sell=no draw"},
    {"draw paint=#ff0000 sell=yes draw finish-press", "draw"},
    {"draw finish-press sell=yes finish-press paint=#3a7bd5 step step",
     "draw sell=yes paint=#3a7bd5"},
    {"paint=cancel paint=#12345a finish-press step", "paint=cancel paint=#12345a"},
};

class StepSessions : public testing::TestWithParam<std::tuple<int, TSameAs>>
{
};

TEST_P(StepSessions, FinishedGiveWhatTheSessionGivesWithoutStepping)
{
    const auto& [number, same] = GetParam();
    const QString program = ProgramsUnderTest().Numbered(number);
    // Removed with its contents at the end of the test, so the pictures must be read before then;
    // a folder for each test also keeps parallel runs apart.
    QTemporaryDir folder;
    const QString stepped = folder.filePath(QStringLiteral("stepped.png"));
    const QString plain = folder.filePath(QStringLiteral("plain.png"));
    const TProgramResult withSteps =
        RunUnseen(program, {"--step", "--session", same.Stepped, "--save-image", stepped});
    const TProgramResult without =
        RunUnseen(program, {"--session", same.Plain, "--save-image", plain});
    ASSERT_EQ(withSteps.ExitCode, 0) << withSteps.Errors.toStdString();
    ASSERT_EQ(without.ExitCode, 0) << without.Errors.toStdString();
    // A refused painting, as in "sell=yes" followed by "paint", must be reported the same way
    // whether or not it was stepped.
    EXPECT_EQ(withSteps.Output, without.Output) << "the error boxes";
    EXPECT_TRUE(withSteps.Errors.isEmpty()) << withSteps.Errors.toStdString();
    EXPECT_TRUE(Picture(stepped) == Picture(plain)) << "the pictures differ";
}

INSTANTIATE_TEST_SUITE_P(Programs, StepSessions,
                         testing::Combine(testing::Values(2, 1, 3),
                                          testing::ValuesIn(SameSessions)),
                         [](const testing::TestParamInfo<std::tuple<int, TSameAs>>& info) {
                             // The index runs over all 21 combinations with the session changing
                             // fastest, so names go from Gableton2_0 to Gableton2_6, then from
                             // Gableton1_7, then from Gableton3_14. Without the index the names
                             // would repeat.
                             return "Gableton" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(info.index);
                         });

TEST_P(StepOption, ASessionThatEndsWhileAWalkWaitsAbandonsItThereAndEndsWithZero)
{
    QTemporaryDir folder;
    const QString area = folder.filePath(QStringLiteral("area.png"));
    const QString walk = folder.filePath(QStringLiteral("walk.png"));
    // The walk first waits before the house. One step visits the house, the next visits window 0,
    // and "close" comes while window 1 is waiting.
    const TProgramResult result =
        RunUnseen(Program(), {"--step", "--trace", "--session", "draw step step close",
                              "--save-image", area, "--save-walk-window", walk});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    // Empty parts are dropped so that the final line break doesn't count as a last line.
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must stop the test when it fails, since the lines below are indexed from the end.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QLatin1String("    TWindow[1]: ")))
        << "the walk waited before window 1";
    EXPECT_EQ(lines.last(), "  " + WalkOf(GetParam(), "TDrawVisitor") + ": the walk is abandoned");

    // The walls and window 0 drawn, window 1 not, and its mark over the picture.
    const QImage picture = Picture(area);
    ASSERT_FALSE(picture.isNull());
    // Wall colour here shows that the house's own visit was carried out.
    EXPECT_EQ(picture.pixelColor(30, 30), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(130, 110), QColor(255, 255, 255)) << "window 0's frame";
    // The same spot as in window 0, 200 pixels further right: wall still shows through where a
    // drawn window would be white.
    EXPECT_EQ(picture.pixelColor(330, 110), QColor(255, 0, 0)) << "window 1 is not drawn";
    EXPECT_EQ(picture.pixelColor(323, 130), QColor(0, 90, 255)) << "window 1's mark";
    EXPECT_EQ(Picture(walk).size(), QSize(380, 453));
}

TEST_P(StepOption, ARefusedPaintingIsShownWhereItHappensThenTheErrorBox)
{
    // "finish-press" gets the glazing out of the way. The painter's walk then takes one step for
    // the house and one for window 0, which is plastic and refuses.
    const TProgramResult result =
        RunUnseen(Program(), {"--step", "--trace", "--session",
                              "sell=yes finish-press paint=#3a7bd5 step step"});
    // A refused painting is an ordinary outcome of the session, not a failure of the program, so
    // it still ends with 0.
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    EXPECT_TRUE(result.Output.startsWith(QLatin1String("error: TPainter - I can't paint plastic")))
        << result.Output.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    // The last three lines are checked in order: the failure inside the visit, the end of the
    // walk, then the error box, which comes only once the walk has been left.
    EXPECT_TRUE(lines[lines.size() - 3].startsWith(QLatin1String("      failure: TPainter")));
    EXPECT_EQ(lines[lines.size() - 2],
              "  " + WalkOf(GetParam(), "TPainter") + ": the walk ends by the failure");
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("  error box: ")));
}

TEST_P(StepOption, WhatNeedsItIsRefusedWithoutItBeforeAnythingRuns)
{
    struct TRefused
    {
        QStringList Arguments;
        const char* Told;
    };
    // The first three lack --step, the fourth has it but no session to script, and the fifth gives
    // an answer to a word that takes none.
    const TRefused refused[] = {
        {{"--session", "draw step"}, "need --step"},
        {{"--session", "draw finish-press"}, "need --step"},
        {{"--session", "draw", "--save-walk-window", "walk.png"},
         "--save-walk-window needs --step"},
        {{"--step", "--save-walk-window", "walk.png"}, "need --session"},
        {{"--step", "--session", "step=yes"}, "'step=yes': step takes no answer"},
    };
    for (const TRefused& test : refused) {
        // Expectations here don't stop the loop, so the arguments are attached to show which case
        // failed.
        SCOPED_TRACE(test.Arguments.join(QLatin1Char(' ')).toStdString());
        const TProgramResult result = RunUnseen(Program(), test.Arguments);
        // 2 marks a refused command line, apart from the 0 of a session that ran.
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(result.Errors.contains(QLatin1String(test.Told)))
            << result.Errors.toStdString();
    }
}

// Runs every StepOption test once for each program number, which the tests read back through
// GetParam.
INSTANTIATE_TEST_SUITE_P(Programs, StepOption, testing::Values(2, 1, 3), ProgramTestName);

} // namespace
