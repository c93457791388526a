// `cmake --install` of the build tree this test belongs to, into a fresh folder: the two
// programs, run from where they were installed, their menu entries and the icon they share.
//
// Arguments: cmake, the build tree, its bin and data folders relative to the prefix, and
// desktop-file-validate.

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#ifndef GABLETON_PROJECT_VERSION
#error "GABLETON_PROJECT_VERSION must name the project's version"
#endif

namespace {

struct TInstallArguments
{
    QString CMake;
    QString BuildTree;
    QString BinDir;
    QString DataDir;
    QString DesktopFileValidate;
};

TInstallArguments InstallArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    return {arguments.value(1), arguments.value(2), arguments.value(3), arguments.value(4),
            arguments.value(5)};
}

// Each program with the menu entry that starts it.
struct TInstalledProgram
{
    const char* Program;
    const char* DesktopFile;
};
constexpr TInstalledProgram Programs[] = {
    {"Gableton2", "Gableton2.desktop"},
    {"Gableton1", "Gableton1.desktop"},
    {"Gableton3", "Gableton3.desktop"},
};

// Where the icon theme looks for an application's icon, and the size it expects there
// (0: any, for the scalable one).
struct TIconFolder
{
    const char* Folder;
    const char* Extension;
    int Size;
};
constexpr TIconFolder IconFolders[] = {
    {"icons/hicolor/64x64/apps", "png", 64},
    {"icons/hicolor/256x256/apps", "png", 256},
    {"icons/hicolor/scalable/apps", "svg", 0},
};
constexpr const char* IconName = "gableton";

// The keys of a desktop entry's main group; localised keys are left out.
std::map<QString, QString> DesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    std::map<QString, QString> keys;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(QLatin1Char('='));
                 inMainGroup && equals > 0 && !line.startsWith(QLatin1Char('#')))
            keys[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return keys;
}

class DesktopInstall : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prefix.isValid());
        const TProgramResult install = RunUnseen(
            Arguments.CMake, {"--install", Arguments.BuildTree, "--prefix", Prefix.path()});
        ASSERT_FALSE(install.Crashed);
        ASSERT_EQ(install.ExitCode, 0)
            << install.Output.toStdString() << install.Errors.toStdString();
    }

    QString Installed(const QString& relative) const
    {
        return QDir(Prefix.path()).filePath(relative);
    }
    QString InBin(const QString& name) const { return Installed(Arguments.BinDir + '/' + name); }
    QString InData(const QString& name) const { return Installed(Arguments.DataDir + '/' + name); }
    QString Icon(const TIconFolder& folder, const QString& name) const
    {
        return InData(QStringLiteral("%1/%2.%3")
                          .arg(QString::fromLatin1(folder.Folder), name,
                               QString::fromLatin1(folder.Extension)));
    }

    const TInstallArguments Arguments = InstallArguments();
    const QTemporaryDir Prefix;
};

// Nothing of the build leaks out with them: no libraries, headers or test programs.
TEST_F(DesktopInstall, InstallsTheProgramsTheirEntriesAndTheIconOnly)
{
    std::set<std::string> expected;
    for (const TInstalledProgram& program : Programs) {
        expected.insert(QFileInfo(InBin(program.Program)).absoluteFilePath().toStdString());
        expected.insert(QFileInfo(InData(QStringLiteral("applications/") + program.DesktopFile))
                            .absoluteFilePath()
                            .toStdString());
    }
    for (const TIconFolder& folder : IconFolders)
        expected.insert(QFileInfo(Icon(folder, IconName)).absoluteFilePath().toStdString());

    std::set<std::string> installed;
    for (QDirIterator file(Prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();)
        installed.insert(QFileInfo(file.next()).absoluteFilePath().toStdString());
    EXPECT_EQ(installed, expected);
}

// Installing rewrites the programs' run paths; they must still start from their new home.
TEST_F(DesktopInstall, InstalledProgramsRunFromThere)
{
    for (const TInstalledProgram& program : Programs) {
        const QString path = InBin(program.Program);
        ASSERT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
        const TProgramResult version = RunUnseen(path, {"--version"});
        EXPECT_EQ(version.ExitCode, 0) << version.Errors.toStdString();
        EXPECT_EQ(version.Output.toStdString(),
                  std::string(program.Program) + " " GABLETON_PROJECT_VERSION "\n");
    }
}

TEST_F(DesktopInstall, EntriesAreValidAndNameWhatWasInstalled)
{
    ASSERT_TRUE(QFileInfo(Arguments.DesktopFileValidate).isExecutable())
        << "desktop-file-validate not found: install desktop-file-utils";
    for (const TInstalledProgram& program : Programs) {
        const QString entry = InData(QStringLiteral("applications/") + program.DesktopFile);
        ASSERT_TRUE(QFile::exists(entry)) << entry.toStdString();

        // Hints (advice, such as on listing two main categories) are allowed; no more.
        const TProgramResult validation = RunUnseen(Arguments.DesktopFileValidate, {entry});
        EXPECT_EQ(validation.ExitCode, 0) << validation.Output.toStdString();
        EXPECT_FALSE(validation.Output.contains(QStringLiteral("error:")) ||
                     validation.Output.contains(QStringLiteral("warning:")))
            << validation.Output.toStdString();

        // A desktop starts Exec through the search path, so it must be the installed program
        // by name alone, not a path into the build tree.
        const std::map<QString, QString> keys = DesktopEntry(entry);
        for (const char* key : {"Exec", "TryExec"}) {
            const auto value = keys.find(QString::fromLatin1(key));
            ASSERT_NE(value, keys.end()) << program.DesktopFile << " has no " << key;
            const QString command = value->second.section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(command.toStdString(), program.Program) << program.DesktopFile << ' ' << key;
            EXPECT_TRUE(QFileInfo(InBin(command)).isExecutable())
                << program.DesktopFile << ' ' << key << ": " << command.toStdString();
        }
        // The program's windows carry its name as their class, which docks match to this.
        const auto windowClass = keys.find(QStringLiteral("StartupWMClass"));
        ASSERT_NE(windowClass, keys.end()) << program.DesktopFile << " has no StartupWMClass";
        EXPECT_EQ(windowClass->second.toStdString(), program.Program);
        const auto icon = keys.find(QStringLiteral("Icon"));
        ASSERT_NE(icon, keys.end()) << program.DesktopFile << " has no Icon";
        for (const TIconFolder& folder : IconFolders)
            EXPECT_TRUE(QFile::exists(Icon(folder, icon->second)))
                << program.DesktopFile << ": no " << Icon(folder, icon->second).toStdString();
    }
}

// The theme trusts a folder's name for the icon's size; a house on an opaque square
// would show as a box in a menu.
TEST_F(DesktopInstall, IconsAreTheSizeTheirFolderSaysOnATransparentGround)
{
    for (const TIconFolder& folder : IconFolders) {
        const QString path = Icon(folder, IconName);
        if (folder.Size == 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            QXmlStreamReader svg(&file);
            ASSERT_TRUE(svg.readNextStartElement()) << svg.errorString().toStdString();
            EXPECT_EQ(svg.name().toString().toStdString(), "svg");
            EXPECT_FALSE(svg.attributes().value(QStringLiteral("viewBox")).isEmpty());
            continue;
        }
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(folder.Size, folder.Size))
            << folder.Folder << " holds a " << image.width() << 'x' << image.height() << " icon";
        ASSERT_TRUE(image.hasAlphaChannel()) << folder.Folder;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << folder.Folder;
        EXPECT_EQ(image.pixelColor(folder.Size / 2, folder.Size - 1).alpha(), 0) << folder.Folder;
    }
}

} // namespace
