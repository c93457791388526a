#pragma once

#include <QIcon>
#include <QString>

// The icon in the pictures of a folder: each PNG shown as made at its own size, and the SVG,
// if there is one, drawn for every other size asked for, when it is asked for.
QIcon IconFromFolder(const QString& folder);
