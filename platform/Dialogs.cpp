#include "Dialogs.h"
#include "QtBridge.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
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
    if (Dialog->exec() != QDialog::Accepted)
        return false;
    Color = FromQColor(Dialog->selectedColor());
    return true;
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
    box.exec();
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return results.back().second;
}

void ShowMessage(std::string_view text)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), ToQString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
