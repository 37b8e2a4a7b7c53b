// Data output and measured values: the hold, the transfer formats, the waveform window and trace,
// and the block reads of normal, list (harmonic), waveform and prime values.
#include "drivers/vq51/EqVQ51.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"

namespace {

// Sends the hold, format and waveform settings and reads blocks of measured values into float
// vectors. The waveform calls return 0 without sending anything when the instrument has no
// harmonics option. Each block read works out how many values to expect from the item counts in
// m_Numeric, the fixed waveform window or the caller's count, plus one. Reading prime values also
// updates m_Range from the same block, so the ranges follow the data without separate range
// queries.
const wchar_t kClassName[] = L"CEqVQ51";
const wchar_t kBlockClassName[] = L"CEquipment";
constexpr int kListValuesPerItem = 52;  // Total, DC, orders 1..50
constexpr int kWaveValues = 1003;
// A range group of a prime block: the auto flag, the external-sensor flag, the range value.
constexpr size_t kPrimeRangeGroupSize = 3;

// A flag from a block value; error markers and infinities are no number.
bool truncateFlag(float fValue, int& nFlag)
{
    // Converting a float outside the int range is undefined. Half of INT_MAX leaves a wide margin,
    // and NaN and infinities are caught first. On false nFlag keeps its old value.
    if (!std::isfinite(fValue) || std::fabs(fValue) > static_cast<float>(INT_MAX / 2)) return false;
    nFlag = static_cast<int>(fValue);
    return true;
}

} // namespace

int CEqVQ51::SetHold(int nHold)
{
    return RunLogged(kClassName, L"SetHold", [&] {
        sendNumber(L":HOLD", nHold);
        return 0;
    });
}

int CEqVQ51::SetNumericFormat(int nFormat)
{
    return RunLogged(kClassName, L"SetNumericFormat", [&] {
        sendKeyword(L":NUM:FORM", kDataFormatKeywords, 2, nFormat);
        return 0;
    });
}

int CEqVQ51::QueryWaveHold(int* pnHold)
{
    return RunLogged(kClassName, L"QueryWaveHold", [&] {
        // Without harmonics *pnHold is not written, though the result is still 0, so the caller
        // should give it a value beforehand.
        if (!HasHarmonics()) return 0;
        CString strAnswer;
        queryOrFail(m_nDeviceId, L":WAV:HOLD?", strAnswer, L":WAV:HOLD? Error");
        ParseWireInteger(strAnswer, *pnHold);
        return 0;
    });
}

int CEqVQ51::SetWaveHold(int nHold)
{
    return RunLogged(kClassName, L"SetWaveHold", [&] {
        if (!HasHarmonics()) return 0;
        sendNumber(L":WAV:HOLD", nHold);
        return 0;
    });
}

int CEqVQ51::SetWaveFormat(int nFormat)
{
    return RunLogged(kClassName, L"SetWaveFormat", [&] {
        if (!HasHarmonics()) return 0;
        sendKeyword(L":WAV:FORM", kDataFormatKeywords, 2, nFormat);
        return 0;
    });
}

int CEqVQ51::SetWaveByteOrder()
{
    return RunLogged(kClassName, L"SetWaveByteOrder", [&] {
        if (HasHarmonics()) setOrFail(m_nDeviceId, L":WAV:BYT MSBF", L":WAV:BYT Error");
        return 0;
    });
}

int CEqVQ51::SetWaveStartEndPoint()
{
    return RunLogged(kClassName, L"SetWaveStartEndPoint", [&] {
        if (!HasHarmonics()) return 0;
        // Points 0 to 1001 make 1002 values; kWaveValues is that number plus the one extra that
        // the other block reads also add. Changing the window means changing the constant too.
        setOrFail(m_nDeviceId, L":WAV:STAR 0", L":WAV:STAR Error");
        setOrFail(m_nDeviceId, L":WAV:END 1001", L":WAV:END Error");
        return 0;
    });
}

int CEqVQ51::SetWaveTrace(int nTrace)
{
    return RunLogged(kClassName, L"SetWaveTrace", [&] {
        if (!HasHarmonics()) return 0;
        sendKeyword(L":WAV:TRAC", kWaveTraceNames, 6, nTrace);
        return 0;
    });
}

int CEqVQ51::QueryNumListVal(std::vector<float>& values, int nListItem, int nUnused)
{
    return RunLogged(kBlockClassName, L"QueryNumListVal", [&] {
        const int nCount = m_Numeric.m_nListNum;
        // The count is sent before the read so that the block matches the size computed below.
        m_Numeric.SetListNum(this, m_nDeviceId);
        CString strQuery = L":NUM:LIST:VAL?";
        // nListItem counts from 0 and the instrument from 1. It matters only when the count is 1;
        // otherwise the query asks for the whole list.
        if (nCount == 1) strQuery.Format(L":NUM:LIST:VAL? %d", nListItem + 1);
        // One item gives 52 * 1 + 1 = 53 values, two give 105.
        return readBlock(strQuery, kListValuesPerItem * nCount + 1, values, L":NUM:LIST:VAL? Error");
    });
}

int CEqVQ51::QueryNumVal(std::vector<float>& values)
{
    return RunLogged(kBlockClassName, L"QueryNumVal", [&] {
        return readBlock(L":NUM:NORM:VAL?", m_Numeric.m_nNormNum + 1, values, L":NUM:NORM:VAL? Error");
    });
}

int CEqVQ51::QueryWaveVal(std::vector<float>& values)
{
    return RunLogged(kBlockClassName, L"QueryWaveVal", [&] {
        if (!HasHarmonics()) return 0;
        return readBlock(L":WAV:SEND?", kWaveValues, values, L":WAV:SEND? Error");
    });
}

int CEqVQ51::QueryNumPrime(std::vector<float>& values, int nCount, int nGroupMask, int nSlot)
{
    return RunLogged(kBlockClassName, L"QueryNumPrime", [&] {
        CString strQuery;
        strQuery.Format(L":NUM:PRIM? %d", nGroupMask);
        // A negative count is treated as 0, so at least one value is asked for.
        readBlock(strQuery, std::max(nCount, 0) + 1, values, L":NUM:PRIM? Error");
        // Runs after the block has been read because it takes the ranges out of it. Missing range
        // groups are logged there and don't make this read fail.
        UpdateRangeFromData(values, nSlot);
        return 0;
    });
}

void CEqVQ51::SetNumListNum()
{
    m_Numeric.SetListNum(this, m_nDeviceId);
}

int CEqVQ51::UpdateRangeFromData(const std::vector<float>& values, int nSlot)
{
    // The measurement engine says where it put the range groups of this slot's blocks; before it
    // has laid out a run there is nothing to take.
    CAppServices* pApp = VxGetApp();
    int nVoltagePos = 0;
    int nCurrentPos = 0;
    if (!pApp || !pApp->GetRangePositions(nSlot, nVoltagePos, nCurrentPos))
        return 0;
    const size_t nVoltage = static_cast<size_t>(nVoltagePos);
    const size_t nCurrent = static_cast<size_t>(nCurrentPos);
    // The later group must fit completely: with positions 4 and 10 the last index used is 12, so
    // 13 values are needed.
    if (values.size() < std::max(nVoltage, nCurrent) + kPrimeRangeGroupSize) {
        WriteLog(eLogLevel_Warning, L"Range groups missing", L"", kClassName, L"UpdateRangeFromData", L"Fail");
        return 0;
    }
    int nFlag = 0;
    // A value that is no usable number leaves the previous flag in place.
    if (truncateFlag(values[nVoltage], nFlag)) m_Range.m_nVoltageAuto = nFlag;
    // The range value is the third entry of its group. Its sign is dropped because the lookup
    // compares for exact equality, and a value without a matching row gives 0.
    m_Range.m_nVoltageRange = GetVoltageRangeIndexFromValue(std::fabs(values[nVoltage + 2]));
    if (truncateFlag(values[nCurrent], nFlag)) m_Range.m_nCurrentAuto = nFlag;
    // Must come before the range lookup, which uses m_nCurrentExt to choose between sensor and
    // direct rows. If this flag is unusable, the lookup works with the previous one.
    if (truncateFlag(values[nCurrent + 1], nFlag)) m_Range.m_nCurrentExt = nFlag;
    // Only fills the output parameter; the lookup hands back the flag it was given.
    int nExternalOut = 0;
    m_Range.m_nCurrentRange =
        GetCurrentRangeIndexFromValue(std::fabs(values[nCurrent + 2]), &nExternalOut, m_Range.m_nCurrentExt);
    return 0;
}
