#pragma once

// Conversions between our platform types and Qt's, for the platform layer and its tests.

#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

#include <dlfcn.h>

class QWidget;
class TDesktopWatcher;
class TForm;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);
QString ToQString(std::string_view text);

// A function of a library one of Qt's plugins has loaded, such as the Wayland client's or
// the X keyboard extension's, looked up there rather than linked, so that a start on another
// display does not load the library; null where it is not loaded.
template <class TFunction> TFunction* LoadedFunction(const char* library, const char* name)
{
    void* const loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded == nullptr)
        return nullptr;
    auto* const function = reinterpret_cast<TFunction*>(dlsym(loaded, name));
    dlclose(loaded); // the plugin keeps it loaded
    return function;
}

// The form whose window this is, or null when it is not a form's.
TForm* FormOfWindow(const QWidget* window);

// The watcher of the program whose window this is, if it is one of ours and watched.
TDesktopWatcher* WatcherOfWindow(const QWidget* window);

// Keeps a window, frame and all, on the available area of the screen it opens on, moved
// just enough to fit; the position asked for stands whenever the window fits there. Once
// more when a window manager has framed it, as only then is its whole size known.
void KeepOnScreen(QWidget& window);

// A held key's repeats come from the X server as presses alone, its release only when it is
// let go: as a release and a press at one time, Qt takes the pair for a repeat only when the
// press has reached it by the time it reads the release, which on a loaded machine it often
// has not, and a button took each repeat for a press of its own.
void RepeatHeldKeysWithoutReleases();

// While it lives, a key held down from before a box opened does not answer the box.
class THeldKeysIgnored
{
public:
    explicit THeldKeysIgnored(QWidget& box);
    ~THeldKeysIgnored();
    THeldKeysIgnored(const THeldKeysIgnored&) = delete;
    THeldKeysIgnored& operator=(const THeldKeysIgnored&) = delete;

private:
    class TFilter;
    std::unique_ptr<TFilter> Filter;
};

// The window a box stands over: the active one, but in place of the Walk window the form it
// stands beside, so that a box asked during a walk does not hide the events explaining it;
// with no window active, the program's main window.
QWidget* WindowToAskOver();
