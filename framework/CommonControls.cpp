/*
 * Creates tooltips, toolbars and rebars and makes the control calls that need a structure filled
 * or a result unpacked. The tooltip members share toolInfo, which builds the window and id pair by
 * which the control finds a tool, so adding, changing and deleting must be given the same pWnd and
 * nIDTool. A new toolbar is told the size of TBBUTTON at once, because it needs this before
 * buttons are added.
 */
#include "framework/CommonControls.h"

// CProgressCtrl

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = {};
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

// CTabCtrl

LONG CTabCtrl::InsertItem(int nItem, LPCWSTR lpszItem)
{
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

// CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                    nullptr);
}

TTTOOLINFOW CToolTipCtrl::toolInfo(CWnd* pWnd, UINT_PTR nIDTool, LPCWSTR lpszText) const
{
    TTTOOLINFOW ti = {};
    // The version 2 size leaves out a later field, so older common controls accept the structure
    // too.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = pWnd->GetSafeHwnd();
    // With id 0 the window handle becomes the id and the whole window is the tool; with id 5, uId
    // is 5 and rect gives the area.
    ti.uId = nIDTool != 0 ? nIDTool : reinterpret_cast<UINT_PTR>(ti.hwnd);
    ti.uFlags = nIDTool != 0 ? TTF_SUBCLASS : TTF_SUBCLASS | TTF_IDISHWND;
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return ti;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti = toolInfo(pWnd, nIDTool, lpszText);
    if (lpRectTool != nullptr) {
        ti.rect = *lpRectTool;
        // With TTF_IDISHWND the control would ignore rect. uId still holds the handle when nIDTool
        // is 0, so DelTool(pWnd) builds the same key.
        ti.uFlags &= ~TTF_IDISHWND;
    } else {
        ::GetClientRect(ti.hwnd, &ti.rect);
    }
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti = toolInfo(pWnd, nIDTool, nullptr);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti = toolInfo(pWnd, nIDTool, lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

// CToolBarCtrl

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(TOOLBARCLASSNAMEW, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

CSize CToolBarCtrl::GetButtonSize() const
{
    DWORD dwSize = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    // Width is in the low word, height in the high word: 0x00160017 gives 23 by 22.
    return CSize(LOWORD(dwSize), HIWORD(dwSize));
}

// CReBarCtrl

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(REBARCLASSNAMEW, nullptr, dwStyle, rect, pParentWnd, nID);
}
