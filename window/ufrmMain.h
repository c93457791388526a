#pragma once

// The main window of both programs. Gableton1 compiles it with SINGLE_ENTRY_VISITING,
// which gives the Sell Double Glazing button that program's name.

#include "house/uHouse.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Image.h"

#include <functional>
#include <memory>

// Builds the house the window shows: a plain THouse unless the program wants another kind.
using THouseMaker = std::function<std::unique_ptr<THouse>()>;

class TfrmMain : public TForm
{
public:
    explicit TfrmMain(TApplication& application, THouseMaker makeHouse = {});

    TButton cmdClose{*this};
    TButton cmdDraw{*this};
    TImage Image1{*this};
    TButton cmdPaint{*this};
    TColorDialog ColorDialog1{*this};
#ifdef SINGLE_ENTRY_VISITING
    TButton btnDoubleGlazing{*this};
#else
    TButton cmdDoubleGlazing{*this};
#endif

    void cmdCloseClick();
    void cmdDrawClick();
    void FormCreate();
    void FormDestroy();
    void cmdPaintClick();
#ifdef SINGLE_ENTRY_VISITING
    void btnDoubleGlazingClick();
#else
    void cmdDoubleGlazingClick();
#endif

    // The house on show: for those who watch the window from outside, such as its tests.
    THouse* ShownHouse() const
    {
        return House.get();
    }

private:
    // Tells a screen reader what the drawing area now shows.
    void DescribePicture();

    THouseMaker MakeHouse;
    std::unique_ptr<THouse> House;
};
