#include "Application.h"
#include "Accessible.h"
#include "Display.h"
#include "Icon.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

struct TApplication::TDesktop
{
    QApplication Qt;
    TDesktop(int& argc, char** argv) : Qt(argc, argv) {}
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
class EUnknownFailure : public std::exception
{
public:
    const char* what() const noexcept override
    {
        return "An unknown failure stopped the last action";
    }
};

void ShowQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (IsHarmless(message))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

std::string ProgramName(char** argv)
{
    return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
}

// The program's icon is what its resources hold under :/icon, every size of it; its desktop
// entry has its name, so that docks and task bars group its windows with the entry.
void ShowAsDesktopProgram()
{
    const QIcon icon = IconFromFolder(QStringLiteral(":/icon"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    UseAccessibleRoles();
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
    // A host such as a test may have opened the desktop already.
    if (QCoreApplication::instance() == nullptr) {
        // Qt would abort with a core dump; a person deserves one plain line.
        const TDisplayChoice choice = ChooseDisplay(display == TDisplay::OffscreenWhenMissing);
        if (choice.Platform.empty()) {
            std::fprintf(stderr, "%s: %s\n", ProgramName(Arguments).c_str(),
                         choice.Problem.c_str());
            std::exit(1);
        }
        qputenv("QT_QPA_PLATFORM", choice.Platform.c_str());
        Desktop = std::make_unique<TDesktop>(ArgumentCount, Arguments);
    }
    ShowAsDesktopProgram();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    Forms.push_back(std::move(form));
    if (Forms.back()->OnCreate)
        Dispatch(Forms.back()->OnCreate);
}

int TApplication::Run()
{
    if (MainForm() == nullptr)
        return 0;
    MainForm()->Show();
    const int exitCode = QApplication::exec();
    DestroyForms();
    return exitCode;
}

void TApplication::DestroyForms() noexcept
{
    while (!Forms.empty()) {
        if (Forms.back()->OnDestroy)
            Dispatch(Forms.back()->OnDestroy);
        Forms.pop_back();
    }
}

TForm* TApplication::MainForm() const
{
    return Forms.empty() ? nullptr : Forms.front().get();
}

std::string TApplication::Title() const
{
    return QCoreApplication::applicationName().toStdString();
}

void TApplication::Dispatch(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const EAbort&) {
        // Given up on purpose: nothing to show.
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    } catch (...) {
        ShowFailure(EUnknownFailure());
    }
}

// Showing the box takes memory and Qt; when that fails too, one plain line is all that is
// left, written without allocating.
void TApplication::ShowFailure(const std::exception& failure) noexcept
{
    try {
        if (OnException)
            OnException(failure);
        else
            ShowException(failure);
    } catch (...) {
        const char* const path =
            Arguments != nullptr && Arguments[0] != nullptr ? Arguments[0] : "";
        const char* const program = std::strrchr(path, '/');
        std::fprintf(stderr, "%s: %s\n", program != nullptr ? program + 1 : path, failure.what());
        std::fflush(stderr);
    }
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
