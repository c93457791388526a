// The drawing areas shown in the README, made again by both programs' scripted sessions,
// must match the committed pictures pixel for pixel.

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct TPicture
{
    QString Name;
    QString Session;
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
        pictures.push_back({fields.value(0), fields.value(1)});
    }
    return pictures;
}

TEST(Screenshots, CommittedDrawingAreasMatchWhatTheProgramsDrawNow)
{
    const TPrograms programs = ProgramsUnderTest();
    const QString docs = QCoreApplication::arguments().value(3);
    const std::vector<TPicture> pictures = PicturesOfTheGuide(docs);
    ASSERT_FALSE(pictures.empty()) << "no pictures listed in " << docs.toStdString();
    QTemporaryDir folder;
    for (const TPicture& picture : pictures)
        for (const QString& program : {programs.Gableton2, programs.Gableton1}) {
            const QString made = folder.filePath(picture.Name + QStringLiteral(".png"));
            const TProgramResult result =
                RunUnseen(program, {QStringLiteral("--session"), picture.Session,
                                    QStringLiteral("--save-image"), made});
            ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
            const QImage committed(docs + QStringLiteral("/images/") + picture.Name +
                                   QStringLiteral("-area.png"));
            ASSERT_FALSE(committed.isNull()) << picture.Name.toStdString();
            EXPECT_TRUE(QImage(made).convertToFormat(QImage::Format_RGB32) ==
                        committed.convertToFormat(QImage::Format_RGB32))
                << picture.Name.toStdString() << " from " << program.toStdString()
                << " is stale: run scripts/screenshots.sh";
        }
}

} // namespace
