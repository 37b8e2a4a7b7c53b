// The MDI child frame of the step pages and of the measurement views that have one view. Its
// Close item is grey: pages and views close through the assistant and the view toggles only.
#pragma once

#include "framework/Geometry.h"
#include "framework/MDIChildWnd.h"

class CChildFrame : public CMDIChildWnd
{
public:
    // Maximised on the pages' steps; on the Measure step the first view opens normal, the
    // others where the MDI client puts them.
    void ActivateFrame(int nCmdShow = -1) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A place of the view (its client coordinates) where a right click is the view's own: the
    // numeric view's menu button.
    CRect m_rcMenuButton;

    DECLARE_MESSAGE_MAP()

    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // A right click on a measurement view or its caption opens the view's setup dialog.
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
};
