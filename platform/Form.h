#pragma once

#include "Graphics.h"
#include "Native.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TApplication;
class TControl;

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

enum class TFormBorderStyle
{
    bsSizeable,
    bsSingle
};

// A top-level window. Its controls are placed in its client area.
class TForm
{
public:
    explicit TForm(TApplication& application);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TApplication& Application() const { return Owner; }

    void SetCaption(std::string_view caption);
    std::string Caption() const;
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);
    void SetBorderStyle(TFormBorderStyle style);
    void SetColor(TColor color);
    void SetFont(const TFont& font);

    std::function<void()> OnCreate;
    std::function<void()> OnDestroy;

    // Shows the window with the keyboard focus on the first control in tab order.
    void Show();
    void Close();

    TNativeWindow* Handle() const;

private:
    friend class TApplication;
    friend class TControl;
    friend TForm* FormOfWindow(const TNativeWindow* window);
    void Insert(TControl& control);
    void Remove(TControl& control);
    void ArrangeTabOrder();

    // The theme's colours are read again when it changes, for what names a desktop colour.
    void ApplyColours();

    class TWindow;
    TApplication& Owner;
    std::unique_ptr<TWindow> Window;
    TColor Color = clBtnFace;
    TColor FontColor = clWindowText;
    bool Coloured = false;
    bool FontColoured = false;
    std::vector<TControl*> Controls;
    bool Shown = false;
};
