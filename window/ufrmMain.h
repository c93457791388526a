#pragma once

// The main window of the three programs. Each program's uScheme.h (typed/, single/ or
// variant/) gives its place and the name of its Sell Double Glazing button.

#include "house/uHouse.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "uScheme.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>

// Builds the house the window shows: a plain THouse unless the program wants another kind.
using THouseMaker = std::function<std::unique_ptr<THouse>()>;

class TfrmMain : public TForm
{
public:
    explicit TfrmMain(TApplication& application, THouseMaker makeHouse = {});

    using TButtonField = TButton TfrmMain::*;

    TButton cmdClose{*this};
    TButton cmdDraw{*this};
    TImage Image1{*this};
    TButton cmdPaint{*this};
    TColorDialog ColorDialog1{*this};
    TButton SELL_BUTTON{*this};

    void cmdCloseClick();
    void cmdDrawClick();
    void FormCreate();
    void FormDestroy();
    void cmdPaintClick();
    void SELL_BUTTON_CLICK();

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

// What a scripted session's step gives the boxes a button opens: nothing, a colour to
// confirm or cancel, or a yes or no.
enum class TStepAnswer
{
    None,
    Colour,
    YesNo
};

// One button of the window. The window lays its buttons out from these rows, sessions
// press them by their step, and the tests walk them, so a new button is a new row.
struct TButtonRow
{
    std::string_view Step; // the session's word for a press
    TStepAnswer Answer;
    TfrmMain::TButtonField Button;
    void (TfrmMain::*Click)();
    std::string_view Caption;
    int Left, Top, Width, Height;
    int TabOrder;
};

// The rows from the top of the window down.
std::span<const TButtonRow> WindowButtons();
// The row a session's step presses, or nothing.
const TButtonRow* ButtonOfStep(std::string_view step);
