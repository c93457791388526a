// The least a Qt Widgets program with a window does: a window with one button, shown,
// and the end right after. Gableton2's start-up is measured against this.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(692, 453);
    QPushButton button(QStringLiteral("Close"), &window);
    button.setGeometry(608, 416, 75, 25);
    window.show();
    return 0;
}
