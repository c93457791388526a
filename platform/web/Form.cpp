#include "Form.h"
#include "Controls.h"
#include "Page.h"

#include <algorithm>

TNativeWindow::TNativeWindow(int element) : Element(element)
{
    Page::Bind(element, *this);
}

TNativeWindow::~TNativeWindow()
{
    Page::Remove(Element);
}

class TForm::TWindow : public TNativeWindow
{
public:
    TWindow() : TNativeWindow(Page::Make(Page::TKind::Window, 0)) {}
};

TForm::TForm(TApplication& application) : Owner(application), Window(std::make_unique<TWindow>())
{
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption)
{
    Window->Text = caption;
    Page::SetText(Window->Element, caption);
}

std::string TForm::Caption() const
{
    return Window->Text;
}

// A page has no desktop to place a window on: the window stands where the page puts it.
void TForm::SetPosition(int, int) {}

void TForm::SetClientSize(int width, int height)
{
    Page::Place(Window->Element, 0, 0, width, height);
}

// Its size is fixed whatever the style: the page lays the window out once.
void TForm::SetBorderStyle(TFormBorderStyle) {}

// The page's style sheet draws the window in the classic desktop's colours.
void TForm::SetColor(TColor color)
{
    Color = color;
    Coloured = true;
}

void TForm::SetFont(const TFont& font)
{
    FontColor = font.Color;
    FontColoured = true;
}

void TForm::ApplyColours() {}

void TForm::Show()
{
    if (!Shown)
        ArrangeTabOrder();
    Page::Show(Window->Element);
    Window->Shown = true;
    if (!Shown && !Controls.empty())
        Page::Focus(Controls.front()->Handle()->Element);
    Shown = true;
}

void TForm::Close()
{
    Page::Hide(Window->Element);
    Window->Shown = false;
}

TNativeWindow* TForm::Handle() const
{
    return Window.get();
}

// The drawing area takes no focus; of the buttons, the first in tab order takes it first.
void TForm::ArrangeTabOrder()
{
    std::stable_sort(Controls.begin(), Controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::stable_partition(Controls.begin(), Controls.end(),
                          [](TControl* control) { return dynamic_cast<TButton*>(control); });
    for (TControl* control : Controls)
        Page::SetTabOrder(control->Handle()->Element, control->TabOrder());
}
