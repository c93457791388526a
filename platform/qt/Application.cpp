#include "Application.h"
#include "Accessible.h"
#include "CommandLine.h"
#include "Console.h"
#include "Display.h"
#include "FixedSize.h"
#include "Icon.h"
#include "OutputWait.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <pwd.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

struct TApplication::TDesktop
{
    QApplication Qt;
    TDesktop(int& argc, char** argv) : Qt(argc, argv) {}
};

// The signals that end the program, blocked before Qt starts its threads, which inherit
// that, and read from a descriptor in the event loop, so no handler runs between two
// instructions of the program.
class TSignals
{
public:
    TSignals()
    {
        sigemptyset(&Caught);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction action = {};
            if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
                sigaddset(&Caught, signal);
        }
        Blocked = pthread_sigmask(SIG_BLOCK, &Caught, &Before) == 0;
        if (Blocked)
            Descriptor = signalfd(-1, &Caught, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~TSignals()
    {
        Notifier.reset();
        // Taken and dropped: unblocked, one left waiting would end the program now, before
        // what it has to write at its end.
        while (Take() != 0) {
        }
        if (Descriptor >= 0)
            ::close(Descriptor);
        Release();
    }
    TSignals(const TSignals&) = delete;
    TSignals& operator=(const TSignals&) = delete;

    // Once the desktop is open: tells each signal as the event loop, or a wait for output,
    // finds it.
    void Watch(const std::function<void()>& told)
    {
        if (Descriptor < 0)
            return;
        Notifier = std::make_unique<QSocketNotifier>(Descriptor, QSocketNotifier::Read);
        QObject::connect(Notifier.get(), &QSocketNotifier::activated, told);
        DuringOutput.emplace(Descriptor, told);
    }
    // The number of a signal that came, or 0.
    int Take()
    {
        signalfd_siginfo info = {};
        if (Descriptor < 0 || ::read(Descriptor, &info, sizeof info) != sizeof info)
            return 0;
        return static_cast<int>(info.ssi_signo);
    }
    // The signals act as they did before.
    void Release()
    {
        DuringOutput.reset();
        if (Notifier)
            Notifier->setEnabled(false);
        if (Blocked)
            pthread_sigmask(SIG_SETMASK, &Before, nullptr);
        Blocked = false;
    }

private:
    sigset_t Caught = {};
    sigset_t Before = {};
    bool Blocked = false;
    int Descriptor = -1;
    std::unique_ptr<QSocketNotifier> Notifier;
    std::optional<TSignalsDuringOutput> DuringOutput;
};

namespace {

// Qt's messages that mean nothing for these programs, known by their exact text: the
// offscreen platform's at each fixed-size window shown and each window raised (the Walk
// window of --step), and the runtime folder Qt falls
// back on when none is set (the programs keep nothing there).
bool IsHarmless(const QString& message)
{
    static const QLatin1String runtimeFolder("QStandardPaths: XDG_RUNTIME_DIR not set, "
                                             "defaulting to '");
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        message == QLatin1String("This plugin does not support raise()"))
        return true;
    if (!message.startsWith(runtimeFolder))
        return false;
    // The folder as Qt names it: the user's own in the temporary folder.
    const passwd* const user = getpwuid(geteuid());
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") +
                           QString::fromLocal8Bit(user != nullptr ? user->pw_name : "");
    return message == runtimeFolder + folder + QLatin1Char('\'');
}

// What stopped a handler when it was not a std::exception; its text needs no memory.
void ShowQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (IsHarmless(message))
        return;
    // Qt quotes what it was given, an environment variable's value say: escaped, line by
    // line, as on the program's own lines.
    const QString text = qFormatLogMessage(type, context, message);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.replace(QLatin1Char('\t'), QStringLiteral("  "));
        WriteOut(TStream::Error, Printable(line.toStdString()) + '\n');
    }
}

std::string ProgramName(char** argv)
{
    return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
}

// Asking Qt for a font family loads the desktop's whole font configuration, which costs as
// much again as starting Qt; so the fonts are checked when something is first drawn, when
// Qt loads that configuration anyway, and a program that draws no text never pays for it.
class TFontCheck : public QObject
{
public:
    TFontCheck(QObject& application, std::string program)
        : QObject(&application), Program(std::move(program))
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
            if (const std::string warning = MissingFontsWarning(); !warning.empty())
                TellError(Program, "warning: " + warning);
        }
        return false;
    }

private:
    const std::string Program;
};

// The program's icon is what its resources hold under :/icon, every size of it; its desktop
// entry has its name, so that docks and task bars group its windows with the entry.
void ShowAsDesktopProgram()
{
    const QIcon icon = IconFromFolder(QStringLiteral(":/icon"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    RepeatHeldKeysWithoutReleases();
    UseAccessibleRoles();
    KeepFixedSizeWindowsUnmaximized(*qApp);
}

void CheckFontsWhenFirstDrawing(const std::string& program)
{
    static const char* const name = "gableton-font-check";
    QCoreApplication& application = *QCoreApplication::instance();
    if (application.findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return;
    auto* const check = new TFontCheck(application, program); // the application's child
    check->setObjectName(QLatin1String(name));
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : ArgumentCount(argc), Arguments(argv) {}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize(TDisplay display)
{
    // Before Qt starts, as it speaks while starting.
    qInstallMessageHandler(ShowQtMessage);
    Signals = std::make_unique<TSignals>();
    // A host such as a test may have opened the desktop already.
    if (QCoreApplication::instance() == nullptr) {
        // Qt takes its -platform and -display over the environment, so the probe does too.
        if (const auto platform = QtOptionValue(ArgumentCount, Arguments, "platform"))
            setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
        if (const auto display = QtOptionValue(ArgumentCount, Arguments, "display"))
            setenv("DISPLAY", display->c_str(), 1);
        // Qt would abort with a core dump; a person deserves one plain line.
        const TDisplayChoice choice = ChooseDisplay(display == TDisplay::OffscreenWhenMissing);
        if (choice.Platform.empty()) {
            TellError(ProgramName(Arguments), choice.Problem);
            std::exit(ExitNoDisplay);
        }
        qputenv("QT_QPA_PLATFORM", choice.Platform.c_str());
        // The probe's connection goes with choice, only after Qt has connected.
        Desktop = std::make_unique<TDesktop>(ArgumentCount, Arguments);
    }
    Signals->Watch([this] { TakeSignal(); });
    ShowAsDesktopProgram();
    CheckFontsWhenFirstDrawing(ProgramName(Arguments));
}

int TApplication::Run()
{
    if (MainForm() == nullptr)
        return 0;
    MainForm()->Show();
    const int exitCode = QApplication::exec();
    DestroyForms();
    // One that came as the loop ended still counts.
    return ExitCode(exitCode);
}

bool TApplication::Ending()
{
    TakeSignal();
    return EndedBy != 0;
}

int TApplication::ExitCode(int code)
{
    return Ending() ? 128 + EndedBy : code;
}

void TApplication::TakeSignal()
{
    if (Signals == nullptr || EndedBy != 0)
        return;
    EndedBy = Signals->Take();
    if (EndedBy == 0)
        return;
    Signals->Release();
    QCoreApplication::exit(128 + EndedBy);
}

bool TApplication::StaysAfterSession() const
{
    return false;
}

std::string TApplication::Title() const
{
    return QCoreApplication::applicationName().toStdString();
}

void TApplication::ShowException(const std::exception& failure)
{
    QWidget* parent = WindowToAskOver();
    if (parent == nullptr && MainForm() != nullptr)
        parent = MainForm()->Handle();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                    ToQString(ErrorText(failure.what())), QMessageBox::Ok, parent);
    if (Watcher != nullptr)
        Watcher->ErrorShown(ErrorText(failure.what()));
    const THeldKeysIgnored held(box);
    box.exec();
}

// "Sorts after" in the Unicode collation: letters, digits and closing brackets do,
// while the marks that end a sentence ('.', '!', '?') do not.
std::string TApplication::ErrorText(std::string_view message)
{
    std::string text(message);
    if (text.empty())
        return text;
    const QString qtext = ToQString(text);
    const QCollator collator{QLocale(QLocale::English)};
    if (collator.compare(qtext.right(1), QStringLiteral(".")) > 0)
        text += '.';
    return text;
}
