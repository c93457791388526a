// Both programs, given the same presses and answers, draw the same pictures: random
// sessions played through each, their drawing areas compared pixel for pixel.

#include "ProgramRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>

namespace {

constexpr int SessionCount = 1000;
constexpr int MaxSteps = 12;

std::uint32_t BaseSeed()
{
    const char* seed = std::getenv("GABLETON_SEED");
    return seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 20261222;
}

QString RandomSession(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> stepCount(1, MaxSteps);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> channel(0, 255);
    QStringList steps;
    for (int i = stepCount(random); i > 0; --i) {
        switch (kind(random)) {
        case 0:
            steps << QStringLiteral("draw");
            break;
        case 1: {
            const int red = channel(random), green = channel(random), blue = channel(random);
            steps << QStringLiteral("paint=#%1%2%3")
                         .arg(red, 2, 16, QLatin1Char('0'))
                         .arg(green, 2, 16, QLatin1Char('0'))
                         .arg(blue, 2, 16, QLatin1Char('0'));
            break;
        }
        case 2:
            steps << QStringLiteral("paint=cancel");
            break;
        case 3:
            steps << QStringLiteral("sell=yes");
            break;
        default:
            steps << QStringLiteral("sell=no");
            break;
        }
    }
    return steps.join(QLatin1Char(' '));
}

// The one text the programs are meant to word differently.
QString WithoutRefusalText(QString output)
{
    static const QRegularExpression refusal(QStringLiteral(
        R"(TPainter - I can't paint plastic (windows|things) \(uPainter\.cpp, line \d+\)\.)"));
    return output.replace(refusal, QStringLiteral("<painting refused>"));
}

struct TSessionRun
{
    std::uint32_t Seed = 0;
    QString Session;
    std::array<QString, 2> Images;
    std::array<std::unique_ptr<QProcess>, 2> Processes;
};

TEST(Equivalence, RandomSessionsDrawTheSamePicturesInBothPrograms)
{
    const TPrograms programs = ProgramsUnderTest();
    ASSERT_FALSE(programs.Gableton1.isEmpty()) << "usage: EquivalenceTest GABLETON2 GABLETON1";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const int parallel = std::max(2, QThread::idealThreadCount());
    const std::uint32_t base = BaseSeed();
    int refusalsSeen = 0;
    for (int first = 0; first < SessionCount; first += parallel) {
        std::vector<TSessionRun> batch;
        for (int i = first; i < std::min(first + parallel, SessionCount); ++i) {
            TSessionRun run;
            run.Seed = base + static_cast<std::uint32_t>(i);
            run.Session = RandomSession(run.Seed);
            const std::array<QString, 2> executables{programs.Gableton2, programs.Gableton1};
            for (int p = 0; p < 2; ++p) {
                run.Images[p] = folder.filePath(QStringLiteral("%1-%2.png").arg(i).arg(p));
                run.Processes[p] =
                    StartUnseen(executables[p], {QStringLiteral("--session"), run.Session,
                                                 QStringLiteral("--save-image"), run.Images[p]});
            }
            batch.push_back(std::move(run));
        }
        for (TSessionRun& run : batch) {
            const TProgramResult typed = Finish(*run.Processes[0]);
            const TProgramResult single = Finish(*run.Processes[1]);
            const std::string where = "seed " + std::to_string(run.Seed) + ", session \"" +
                                      run.Session.toStdString() + "\"";
            ASSERT_FALSE(typed.Crashed || single.Crashed) << where;
            ASSERT_EQ(typed.ExitCode, 0) << where << "\n" << typed.Errors.toStdString();
            ASSERT_EQ(single.ExitCode, 0) << where << "\n" << single.Errors.toStdString();
            ASSERT_EQ(WithoutRefusalText(typed.Output).toStdString(),
                      WithoutRefusalText(single.Output).toStdString())
                << where;
            refusalsSeen +=
                WithoutRefusalText(typed.Output).count(QStringLiteral("<painting refused>"));

            const QImage typedImage(run.Images[0]);
            const QImage singleImage(run.Images[1]);
            ASSERT_FALSE(typedImage.isNull()) << where;
            ASSERT_EQ(typedImage.size(), QSize(601, 453)) << where;
            ASSERT_TRUE(typedImage == singleImage) << where;
        }
        for (const TSessionRun& run : batch)
            for (const QString& image : run.Images)
                QFile::remove(image);
    }
    // Random sessions that never met a refusal would leave the one difference untested.
    EXPECT_GT(refusalsSeen, 0);
}

} // namespace
