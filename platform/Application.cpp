#include "Application.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QCollator>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

struct TApplication::TDesktop
{
    QApplication Qt;
    TDesktop(int& argc, char** argv) : Qt(argc, argv) {}
};

namespace {

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// The offscreen platform warns each time a fixed-size window is shown; it means nothing here.
void QuietOffscreenMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

std::string ProgramName(char** argv)
{
    return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : ArgumentCount(argc), Arguments(argv) {}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize(TDisplay display)
{
    // A host such as a test may have opened the desktop already.
    if (QCoreApplication::instance() == nullptr) {
        if (!HasDisplay() && display == TDisplay::OffscreenWhenMissing)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt would abort with a core dump; a person deserves one plain line.
        if (!HasDisplay()) {
            std::fprintf(stderr, "%s: found no display to open its window on\n",
                         ProgramName(Arguments).c_str());
            std::exit(1);
        }
        Desktop = std::make_unique<TDesktop>(ArgumentCount, Arguments);
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qInstallMessageHandler(QuietOffscreenMessages);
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
    } catch (const std::exception& failure) {
        ShowException(failure);
    } catch (...) {
        ShowException(std::runtime_error("An unknown failure stopped the last action"));
    }
}

void TApplication::ShowException(const std::exception& failure)
{
    QWidget* parent = QApplication::activeWindow();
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
