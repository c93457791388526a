// Ends a program the moment its first window's first frame is on the screen, so that
// bench/run.sh times a start-up to what a person waits for, not to the program's own end.
// Qt loads it into any program started with QT_PLUGIN_PATH naming the folder it is built in
// and QT_QPA_GENERIC_PLUGINS=gableton-first-frame; until that moment it changes nothing.

#include <QGenericPlugin>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

#include <dlfcn.h>

namespace {

// On X11 the frame is on the screen once the server has taken the picture Qt sent it: a
// round trip makes sure. The X library is the one Qt's X11 plugin loaded, looked up there
// rather than linked, so that no other platform loads it for this.
void WaitForTheServer()
{
    const auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr)
        return;
    void* const library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        return;
    auto* const ask =
        reinterpret_cast<decltype(xcb_get_input_focus)*>(dlsym(library, "xcb_get_input_focus"));
    auto* const reply = reinterpret_cast<decltype(xcb_get_input_focus_reply)*>(
        dlsym(library, "xcb_get_input_focus_reply"));
    if (ask != nullptr && reply != nullptr) {
        xcb_connection_t* const connection = x11->connection();
        std::free(reply(connection, ask(connection), nullptr));
    }
    dlclose(library);
}

class TFirstFrame : public QObject
{
public:
    TFirstFrame() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!Seen && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            Seen = true;
            // A widget's window paints and flushes its frame while it handles the event.
            QMetaObject::invokeMethod(
                this,
                [] {
                    WaitForTheServer();
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool Seen = false;
};

} // namespace

class TFirstFramePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstFrame.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        // Qt owns what it is given, and deletes it with the application.
        return key == QLatin1String("gableton-first-frame") ? new TFirstFrame : nullptr;
    }
};

#include "FirstFrame.moc"
