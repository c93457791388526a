#include "Dialogs.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>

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

} // namespace

TModalResult MessageDlg(std::string_view text, TMsgDlgType,
                        std::initializer_list<TMsgDlgBtn> buttons, int)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), ToQString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, TModalResult>> results;
    for (const TMsgDlgBtn button : buttons) {
        const TButtonLook look = LookOf(button);
        QPushButton* made = box.addButton(QString::fromUtf8(look.Caption), look.Role);
        results.emplace_back(made, look.Result);
    }
    if (results.empty())
        return TModalResult::mrNone;
    box.setDefaultButton(static_cast<QPushButton*>(results.front().first));
    box.setEscapeButton(results.back().first);
    TDesktopWatcher* const watcher = WatcherOfWindow(QApplication::activeWindow());
    if (watcher != nullptr)
        watcher->Asked(text);
    box.exec();
    TModalResult answer = results.back().second;
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button) {
            answer = result;
            break;
        }
    if (watcher != nullptr)
        watcher->Answered(answer);
    return answer;
}
