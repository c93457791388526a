#pragma once

#include "Controls.h"
#include "Graphics.h"

#include <memory>
#include <optional>

// The drawing area. It makes its picture on the first use of Canvas: a white raster of its
// own size. From then on it shows that picture and repaints it whenever it is uncovered.
class TImage : public TControl
{
public:
    explicit TImage(TForm& owner);
    ~TImage() override;

    TCanvas& Canvas();
    // The picture, or nothing while the canvas was never used.
    const TRaster* Picture() const;

    // Marks a part of the drawing area with an outline just outside it, shown over the
    // picture and never drawn into it; nothing removes the mark.
    void SetHighlight(std::optional<TRect> area);
    std::optional<TRect> Highlight() const;

private:
    class TView;
    TView& View() const;
    std::unique_ptr<TRaster> Raster;
    std::unique_ptr<TRaster> Sharp; // on a high-DPI screen
    std::unique_ptr<TCanvas> Surface;
};
