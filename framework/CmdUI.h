#pragma once
// CCmdUI: one user-interface item (menu item or control) whose state an update handler
// (ON_UPDATE_COMMAND_UI) sets. DoUpdate runs the handler on a target; with
// bDisableIfNoHndler an item whose command has no handler and whose update handler did
// not enable it is disabled.

#include <windows.h>

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    // Construction
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    // Operations
    virtual void Enable(BOOL bOn = TRUE);
    // 0 clear, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR lpszText);
    // Lets the routing go on to the next target after this handler.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Implementation: TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// TRUE unless pTarget's update handler for nID disables it (a menu or accelerator
// command is not run then).
BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID);
