// The guide's sequence diagrams (the README's and those of the pages under docs/), told
// again by the programs' own traces, must be what is committed there, line for line.

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

#include <string>

namespace {

struct TDiagram
{
    QString Page;
    QString Program;
    QString Session;
    QStringList Lines;
};

// Each "<!-- diagram: PROGRAM --session "STEPS" -->" and the fenced block that follows it.
std::vector<TDiagram> DiagramsOf(const QString& page)
{
    QFile file(page);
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
            diagrams.push_back({page, match.captured(1), match.captured(2), {}});
            inBlock = text.readLine() == QStringLiteral("```mermaid");
        } else if (inBlock && line == QStringLiteral("```")) {
            inBlock = false;
        } else if (inBlock) {
            diagrams.back().Lines << line;
        }
    }
    return diagrams;
}

// The pages given after the programs: files, and folders for the .md files under them.
std::vector<TDiagram> GuideDiagrams()
{
    std::vector<TDiagram> diagrams;
    for (const QString& path : QCoreApplication::arguments().mid(4)) {
        QStringList pages;
        if (QFileInfo(path).isDir()) {
            QDirIterator found(path, {QStringLiteral("*.md")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (found.hasNext())
                pages << found.next();
            pages.sort();
        } else {
            pages << path;
        }
        for (const QString& page : pages)
            for (TDiagram& diagram : DiagramsOf(page))
                diagrams.push_back(std::move(diagram));
    }
    return diagrams;
}

TEST(Diagrams, TheGuidesDiagramsAreWhatTheProgramsTellNow)
{
    const TPrograms programs = ProgramsUnderTest();
    const std::vector<TDiagram> diagrams = GuideDiagrams();
    // One drawing walk of each program at least, wherever the pages put them.
    ASSERT_GE(diagrams.size(), 3u) << "no diagrams found in "
                                   << QCoreApplication::arguments().mid(4).join(' ').toStdString();
    for (const TDiagram& diagram : diagrams) {
        const QString program = programs.Numbered(diagram.Program.back().digitValue());
        ASSERT_FALSE(program.isEmpty()) << "a diagram of " << diagram.Program.toStdString();
        const TProgramResult result =
            RunUnseen(program, {QStringLiteral("--trace=mermaid"), QStringLiteral("--session"),
                                diagram.Session});
        ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        const QStringList told = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (told == diagram.Lines)
            continue;
        // The first line that differs says more than two whole diagrams side by side.
        qsizetype line = 0;
        while (line < told.size() && line < diagram.Lines.size() &&
               told[line] == diagram.Lines[line])
            ++line;
        const auto at = [line](const QStringList& lines) {
            return line < lines.size() ? lines[line].toStdString() : std::string("(the end)");
        };
        ADD_FAILURE() << "line " << line + 1 << " of the diagram\n  on the page:      "
                      << at(diagram.Lines) << "\n  from the program: " << at(told) << "\n"
                      << diagram.Page.toStdString() << ": " << diagram.Program.toStdString()
                      << " --session \"" << diagram.Session.toStdString()
                      << "\" tells another diagram now: run scripts/diagrams.sh";
    }
}

} // namespace
