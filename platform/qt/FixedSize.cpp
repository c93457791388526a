#include "FixedSize.h"
#include "QtBridge.h"

#include <QApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtCore/private/qobject_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <wayland-client-core.h>

#include <cstdint>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Requests of xdg-shell's xdg_toplevel, numbered as that stable protocol numbers them.
constexpr std::uint32_t UnsetMaximized = 10;
constexpr std::uint32_t UnsetFullscreen = 12;

// Loaded by Qt's Wayland plugin, and not linked (LoadedFunction).
constexpr const char* WaylandClient = "libwayland-client.so.0";

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Qt has sent the compositor the request already and will not take it back, as its own
// record of the window is not maximized yet. The undoing request goes out right behind it,
// in the same message, so that the compositor never configures the window enlarged.
void TakeBackOnWayland(QWindow& window, Qt::WindowStates asked)
{
    QPlatformNativeInterface* const native = QGuiApplication::platformNativeInterface();
    if (native == nullptr)
        return;
    auto* const toplevel =
        static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", &window));
    auto* const getVersion =
        LoadedFunction<decltype(wl_proxy_get_version)>(WaylandClient, "wl_proxy_get_version");
    auto* const marshal =
        LoadedFunction<decltype(wl_proxy_marshal_flags)>(WaylandClient, "wl_proxy_marshal_flags");
    if (toplevel == nullptr || getVersion == nullptr || marshal == nullptr)
        return;
    const std::uint32_t version = getVersion(toplevel);
    if (asked & Qt::WindowMaximized)
        marshal(toplevel, UnsetMaximized, nullptr, version, 0);
    if (asked & Qt::WindowFullScreen)
        marshal(toplevel, UnsetFullscreen, nullptr, version, 0);
}

// One window of fixed size. A compositor may maximize or fill the screen with it by itself
// (weston's Super+Shift+M and Super+Shift+F): Qt acknowledges that before the program hears
// of it, and a compositor that configured a window maximized ends the connection unless the
// next frame has the size it gave. So on Wayland the window follows whatever the compositor
// configures, and once that frame is shown it asks to be itself again, size and place.
class TFixedWindow : public QObject
{
public:
    TFixedWindow(QWidget& widget, QWindow& window, QObject& owner)
        : QObject(&owner), Widget(&widget), Window(&window)
    {
        connect(&window, &QWindow::windowStateChanged, this, [this] { StateChanged(); });
        connect(&window, &QObject::destroyed, this, &QObject::deleteLater);
    }

    bool Fixed() const
    {
        return Widget && (Following || Widget->minimumSize() == Widget->maximumSize());
    }

    // Qt applies a configure of the compositor's in a call queued to its platform window.
    bool IsPlatformWindow(const QObject* watched) const
    {
        return Window && Window->handle() != nullptr &&
               dynamic_cast<const QObject*>(Window->handle()) == watched;
    }

    void ConfigureComing()
    {
        if (!Following) {
            if (!Fixed())
                return;
            Size = Widget->size();
            Following = true;
            Widget->setMinimumSize(0, 0);
            Widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        // Once the configure has been applied and its frame shown.
        QTimer::singleShot(0, this, [this] { Settle(); });
    }

private:
    void StateChanged()
    {
        if (Following || !Window || !Fixed() || !(Window->windowStates() & Enlarged))
            return;
        const Qt::WindowStates states = Window->windowStates();
        if (OnWayland())
            TakeBackOnWayland(*Window, states & Enlarged);
        Window->setWindowStates(states & ~Enlarged);
    }

    void Settle()
    {
        if (!Following || !Window || !Widget)
            return;
        const Qt::WindowStates states = Window->windowStates();
        if (states & Enlarged) {
            Window->setWindowStates(states & ~Enlarged);
            return;
        }
        // Until the compositor has given the window its own size back, the frames it sends
        // must keep the size the compositor gave.
        if (Widget->size() != Size)
            return;
        Following = false;
        Widget->setFixedSize(Size);
    }

    QPointer<QWidget> Widget;
    QPointer<QWindow> Window;
    QSize Size;
    bool Following = false;
};

// Qt's Wayland client applies each configure of the compositor's in a call it queues to the
// window's platform window, by this name; another version of Qt may name it otherwise, and
// then a window of fixed size is kept so only against the program's own requests.
bool AppliesConfigure(const QObject& receiver, const QMetaCallEvent& call)
{
    return receiver.metaObject()->method(call.id()).name() == "applyConfigure";
}

// Every window is watched from its first showing, boxes included, as each is a window of
// its own to the desktop.
class TFixedSizeWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall) {
            // Not every queued call is a QMetaCallEvent: D-Bus delivers its own kind.
            const auto* const call = dynamic_cast<const QMetaCallEvent*>(event);
            if (call != nullptr && AppliesConfigure(*watched, *call))
                for (TFixedWindow* const window : Windows())
                    if (window->IsPlatformWindow(watched))
                        window->ConfigureComing();
            return false;
        }
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* const widget = static_cast<QWidget*>(watched);
        QWindow* const window = widget->isWindow() ? widget->windowHandle() : nullptr;
        if (window == nullptr || window->property(Watched).toBool())
            return false;
        window->setProperty(Watched, true);
        new TFixedWindow(*widget, *window, *this); // the watch's child
        return false;
    }

private:
    QList<TFixedWindow*> Windows() const
    {
        return findChildren<TFixedWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }

    static constexpr const char* Watched = "gableton-fixed-size-watched";
};

} // namespace

void KeepFixedSizeWindowsUnmaximized(QApplication& application)
{
    static const char* const name = "gableton-fixed-size-watch";
    // A host such as a test may start several programs' desktops on one application.
    if (application.findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return;
    // Owned by the application, as Qt's children are.
    auto* const watch = new TFixedSizeWatch(&application);
    watch->setObjectName(QLatin1String(name));
    application.installEventFilter(watch);
}
