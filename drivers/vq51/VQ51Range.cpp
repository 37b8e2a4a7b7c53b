// Range group and the range-index operations over the range tables. A range index is always the
// row of the whole table; the end row of a table is never a range.
#include <iterator>

#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Group.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Converts between range texts or values and rows of the range tables, finds the lowest and
// highest enabled range, and reads and sets the ranges in use. Rows are chosen by model, crest
// factor and, for current, the external sensor, so m_Utility.m_nCrestFactor and m_nSensorOption
// must be up to date before a lookup or bounds call. The CRange methods send table texts and turn
// answers back into rows through the lookups. Setting a range reads it back and throws if the
// instrument reports another row.
constexpr int kSensorFlags = RangeFlag_EX1 | RangeFlag_EX2;
constexpr int kNotDirectFlags = 0xF0;  // sensor and AUTO rows
// Bits of the 32-bit enable mask; shifting by 32 or more would be undefined, so wanted rows past
// the 32nd count as disabled when ranges are restricted.
constexpr int kMaxEnableBits = 32;

// Crest factor and sensor option as range flags. The bounds take any crest factor but 3 as 6 and
// any sensor but EX1 as EX2; the lookups match nothing for an unknown one.
int crestFlagOfBounds(int nCrestFactor)
{
    return nCrestFactor == 3 ? RangeFlag_CF3 : RangeFlag_CF6;
}

int crestFlagOfLookup(int nCrestFactor)
{
    // With 0 no row passes the crest-factor test in findRange, so the lookup ends with row 0.
    return nCrestFactor == 3 ? RangeFlag_CF3 : nCrestFactor == 6 ? RangeFlag_CF6 : 0;
}

int sensorFlagOfBounds(int nSensorOption)
{
    return nSensorOption == 1 ? RangeFlag_EX1 : RangeFlag_EX2;
}

int sensorFlagOfLookup(int nSensorOption)
{
    return nSensorOption == 1 ? RangeFlag_EX1 : nSensorOption == 2 ? RangeFlag_EX2 : 0;
}

// Inclusive row indexes. The defaults describe an empty result: the maximum of -1 lies below the
// minimum of 0.
struct Bounds
{
    int m_nMax = -1;
    int m_nMin = 0;
};

// The first and last enabled rows whose flags are exactly the wanted ones. The k-th such row is
// enabled when the instrument does not restrict its ranges or bit k of the mask is set.
template <size_t N>
Bounds enabledBounds(const RangeEntry (&table)[N], int nModelBit, int nWanted, int nRangeConfig, int nEnableMask)
{
    Bounds bounds;
    int k = 0;
    bool bFound = false;
    for (const RangeEntry& row : table) {
        if (!(row.m_nModel & nModelBit)) continue;
        if (row.m_nFlags != nWanted) {
            // The wanted rows are taken as one run. After an enabled row has been found, the first
            // row of this model with other flags ends the search; rows of other models were
            // skipped above and don't break the run.
            if (bFound) break;
            continue;
        }
        // Only a configuration of 1 applies the mask. With mask 6 and four wanted rows at indexes
        // 10 to 13, bits 1 and 2 are set, so the minimum is 11 and the maximum 12. With mask 5 the
        // bounds are 10 and 12, although 11 between them is disabled.
        const bool bEnabled = nRangeConfig != 1 || (k < kMaxEnableBits && ((static_cast<unsigned>(nEnableMask) >> k) & 1u));
        // Disabled rows are counted too, otherwise later rows would be tested against the wrong
        // bit.
        ++k;
        if (!bEnabled) continue;
        if (!bFound) bounds.m_nMin = row.m_nIndex;
        bounds.m_nMax = row.m_nIndex;
        bFound = true;
    }
    return bounds;
}

// The first row of the model with a crest-factor bit in common, the sensor or direct kind
// wanted, that the test accepts.
template <size_t N, typename Match>
int findRange(const RangeEntry (&table)[N], int nModelBit, int nCrestFlag, int nSensorFlag, bool bExternal, Match match)
{
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const RangeEntry& row = table[i];
        // One common crest-factor bit is enough here, while enabledBounds wants the flags to be
        // equal. A row that serves both crest factors can therefore be found by either.
        if (!(row.m_nModel & nModelBit) || !(row.m_nFlags & nCrestFlag)) continue;
        // An external lookup needs a row with the bit of the fitted sensor option; a direct one
        // refuses rows with any bit of kNotDirectFlags.
        if (bExternal ? !(row.m_nFlags & kSensorFlags & nSensorFlag) : (row.m_nFlags & kNotDirectFlags) != 0) continue;
        if (match(row)) return i;
    }
    // No match gives 0, which is also the result for a match in the first row.
    return 0;
}

bool matchesText(const RangeEntry& row, const CString& strRange)
{
    // Comparing as numbers lets two spellings of one value match, such as 0.5 and 0.50.
    return CEqVQ51::CompareValueText(row.m_pszValue, strRange) == 0 || strRange == row.m_pszValue;
}

Bounds currentBounds(CEqVQ51& driver, int nModelBit, int nExternal)
{
    InputParam input;
    input.m_nMask = 0xFFFF;
    driver.GetInput(input);
    // The flags must match exactly, so the sensor bit is added only for the external input. Crest
    // factor 3 with sensor option 1 looks for RangeFlag_CF3 | RangeFlag_EX1, and the enable mask
    // changes with it.
    int nWanted = crestFlagOfBounds(driver.m_Utility.m_nCrestFactor);
    if (nExternal == 1) nWanted |= sensorFlagOfBounds(driver.m_nSensorOption);
    return enabledBounds(kVQ51RangeCurrent, nModelBit, nWanted, input.m_nRangeConfig,
                         nExternal == 1 ? input.m_nExtEnable : input.m_nCurrentEnable);
}

Bounds voltageBounds(CEqVQ51& driver, int nModelBit)
{
    InputParam input;
    input.m_nMask = 0xFFFF;
    driver.GetInput(input);
    return enabledBounds(kVQ51RangeVoltage, nModelBit, crestFlagOfBounds(driver.m_Utility.m_nCrestFactor),
                         input.m_nRangeConfig, input.m_nVoltageEnable);
}

} // namespace

// Returns -1, 0 or 1 by numeric value, not by the order of the characters.
int CEqVQ51::CompareValueText(const CString& strA, const CString& strB)
{
    double dA = 0.0, dB = 0.0;
    ParseWireReal(strA, dA);
    ParseWireReal(strB, dB);
    return dA < dB ? -1 : dA > dB ? 1 : 0;
}

// Gives -1 when no range is enabled. GetMinCurrentRangeIndex gives 0 in that case, so only the
// maximum shows that there is none.
int CEqVQ51::GetMaxCurrentRangeIndex(int nExternal)
{
    return currentBounds(*this, modelBit(), nExternal).m_nMax;
}

int CEqVQ51::GetMinCurrentRangeIndex(int nExternal)
{
    return currentBounds(*this, modelBit(), nExternal).m_nMin;
}

int CEqVQ51::GetMaxVoltageRangeIndex()
{
    return voltageBounds(*this, modelBit()).m_nMax;
}

int CEqVQ51::GetMinVoltageRangeIndex()
{
    return voltageBounds(*this, modelBit()).m_nMin;
}

// Mode 9 takes the input from the text itself; any other mode is used directly as the external
// flag. In mode 9, "EXT,2.5" sets *pnExternal to 1 and searches the sensor rows for "2.5", while
// plain "2.5" sets 0 and searches the direct rows.
int CEqVQ51::GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode)
{
    *pnExternal = nMode == 9 ? 0 : nMode;
    if (nMode == 9) {
        const int nExt = strRange.Find(L"EXT");
        if (nExt >= 0) {
            *pnExternal = 1;
            strRange = strRange.Mid(nExt + 4);  // after "EXT,"
        }
    }
    return findRange(kVQ51RangeCurrent, modelBit(), crestFlagOfLookup(m_Utility.m_nCrestFactor),
                     sensorFlagOfLookup(m_nSensorOption), *pnExternal == 1,
                     [&](const RangeEntry& row) { return matchesText(row, strRange); });
}

int CEqVQ51::GetCurrentRangeIndexFromValue(float fValue, int* pnExternal, int nExternal)
{
    *pnExternal = nExternal;
    // The float must equal the table value exactly, with no tolerance. Unlike the text lookup,
    // this one can't detect the input, so the caller has to supply nExternal.
    return findRange(kVQ51RangeCurrent, modelBit(), crestFlagOfLookup(m_Utility.m_nCrestFactor),
                     sensorFlagOfLookup(m_nSensorOption), nExternal == 1,
                     [&](const RangeEntry& row) { return row.m_fValue == fValue; });
}

int CEqVQ51::GetVoltageRangeIndex(CString strRange)
{
    // Voltage has no sensor rows to choose, so the lookup runs as direct with no sensor flag.
    return findRange(kVQ51RangeVoltage, modelBit(), crestFlagOfLookup(m_Utility.m_nCrestFactor), 0, false,
                     [&](const RangeEntry& row) { return matchesText(row, strRange); });
}

int CEqVQ51::GetVoltageRangeIndexFromValue(float fValue)
{
    return findRange(kVQ51RangeVoltage, modelBit(), crestFlagOfLookup(m_Utility.m_nCrestFactor), 0, false,
                     [&](const RangeEntry& row) { return row.m_fValue == fValue; });
}

int CEqVQ51::CRange::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CRange", L"Load", [&] {
        QueryCurrentAuto(pDriver, nDeviceId);
        QueryCurrentRange(pDriver, nDeviceId);
        QueryVoltageAuto(pDriver, nDeviceId);
        QueryVoltageRange(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ51::CRange::SetCurrentAuto(CEqVQ51* pDriver, int nDeviceId)
{
    SetSetting(pDriver, nDeviceId, L":INP:CURR:AUTO", SwitchKeywords, m_nCurrentAuto);
    // Switching automatic ranging can leave the instrument on another range, so the range is read
    // again.
    return QueryCurrentRange(pDriver, nDeviceId);
}

int CEqVQ51::CRange::QueryCurrentRange(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:CURR:RANG?", strAnswer, L":INP:CURR:RANG? Error");
    // Mode 9 lets the answer decide the input, so this call renews m_nCurrentExt together with the
    // range.
    m_nCurrentRange = pDriver->GetCurrentRangeIndex(strAnswer, &m_nCurrentExt, 9);
    return 0;
}

// The polling path of automatic ranging: nothing is logged, and the range is asked only while
// automatic range is on.
int CEqVQ51::CRange::QueryCurrentMeasureRange(CEqVQ51* pDriver, int nDeviceId)
{
    // The quiet flag is set again before each query here, not relied on to last beyond one.
    pDriver->m_bQuiet = 1;
    QueryCurrentAuto(pDriver, nDeviceId);
    // 2 tells the caller that automatic range is off and m_nCurrentRange was left alone; 0 means
    // it was renewed.
    if (m_nCurrentAuto == 0) return 2;
    pDriver->m_bQuiet = 1;
    // Needed for m_nCurrentExt, which decides below how an answer without "EXT" is looked up. The
    // range it stores is replaced by the one in use.
    QueryCurrentRange(pDriver, nDeviceId);
    pDriver->m_bQuiet = 1;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:CURR:MRANG?", strAnswer, L":INP:CURR:MRANG? Error");
    // The range in use of the sensor input may come in the "EXT,<range>" form of the range query.
    int nExternal = 0;
    // The input found goes to a local variable, so m_nCurrentExt keeps what the range query
    // reported.
    m_nCurrentRange =
        pDriver->GetCurrentRangeIndex(strAnswer, &nExternal, strAnswer.Find(L"EXT") >= 0 ? 9 : m_nCurrentExt);
    return 0;
}

int CEqVQ51::CRange::SetCurrentRange(CEqVQ51* pDriver, int nDeviceId)
{
    // Kept aside because QueryCurrentRange overwrites m_nCurrentRange with the instrument's
    // answer. After a mismatch the member holds the reported row, not the requested one.
    const int nRequested = m_nCurrentRange;
    if (nRequested < 0 || nRequested >= kVQ51RangeCurrentRows) throw CVqException(L"SetCurrentRange Index Error");
    CString strCommand;
    strCommand.Format(m_nCurrentExt == 1 ? L":INP:CURR:RANG EXT,%s" : L":INP:CURR:RANG %s",
                      kVQ51RangeCurrent[nRequested].m_pszValue);
    pDriver->setOrFail(nDeviceId, strCommand, L":INP:CURR:RANG Error");
    QueryCurrentRange(pDriver, nDeviceId);
    if (m_nCurrentRange != nRequested) throw CVqException(L"Setting Error");
    // Choosing a fixed range can affect automatic ranging, so its state is read last.
    return QueryCurrentAuto(pDriver, nDeviceId);
}

int CEqVQ51::CRange::SetVoltageAuto(CEqVQ51* pDriver, int nDeviceId)
{
    SetSetting(pDriver, nDeviceId, L":INP:VOLT:AUTO", SwitchKeywords, m_nVoltageAuto);
    return QueryVoltageRange(pDriver, nDeviceId);
}

int CEqVQ51::CRange::QueryVoltageRange(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:VOLT:RANG?", strAnswer, L":INP:VOLT:RANG? Error");
    m_nVoltageRange = pDriver->GetVoltageRangeIndex(strAnswer);
    return 0;
}

// Works like the current version, but with no external input to learn first it skips the plain
// range query.
int CEqVQ51::CRange::QueryVoltageMeasureRange(CEqVQ51* pDriver, int nDeviceId)
{
    pDriver->m_bQuiet = 1;
    QueryVoltageAuto(pDriver, nDeviceId);
    if (m_nVoltageAuto == 0) return 2;
    pDriver->m_bQuiet = 1;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:VOLT:MRANG?", strAnswer, L":INP:VOLT:MRANG? Error");
    m_nVoltageRange = pDriver->GetVoltageRangeIndex(strAnswer);
    return 0;
}

int CEqVQ51::CRange::SetVoltageRange(CEqVQ51* pDriver, int nDeviceId)
{
    const int nRequested = m_nVoltageRange;
    if (nRequested < 0 || nRequested >= kVQ51RangeVoltageRows) throw CVqException(L"SetVoltageRange Index Error");
    CString strCommand;
    strCommand.Format(L":INP:VOLT:RANG %s", kVQ51RangeVoltage[nRequested].m_pszValue);
    pDriver->setOrFail(nDeviceId, strCommand, L":INP:VOLT:RANG Error");
    QueryVoltageRange(pDriver, nDeviceId);
    // The member was just overwritten by the read-back, so the comparison uses the copy taken at
    // the start.
    if (m_nVoltageRange != nRequested) throw CVqException(L"Setting Error");
    return QueryVoltageAuto(pDriver, nDeviceId);
}
