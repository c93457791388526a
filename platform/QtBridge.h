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

// The window a box stands over: the active one, but in place of the Walk window the form it
// stands beside, so that a box asked during a walk does not hide the events explaining it.
QWidget* WindowToAskOver();
