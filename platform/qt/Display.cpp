/*
 * Finds a Qt platform that can be opened by trying candidates in order and keeping the first that
 * passes. The candidates come from the environment; each is looked up among the installed plugins,
 * and X11 and Wayland ones must also accept a real connection. Every check answers with a string,
 * empty for success and otherwise words for the user, and the failures are joined into one line.
 * An X connection made on the way is handed out with the result instead of being closed.
 */
#include "Display.h"
#include "Console.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// An unset variable and one set to nothing both come back empty, so the callers here treat them
// alike.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Changes ASCII letters alone, whatever the locale: "XCB" becomes "xcb", and the bytes of any
// other character stay as they are.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Where Qt looks for platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH first, then the
// platforms folder of each library path.
QStringList PluginFolders()
{
    QStringList folders;
    const QString explicitPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!explicitPath.isEmpty())
        folders << explicitPath.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    QStringList roots =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& root : roots)
        folders << root + QStringLiteral("/platforms");
    return folders;
}

// Reads each plugin's keys without loading it, as Qt does before it picks one.
bool HasPlugin(const std::string& name)
{
    const QString key = QString::fromStdString(name);
    for (const QString& folder : PluginFolders()) {
        const QDir dir(folder);
        // A missing folder lists no files, and a file that is no plugin has no keys, so neither
        // needs a check of its own.
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QPluginLoader plugin(dir.filePath(file));
            const QJsonArray keys = plugin.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value("Keys")
                                        .toArray();
            for (const auto& found : keys)
                if (found.toString().compare(key, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

// The same connection Qt's X11 plugin makes, authorisation included, kept in probe.
std::string XProblem(std::shared_ptr<void>& probe)
{
    const std::string display = Environment("DISPLAY");
    if (display.empty())
        return "found no X display: DISPLAY is not set";
    // xcb_connect returns an object even when it fails, which must still be disconnected; the
    // deleter does so on the early return below.
    const std::shared_ptr<xcb_connection_t> connection(xcb_connect(display.c_str(), nullptr),
                                                       xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        return "cannot open the X display " + PrintablePath(display);
    // The pointer to void keeps xcb_disconnect as its deleter, so the connection closes when its
    // last holder goes.
    probe = connection;
    return "";
}

// A compositor that accepts on its socket will take the program; connecting and closing
// costs it nothing. WAYLAND_SOCKET is a connection handed over, which only Qt may use.
std::string WaylandProblem()
{
    if (!Environment("WAYLAND_SOCKET").empty())
        return "";
    std::string display = Environment("WAYLAND_DISPLAY");
    if (display.empty())
        display = "wayland-0";
    std::string path = display;
    // An absolute name is the socket's path already; otherwise "wayland-0" under /run/user/1000
    // gives /run/user/1000/wayland-0.
    if (display.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return "cannot open the Wayland display " + PrintablePath(display) +
                   ": XDG_RUNTIME_DIR is not set";
        path = runtime + "/" + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that just fills the field is refused too, as the copy below takes the closing null
    // with it.
    if (path.size() >= sizeof address.sun_path)
        return "cannot open the Wayland display " + PrintablePath(path) + ": the name is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return connected ? "" : "cannot open the Wayland display " + PrintablePath(path);
}

// Every Wayland plugin of Qt's is named so: wayland, wayland-egl, wayland-xcomposite-glx...
bool IsWayland(const std::string& name)
{
    return name == "wayland" || name.starts_with("wayland-");
}

// Empty when the platform, as QT_QPA_PLATFORM names it ("name" or "name:options"), can
// be opened; probe then holds what must stay open until Qt has the display.
std::string ProblemWith(const std::string& platform, std::shared_ptr<void>& probe)
{
    // "XCB:options" gives "xcb"; without a colon the whole text is the name. Lower case lets the
    // exact comparisons below agree with the plugin search, which ignores case.
    const std::string name = Lower(platform.substr(0, platform.find(':')));
    if (!HasPlugin(name))
        return "found no Qt platform plugin \"" + Printable(name, LongestShownWord) + "\"";
    if (name == "xcb")
        return XProblem(probe);
    if (IsWayland(name))
        return WaylandProblem();
    // Any other platform, offscreen among them, is judged by its plugin alone.
    return "";
}

// A request in QT_QPA_PLATFORM replaces the guesses from the display variables entirely. Empty
// entries are skipped: "wayland;;xcb" gives wayland, then xcb.
std::vector<std::string> Candidates()
{
    std::vector<std::string> candidates;
    const std::string requested = Environment("QT_QPA_PLATFORM");
    if (!requested.empty()) {
        std::string_view rest = requested;
        while (!rest.empty()) {
            const auto end = rest.find(';');
            if (const auto entry = rest.substr(0, end); !entry.empty())
                candidates.emplace_back(entry);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
        return candidates;
    }
    if (!Environment("DISPLAY").empty())
        candidates.emplace_back("xcb");
    if (!Environment("WAYLAND_DISPLAY").empty() || !Environment("WAYLAND_SOCKET").empty())
        candidates.emplace_back("wayland");
    return candidates;
}

} // namespace

TDisplayChoice ChooseDisplay(bool offscreenWhenMissing)
{
    std::string problems;
    for (const std::string& candidate : Candidates()) {
        std::shared_ptr<void> probe;
        const std::string problem = ProblemWith(candidate, probe);
        // The candidate goes back as it was written, options included, not as the bare name that
        // was tested.
        if (problem.empty())
            return {candidate, "", std::move(probe)};
        problems += (problems.empty() ? "" : "; ") + problem;
    }
    // Each failed candidate adds words, so this is reached only when there was none to try.
    if (problems.empty())
        problems = "found no display to open its window on";
    if (offscreenWhenMissing) {
        std::shared_ptr<void> none;
        const std::string problem = ProblemWith("offscreen", none);
        if (problem.empty())
            return {"offscreen", ""};
        problems += "; " + problem;
    }
    return {"", problems};
}
