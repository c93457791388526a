#include "Automation.h"
#include "Console.h"
#include "OutputWait.h"
#include "QtBridge.h"
#include "WalkWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <exception>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SavePicture(const QPixmap& picture, const std::string& path);
QPixmap AtItsOwnPixels(QWidget& widget);

} // namespace

// Answers each modal box once it is on screen, from the event loop it runs.
class TAutomation::TWatcher : public QObject
{
public:
    explicit TWatcher(TDialogAnswers answers) : Answers(std::move(answers))
    {
        qApp->installEventFilter(this);
    }
    ~TWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog != nullptr && dialog->isModal())
                QTimer::singleShot(0, this, [this, box = QPointer<QDialog>(dialog)] {
                    if (box && box->isVisible())
                        AnswerGuarded(*box);
                });
        }
        return false;
    }

public:
    // The first failure of an answer since the last call, raised again.
    void RaiseFailure()
    {
        if (const std::exception_ptr failure = std::exchange(Failure, nullptr))
            std::rethrow_exception(failure);
    }

private:
    // Runs from Qt's timer, which no exception may leave.
    void AnswerGuarded(QDialog& dialog) noexcept
    {
        try {
            Answer(dialog);
        } catch (...) {
            if (!Failure)
                Failure = std::current_exception();
            try {
                if (dialog.isVisible())
                    dialog.reject();
            } catch (...) {
                // Already carrying a failure; the box's own loop still ends with the handler.
            }
        }
    }

    void Answer(QDialog& dialog)
    {
        if (auto* colours = qobject_cast<QColorDialog*>(&dialog)) {
            const auto chosen =
                Answers.Colour ? Answers.Colour(FromQColor(colours->currentColor())) : std::nullopt;
            if (chosen) {
                colours->setCurrentColor(ToQColor(*chosen));
                colours->accept();
            } else {
                colours->reject();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            if (box->icon() == QMessageBox::Question) {
                const bool yes = Answers.Confirm && Answers.Confirm(box->text().toStdString());
                ClickButtonWithRole(*box, yes ? QMessageBox::YesRole : QMessageBox::NoRole);
            } else if (box->icon() == QMessageBox::Information) {
                if (Answers.Inform)
                    Answers.Inform(box->text().toStdString());
                box->accept();
            } else {
                if (Answers.Error)
                    Answers.Error(box->windowTitle().toStdString(), box->text().toStdString());
                if (!Answers.ErrorBoxImage.empty())
                    SavePicture(AtItsOwnPixels(*box), Answers.ErrorBoxImage);
                box->accept();
            }
        } else {
            dialog.reject();
        }
    }

    static void ClickButtonWithRole(QMessageBox& box, QMessageBox::ButtonRole role)
    {
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == role) {
                button->click();
                return;
            }
        box.reject();
    }

    TDialogAnswers Answers;
    std::exception_ptr Failure;
};

TAutomation::TAutomation(TDialogAnswers answers)
    : Watcher(std::make_unique<TWatcher>(std::move(answers)))
{
}

TAutomation::~TAutomation() = default;

void TAutomation::Press(const TButton& button)
{
    QWidget* widget = button.Handle();
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    Watcher->RaiseFailure();
}

namespace {

std::string Reason(const QFileDevice& file)
{
    return file.errorString().toStdString();
}

// Renaming a file over a device or a pipe would replace it, not write to it.
bool IsDeviceOrPipe(const QFileInfo& target)
{
    return target.exists() && !target.isFile() && !target.isDir();
}

void WriteAll(QFileDevice& file, const QByteArray& bytes, const std::string& path)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EWriteError(path, Reason(file));
}

// A reader that goes away is a write that failed, told as such, not a SIGPIPE that ends the
// program unseen.
class TBrokenPipeAsFailure
{
public:
    TBrokenPipeAsFailure()
    {
        sigemptyset(&Pipe);
        sigaddset(&Pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &Pipe, &Before);
    }
    ~TBrokenPipeAsFailure()
    {
        if (sigismember(&Before, SIGPIPE) == 0) {
            const timespec now = {};
            while (sigtimedwait(&Pipe, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &Before, nullptr);
    }
    TBrokenPipeAsFailure(const TBrokenPipeAsFailure&) = delete;
    TBrokenPipeAsFailure& operator=(const TBrokenPipeAsFailure&) = delete;

private:
    sigset_t Pipe = {};
    sigset_t Before = {};
};

// Opened without waiting, as the open of a pipe that no program reads would wait for good,
// with the signals held back. A reader that is slow is waited for as the program's own
// output is.
void WriteStraight(const QByteArray& bytes, const std::string& path)
{
    const int opened = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        struct stat status = {};
        const bool pipe = ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
        throw EWriteError(path, errno == ENXIO && pipe ? "no program reads the pipe"
                                                       : std::strerror(errno));
    }
    const struct TClosed
    {
        int Descriptor;
        ~TClosed() { ::close(Descriptor); }
    } closed{opened};
    const TBrokenPipeAsFailure told;
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t written = ::write(opened, bytes.constData() + at,
                                        static_cast<std::size_t>(bytes.size() - at));
        if (written >= 0)
            at += written;
        else if (errno == EAGAIN)
            WaitForOutput(opened);
        else if (errno != EINTR)
            throw EWriteError(path, std::strerror(errno));
    }
}

void SavePicture(const QPixmap& picture, const std::string& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw EWriteError(path, "the picture could not be made into a PNG");

    const QString name = QString::fromStdString(path);
    const QFileInfo target(name);
    if (target.isDir())
        throw EWriteError(path, std::strerror(EISDIR));
    if (IsDeviceOrPipe(target)) {
        WriteStraight(png, path);
        return;
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(path, Reason(file));
    // Checked here: Qt 6.4's commit() renames even when the last buffered write failed.
    WriteAll(file, png, path);
    if (::fsync(file.handle()) != 0)
        throw EWriteError(path, std::strerror(errno));
    if (!file.commit())
        throw EWriteError(path, Reason(file));
}

// What the widget shows, one pixel to each of its own, as grab() makes it at 1x: on a
// high-DPI screen too, a saved picture is the one every screen's session saves.
QPixmap AtItsOwnPixels(QWidget& widget)
{
    QPixmap picture(widget.size());
    picture.fill(Qt::transparent);
    widget.render(&picture, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return picture;
}

} // namespace

void SaveScreenImage(const TControl& control, const std::string& path)
{
    SavePicture(AtItsOwnPixels(*control.Handle()), path);
}

void SaveScreenImage(const TForm& form, const std::string& path)
{
    SavePicture(AtItsOwnPixels(*form.Handle()), path);
}

void SaveScreenImage(const TWalkWindow& window, const std::string& path)
{
    SavePicture(AtItsOwnPixels(*window.Handle()), path);
}

void CheckWritable(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    const QFileInfo target(name);
    if (target.isDir())
        throw EWriteError(path, std::strerror(EISDIR));
    if (IsDeviceOrPipe(target)) {
        if (::access(path.c_str(), W_OK) != 0)
            throw EWriteError(path, std::strerror(errno));
        return;
    }
    // Opened and, unwritten, discarded: it finds what makes a temporary file beside the
    // target fail.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(path, Reason(file));
    // The temporary file's name may be cut to fit; the target's is not.
    const long longest =
        ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest > 0 && QFile::encodeName(target.fileName()).size() > longest)
        throw EWriteError(path, std::strerror(ENAMETOOLONG));
}
