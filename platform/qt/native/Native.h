#pragma once

// The Qt backend's own types behind the platform's classes: the headers the programs include
// name these aliases, never a Qt class, and get no Qt header with them.

class QColorDialog;
class QEventLoop;
class QImage;
class QPainter;
class QPushButton;
class QString;
class QWidget;

using TRaster = QImage;              // a picture in memory, which a canvas draws on
using TNativeWindow = QWidget;       // what shows a form, a control or the Walk window
using TNativeButton = QPushButton;
using TNativeColorDialog = QColorDialog;
using TNativeEventLoop = QEventLoop; // what a pause runs while it waits
using TNativePainter = QPainter;
using TNativeString = QString;
