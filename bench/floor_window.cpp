// The floor for Gableton2's start-up, like for like and written with Qt directly: the same
// window (title, place, fixed size, font, colour), its four buttons, the drawing area
// showing a white picture of its size, and the icon from the same resources, shown; the
// end right after, as `Gableton2 --session ""` ends.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace {

class TPictureArea : public QWidget
{
public:
    using QWidget::QWidget;
    QImage Picture{601, 453, QImage::Format_RGB32};

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, Picture);
    }
};

struct TButton
{
    const char* Caption;
    int Left, Top, Width, Height;
};
constexpr std::array<TButton, 4> Buttons{{{"Close", 608, 416, 75, 25},
                                          {"Draw House", 608, 8, 75, 25},
                                          {"Paint House", 608, 40, 75, 25},
                                          {"Sell Double Glazing", 600, 72, 97, 25}}};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/gableton-64.png"), QSize(64, 64));
    icon.addFile(QStringLiteral(":/icon/gableton-256.png"), QSize(256, 256));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("floor_window"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Demo of the visitor pattern"));
    window.move(196, 169);
    window.setFixedSize(692, 453);
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    window.setFont(font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    TPictureArea area(&window);
    area.setGeometry(0, 0, 601, 453);
    area.Picture.fill(Qt::white);
    for (const TButton& made : Buttons) {
        auto* button = new QPushButton(QString::fromLatin1(made.Caption), &window); // window's
        button->setGeometry(made.Left, made.Top, made.Width, made.Height);
    }
    window.show();
    return 0;
}
