// The README's sequence diagrams, told again by the programs' own traces, must be what is
// committed there, line for line.

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct TDiagram
{
    QString Program;
    QString Session;
    QStringList Lines;
};

// Each "<!-- diagram: PROGRAM --session "STEPS" -->" and the fenced block that follows it.
std::vector<TDiagram> DiagramsOf(const QString& readme)
{
    QFile file(readme);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression marker(
        QStringLiteral(R"re(^<!-- diagram: (Gableton\d) --session "([^"]*)" -->$)re"));
    std::vector<TDiagram> diagrams;
    QTextStream text(&file);
    bool inBlock = false;
    while (!text.atEnd()) {
        const QString line = text.readLine();
        if (const auto match = marker.match(line); match.hasMatch()) {
            diagrams.push_back({match.captured(1), match.captured(2), {}});
            inBlock = text.readLine() == QStringLiteral("```mermaid");
        } else if (inBlock && line == QStringLiteral("```")) {
            inBlock = false;
        } else if (inBlock) {
            diagrams.back().Lines << line;
        }
    }
    return diagrams;
}

TEST(Diagrams, TheReadmesDiagramsAreWhatTheProgramsTellNow)
{
    const TPrograms programs = ProgramsUnderTest();
    const QString readme = QCoreApplication::arguments().value(4);
    const std::vector<TDiagram> diagrams = DiagramsOf(readme);
    ASSERT_GE(diagrams.size(), 3u) << "no diagrams found in " << readme.toStdString();
    for (const TDiagram& diagram : diagrams) {
        const QString program = programs.Numbered(diagram.Program.back().digitValue());
        ASSERT_FALSE(program.isEmpty()) << "a diagram of " << diagram.Program.toStdString();
        const TProgramResult result =
            RunUnseen(program, {QStringLiteral("--trace=mermaid"), QStringLiteral("--session"),
                                diagram.Session});
        ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        EXPECT_EQ(result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts), diagram.Lines)
            << diagram.Program.toStdString() << " --session \"" << diagram.Session.toStdString()
            << "\" tells another diagram now: run scripts/diagrams.sh";
    }
}

} // namespace
