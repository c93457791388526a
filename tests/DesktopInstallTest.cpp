// `cmake --install` of the build tree this test belongs to, into a fresh folder: the three
// programs, run from where they were installed, their menu entries, their software centres'
// listings and the icon they share.
//
// Arguments: cmake, the build tree, its bin and data folders relative to the prefix,
// desktop-file-validate, appstreamcli, appstream-util and the source tree.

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

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    QString AppStreamCli;
    QString AppStreamUtil;
    QString SourceTree;
};

TInstallArguments InstallArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    return {arguments.value(1), arguments.value(2), arguments.value(3), arguments.value(4),
            arguments.value(5), arguments.value(6), arguments.value(7), arguments.value(8)};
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

// What a software centre reads of a program's AppStream listing.
struct TListing
{
    QString Path;
    QString Id, Type, MetadataLicence, ProjectLicence, Launchable, Binary;
    QStringList Screenshots;
};

TListing ReadListing(const QString& path)
{
    TListing listing{path, {}, {}, {}, {}, {}, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return listing;
    QXmlStreamReader xml(&file);
    const std::map<QString, QString TListing::*> fields{
        {QStringLiteral("id"), &TListing::Id},
        {QStringLiteral("metadata_license"), &TListing::MetadataLicence},
        {QStringLiteral("project_license"), &TListing::ProjectLicence},
        {QStringLiteral("launchable"), &TListing::Launchable},
        {QStringLiteral("binary"), &TListing::Binary}};
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString tag = xml.name().toString();
        if (tag == QStringLiteral("component"))
            listing.Type = xml.attributes().value(QStringLiteral("type")).toString();
        else if (tag == QStringLiteral("image"))
            listing.Screenshots << xml.readElementText().trimmed();
        else if (const auto field = fields.find(tag); field != fields.end())
            listing.*(field->second) = xml.readElementText().trimmed();
    }
    if (xml.hasError())
        listing.Id.clear();
    return listing;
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
    std::vector<TListing> Listings() const
    {
        std::vector<TListing> listings;
        const QDir folder(InData(QStringLiteral("metainfo")));
        for (const QString& file :
             folder.entryList({QStringLiteral("*.metainfo.xml")}, QDir::Files))
            listings.push_back(ReadListing(folder.filePath(file)));
        return listings;
    }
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
    for (const TListing& listing : Listings())
        expected.insert(QFileInfo(listing.Path).absoluteFilePath().toStdString());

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

        // Not even a hint, such as on listing two main categories.
        const TProgramResult validation = RunUnseen(Arguments.DesktopFileValidate, {entry});
        EXPECT_EQ(validation.ExitCode, 0) << validation.Output.toStdString();
        EXPECT_EQ(validation.Output.toStdString() + validation.Errors.toStdString(), "");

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

// Each program listed once for software centres, the listing valid for both validators
// (offline: they would fetch the screenshots), naming the program, its entry, its licence and
// pictures the guide holds.
TEST_F(DesktopInstall, EachProgramHasAValidListingWithAScreenshotAndTheLicence)
{
    for (const QString& tool : {Arguments.AppStreamCli, Arguments.AppStreamUtil})
        ASSERT_TRUE(QFileInfo(tool).isExecutable())
            << "appstreamcli or appstream-util not found: install appstream and appstream-util";
    QFile licence(QDir(Arguments.SourceTree).filePath(QStringLiteral("LICENSE")));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    ASSERT_EQ(QString::fromUtf8(licence.readLine()).trimmed().toStdString(), "MIT License");

    const std::vector<TListing> listings = Listings();
    EXPECT_EQ(listings.size(), std::size(Programs));
    for (const TInstalledProgram& program : Programs) {
        const auto listing =
            std::find_if(listings.begin(), listings.end(), [&](const TListing& made) {
                return made.Launchable == QString::fromLatin1(program.DesktopFile);
            });
        ASSERT_NE(listing, listings.end()) << "no listing launches " << program.DesktopFile;
        const std::string path = listing->Path.toStdString();

        const TProgramResult strict =
            RunUnseen(Arguments.AppStreamCli, {"validate", "--no-net", listing->Path});
        EXPECT_EQ(strict.ExitCode, 0) << strict.Output.toStdString() << strict.Errors.toStdString();
        const TProgramResult relaxed =
            RunUnseen(Arguments.AppStreamUtil, {"validate-relax", "--nonet", listing->Path});
        EXPECT_EQ(relaxed.ExitCode, 0)
            << relaxed.Output.toStdString() << relaxed.Errors.toStdString();

        // Software centres find the listing's file by its id.
        EXPECT_EQ(QFileInfo(listing->Path).fileName().toStdString(),
                  listing->Id.toStdString() + ".metainfo.xml");
        EXPECT_TRUE(
            listing->Id.endsWith(QLatin1Char('.') + QString::fromLatin1(program.Program).toLower()))
            << listing->Id.toStdString();
        EXPECT_EQ(listing->Type.toStdString(), "desktop-application") << path;
        EXPECT_TRUE(QFile::exists(InData(QStringLiteral("applications/") + listing->Launchable)))
            << path;
        EXPECT_EQ(listing->Binary.toStdString(), program.Program) << path;
        EXPECT_EQ(listing->ProjectLicence.toStdString(), "MIT") << path;
        EXPECT_FALSE(listing->MetadataLicence.isEmpty()) << path;
        ASSERT_FALSE(listing->Screenshots.isEmpty()) << path << " shows no screenshot";
        for (const QString& url : listing->Screenshots) {
            const qsizetype images = url.indexOf(QStringLiteral("/docs/images/"));
            ASSERT_GE(images, 0) << url.toStdString() << " is no picture of the guide";
            EXPECT_TRUE(QImage(QDir(Arguments.SourceTree).filePath(url.mid(images + 1))).width() >
                        0)
                << url.toStdString() << " names no picture of the guide";
        }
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
