/*
 * Polls the configured instruments on a thread of its own. Begin copies the slots' entries and
 * claims the equipment table while the thread is suspended; Run then goes over them in passes,
 * asks the drivers for the followed ranges, posts notices and moves the application's integration
 * state from running to timer reached. Other threads steer it through atomics: Run looks at the
 * pause and stop flags between passes, not inside one, and answers a pause with m_bPaused. The
 * owner deletes the object only once Stop has returned true.
 */
#include "measure/AutoRangeThread.h"

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/VqException.h"
#include "drivers/Equipment.h"
#include "measure/EngineServices.h"

namespace
{
const wchar_t kClassName[] = L"CAutoRangeThread";
constexpr int kSlotCount = 4;
constexpr DWORD kPassPauseMs = 500;
constexpr DWORD kPausedPauseMs = 1000;
constexpr DWORD kPollMs = 10;
constexpr int kFollowVoltage = 0x1;
constexpr int kFollowCurrent = 0x2;
}  // namespace

// Construction

CAutoRangeThread* CAutoRangeThread::Begin(HWND hNotifyWnd)
{
    // Created suspended so that the fields below are set before Run reads them. m_bAutoDelete must
    // be false because Pause and Stop wait on m_hThread, which needs an object that outlives its
    // thread.
    CAutoRangeThread* pThread = AfxBeginThread<CAutoRangeThread>(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!pThread)
        return nullptr;
    pThread->m_bAutoDelete = FALSE;
    pThread->m_hNotifyWnd = hNotifyWnd;
    pThread->m_nAutoFlags = kFollowVoltage | kFollowCurrent;
    // The copy and the claim on the table happen before the thread runs, so that the table
    // cannot change in between.
    pThread->m_tableUse.Acquire();
    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot)
    {
        EquipmentParam entry;
        if (GetSlotEquipment(nSlot, entry))
            pThread->m_vecEquipment.push_back(entry);
    }
    pThread->ResumeThread();
    return pThread;
}

// Overridables

BOOL CAutoRangeThread::InitInstance()
{
    m_bAutoDelete = FALSE;
    return TRUE;
}

int CAutoRangeThread::Run()
{
    m_bPaused = m_bPauseRequest.load();
    try
    {
        while (!m_bStop)
        {
            if (m_bPauseRequest)
            {
                m_bPaused = true;
                sleepUnlessStopped(kPausedPauseMs);
                continue;
            }
            m_bPaused = false;
            // A pause asked for between the check above and the line before must not see a pass.
            if (m_bPauseRequest)
                continue;
            for (const EquipmentParam& entry : m_vecEquipment)
            {
                CEquipment* pDriver = entry.m_pEquipment;
                const int nFlags = m_nAutoFlags;
                // 2 means not asked: it is neither the 0 that counts as a range read nor the 1
                // that ends the thread through the exception. With only the current followed, the
                // notice depends on nCurrent alone.
                int nVoltage = 2;
                int nCurrent = 2;
                if (nFlags & kFollowVoltage)
                {
                    RangeParam range;
                    range.m_nMask = eRange_VoltageRead;
                    nVoltage = pDriver->SetRange(range);
                    if (nVoltage == 1)
                        throw CVqException(L"SetRange Error");
                }
                if (nFlags & kFollowCurrent)
                {
                    RangeParam range;
                    range.m_nMask = eRange_CurrentRead;
                    nCurrent = pDriver->SetRange(range);
                    if (nCurrent == 1)
                        throw CVqException(L"SetRange Error");
                }
                if (nVoltage == 0 || nCurrent == 0)
                    notify(eMessage_AutoRangeUpdate, 0, nFlags);

                IntegrateParam integ;
                integ.m_nMask = eIntegrate_Mode | eIntegrate_Timer;
                pDriver->GetIntegrate(integ);
                CAppServices* pApp = VxGetApp();
                const bool bTimer = integ.m_nHour != 0 || integ.m_nMinute != 0 || integ.m_nSecond != 0;
                if (pApp && pApp->m_nIntegState == eIntegState_Running && integ.m_nMode == 0 && bTimer)
                {
                    IntegrateParam state;
                    state.m_nMask = eIntegrate_State;
                    if (pDriver->GetIntegrate(state) != 0)
                        throw CVqException(L"GetIntegrate Error");
                    int nRunning = eIntegState_Running;
                    // Exchanged only while still running: if another thread has changed the state
                    // since the test above, its value stays.
                    if (state.m_nState == 4)
                        pApp->m_nIntegState.compare_exchange_strong(nRunning, eIntegState_TimerReached);
                }
            }
            // A pause asked for during the pass is acknowledged only after this sleep, so Pause
            // may wait for the rest of the pass plus about a second.
            sleepUnlessStopped(m_bPauseRequest ? kPausedPauseMs : kPassPauseMs);
        }
        notify(eMessage_ThreadEnd, 0, 1);
    }
    catch (const CVqException& e)
    {
        WriteLog(eLogLevel_Error, e.GetMessage(), L"", kClassName, L"Run", L"Exception");
        notify(eMessage_ThreadException, 0, 0);
    }
    // Reached after a stop and after a caught CVqException alike, so the table is released when
    // the work ends, not when the owner deletes the object.
    m_tableUse.Release();
    return 0;
}

// Operations

bool CAutoRangeThread::Pause(DWORD dwTimeoutMs)
{
    m_bPauseRequest = true;
    const DWORD dwStart = GetTickCount();
    while (!m_bPaused && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT)
    {
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from
        // 0xFFFFFFF0 to 0x00000010 gives 32 ms.
        if (GetTickCount() - dwStart >= dwTimeoutMs)
        {
            // m_bPauseRequest stays set, so a late thread still pauses after its pass.
            WriteLog(eLogLevel_Warning, L"Pause not acknowledged", L"", kClassName, L"Pause", L"Fail");
            return false;
        }
        Sleep(kPollMs);
    }
    return true;
}

bool CAutoRangeThread::Stop(DWORD dwTimeoutMs)
{
    m_bStop = true;
    if (WaitForSingleObject(m_hThread, dwTimeoutMs) == WAIT_OBJECT_0)
        return true;
    WriteLog(eLogLevel_Error, L"Auto-range thread did not end", L"", kClassName, L"Stop", L"Error");
    return false;
}

// Implementation

void CAutoRangeThread::notify(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // One read of the handle, so the window tested is the window posted to even if it is
    // retargeted meanwhile.
    if (const HWND hWnd = m_hNotifyWnd)
        PostMessageW(hWnd, nMessage, wParam, lParam);
}

void CAutoRangeThread::sleepUnlessStopped(DWORD dwMs)
{
    for (DWORD dwSlept = 0; dwSlept < dwMs && !m_bStop; dwSlept += kPollMs)
        Sleep(kPollMs);
}
