// The VQ70 range group: the range rows of the crest factor, automatic range, and SetRange's set,
// step, highest and lowest requests on the direct, external-sensor and voltage blocks.
#include "drivers/vq70/EqVQ70.h"

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq70/VQ70Tables.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ70";
// The mask spans four flag bits and so also hits the 0x80 of the direct AUTO rows (0x81, 0x82).
// GetCurrentRangeList drops those rows before it applies the mask.
constexpr int kExternalFlags = 0xF0;

// Lowest and highest row of a block, by crest factor (3, 6): the external-sensor block is the
// same for every sensor kind.
struct Block
{
    int m_nLowest[2];
    int m_nHighest[2];
};
// The first pair is the lowest row at crest factor 3 and 6, the second pair the highest. The
// blocks stop short of the AUTO rows (7, 16, 24 and 33 for current, 8 and 17 for voltage), so
// highest and step requests end on a fixed range. The bounds are positions in the tables and have
// to move with the rows.
constexpr Block kDirectBlock = {{0, 17}, {6, 23}};
constexpr Block kExternalBlock = {{8, 25}, {15, 32}};
constexpr Block kVoltageBlock = {{0, 9}, {7, 16}};

// Crest factor 6 selects the second half of each table, anything else the first.
int halfOf(int nCrestFactor)
{
    return nCrestFactor == 6 ? 1 : 0;
}

// The first row of the table that the test accepts and whose range value is the answer's number;
// texts that are no number (AUTO, the end row, an empty answer) match nothing.
template <typename Accept>
int findRow(const RangeEntry* pTable, int nRows, const CString& strAnswer, Accept accept)
{
    // Numbers are compared, not spellings: the row's text goes through the same parser as the
    // answer. Without a match the result is 0.
    double dAnswer = 0.0;
    if (!ParseWireReal(strAnswer, dAnswer)) return 0;
    for (int i = 0; i < nRows; ++i) {
        double dRow = 0.0;
        if (accept(pTable[i]) && ParseWireReal(pTable[i].m_pszValue, dRow) && dRow == dAnswer) return i;
    }
    return 0;
}

void sendAuto(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, int nAuto)
{
    // The failure text is built from the header, for example ":INP:CURR:AUTO Error". The keyword
    // is picked by position, so nAuto has to be 0 or 1 and is checked before the lookup.
    const CString strFailure = CString(pszHeader) + L" Error";
    CheckIndex(nAuto, 2, strFailure);
    pDriver->setOrFail(nDeviceId, CString(pszHeader) + L" " + kOnOffKeywords[nAuto], strFailure);
}

} // namespace

// Pointers to members let sendRange run the same steps on the current or the voltage side of the
// group. The parts of one Input have to belong together, since the cached row is checked against
// its row count and then read from its table.
const CEqVQ70::CRange::Input CEqVQ70::CRange::kCurrentInput = {
    &CRange::m_nCurrentAuto, &CRange::m_nCurrentRange, &CRange::QueryCurrentAuto, &CRange::SetCurrentAuto,
    kVQ70RangeCurrent, kVQ70RangeCurrentRows, L"SetCurrentRange Index Error", L":INP:CURR:RANG:ALL",
    L":INP:CURR:RANG Error"};
const CEqVQ70::CRange::Input CEqVQ70::CRange::kVoltageInput = {
    &CRange::m_nVoltageAuto, &CRange::m_nVoltageRange, &CRange::QueryVoltageAuto, &CRange::SetVoltageAuto,
    kVQ70RangeVoltage, kVQ70RangeVoltageRows, L"SetVoltageRange Index Error", L":INP:VOLT:RANG:ALL",
    L":INP:VOLT:RANG Error"};

// Both range lookups filter rows by crestMask(), and the current one by the sensor option as well,
// so these have to be up to date before this runs.
int CEqVQ70::CRange::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ70::CRange", L"Load", [&] {
        QueryCurrentAuto(pDriver, nDeviceId);
        QueryCurrentRange(pDriver, nDeviceId);
        QueryVoltageAuto(pDriver, nDeviceId);
        QueryVoltageRange(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ70::CRange::QueryCurrentRange(CEqVQ70* pDriver, int nDeviceId)
{
    CString strAnswer;
    // Only element 1 is asked, and its answer is cached as the one current range; sending
    // addresses all elements through RANG:ALL.
    pDriver->queryOrFail(nDeviceId, L":INP:CURR:RANG:ELEM1?", strAnswer, L":INP:CURR:RANG? Error");
    m_nCurrentExt = 0;
    const int nExt = strAnswer.Find(L"EXT");
    if (nExt >= 0) {
        m_nCurrentExt = 1;
        // The value follows "EXT,"; an answer that ends before it has none.
        const int nValue = nExt + 4;
        // For "EXT,500.0E-03" Find gives 0 and nValue is 4, which leaves "500.0E-03" for the
        // lookup.
        strAnswer = nValue < strAnswer.GetLength() ? strAnswer.Mid(nValue) : CString();
    }
    const int nCrestMask = pDriver->crestMask();
    const int nSensorMask = pDriver->m_nSensorOption != 0 ? RangeFlag_EX1 : 0;
    const bool bExternal = m_nCurrentExt == 1;
    // Without EXT the external rows are not excluded, but the direct rows come first in each half:
    // 0.5 at crest factor 3 stops at row 0 (500mA). With EXT and a sensor option set, the direct
    // rows fail the flag test and the same number reaches row 11 (Ext 500mV).
    m_nCurrentRange = findRow(kVQ70RangeCurrent, static_cast<int>(std::size(kVQ70RangeCurrent)), strAnswer,
                              [&](const RangeEntry& row) {
                                  if (!(row.m_nFlags & nCrestMask)) return false;
                                  return !bExternal || ((row.m_nFlags & kExternalFlags) && (row.m_nFlags & nSensorMask));
                              });
    return 0;
}

int CEqVQ70::CRange::QueryVoltageRange(CEqVQ70* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:VOLT:RANG?", strAnswer, L":INP:VOLT:RANG? Error");
    const int nCrestMask = pDriver->crestMask();
    // The crest factor has to narrow the search because values repeat: 15 V is row 0 at crest
    // factor 3 and row 10 at 6.
    m_nVoltageRange = findRow(kVQ70RangeVoltage, static_cast<int>(std::size(kVQ70RangeVoltage)), strAnswer,
                              [&](const RangeEntry& row) { return (row.m_nFlags & nCrestMask) != 0; });
    return 0;
}

int CEqVQ70::CRange::SetCurrentAuto(CEqVQ70* pDriver, int nDeviceId)
{
    // The cached flag is what goes out, so callers store the new state in m_nCurrentAuto first.
    sendAuto(pDriver, nDeviceId, L":INP:CURR:AUTO", m_nCurrentAuto);
    return 0;
}

int CEqVQ70::CRange::SetVoltageAuto(CEqVQ70* pDriver, int nDeviceId)
{
    sendAuto(pDriver, nDeviceId, L":INP:VOLT:AUTO", m_nVoltageAuto);
    return 0;
}

int CEqVQ70::CRange::SetCurrentRange(CEqVQ70* pDriver, int nDeviceId)
{
    return sendRange(pDriver, nDeviceId, kCurrentInput, m_nCurrentExt == 1 ? L"EXT," : L"");
}

int CEqVQ70::CRange::SetVoltageRange(CEqVQ70* pDriver, int nDeviceId)
{
    return sendRange(pDriver, nDeviceId, kVoltageInput, L"");
}

// The automatic range state is asked for first and switched off if it is on, so that the fixed
// range follows with automatic range off. Callers put the wanted row in the cache beforehand.
int CEqVQ70::CRange::sendRange(CEqVQ70* pDriver, int nDeviceId, const Input& input, LPCWSTR pszPrefix)
{
    (this->*input.m_pfnQueryAuto)(pDriver, nDeviceId);
    if (this->*input.m_pAuto == 1) {
        this->*input.m_pAuto = 0;
        (this->*input.m_pfnSetAuto)(pDriver, nDeviceId);
    }
    const int nRow = this->*input.m_pRow;
    // The row count leaves out the end row, so its empty text cannot be sent.
    CheckIndex(nRow, input.m_nRows, input.m_pszIndexError);
    CString strCommand;
    // Current row 11 with the prefix gives ":INP:CURR:RANG:ALL EXT,500.0E-03".
    strCommand.Format(L"%s %s%s", input.m_pszHeader, pszPrefix, input.m_pTable[nRow].m_pszValue);
    pDriver->setOrFail(nDeviceId, strCommand, input.m_pszFailure);
    return 0;
}

int CEqVQ70::GetRange(RangeParam& param)
{
    return RunLogged(kClassName, L"GetRange", [&] {
        m_Range.CopyTo(param, kVQ70RangeCurrent, kVQ70RangeCurrentRows, kVQ70RangeVoltage, kVQ70RangeVoltageRows);
        return 0;
    });
}

// Several mask bits may be set at once. They run in a fixed order: automatic range, sensor input,
// given rows, highest or lowest, steps, and the reads last, each working on the cache the earlier
// ones left. A fixed range asked for together with automatic range therefore ends with automatic
// range off.
int CEqVQ70::SetRange(RangeParam& param)
{
    return RunLogged(kClassName, L"SetRange", [&] {
        const UINT nMask = param.m_nMask;
        const int nHalf = halfOf(m_Utility.m_nCrestFactor);
        CRange& range = m_Range;
        const int nId = m_nDeviceId;
        // The block is looked up at each use, since the sensor request below may change
        // m_nCurrentExt within the same call.
        auto currentBlock = [&]() -> const Block& { return range.m_nCurrentExt == 1 ? kExternalBlock : kDirectBlock; };
        auto autoOff = [&](int& nAuto, int (CRange::*pfnSend)(CEqVQ70*, int)) {
            if (nAuto != 1) return;
            nAuto = 0;
            (range.*pfnSend)(this, nId);
        };

        if (nMask & eRange_VoltageAuto) {
            CheckIndex(param.m_nVoltageAuto, 2, L":INP:VOLT:AUTO Error");
            range.m_nVoltageAuto = param.m_nVoltageAuto;
            range.SetVoltageAuto(this, nId);
        }
        if (nMask & eRange_CurrentAuto) {
            CheckIndex(param.m_nCurrentAuto, 2, L":INP:CURR:AUTO Error");
            range.m_nCurrentAuto = param.m_nCurrentAuto;
            range.SetCurrentAuto(this, nId);
        }
        if (nMask & eRange_CurrentExt) {
            range.m_nCurrentExt = param.m_nCurrentExt;
            // The old row may belong to the other block, so the switch starts at the chosen
            // block's highest range, for example row 15 (Ext 10V) at crest factor 3.
            range.m_nCurrentRange = currentBlock().m_nHighest[nHalf];
            range.SetCurrentRange(this, nId);
        }
        // A row from the caller is refused before the cache takes it.
        if (nMask & eRange_Voltage) {
            CheckIndex(param.m_nVoltageRange, kVQ70RangeVoltageRows, L"SetVoltageRange Index Error");
            range.m_nVoltageRange = param.m_nVoltageRange;
            range.SetVoltageRange(this, nId);
        }
        if (nMask & eRange_Current) {
            CheckIndex(param.m_nCurrentRange, kVQ70RangeCurrentRows, L"SetCurrentRange Index Error");
            range.m_nCurrentRange = param.m_nCurrentRange;
            range.SetCurrentRange(this, nId);
        }
        if (nMask & (eRange_VoltageMax | eRange_VoltageMin)) {
            autoOff(range.m_nVoltageAuto, &CRange::SetVoltageAuto);
            // With both bits set, the highest range wins.
            range.m_nVoltageRange = (nMask & eRange_VoltageMax) ? kVoltageBlock.m_nHighest[nHalf]
                                                                : kVoltageBlock.m_nLowest[nHalf];
            range.SetVoltageRange(this, nId);
        }
        if (nMask & (eRange_VoltageUp | eRange_VoltageDown)) {
            autoOff(range.m_nVoltageAuto, &CRange::SetVoltageAuto);
            // At crest factor 3 a step up from row 7 (1000V) gives 8, the AUTO row, and is not
            // sent, though automatic range is already off by then. Up and down together cancel
            // out, and the same row is sent again.
            const int nRow = range.m_nVoltageRange + ((nMask & eRange_VoltageUp) ? 1 : 0) -
                             ((nMask & eRange_VoltageDown) ? 1 : 0);
            if (nRow >= kVoltageBlock.m_nLowest[nHalf] && nRow <= kVoltageBlock.m_nHighest[nHalf]) {
                range.m_nVoltageRange = nRow;
                range.SetVoltageRange(this, nId);
            }
        }
        if (nMask & (eRange_CurrentMax | eRange_CurrentMin)) {
            autoOff(range.m_nCurrentAuto, &CRange::SetCurrentAuto);
            range.m_nCurrentRange = (nMask & eRange_CurrentMax) ? currentBlock().m_nHighest[nHalf]
                                                                : currentBlock().m_nLowest[nHalf];
            range.SetCurrentRange(this, nId);
        }
        if (nMask & (eRange_CurrentUp | eRange_CurrentDown)) {
            autoOff(range.m_nCurrentAuto, &CRange::SetCurrentAuto);
            const int nRow = range.m_nCurrentRange + ((nMask & eRange_CurrentUp) ? 1 : 0) -
                             ((nMask & eRange_CurrentDown) ? 1 : 0);
            if (nRow >= currentBlock().m_nLowest[nHalf] && nRow <= currentBlock().m_nHighest[nHalf]) {
                range.m_nCurrentRange = nRow;
                range.SetCurrentRange(this, nId);
            }
        }
        // The range in use is read only where the instrument chooses it.
        int nResult = 0;
        // A result of 2 means that at least one requested read was left out because automatic
        // range is off; the other may still have refreshed its row.
        if (nMask & eRange_VoltageRead) {
            range.QueryVoltageAuto(this, nId);
            if (range.m_nVoltageAuto == 1)
                range.QueryVoltageRange(this, nId);
            else
                nResult = 2;
        }
        if (nMask & eRange_CurrentRead) {
            range.QueryCurrentAuto(this, nId);
            if (range.m_nCurrentAuto == 1)
                range.QueryCurrentRange(this, nId);
            else
                nResult = 2;
        }
        return nResult;
    });
}

void CEqVQ70::GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows)
{
    const int nCrestMask = crestMask();
    for (const RangeEntry& row : kVQ70RangeVoltage) {
        // The end row has no flag bits, so the crest test drops it as well.
        if (!(row.m_nFlags & nCrestMask) || (row.m_nFlags & RangeFlag_Auto)) continue;
        entries.push_back(row);
        rows.push_back(row.m_nIndex);
    }
}

void CEqVQ70::GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int)
{
    const int nCrestMask = crestMask();
    const int nSensorMask = m_nSensorOption == 1 ? RangeFlag_EX1 : m_nSensorOption == 2 ? RangeFlag_EX2 : 0;
    const bool bExternal = m_Range.m_nCurrentExt == 1;
    for (const RangeEntry& row : kVQ70RangeCurrent) {
        if (!(row.m_nFlags & nCrestMask) || (row.m_nFlags & RangeFlag_Auto)) continue;
        const bool bExternalRow = (row.m_nFlags & kExternalFlags) != 0;
        // With the sensor input in use, only external rows that fit the sensor option stay; an
        // option other than 1 or 2 makes the mask 0 and leaves none. Otherwise only direct rows
        // stay.
        if (bExternal ? !bExternalRow || !(row.m_nFlags & nSensorMask) : bExternalRow) continue;
        entries.push_back(row);
        rows.push_back(row.m_nIndex);
    }
}
