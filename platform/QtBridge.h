#pragma once

// Conversions between our platform types and Qt's, for the platform layer and its tests.

#include "Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class TForm;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);
QString ToQString(std::string_view text);

// The form whose window this is, or null when it is not a form's.
TForm* FormOfWindow(const QWidget* window);

// Keeps a window, frame and all, on the available area of the screen it opens on, moved
// just enough to fit; the position asked for stands whenever the window fits there. Once
// more when a window manager has framed it, as only then is its whole size known.
void KeepOnScreen(QWidget& window);
