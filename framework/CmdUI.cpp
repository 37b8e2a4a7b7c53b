/*
 * Applies the state an update handler asks for to a menu item or a child window. DoUpdate sends
 * the item itself through the target's OnCmdMsg; the handler then calls the item's virtual
 * setters, which act on m_pMenu if it is set and on m_pOther otherwise. m_bEnableChanged records
 * that the handler decided about enabling, so the automatic disabling leaves that decision alone.
 * AfxIsCommandEnabled uses an item that only records the answer, and UpdateDialogControls takes
 * the same path for child windows with a command id.
 */
#include "framework/CmdUI.h"

#include "framework/Menu.h"
#include "framework/Wnd.h"

namespace {

// Records what an update handler asks without touching any item.
class CStateCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}

    // Starts TRUE so that a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
};

// Check boxes, radio buttons and group boxes stay enabled without a handler; push
// buttons (owner-drawn ones too) are disabled.
BOOL isPushButton(HWND hWnd)
{
    if ((::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0)
        return FALSE;
    switch (::GetWindowLongW(hWnd, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_OWNERDRAW:
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    } else if (m_pOther != nullptr) {
        // Focus leaves a control before it is disabled, as the dialog manager would move it.
        HWND hWnd = m_pOther->GetSafeHwnd();
        if (!bOn && ::GetFocus() == hWnd)
            ::SendMessageW(::GetParent(hWnd), WM_NEXTDLGCTL, 0, FALSE);
        ::EnableWindow(hWnd, bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    // A menu item shows 2 as a plain check mark; a button receives the value as it is.
    if (m_pMenu != nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther != nullptr && (::SendMessageW(m_pOther->GetSafeHwnd(), WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0)
        ::SendMessageW(m_pOther->GetSafeHwnd(), BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR lpszText)
{
    if (m_pMenu != nullptr) {
        // ModifyMenu replaces the item's flags, so its check and gray state is read first and
        // passed back.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_CHECKED | MF_DISABLED | MF_GRAYED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther != nullptr) {
        CString current;
        m_pOther->GetWindowText(current);
        // Text that is already shown is not set again, which avoids needless repainting.
        if (current != lpszText)
            m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    BOOL bHandled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // The non-null last argument makes this a probe: CCmdTarget::OnCmdMsg reports a CN_COMMAND
        // handler without running it.
        BOOL bHasHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, this);
        if (!bHasHandler)
            Enable(FALSE);
    }
    return bHandled;
}

BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    CStateCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(pTarget, FALSE);
    return state.m_bEnabled;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (HWND hChild = ::GetWindow(hwnd(), GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CCmdUI state;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hChild));
        state.m_pOther = CWnd::FromHandle(hChild);
        // Ids outside the command range (static texts without an id) have no command.
        if (state.m_nID == 0 || state.m_nID >= 0xF000)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler && isPushButton(hChild));
    }
}
