#include "Dialogs.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <vector>

TColorDialog::TColorDialog(TForm& owner) : Owner(owner) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute()
{
    if (!Dialog) {
        Dialog = std::make_unique<QColorDialog>(Owner.Handle());
        // Qt's own dialog looks and answers the same on every desktop, scripts included.
        Dialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    Dialog->setCurrentColor(ToQColor(Color));
    const bool confirmed = Dialog->exec() == QDialog::Accepted;
    if (confirmed)
        Color = FromQColor(Dialog->selectedColor());
    if (TDesktopWatcher* watcher = WatcherOf(Owner))
        watcher->ColourChosen(confirmed ? std::optional(Color) : std::nullopt);
    return confirmed;
}

namespace {

struct TButtonLook
{
    const char* Caption;
    QMessageBox::ButtonRole Role;
    TModalResult Result;
};

TButtonLook LookOf(TMsgDlgBtn button)
{
    switch (button) {
    case TMsgDlgBtn::mbYes:
        return {"&Yes", QMessageBox::YesRole, TModalResult::mrYes};
    case TMsgDlgBtn::mbNo:
        return {"&No", QMessageBox::NoRole, TModalResult::mrNo};
    }
    return {"", QMessageBox::NoRole, TModalResult::mrNone};
}

// The box is kept by the window it asks over, as building one costs about as much as the
// rest of a press; it is made anew when another question or other buttons are asked for.
QMessageBox& KeptQuestionBox(const QString& text, const std::vector<TButtonLook>& looks)
{
    static const char* const name = "gableton-question";
    QWidget* over = WindowToAskOver();
    // Just after it closed, the kept box itself may still count as the active window.
    if (over != nullptr && over->objectName() == QLatin1String(name))
        over = over->parentWidget();
    QStringList captions;
    for (const TButtonLook& look : looks)
        captions << QString::fromUtf8(look.Caption);
    if (over != nullptr)
        if (auto* kept =
                over->findChild<QMessageBox*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
            if (kept->text() == text && kept->property(name).toStringList() == captions)
                return *kept;
            kept->setObjectName(QString());
            kept->deleteLater();
        }
    // Owned by the window it asks over, as Qt's children are.
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), text,
                                QMessageBox::NoButton, over);
    box->setObjectName(QLatin1String(name));
    box->setProperty(name, captions);
    for (const TButtonLook& look : looks)
        box->addButton(QString::fromUtf8(look.Caption), look.Role);
    return *box;
}

} // namespace

TModalResult MessageDlg(std::string_view text, TMsgDlgType,
                        std::initializer_list<TMsgDlgBtn> buttons, int)
{
    std::vector<TButtonLook> looks;
    for (const TMsgDlgBtn button : buttons)
        looks.push_back(LookOf(button));
    if (looks.empty())
        return TModalResult::mrNone;
    QMessageBox& box = KeptQuestionBox(ToQString(text), looks);
    // Without a window to keep it, the box is the caller's for this question only.
    const std::unique_ptr<QMessageBox> owned(box.parent() == nullptr ? &box : nullptr);
    std::vector<QPushButton*> made;
    for (const TButtonLook& look : looks)
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QString::fromUtf8(look.Caption))
                made.push_back(static_cast<QPushButton*>(button));
    // Set afresh each time: the first button has the focus and Enter, the last Escape,
    // whatever was pressed the time before.
    box.setDefaultButton(made.front());
    box.setEscapeButton(made.back());
    TDesktopWatcher* const watcher = WatcherOfWindow(QApplication::activeWindow());
    if (watcher != nullptr)
        watcher->Asked(text);
    QAbstractButton* clicked = nullptr;
    const QMetaObject::Connection told =
        QObject::connect(&box, &QMessageBox::buttonClicked,
                         [&clicked](QAbstractButton* button) { clicked = button; });
    box.exec();
    QObject::disconnect(told);
    TModalResult answer = looks.back().Result;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i] == clicked)
            answer = looks[i].Result;
    if (watcher != nullptr)
        watcher->Answered(answer);
    return answer;
}

void ShowMessage(std::string_view text)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), ToQString(text),
                    QMessageBox::Ok, WindowToAskOver());
    box.exec();
}
