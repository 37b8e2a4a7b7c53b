// The worker's value extraction: the layout of each instrument's prime block, and the block reads
// that turn the instruments' float blocks into queued CMeasureData records.
#include "measure/MeasureThread.h"

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/SharedLocks.h"
#include "core/VqException.h"
#include "drivers/Equipment.h"
#include "measure/EngineServices.h"
#include "measure/Measure.h"

namespace
{
const wchar_t kClassName[] = L"CMeasureThread";
constexpr int kRangeGroupValues = 3;
constexpr int kElementGroupValues = 9;
constexpr int kNumericItemValues = 255;
constexpr int kHarmonicItemValues = 4;
constexpr int kPllValues = 1;
constexpr int kHarmonicValuesPerElement = 416;  // 8 list functions x 52 (Total, DC, orders 1..50)

// One stretch of the prime block: where its start is stored, its bit in the request mask and its
// length in floats. The row order is the block order, so moving a row shifts the groups after it.
struct GroupRow
{
    // A pointer to member, so one table fills the CMeasure of whichever slot is being laid out.
    int CMeasure::*m_pPosition;
    int m_nBit;
    int m_nValues;
};

// The groups after the two range groups, in block order.
const GroupRow kBaseGroups[] = {
    {&CMeasure::m_nPosGroup1, 0x1, kElementGroupValues},  {&CMeasure::m_nPosGroup2, 0x2, kElementGroupValues},
    {&CMeasure::m_nPosGroup4, 0x4, kElementGroupValues},  {&CMeasure::m_nPosGroup8, 0x8, kElementGroupValues},
    {&CMeasure::m_nPosNumeric, 0x10, kNumericItemValues},
};
// Placed only when the driver has harmonics. The last row is a single float, so the harmonic
// blocks start 13 values after the first row (3 x 4 + 1).
const GroupRow kHarmonicGroups[] = {
    {&CMeasure::m_nPosGroup100, 0x100, kHarmonicItemValues},
    {&CMeasure::m_nPosGroup200, 0x200, kHarmonicItemValues},
    {&CMeasure::m_nPosGroup400, 0x400, kHarmonicItemValues},
    {&CMeasure::m_nPosGroup800, 0x800, kPllValues},
};
constexpr int kHarmonicBlocksBit = 0x1000;

// A range test on the enumeration: a kind whose value lies between the two ends gets the family's
// block layout, so the order of the enumerators matters.
bool isVQ51Family(int nKind)
{
    return nKind >= eEquipmentKind_VQ51 && nKind <= eEquipmentKind_VQ58N;
}

void logFailure(LPCWSTR pszMethod, const CVqException& e)
{
    WriteLog(eLogLevel_Error, e.GetMessage(), L"", kClassName, pszMethod, L"Exception");
}

// The range value of a block's range group when the block holds it.
bool rangeValue(const std::vector<float>& values, int nPosition, float& fValue)
{
    // The sign is tested first because MEASURE_NO_POSITION cast to size_t plus 2 wraps round to 1,
    // which could pass the size test. With the current range group at 3 the block must hold at
    // least 6 values.
    if (nPosition < 0 || values.size() <= static_cast<size_t>(nPosition) + 2)
        return false;
    fValue = values[nPosition + 2];
    return true;
}
}  // namespace

// Must run for a slot before getPrimeData, which hands the count and the mask set here to the
// driver. A kind outside the VQ51 family keeps count 0, mask 0 and no positions, so rangeValue
// finds nothing for it.
void CMeasureThread::calcItemPosition(const EquipmentParam& entry, CMeasure& measure)
{
    const int nSlot = measure.m_nSlot;
    CEquipment* pDriver = entry.m_pEquipment;
    m_nItemGroups[nSlot] = 0;
    m_nItemCount[nSlot] = 0;
    // A group this run does not request has no place: none is left over from an earlier run.
    measure.m_nPosVoltageRange = measure.m_nPosCurrentRange = MEASURE_NO_POSITION;
    for (const GroupRow& row : kBaseGroups)
        measure.*row.m_pPosition = MEASURE_NO_POSITION;
    for (const GroupRow& row : kHarmonicGroups)
        measure.*row.m_pPosition = MEASURE_NO_POSITION;
    measure.m_nPosHarmonics = MEASURE_NO_POSITION;
    if (isVQ51Family(entry.m_nEquipmentKind))
    {
        int nGroups = 0;
        // The running offset, which ends as the block length. The range groups start at 0 and 3,
        // the next four at 6, 15, 24 and 33, the normal items at 42. With harmonics, four more
        // start at 297, 301, 305 and 309 and the harmonic blocks at 310; three elements then add
        // 1248 values and the sigma blocks 416, 1974 in all.
        int c = 0;
        measure.m_nPosVoltageRange = c;
        c += kRangeGroupValues;
        measure.m_nPosCurrentRange = c;
        c += kRangeGroupValues;
        for (const GroupRow& row : kBaseGroups)
        {
            measure.*row.m_pPosition = c;
            c += row.m_nValues;
            // The two range groups have no bit: the mask is 0x1F after this loop and 0x1F1F with
            // harmonics.
            nGroups |= row.m_nBit;
        }
        if (pDriver->HasHarmonics())
        {
            for (const GroupRow& row : kHarmonicGroups)
            {
                measure.*row.m_pPosition = c;
                c += row.m_nValues;
                nGroups |= row.m_nBit;
            }
            measure.m_nPosHarmonics = c;
            c += kHarmonicValuesPerElement * pDriver->GetElementCount();
            nGroups |= kHarmonicBlocksBit;
        }
        // The sigma blocks of a model with two or more elements; values the instrument does not
        // send stay 0.0.
        if (pDriver->GetElementCount() >= 2)
            c += kHarmonicValuesPerElement;
        m_nItemGroups[nSlot] = nGroups;
        m_nItemCount[nSlot] = c;
    }
    pDriver->SetNumListNum();
}

int CMeasureThread::getMeasureData(const EquipmentParam& entry, int nSlot)
{
    std::vector<float> values;
    try
    {
        // Queried before the lock is taken, so a slow instrument does not hold up the hand-over. A
        // non-zero result becomes a CVqException to share the log and return path with one thrown
        // by the driver; nothing is queued then.
        if (entry.m_pEquipment->QueryNumVal(values) != 0)
        {
            values.clear();
            throw CVqException(L"QueryNumVal Error");
        }
    }
    catch (const CVqException& e)
    {
        logFailure(L"getMeasureData", e);
        return 1;
    }
    CSingleLock lock(&g_csMeasureQueue, TRUE);
    SYSTEMTIME st;
    GetLocalTime(&st);
    slotMeasure(nSlot)->addNumericData(st, values);
    return 0;
}

int CMeasureThread::getHarmonicsMeasureData(const EquipmentParam& entry, int nSlot)
{
    std::vector<float> values;
    try
    {
        if (entry.m_pEquipment->QueryNumListVal(values, 0, 1) != 0)
        {
            values.clear();
            throw CVqException(L"QueryNumListVal Error");
        }
    }
    catch (const CVqException& e)
    {
        logFailure(L"getHarmonicsMeasureData", e);
        return 1;
    }
    // Taken before the clock is read, so the time is that of queueing, after any wait for the
    // lock, and not that of the query.
    CSingleLock lock(&g_csMeasureQueue, TRUE);
    SYSTEMTIME st;
    GetLocalTime(&st);
    slotMeasure(nSlot)->addHarmonicsData(st, values);
    return 0;
}

int CMeasureThread::getPrimeData(int nSlot, int nSampleCount, UINT nWarningCount)
{
    CMeasure* pMeasure = slotMeasure(nSlot);
    // Set before the query, so a failed reading sets it too.
    pMeasure->m_bPrimeData = true;
    std::vector<float> values;
    try
    {
        if (m_vecEquipment[nSlot].m_pEquipment->QueryNumPrime(values, m_nItemCount[nSlot], m_nItemGroups[nSlot],
                                                              nSlot) != 0)
        {
            values.clear();
            throw CVqException(L"QueryNumPrime Error");
        }
    }
    catch (const CVqException& e)
    {
        logFailure(L"getPrimeData", e);
        return 1;
    }
    CString strDetail;
    strDetail.Format(L"#(%d:%d)getPrimeData", nSlot, nSampleCount);
    WriteLog(eLogLevel_Debug, strDetail, L"", kClassName, L"getPrimeData", L"");

    CAppServices* pApp = VxGetApp();
    const CConfigData* pConfig = EngineConfig();
    // Held to the end of the method, so the hand-over cannot run between the mask, the reading and
    // the range check.
    CSingleLock lock(&g_csMeasureQueue, TRUE);
    SYSTEMTIME st;
    GetLocalTime(&st);
    // WriteNumericRecord takes its mask from the slot, not from the record, so it is set under the
    // same lock as the reading.
    pMeasure->m_nItemGroups = m_nItemGroups[nSlot];
    // The countdown is read before the check below can arm it: the reading that first shows a new
    // range still carries the old count.
    pMeasure->addPrimeData(st, values, nSampleCount, pApp ? pApp->m_nWarningMaskCount.load() : 0, nWarningCount,
                           m_nWarningCountMax, m_nWarningCountMin, m_nWaitTime, m_nWaitTimeMax, m_nWaitTimeMin);

    // A range change makes the next passes late: the warning mask is armed again.
    struct RangeCheck
    {
        int m_nPosition;
        // Points into the worker's per-slot array, so the range is remembered for the next pass.
        float* m_pfLast;
        LPCWSTR m_pszFormat;
    };
    const RangeCheck checks[] = {
        {pMeasure->m_nPosVoltageRange, &m_fLastVoltageRange[nSlot], L"### Measure Voltage Range[%lf -> %lf]"},
        {pMeasure->m_nPosCurrentRange, &m_fLastCurrentRange[nSlot], L"### Measure Current Range[%lf -> %lf]"},
    };
    for (const RangeCheck& check : checks)
    {
        float fRange = 0.0f;
        if (!rangeValue(values, check.m_nPosition, fRange))
            continue;
        // 0.0 means no earlier range, so a first reading only sets the reference. Going from 300
        // to 600 arms the mask; a second 600 does not.
        if (*check.m_pfLast != 0.0f && *check.m_pfLast != fRange)
        {
            if (pApp && pConfig)
                pApp->m_nWarningMaskCount = pConfig->m_nWarningMask;
            strDetail.Format(check.m_pszFormat, static_cast<double>(*check.m_pfLast), static_cast<double>(fRange));
            WriteLog(eLogLevel_Debug, strDetail, L"", kClassName, L"getPrimeData", L"");
        }
        *check.m_pfLast = fRange;
    }
    return 0;
}

// Handles one step of a waveform cycle. Positions must run from 0 to m_nWaveTraceCount - 1,
// because the hold goes on at the first and off at the last. A skipped trace returns 0 without a
// record, so a cycle can hold fewer records than steps.
int CMeasureThread::getWaveData(int nPosition)
{
    const int nTrace = m_vecWaveTrace[nPosition];
    CString strDetail;
    strDetail.Format(L"trace=%d", nTrace);
    WriteLog(eLogLevel_Debug, strDetail, L"", kClassName, L"getWaveData", L"");
    CEquipment* pDriver = slotDriver(m_nWaveSlot);
    if (!pDriver)
        return 0;
    // With three traces position 2 is the last; with one trace the hold goes on and off in the
    // same call.
    const bool bLast = nPosition + 1 == m_nWaveTraceCount;
    if (nPosition == 0)
        pDriver->SetWaveHold(1);
    try
    {
        if (!pDriver->m_bConnect)
            throw CVqException(L"VQ Connect Error");
        // Trace t belongs to input element t / 2; a trace the view no longer shows or the
        // instrument lacks is passed over.
        if (WaveTraceSelected(ShownSlot(), nTrace) && pDriver->HasElement(nTrace / 2) &&
            getWaveDataElement(m_nWaveSlot, nTrace) != 0)
            throw CVqException(L"Wave Data Error");
    }
    catch (const CVqException& e)
    {
        logFailure(L"getWaveData", e);
        // The instrument's own waveform display stays frozen while the hold is on.
        pDriver->SetWaveHold(0);
        return 1;
    }
    // Reached for a skipped trace too, so a cycle whose last trace is no longer shown still
    // releases the hold.
    if (bLast)
        pDriver->SetWaveHold(0);
    return 0;
}

// The slot must have a driver; getWaveData checks that before calling.
int CMeasureThread::getWaveDataElement(int nSlot, int nTrace)
{
    CEquipment* pDriver = slotDriver(nSlot);
    // QueryWaveVal takes no trace argument, so the trace has to be selected first.
    pDriver->SetWaveTrace(nTrace);
    if (CMeasure* pMeasure = slotMeasure(nSlot))
        pMeasure->m_bWaveData = true;
    CMeasureData record;
    try
    {
        if (pDriver->QueryWaveVal(record.m_vecValue) != 0)
        {
            record.m_vecValue.clear();
            throw CVqException(L"QueryWaveVal Error");
        }
    }
    catch (const CVqException& e)
    {
        // A failed query is logged twice: here, and by getWaveData, which turns the 1 into its own
        // exception to release the hold.
        logFailure(L"getWaveDataElement", e);
        return 1;
    }
    GetLocalTime(&record.m_stTime);
    record.m_nTrace = nTrace;
    // Goes to the worker's cycle list and not to the slot's queue, so g_csMeasureQueue is not
    // taken here.
    m_vecWaveCycle.push_back(std::move(record));
    return 0;
}
