#pragma once

#include "Form.h"
#include "Graphics.h"
#include "Native.h"

#include <initializer_list>
#include <memory>
#include <string_view>

// The desktop's colour chooser.
class TColorDialog
{
public:
    explicit TColorDialog(TForm& owner);
    ~TColorDialog();

    // Opens modal on Color. On confirmation Color becomes the chosen colour and the
    // result is true; on cancel Color stays as it was.
    bool Execute();

    TColor Color = clBlack;
    bool Ctl3D = false; // the desktop draws its dialogs one way only

private:
    TForm& Owner;
    // Kept from one showing to the next, as building one takes a press several milliseconds;
    // only its window is made anew, where the first showing opened.
    std::unique_ptr<TNativeColorDialog> Dialog;
    bool Placed = false;
    int Left = 0;
    int Top = 0;
};

enum class TMsgDlgType
{
    mtConfirmation
};
enum class TMsgDlgBtn
{
    mbYes,
    mbNo
};
enum class TModalResult
{
    mrNone,
    mrYes,
    mrNo
};

// A modal question over the active window, or the program's main window when none is
// active. The first button is the default; Escape and closing the box choose the last one.
TModalResult MessageDlg(std::string_view text, TMsgDlgType type,
                        std::initializer_list<TMsgDlgBtn> buttons, int helpContext);

// A modal information box under the application's title, with one OK button: for telling,
// where MessageDlg asks. It opens over the same window as a question.
void ShowMessage(std::string_view text);
