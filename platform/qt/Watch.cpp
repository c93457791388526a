#include "Watch.h"
#include "QtBridge.h"

#include <QApplication>
#include <QWidget>

TDesktopWatcher* WatcherOfWindow(const QWidget* window)
{
    if (const TForm* form = FormOfWindow(window))
        return WatcherOf(*form);
    // A box opened while none of our windows is active still belongs to the program.
    for (const QWidget* topLevel : QApplication::topLevelWidgets())
        if (const TForm* form = FormOfWindow(topLevel))
            return WatcherOf(*form);
    return nullptr;
}
