#pragma once

// The roles assistive technology is told, where Qt would guess them wrong from the widget's
// class: a plain QWidget is a "filler" to a screen reader, whatever it shows.

#include <QAccessible>

class QWidget;

void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Lets Qt's accessibility find the roles SetAccessibleRole gave; installing it again does
// nothing.
void UseAccessibleRoles();
