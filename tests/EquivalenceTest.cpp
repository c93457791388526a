// The three programs, given the same presses and answers, draw the same pictures: random
// sessions played through each, their drawing areas compared pixel for pixel, and what they
// print compared line for line. And watching changes nothing: each session played traced
// and stepped through makes the same visits, the same pictures and the same output as
// played plain.

#include "ProgramRun.h"
#include "RandomShare.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <random>

namespace {

// 400 sessions through three programs take about as long as 600 through two did.
constexpr int SessionCount = 400;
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

// The one text Gableton1 is meant to word differently from the others.
QString WithoutRefusalText(QString output)
{
    static const QRegularExpression refusal(QStringLiteral(
        R"(TPainter - I can't paint plastic (windows|things) \(uPainter\.cpp, line \d+\)\.)"));
    return output.replace(refusal, QStringLiteral("<painting refused>"));
}

// The line a refusal names is that of the check in each program's own uPainter.cpp, which a
// comment line in one of them moves; the rest of the words are compared to the letter.
QString WithoutLineNumbers(QString output)
{
    static const QRegularExpression number(QStringLiteral(R"(\(uPainter\.cpp, line \d+\))"));
    return output.replace(number, QStringLiteral("(uPainter.cpp, line N)"));
}

// The same session stepped through: each press's walks finished at their first pause.
QString Stepped(const QString& session)
{
    QStringList steps;
    for (const QString& step : session.split(QLatin1Char(' ')))
        steps << step << QStringLiteral("finish-press");
    return steps.join(QLatin1Char(' '));
}

// Gableton2, Gableton1, Gableton3.
constexpr int ProgramCount = 3;

// Each session is played plain, traced, and traced while stepped through.
enum TMode
{
    Plain,
    Traced,
    SteppedThrough,
    ModeCount
};

struct TSessionRun
{
    std::uint32_t Seed = 0;
    QString Session;
    std::array<std::array<QString, ModeCount>, ProgramCount> Images;
    std::array<std::array<std::unique_ptr<QProcess>, ModeCount>, ProgramCount> Processes;
};

QStringList Arguments(TMode mode, const QString& session, const QString& image)
{
    const QStringList saved{QStringLiteral("--save-image"), image};
    switch (mode) {
    case Traced:
        return QStringList{QStringLiteral("--trace"), QStringLiteral("--session"), session} + saved;
    case SteppedThrough:
        return QStringList{QStringLiteral("--trace"), QStringLiteral("--step"),
                           QStringLiteral("--session"), Stepped(session)} +
               saved;
    default:
        return QStringList{QStringLiteral("--session"), session} + saved;
    }
}

TEST(Equivalence, RandomSessionsDrawTheSamePicturesInEveryProgramWatchedOrNot)
{
    const TPrograms programs = ProgramsUnderTest();
    ASSERT_FALSE(programs.Gableton3.isEmpty())
        << "usage: EquivalenceTest GABLETON2 GABLETON1 GABLETON3";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const std::uint32_t base = BaseSeed();
    const std::array<QString, ProgramCount> executables{programs.Gableton2, programs.Gableton1,
                                                        programs.Gableton3};
    const auto start = [&](int i) {
        TSessionRun run;
        run.Seed = base + static_cast<std::uint32_t>(i);
        run.Session = RandomSession(run.Seed);
        for (int p = 0; p < ProgramCount; ++p)
            for (int m = 0; m < ModeCount; ++m) {
                run.Images[p][m] =
                    folder.filePath(QStringLiteral("%1-%2-%3.png").arg(i).arg(p).arg(m));
                run.Processes[p][m] =
                    StartUnseen(executables[p],
                                Arguments(static_cast<TMode>(m), run.Session, run.Images[p][m]));
            }
        return run;
    };
    // Later sessions are started while the oldest is checked, so that the processors keep
    // busy while its slowest run ends.
    const int ahead = std::max(2, QThread::idealThreadCount() / ModeCount + 1);
    const int sessions = RandomShare(SessionCount);
    int refusalsSeen = 0;
    std::deque<TSessionRun> started;
    for (int next = 0; next < sessions || !started.empty(); started.pop_front()) {
        for (; next < sessions && static_cast<int>(started.size()) < ahead; ++next)
            started.push_back(start(next));
        TSessionRun& run = started.front();
        std::array<std::array<TProgramResult, ModeCount>, ProgramCount> runs;
        std::array<TProgramResult, ProgramCount> results;
        const std::string where =
            "seed " + std::to_string(run.Seed) + ", session \"" + run.Session.toStdString() + "\"";
        for (int p = 0; p < ProgramCount; ++p) {
            const std::string program = executables[p].toStdString();
            for (int m = 0; m < ModeCount; ++m) {
                runs[p][m] = Finish(*run.Processes[p][m]);
                ASSERT_FALSE(runs[p][m].Crashed) << program << ", mode " << m << ", " << where;
                ASSERT_EQ(runs[p][m].ExitCode, 0)
                    << program << ", mode " << m << ", " << where << "\n"
                    << runs[p][m].Errors.toStdString();
            }
            // Watched, the program does what it does unwatched; stepped through, it
            // makes the visits it makes traced.
            const QImage plain(run.Images[p][Plain]);
            for (const TMode mode : {Traced, SteppedThrough}) {
                EXPECT_EQ(runs[p][mode].Output.toStdString(), runs[p][Plain].Output.toStdString())
                    << program << ", mode " << mode << ", " << where;
                ASSERT_TRUE(plain == QImage(run.Images[p][mode]))
                    << program << ", mode " << mode << ", " << where;
            }
            EXPECT_EQ(runs[p][SteppedThrough].Errors.toStdString(),
                      runs[p][Traced].Errors.toStdString())
                << program << ", " << where;
            EXPECT_TRUE(runs[p][Traced].Errors.contains(QStringLiteral("the walk begins")) ||
                        !run.Session.contains(QStringLiteral("draw")))
                << program << ", " << where;
            results[p] = std::move(runs[p][Plain]);
        }
        const TProgramResult& typed = results[0];
        const TProgramResult& single = results[1];
        const TProgramResult& variant = results[2];
        // Gableton3's painter knows the kind it refuses as Gableton2's does: its words
        // are the same to the letter.
        ASSERT_EQ(WithoutLineNumbers(variant.Output).toStdString(),
                  WithoutLineNumbers(typed.Output).toStdString())
            << where;
        ASSERT_EQ(WithoutRefusalText(typed.Output).toStdString(),
                  WithoutRefusalText(single.Output).toStdString())
            << where;
        refusalsSeen +=
            WithoutRefusalText(typed.Output).count(QStringLiteral("<painting refused>"));

        const QImage typedImage(run.Images[0][Plain]);
        ASSERT_FALSE(typedImage.isNull()) << where;
        ASSERT_EQ(typedImage.size(), QSize(601, 453)) << where;
        for (int p = 1; p < ProgramCount; ++p)
            ASSERT_TRUE(typedImage == QImage(run.Images[p][Plain]))
                << executables[p].toStdString() << ", " << where;
        for (const auto& images : run.Images)
            for (const QString& image : images)
                QFile::remove(image);
    }
    // Random sessions that never met a refusal would leave the one difference untested.
    EXPECT_GT(refusalsSeen, 0);
}

} // namespace
