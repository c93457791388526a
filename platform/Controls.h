#pragma once

#include "Form.h"
#include "Native.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A control placed on a form. The control owns its widget; the form only shows it.
class TControl
{
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const;
    void SetTabOrder(int order);
    int TabOrder() const { return Order; }

    // What a screen reader says of the control; a new description is announced.
    void SetAccessibleName(std::string_view name);
    void SetAccessibleDescription(std::string_view description);
    std::string AccessibleDescription() const;

    TForm& Owner() const { return Form; }
    TNativeWindow* Handle() const { return Widget.get(); }

protected:
    TControl(TForm& owner, std::unique_ptr<TNativeWindow> widget);

private:
    TForm& Form;
    std::unique_ptr<TNativeWindow> Widget;
    int Order = -1;
};

// A push button. Space, Return and keypad Enter press it while it has the focus. While a
// modal box is open over its form, or a handler waits for the person, no press reaches
// OnClick by any road, as the desktop disables the owner of a modal box.
class TButton : public TControl
{
public:
    explicit TButton(TForm& owner);

    void SetCaption(std::string_view caption);
    std::string Caption() const;

    std::function<void()> OnClick;

private:
    TNativeButton& Button() const;
};
