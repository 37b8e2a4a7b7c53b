// The main frame's private messages, closing, Windows' end of session and power events.
#include "shell/MainFrame.h"

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/View.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Answers the private messages that workers and other windows send to the frame, and handles
// closing, end of session, power events, minimum size and the busy cursor. WindowProc looks each
// message up in a table before the base class sees it, and the handlers run on the frame's own
// thread, where they may touch views and states. Messages that end a run lead to OnStopMeasure or
// onThreadException, while data messages first refresh the measurement slots and then the views.
// Closing and a confirmed end of session both go through closeApplication before the base class
// closes the window.
const wchar_t kClassName[] = L"CMainFrame";
constexpr int kMinTrackWidth = 100;
constexpr int kMinTrackHeight = 500;

// The private messages the frame answers, each with its handler; every one answers 1.
struct FrameMessageRow
{
    UINT m_nMessage;
    LRESULT (CMainFrame::*m_pfnHandler)(WPARAM, LPARAM);
};

// Used for logging only; whether an event is refused is decided separately in OnPowerBroadcast.
struct PowerEventRow
{
    UINT m_nEvent;
    LPCWSTR m_pszName;
    LPCWSTR m_pszDescription;
};
const PowerEventRow kPowerEvents[] = {
    {PBT_APMQUERYSUSPEND, L"PBT_APMQUERYSUSPEND", L"Request for permission to suspend."},
    {PBT_APMQUERYSUSPENDFAILED, L"PBT_APMQUERYSUSPENDFAILED", L"Suspension request denied."},
    {PBT_APMSUSPEND, L"PBT_APMSUSPEND", L"System is suspending operation."},
    {PBT_APMRESUMECRITICAL, L"PBT_APMRESUMECRITICAL", L"Operation resuming after critical suspension."},
    {PBT_APMRESUMESUSPEND, L"PBT_APMRESUMESUSPEND", L"Operation is resuming from a low-power state. "},
    {PBT_APMBATTERYLOW, L"PBT_APMBATTERYLOW", L"Battery power is low."},
    {PBT_APMPOWERSTATUSCHANGE, L"PBT_APMPOWERSTATUSCHANGE", L"Power status has changed."},
    {PBT_APMOEMEVENT, L"PBT_APMOEMEVENT", L"OEM-defined event occurred."},
    {PBT_APMRESUMEAUTOMATIC, L"PBT_APMRESUMEAUTOMATIC", L"Operation is resuming automatically from a low-power state."},
};
// The system asks whether it may suspend (0) or stand by (1).
constexpr UINT kQueryStandby = 1;
constexpr UINT kCommFailMessage = 515;
constexpr UINT kSaveFailedMessage = 608;
constexpr int kMeasureWarningText = 347;  // MESSAGE
}

// A new private message needs a row here besides its handler. End, error and fail share one
// handler because each of them simply stops the run.
static const FrameMessageRow kFrameMessages[] = {
    {eMessage_UpdateAssist, &CMainFrame::onUpdateAssist},
    {eMessage_AutoRangeUpdate, &CMainFrame::onAutoRangeUpdate},
    {eMessage_ThreadEnd, &CMainFrame::onThreadStopped},
    {eMessage_ThreadError, &CMainFrame::onThreadStopped},
    {eMessage_ThreadFail, &CMainFrame::onThreadStopped},
    {eMessage_ThreadException, &CMainFrame::onThreadExceptionMessage},
    {eMessage_ThreadRetry, &CMainFrame::onThreadRetry},
    {eMessage_ThreadUpdateNumeric, &CMainFrame::onThreadUpdate},
    {eMessage_ThreadUpdateWave, &CMainFrame::onThreadUpdateWave},
    {eMessage_MeasureWarning, &CMainFrame::onMeasureWarning},
    {eMessage_DataFileError, &CMainFrame::onDataFileError},
    {eMessage_StartDemo, &CMainFrame::onStartDemo},
    {eMessage_SaveScreen, &CMainFrame::onSaveScreen},
};

// The first matching row wins and its answer is final: a message listed in the table does not
// reach CMDIFrameWnd.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const FrameMessageRow& row : kFrameMessages)
    {
        if (row.m_nMessage == message)
            return (this->*row.m_pfnHandler)(wParam, lParam);
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMainFrame::onUpdateAssist(WPARAM, LPARAM)
{
    m_wndAssistant.updateStepIcons(FALSE);
    return 1;
}

// Safe to receive at any time is not assumed of the sender: OnStopMeasure itself ignores the
// message when the state is already stopping or idle.
LRESULT CMainFrame::onThreadStopped(WPARAM, LPARAM)
{
    OnStopMeasure();
    return 1;
}

// The auto range thread is ended first, because onThreadException goes on to disconnect the
// instruments and clear their entries.
LRESULT CMainFrame::onThreadExceptionMessage(WPARAM, LPARAM)
{
    VxGetShellApp()->StopAutoRangeThread();
    onThreadException();
    return 1;
}

// lParam carries the retry count, so 3 is logged as "Retry Count=3". Each retry is logged, but the
// dialog appears only during a continuous measurement.
LRESULT CMainFrame::onThreadRetry(WPARAM, LPARAM lParam)
{
    CString strDetail;
    strDetail.Format(L"Retry Count=%d", static_cast<int>(lParam));
    WriteLog(eLogLevel_Error, strDetail, L"", kClassName, L"WindowProc", L"");
    if (m_nMeasureState == eMeasureState_Measuring)
        VxGetShellApp()->showCommFailDialog(kCommFailMessage);
    return 1;
}

LRESULT CMainFrame::onThreadUpdate(WPARAM wParam, LPARAM lParam)
{
    updateMeasureViews(eMessage_ThreadUpdateNumeric, wParam, lParam);
    return 1;
}

LRESULT CMainFrame::onThreadUpdateWave(WPARAM wParam, LPARAM lParam)
{
    updateMeasureViews(eMessage_ThreadUpdateWave, wParam, lParam);
    return 1;
}

// Brings the slots up to date before any view is told, so that the views draw from the new data.
// wParam and lParam are handed on to them unchanged.
void CMainFrame::updateMeasureViews(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    // Limited to the size of the m_Measure array, whatever number of entries the map holds.
    const int nCount = std::min(static_cast<int>(pApp->m_ConfigData.m_mapEquipment.size()), MEASURE_SLOT_COUNT);
    for (int nSlot = 0; nSlot < nCount; ++nSlot)
        m_Measure[nSlot].updateData(nMessage);
    const bool bHarmonics = masterHasHarmonics();
    int nKinds = 0;
    // Kinds are a bit mask. Numeric data goes to every kind but wave if the master has harmonics,
    // otherwise to the plain kinds; wave data goes to the wave kind alone, and without harmonics
    // the mask stays 0.
    if (nMessage == eMessage_ThreadUpdateNumeric)
        nKinds = bHarmonics ? kAllMeasureViewKinds & ~(1 << eMeasureViewKind_Wave) : kPlainViewKinds;
    else if (bHarmonics)
        nKinds = 1 << eMeasureViewKind_Wave;
    for (CView* pView : pApp->GetMeasureViews(nKinds, true))
        pView->SendMessage(eMessage_UpdateData, wParam, lParam);
}

// The box is modal, so the measurement may already be running behind it. No stops the run; any
// other result lets it go on.
LRESULT CMainFrame::onMeasureWarning(WPARAM, LPARAM)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    const CString strText = pApp->m_ConfigData.GetLanguageText(eLanguageGroup_Message, kMeasureWarningText);
    if (pApp->ShowMessageText(strText, MB_YESNO | MB_ICONWARNING) == IDNO)
        OnStopMeasure();
    // Only now may the worker post the next warning.
    pApp->m_bWarningShown = false;
    return 1;
}

LRESULT CMainFrame::onDataFileError(WPARAM, LPARAM)
{
    VxGetShellApp()->ShowMessage(kSaveFailedMessage, MB_ICONHAND);
    return 1;
}

// Posted onwards, so the sender does not wait for the bar to redraw. Nothing happens while the bar
// has no window.
LRESULT CMainFrame::onAutoRangeUpdate(WPARAM, LPARAM)
{
    // The Measure bar shows the ranges; which of them changed does not matter to it.
    if (m_wndDialogBarMeasure.GetSafeHwnd())
        m_wndDialogBarMeasure.PostMessage(eMessage_AutoRangeUpdate, 0, 0);
    return 1;
}

LRESULT CMainFrame::onStartDemo(WPARAM, LPARAM lParam)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    // The window named here later receives WM_CLOSE: it must be the simulator that demo mode
    // started, not a window of any other process.
    const HWND hSimulator = reinterpret_cast<HWND>(lParam);
    DWORD dwProcessId = 0;
    // The tests run from left to right: demo mode, a live window, then its process. The check for
    // 0 keeps an unset simulator id of 0 from matching a failed lookup.
    if (!pApp->m_ConfigData.m_bStartDemo || !IsWindow(hSimulator) ||
        !GetWindowThreadProcessId(hSimulator, &dwProcessId) || dwProcessId == 0 ||
        dwProcessId != pApp->m_dwSimulatorProcessId)
    {
        WriteLog(eLogLevel_Warning, L"not the started simulator", L"", kClassName, L"WindowProc", L"StartDemo");
        // Answers 1 as on success; the refusal shows only in the log, and neither the stored
        // window nor the title changes.
        return 1;
    }
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"WindowProc", L"===StartDemo===");
    pApp->m_hSimulatorWnd = hSimulator;
    CString strTitle;
    strTitle.LoadString(IDR_MAINFRAME);
    strTitle += L"(DEMO)";
    SetTitle(strTitle);
    SetWindowText(strTitle);
    return 1;
}

// closeApplication runs while the window still exists, as the base class goes on to destroy it.
// The inner block ends the wait cursor before that.
void CMainFrame::OnClose()
{
    {
        CWaitCursor wait;
        VxGetShellApp()->closeApplication();
    }
    CMDIFrameWnd::OnClose();
}

// Only agrees to the end of the session. Nothing is saved yet, because another program may still
// refuse and the session would then go on.
BOOL CMainFrame::OnQueryEndSession()
{
    return TRUE;
}

void CMainFrame::OnEndSession(BOOL bEnding)
{
    CMDIFrameWnd::OnEndSession(bEnding);
    // FALSE means the session continues after all, so the application must stay open.
    if (!bEnding)
        return;
    // Windows may end the process as soon as this returns: everything is saved before.
    VxGetShellApp()->closeApplication();
    CMDIFrameWnd::OnClose();
}

// Logs the raw values, then the event's name and description, and refuses the two query events.
// Event 1 has no row in the table: it is logged as "default" but still denied.
UINT CMainFrame::OnPowerBroadcast(UINT nPowerEvent, LPARAM nEventData)
{
    CString strEvent;
    // The cast keeps the low 32 bits, since %08x reads a 32-bit value while LPARAM has 64 bits in
    // a 64-bit build.
    strEvent.Format(L"nPowerEvent=0x%08x nEventData=0x%08x", nPowerEvent, static_cast<UINT>(nEventData));
    WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"OnPowerBroadcast", strEvent);
    LPCWSTR pszName = L"default";
    LPCWSTR pszDescription = L"Unknown Event";
    for (const PowerEventRow& row : kPowerEvents)
    {
        if (row.m_nEvent == nPowerEvent)
        {
            pszName = row.m_pszName;
            pszDescription = row.m_pszDescription;
        }
    }
    WriteLog(eLogLevel_Debug, L"", L"", kClassName, pszName, pszDescription);
    // A measurement may run unattended: the machine must not suspend or stand by.
    return nPowerEvent == PBT_APMQUERYSUSPEND || nPowerEvent == kQueryStandby ? BROADCAST_QUERY_DENY : 0;
}

// Changes only the smallest size the user can drag to; the other limits stay as Windows filled
// them in.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinTrackWidth;
    lpMMI->ptMinTrackSize.y = kMinTrackHeight;
}

// Returning TRUE ends the cursor handling; otherwise the base class would replace the wait cursor
// at the next mouse move.
BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bBusy)
    {
        SetCursor(m_hWaitCursor);
        return TRUE;
    }
    return CMDIFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}
