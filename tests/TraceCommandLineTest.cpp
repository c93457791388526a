// --trace from outside: whole presses on standard error, each walk inside the press that
// started it, the boxes' questions, answers and texts where they happened; --trace=mermaid
// the same as a diagram; and without --trace, nothing.

#include "ProgramRun.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TraceOption = EachProgram;

// The house's member that walks it: Gableton3's house has no Accept.
std::string WalkOfTheHouse(int program)
{
    return program == 3 ? "Walk" : "Accept";
}

std::vector<std::string> LinesAtDepth(const QStringList& lines, int depth)
{
    const QString indent(2 * depth, QLatin1Char(' '));
    std::vector<std::string> found;
    for (const QString& line : lines)
        if (line.startsWith(indent) && !line.startsWith(indent + QLatin1Char(' ')))
            found.push_back(line.mid(indent.size()).toStdString());
    return found;
}

// The lines of the nth press, without the press itself, one level less indented.
QStringList Press(const QStringList& lines, int n)
{
    QStringList press;
    int seen = -1;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char(' ')))
            ++seen;
        else if (seen == n)
            press << line.mid(2);
    }
    return press;
}

TEST_P(TraceOption, TellsEachPressWithItsWalksBoxesAndAnswersInOrder)
{
    const TProgramResult result = RunUnseen(
        Program(), {"--trace", "--session", "draw paint=cancel sell=no sell=yes paint=#3a7bd5"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(LinesAtDepth(lines, 0),
              (std::vector<std::string>{"press \"Draw House\"", "press \"Paint House\"",
                                        "press \"Sell Double Glazing\"",
                                        "press \"Sell Double Glazing\"", "press \"Paint House\""}));

    const auto walk = [this](const char* visitor, bool failed = false) {
        const std::string walk =
            "THouse." + WalkOfTheHouse(GetParam()) + "(" + visitor + "): the walk ";
        return std::vector<std::string>{walk + "begins",
                                        walk + (failed ? "ends by the failure" : "ends")};
    };
    const auto concat = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::string question =
        "Confirm: \"Do you want to replace your wooden bits with plastic?\"";
    EXPECT_EQ(LinesAtDepth(Press(lines, 0), 0), walk("TDrawVisitor"));
    EXPECT_EQ(LinesAtDepth(Press(lines, 1), 0),
              std::vector<std::string>{"colour dialog: cancelled"});
    EXPECT_EQ(
        LinesAtDepth(Press(lines, 2), 0),
        concat({walk("TDoubleGlazingSalesman"), {question, "answer: No"}, walk("TDrawVisitor")}));
    EXPECT_EQ(LinesAtDepth(Press(lines, 3), 0), concat({walk("TDoubleGlazingSalesman"),
                                                        {question, "answer: Yes"},
                                                        walk("TDoubleGlazingInstaller"),
                                                        walk("TDrawVisitor")}));
    // The error box tells what the session saw in it.
    const QString shown =
        result.Output.trimmed().remove(QRegularExpression(QStringLiteral("^error: ")));
    EXPECT_EQ(LinesAtDepth(Press(lines, 4), 0),
              concat({{"colour dialog: #3a7bd5 chosen"},
                      walk("TPainter", true),
                      {"error box: \"" + shown.toStdString() + "\""}}));
    // Each walk that ends by itself tells its visitor's fields, then visits the house and
    // its six windows and doors.
    EXPECT_EQ(LinesAtDepth(Press(Press(lines, 0), 0), 0).size(), 8u);
    EXPECT_EQ(LinesAtDepth(Press(Press(lines, 0), 0), 0).front(),
              "TDrawVisitor: Canvas = a TCanvas");
    // The painter sets out with its colour, visits the house and stops at window 0.
    const std::vector<std::string> painting = LinesAtDepth(Press(Press(lines, 4), 1), 0);
    ASSERT_EQ(painting.size(), 3u);
    EXPECT_EQ(painting.front(), "TPainter: Colour = #3a7bd5, HasColour = true");
}

// Every walk a button of the window starts: its visitor's fields are declared, so the trace
// tells them as it sets out. A visitor added to the programs that holds data it does not
// declare, or in Gableton2 and Gableton1 is not among the visitors the trace knows
// (trace/uProgramVisitors.h), is told as "fields not declared" and fails here.
TEST_P(TraceOption, EveryVisitorOfTheWindowsButtonsDeclaresItsFields)
{
    const TProgramResult result = RunUnseen(
        Program(), {"--trace", "--session", "draw paint=#3a7bd5 sell=no sell=yes draw close"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression begins(QStringLiteral(R"(^ *THouse\.\w+\((\w+)\): the walk begins$)"));
    int walks = 0;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch walk = begins.match(lines[i]);
        if (!walk.hasMatch())
            continue;
        ++walks;
        const QString visitor = walk.captured(1);
        const QString next = lines[i + 1].trimmed();
        EXPECT_FALSE(next.endsWith(QStringLiteral("fields not declared"))) << next.toStdString();
        // The installer holds nothing, so has nothing to tell.
        if (visitor != QStringLiteral("TDoubleGlazingInstaller")) {
            EXPECT_TRUE(next.startsWith(visitor + QStringLiteral(": ")) && next.contains(" = "))
                << next.toStdString();
        }
    }
    EXPECT_EQ(walks, 9); // 2 draw, paint + draw, sell + draw twice, and the installer
    EXPECT_FALSE(result.Errors.contains(QStringLiteral("not declared")));
    EXPECT_TRUE(result.Errors.contains(
        QStringLiteral("TDoubleGlazingSalesman.FoundWood: false -> true")));
}

TEST_P(TraceOption, MermaidTellsTheSameAsASequenceDiagram)
{
    const TProgramResult result =
        RunUnseen(Program(), {"--trace=mermaid", "--session", "draw paint=#3a7bd5"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("sequenceDiagram"));
    EXPECT_EQ(
        lines.mid(1, 9),
        (QStringList{"    participant TfrmMain", "    participant THouse",
                     "    participant TWindow0 as TWindow[0]",
                     "    participant TWindow1 as TWindow[1]",
                     "    participant TWindow2 as TWindow[2]",
                     "    participant TWindow3 as TWindow[3]", "    participant TDoor0 as TDoor[0]",
                     "    participant TDoor1 as TDoor[1]", "    participant TDrawVisitor"}));
    // Only the statements the diagram is made of, and no '#' or ';' but in entity codes,
    // which would end a Mermaid message early.
    const QRegularExpression statement(QStringLiteral(
        R"(^    (participant \w+( as \S+)?|(de)?activate \w+|Note over \w+: .+|\w+(->>\+?|-->>|--x)\w+: .+)$)"));
    const QRegularExpression stray(QStringLiteral(R"(#(?!\d+;|quot;)|(?<!#\d\d);)"));
    int visits = 0;
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(statement.match(line).hasMatch()) << line.toStdString();
        EXPECT_FALSE(stray.match(line).hasMatch()) << line.toStdString();
        visits += line.contains(QStringLiteral("->>+TDrawVisitor: ")) ? 1 : 0;
    }
    EXPECT_EQ(visits, 14); // two drawing walks, seven visits each
    EXPECT_TRUE(lines.contains(QString::fromStdString(
        "    TfrmMain->>+THouse: " + WalkOfTheHouse(GetParam()) + "(TPainter)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Note over TfrmMain: press Paint House<br/>"
                                              "colour dialog: #35;3a7bd5 chosen")));
}

TEST_P(TraceOption, AnUnknownFormIsRefusedBeforeAnythingRuns)
{
    const TProgramResult result = RunUnseen(Program(), {"--trace=graph", "--session", "draw"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Errors.contains(QStringLiteral("unknown trace form 'graph'")))
        << result.Errors.toStdString();
    EXPECT_FALSE(result.Errors.contains(QStringLiteral("press")));
}

TEST_P(TraceOption, WithoutItNothingIsTold)
{
    const TProgramResult result = RunUnseen(Program(), {"--session", "draw sell=yes draw"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Errors.isEmpty()) << result.Errors.toStdString();
    EXPECT_TRUE(result.Output.isEmpty()) << result.Output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, TraceOption, testing::Values(2, 1, 3), ProgramTestName);

} // namespace
