// --help and --version, as a person at a terminal with no display asks them: answered on
// standard output before any window is opened, naming every option the programs take.

#include "ProgramRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>

#ifndef GABLETON_PROJECT_VERSION
#error "GABLETON_PROJECT_VERSION must name the project's version"
#endif

namespace {

// Every option of both programs. An option added to the programs is added here too, so
// that its help line is checked.
struct TOffered
{
    const char* Name;
    bool TakesValue;
};
constexpr TOffered EveryOption[] = {
    {"--help", false},      {"--version", false},    {"--session", true},
    {"--save-image", true}, {"--save-window", true}, {"--save-error-box", true},
    {"--trace", false},     {"--step", false},       {"--save-walk-window", true},
};

// The long name of each option line of a help text, and whether a <value> follows it.
// Option lines start with two spaces and a dash; their wrapped descriptions do not.
std::map<std::string, bool> OptionsListedIn(const QString& help)
{
    static const QRegularExpression optionLine(
        QStringLiteral(R"(^  (-[^\s,]+(?:, -[^\s,]+)*)( <[^>]+>)?(?:\s{2,}|$))"),
        QRegularExpression::MultilineOption);
    std::map<std::string, bool> listed;
    for (auto match = optionLine.globalMatch(help); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        for (const QString& name : line.captured(1).split(QStringLiteral(", ")))
            if (name.startsWith(QStringLiteral("--")))
                listed[name.toStdString()] = line.hasCaptured(2);
    }
    return listed;
}

class DesktopCommandLine : public EachProgram
{
protected:
    // Answered and ended with 0, with nothing to complain about on standard error.
    TProgramResult Answer(const QStringList& arguments) const
    {
        const TProgramResult result = RunUnseen(Program(), arguments);
        const std::string shown = arguments.join(' ').toStdString();
        EXPECT_FALSE(result.Crashed) << shown;
        EXPECT_EQ(result.ExitCode, 0) << shown;
        EXPECT_EQ(result.Errors.toStdString(), "") << shown;
        return result;
    }
};

TEST_P(DesktopCommandLine, HelpListsEveryOptionAndNoOther)
{
    const std::map<std::string, bool> listed = OptionsListedIn(Answer({"--help"}).Output);
    std::map<std::string, bool> offered;
    for (const TOffered& option : EveryOption)
        offered[option.Name] = option.TakesValue;
    // Compared whole, so a failure shows at once what is missing, extra or without <value>.
    EXPECT_EQ(listed, offered);
}

TEST_P(DesktopCommandLine, HelpIsAnsweredBeforeAnythingIsPlayed)
{
    const QTemporaryDir folder;
    const QString area = folder.filePath(QStringLiteral("area.png"));
    const QString usage = QStringLiteral("Usage: %1 [options]\n").arg(Name());
    const QStringList spellings[] = {
        {"--help"},
        {"-h"},
        {"--session", "draw close", "--save-image", area, "--help"},
    };
    for (const QStringList& arguments : spellings) {
        const QString help = Answer(arguments).Output;
        EXPECT_TRUE(help.startsWith(usage)) << help.toStdString();
        EXPECT_FALSE(QFile::exists(area)) << arguments.join(' ').toStdString();
    }
}

TEST_P(DesktopCommandLine, VersionNamesTheProgramAndTheProjectVersion)
{
    const QString expected = Name() + QStringLiteral(" " GABLETON_PROJECT_VERSION "\n");
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"-v"}})
        EXPECT_EQ(Answer(arguments).Output.toStdString(), expected.toStdString())
            << arguments.join(' ').toStdString();
}

// Qt's --help-all lists Qt's options only once the desktop is open, and --help names them.
TEST_P(DesktopCommandLine, HelpAllIsRefusedRatherThanOpeningTheWindow)
{
    const TProgramResult result = RunUnseen(Program(), {"--help-all"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Errors.contains(QStringLiteral("Unknown option 'help-all'")))
        << result.Errors.toStdString();
}

// Qt's own options, in the spellings Qt takes, are left to Qt: a session beside them plays
// and writes its picture. A value is Qt's too, even one that looks like an option here.
TEST_P(DesktopCommandLine, QtsOwnOptionsAreTakenAsQtTakesThem)
{
    const QStringList spellings[] = {
        {"-reverse"},
        {"-style", "fusion"},
        {"--style=fusion"},
        {"-platform", "offscreen"},
        {"--platform", "offscreen"},
        {"-name", "foo"},
        {"-name", "--version"},
        {"-qwindowgeometry", "692x453+10+10"},
        {"-widgetcount", "-title", "x", "-nograb"},
    };
    for (const QStringList& spelling : spellings) {
        const QTemporaryDir folder;
        const QString area = folder.filePath(QStringLiteral("area.png"));
        const QStringList arguments =
            spelling + QStringList{"--session", "draw", "--save-image", area};
        const TProgramResult result = RunUnseen(Program(), arguments);
        const std::string shown = arguments.join(' ').toStdString();
        EXPECT_EQ(result.ExitCode, 0) << shown << ": " << result.Errors.toStdString();
        EXPECT_TRUE(QFile::exists(area)) << shown;
    }
}

// An X display number with no server, far above those Xvfb -displayfd picks for the tests
// running beside this one.
QString DeadDisplay(int from)
{
    int number = from;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

// What Qt takes from its options is where the program looks for the display, as Qt's
// -display and -platform win over the environment; of two, Qt takes the last.
TEST_P(DesktopCommandLine, QtsDisplayOptionsNameTheDisplayTried)
{
    const QString dead = DeadDisplay(4000), alsoDead = DeadDisplay(dead.mid(1).toInt() + 1);
    struct TTried
    {
        QStringList Arguments;
        int ExitCode;
        QString Said; // on standard error
    };
    const TTried tried[] = {
        {{"-display", dead}, 1, "cannot open the X display " + dead + "\n"},
        {{"-platform", "no-such-platform"},
         1,
         "found no Qt platform plugin \"no-such-platform\"\n"},
        {{"-display", alsoDead, "-display", dead}, 1, "cannot open the X display " + dead + "\n"},
        {{"-platform", "offscreen", "-platform", "no-such-platform"},
         1,
         "found no Qt platform plugin \"no-such-platform\"\n"},
        {{"-platform", "no-such-platform", "-platform", "offscreen", "--session", "draw"}, 0, ""},
        // A display's name is cut to its last 120 characters, as a path is.
        {{"-display", ":" + QString(200, QLatin1Char('9'))},
         1,
         "cannot open the X display \u2026" + QString(119, QLatin1Char('9')) + "\n"},
    };
    for (const TTried& run : tried) {
        const TProgramResult result = RunUnseen(Program(), run.Arguments);
        const std::string shown = run.Arguments.join(' ').toStdString();
        EXPECT_FALSE(result.Crashed) << shown;
        EXPECT_EQ(result.ExitCode, run.ExitCode) << shown << ": " << result.Errors.toStdString();
        EXPECT_EQ(result.Errors.toStdString(),
                  (run.Said.isEmpty() ? QString() : Name() + QStringLiteral(": ") + run.Said)
                      .toStdString())
            << shown;
    }
}

TEST_P(DesktopCommandLine, HelpSaysQtsOwnOptionsAreTaken)
{
    const QString help = Answer({"--help"}).Output;
    for (const char* named : {"Qt's own options", "-style fusion", "-platform xcb", "-reverse"})
        EXPECT_TRUE(help.contains(QLatin1String(named))) << named;
}

// Options Qt does not know are still refused, and so is one of Qt's without its value.
TEST_P(DesktopCommandLine, AnOptionQtDoesNotTakeIsStillRefused)
{
    for (const QStringList& arguments :
         {QStringList{"-reversed"}, QStringList{"--styles=fusion"}, QStringList{"-style"}}) {
        const TProgramResult result = RunUnseen(Program(), arguments);
        EXPECT_EQ(result.ExitCode, 2) << arguments.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, DesktopCommandLine, testing::Values(2, 1, 3), ProgramTestName);

} // namespace
