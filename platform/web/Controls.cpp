#include "Controls.h"
#include "Application.h"
#include "Page.h"
#include "Watch.h"

TControl::TControl(TForm& owner, std::unique_ptr<TNativeWindow> widget)
    : Form(owner), Widget(std::move(widget))
{
    Form.Insert(*this);
}

TControl::~TControl()
{
    Form.Remove(*this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    Page::Place(Widget->Element, left, top, width, height);
    Widget->Left = left;
    Widget->Top = top;
    Widget->Width = width;
    Widget->Height = height;
}

TRect TControl::BoundsRect() const
{
    return {Widget->Left, Widget->Top, Widget->Left + Widget->Width, Widget->Top + Widget->Height};
}

void TControl::SetTabOrder(int order)
{
    Order = order;
}

void TControl::SetAccessibleName(std::string_view name)
{
    Page::SetLabel(Widget->Element, name);
}

// A new description is told in the page's live region too, as a screen reader reads a
// changed description only of the element with the focus.
void TControl::SetAccessibleDescription(std::string_view description)
{
    if (description == Widget->Description)
        return;
    Widget->Description = description;
    Page::SetDescription(Widget->Element, description);
    Page::Announce(description);
}

std::string TControl::AccessibleDescription() const
{
    return Widget->Description;
}

TButton::TButton(TForm& owner)
    : TControl(owner, std::make_unique<TNativeWindow>(Page::Make(Page::TKind::Button,
                                                                 owner.Handle()->Element)))
{
    // Taken from the application's loop, and not while a walk waits.
    Handle()->OnClick = [this] {
        if (OnClick && !Owner().Application().Waiting()) {
            const TWatchedPress press(*this);
            Owner().Application().Dispatch(OnClick);
        }
    };
}

void TButton::SetCaption(std::string_view caption)
{
    Handle()->Text = caption;
    Page::SetText(Handle()->Element, caption);
}

std::string TButton::Caption() const
{
    return Handle()->Text;
}

TNativeButton& TButton::Button() const
{
    return *Handle();
}
