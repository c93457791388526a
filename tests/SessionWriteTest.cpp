// What the scripted sessions write, when writing fails. Each failure ends the program with
// 3 and one line naming the file and the reason, and leaves the file as it was before: no
// picture cut short, no earlier picture lost, no temporary file left beside it. Output the
// programs could not write to standard output or error is not taken for success either.

#include "ProgramRun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A session that plays, refuses a painting with an error box, and so writes all three.
const QString Session = QStringLiteral("draw sell=yes paint=#123456");
// The same stepped, ending while a walk waits: the pictures are written from inside the walk.
const QStringList SteppedSession = {
    "--step", "--session",
    "draw finish sell=yes finish-press paint=#123456 finish-press draw step"};
const QString PaintingRefused = QStringLiteral("error: TPainter - I can't paint plastic");
const char* const SaveOptions[] = {"--save-image", "--save-window", "--save-error-box"};

bool RunsAsRoot()
{
    return geteuid() == 0;
}

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A small tmpfs of its own, as root may mount one; unmounted when this goes.
class TMount
{
public:
    TMount(const QString& folder, const QString& options) : Folder(folder)
    {
        Mounted =
            QDir().mkpath(folder) && RunsAsRoot() &&
            Run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", options, "gableton-test", folder});
    }
    ~TMount()
    {
        if (Mounted)
            Run(QStringLiteral("umount"), {Folder});
    }
    TMount(const TMount&) = delete;
    TMount& operator=(const TMount&) = delete;
    bool Mounted = false;

private:
    QString Folder;
};

// A character device: a private node as root, where a program that renamed a file over it
// would replace only that; Linux's own one otherwise, which a user cannot replace.
QString CharacterDevice(const QString& folder, const char* name, unsigned minor)
{
    if (!RunsAsRoot())
        return QStringLiteral("/dev/") + QLatin1String(name);
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        return {};
    return path;
}

bool IsCharacterDevice(const QString& path)
{
    struct stat status = {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Fills the file system the folder is on, to its last byte.
void Fill(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

QByteArray EarlierPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

std::optional<QByteArray> Contents(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// One bad target: made ready in a folder of its own, then written by a session.
struct TBadTarget
{
    const char* Name;
    // Returns the target's path, or an empty string when it cannot be made here.
    std::function<QString(const QString& folder, std::optional<TMount>& mount)> Make;
    const char* Reason;
    bool FoundBeforePlaying;
    bool EarlierPicture; // a picture is there before, and must stay as it was
};

class SessionWrites : public EachProgram
{
protected:
    // Runs the session with the target for each way of saving, and checks the exit code,
    // the one line, what was played and what the target and its folder hold afterwards.
    void ExpectRefused(const TBadTarget& bad,
                       const QStringList& session = {QStringLiteral("--session"), Session})
    {
        for (const char* option : SaveOptions) {
            SCOPED_TRACE(std::string(bad.Name) + ", " + option + ", " +
                         session.join(QLatin1Char(' ')).toStdString());
            const QTemporaryDir scratch;
            const QString folder = scratch.filePath(QStringLiteral("target"));
            ASSERT_TRUE(QDir().mkpath(folder));
            std::optional<TMount> mount;
            const QString target = bad.Make(folder, mount);
            if (target.isEmpty()) {
                Skipped << QString::fromLatin1(bad.Name);
                return;
            }
            const QString parent = QFileInfo(target).absolutePath();
            const QStringList before = Listing(parent);
            const std::optional<QByteArray> earlier = Contents(target);
            ASSERT_EQ(earlier.has_value(), bad.EarlierPicture);
            const bool device = IsCharacterDevice(target);

            const TProgramResult result =
                RunUnseen(Program(), session + QStringList{option, target});
            ASSERT_FALSE(result.Crashed);
            EXPECT_EQ(result.ExitCode, 3);
            // A long path is shown by its end, where the file's name is.
            const QString shown =
                target.size() > 120 ? QStringLiteral("\u2026") + target.right(119) : target;
            const QString reason = QString::fromUtf8(bad.Reason).replace(QStringLiteral("%1"), shown);
            EXPECT_EQ(result.Errors.toStdString(),
                      (Name() + QStringLiteral(": cannot write %1: %2\n").arg(shown, reason))
                          .toStdString());
            EXPECT_EQ(result.Output.contains(PaintingRefused), !bad.FoundBeforePlaying)
                << result.Output.toStdString();

            EXPECT_EQ(Contents(target), earlier) << "the target changed";
            EXPECT_EQ(IsCharacterDevice(target), device) << "the device was replaced";
            EXPECT_EQ(Listing(parent), before) << "a file was left beside the target";
        }
    }

    static QStringList Listing(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }

    void TearDown() override
    {
        if (!Skipped.isEmpty())
            std::printf("not tried here: %s\n", qPrintable(Skipped.join(QStringLiteral(", "))));
    }

    QStringList Skipped;
};

TEST_P(SessionWrites, ATargetThatCannotBeWrittenAtAllIsFoundBeforePlaying)
{
    const TBadTarget cases[] = {
        {"missing folder",
         [](const QString& folder, auto&) { return folder + QStringLiteral("/missing/x.png"); },
         "No such file or directory", true, false},
        {"a path of 4,000 characters",
         [](const QString& folder, auto&) {
             QString path = folder + QStringLiteral("/missing");
             while (path.size() < 4000)
                 path += QLatin1Char('/') + QString(99, QLatin1Char('d'));
             return path + QStringLiteral("/x.png");
         },
         "No such file or directory", true, false},
        {"a folder",
         [](const QString& folder, auto&) {
             QDir().mkpath(folder + QStringLiteral("/picture.png"));
             return folder + QStringLiteral("/picture.png");
         },
         "Is a directory", true, false},
        {"name too long",
         [](const QString& folder, auto&) {
             return folder + QLatin1Char('/') + QString(252, QLatin1Char('n')) +
                    QStringLiteral(".png");
         },
         "File name too long", true, false},
        // Root may write in any folder whatever its mode, but not on a read-only mount.
        {"read-only folder",
         [](const QString& folder, std::optional<TMount>& mount) {
             const QString readOnly = folder + QStringLiteral("/read-only");
             if (RunsAsRoot()) {
                 mount.emplace(readOnly, QStringLiteral("ro,size=64k"));
                 return mount->Mounted ? readOnly + QStringLiteral("/x.png") : QString();
             }
             QDir().mkpath(readOnly);
             QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return readOnly + QStringLiteral("/x.png");
         },
         RunsAsRoot() ? "Read-only file system" : "Permission denied", true, false},
        // Qt's reason names the file again, and is cut there as the path is.
        {"an earlier picture that may not be written, 3,800 characters down",
         [](const QString& folder, std::optional<TMount>& mount) {
             QString deep = folder + QStringLiteral("/read-only");
             if (RunsAsRoot()) {
                 mount.emplace(deep, QStringLiteral("size=64k"));
                 if (!mount->Mounted)
                     return QString();
             }
             while (deep.size() < 3800)
                 deep += QLatin1Char('/') + QString(99, QLatin1Char('d'));
             const QString target = deep + QStringLiteral("/x.png");
             if (!QDir().mkpath(deep) || !WriteFile(target, EarlierPicture()))
                 return QString();
             if (RunsAsRoot())
                 return ::Run(QStringLiteral("mount"),
                            {"-o", "remount,ro", folder + QStringLiteral("/read-only")})
                            ? target
                            : QString();
             QFile::setPermissions(target, QFileDevice::ReadOwner);
             return target;
         },
         "Existing file %1 is not writable", true, true},
    };
    for (const TBadTarget& bad : cases)
        ExpectRefused(bad);
}

TEST_P(SessionWrites, AWriteThatFailsLeavesTheTargetAsItWas)
{
    const TBadTarget cases[] = {
        {"full device",
         [](const QString& folder, auto&) { return CharacterDevice(folder, "full", 7); },
         "No space left on device", false, false},
        {"full disk, no earlier picture",
         [](const QString& folder, std::optional<TMount>& mount) {
             mount.emplace(folder + QStringLiteral("/small"), QStringLiteral("size=64k"));
             if (!mount->Mounted)
                 return QString();
             Fill(folder + QStringLiteral("/small"));
             return folder + QStringLiteral("/small/x.png");
         },
         "No space left on device", false, false},
        {"full disk over an earlier picture",
         [](const QString& folder, std::optional<TMount>& mount) {
             mount.emplace(folder + QStringLiteral("/small"), QStringLiteral("size=64k"));
             if (!mount->Mounted)
                 return QString();
             const QString target = folder + QStringLiteral("/small/x.png");
             if (!WriteFile(target, EarlierPicture()))
                 return QString();
             Fill(folder + QStringLiteral("/small"));
             return target;
         },
         "No space left on device", false, true},
        // Opened without waiting, as the open of a pipe with no reader would wait for good.
        {"a pipe nobody reads",
         [](const QString& folder, auto&) {
             const QString pipe = folder + QStringLiteral("/pipe.png");
             return mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 ? pipe : QString();
         },
         "no program reads the pipe", false, false},
    };
    for (const TBadTarget& bad : cases) {
        ExpectRefused(bad);
        ExpectRefused(bad, SteppedSession);
    }
    if (Skipped.size() == 4) // both, each with both sessions
        GTEST_SKIP() << "no tmpfs could be mounted here (needs root and mount)";
}

// The good cases the failures must not disturb: an earlier picture replaced by a whole one,
// a device written to rather than replaced, a link's target written through it.
TEST_P(SessionWrites, AWholePictureTakesTheTargetsPlace)
{
    struct TSaved
    {
        const char* Option;
        QSize Size; // empty for the error box, whose size is the desktop's
    };
    const TSaved saved[] = {
        {"--save-image", {601, 453}}, {"--save-window", {692, 453}}, {"--save-error-box", {}}};
    for (const TSaved& save : saved) {
        SCOPED_TRACE(save.Option);
        const QTemporaryDir scratch;
        const QString picture = scratch.filePath(QStringLiteral("picture.png"));
        const QString link = scratch.filePath(QStringLiteral("link.png"));
        const QString linked = scratch.filePath(QStringLiteral("linked.png"));
        ASSERT_TRUE(WriteFile(picture, EarlierPicture()));
        ASSERT_TRUE(WriteFile(linked, EarlierPicture()));
        ASSERT_TRUE(QFile::link(linked, link));
        const QString null = CharacterDevice(scratch.path(), "null", 3);
        ASSERT_FALSE(null.isEmpty());
        const QStringList before = Listing(scratch.path());

        for (const QString& target : {picture, link, null}) {
            const TProgramResult result =
                RunUnseen(Program(), {"--session", Session, save.Option, target});
            EXPECT_EQ(result.ExitCode, 0) << target.toStdString();
            EXPECT_EQ(result.Errors.toStdString(), "") << target.toStdString();
        }
        const QImage written(picture);
        ASSERT_FALSE(written.isNull());
        if (!save.Size.isEmpty()) {
            EXPECT_EQ(written.size(), save.Size);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(Contents(linked), Contents(picture)) << "not written through the link";
        EXPECT_TRUE(IsCharacterDevice(null));
        EXPECT_EQ(Listing(scratch.path()), before);
    }
}

// A pipe is written straight, whole, to the program that reads it.
TEST_P(SessionWrites, APipeWithAReaderTakesThePictureWhole)
{
    for (const char* option : SaveOptions) {
        SCOPED_TRACE(option);
        const QTemporaryDir scratch;
        const QString pipe = scratch.filePath(QStringLiteral("pipe.png"));
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QProcess reader;
        reader.setStandardOutputFile(scratch.filePath(QStringLiteral("read.png")));
        reader.start(QStringLiteral("cat"), {pipe});
        ASSERT_TRUE(reader.waitForStarted());
        const TProgramResult result = RunUnseen(Program(), {"--session", Session, option, pipe});
        EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        ASSERT_TRUE(reader.waitForFinished(10000));
        EXPECT_FALSE(QImage(scratch.filePath(QStringLiteral("read.png"))).isNull());
    }
}

// Lost output: a full device or a closed stream where the program writes its lines.
struct TLostOutput
{
    const char* Name;
    QStringList Arguments;
    enum
    {
        OutputFull,
        OutputClosed,
        ErrorsFull
    } Where;
    int ExitCode;
    const char* Says; // how the one line on standard error starts, when that is still there
};

TEST_P(SessionWrites, OutputThatCouldNotBeWrittenIsNotSuccess)
{
    const TLostOutput cases[] = {
        {"help, full",
         {"--help"},
         TLostOutput::OutputFull,
         3,
         ": cannot write standard output: No space left on device\n"},
        {"version, closed",
         {"--version"},
         TLostOutput::OutputClosed,
         3,
         ": cannot write standard output: Bad file descriptor\n"},
        // Each error line is flushed as it is told, so the reason may be gone by the end.
        {"error lines, full",
         {"--session", Session},
         TLostOutput::OutputFull,
         3,
         ": cannot write standard output"},
        {"error lines, closed",
         {"--session", Session},
         TLostOutput::OutputClosed,
         3,
         ": cannot write standard output"},
        // Nothing to say, so nothing lost.
        {"nothing to say, closed", {"--session", "draw"}, TLostOutput::OutputClosed, 0, ""},
        {"trace, full", {"--trace", "--session", "draw"}, TLostOutput::ErrorsFull, 3, ""},
        {"bad input, full", {"--session", "bogus"}, TLostOutput::ErrorsFull, 2, ""},
    };
    for (const TLostOutput& lost : cases) {
        SCOPED_TRACE(lost.Name);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        if (lost.Where == TLostOutput::OutputFull)
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        if (lost.Where == TLostOutput::OutputClosed)
            process.setChildProcessModifier([] { close(STDOUT_FILENO); });
        if (lost.Where == TLostOutput::ErrorsFull)
            process.setStandardErrorFile(QStringLiteral("/dev/full"));
        process.start(Program(), lost.Arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), lost.ExitCode);
        if (lost.Where != TLostOutput::ErrorsFull) {
            const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
            if (*lost.Says == '\0') {
                EXPECT_EQ(errors.toStdString(), "");
            } else {
                EXPECT_TRUE(errors.startsWith(Name() + QLatin1String(lost.Says)))
                    << errors.toStdString();
                EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, SessionWrites, testing::Values(2, 1, 3), ProgramTestName);

} // namespace
