// --trace from outside: the steps go to standard error, and without it nothing does.

#include "ProgramRun.h"

#include <gtest/gtest.h>

namespace {

using TraceOption = EachProgram;

TEST_P(TraceOption, TellsEveryVisitOfEveryWalkOnStandardError)
{
    const TProgramResult result = RunUnseen(Program(), {"--trace", "--session", "draw sell=no"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A drawing walk, the salesman's walk, then the redrawing walk: seven visits each.
    ASSERT_EQ(lines.size(), 21) << result.Errors.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("THouse: THouse.Accept -> TDrawVisitor.Visit")));
    EXPECT_TRUE(lines[7].startsWith(
        QStringLiteral("THouse: THouse.Accept -> TDoubleGlazingSalesman.Visit")));
    EXPECT_TRUE(lines[20].startsWith(QStringLiteral("TDoor[1]: ")));
    EXPECT_TRUE(result.Output.isEmpty());
}

TEST_P(TraceOption, WithoutItNothingIsTold)
{
    const TProgramResult result = RunUnseen(Program(), {"--session", "draw sell=yes draw"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Errors.isEmpty()) << result.Errors.toStdString();
    EXPECT_TRUE(result.Output.isEmpty()) << result.Output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, TraceOption, testing::Values(2, 1), ProgramTestName);

} // namespace
