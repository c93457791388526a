#pragma once

#include <QIcon>
#include <QString>

// The icon in the pictures of a folder: each PNG, named NAME-SIZE.png, shown as made at the
// size its name gives, and the SVG, if there is one, drawn for every other size asked for,
// when it is asked for.
QIcon IconFromFolder(const QString& folder);
