/*
 * Runs a measurement and moves its readings from the worker into storage. StartMeasure pauses the
 * auto-range thread and starts the worker; addPrimeData and addWaveData queue readings, and
 * updateData drains them into the history, the shown waveforms and the archive, updates the
 * extremes and checks the integration timer. StopMeasure ends the worker, drains what is left,
 * closes the archive and resumes the auto-range thread. Queues are drained under both
 * g_csMeasureQueue and g_csMeasureData; the append methods take no lock themselves.
 */
#include "measure/Measure.h"

#include <climits>
#include <cmath>

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/SharedLocks.h"
#include "drivers/Equipment.h"
#include "framework/Wnd.h"
#include "measure/AutoRangeThread.h"
#include "measure/EngineServices.h"
#include "measure/MeasureThread.h"

namespace
{
const wchar_t kClassName[] = L"CMeasure";
constexpr float kMarkLimit = 9.9e36f;  // beyond this a value is one of the instrument's marks
constexpr int kElapsedTimeItem = 215;
constexpr int kWaveTraceCount = 6;

bool isMark(float fValue)
{
    // Written as a negated range test so that a NaN, which fails both comparisons, counts as a
    // mark; 9.91e37 and either infinity do too.
    return !(fValue <= kMarkLimit && fValue >= -kMarkLimit);
}
}  // namespace

// A mark loses to a number, so (mark, 5) gives 5; with two marks the second comes back, and the
// result is still a mark.
float maxValidValue(float a, float b)
{
    if (isMark(a)) return b;
    if (isMark(b)) return a;
    return b > a ? b : a;
}

float minValidValue(float a, float b)
{
    if (isMark(a)) return b;
    if (isMark(b)) return a;
    return b < a ? b : a;
}

bool GetMeasureRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos)
{
    if (nSlot < 0 || nSlot >= MEASURE_SLOT_COUNT || !g_pMeasureSlots[nSlot])
        return false;
    const CMeasure& measure = *g_pMeasureSlots[nSlot];
    if (measure.m_nPosVoltageRange < 0 || measure.m_nPosCurrentRange < 0)
        return false;
    nVoltagePos = measure.m_nPosVoltageRange;
    nCurrentPos = measure.m_nPosCurrentRange;
    return true;
}

// Construction

CMeasure::~CMeasure()
{
    if (m_pThread)
    {
        m_pThread->m_bStop = true;
        endThread();
    }
    {
        CSingleLock queueLock(&g_csMeasureQueue, TRUE);
        CSingleLock dataLock(&g_csMeasureData, TRUE);
        movePrimeData();
        moveWaveData();
    }
    CloseDataFile();
}

// Operations

bool CMeasure::StartMeasure(int nMode)
{
    if (nMode == eMeasureMode_IntegStart)
        return setIntegrate(eIntegrate_Start, L"StartMeasure");
    if (nMode != eMeasureMode_Continuous && nMode != eMeasureMode_Single)
        return true;

    // A worker that outlived the wait of an earlier stop still talks to the instruments: a
    // second one must not join it.
    if (m_pThread)
    {
        if (WaitForSingleObject(m_pThread->m_hThread, 0) != WAIT_OBJECT_0)
        {
            WriteLog(eLogLevel_Error, L"Measure thread of the last run still running", L"", kClassName,
                     L"StartMeasure", L"Error");
            return false;
        }
        delete m_pThread;
        m_pThread = nullptr;
    }

    // A single measurement opens no archive.
    if (nMode == eMeasureMode_Continuous)
        OpenDataFile();
    m_nMode = nMode;
    ClearMeasureData();
    CAppServices* pApp = VxGetApp();
    if (pApp && pApp->m_pAutoRangeThread)
        pApp->m_pAutoRangeThread->Pause();

    CMeasureThread* pThread = AfxBeginThread<CMeasureThread>(THREAD_PRIORITY_HIGHEST, 0, CREATE_SUSPENDED);
    if (!pThread)
    {
        WriteLog(eLogLevel_Error, L"AfxBeginThread", L"", kClassName, L"StartMeasure", L"Error");
        // Undoes the steps above: m_pThread is still null, so this only drains, closes the
        // archive, goes back to idle and resumes the auto-range thread.
        StopMeasure(eMeasureMode_Stop);
        return false;
    }
    // What the worker needs, and m_pThread, is set while it is suspended. It must not delete
    // itself, because endThread waits on its handle and then deletes it.
    pThread->m_bAutoDelete = FALSE;
    pThread->m_pMeasure = this;
    pThread->m_pfnCallback = &CMeasureThread::messageProc;
    pThread->InitializeMeasure();
    m_pThread = pThread;
    pThread->ResumeThread();
    return true;
}

bool CMeasure::StopMeasure(int nMode)
{
    if (nMode == eMeasureMode_IntegStop)
        return setIntegrate(eIntegrate_Stop, L"StopMeasure");
    // Any other mode only closes the archive; a running worker is left alone.
    if (nMode != eMeasureMode_Stop)
    {
        CloseDataFile();
        return true;
    }

    // The worker ends first and its last readings reach the archive before it closes.
    if (m_pThread)
    {
        m_pThread->m_bStop = true;
        // The wait comes before the locks are taken: a worker blocked on one of them could not
        // end.
        endThread();
    }
    {
        CSingleLock queueLock(&g_csMeasureQueue, TRUE);
        CSingleLock dataLock(&g_csMeasureData, TRUE);
        movePrimeData();
        moveWaveData();
    }
    CloseDataFile();
    m_nMode = eMeasureMode_Idle;
    CAppServices* pApp = VxGetApp();
    if (pApp && pApp->m_pAutoRangeThread)
        pApp->m_pAutoRangeThread->Resume();
    return true;
}

bool CMeasure::ResetMeasure()
{
    return setIntegrate(eIntegrate_Reset, L"ResetMeasure");
}

void CMeasure::ClearMeasureData()
{
    // The order every holder of both locks keeps: queue, then data.
    CSingleLock queueLock(&g_csMeasureQueue, TRUE);
    CSingleLock dataLock(&g_csMeasureData, TRUE);
    m_dqHistory.clear();
    m_vecWave.clear();
    // An empty table makes the next numeric reading start the extremes afresh.
    m_vecMinMax.clear();
    m_dqHarmonics.clear();
    m_dqNumeric.clear();
    m_dqPrime.clear();
    m_dqWave.clear();
}

void CMeasure::updateData(UINT nMessage)
{
    bool bTimerCheck = false;
    float fElapsed = 0.0f;
    {
        CSingleLock queueLock(&g_csMeasureQueue, TRUE);
        CSingleLock dataLock(&g_csMeasureData, TRUE);
        if (nMessage == eMessage_ThreadUpdateNumeric)
        {
            movePrimeData();
            const std::vector<float>* pNewest = m_dqHistory.empty() ? nullptr : &m_dqHistory.back().m_vecValue;
            // Only the newest reading takes part; a model without the item block has no table.
            if (pNewest && m_nPosNumeric >= 0 && pNewest->size() >= m_nPosNumeric + MEASURE_MINMAX_COUNT)
            {
                // The first reading fills both sides, even with a mark. A mark is replaced by the
                // first number that follows: mark, 3, 5 gives a maximum of 5 and a minimum of 3.
                const bool bFirst = m_vecMinMax.empty();
                if (bFirst)
                    m_vecMinMax.resize(MEASURE_MINMAX_COUNT);
                for (size_t i = 0; i < MEASURE_MINMAX_COUNT; ++i)
                {
                    const float v = (*pNewest)[m_nPosNumeric + i];
                    std::pair<float, float>& pair = m_vecMinMax[i];
                    if (bFirst)
                        pair = {v, v};
                    pair.first = maxValidValue(pair.first, v);
                    pair.second = minValidValue(pair.second, v);
                }
            }
            // The item number counts from 1, so a block at position 10 has it at index 224. A
            // position of -1 would wrap round to index 213, hence the sign test below.
            const size_t nElapsedPos = static_cast<size_t>(m_nPosNumeric) + kElapsedTimeItem - 1;
            if (pNewest && m_nPosNumeric >= 0 && pNewest->size() > nElapsedPos)
            {
                bTimerCheck = true;
                fElapsed = (*pNewest)[nElapsedPos];
            }
        }
        else if (nMessage == eMessage_ThreadUpdateWave)
        {
            moveWaveData();
        }
    }
    // The driver is asked outside the data locks.
    if (bTimerCheck)
        checkIntegTimer(fElapsed);

    const CAppServices* pApp = VxGetApp();
    if (pApp && pApp->m_pActiveDialogBar && pApp->m_pActiveDialogBar->GetSafeHwnd())
        PostMessageW(pApp->m_pActiveDialogBar->GetSafeHwnd(), eMessage_AutoRangeUpdate, 0, 0);
}

void CMeasure::checkIntegTimer(float fElapsed)
{
    // The no-data mark and everything else beyond the marks (an infinity, a NaN), or too large
    // for whole hundredths, is no time.
    if (isMark(fElapsed) || !(std::fabs(static_cast<double>(fElapsed)) * 100.0 < INT_MAX))
        return;
    CAppServices* pApp = VxGetApp();
    EquipmentParam entry;
    if (!pApp || !GetSlotEquipment(m_nSlot, entry))
        return;
    // Cut to hundredths and then to whole seconds, not rounded: 59.999 gives 5999 and then 59, so
    // a timer of 60 seconds is not yet reached.
    const int nSeconds = static_cast<int>(static_cast<double>(fElapsed) * 100.0) / 100;
    IntegrateParam param;
    param.m_nMask = eIntegrate_Mode | eIntegrate_Timer;
    entry.m_pEquipment->GetIntegrate(param);
    // 1 h 30 min 0 s gives (60 + 30) * 60 = 5400 seconds; a sum of zero is taken as no timer.
    const int nTimer = (param.m_nHour * 60 + param.m_nMinute) * 60 + param.m_nSecond;
    int nRunning = eIntegState_Running;
    if (param.m_nMode == 0 && nTimer != 0 && nTimer <= nSeconds)
        pApp->m_nIntegState.compare_exchange_strong(nRunning, eIntegState_TimerReached);
}

// The worker's appends

void CMeasure::addNumericData(const SYSTEMTIME& time, const std::vector<float>& values)
{
    CMeasureData record;
    record.m_stTime = time;
    record.setValues(values);
    m_dqNumeric.push_back(std::move(record));
    // Nothing hands these over: keep the newest few.
    while (m_dqNumeric.size() > MEASURE_UNDRAINED_MAX)
        m_dqNumeric.pop_front();
}

void CMeasure::addHarmonicsData(const SYSTEMTIME& time, const std::vector<float>& values)
{
    CMeasureData record;
    record.m_stTime = time;
    record.setValues(values);
    m_dqHarmonics.push_back(std::move(record));
    while (m_dqHarmonics.size() > MEASURE_UNDRAINED_MAX)
        m_dqHarmonics.pop_front();
}

// Unlike the two queues above, this one is not trimmed: each record waits for movePrimeData, which
// hands it to WriteNumericRecord.
void CMeasure::addPrimeData(const SYSTEMTIME& time, const std::vector<float>& values, int nSampleCount,
                            int nMaskCount, UINT nWarningCount, UINT nWarningCountMax, UINT nWarningCountMin,
                            UINT nWaitTime, UINT nWaitTimeMax, UINT nWaitTimeMin)
{
    CMeasureData record;
    record.m_stTime = time;
    record.setValues(values);
    record.m_nSampleCount = nSampleCount;
    record.m_nMaskCount = nMaskCount;
    record.m_nWarningCount = nWarningCount;
    record.m_nWarningCountMax = nWarningCountMax;
    record.m_nWarningCountMin = nWarningCountMin;
    record.m_nWaitTime = nWaitTime;
    record.m_nWaitTimeMax = nWaitTimeMax;
    record.m_nWaitTimeMin = nWaitTimeMin;
    m_dqPrime.push_back(std::move(record));
}

void CMeasure::addWaveData(const SYSTEMTIME& time, const std::vector<float>& values, int nTrace)
{
    CMeasureData record;
    record.m_stTime = time;
    record.setValues(values);
    record.m_nTrace = nTrace;
    m_dqWave.push_back(std::move(record));
}

// Implementation

void CMeasure::movePrimeData()
{
    while (!m_dqPrime.empty())
    {
        m_dqHistory.push_back(std::move(m_dqPrime.front()));
        m_dqPrime.pop_front();
        // Written from its place in the history, because the queue's element has been moved from.
        // Trimming follows the loop, so a record dropped there has already been handed over.
        WriteNumericRecord(m_dqHistory.back());
    }
    while (m_dqHistory.size() > MEASURE_HISTORY_MAX)
        m_dqHistory.pop_front();
}

void CMeasure::moveWaveData()
{
    if (m_dqWave.empty())
        return;
    // A cycle the instrument had no data for leaves the last one on screen.
    const std::vector<float>& first = m_dqWave.front().m_vecValue;
    // Only the first value of the oldest record is looked at; a mark there discards the whole
    // queue, unrecorded.
    if (!first.empty() && isMark(first[0]))
    {
        m_dqWave.clear();
        return;
    }
    // The queue holds whole cycles, each in ascending trace order: a trace that does not follow
    // the one before starts the next cycle. Every cycle is recorded; the last one is shown.
    std::vector<CMeasureData> cycle;
    // A finished cycle has six entries whatever was queued: traces that did not come are empty
    // records, given their index here. The move takes the contents of cycle, so the loop assigns
    // it anew before using it again.
    auto finishCycle = [&] {
        for (int t = 0; t < kWaveTraceCount; ++t)
        {
            cycle[t].m_nTrace = t;
            WriteWaveRecord(cycle[t], t);
        }
        m_vecWave = std::move(cycle);
    };
    // Beginning above the highest trace makes the first valid record open a cycle; otherwise cycle
    // would be indexed while empty. With traces 0, 2, 0, 2 the second 0 is not above 2, so it
    // closes the first cycle; with 1, 1 the equal trace does the same.
    int nLastTrace = kWaveTraceCount;
    while (!m_dqWave.empty())
    {
        CMeasureData record = std::move(m_dqWave.front());
        m_dqWave.pop_front();
        if (record.m_nTrace < 0 || record.m_nTrace >= kWaveTraceCount)
            continue;
        if (record.m_nTrace <= nLastTrace)
        {
            if (!cycle.empty())
                finishCycle();
            cycle.assign(kWaveTraceCount, CMeasureData());
        }
        nLastTrace = record.m_nTrace;
        cycle[nLastTrace] = std::move(record);
    }
    if (!cycle.empty())
        finishCycle();
}

// The command travels in the mask alone, with no other field set here; true means the driver
// returned 0. pszMethod only names the caller in the log.
bool CMeasure::setIntegrate(UINT nCommand, LPCWSTR pszMethod)
{
    EquipmentParam entry;
    if (!GetSlotEquipment(m_nSlot, entry))
    {
        WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", kClassName, pszMethod, L"Error");
        return false;
    }
    IntegrateParam param;
    param.m_nMask = nCommand;
    return entry.m_pEquipment->SetIntegrate(param) == 0;
}

// The caller sets m_bStop first, and m_pThread must not be null. On failure m_pThread stays set,
// which is how StartMeasure finds a worker that is still running.
bool CMeasure::endThread()
{
    if (WaitForSingleObject(m_pThread->m_hThread, m_dwStopTimeoutMs) != WAIT_OBJECT_0)
    {
        // Its object stays allocated while it runs: the next start deletes it once it has ended.
        WriteLog(eLogLevel_Error, L"Measure thread did not end", L"", kClassName, L"StopMeasure", L"Error");
        return false;
    }
    delete m_pThread;
    m_pThread = nullptr;
    return true;
}
