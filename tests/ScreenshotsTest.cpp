// The pictures shown in the README, made again by the programs' scripted sessions, must
// match the committed ones pixel for pixel: the drawing area and the whole window from every
// program, the error box and the Walk window of --step from Gableton2, whose words and title
// the README shows.

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct TPicture
{
    QString Name;
    QString Session;
    QStringList Options; // such as --step
};

std::vector<TPicture> PicturesOfTheGuide(const QString& docs)
{
    QFile list(docs + QStringLiteral("/screenshots.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    std::vector<TPicture> pictures;
    QTextStream lines(&list);
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        pictures.push_back({fields.value(0), fields.value(1),
                            fields.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
    }
    return pictures;
}

// "Error: ... (uPainter.cpp, line 18)." with the line's number taken out.
QString WithoutLineNumbers(QString text)
{
    static const QRegularExpression number(QStringLiteral(", line \\d+\\)"));
    return text.replace(number, QStringLiteral(", line N)"));
}

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                             : QString();
}

// Whether the picture made now is the committed one; the message names both when not.
testing::AssertionResult SamePicture(const QString& made, const QString& committed)
{
    const QImage now(made);
    const QImage then(committed);
    if (then.isNull())
        return testing::AssertionFailure() << committed.toStdString() << " is missing";
    if (now.isNull())
        return testing::AssertionFailure() << "nothing was written to " << made.toStdString();
    if (now.convertToFormat(QImage::Format_RGB32) != then.convertToFormat(QImage::Format_RGB32))
        return testing::AssertionFailure() << committed.toStdString() << " is stale";
    return testing::AssertionSuccess();
}

TEST(Screenshots, CommittedPicturesMatchWhatTheProgramsShowNow)
{
    const TPrograms programs = ProgramsUnderTest();
    const QString docs = QCoreApplication::arguments().value(4);
    const std::vector<TPicture> pictures = PicturesOfTheGuide(docs);
    ASSERT_FALSE(pictures.empty()) << "no pictures listed in " << docs.toStdString();
    QTemporaryDir folder;
    int boxes = 0;
    int walks = 0;
    for (const TPicture& picture : pictures)
        for (const QString& program :
             {programs.Gableton2, programs.Gableton1, programs.Gableton3}) {
            SCOPED_TRACE(picture.Name.toStdString() + " from " + program.toStdString() +
                         " (scripts/screenshots.sh makes them anew)");
            const QString made = folder.filePath(picture.Name);
            QFile::remove(made + QStringLiteral("-box.png"));
            QStringList arguments = picture.Options;
            const bool stepped = arguments.contains(QStringLiteral("--step"));
            if (stepped)
                arguments << QStringLiteral("--save-walk-window")
                          << made + QStringLiteral("-walk.png");
            const TProgramResult result = RunUnseen(
                program, arguments + QStringList{QStringLiteral("--session"), picture.Session,
                                                 QStringLiteral("--save-image"),
                                                 made + QStringLiteral("-area.png"),
                                                 QStringLiteral("--save-window"),
                                                 made + QStringLiteral(".png"),
                                                 QStringLiteral("--save-error-box"),
                                                 made + QStringLiteral("-box.png")});
            ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
            const QString committed = docs + QStringLiteral("/images/") + picture.Name;
            for (const char* part : {"-area.png", ".png"})
                EXPECT_TRUE(
                    SamePicture(made + QLatin1String(part), committed + QLatin1String(part)));
            if (program != programs.Gableton2)
                continue;
            if (stepped) {
                ++walks;
                EXPECT_TRUE(SamePicture(made + QStringLiteral("-walk.png"),
                                        committed + QStringLiteral("-walk.png")));
            }
            const bool boxShown = QFile::exists(made + QStringLiteral("-box.png"));
            EXPECT_EQ(boxShown, QFile::exists(committed + QStringLiteral("-box.png")))
                << "an error box appears in one and not the other";
            if (boxShown) {
                ++boxes;
                // The box names the file and line of the check that failed: a line added
                // above the check moves it, and the committed picture then shows the old
                // number. That makes it stale, not wrong; any other change is a fault.
                const QString words = Read(committed + QStringLiteral("-box.txt"));
                ASSERT_FALSE(words.isEmpty()) << "the box's words are not beside its picture";
                EXPECT_EQ(WithoutLineNumbers(result.Output).toStdString(),
                          WithoutLineNumbers(words).toStdString());
                if (result.Output == words)
                    EXPECT_TRUE(SamePicture(made + QStringLiteral("-box.png"),
                                            committed + QStringLiteral("-box.png")));
                else
                    std::printf("%s-box.png shows another line than the code's now; "
                                "scripts/screenshots.sh makes it anew\n",
                                committed.toStdString().c_str());
            }
        }
    EXPECT_GT(boxes, 0) << "no session of the guide shows the error box any more";
    EXPECT_GT(walks, 0) << "no session of the guide shows the Walk window any more";
}

} // namespace
