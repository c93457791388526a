#include "FixedSize.h"
#include "QtBridge.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

#include <cstdint>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Requests of xdg-shell's xdg_toplevel, numbered as that stable protocol numbers them.
constexpr std::uint32_t UnsetMaximized = 10;
constexpr std::uint32_t UnsetFullscreen = 12;

// Loaded by Qt's Wayland plugin, and not linked (LoadedFunction).
constexpr const char* WaylandClient = "libwayland-client.so.0";

// Qt has sent the compositor the request already and will not take it back, as its own
// record of the window is not maximized yet. The undoing request goes out right behind it,
// in the same message, so that the compositor never configures the window enlarged.
void TakeBackOnWayland(QWindow& window, Qt::WindowStates asked)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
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

void Refuse(QWindow& window)
{
    const Qt::WindowStates states = window.windowStates();
    if (!(states & Enlarged) || window.minimumSize() != window.maximumSize())
        return;
    TakeBackOnWayland(window, states & Enlarged);
    window.setWindowStates(states & ~Enlarged);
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
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* const widget = static_cast<QWidget*>(watched);
        QWindow* const window = widget->isWindow() ? widget->windowHandle() : nullptr;
        if (window == nullptr || window->property(Watched).toBool())
            return false;
        window->setProperty(Watched, true);
        connect(window, &QWindow::windowStateChanged, this, [window] { Refuse(*window); });
        return false;
    }

private:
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
