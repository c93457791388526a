// The programs' command line, from outside: sessions without a display, their images and
// error lines, and bad input refused before anything is written.

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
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
    };
    for (const TBadCommandLine& bad : cases) {
        const TProgramResult result = RunUnseen(Program(), bad.Arguments);
        const std::string shown = bad.Arguments.join(' ').toStdString();
        EXPECT_EQ(result.ExitCode, 2) << shown;
        EXPECT_TRUE(result.Errors.contains(QString::fromUtf8(bad.Says)))
            << shown << " -> " << result.Errors.toStdString();
        EXPECT_TRUE(result.Output.isEmpty()) << shown;
        EXPECT_FALSE(QFile::exists(area)) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, SessionCommandLine, testing::Values(2, 1), ProgramTestName);

} // namespace
