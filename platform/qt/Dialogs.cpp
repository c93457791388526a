#include "Dialogs.h"
#include "Accessible.h"
#include "Application.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <map>
#include <vector>

class THeldKeysIgnored::TFilter : public QObject
{
public:
    explicit TFilter(QWidget& box) : Box(box)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &Box)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!press) {
            Released[key.key()] = key.timestamp();
            return false;
        }
        // With a screen reader, Qt's accessibility bridge holds each key for it and then sends
        // the key again with no time: four presses of an arrow were one press then.
        const auto release = Released.find(key.key());
        return key.isAutoRepeat() || (key.timestamp() != 0 && release != Released.end() &&
                                      release->second == key.timestamp());
    }

private:
    QWidget& Box;
    std::map<int, quint64> Released; // when each key was last let go
};

THeldKeysIgnored::THeldKeysIgnored(QWidget& box) : Filter(std::make_unique<TFilter>(box)) {}

THeldKeysIgnored::~THeldKeysIgnored() = default;

TColorDialog::TColorDialog(TForm& owner) : Owner(owner) {}

TColorDialog::~TColorDialog() = default;

namespace {

QString SpokenColour(const QColor& colour)
{
    return QStringLiteral("red %1, green %2, blue %3")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

// Its window, and with it its place among the program's windows for assistive technology,
// goes when it closes, and is made again for the next showing.
class TColourDialog : public QColorDialog
{
public:
    using QColorDialog::QColorDialog;
    void DropWindow() { destroy(); }
};

} // namespace

bool TColorDialog::Execute()
{
    if (!Dialog) {
        Dialog = std::make_unique<TColourDialog>(Owner.Handle());
        // Qt's own dialog looks and answers the same on every desktop, scripts included.
        Dialog->setOption(QColorDialog::DontUseNativeDialog);
        // Its grids of colours tell a screen reader nothing of their cells, so the colour
        // chosen there (Space or a click), or in the fields beside them, is announced.
        QObject::connect(Dialog.get(), &QColorDialog::currentColorChanged, Dialog.get(),
                         [dialog = Dialog.get()](const QColor& colour) {
                             if (dialog->isVisible())
                                 Announce(*dialog,
                                          QStringLiteral("Chosen: ") + SpokenColour(colour));
                         });
    }
    // The inside of the window, which a window manager's frame leaves where it is asked for.
    if (Placed)
        Dialog->setGeometry(QRect(QPoint(Left, Top), Dialog->size()));
    Dialog->setCurrentColor(ToQColor(Color));
    bool confirmed = false;
    {
        const THeldKeysIgnored held(*Dialog);
        confirmed = Dialog->exec() == QDialog::Accepted;
    }
    // A window shown again opened a frame's size lower and further right each time under a
    // window manager, and a closed one stayed in the accessibility tree: so the window goes
    // with each showing, and the next is made where the first opened.
    if (!Placed) {
        const QPoint at = Dialog->geometry().topLeft();
        Left = at.x();
        Top = at.y();
        Placed = true;
    }
    static_cast<TColourDialog&>(*Dialog).DropWindow();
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
    std::vector<TButtonLook> looks;
    for (const TMsgDlgBtn button : buttons)
        looks.push_back(LookOf(button));
    if (looks.empty())
        return TModalResult::mrNone;
    QWidget* const over = WindowToAskOver();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), ToQString(text),
                    QMessageBox::NoButton, over);
    std::vector<QPushButton*> made;
    for (const TButtonLook& look : looks)
        made.push_back(box.addButton(QString::fromUtf8(look.Caption), look.Role));
    box.setDefaultButton(made.front());
    box.setEscapeButton(made.back());
    TDesktopWatcher* const watcher = WatcherOfWindow(over);
    if (watcher != nullptr)
        watcher->Asked(text);
    QAbstractButton* clicked = nullptr;
    const QMetaObject::Connection told =
        QObject::connect(&box, &QMessageBox::buttonClicked,
                         [&clicked](QAbstractButton* button) { clicked = button; });
    const THeldKeysIgnored held(box);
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
    const THeldKeysIgnored held(box);
    box.exec();
}
