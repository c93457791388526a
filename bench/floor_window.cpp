// The floor for Gableton2's start-up, written with Qt directly: what the program must do
// before a person sees its window, and nothing more. The same window (title, place, fixed
// size, font, colour), its four buttons in their tab order with the focus on Close, the
// drawing area as the program shows it before anything is drawn (empty: the window's colour
// shows through), and the icon from the same resources, decoded only where the desktop asks
// for it, as the program's is. bench/run.sh ends it, as the program, at its first frame.

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace {

struct TButton
{
    const char* Caption;
    int Left, Top, Width, Height;
};
// In tab order, as they are made.
constexpr std::array<TButton, 4> Buttons{{{"Close", 608, 416, 75, 25},
                                          {"Draw House", 608, 8, 75, 25},
                                          {"Paint House", 608, 40, 75, 25},
                                          {"Sell Double Glazing", 600, 72, 97, 25}}};

// The icon's two pictures, each read when a size is first asked for: Qt's own icon reads
// its files as they are added, which the program does not.
class TIcon : public QIconEngine
{
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QPixmap& made = size.width() <= 64 ? Small : Large;
        if (made.isNull())
            made = QPixmap(size.width() <= 64 ? QStringLiteral(":/icon/gableton-64.png")
                                              : QStringLiteral(":/icon/gableton-256.png"));
        return made.width() == size.width() ? made : made.scaled(size, Qt::KeepAspectRatio);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(64, 64), QSize(256, 256)};
    }
    QIconEngine* clone() const override { return new TIcon; }

private:
    QPixmap Small, Large;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(new TIcon)); // the icon's engine
    QGuiApplication::setDesktopFileName(QStringLiteral("floor_window"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Demo of the visitor pattern"));
    window.move(196, 169);
    window.setFixedSize(692, 453);
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    window.setFont(font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    QWidget area(&window);
    area.setGeometry(0, 0, 601, 453);
    area.setFocusPolicy(Qt::NoFocus);
    area.setAccessibleName(QStringLiteral("House picture"));
    area.setAccessibleDescription(QStringLiteral("Nothing drawn yet."));
    QPushButton* first = nullptr;
    for (const TButton& made : Buttons) {
        auto* button = new QPushButton(QString::fromLatin1(made.Caption), &window); // window's
        button->setGeometry(made.Left, made.Top, made.Width, made.Height);
        if (first == nullptr)
            first = button;
    }
    window.show();
    window.activateWindow();
    first->setFocus(Qt::OtherFocusReason);
    return QApplication::exec();
}
