#include "ufrmMain.h"
#include "uPictureWords.h"

// The visiting scheme's own units: typed/ for Gableton2, single/ for Gableton1.
#include "uDrawVisitor.h"
#include "uPainter.h"
#include "uSalesman.h"

#ifdef SINGLE_ENTRY_VISITING
constexpr int FormLeft = 192, FormTop = 156;
#else
constexpr int FormLeft = 196, FormTop = 169;
#endif

TfrmMain::TfrmMain(TApplication& application, THouseMaker makeHouse)
    : TForm(application), MakeHouse(std::move(makeHouse))
{
#ifdef SINGLE_ENTRY_VISITING
    TButton& sellButton = btnDoubleGlazing;
    const auto sellClick = &TfrmMain::btnDoubleGlazingClick;
#else
    TButton& sellButton = cmdDoubleGlazing;
    const auto sellClick = &TfrmMain::cmdDoubleGlazingClick;
#endif
    SetCaption("Demo of the visitor pattern");
    SetPosition(FormLeft, FormTop);
    SetClientSize(692, 453);
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetColor(clBtnFace);
    SetFont(TFont{"MS Sans Serif", -11, clWindowText});
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };

    Image1.SetBounds(0, 0, 601, 453);
    Image1.SetAccessibleName("House picture");
    Image1.SetAccessibleDescription(NothingDrawnWords());

    struct TButtonLayout
    {
        TButton& Button;
        int Left, Top, Width, Height;
        const char* Caption;
        int TabOrder;
        void (TfrmMain::*Click)();
    };
    for (const TButtonLayout& layout : {
             TButtonLayout{cmdClose, 608, 416, 75, 25, "Close", 0, &TfrmMain::cmdCloseClick},
             TButtonLayout{cmdDraw, 608, 8, 75, 25, "Draw House", 1, &TfrmMain::cmdDrawClick},
             TButtonLayout{cmdPaint, 608, 40, 75, 25, "Paint House", 2, &TfrmMain::cmdPaintClick},
             TButtonLayout{sellButton, 600, 72, 97, 25, "Sell Double Glazing", 3, sellClick},
         }) {
        layout.Button.SetBounds(layout.Left, layout.Top, layout.Width, layout.Height);
        layout.Button.SetCaption(layout.Caption);
        layout.Button.SetTabOrder(layout.TabOrder);
        layout.Button.OnClick = [this, click = layout.Click] { (this->*click)(); };
    }

    ColorDialog1.Ctl3D = true;
}

void TfrmMain::FormCreate()
{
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
    if (!ColorDialog1.Execute())
        return;
    PaintHouse(*House, ColorDialog1.Color);
    DrawHouse(*House, Image1.Canvas());
    DescribePicture();
}

#ifdef SINGLE_ENTRY_VISITING
void TfrmMain::btnDoubleGlazingClick()
#else
void TfrmMain::cmdDoubleGlazingClick()
#endif
{
    SellDoubleGlazing(*House);
    DrawHouse(*House, Image1.Canvas());
    DescribePicture();
}

void TfrmMain::DescribePicture()
{
    Image1.SetAccessibleDescription(PictureWords(*House));
}
