#include "FixedSize.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

#include <cstdint>

#include <dlfcn.h>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Requests of xdg-shell's xdg_toplevel, numbered as that stable protocol numbers them.
constexpr std::uint32_t UnsetMaximized = 10;
constexpr std::uint32_t UnsetFullscreen = 12;

// The Wayland client library, as Qt's Wayland plugin has loaded it: looked up there rather
// than linked, so that a start on another display does not load it.
template <class TFunction> TFunction* WaylandFunction(const char* name)
{
    void* const library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    auto* const function = reinterpret_cast<TFunction*>(dlsym(library, name));
    dlclose(library); // Qt's plugin keeps it loaded
    return function;
}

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
        WaylandFunction<decltype(wl_proxy_get_version)>("wl_proxy_get_version");
    auto* const marshal =
        WaylandFunction<decltype(wl_proxy_marshal_flags)>("wl_proxy_marshal_flags");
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
