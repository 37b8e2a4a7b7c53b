/*
 * Makes a control bar out of a dialog template and keeps the created window's size, plus borders,
 * as the bar's layout size. Create must have succeeded before CalcFixedLayout gives useful sizes,
 * because it measures the real window. Keys go through the same helper that other dialog-like
 * windows use.
 */
#include "framework/DialogBar.h"

#include "framework/Dialog.h"
#include "framework/FrameWnd.h"

namespace {

template <auto pfn>
LRESULT adaptInitDialog(CCmdTarget* p, const AFX_MSGCALL&)
{
    (AfxThis<pfn>(p)->*pfn)();
    return FALSE;
}

}  // namespace

// Construction

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    takeBarStyle(nStyle);
    if (!AfxCreateDlgWindow(this, nIDTemplate, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr))
        return FALSE;
    // The dialog's window has the template's size; the borders come on top of it.
    CRect rc;
    GetWindowRect(&rc);
    m_sizeDefault = CSize(rc.Width(), rc.Height()) + GetBorderSize();
    SetDlgCtrlID(static_cast<int>(nID));
    // Shows the bar without taking the activation from the current window.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Overridables

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Stretching frees the length and keeps the thickness: a default size of 300 by 40 gives 32767
    // by 40 when horizontal and 300 by 32767 when vertical.
    if (bStretch && bHorz)
        return CSize(32767, m_sizeDefault.cy);
    if (bStretch)
        return CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CDialogBar::OnInitDialog()
{
    return FALSE;
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    return AfxPreTranslateDlgInput(this, pMsg);
}

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
    {WM_INITDIALOG, 0, 0, 0, adaptInitDialog<&ThisClass::OnInitDialog>},
END_MESSAGE_MAP()
