// The MDI child frame of the numeric-list view: a static splitter holds the head view above the
// item view. A right click on the frame's caption or client area, or on the splitter, activates
// the frame and asks its first pane for the setup dialog (eMessage_OpenSetupDialog); both
// windows answer eMessage_IsSplitFrame with 1.
#pragma once

#include "framework/MDIChildWnd.h"
#include "framework/SplitterWnd.h"

class CSplitterWndEx : public CSplitterWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};

class CSplitterFrame : public CMDIChildWnd
{
public:
    CSplitterFrame() = default;

    // The views of the two panes: the numeric-list views, which live above the controls, name
    // themselves here before their document template is registered.
    static void SetPaneViews(AFX_CREATE_FN pfnHeadView, AFX_CREATE_FN pfnItemView);

    BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Minimum tracking size of the frame.
    static constexpr int kMinWidth = 100;
    static constexpr int kMinHeight = 150;

    CSplitterWndEx m_wndSplitter;

protected:
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()

private:
    static AFX_CREATE_FN s_pfnHeadView;
    static AFX_CREATE_FN s_pfnItemView;
};

// A right-button click on the client area or the caption activates the window, is eaten, and
// asks the window's first child for its setup dialog; any other activation takes its course.
// The answer to WM_MOUSEACTIVATE, or 0 to let the default processing answer.
int SetupDialogOnRightClick(CWnd* pWnd, UINT nHitTest, UINT message);
