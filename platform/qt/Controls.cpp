#include "Controls.h"
#include "Accessible.h"
#include "Application.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Qt presses a focused button on Return only in a dialog; people expect it everywhere.
// Like Space, Return goes down with the key and presses when it is let go: a box the press
// opens would otherwise take the held key's repeats as its answer, unseen.
class TPushButton : public QPushButton
{
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsPlainEnter(*event)) {
            if (!event->isAutoRepeat())
                setDown(true);
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (IsPlainEnter(*event)) {
            if (!event->isAutoRepeat() && isDown()) {
                setDown(false);
                click();
            }
            event->accept();
            return;
        }
        QPushButton::keyReleaseEvent(event);
    }

private:
    static bool IsPlainEnter(const QKeyEvent& event)
    {
        const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
        return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
};

// Qt blocks the mouse and keyboard of a window under a modal box, but not a click made by
// code, an accessibility action or a synthetic event sent straight to the button. Nor does
// it know of a handler waiting for the person without one (TApplication::TWaiting).
bool BlockedByModalBox(const QWidget& widget)
{
    const QWidget* const modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget.window();
}

} // namespace

TControl::TControl(TForm& owner, std::unique_ptr<QWidget> widget)
    : Form(owner), Widget(std::move(widget))
{
    Widget->setParent(owner.Handle());
    Form.Insert(*this);
}

TControl::~TControl()
{
    Form.Remove(*this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    Widget->setGeometry(left, top, width, height);
}

TRect TControl::BoundsRect() const
{
    const QRect geometry = Widget->geometry();
    return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
            geometry.top() + geometry.height()};
}

void TControl::SetTabOrder(int order)
{
    Order = order;
}

void TControl::SetAccessibleName(std::string_view name)
{
    Widget->setAccessibleName(ToQString(name));
}

// Qt tells of the change itself, but Orca speaks it only of the object with the focus, so it
// is announced too.
void TControl::SetAccessibleDescription(std::string_view description)
{
    const QString words = ToQString(description);
    if (words == Widget->accessibleDescription())
        return;
    Widget->setAccessibleDescription(words);
    Announce(*Widget, words);
}

std::string TControl::AccessibleDescription() const
{
    return Widget->accessibleDescription().toStdString();
}

TButton::TButton(TForm& owner) : TControl(owner, std::make_unique<TPushButton>())
{
    Button().setFocusPolicy(Qt::StrongFocus);
    QObject::connect(&Button(), &QPushButton::clicked, &Button(), [this] {
        if (OnClick && !BlockedByModalBox(Button()) && !Owner().Application().Waiting()) {
            const TWatchedPress press(*this);
            Owner().Application().Dispatch(OnClick);
        }
    });
}

void TButton::SetCaption(std::string_view caption)
{
    Button().setText(ToQString(caption));
}

std::string TButton::Caption() const
{
    return Button().text().toStdString();
}

QPushButton& TButton::Button() const
{
    return static_cast<QPushButton&>(*Handle());
}
