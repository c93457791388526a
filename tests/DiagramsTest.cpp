// What the guide quotes of the programs (the README and the pages under docs/), told again
// by the programs themselves: each sequence diagram line for line, and each quoted output
// (a trace, an error line, a list of steps) as printed, whole or in its quoted parts.

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A fenced block after a line "<!-- KIND: PROGRAM ARGUMENTS -->", such as
// <!-- diagram: Gableton2 --session "draw" --> or <!-- output: Gableton1 --trace --session "draw" -->.
struct TQuoted
{
    QString Page;
    QString Marker;
    QString Program;
    QStringList Arguments;
    QStringList Lines; // without the fence's indentation
};

std::vector<TQuoted> QuotedIn(const QString& page, const QString& kind)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression marker(
        QStringLiteral("^ *<!-- %1: (Gableton\\d) (.*) -->$").arg(QRegularExpression::escape(kind)));
    static const QRegularExpression fence(QStringLiteral("^( *)```"));
    std::vector<TQuoted> quoted;
    QTextStream text(&file);
    QString indent;
    bool inBlock = false;
    while (!text.atEnd()) {
        const QString line = text.readLine();
        if (const auto match = marker.match(line); match.hasMatch()) {
            quoted.push_back({page, line, match.captured(1),
                              QProcess::splitCommand(match.captured(2)), {}});
            const auto opening = fence.match(text.readLine());
            inBlock = opening.hasMatch();
            indent = opening.captured(1);
        } else if (inBlock && line == indent + QStringLiteral("```")) {
            inBlock = false;
        } else if (inBlock) {
            quoted.back().Lines << (line.startsWith(indent) ? line.mid(indent.size()) : line);
        }
    }
    return quoted;
}

// The pages given after the programs: files, and folders for the .md files under them.
std::vector<TQuoted> QuotedInGuide(const QString& kind)
{
    std::vector<TQuoted> found;
    for (const QString& path : QCoreApplication::arguments().mid(4)) {
        QStringList pages;
        if (QFileInfo(path).isDir()) {
            QDirIterator pagesFound(path, {QStringLiteral("*.md")}, QDir::Files,
                                    QDirIterator::Subdirectories);
            while (pagesFound.hasNext())
                pages << pagesFound.next();
            pages.sort();
        } else {
            pages << path;
        }
        for (const QString& page : pages)
            for (TQuoted& quoted : QuotedIn(page, kind))
                found.push_back(std::move(quoted));
    }
    return found;
}

QString ProgramOf(const TQuoted& quoted)
{
    return ProgramsUnderTest().Numbered(quoted.Program.back().digitValue());
}

std::string WhereQuoted(const TQuoted& quoted)
{
    return quoted.Page.toStdString() + ": " + quoted.Marker.toStdString();
}

TEST(Diagrams, TheGuidesDiagramsAreWhatTheProgramsTellNow)
{
    const std::vector<TQuoted> diagrams = QuotedInGuide(QStringLiteral("diagram"));
    // One drawing walk of each program at least, wherever the pages put them.
    ASSERT_GE(diagrams.size(), 3u) << "no diagrams found in "
                                   << QCoreApplication::arguments().mid(4).join(' ').toStdString();
    for (const TQuoted& diagram : diagrams) {
        const QString program = ProgramOf(diagram);
        ASSERT_FALSE(program.isEmpty()) << WhereQuoted(diagram);
        const TProgramResult result =
            RunUnseen(program, QStringList{QStringLiteral("--trace=mermaid")} + diagram.Arguments);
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
                      << WhereQuoted(diagram)
                      << " tells another diagram now: run scripts/diagrams.sh";
    }
}

bool IsElision(const QString& line)
{
    return line.trimmed() == QStringLiteral("...");
}

// The quoted parts of a block, the runs of lines between its "..." lines; a block without
// one is the whole output.
std::vector<QStringList> PartsOf(const QStringList& lines)
{
    std::vector<QStringList> parts(1);
    for (const QString& line : lines) {
        if (IsElision(line))
            parts.emplace_back();
        else
            parts.back() << line;
    }
    std::erase_if(parts, [](const QStringList& part) { return part.isEmpty(); });
    return parts;
}

// Where the part stands in the lines from a place on, whole and in order; -1 when nowhere.
qsizetype FindPart(const QStringList& lines, const QStringList& part, qsizetype from)
{
    for (qsizetype at = from; at + part.size() <= lines.size(); ++at)
        if (lines.mid(at, part.size()) == part)
            return at;
    return -1;
}

// The part's lines as far as they stand together somewhere after a place, and the line that
// stands there instead of the next one: what a failure shows.
std::string NearestTo(const QStringList& lines, const QStringList& part, qsizetype from)
{
    qsizetype best = -1, bestLength = 0;
    for (qsizetype at = from; at < lines.size(); ++at) {
        qsizetype length = 0;
        while (length < part.size() && at + length < lines.size() &&
               lines[at + length] == part[length])
            ++length;
        if (length > bestLength) {
            best = at;
            bestLength = length;
        }
    }
    if (best < 0)
        return "its first line, " + part.front().toStdString() +
               ", is not printed (after the parts before it)";
    return "after " + std::to_string(bestLength) + " of its lines, the page has\n    " +
           part[bestLength].toStdString() + "\n  where the program prints\n    " +
           (best + bestLength < lines.size() ? lines[best + bestLength].toStdString()
                                             : std::string("(the end)"));
}

TEST(QuotedOutput, TheGuidesQuotedOutputIsWhatTheProgramsPrintNow)
{
    const std::vector<TQuoted> blocks = QuotedInGuide(QStringLiteral("output"));
    // The README's trace, tracing.md's, the steps and an error line at least.
    ASSERT_GE(blocks.size(), 4u) << "no quoted output found in "
                                 << QCoreApplication::arguments().mid(4).join(' ').toStdString();
    for (const TQuoted& block : blocks) {
        SCOPED_TRACE(WhereQuoted(block));
        const QString program = ProgramOf(block);
        ASSERT_FALSE(program.isEmpty());
        ASSERT_FALSE(block.Lines.isEmpty()) << "no fenced block after the line";
        const TProgramResult result = RunUnseen(program, block.Arguments);
        ASSERT_FALSE(result.Crashed) << result.Errors.toStdString();
        // Standard output, then standard error, where the trace and error lines go.
        QStringList printed = (result.Output + result.Errors).split(QLatin1Char('\n'));
        if (!printed.isEmpty() && printed.back().isEmpty())
            printed.removeLast();
        if (std::none_of(block.Lines.begin(), block.Lines.end(), IsElision)) {
            EXPECT_EQ(block.Lines, printed) << "the page quotes another output: run scripts/diagrams.sh";
            continue;
        }
        qsizetype from = 0;
        for (const QStringList& part : PartsOf(block.Lines)) {
            const qsizetype at = FindPart(printed, part, from);
            if (at < 0) {
                ADD_FAILURE() << "a quoted part is not what the program prints: "
                              << NearestTo(printed, part, from);
                break;
            }
            from = at + part.size();
        }
    }
}

} // namespace
