#include "Form.h"
#include "Accessible.h"
#include "Application.h"
#include "Controls.h"
#include "QtBridge.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

class TForm::TWindow : public QWidget
{
public:
    explicit TWindow(TForm& form) : Form(form)
    {
        // A frame to assistive technology, so that its title is read.
        SetAccessibleRole(*this, QAccessible::Window);
        // Only the application hears of a new theme's palette; the window reads it then.
        QCoreApplication::instance()->installEventFilter(this);
    }

    void SetDesktopFont(const QFont& font)
    {
        Font = font;
        ApplyFont();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() &&
            event->type() == QEvent::ApplicationPaletteChange)
            Form.ApplyColours();
        return false;
    }

    bool event(QEvent* event) override
    {
        if (Font &&
            (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
            ApplyFont();
        return QWidget::event(event);
    }

public:
    TForm& Form;

private:
    // Fully hinted text is laid out at the font's own size: on a screen of more device pixels
    // than pixels, Qt places glyphs hinted at the device size where the smaller ones would
    // stand, and the space in "Draw House" opens twice as wide. There Qt's own choice for
    // such a screen draws it evenly.
    void ApplyFont()
    {
        QFont shown = *Font;
        if (devicePixelRatioF() != 1)
            shown.setHintingPreference(QFont::PreferDefaultHinting);
        setFont(shown);
    }

    std::optional<QFont> Font;
};

// A form's window knows its form, so that a box opened over it can find the program.
TForm* FormOfWindow(const QWidget* window)
{
    const auto* formWindow = dynamic_cast<const TForm::TWindow*>(window);
    return formWindow != nullptr ? &formWindow->Form : nullptr;
}

namespace {

void MoveOntoScreen(QWidget& window)
{
    // Unseen, there is no screen to keep to: the offscreen desktop's is a stand-in.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const QRect frame = window.frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (screen == nullptr)
        screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    // A window larger than the room keeps its top left corner in it.
    const auto fit = [](int at, int size, int first, int end) {
        return std::max(first, std::min(at, end - size));
    };
    const QPoint to(fit(frame.left(), frame.width(), room.left(), room.right() + 1),
                    fit(frame.top(), frame.height(), room.top(), room.bottom() + 1));
    if (to != frame.topLeft())
        window.move(to);
}

// Waits for the frame a window manager puts round the window, then fits it once more.
class TFrameWatch : public QObject
{
public:
    static constexpr const char* Name = "gableton-frame-watch";

    explicit TFrameWatch(QWidget& window) : QObject(&window), Window(window)
    {
        setObjectName(QLatin1String(Name));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            Window.isVisible() && Window.frameGeometry().size() != Window.size()) {
            Window.removeEventFilter(this);
            deleteLater();
            MoveOntoScreen(Window);
        }
        return false;
    }

private:
    QWidget& Window;
};

} // namespace

void KeepOnScreen(QWidget& window)
{
    MoveOntoScreen(window);
    if (window.findChild<QObject*>(QLatin1String(TFrameWatch::Name), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new TFrameWatch(window); // the window's child
}

TForm::TForm(TApplication& application)
    : Owner(application), Window(std::make_unique<TWindow>(*this))
{
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption)
{
    Window->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const
{
    return Window->windowTitle().toStdString();
}

void TForm::SetPosition(int left, int top)
{
    Window->move(left, top);
}

void TForm::SetClientSize(int width, int height)
{
    Window->resize(width, height);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == TFormBorderStyle::bsSingle) {
        Window->setFixedSize(Window->size());
        Window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    } else {
        Window->setMinimumSize(0, 0);
        Window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::SetColor(TColor color)
{
    Color = color;
    Coloured = true;
    ApplyColours();
    Window->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& font)
{
    Window->SetDesktopFont(ToQFont(font));
    FontColor = font.Color;
    FontColoured = true;
    ApplyColours();
}

void TForm::ApplyColours()
{
    QPalette palette = Window->palette();
    if (Coloured)
        palette.setColor(QPalette::Window, ToQColor(Color));
    if (FontColoured) {
        palette.setColor(QPalette::WindowText, ToQColor(FontColor));
        palette.setColor(QPalette::ButtonText, ToQColor(FontColor));
    }
    Window->setPalette(palette);
}

void TForm::Show()
{
    if (!Shown) {
        ArrangeTabOrder();
        KeepOnScreen(*Window);
    }
    Window->show();
    if (!Shown) {
        Window->activateWindow();
        const auto first = std::find_if(Controls.begin(), Controls.end(), [](TControl* control) {
            return control->Handle()->focusPolicy() != Qt::NoFocus;
        });
        if (first != Controls.end())
            (*first)->Handle()->setFocus(Qt::OtherFocusReason);
    }
    Shown = true;
}

void TForm::Close()
{
    Window->close();
}

QWidget* TForm::Handle() const
{
    return Window.get();
}

void TForm::ArrangeTabOrder()
{
    std::stable_sort(Controls.begin(), Controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    QWidget* previous = nullptr;
    for (TControl* control : Controls) {
        if (control->Handle()->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control->Handle());
        previous = control->Handle();
    }
}
