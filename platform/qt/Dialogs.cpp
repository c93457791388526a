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

#include <xcb/xcb.h>
// The C header names a field after a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Null off X.
xcb_connection_t* XServer()
{
    const auto* const x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The X keyboard's keys that are down now, by key code, as Qt gives it as a key's native
// scan code; none off X.
std::set<quint32> KeysDownNow()
{
    std::set<quint32> down;
    xcb_connection_t* const connection = XServer();
    if (connection == nullptr)
        return down;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), std::free);
    if (!keymap)
        return down;
    for (quint32 code = 0; code < 8 * sizeof keymap->keys; ++code)
        if ((keymap->keys[code / 8] >> (code % 8) & 1) != 0)
            down.insert(code);
    return down;
}

} // namespace

// With the X server's repeats made presses alone (RepeatHeldKeysWithoutReleases), a key held
// from before the box opened reaches it as presses that Qt does not mark as repeats: the
// keys down as it opens are ignored until let go.
class THeldKeysIgnored::TFilter : public QObject
{
public:
    explicit TFilter(QWidget& box) : Box(box), HeldBefore(KeysDownNow())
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
            if (!key.isAutoRepeat())
                HeldBefore.erase(key.nativeScanCode());
            Released[key.key()] = key.timestamp();
            return false;
        }
        // With a screen reader, Qt's accessibility bridge holds each key for it and then sends
        // the key again with no time: four presses of an arrow were one press then.
        const auto release = Released.find(key.key());
        return key.isAutoRepeat() || HeldBefore.contains(key.nativeScanCode()) ||
               (key.timestamp() != 0 && release != Released.end() &&
                release->second == key.timestamp());
    }

private:
    QWidget& Box;
    std::set<quint32> HeldBefore;    // keys down as the box opened, and not yet let go
    std::map<int, quint64> Released; // when each key was last let go
};

THeldKeysIgnored::THeldKeysIgnored(QWidget& box) : Filter(std::make_unique<TFilter>(box)) {}

THeldKeysIgnored::~THeldKeysIgnored() = default;

void RepeatHeldKeysWithoutReleases()
{
    xcb_connection_t* const connection = XServer();
    if (connection == nullptr)
        return;
    // Loaded by Qt's X11 plugin, and not linked, so that no other display loads it.
    constexpr const char* keyboard = "libxcb-xkb.so.1";
    auto* const ask =
        LoadedFunction<decltype(xcb_xkb_per_client_flags)>(keyboard, "xcb_xkb_per_client_flags");
    auto* const reply = LoadedFunction<decltype(xcb_xkb_per_client_flags_reply)>(
        keyboard, "xcb_xkb_per_client_flags_reply");
    if (ask == nullptr || reply == nullptr)
        return;
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    std::free(
        reply(connection, ask(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
}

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

namespace {

// Kept by the window it asks over from one question to the next, as building one, its
// label's text layout above all, cost a press most of its time. Its window goes with each
// showing, as the colour dialog's does.
class TQuestionBox : public QMessageBox
{
public:
    static constexpr const char* Name = "gableton-question";

    explicit TQuestionBox(QWidget* over)
        : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), QString(),
                      QMessageBox::NoButton, over)
    {
        setObjectName(QLatin1String(Name));
    }

    // The box over that window, made on its first question; or, over none, one of its own.
    static TQuestionBox& Over(QWidget* over, std::unique_ptr<TQuestionBox>& alone)
    {
        if (over == nullptr) {
            alone = std::make_unique<TQuestionBox>(nullptr);
            return *alone;
        }
        if (auto* kept =
                over->findChild<TQuestionBox*>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
            return *kept;
        return *new TQuestionBox(over); // the window's child
    }

    void Ask(const QString& text, const std::vector<TMsgDlgBtn>& buttons)
    {
        // Unchanged, the label keeps its layout.
        if (this->text() != text)
            setText(text);
        if (buttons != Buttons) {
            for (QPushButton* button : Made) {
                removeButton(button);
                button->deleteLater();
            }
            Made.clear();
            for (const TMsgDlgBtn button : buttons) {
                const TButtonLook look = LookOf(button);
                Made.push_back(addButton(QString::fromUtf8(look.Caption), look.Role));
            }
            setEscapeButton(Made.back());
            Buttons = buttons;
        }
        // The focus and Return on the first button again, however it was answered before.
        setDefaultButton(Made.front());
        // Where the first showing opened over its owner, which a window manager's frame
        // would otherwise push further each time the window is made anew.
        if (Placed && parentWidget() != nullptr)
            setGeometry(QRect(parentWidget()->geometry().topLeft() + Offset, size()));
    }

    void DropWindow()
    {
        if (!Placed && parentWidget() != nullptr) {
            Offset = geometry().topLeft() - parentWidget()->geometry().topLeft();
            Placed = true;
        }
        destroy();
    }

    // The buttons as made, in the order asked.
    std::vector<QPushButton*> Made;

private:
    std::vector<TMsgDlgBtn> Buttons;
    bool Placed = false;
    QPoint Offset;
};

} // namespace

TModalResult MessageDlg(std::string_view text, TMsgDlgType,
                        std::initializer_list<TMsgDlgBtn> buttons, int)
{
    if (buttons.size() == 0)
        return TModalResult::mrNone;
    QWidget* const over = WindowToAskOver();
    std::unique_ptr<TQuestionBox> alone;
    TQuestionBox& box = TQuestionBox::Over(over, alone);
    box.Ask(ToQString(text), std::vector<TMsgDlgBtn>(buttons));
    TDesktopWatcher* const watcher = WatcherOfWindow(over);
    if (watcher != nullptr)
        watcher->Asked(text);
    QAbstractButton* clicked = nullptr;
    const QMetaObject::Connection told =
        QObject::connect(&box, &QMessageBox::buttonClicked,
                         [&clicked](QAbstractButton* button) { clicked = button; });
    {
        const THeldKeysIgnored held(box);
        box.exec();
    }
    QObject::disconnect(told);
    box.DropWindow();
    TModalResult answer = LookOf(*std::prev(buttons.end())).Result;
    for (std::size_t i = 0; i < box.Made.size(); ++i)
        if (box.Made[i] == clicked)
            answer = LookOf(std::data(buttons)[i]).Result;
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
