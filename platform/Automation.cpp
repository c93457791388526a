#include "Automation.h"
#include "QtBridge.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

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
                        Answer(*box);
                });
        }
        return false;
    }

private:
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
                    box->grab().save(QString::fromStdString(Answers.ErrorBoxImage), "PNG");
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
}

bool SaveScreenImage(const TControl& control, const std::string& path)
{
    return control.Handle()->grab().save(QString::fromStdString(path), "PNG");
}

bool SaveScreenImage(const TForm& form, const std::string& path)
{
    return form.Handle()->grab().save(QString::fromStdString(path), "PNG");
}
