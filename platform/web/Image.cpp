/*
 * Shows a raster on a page element and marks an area of it. The first call of Canvas makes the
 * raster and gives the page the address of its pixels; later drawing only tells the page that they
 * changed. The highlight is kept in the view, apart from the pixels, so moving it needs no
 * redrawing.
 */
#include "Image.h"
#include "Page.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, ShowPicture, (int element, const std::uint32_t* pixels, int width, int height), {
    Module.page.picture(element, pixels, width, height);
});
EM_JS(void, PictureChanged, (int element), { Module.page.changed(element); });
EM_JS(void, ShowHighlight, (int element, int shown, int left, int top, int right, int bottom), {
    Module.page.highlight(element, shown, left, top, right, bottom);
});
// clang-format on

} // namespace

class TImage::TView : public TNativeWindow
{
public:
    explicit TView(int element) : TNativeWindow(element) {}
    std::optional<TRect> Highlight;
};

TImage::TImage(TForm& owner)
    : TControl(owner, std::make_unique<TView>(Page::Make(Page::TKind::Picture,
                                                         owner.Handle()->Element)))
{
}

TImage::~TImage() = default;

// The page copies the picture onto its canvas when the program next waits for the person,
// however many operations changed it meanwhile.
TCanvas& TImage::Canvas()
{
    if (!Surface) {
        // The size is taken once, so the bounds must be set before the first call; a later
        // SetBounds does not resize the raster.
        Raster = std::make_unique<TRaster>(Handle()->Width, Handle()->Height, 0xFFFFFFFFu);
        Surface = std::make_unique<TCanvas>(*Raster,
                                            [element = Handle()->Element] { PictureChanged(element); });
        // PictureChanged sends only the element, so the page relies on this address: Pixels must
        // not be reallocated afterwards.
        ShowPicture(Handle()->Element, Raster->Pixels.data(), Raster->Width, Raster->Height);
    }
    return *Surface;
}

// Null until Canvas has been called.
const TRaster* TImage::Picture() const
{
    return Raster.get();
}

TImage::TView& TImage::View() const
{
    // The cast holds because the constructor hands the base a TView.
    return static_cast<TView&>(*Handle());
}

void TImage::SetHighlight(std::optional<TRect> area)
{
    if (View().Highlight == area)
        return;
    View().Highlight = area;
    const TRect shown = area.value_or(TRect{});
    ShowHighlight(Handle()->Element, area.has_value(), shown.Left, shown.Top, shown.Right,
                  shown.Bottom);
}

std::optional<TRect> TImage::Highlight() const
{
    return View().Highlight;
}
