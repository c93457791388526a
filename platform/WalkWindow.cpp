/*
 * Shows a stepping window beside a form and holds its caller in Pause until a choice is made.
 * Pause runs a nested event loop; a button's click reaches Choose, which records the choice and
 * quits that loop, and Pause returns it. Closing either window leads to Closing, which sets
 * IsClosed, quits a waiting loop and closes the form if it is still visible; after that Pause
 * answers Abandon at once. Loop is set just while Pause waits, and that is how the other methods
 * know whether there is a wait to end.
 */
#include "WalkWindow.h"
#include "Application.h"
#include "QtBridge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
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
#include <vector>

namespace {

constexpr int Width = 380;
// Room for the frames the window manager puts round both windows.
constexpr int Gap = 16;

QLabel& AddLabel(QVBoxLayout& layout, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text); // the layout's widget owns it
    label->setObjectName(QLatin1String(name));
    // Plain text keeps a call or type name with angle brackets from being read as markup.
    label->setTextFormat(Qt::PlainText);
    layout.addWidget(label);
    return *label;
}

// The place the window takes, moved just enough to lie in room.
QRect FittedInto(QRect place, const QRect& room)
{
    // QRect's right() is the last column inside, hence the + 1: in a room of columns 0 to 1919, a
    // place 380 wide at 1700 moves to 1540. The outer max wins when the place is wider than the
    // room, so its left edge stays in view.
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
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
        // Waits for the server's answer, which is null on failure, for instance when the window
        // has gone meanwhile. xcb replies are allocated with malloc, so free releases them.
        return TTree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                     &std::free);
    };
    // The root's children that hold this program's windows: its frames, or the windows.
    std::set<xcb_window_t> mine;
    xcb_window_t root = XCB_NONE;
    for (const QWidget* const widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowHandle() == nullptr)
            continue;
        // A window manager usually puts a window inside a frame of its own, so this climbs until
        // the parent is the root; that ancestor is what the root's list of children shows. Widgets
        // without a window handle were skipped above because winId would create a native window
        // for them.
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
    // The root is known only if one of this program's visible windows led to it. Otherwise the
    // answer is nullopt, meaning unknown, which Place treats differently from an empty list.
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
        // Hidden windows cover nothing, and override-redirect ones are typically menus and
        // tooltips that soon go away.
        if (!shown || shown->map_state != XCB_MAP_STATE_VIEWABLE || shown->override_redirect)
            continue;
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> place(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr),
            &std::free);
        if (!place)
            continue;
        // X leaves the border out of width and height, so it is added for both sides. X counts
        // device pixels and Qt logical ones: at ratio 2, a window 800 wide without a border
        // becomes 400.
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
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(this);
        Press = &AddLabel(*layout, "press");
        Visitor = &AddLabel(*layout, "visitor");
        AddLabel(*layout, "events-caption", QStringLiteral("Events:"));
        Events = new QListWidget;
        Events->setObjectName(QStringLiteral("events"));
        Events->setAccessibleName(QStringLiteral("Events"));
        Events->setSelectionMode(QAbstractItemView::SingleSelection);
        layout->addWidget(Events, 1);
        AddLabel(*layout, "current-caption", QStringLiteral("Current event:"));
        Current = &AddLabel(*layout, "current");
        Current->setAccessibleName(QStringLiteral("Current event"));
        Current->setWordWrap(true);
        AddLabel(*layout, "path-caption", QStringLiteral("Call path:"));
        Path = &AddLabel(*layout, "path");
        auto* buttons = new QHBoxLayout;
        layout->addLayout(buttons);
        const auto button = [&](const char* caption, TWalkChoice choice) {
            auto* made = new QPushButton(QString::fromUtf8(caption));
            // Pause enables the buttons while it waits and disables them afterwards.
            made->setEnabled(false);
            buttons->addWidget(made);
            connect(made, &QPushButton::clicked, this, [this, choice] { Owner.Choose(choice); });
            return made;
        };
        Step = button("&Step", TWalkChoice::Step);
        FinishWalk = button("Finish &walk", TWalkChoice::FinishWalk);
        FinishPress = button("Finish &press", TWalkChoice::FinishPress);
        Step->setDefault(true);
        // The owner is still being constructed here, but Beside is declared before Dialog and so
        // is already bound. The height is taken once; a later resize of the form is not followed.
        setFixedSize(Width, Owner.Beside.Handle()->height());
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
        case TWalkChoice::Abandon:
            break;
        }
        return nullptr;
    }

    // To the right of the form, or to its left when the screen has no room on the right;
    // where that covers another program's window, at the screen's edge over its own form.
    void Place()
    {
        QWidget& form = *Owner.Beside.Handle();
        const QRect beside = form.frameGeometry();
        // The form's frame stands in for this window's own, which may not exist before it is first
        // shown: if the form is 600 wide and 604 with its frame, the place is 380 + 4 = 384 wide.
        const QSize size(Width + beside.width() - form.width(), beside.height());
        const QRect right(QPoint(beside.right() + 1 + Gap, beside.top()), size);
        const QRect left(QPoint(beside.left() - Gap - size.width(), beside.top()), size);
        QRect chosen = right;
        if (const QScreen* screen = form.screen()) {
            const QRect room = screen->availableGeometry();
            const auto fits = [&room](const QRect& place) { return room.contains(place); };
            // When neither side fits, the right one stays chosen unless a candidate below replaces
            // it.
            if (!fits(right) && fits(left))
                chosen = left;
            // Over its own form only where the other programs' windows are known.
            if (const auto others = OtherProgramsWindows(*screen)) {
                const auto clear = [&others](const QRect& place) {
                    return std::none_of(
                        others->begin(), others->end(),
                        [&place](const QRect& other) { return other.intersects(place); });
                };
                // In order of preference: the first two stand clear of the form, the fitted ones
                // may cover part of it. The first that lies in the room and touches no other
                // program's window wins; if none does, the choice made above stands.
                const QRect candidates[] = {right, left, FittedInto(right, room),
                                            FittedInto(left, room)};
                for (const QRect& place : candidates)
                    if (fits(place) && clear(place)) {
                        chosen = place;
                        break;
                    }
            }
        }
        move(chosen.topLeft());
        KeepOnScreen(*this);
    }

    // Set by Show, so that a form that becomes visible later brings this window with it.
    bool ShowWithForm = false;
    QLabel* Press;
    QLabel* Visitor;
    QListWidget* Events;
    QLabel* Current;
    QLabel* Path;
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
                close();
            else if (event->type() == QEvent::Show && ShowWithForm && !Owner.IsClosed) {
                Place();
                show();
            }
        }
        // The form still gets every event; the filter only watches.
        return false;
    }

private:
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

// While the form is hidden its place is not settled, so showing is left to the event filter, which
// acts on the form's Show event.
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

void TWalkWindow::Closing()
{
    if (IsClosed)
        return;
    // Set before the form is closed, because the form's Close event comes back here through the
    // event filter and must find the work done.
    IsClosed = true;
    // quit only asks the loop to end; Pause goes on once control has returned to it.
    if (Loop != nullptr)
        Loop->quit();
    if (Beside.Handle()->isVisible())
        Beside.Close();
}

void TWalkWindow::SetPress(std::string_view text)
{
    Dialog->Press->setText(ToQString(text));
}

void TWalkWindow::SetVisitor(std::string_view text)
{
    Dialog->Visitor->setText(ToQString(text));
}

void TWalkWindow::ClearEvents()
{
    Dialog->Events->clear();
    Dialog->Current->clear();
    Dialog->Current->setAccessibleDescription(QString());
    Dialog->Path->clear();
}

void TWalkWindow::AddEvent(std::string_view line)
{
    QListWidget& events = *Dialog->Events;
    if (QListWidgetItem* before = events.currentItem()) {
        QFont plain = before->font();
        plain.setBold(false);
        before->setFont(plain);
    }
    const QString text = ToQString(line);
    // Giving the list as parent also appends the item, so no addItem is needed.
    auto* item = new QListWidgetItem(text, &events); // the list owns it
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    events.setCurrentItem(item);
    events.scrollToItem(item);
    // The list keeps the line's indentation; the label and its description go without it.
    Dialog->Current->setText(text.trimmed());
    Dialog->Current->setAccessibleDescription(text.trimmed());
}

void TWalkWindow::SetCallPath(const std::vector<std::string>& calls)
{
    // Two spaces for each level: the third call is indented by four. CallPath trims them off
    // again.
    QStringList lines;
    for (std::size_t i = 0; i < calls.size(); ++i)
        lines << QString(static_cast<qsizetype>(2 * i), QLatin1Char(' ')) + ToQString(calls[i]);
    Dialog->Path->setText(lines.join(QLatin1Char('\n')));
}

// Blocks its caller while events are still handled, so other code of the program can run, and even
// close the window, before it returns.
TWalkChoice TWalkWindow::Pause()
{
    if (IsClosed)
        return TWalkChoice::Abandon;
    // Asked for from within the running loop, a second wait would have to end before the first
    // could, and would overwrite Loop. It answers Step instead.
    if (Loop != nullptr)
        return TWalkChoice::Step;
    const TApplication::TWaiting waiting(Beside.Application());
    // Forgets the previous pause's choice, so a loop that ends without a new one gives Abandon.
    HasChosen = false;
    Dialog->EnableButtons(true);
    if (Dialog->isVisible()) {
        Dialog->raise();
        Dialog->activateWindow();
        Dialog->Step->setFocus(Qt::OtherFocusReason);
    }
    QEventLoop loop;
    Loop = &loop;
    // The zero timer fires once the loop runs, when Press can already take effect. The loop is its
    // context, so the call is dropped if the loop is gone first. OnPause is tested again inside
    // because it may have been cleared in between.
    if (OnPause)
        QTimer::singleShot(0, &loop, [this] {
            if (OnPause)
                OnPause();
        });
    loop.exec();
    // The loop is a local of this call, so the pointer must not outlive it.
    Loop = nullptr;
    Dialog->EnableButtons(false);
    // A close wins over a choice: if Step is pressed and the window closes before the loop has
    // ended, the answer is Abandon.
    return IsClosed || !HasChosen ? TWalkChoice::Abandon : Chosen;
}

void TWalkWindow::Press(TWalkChoice choice)
{
    if (choice == TWalkChoice::Abandon) {
        Close();
        return;
    }
    // Goes the same way as a person's click, through clicked to Choose. Qt ignores click on a
    // disabled button, so outside a pause this does nothing.
    Dialog->ButtonOf(choice)->click();
}

void TWalkWindow::Choose(TWalkChoice choice)
{
    // The first choice counts: another click handled before the loop has ended is ignored.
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
    return Dialog->Events->currentRow();
}

std::vector<std::string> TWalkWindow::CallPath() const
{
    std::vector<std::string> calls;
    const QString text = Dialog->Path->text();
    // Splitting an empty text would give one empty line, which would look like a call.
    if (text.isEmpty())
        return calls;
    for (const QString& line : text.split(QLatin1Char('\n')))
        calls.push_back(line.trimmed().toStdString());
    return calls;
}

QWidget* TWalkWindow::Handle() const
{
    return Dialog.get();
}
