/*
 * Ties controls to their form and to Qt widgets: construction parents the widget to the form's
 * window and registers the control, and destruction removes it from the form. A button's click
 * reaches OnClick through the application's Dispatch.
 */
#include "Controls.h"
#include "Application.h"
#include "QtBridge.h"
#include "Watch.h"

#include <QPushButton>

TControl::TControl(TForm& owner, std::unique_ptr<QWidget> widget)
    : Form(owner), Widget(std::move(widget))
{
    Widget->setParent(owner.Handle());
    Form.Insert(*this);
}

TControl::~TControl()
{
    // Runs before the members are destroyed, so the widget still exists here.
    Form.Remove(*this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    Widget->setGeometry(left, top, width, height);
}

TRect TControl::BoundsRect() const
{
    const QRect geometry = Widget->geometry();
    // Adds the width because QRect::right() is one less: left 10 and width 80 give 90, not 89.
    return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
            geometry.top() + geometry.height()};
}

void TControl::SetTabOrder(int order)
{
    Order = order;
}

TButton::TButton(TForm& owner) : TControl(owner, std::make_unique<QPushButton>())
{
    Button().setFocusPolicy(Qt::StrongFocus);
    QObject::connect(&Button(), &QPushButton::clicked, &Button(), [this] {
        if (OnClick) {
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
