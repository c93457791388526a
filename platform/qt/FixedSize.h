#pragma once

class QApplication;

// A window of fixed size is never maximized nor made full screen, whoever asks: Qt's own
// title bar on Wayland offers maximize on every window, a compositor may maximize a window by
// its own key bindings, and one that maximizes a window which then keeps its size ends the
// program's connection.
void KeepFixedSizeWindowsUnmaximized(QApplication& application);
