#include "WalkWindow.h"
#include "Application.h"
#include "QtBridge.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int Width = 380;
// Room for the frames the window manager puts round both windows.
constexpr int Gap = 16;

QLabel& AddLabel(QVBoxLayout& layout, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text); // the layout's widget owns it
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    layout.addWidget(label);
    return *label;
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
            made->setEnabled(false);
            buttons->addWidget(made);
            connect(made, &QPushButton::clicked, this, [this, choice] { Owner.Choose(choice); });
            return made;
        };
        Step = button("&Step", TWalkChoice::Step);
        FinishWalk = button("Finish &walk", TWalkChoice::FinishWalk);
        FinishPress = button("Finish &press", TWalkChoice::FinishPress);
        Step->setDefault(true);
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

    // To the right of the form, or to its left when the screen has no room on the right.
    void Place()
    {
        QWidget& form = *Owner.Beside.Handle();
        const QRect beside = form.frameGeometry();
        int left = beside.right() + 1 + Gap;
        if (const QScreen* screen = form.screen()) {
            const QRect room = screen->availableGeometry();
            const int onTheLeft = beside.left() - Gap - Width;
            if (left + Width > room.right() + 1 && onTheLeft >= room.left())
                left = onTheLeft;
        }
        move(left, beside.top());
        KeepOnScreen(*this);
    }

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
    IsClosed = true;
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
    auto* item = new QListWidgetItem(text, &events); // the list owns it
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    events.setCurrentItem(item);
    events.scrollToItem(item);
    Dialog->Current->setText(text.trimmed());
    Dialog->Current->setAccessibleDescription(text.trimmed());
}

void TWalkWindow::SetCallPath(const std::vector<std::string>& calls)
{
    QStringList lines;
    for (std::size_t i = 0; i < calls.size(); ++i)
        lines << QString(static_cast<qsizetype>(2 * i), QLatin1Char(' ')) + ToQString(calls[i]);
    Dialog->Path->setText(lines.join(QLatin1Char('\n')));
}

TWalkChoice TWalkWindow::Pause()
{
    if (IsClosed)
        return TWalkChoice::Abandon;
    if (Loop != nullptr)
        return TWalkChoice::Step;
    const TApplication::TWaiting waiting(Beside.Application());
    HasChosen = false;
    Dialog->EnableButtons(true);
    if (Dialog->isVisible()) {
        Dialog->raise();
        Dialog->activateWindow();
        Dialog->Step->setFocus(Qt::OtherFocusReason);
    }
    QEventLoop loop;
    Loop = &loop;
    if (OnPause)
        QTimer::singleShot(0, &loop, [this] {
            if (OnPause)
                OnPause();
        });
    loop.exec();
    Loop = nullptr;
    Dialog->EnableButtons(false);
    return IsClosed || !HasChosen ? TWalkChoice::Abandon : Chosen;
}

void TWalkWindow::Press(TWalkChoice choice)
{
    if (choice == TWalkChoice::Abandon) {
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
    return Dialog->Events->currentRow();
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

QWidget* TWalkWindow::Handle() const
{
    return Dialog.get();
}
