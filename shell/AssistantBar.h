// The bar on the frame's left edge that hosts the assistant pane and keeps it filling the bar.
#pragma once

#include "framework/ControlBar.h"

class CDialog;

class CAssistantBar : public CControlBar
{
public:
    // Construction: the hosted dialog is made from template nId as the bar's child, and the bar
    // takes nId as its control id.
    BOOL Create(CWnd* pParent, CDialog* pDialog, const CString& strTitle, UINT nId, DWORD dwStyle);

    // Overridables
    // As wide as the pane plus both borders; as high as the frame's side allows.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // The pane's controls update against the frame, as a dialog bar's do.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CDialog* m_pDialog = nullptr;
    UINT m_nDockBarId = 0;
    BOOL m_bInLayout = FALSE;
    int m_cxFixed = 100;  // the pane's width; Create adds the borders
    int m_cxBorderLeft = 3;
    int m_cxBorderRight = 3;

    DECLARE_MESSAGE_MAP()

    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
};
