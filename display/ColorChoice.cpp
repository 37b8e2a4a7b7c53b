/*
 * Opens the system colour dialog at the caller's colour and copies an accepted choice out before
 * asking for the repaint.
 */
#include "display/ColorChoice.h"

#include "controls/ColorButton.h"
#include "framework/CommonDialogs.h"

bool ChooseButtonColor(CWnd* pOwner, CColorButton& button, COLORREF& clrColor)
{
    CColorDialog dialog(clrColor, 0, pOwner);
    if (dialog.DoModal() != IDOK)
        return false;
    clrColor = dialog.GetColor();
    button.m_clrColor = clrColor;
    button.Invalidate(TRUE);
    return true;
}
