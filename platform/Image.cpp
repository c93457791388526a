#include "Image.h"
#include "Accessible.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

// Shows the picture, if there is one; until then the form's background shows through.
class TImage::TView : public QWidget
{
public:
    const QImage* Picture = nullptr;
    TCanvas* Surface = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (Picture == nullptr)
            return;
        Surface->EndPainting();
        QPainter painter(this);
        painter.drawImage(0, 0, *Picture);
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
