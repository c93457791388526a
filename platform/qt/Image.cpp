#include "Image.h"
#include "Accessible.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// Blue reads on the red walls, the white ground and every frame colour of the house alike.
const QColor HighlightColour(0, 90, 255);
constexpr int HighlightWidth = 3;

} // namespace

// Shows the picture, if there is one; until then the form's background shows through. The
// highlight is drawn over it on the screen only.
class TImage::TView : public QWidget
{
public:
    const QImage* Picture = nullptr;
    // The same picture at the screen's device pixels, when they are not the picture's.
    const QImage* Sharp = nullptr;
    double SharpRatio = 1;
    TCanvas* Surface = nullptr;
    std::optional<TRect> Highlight;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (Picture == nullptr && !Highlight)
            return;
        QPainter painter(this);
        if (Picture != nullptr) {
            Surface->EndPainting();
            // The sharp picture one for one on the device pixels, never resampled; on a
            // screen of another ratio than the one it was made for, the picture is shown
            // scaled, as a picture is.
            if (Sharp != nullptr &&
                painter.paintEngine()->paintDevice()->devicePixelRatioF() == SharpRatio)
                painter.drawImage(QRectF(QPointF(0, 0), QSizeF(Sharp->size()) / SharpRatio),
                                  *Sharp);
            else
                painter.drawImage(0, 0, *Picture);
        }
        if (Highlight) {
            const TRect& area = *Highlight;
            const QRect inside(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
            const QRect outside =
                inside.adjusted(-HighlightWidth, -HighlightWidth, HighlightWidth, HighlightWidth);
            painter.fillRect(QRect(outside.left(), outside.top(), outside.width(), HighlightWidth),
                             HighlightColour);
            painter.fillRect(
                QRect(outside.left(), inside.bottom() + 1, outside.width(), HighlightWidth),
                HighlightColour);
            painter.fillRect(QRect(outside.left(), inside.top(), HighlightWidth, inside.height()),
                             HighlightColour);
            painter.fillRect(
                QRect(inside.right() + 1, inside.top(), HighlightWidth, inside.height()),
                HighlightColour);
        }
    }
};

TImage::TImage(TForm& owner) : TControl(owner, std::make_unique<TView>())
{
    Handle()->setFocusPolicy(Qt::NoFocus);
    SetAccessibleRole(*Handle(), QAccessible::Graphic);
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas()
{
    if (!Surface) {
        Raster = std::make_unique<QImage>(Handle()->size(), QImage::Format_RGB32);
        Raster->fill(Qt::white);
        Surface = std::make_unique<TCanvas>(*Raster, [this] { View().update(); });
        // Drawn again at the screen's device pixels, as a 1x raster scaled up would show
        // blocky labels beside crisp button text, and uneven lines at 1.5x.
        if (const double ratio = Handle()->devicePixelRatioF(); ratio != 1) {
            const QSize size = Raster->size();
            Sharp = std::make_unique<QImage>(
                QSize(static_cast<int>(std::lround(size.width() * ratio)),
                      static_cast<int>(std::lround(size.height() * ratio))),
                QImage::Format_RGB32);
            Sharp->fill(Qt::white);
            Surface->AlsoPaint(*Sharp, ratio);
            View().Sharp = Sharp.get();
            View().SharpRatio = ratio;
        }
        View().Picture = Raster.get();
        View().Surface = Surface.get();
        View().update();
    }
    return *Surface;
}

// Whoever asks for the picture may paint it, and reads it faster with no painter on it.
const QImage* TImage::Picture() const
{
    if (Surface)
        Surface->EndPainting();
    return Raster.get();
}

TImage::TView& TImage::View() const
{
    return static_cast<TView&>(*Handle());
}

void TImage::SetHighlight(std::optional<TRect> area)
{
    if (View().Highlight == area)
        return;
    View().Highlight = area;
    View().update();
}

std::optional<TRect> TImage::Highlight() const
{
    return View().Highlight;
}
