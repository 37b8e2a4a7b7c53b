// The application's share of the worker threads and of the communication-failure dialog.
#include "shell/VoltaryxApp.h"

#include "core/Log.h"
#include "framework/Wnd.h"
#include "shell/MainFrame.h"

namespace
{
constexpr int kFollowBothRanges = 0x3;
}

void CVoltaryxApp::StartAutoRangeThread(CWnd* pNotify)
{
    const HWND hNotify = pNotify ? pNotify->GetSafeHwnd() : nullptr;
    // A thread told to stop that outlived its wait is still the one that holds the drivers; a
    // second one is started only once it has gone. One that ended by itself is replaced.
    const bool bEnding = m_pAutoRangeThread && (m_pAutoRangeThread->m_bStop ||
                                                WaitForSingleObject(m_pAutoRangeThread->m_hThread, 0) == WAIT_OBJECT_0);
    if (bEnding && !StopAutoRangeThread())
    {
        WriteLog(eLogLevel_Error, L"Auto-range thread still ending", L"", L"CVoltaryxApp", L"StartAutoRangeThread",
                 L"Error");
        return;
    }
    if (!m_pAutoRangeThread)
    {
        m_pAutoRangeThread = CAutoRangeThread::Begin(hNotify);
        if (!m_pAutoRangeThread)
        {
            WriteLog(eLogLevel_Error, L"AfxBeginThread", L"", L"CVoltaryxApp", L"StartAutoRangeThread", L"Error");
            return;
        }
    }
    // A running thread takes the new window and flags at its next pass.
    m_pAutoRangeThread->m_hNotifyWnd = hNotify;
    m_pAutoRangeThread->m_nAutoFlags = kFollowBothRanges;
}

bool CVoltaryxApp::StopAutoRangeThread()
{
    if (!m_pAutoRangeThread)
        return true;
    // A thread asked before gets no second full wait: only whether it has ended by now.
    const DWORD dwWaitMs = m_pAutoRangeThread->m_bStop ? 0 : m_dwAutoRangeStopTimeoutMs;
    if (!m_pAutoRangeThread->Stop(dwWaitMs))
        return false;
    delete m_pAutoRangeThread;
    m_pAutoRangeThread = nullptr;
    return true;
}

void CVoltaryxApp::showCommFailDialog(UINT nId)
{
    if (m_display.pfnShowCommFailNote)
        m_display.pfnShowCommFailNote(m_pCommFailDlg, nId);
    else
        m_pCommFailDlg.reset();
}
