#pragma once
// CDialogBar: a bar made from a dialog template (a child template without caption), at the
// template's size, stretched along its side. Its controls are enabled by the update
// handlers of their commands at idle time (a push button without a handler is disabled),
// and their commands and notifications that the bar does not take go to the frame.

#include "framework/ControlBar.h"

class CDialogBar : public CControlBar {
public:
    // Construction: nStyle holds the bar styles (CBRS_*); the bar is shown at once.
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    // Overridables
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // At WM_INITDIALOG, once the controls exist. The result is not used: a bar does not
    // take the focus when it is made.
    virtual BOOL OnInitDialog();
    // Keyboard navigation between the bar's controls (after the frames' accelerators).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The template's size with the bar's borders.
    CSize m_sizeDefault;

    DECLARE_MESSAGE_MAP()
};
