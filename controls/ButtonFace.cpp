/*
 * Paints a push button through the visual style when a theme opens, else with the classic frame,
 * from the same three state flags.
 */
#include "controls/ButtonFace.h"

#include "framework/Wnd.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace {

// Focused, or the default button of its dialog.
bool isDefaulted(CWnd* pButton, UINT nItemState)
{
    if ((nItemState & ODS_FOCUS) != 0)
        return true;
    CWnd* pParent = pButton->GetParent();
    if (pParent == nullptr)
        return false;
    // The reply carries DC_HASDEFID in its high word and the default button's ID in the low word.
    const LRESULT lDefault = pParent->SendMessage(DM_GETDEFID);
    return HIWORD(lDefault) == DC_HASDEFID && LOWORD(lDefault) == pButton->GetDlgCtrlID();
}

} // namespace

void DrawPushButtonFace(CWnd* pButton, CDC& dc, const CRect& rc, UINT nItemState)
{
    const bool bDisabled = (nItemState & ODS_DISABLED) != 0;
    const bool bPressed = (nItemState & ODS_SELECTED) != 0;
    const bool bDefaulted = isDefaulted(pButton, nItemState);
    CRect rcFace = rc;
    // Each paint opens and closes its own theme handle.
    if (HTHEME hTheme = ::OpenThemeData(pButton->GetSafeHwnd(), L"BUTTON")) {
        // The theme takes a single state, so the order decides: a focused button held down is
        // drawn pressed.
        const int nState = bDisabled ? PBS_DISABLED : bPressed ? PBS_PRESSED : bDefaulted ? PBS_DEFAULTED : PBS_NORMAL;
        ::DrawThemeBackground(hTheme, dc, BP_PUSHBUTTON, nState, &rcFace, nullptr);
        ::CloseThemeData(hTheme);
        return;
    }
    // Classic flags combine: that same button gets both DFCS_PUSHED and DFCS_HOT.
    UINT nState = DFCS_BUTTONPUSH;
    if (bPressed)
        nState |= DFCS_PUSHED;
    if (bDisabled)
        nState |= DFCS_INACTIVE;
    if (bDefaulted)
        nState |= DFCS_HOT;
    dc.DrawFrameControl(&rcFace, DFC_BUTTON, nState);
}
