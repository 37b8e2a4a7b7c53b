// The main frame's screenshots: a measurement view (shown maximised for a second so that it is
// captured at full size) or the whole frame without the assistant pane, written as a bitmap file
// into the data folder.
#include "shell/MainFrame.h"

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/CmdUI.h"
#include "framework/View.h"
#include "shell/ImageTool.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Takes a screenshot in two stages, so that a maximised view has time to redraw. StartSaveScreen
// saves the window's placement and handle, maximises a view, captures the mouse and starts a
// timer; OnTimer posts eMessage_SaveScreen, and onSaveScreen copies the screen area, writes the
// file and puts the placement back. The stages share m_nSaveScreenKind, m_wpSaveScreen and
// m_hSaveScreenTarget, and the kind must be set before StartSaveScreen reads it.
constexpr UINT_PTR kSaveScreenTimer = 3026;
constexpr UINT kSaveScreenDelayMs = 1000;

// By MeasureViewKind, then the whole frame.
const wchar_t* const kViewNames[] = {L"Numeric", L"NumericList", L"NumericMatrix", L"Trend", L"Bar", L"Wave", L"All"};
}

// Returns an empty path for a kind outside the name table. Kind 5 saved at 09:05:02 in folder
// D:\Data gives D:\Data\Screen_Wave_, then year, month and day, then 090502.bmp; the zero padding
// keeps names of one kind in order of time.
CString ScreenshotPath(const CString& strFolder, int nKind, const SYSTEMTIME& time)
{
    CString strPath;
    if (nKind < 0 || nKind > eMeasureViewKind_All)
        return strPath;
    strPath.Format(L"%s\\%s%s_%04d%02d%02d%02d%02d%02d.bmp", strFolder.GetString(), L"Screen_", kViewNames[nKind],
                   time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    return strPath;
}

// Returns FALSE without touching the stored kind when no such view is open. TRUE means only that
// the capture is scheduled, not that a file exists.
BOOL CMainFrame::SaveViewScreen(int nKind)
{
    CWaitCursor wait;
    CView* pView = VxGetShellApp()->GetView(eAssistStep_Measure, nKind, 0);
    if (!pView)
        return FALSE;
    m_nSaveScreenKind = nKind;
    return StartSaveScreen(MeasureViewFrame(pView));
}

void CMainFrame::OnSaveViewScreenNumeric()
{
    SaveViewScreen(eMeasureViewKind_Numeric);
}

void CMainFrame::OnSaveViewScreenNumericList()
{
    SaveViewScreen(eMeasureViewKind_NumericList);
}

void CMainFrame::OnSaveViewScreenNumericMatrix()
{
    SaveViewScreen(eMeasureViewKind_NumericMatrix);
}

void CMainFrame::OnSaveViewScreenTrend()
{
    SaveViewScreen(eMeasureViewKind_Trend);
}

void CMainFrame::OnSaveViewScreenBar()
{
    SaveViewScreen(eMeasureViewKind_Bar);
}

void CMainFrame::OnSaveViewScreenWave()
{
    SaveViewScreen(eMeasureViewKind_Wave);
}

void CMainFrame::OnSaveScreen()
{
    m_nSaveScreenKind = eMeasureViewKind_All;
    StartSaveScreen(nullptr);
}

BOOL CMainFrame::StartSaveScreen(CWnd* pTarget)
{
    CWaitCursor wait;
    try
    {
        // Without a usable target window the frame itself is captured, which is how OnSaveScreen
        // asks for the whole frame.
        CWnd* pWnd = pTarget && pTarget->GetSafeHwnd() ? pTarget : this;
        // Windows requires the length to be filled in before the placement is read.
        m_wpSaveScreen.length = sizeof(WINDOWPLACEMENT);
        pWnd->GetWindowPlacement(&m_wpSaveScreen);
        if (m_nSaveScreenKind != eMeasureViewKind_All)
        {
            // Works on a copy, so that m_wpSaveScreen keeps the placement to return to.
            WINDOWPLACEMENT maximised = m_wpSaveScreen;
            maximised.showCmd = SW_SHOWMAXIMIZED;
            pWnd->SetWindowPlacement(&maximised);
        }
        // The window is kept by its handle: it may close before the capture.
        m_hSaveScreenTarget = pWnd->GetSafeHwnd();
        // Until the capture, clicks cannot rearrange what is being captured.
        SetCapture();
        SetTimer(kSaveScreenTimer, kSaveScreenDelayMs, nullptr);
        return TRUE;
    }
    catch (...)
    {
        return FALSE;
    }
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // A window timer repeats until it is killed; this makes each one fire once.
    KillTimer(nIDEvent);
    if (nIDEvent == kSaveScreenTimer)
        PostMessage(eMessage_SaveScreen, 0, m_nSaveScreenKind);
    CMDIFrameWnd::OnTimer(nIDEvent);
}

LRESULT CMainFrame::onSaveScreen(WPARAM, LPARAM lParam)
{
    // Taken over and cleared at once, so a further message without a new start captures nothing.
    const HWND hTarget = m_hSaveScreenTarget;
    m_hSaveScreenTarget = nullptr;
    if (hTarget && ::IsWindow(hTarget))
    {
        const int nKind = static_cast<int>(lParam);
        CRect rcCapture;
        ::GetClientRect(hTarget, &rcCapture);
        ::ClientToScreen(hTarget, reinterpret_cast<POINT*>(&rcCapture.left));
        ::ClientToScreen(hTarget, reinterpret_cast<POINT*>(&rcCapture.right));
        // The pane's width is cut from the left edge: with the client area at 0 and a pane of 200
        // pixels the capture begins at 200.
        if (nKind == eMeasureViewKind_All && m_wndAssistant.GetSafeHwnd())
        {
            CRect rcPane;
            m_wndAssistant.GetWindowRect(&rcPane);
            rcCapture.left += rcPane.Width();
        }
        CImageTool tool;
        CBitmap bitmap;
        if (tool.CaptureScreen(bitmap, rcCapture))
        {
            SYSTEMTIME now = {};
            GetLocalTime(&now);
            tool.SaveBitmap(CWnd::FromHandle(hTarget),
                            bitmap, ScreenshotPath(VxGetShellApp()->m_ConfigData.m_strDataPath, nKind, now));
        }
        bitmap.DeleteObject();
        ::SetWindowPlacement(hTarget, &m_wpSaveScreen);
    }
    // Outside the block above, so the mouse is freed even when the target has closed.
    ReleaseCapture();
    return 1;
}
