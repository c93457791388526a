// The programs' command line, from outside: sessions without a display, their images and
// error lines, and bad input refused before anything is written.

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SessionCommandLine : public EachProgram
{
protected:
    QTemporaryDir Folder;
};

TEST_P(SessionCommandLine, PlaysWithoutADisplayAndWritesBothImages)
{
    const QString area = Folder.filePath(QStringLiteral("area.png"));
    const QString window = Folder.filePath(QStringLiteral("window.png"));
    const TProgramResult result =
        RunUnseen(Program(), {"--session", "draw sell=yes paint=#123456 close", "--save-image",
                              area, "--save-window", window});
    ASSERT_FALSE(result.Crashed);
    EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    // Nothing from Qt, no warning of missing fonts.
    EXPECT_EQ(result.Errors.toStdString(), "");

    // One error box, the refused painting, told as one line.
    const QStringList lines = result.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << result.Output.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("error: TPainter - I can't paint plastic ")))
        << lines[0].toStdString();

    const QImage areaImage(area);
    const QImage windowImage(window);
    EXPECT_EQ(areaImage.size(), QSize(601, 453));
    EXPECT_EQ(windowImage.size(), QSize(692, 453));
    // Double glazed, and the refused painting left the frames white.
    EXPECT_EQ(areaImage.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(areaImage.pixelColor(240, 400), QColor(Qt::white));
    EXPECT_EQ(windowImage.pixelColor(240, 400), QColor(Qt::white));
}

TEST_P(SessionCommandLine, SessionWithoutStepsShowsTheUndrawnArea)
{
    const QString area = Folder.filePath(QStringLiteral("area.png"));
    const TProgramResult result = RunUnseen(Program(), {"--session", "", "--save-image", area});
    EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QImage image(area);
    ASSERT_FALSE(image.isNull());
    // Never drawn: the window's background shows, not a white raster.
    EXPECT_NE(image.pixelColor(300, 200), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(300, 200), image.pixelColor(0, 0));
}

struct TBadCommandLine
{
    QStringList Arguments;
    const char* Says;
};

TEST_P(SessionCommandLine, BadInputEndsWithTwoAndWritesNothing)
{
    const QString area = Folder.filePath(QStringLiteral("area.png"));
    const TBadCommandLine cases[] = {
        {{"--session", "draw bogus", "--save-image", area}, "'bogus': unknown step"},
        {{"--session", "paint=#12", "--save-image", area}, "'paint=#12': not a colour"},
        {{"--session", "sell", "--save-image", area}, "'sell': sell needs an answer"},
        {{"--session", "close draw", "--save-image", area}, "nothing can follow close"},
        {{"--save-image", area}, "need --session"},
        {{"--no-such-option"}, "Unknown option 'no-such-option'"},
        {{"stray"}, "unexpected argument 'stray'"},
        // The first value would be dropped unseen, and never checked.
        {{"--session", "paint=#zzzzzz", "--session", "draw"}, "--session is given more than once"},
        {{"--session", "draw", "--save-image", area, "--save-image", area},
         "--save-image is given more than once"},
        {{"--session", "draw", "--save-window=" + area, "--save-window", area},
         "--save-window is given more than once"},
        {{"--session", "draw", "--save-image", ""}, "--save-image needs a file name"},
        {{"--session", "draw", "--save-window", ""}, "--save-window needs a file name"},
        {{"--session", "draw", "--save-error-box="}, "--save-error-box needs a file name"},
        // Shown escaped on one line: a terminal would obey the escape and the CR.
        {{"--session", "draw \x1b[2Jx\x07", "--save-image", area}, "'\\x1b[2Jx\\x07'"},
        {{"--\x1b[31mred"}, "Unknown option '\\x1b[31mred'"},
        {{"stray\r"}, "unexpected argument 'stray\\r'"},
    };
    for (const TBadCommandLine& bad : cases) {
        const TProgramResult result = RunUnseen(Program(), bad.Arguments);
        const std::string shown = bad.Arguments.join(' ').toStdString();
        EXPECT_EQ(result.ExitCode, 2) << shown;
        EXPECT_TRUE(result.Errors.contains(QString::fromUtf8(bad.Says)))
            << shown << " -> " << result.Errors.toStdString();
        EXPECT_TRUE(result.Output.isEmpty()) << shown;
        EXPECT_FALSE(QFile::exists(area)) << shown;
        // The complaint and the hint at --help, and no byte a terminal would obey.
        EXPECT_EQ(result.Errors.count(QLatin1Char('\n')), 2) << result.Errors.toStdString();
        EXPECT_FALSE(result.Errors.contains(
            QRegularExpression(QStringLiteral("[\\x00-\\x09\\x0b-\\x1f\\x7f]"))))
            << result.Errors.toStdString();
    }
}

// The arguments as bytes, which QProcess cannot pass: through the shell's printf.
TProgramResult RunWithBytes(const QString& program, const QString& script)
{
    return RunUnseen(QStringLiteral("bash"),
                     {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + script, program});
}

TEST_P(SessionCommandLine, AFileNameThatIsNotUtf8IsRefusedRatherThanRenamed)
{
    const QString folder = Folder.path();
    const TProgramResult result = RunWithBytes(
        Program(), QStringLiteral("--session draw --save-image \"$(printf '%1/\\xff\\xfe.png')\"")
                       .arg(folder));
    EXPECT_EQ(result.ExitCode, 2) << result.Errors.toStdString();
    EXPECT_TRUE(result.Errors.startsWith(
        Name() + QStringLiteral(": --save-image: the file name '%1/\\xff\\xfe.png' is not UTF-8")
                     .arg(folder)))
        << result.Errors.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty()) << "something was written";
}

TEST_P(SessionCommandLine, AVeryLongBadWordIsShownCutShort)
{
    const QString word(120000, QLatin1Char('a'));
    const TProgramResult result = RunUnseen(Program(), {"--session", word});
    EXPECT_EQ(result.ExitCode, 2);
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << result.Errors.left(300).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("aaa\u2026': unknown step")))
        << lines[0].toStdString();
    EXPECT_LT(lines[0].size(), 240); // with the list of every step
}

// Every word from outside that an error line quotes is shown whole up to 60 characters and
// cut to 59 and an ellipsis past that, whichever road it came by.
TEST_P(SessionCommandLine, EachWordFromOutsideIsShownUpToSixtyCharacters)
{
    const QString sixty(60, QLatin1Char('b'));
    const QString sixtyOne = sixty + QLatin1Char('b');
    const QString cut = QString(59, QLatin1Char('b')) + QStringLiteral("\u2026");
    const QTemporaryDir links;
    const QString longName = links.filePath(QString(61, QLatin1Char('g')));
    ASSERT_TRUE(QFile::link(Program(), longName));
    struct TWord
    {
        const char* What;
        QString Program; // empty for the program under test
        QStringList Arguments;
        QString Line; // standard error's first line, after "NAME: " unless it names the program
    };
    const TWord words[] = {
        {"a session word of 60", {}, {"--session", sixty}, "bad session step '" + sixty + "'"},
        {"a session word of 61", {}, {"--session", sixtyOne}, "bad session step '" + cut + "'"},
        {"an unknown option", {}, {"--" + sixtyOne}, "Unknown option '" + cut + "'."},
        {"a stray argument", {}, {sixtyOne}, "unexpected argument '" + cut + "'"},
        {"a trace form", {}, {"--trace=" + sixtyOne}, "unknown trace form '" + cut + "'"},
        {"a platform plugin",
         {},
         {"-platform", sixtyOne},
         "found no Qt platform plugin \"" + cut + "\""},
        {"the program's own name",
         longName,
         {"--nonesuch"},
         QString(59, QLatin1Char('g')) + QStringLiteral("\u2026: Unknown option 'nonesuch'.")},
    };
    for (const TWord& word : words) {
        const bool named = !word.Program.isEmpty();
        const TProgramResult result = RunUnseen(named ? word.Program : Program(), word.Arguments);
        const QString first = result.Errors.section(QLatin1Char('\n'), 0, 0);
        const QString expected = named ? word.Line : Name() + QStringLiteral(": ") + word.Line;
        EXPECT_TRUE(first.startsWith(expected))
            << word.What << ":\n  " << first.toStdString() << "\nnot\n  " << expected.toStdString();
    }
}

// With neither substitute font there, every label is drawn as boxes; the program says so
// once, naming the package, and plays on. Fontconfig is given a folder with no fonts.
TEST_P(SessionCommandLine, WarnsOnceWhenTheSubstituteFontsAreMissing)
{
    const QString empty = Folder.filePath(QStringLiteral("no-fonts"));
    ASSERT_TRUE(QDir().mkpath(empty));
    QFile config(Folder.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                                "<cachedir>%2</cachedir></fontconfig>\n")
                     .arg(empty, Folder.filePath(QStringLiteral("cache")))
                     .toUtf8());
    config.close();

    const QString area = Folder.filePath(QStringLiteral("area.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    const auto process =
        StartUnseen(Program(), {"--session", "draw", "--save-image", area}, environment);
    const TProgramResult result = Finish(*process);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Errors.toStdString(),
              Name().toStdString() +
                  ": warning: neither Liberation Sans nor DejaVu Sans is installed, so text may "
                  "show as boxes; the Debian package fonts-liberation brings Liberation Sans\n");
    EXPECT_FALSE(QImage(area).isNull());
}

// Qt speaks through the program's own handler from its start: the runtime folder it falls
// back on is not worth a line, and any other message is shown.
TEST_P(SessionCommandLine, QtMessagesAreShownButForTheKnownHarmlessOnes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const TProgramResult quiet =
        Finish(*StartUnseen(Program(), {"--session", "draw"}, environment));
    EXPECT_EQ(quiet.ExitCode, 0);
    EXPECT_EQ(quiet.Errors.toStdString(), "");

    // What Qt quotes is escaped as on every line.
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"),
                       QStringLiteral("no-such-style\x1b]0;owned\x07"));
    const TProgramResult told = Finish(*StartUnseen(Program(), {"--session", "draw"}, environment));
    EXPECT_EQ(told.ExitCode, 0);
    EXPECT_TRUE(told.Errors.contains(QStringLiteral("no-such-style\\x1b]0;owned\\x07")))
        << told.Errors.toStdString();
    EXPECT_FALSE(told.Errors.contains(QLatin1Char('\x1b'))) << told.Errors.toStdString();
    EXPECT_FALSE(told.Errors.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        << told.Errors.toStdString();
}

// A refusal names the file and the line of the check that refused, in the program's own
// painter: the line holds that check with those words.
TEST_P(SessionCommandLine, ARefusalNamesTheFileAndLineOfItsCheck)
{
    const QString folder = GetParam() == 2 ? "typed" : GetParam() == 1 ? "single" : "variant";
    const QString words = QStringLiteral("TPainter - I can't paint plastic ") +
                          (GetParam() == 1 ? "things" : "windows");
    const TProgramResult result = RunUnseen(Program(), {"--session", "sell=yes paint=#ff0000"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QRegularExpressionMatch refusal =
        QRegularExpression(QStringLiteral("^error: %1 \\(uPainter\\.cpp, line (\\d+)\\)\\.$")
                               .arg(QRegularExpression::escape(words)),
                           QRegularExpression::MultilineOption)
            .match(result.Output);
    ASSERT_TRUE(refusal.hasMatch()) << result.Output.toStdString();

    QFile source(QStringLiteral(GABLETON_SOURCE_DIR "/") + folder + "/uPainter.cpp");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    const int line = refusal.captured(1).toInt();
    ASSERT_GE(line, 1);
    ASSERT_LE(line, lines.size());
    EXPECT_TRUE(lines[line - 1].contains(QStringLiteral("Check(")) &&
                lines[line - 1].contains(QLatin1Char('"') + words + QLatin1Char('"')))
        << "line " << line << ": " << lines[line - 1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, SessionCommandLine, testing::Values(2, 1, 3), ProgramTestName);

} // namespace
