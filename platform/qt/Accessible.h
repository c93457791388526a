#pragma once

// The roles assistive technology is told, where Qt would guess them wrong from the widget's
// class: a plain QWidget is a "filler" to a screen reader, whatever it shows.

#include <QAccessible>

class QWidget;

void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Lets Qt's accessibility find the roles SetAccessibleRole gave; installing it again does
// nothing.
void UseAccessibleRoles();

// Tells a screen reader the words, a moment later, as a notification shown in the window:
// Orca speaks a notification as it shows, where it drops a change of a description or name
// that Qt tells of an object without the focus (and with the focus, reads Qt's event
// wrong). Nothing is made or done while no assistive technology listens, so the window is
// as ever.
void Announce(QWidget& window, const QString& words);
