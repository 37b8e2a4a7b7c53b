/*
 * Both button-up handlers let the base class finish its own work, then share onButtonUp, which
 * tests the point and tracks the menu.
 */
#include "controls/MenuButton.h"

#include "controls/ControlText.h"
#include "controls/MenuText.h"

namespace {

const int kItemTexts[] = {238, 239};  // SETUPMENU: "Numeric - Detail", "Numeric - Item Setting"

} // namespace

BEGIN_MESSAGE_MAP(CMenuButton, CButton)
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CButton::OnLButtonUp(nFlags, point);
    onButtonUp(point);
}

void CMenuButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    CButton::OnRButtonUp(nFlags, point);
    onButtonUp(point);
}

void CMenuButton::onButtonUp(CPoint point)
{
    if (!HitTest(point))
        return;
    // Tracking a popup returns when the menu closes, so the flag covers that whole time.
    m_bPressed = true;
    ShowMenu();
    m_bPressed = false;
    Invalidate(TRUE);
}

BOOL CMenuButton::HitTest(CPoint point)
{
    if (!m_bHasMenu)
        return FALSE;
    // The base class captures the mouse, so a release can arrive from outside the button; point is
    // a copy, so the caller's stays in client coordinates.
    ClientToScreen(&point);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    return ::PtInRect(&rcWindow, point);
}

void CMenuButton::ShowMenu()
{
    CMenu* pPopup = m_menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    for (UINT i = 0; i < std::size(kItemTexts) && static_cast<int>(i) < pPopup->GetMenuItemCount(); ++i) {
        const CString strText = ControlLanguageText(eLanguageGroup_SetupMenu, kItemTexts[i]);
        // An empty text leaves the menu resource's own text.
        if (!strText.IsEmpty())
            SetMenuItemText(pPopup, i, strText);
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN, rcWindow.left, rcWindow.bottom, m_pOwner);
}
