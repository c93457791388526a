/*
 * Builds the main window from a table of buttons and carries out their presses on one house. The
 * house exists from FormCreate to FormDestroy, and the draw, paint and sell handlers use it
 * without a check, so they must run between the two. Each of them changes the house if it needs
 * to, draws it, and then renews the accessible description so that words and picture agree.
 */
#include "ufrmMain.h"
#include "uPictureWords.h"

// The visiting scheme's own units: typed/ for Gableton2, single/ for Gableton1, variant/
// for Gableton3.
#include "uDrawVisitor.h"
#include "uPainter.h"
#include "uSalesman.h"

namespace {

using F = TfrmMain;
using enum TStepAnswer;

// The button's name is set by each program's scheme, so the table below reaches it through these
// constants.
constexpr auto SellButton = &F::SELL_BUTTON;
constexpr auto SellClick = &F::SELL_BUTTON_CLICK;

// The Sell button is wider than the others and runs 5 pixels past the window's right edge.
// clang-format off
constexpr TButtonRow ButtonRows[] = {
//   step     answer  button        handler            caption               left  top   w   h tab
    {"draw",  None,   &F::cmdDraw,  &F::cmdDrawClick,  "Draw House",          608,   8, 75, 25, 1},
    {"paint", Colour, &F::cmdPaint, &F::cmdPaintClick, "Paint House",         608,  40, 75, 25, 2},
    {"sell",  YesNo,  SellButton,   SellClick,         "Sell Double Glazing", 600,  72, 97, 25, 3},
    {"close", None,   &F::cmdClose, &F::cmdCloseClick, "Close",               608, 416, 75, 25, 0},
};
// clang-format on

} // namespace

std::span<const TButtonRow> WindowButtons()
{
    return ButtonRows;
}

// The match is exact, case included. The row lives as long as the program, so a session step can
// keep the pointer.
const TButtonRow* ButtonOfStep(std::string_view step)
{
    for (const TButtonRow& row : ButtonRows)
        if (row.Step == step)
            return &row;
    return nullptr;
}

TfrmMain::TfrmMain(TApplication& application, THouseMaker makeHouse)
    : TForm(application), MakeHouse(std::move(makeHouse))
{
    SetCaption("Demo of the visitor pattern");
    SetPosition(FormLeft, FormTop);
    SetClientSize(692, 453);
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetColor(clBtnFace);
    SetFont(TFont{"MS Sans Serif", -11, clWindowText});
    // These handlers and the click handlers below capture this, so the form must stay at the same
    // address while they can be called.
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };

    Image1.SetBounds(0, 0, 601, 453);
    Image1.SetAccessibleName("House picture");
    Image1.SetAccessibleDescription(NothingDrawnWords());

    for (const TButtonRow& row : WindowButtons()) {
        TButton& button = this->*row.Button;
        button.SetBounds(row.Left, row.Top, row.Width, row.Height);
        button.SetCaption(row.Caption);
        button.SetTabOrder(row.TabOrder);
        // The row's member pointer is copied into the handler, and pressing the button calls that
        // method on this form.
        button.OnClick = [this, click = row.Click] { (this->*click)(); };
    }

    ColorDialog1.Ctl3D = true;
}

void TfrmMain::FormCreate()
{
    // A house already there is kept, and an empty maker gives a plain THouse. The position is set
    // in either case, overriding what the maker chose.
    if (!House)
        House = MakeHouse ? MakeHouse() : std::make_unique<THouse>();
    House->Top = 25;
    House->Left = 25;
}

void TfrmMain::FormDestroy()
{
    House.reset();
}

void TfrmMain::cmdCloseClick()
{
    Close();
}

void TfrmMain::cmdDrawClick()
{
    DrawHouse(*House, Image1.Canvas());
    DescribePicture();
}

void TfrmMain::cmdPaintClick()
{
    // A cancelled dialog leaves the house, the picture and its description as they were.
    if (!ColorDialog1.Execute())
        return;
    PaintHouse(*House, ColorDialog1.Color);
    DrawHouse(*House, Image1.Canvas());
    DescribePicture();
}

void TfrmMain::SELL_BUTTON_CLICK()
{
    // The house is drawn and described again whatever the sale led to, so this press also shows a
    // house not yet drawn.
    SellDoubleGlazing(*House);
    DrawHouse(*House, Image1.Canvas());
    DescribePicture();
}

// The words come from the house and not from the pixels, so call this only after drawing the house
// in its present state.
void TfrmMain::DescribePicture()
{
    Image1.SetAccessibleDescription(PictureWords(*House));
}
