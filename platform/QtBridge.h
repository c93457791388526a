#pragma once

// Conversions between our platform types and Qt's, for the platform layer and its tests.

#include "Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);
QString ToQString(std::string_view text);
