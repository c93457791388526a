#include "WalkWindow.h"
#include "Accessible.h"
#include "Application.h"
#include "QtBridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int Width = 380;
// Room for the frames the window manager puts round both windows.
constexpr int Gap = 16;
// Where a box asked during a walk looks for the form the Walk window stands beside.
constexpr char BesideProperty[] = "gableton-walk-beside";
constexpr char WaitingHint[] = "Step, Finish walk or Finish press to go on.";
constexpr char IdleHint[] = "Press a button in the main window to walk the house.";

QLabel& AddLabel(QVBoxLayout& layout, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text); // the layout's widget owns it
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    layout.addWidget(label);
    return *label;
}

// The place the window takes, moved just enough to lie in room.
QRect FittedInto(QRect place, const QRect& room)
{
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

// Where the form's buttons are on the screen.
QRect ButtonsOf(const QWidget& form)
{
    QRect buttons;
    for (const QAbstractButton* const button : form.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&form))
            buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    return buttons;
}

// The windows of other programs shown on the screen, frames included, as the X server has
// them; nothing elsewhere, as only X11 tells.
std::optional<std::vector<QRect>> OtherProgramsWindows(const QScreen& screen)
{
    const auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return std::nullopt;
    using TTree = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;
    const auto treeOf = [connection](xcb_window_t window) {
        return TTree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                     &std::free);
    };
    // The root's children that hold this program's windows: its frames, or the windows.
    std::set<xcb_window_t> mine;
    xcb_window_t root = XCB_NONE;
    for (const QWidget* const widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowHandle() == nullptr)
            continue;
        for (auto window = static_cast<xcb_window_t>(widget->winId()); window != XCB_NONE;) {
            const TTree tree = treeOf(window);
            if (!tree)
                break;
            root = tree->root;
            if (tree->parent == tree->root) {
                mine.insert(window);
                break;
            }
            window = tree->parent;
        }
    }
    const TTree top = root != XCB_NONE ? treeOf(root) : TTree(nullptr, &std::free);
    if (!top)
        return std::nullopt;
    const double ratio = screen.devicePixelRatio();
    std::vector<QRect> others;
    const xcb_window_t* const children = xcb_query_tree_children(top.get());
    for (int i = 0; i < xcb_query_tree_children_length(top.get()); ++i) {
        if (mine.contains(children[i]))
            continue;
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> shown(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &std::free);
        if (!shown || shown->map_state != XCB_MAP_STATE_VIEWABLE || shown->override_redirect)
            continue;
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> place(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr),
            &std::free);
        if (!place)
            continue;
        const QRect window(
            QPoint(place->x, place->y) / ratio,
            QSize(place->width + 2 * place->border_width, place->height + 2 * place->border_width) /
                ratio);
        // A desktop or a panel spread over the screen is no program's window to keep clear of.
        if (!window.contains(screen.geometry()) && window.intersects(screen.geometry()))
            others.push_back(window);
    }
    return others;
}

} // namespace

// A dialog for its default button: Return presses Step wherever the focus is but on
// another button. Not a modal one: the form beside it stays on show and is repainted.
class TWalkWindow::TDialog : public QDialog
{
public:
    explicit TDialog(TWalkWindow& owner) : Owner(owner)
    {
        setWindowTitle(QStringLiteral("Walk"));
        // It may be made larger, so a window manager offers maximize too.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // Lines of code and trace, read left to right on any desktop; the main window beside
        // it is not mirrored either.
        setLayoutDirection(Qt::LeftToRight);
        auto* layout = new QVBoxLayout(this);
        setProperty(BesideProperty, QVariant::fromValue<QObject*>(Owner.Beside.Handle()));
        Press = &AddLabel(*layout, "press");
        Visitor = &AddLabel(*layout, "visitor");
        // The visitor's fields: a few rows, never the focus, which stays on Step.
        Fields = new QListWidget;
        Fields->setObjectName(QStringLiteral("visitor-fields"));
        Fields->setAccessibleName(QStringLiteral("Visitor"));
        Fields->setSelectionMode(QAbstractItemView::NoSelection);
        Fields->setFocusPolicy(Qt::NoFocus);
        Fields->setWordWrap(true);
        Fields->setFixedHeight(3 * Fields->fontMetrics().lineSpacing() +
                               2 * Fields->frameWidth() + 6);
        layout->addWidget(Fields);
        AddLabel(*layout, "events-caption", QStringLiteral("Events:"));
        Events = new QListWidget;
        Events->setObjectName(QStringLiteral("events"));
        Events->setAccessibleName(QStringLiteral("Events"));
        Events->setSelectionMode(QAbstractItemView::SingleSelection);
        // Long lines wrap rather than being cut: the window is narrow beside the form.
        Events->setWordWrap(true);
        Events->setTextElideMode(Qt::ElideNone);
        Events->setResizeMode(QListView::Adjust);
        Events->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Never the focus: it would take it from Step as rows are added, and a screen reader
        // would follow each new row instead of the step. Rows are still selected by a click.
        Events->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(Events, 1);
        AddLabel(*layout, "current-caption", QStringLiteral("Current event:"));
        Current = &AddLabel(*layout, "current");
        Current->setAccessibleName(QStringLiteral("Current event"));
        Current->setWordWrap(true);
        AddLabel(*layout, "path-caption", QStringLiteral("Call path:"));
        Path = &AddLabel(*layout, "path");
        Path->setWordWrap(true);
        Hint = &AddLabel(*layout, "hint", QString::fromUtf8(IdleHint));
        Hint->setWordWrap(true);
        Hint->setMinimumHeight(2 * Hint->fontMetrics().lineSpacing());
        auto* buttons = new QHBoxLayout;
        layout->addLayout(buttons);
        const auto button = [&](const char* caption, TWalkChoice choice) {
            auto* made = new QPushButton(QString::fromUtf8(caption));
            made->setEnabled(false);
            buttons->addWidget(made);
            connect(made, &QPushButton::clicked, this, [this, choice] { Owner.Choose(choice); });
            return made;
        };
        Step = button("&Step", TWalkChoice::Step);
        FinishWalk = button("Finish &walk", TWalkChoice::FinishWalk);
        FinishPress = button("Finish &press", TWalkChoice::FinishPress);
        Step->setDefault(true);
        // As tall as the form; the person may make it bigger.
        setMinimumSize(Width, 300);
        resize(Width, Owner.Beside.Handle()->height());
        Owner.Beside.Handle()->installEventFilter(this);
    }

    void EnableButtons(bool enabled)
    {
        for (QPushButton* button : {Step, FinishWalk, FinishPress})
            button->setEnabled(enabled);
    }

    QPushButton* ButtonOf(TWalkChoice choice) const
    {
        switch (choice) {
        case TWalkChoice::Step:
            return Step;
        case TWalkChoice::FinishWalk:
            return FinishWalk;
        case TWalkChoice::FinishPress:
            return FinishPress;
        case TWalkChoice::StopStepping:
        case TWalkChoice::Abandon:
            break;
        }
        return nullptr;
    }

    // To the right of the form, or to its left when the screen has no room on the right.
    // Where neither is free of other programs' windows: below the form, as tall as the room
    // there allows, or else over the picture's side of the form at the screen's foot, so that
    // the form raised hides none of the Walk window's buttons where the screen is tall enough.
    // Never over the form's buttons.
    void Place()
    {
        QWidget& form = *Owner.Beside.Handle();
        const QRect beside = form.frameGeometry();
        const QSize frame = beside.size() - form.size();
        const QSize size(Width + frame.width(), beside.height());
        const QRect right(QPoint(beside.right() + 1 + Gap, beside.top()), size);
        const QRect left(QPoint(beside.left() - Gap - size.width(), beside.top()), size);
        QRect chosen = right;
        if (const QScreen* screen = form.screen()) {
            const QRect room = screen->availableGeometry();
            const auto fits = [&](const QRect& place) {
                return room.contains(place) && place.height() >= minimumHeight() + frame.height();
            };
            if (!fits(right) && fits(left))
                chosen = left;
            // Elsewhere only where the other programs' windows are known.
            if (const auto others = OtherProgramsWindows(*screen)) {
                const QRect buttons = ButtonsOf(form);
                const auto clear = [&](const QRect& place) {
                    return !place.intersects(buttons) &&
                           std::none_of(
                               others->begin(), others->end(),
                               [&place](const QRect& other) { return other.intersects(place); });
                };
                QRect below(QPoint(beside.left(), beside.bottom() + 1 + Gap), size);
                below.setBottom(std::min(below.bottom(), room.bottom()));
                QRect side(QPoint(), size);
                side.moveRight(buttons.left() - 1 - Gap / 2);
                // Over the form, at the screen's foot, its buttons below the form's if they can be.
                const auto lowered = [&room](QRect place) {
                    place.moveBottom(room.bottom());
                    return FittedInto(place, room);
                };
                const QRect candidates[] = {right,         left,          below,
                                            lowered(left), lowered(side), lowered(right)};
                const auto found =
                    std::find_if(std::begin(candidates), std::end(candidates),
                                 [&](const QRect& place) { return fits(place) && clear(place); });
                if (found != std::end(candidates))
                    chosen = *found;
                else if (!fits(chosen) || chosen.intersects(buttons))
                    chosen = lowered(side);
            }
        }
        move(chosen.topLeft());
        resize(Width, chosen.height() - frame.height());
        KeepOnScreen(*this);
    }

    bool ShowWithForm = false;
    bool ScrollPending = false; // the current event not yet scrolled to

    // Lays the window out anew and scrolls to the event of the row: the call path may have
    // grown under the list.
    void ScrollTo(int row)
    {
        ScrollPending = false;
        QListWidgetItem* const item = Events->item(row);
        if (item == nullptr)
            return;
        if (QLayout* const laidOut = layout())
            laidOut->activate();
        Events->doItemsLayout();
        Events->scrollToItem(item);
    }
    QLabel* Press;
    QLabel* Visitor;
    QListWidget* Fields;
    QListWidget* Events;
    QLabel* Current;
    QLabel* Path;
    QLabel* Hint;
    // The form's focus when the press first waited, given back when the press ends.
    QPointer<QWidget> PressedButton;
    // The form's buttons disabled while a walk waits, with their palettes before.
    std::vector<std::pair<QPointer<QWidget>, QPalette>> HeldButtons;
    QPushButton* Step;
    QPushButton* FinishWalk;
    QPushButton* FinishPress;

protected:
    // Its own close only: a dialog's would reject, which Escape does too and must not.
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        Owner.Closing();
    }
    void reject() override {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Owner.Beside.Handle()) {
            if (event->type() == QEvent::Close)
                Owner.Abandon();
            else if (event->type() == QEvent::Show && ShowWithForm && !Owner.IsClosed) {
                Place();
                show();
            }
        }
        return false;
    }

public:
    // The keys pressed in the form while a walk waits, watched over the whole application
    // (they go to whichever of its widgets has the focus): where the compositor does not let
    // the Walk window take the focus (Wayland), the person can still go on from there.
    class TFormKeys final : public QObject
    {
    public:
        explicit TFormKeys(TDialog& dialog) : Dialog(dialog) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(watched);
            return event->type() == QEvent::KeyPress && widget != nullptr &&
                   widget->window() == Dialog.Owner.Beside.Handle() &&
                   Dialog.ChooseByKey(static_cast<const QKeyEvent&>(*event));
        }

    private:
        TDialog& Dialog;
    };
    TFormKeys FormKeys{*this};

private:
    bool ChooseByKey(const QKeyEvent& key)
    {
        const bool alt = key.modifiers() & Qt::AltModifier;
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !alt)
            Step->click();
        else if (alt && key.key() == Qt::Key_S)
            Step->click();
        else if (alt && key.key() == Qt::Key_W)
            FinishWalk->click();
        else if (alt && key.key() == Qt::Key_P)
            FinishPress->click();
        else
            return false;
        return true;
    }

    TWalkWindow& Owner;
};

TWalkWindow::TWalkWindow(TForm& beside) : Beside(beside), Dialog(std::make_unique<TDialog>(*this))
{
}

TWalkWindow::~TWalkWindow()
{
    if (Loop != nullptr)
        Loop->quit();
}

void TWalkWindow::Show()
{
    Dialog->ShowWithForm = true;
    if (!Beside.Handle()->isVisible())
        return; // shown with the form
    Dialog->Place();
    Dialog->show();
}

void TWalkWindow::Close()
{
    Dialog->close();
    Closing(); // also when it was never shown
}

void TWalkWindow::Abandon()
{
    Abandoning = true;
    Close();
}

// The stepping ends here: a walk that waits runs on, unless it is given up.
void TWalkWindow::Closing()
{
    if (IsClosed)
        return;
    IsClosed = true;
    HoldFormButtons(false);
    if (Loop != nullptr) {
        if (!Abandoning && !HasChosen) {
            Chosen = TWalkChoice::StopStepping;
            HasChosen = true;
        }
        Loop->quit();
    }
}

// While a walk waits the form's buttons look as they are: they take no press. The form's
// font colour holds for every state of its buttons, so the disabled ones are given grey.
void TWalkWindow::HoldFormButtons(bool held)
{
    if (held) {
        for (QAbstractButton* button : Beside.Handle()->findChildren<QAbstractButton*>())
            if (button->isEnabled()) {
                Dialog->HeldButtons.push_back({button, button->palette()});
                QPalette grey = button->palette();
                grey.setColor(QPalette::Disabled, QPalette::ButtonText,
                              grey.color(QPalette::Disabled, QPalette::Mid));
                button->setPalette(grey);
                button->setEnabled(false);
            }
        return;
    }
    for (const auto& [button, palette] : Dialog->HeldButtons)
        if (button) {
            button->setEnabled(true);
            button->setPalette(palette);
        }
    Dialog->HeldButtons.clear();
}

void TWalkWindow::SetPress(std::string_view text)
{
    Dialog->Press->setText(ToQString(text));
}

void TWalkWindow::SetVisitor(std::string_view text)
{
    Dialog->Visitor->setText(ToQString(text));
}

void TWalkWindow::SetVisitorFields(const std::vector<TWalkField>& fields, std::string_view none)
{
    QListWidget& list = *Dialog->Fields;
    list.clear();
    if (fields.empty() && !none.empty())
        new QListWidgetItem(ToQString(none), &list); // the list owns it
    for (const TWalkField& field : fields) {
        // Marked in words too, for whoever does not see the bold.
        const QString mark = field.Changed ? QStringLiteral("  (just changed)") : QString();
        auto* item = new QListWidgetItem(ToQString(field.Text) + mark, &list);
        QFont font = item->font();
        font.setBold(field.Changed);
        item->setFont(font);
    }
}

void TWalkWindow::SetHint(std::string_view text)
{
    Dialog->Hint->setText(ToQString(text));
    ShowCurrentEvent();
}

void TWalkWindow::ClearEvents()
{
    Dialog->Events->clear();
    BoldRow = -1;
    Dialog->Current->clear();
    Dialog->Current->setAccessibleDescription(QString());
    Dialog->Path->clear();
}

void TWalkWindow::AddEvent(std::string_view line)
{
    QListWidget& events = *Dialog->Events;
    // The row in bold is the last current one, whichever row the person has selected since.
    if (QListWidgetItem* before = events.item(BoldRow)) {
        QFont plain = before->font();
        plain.setBold(false);
        before->setFont(plain);
    }
    const QString text = ToQString(line);
    auto* item = new QListWidgetItem(text, &events); // the list owns it
    item->setToolTip(text.trimmed());
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    // Marked in bold, not made the list's current item: Qt tells a screen reader a list's
    // new current item as the focus, whether the list has it or not.
    BoldRow = events.row(item);
    Dialog->Current->setText(text.trimmed());
    Dialog->Current->setAccessibleDescription(text.trimmed());
    ShowCurrentEvent();
}

// Laying the window out costs more than all else an event does, so it is done once before
// the window can next be seen: at a pause, at the press's end, or in any event loop that runs
// meanwhile (a box opened by a visit), not for each event of a walk that runs on.
void TWalkWindow::ShowCurrentEvent()
{
    if (std::exchange(Dialog->ScrollPending, true))
        return;
    QTimer::singleShot(0, Dialog.get(), [this] {
        if (Dialog->ScrollPending)
            Dialog->ScrollTo(BoldRow);
    });
}

void TWalkWindow::SetCallPath(const std::vector<std::string>& calls)
{
    QStringList lines;
    for (std::size_t i = 0; i < calls.size(); ++i)
        lines << QString(static_cast<qsizetype>(2 * i), QLatin1Char(' ')) + ToQString(calls[i]);
    const QString text = lines.join(QLatin1Char('\n'));
    if (text == Dialog->Path->text())
        return;
    Dialog->Path->setText(text);
    ShowCurrentEvent();
}

TWalkChoice TWalkWindow::Pause()
{
    if (IsClosed)
        return Abandoning ? TWalkChoice::Abandon : TWalkChoice::StopStepping;
    if (Loop != nullptr)
        return TWalkChoice::Step;
    const TApplication::TWaiting waiting(Beside.Application());
    HasChosen = false;
    // Before its buttons are held, which takes the focus off the one pressed.
    if (!Dialog->PressedButton)
        Dialog->PressedButton = Beside.Handle()->focusWidget();
    Dialog->EnableButtons(true);
    HoldFormButtons(true);
    const QString hintBefore = Dialog->Hint->text();
    Dialog->Hint->setText(QString::fromUtf8(WaitingHint));
    Dialog->ScrollTo(BoldRow);
    if (Dialog->isVisible()) {
        Dialog->raise();
        Dialog->activateWindow();
        Dialog->Step->setFocus(Qt::OtherFocusReason);
    }
    Announce(Dialog->Current->text().toStdString());
    QEventLoop loop;
    Loop = &loop;
    QCoreApplication::instance()->installEventFilter(&Dialog->FormKeys);
    if (OnPause)
        QTimer::singleShot(0, &loop, [this] {
            if (OnPause)
                OnPause();
        });
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&Dialog->FormKeys);
    Loop = nullptr;
    HoldFormButtons(false);
    // The buttons stay enabled until the press ends (Idle), so that the focus stays on Step.
    Dialog->Hint->setText(hintBefore == QString::fromUtf8(WaitingHint) ? QString() : hintBefore);
    ShowCurrentEvent();
    return Abandoning || !HasChosen ? TWalkChoice::Abandon : Chosen;
}

// Told a moment later (platform/qt/Accessible.h), so after the focus has come to Step when a
// walk first waits.
void TWalkWindow::Announce(std::string_view text)
{
    ::Announce(*Dialog, ToQString(text));
}

void TWalkWindow::Idle()
{
    // The focus, on Step through the walk, goes to the window itself rather than to a disabled
    // button: a screen reader then reads the window's hint.
    if (QWidget* focus = Dialog->focusWidget(); focus != nullptr && focus->window() == Dialog.get())
        Dialog->setFocus(Qt::OtherFocusReason);
    Dialog->EnableButtons(false);
    Dialog->Hint->setText(QString::fromUtf8(IdleHint));
    Dialog->ScrollTo(BoldRow);
    // The keyboard goes back to the button pressed, as after a press that did not step, so
    // that the next Return presses it again.
    if (QWidget* const pressed = std::exchange(Dialog->PressedButton, nullptr)) {
        Beside.Handle()->activateWindow();
        pressed->setFocus(Qt::OtherFocusReason);
    }
}

void TWalkWindow::Press(TWalkChoice choice)
{
    if (choice == TWalkChoice::Abandon) {
        Abandon();
        return;
    }
    if (choice == TWalkChoice::StopStepping) {
        Close();
        return;
    }
    Dialog->ButtonOf(choice)->click();
}

void TWalkWindow::Choose(TWalkChoice choice)
{
    if (Loop == nullptr || HasChosen)
        return;
    Chosen = choice;
    HasChosen = true;
    Loop->quit();
}

std::vector<std::string> TWalkWindow::Events() const
{
    std::vector<std::string> events;
    for (int row = 0; row < Dialog->Events->count(); ++row)
        events.push_back(Dialog->Events->item(row)->text().toStdString());
    return events;
}

int TWalkWindow::CurrentEvent() const
{
    return BoldRow;
}

std::vector<std::string> TWalkWindow::CallPath() const
{
    std::vector<std::string> calls;
    const QString text = Dialog->Path->text();
    if (text.isEmpty())
        return calls;
    for (const QString& line : text.split(QLatin1Char('\n')))
        calls.push_back(line.trimmed().toStdString());
    return calls;
}

std::vector<TWalkField> TWalkWindow::VisitorFields() const
{
    std::vector<TWalkField> fields;
    for (int row = 0; row < Dialog->Fields->count(); ++row) {
        const QListWidgetItem* item = Dialog->Fields->item(row);
        fields.push_back({item->text().toStdString(), item->font().bold()});
    }
    return fields;
}

std::string TWalkWindow::Hint() const
{
    return Dialog->Hint->text().toStdString();
}

QWidget* TWalkWindow::Handle() const
{
    return Dialog.get();
}

QWidget* WindowToAskOver()
{
    if (QWidget* const active = QApplication::activeWindow()) {
        if (auto* beside =
                qobject_cast<QWidget*>(active->property(BesideProperty).value<QObject*>()))
            return beside;
        return active;
    }
    // With no window active (no window manager, the keyboard alone), a box still belongs to
    // the program's main window and opens over it, as the error box does.
    for (QWidget* const window : QApplication::topLevelWidgets())
        if (const TForm* const form = FormOfWindow(window))
            if (const TForm* const main = form->Application().MainForm())
                return main->Handle();
    return nullptr;
}
