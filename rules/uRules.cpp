/*
 * Decides what may be done to a window or door and does it, passing the element through Watched on
 * the way. Paint does not test the material itself, so callers ask CanPaint first; FitPlastic
 * takes wood and plastic alike.
 */
#include "uRules.h"

#include "platform/Dialogs.h"
#include "watch/uWatched.h"

bool CanPaint(const THoleStopper& element)
{
    return Watched(element, IsWooden(element));
}

void Paint(THoleStopper& element, TColor colour)
{
    Watched(element);
    element.Colour = colour;
}

void FitPlastic(THoleStopper& element)
{
    Watched(element);
    element.Material = TMaterial::maPlastic;
    element.Colour = clWhite;
}

bool IsWooden(const THoleStopper& element)
{
    return Watched(element, element.Material == TMaterial::maWood);
}

bool CustomerWantsPlastic()
{
    // An answer other than mrYes counts as a no.
    return MessageDlg("Do you want to replace your wooden bits with plastic?",
                      TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                      0) == TModalResult::mrYes;
}
