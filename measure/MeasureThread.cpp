// The worker's preparation, its loop, the measurement-interval check and the waveform cycle.
#include "measure/MeasureThread.h"

#include <mmsystem.h>

#include <algorithm>

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/SharedLocks.h"
#include "core/VqException.h"
#include "drivers/Equipment.h"
#include "measure/EngineServices.h"
#include "measure/Measure.h"
#include "vexlink/vexlink.h"

namespace
{
const wchar_t kClassName[] = L"CMeasureThread";
constexpr int kAutoRateInterval = 100;
constexpr int kAutoRateTimeoutBase = 20000;
constexpr int kSerialTimeout = 300;
constexpr DWORD kWaveCyclePeriodMs = 995;
constexpr int kWaveTraceCount = 6;
constexpr int kEventPeakOver = 0x8000;
constexpr int kEventPllError = 0x80;

void logException(LPCWSTR pszMethod, const CVqException& e)
{
    WriteLog(eLogLevel_Error, e.GetMessage(), L"", kClassName, pszMethod, L"Exception");
}

void logDebug(LPCWSTR pszMethod, const CString& strDetail, LPCWSTR pszKind = L"")
{
    WriteLog(eLogLevel_Debug, strDetail, L"", kClassName, pszMethod, pszKind);
}

}  // namespace

// Overridables

BOOL CMeasureThread::InitInstance()
{
    // A thread object that deleted itself at its end would leave the owner with a dangling pointer
    // to wait on and delete a second time.
    m_bAutoDelete = FALSE;
    return TRUE;
}

// Operations

void CMeasureThread::InitializeMeasure()
{
    // The filled vector doubles as the success flag: an exception below empties it, and Run takes
    // an empty vector as failed preparation.
    m_vecEquipment.assign(MEASURE_SLOT_COUNT, EquipmentParam());
    // Run gives this up on both of its exits, so a thread prepared here must also be run, even
    // when the preparation failed.
    m_tableUse.Acquire();
    try
    {
        for (int nSlot = 0; nSlot < MEASURE_SLOT_COUNT; ++nSlot)
        {
            m_fLastVoltageRange[nSlot] = 0.0f;
            m_fLastCurrentRange[nSlot] = 0.0f;
            EquipmentParam& entry = m_vecEquipment[nSlot];
            // A slot is served only with both a configuration entry and a CMeasure. Clearing the
            // driver otherwise is enough, because the later loops skip a slot whose driver is
            // null.
            CMeasure* pMeasure = slotMeasure(nSlot);
            if (!GetSlotEquipment(nSlot, entry) || !pMeasure)
                entry.m_pEquipment = nullptr;
            CEquipment* pDriver = entry.m_pEquipment;
            if (!pDriver)
                continue;
            calcItemPosition(entry, *pMeasure);
            m_bHarmonics[nSlot] = pDriver->HasHarmonics();
            pDriver->SetHold(0);
            pDriver->SetNumericFormat(1);
            pDriver->SetStatusClear();
            CString strError;
            pDriver->QueryStatusError(&strError);
            int nRegister = 0;
            pDriver->QuerStatusEESR(&nRegister, nullptr);
            pDriver->SetWaveFormat(1);
            pDriver->SetWaveByteOrder();
            pDriver->SetWaveStartEndPoint();
            // What follows is taken from slot 0 alone, since its instrument sets the pace that Run
            // waits for.
            if (nSlot != 0)
                continue;

            const CAppServices* pApp = VxGetApp();
            m_bWaveRequest = pApp && (pApp->m_nOpenMeasureViews & (1 << eMeasureViewKind_Wave)) != 0;
            SetupParam setup;
            setup.m_nMask = 0xFFFF;
            pDriver->GetSetup(setup);
            if (setup.m_fUpdateInterval == 0.0f)
            {
                m_nInterval = kAutoRateInterval;
                m_nTimeoutBase = kAutoRateTimeoutBase;
            }
            else
            {
                // The interval is reported in seconds: 0.25 becomes 250 ms for both the expected
                // interval and the timeout base.
                m_nInterval = m_nTimeoutBase = static_cast<int>(setup.m_fUpdateInterval * 1000.0);
            }
            if (m_bWaveRequest)
                prepareWave(m_nInterval);
        }
    }
    catch (const CVqException& e)
    {
        logException(L"InitializeMeasure", e);
        m_vecEquipment.clear();
    }
}

int CMeasureThread::Run()
{
    // InitializeMeasure failed. The table is released here because this return bypasses the
    // release at the end.
    if (m_vecEquipment.empty())
    {
        WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", kClassName, L"Run", L"Error");
        notify(eMessage_ThreadFail, 0, 0);
        m_tableUse.Release();
        return 0;
    }
    CAppServices* pApp = VxGetApp();
    const bool bSerial = pApp && pApp->m_nConnectKind == eConnectKind_Rs232;
    // Integer arithmetic on the base in ms: 250 gives 5, and the automatic rate's 20000 gives 400.
    // A serial connection keeps its fixed value whatever the update rate.
    setCommTimeout(bSerial ? kSerialTimeout : 2 * m_nTimeoutBase / 100);

    // Raises the system timer to 1 ms for timeGetTime and the Sleep(1) below. It must be paired
    // with the timeEndPeriod after the catch, which the normal end and a caught exception both
    // reach.
    timeBeginPeriod(1);
    int nSamples = 0;
    UINT nWarnings = 0;
    const DWORD dwStart = timeGetTime();
    DWORD dwPrevious = timeGetTime();
    try
    {
        while (!m_bStop)
        {
            CEquipment* pMaster = m_vecEquipment[0].m_pEquipment;
            if (!pMaster || !pMaster->m_bConnect)
                throw CVqException(L"VQ Connect Error");
            int nEvents = 0;
            // Blocks until the master has a new reading or m_bStop ends the wait. The event bits
            // it returns are looked at only after the stop check, so a stop is not reported as an
            // input error.
            if (pMaster->SetCommWait(&nEvents, &m_bStop, &m_nWaitTime) != 0)
                throw CVqException(L"WaitMeasure Error");
            if (nSamples == 0)
            {
                m_dwWaveCycleStart = timeGetTime();
                if (pApp)
                    pApp->m_nWarningMaskCount = 0;
            }
            else
            {
                // dwPrevious is the arrival time of the previous reading, so the time spent
                // fetching that reading counts towards the interval. The first reading has no
                // predecessor and is not checked.
                checkMeasureWarning(nSamples, dwPrevious, timeGetTime(), &nWarnings);
            }
            dwPrevious = timeGetTime();
            if (nSamples == 0)
            {
                m_nWaitTimeMax = m_nWaitTimeMin = m_nWaitTime;
                m_nWarningCountMax = m_nWarningCountMin = nWarnings;
            }
            else
            {
                m_nWaitTimeMax = std::max<UINT>(m_nWaitTimeMax, m_nWaitTime);
                m_nWaitTimeMin = std::min<UINT>(m_nWaitTimeMin, m_nWaitTime);
                m_nWarningCountMax = std::max(m_nWarningCountMax, nWarnings);
                m_nWarningCountMin = std::min(m_nWarningCountMin, nWarnings);
            }
            if (m_bStop)
                break;
            if (nEvents & kEventPeakOver)
                throw CVqException(L"ElementX Input Peak Over");
            if (nEvents & kEventPllError)
                throw CVqException(L"ElementX Input Pll Error");

            // Every configured slot, whatever lies between; each by its own layout.
            for (int nSlot = 0; nSlot < MEASURE_SLOT_COUNT; ++nSlot)
            {
                const EquipmentParam& entry = m_vecEquipment[nSlot];
                if (!entry.m_pEquipment)
                    continue;
                // A prime block replaces both the numeric and the harmonics query of the slot,
                // hence the continue after it.
                if (m_nItemGroups[nSlot] != 0)
                {
                    if (getPrimeData(nSlot, nSamples, nWarnings) != 0)
                        throw CVqException(L"Measure Error");
                    continue;
                }
                if (getMeasureData(entry, nSlot) != 0)
                    throw CVqException(L"Measure Error");
                if (m_bHarmonics[nSlot] && getHarmonicsMeasureData(entry, nSlot) != 0)
                    throw CVqException(L"Harmonics Measure Error");
            }
            // Counted once all slots have been read, so the first update is announced with a count
            // of 1.
            ++nSamples;
            notify(eMessage_ThreadUpdateNumeric, timeGetTime() - dwStart, nSamples);

            // A single update skips this partial fetch, because the block after the loop reads its
            // complete cycle.
            if (m_bWaveRequest && !m_bStop && m_pMeasure->m_nMode != eMeasureMode_Single &&
                getWaveDataReq(false) != 0)
                throw CVqException(L"Wave Error");
            if (m_pMeasure->m_nMode == eMeasureMode_Single || m_bStop)
                break;
            Sleep(1);
        }
        if (m_bWaveRequest)
        {
            // No slot has this number, so getWaveDataReq sees a change of instrument and rebuilds
            // the trace list. As the loop ends only on a stop or in single mode, the call then
            // reads the whole cycle at once.
            m_nWaveSlot = MEASURE_WAVE_SLOT_NONE;
            if (getWaveDataReq(m_bStop) != 0)
                throw CVqException(L"Wave Error");
        }
        notify(eMessage_ThreadEnd, 0, 0);
    }
    catch (const CVqException& e)
    {
        logException(L"Run", e);
        notify(eMessage_ThreadException, 0, 0);
    }
    timeEndPeriod(1);
    setCommTimeout(kSerialTimeout);
    m_tableUse.Release();
    return 0;
}

void CALLBACK CMeasureThread::messageProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    LPCWSTR pszKind = nullptr;
    if (nMessage == eMessage_ThreadError)
        pszKind = L"Error";
    else if (nMessage == eMessage_ThreadFail)
        pszKind = L"Fail";
    else if (nMessage == eMessage_ThreadException)
        pszKind = L"Exception";
    if (pszKind)
        WriteLog(eLogLevel_Error, L"CVqException", L"", kClassName, L"messageProc", pszKind);
    PostToMainWindow(nMessage, wParam, lParam);
}

// Implementation

void CMeasureThread::checkMeasureWarning(int nSampleCount, DWORD dwPrevious, DWORD dwNow, UINT* pnWarningCount)
{
    const CConfigData* pConfig = EngineConfig();
    CAppServices* pApp = VxGetApp();
    if (!pConfig || !pApp || pConfig->m_bMaintenance != 1)
        return;
    // Unsigned subtraction keeps the difference right when the 32-bit millisecond counter wraps
    // between the two times.
    const int nElapsed = static_cast<int>(dwNow - dwPrevious);
    // An interval of 250 with a warning range of 50 gives a limit of 300: with no mask count left,
    // 299 ms passes and 300 ms is a warning.
    const int nLimit = m_nInterval + pConfig->m_nWarningRange;
    const int nMask = pApp->m_nWarningMaskCount;
    CString strDetail;
    strDetail.Format(L"SampleCount[%d] UpdateRateRange[%d] ElapsTime[%d]", nSampleCount, nLimit, nElapsed);
    logDebug(L"checkMeasureWarning", strDetail);
    strDetail.Format(L"MaskCount[%d]", nMask);
    logDebug(L"checkMeasureWarning", strDetail);
    if (nMask == 0 && (nSampleCount == 0 || nElapsed < nLimit))
        return;

    logDebug(L"checkMeasureWarning", L"### Measure Warning ###");
    ++*pnWarningCount;
    // While a mask count remains, the pass is counted as a warning and uses up one of the count,
    // but no message is sent.
    if (nMask != 0)
    {
        pApp->m_nWarningMaskCount = nMask - 1;
        logDebug(L"checkMeasureWarning", L"--- WarningMessage Pass ---");
        return;
    }
    logDebug(L"checkMeasureWarning", L"### WarningMessage ###");
    // At most one warning is pending or shown: the frame clears the latch after its question.
    bool bShown = false;
    if (pConfig->m_bWarningMessage == 1 && pApp->m_bWarningShown.compare_exchange_strong(bShown, true))
        notify(eMessage_MeasureWarning, 0, 0);
}

// Lists the traces selected for the shown slot and marks a new cycle as running from position 0.
// Staged records of the old cycle are not touched here; the caller clears them.
void CMeasureThread::prepareWave(int nInterval)
{
    m_vecWaveTrace.clear();
    m_nWaveTraceCount = 0;
    m_nWavePos = 0;
    m_bWaveCycle = true;
    const int nShown = ShownSlot();
    for (int t = 0; t < kWaveTraceCount; ++t)
    {
        if (!WaveTraceSelected(nShown, t))
            continue;
        m_vecWaveTrace.push_back(t);
        ++m_nWaveTraceCount;
    }
    m_dwWaveCycleStart = timeGetTime();
    m_nWaveSlot = nShown;
    // Spreads up to six traces over the passes. At 100 ms, one per pass needs six passes; at 250
    // ms, two need three; at 500 ms, three need two. In each case the last pass comes about 500 ms
    // after the first, well inside the 995 ms period. Slower rates read all six in one pass.
    m_nWaveStep = nInterval <= 100 ? 1 : nInterval <= 250 ? 2 : nInterval <= 500 ? 3 : 6;
}

// Fetches the next few traces of the running cycle, or a whole cycle in single mode and at the
// end. Returns 0 also when there was nothing to fetch.
int CMeasureThread::getWaveDataReq(bool bFinal)
{
    if (m_vecWaveTrace.empty())
        return 0;
    const int nShown = ShownSlot();
    if (m_nWaveSlot != nShown)
    {
        // The user switched the shown instrument, or the final cycle begins: the old instrument
        // gets its waveform display back and the cycle starts afresh.
        if (CEquipment* pOld = slotDriver(m_nWaveSlot))
        {
            int nHold = 0;
            pOld->QueryWaveHold(&nHold);
            if (nHold == 1)
                pOld->SetWaveHold(0);
        }
        m_vecWaveCycle.clear();
        prepareWave(m_nInterval);
        m_nWavePos = 0;
        m_bWaveCycle = true;
        m_nWaveSlot = nShown;
    }

    int nResult = 0;
    try
    {
        if (m_pMeasure->m_nMode == eMeasureMode_Single || bFinal)
        {
            for (int p = 0; p < m_nWaveTraceCount; ++p)
            {
                nResult = getWaveData(p);
                if (nResult != 0)
                    throw CVqException(L"Update Wave Error");
            }
            completeWaveCycle();
            return 0;
        }

        // Over RS-232 a new cycle starts as soon as the last one is complete and is not given up
        // for lateness; other connections start one per period.
        const DWORD dwElapsed = timeGetTime() - m_dwWaveCycleStart;
        bool bRestart = false;
        if (m_vecEquipment[0].m_nConnectKind == eConnectKind_Rs232)
        {
            bRestart = m_nWavePos == 0;
        }
        else if (dwElapsed > kWaveCyclePeriodMs)
        {
            // The previous cycle did not finish in its period: it is given up.
            if (m_nWavePos != 0)
                if (CEquipment* pDriver = slotDriver(m_nWaveSlot))
                    pDriver->SetWaveHold(0);
            bRestart = true;
        }
        if (bRestart)
        {
            m_bWaveCycle = true;
            m_nWavePos = 0;
            m_dwWaveCycleStart = timeGetTime();
            m_vecWaveCycle.clear();
        }

        int nFetched = 0;
        // After a completed cycle the flag is false and the position 0, so passes before the next
        // restart fetch nothing and announce nothing.
        while (m_bWaveCycle)
        {
            // The position moves on before the fetch, so after the last trace it equals the trace
            // count, which is the test for completion below.
            const int p = m_nWavePos++;
            nResult = getWaveData(p);
            if (nResult != 0)
                throw CVqException(L"Wave Error");
            ++nFetched;
            if (m_nWavePos == m_nWaveTraceCount)
            {
                m_bWaveCycle = false;
                break;
            }
            if (nFetched >= m_nWaveStep)
                break;
        }
        if (m_nWavePos == m_nWaveTraceCount)
        {
            completeWaveCycle();
            m_nWavePos = 0;
            logDebug(L"getWaveDataReq", L"", L"eMessage_ThreadUpdateWave");
        }
        return nResult;
    }
    catch (const CVqException& e)
    {
        logException(L"getWaveDataReq", e);
        // A failed fetch left its nonzero code in nResult. Run throws on it and so ends the
        // measurement.
        return nResult;
    }
}

void CMeasureThread::setCommTimeout(int nTimeout)
{
    for (int nSlot = 0; nSlot < MEASURE_SLOT_COUNT; ++nSlot)
    {
        EquipmentParam entry;
        if (GetSlotEquipment(nSlot, entry))
            VxlSetTimeout(entry.m_pEquipment->m_nDeviceId, nTimeout);
    }
}

CMeasure* CMeasureThread::slotMeasure(int nSlot) const
{
    // MEASURE_WAVE_SLOT_NONE is rejected here too. If the global table has no entry yet, the
    // CMeasure that owns this run still answers for its own slot.
    if (nSlot < 0 || nSlot >= MEASURE_SLOT_COUNT)
        return nullptr;
    if (g_pMeasureSlots[nSlot])
        return g_pMeasureSlots[nSlot];
    return m_pMeasure && m_pMeasure->m_nSlot == nSlot ? m_pMeasure : nullptr;
}

CEquipment* CMeasureThread::slotDriver(int nSlot) const
{
    if (nSlot < 0 || nSlot >= static_cast<int>(m_vecEquipment.size()))
        return nullptr;
    return m_vecEquipment[nSlot].m_pEquipment;
}

void CMeasureThread::completeWaveCycle()
{
    if (CMeasure* pMeasure = slotMeasure(m_nWaveSlot))
    {
        // The lock covers only the queueing of the records and is released before the notification
        // goes out.
        CSingleLock lock(&g_csMeasureQueue, TRUE);
        for (const CMeasureData& record : m_vecWaveCycle)
            pMeasure->addWaveData(record.m_stTime, record.m_vecValue, record.m_nTrace);
    }
    m_vecWaveCycle.clear();
    notify(eMessage_ThreadUpdateWave, 0, 0);
}

void CMeasureThread::notify(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnCallback)
        m_pfnCallback(nMessage, wParam, lParam);
}
