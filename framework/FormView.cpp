/*
 * Builds the view's window from a dialog template, then moves it to the requested rectangle and
 * lets it scroll over the template's own size.
 */
#include "framework/FormView.h"

#include "framework/Dialog.h"

// Construction

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate)
{
}

BOOL CFormView::Create(LPCWSTR, LPCWSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    // Taken by the dialog's WM_CREATE (CView::OnCreate); a failed creation deletes the view.
    m_pCreateContext = pContext;
    if (!AfxCreateDlgWindow(this, m_nIDTemplate, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr))
        return FALSE;
    // Must be read before SetWindowPos changes the size: a 300 x 200 template placed in a 200 x
    // 100 rectangle still scrolls over 300 x 200.
    CRect rcForm;
    GetWindowRect(&rcForm);
    SetDlgCtrlID(static_cast<int>(nID));
    if ((dwStyle & WS_BORDER) != 0)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetScrollSizes(MM_TEXT, CSize(rcForm.Width(), rcForm.Height()));
    if ((dwStyle & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Overridables

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

// The controls are child windows that paint themselves, so the view has nothing to draw.
void CFormView::OnDraw(CDC*)
{
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    return AfxPreTranslateDlgInput(this, pMsg);
}
