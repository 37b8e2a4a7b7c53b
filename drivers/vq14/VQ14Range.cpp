// Range group, the range actions of SetRange over the bounds table, and the range lists. The
// instrument answers a range with the exact text of its row: a row is found by its text among the
// rows of the crest factor in force (and of the sensor kind for an external range).
#include "drivers/DriverHelpers.h"
#include "drivers/vq14/EqVQ14.h"
#include "drivers/vq14/VQ14Tables.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ14";
constexpr int kSensorFlags = RangeFlag_EX1 | RangeFlag_EX2;

// The crest-factor bits of the rows in force: none for a crest factor other than 3 or 6.
int crestBits(const CEqVQ14* pDriver)
{
    const int nCrest = pDriver->m_Utility.m_nCrestFactor;
    return nCrest == 3 ? RangeFlag_CF3 : nCrest == 6 ? RangeFlag_CF6 : 0;
}

int sensorBit(const CEqVQ14* pDriver)
{
    return pDriver->m_nSensorOption == 1 ? RangeFlag_EX1 : pDriver->m_nSensorOption == 2 ? RangeFlag_EX2 : 0;
}

// The first row of the crest factor (and, for an external range, of the sensor kind) whose text
// is the answer; 0 when none is.
int findRow(const CEqVQ14* pDriver, const RangeEntry* pTable, int nRows, const CString& strText, bool bExternal)
{
    for (int i = 0; i < nRows; ++i) {
        const int nFlags = pTable[i].m_nFlags;
        if (!(nFlags & crestBits(pDriver))) continue;
        if (bExternal && !((nFlags & kSensorFlags) && (nFlags & sensorBit(pDriver)))) continue;
        if (strText == pTable[i].m_pszValue) return i;
    }
    return 0;
}

// One input of the range group: its cached fields, its commands and its table.
struct RangeInput
{
    int CRangeGroup::*m_pAuto;
    int CRangeGroup::*m_pRow;
    LPCWSTR m_pszAutoHeader;
    LPCWSTR m_pszRangeHeader;
    LPCWSTR m_pszIndexError;
    const RangeEntry* m_pTable;
    int m_nRows;
};

const RangeInput kVoltageInput = {&CRangeGroup::m_nVoltageAuto, &CRangeGroup::m_nVoltageRange, L":CONF:VOLT:AUTO",
                                  L":CONF:VOLT:RANG", L"SetVoltageRange Index Error", kVQ14RangeVoltage,
                                  kVQ14RangeVoltageRows};
const RangeInput kCurrentInput = {&CRangeGroup::m_nCurrentAuto, &CRangeGroup::m_nCurrentRange, L":CONF:CURR:AUTO",
                                  L":CONF:CURR:RANG", L"SetCurrentRange Index Error", kVQ14RangeCurrent,
                                  kVQ14RangeCurrentRows};

// Switches automatic range off when the cache says it is on.
void autoOff(CEqVQ14::CRange& range, CEqVQ14* pDriver, int nDeviceId, const RangeInput& input)
{
    int& nAuto = range.*input.m_pAuto;
    if (nAuto != 1) return;
    nAuto = 0;
    SendSetting(pDriver, nDeviceId, input.m_pszAutoHeader, SwitchKeywords, nAuto);
}

// The cached row, after automatic range as the instrument reports it was switched off; a row
// outside the table is refused unsent.
void sendRange(CEqVQ14::CRange& range, CEqVQ14* pDriver, int nDeviceId, const RangeInput& input, LPCWSTR pszPrefix)
{
    QuerySetting(pDriver, nDeviceId, input.m_pszAutoHeader, SwitchKeywords, range.*input.m_pAuto);
    autoOff(range, pDriver, nDeviceId, input);
    const int nRow = range.*input.m_pRow;
    CheckIndex(nRow, input.m_nRows, input.m_pszIndexError);
    CString strCommand;
    strCommand.Format(L"%s %s%s", input.m_pszRangeHeader, pszPrefix, input.m_pTable[nRow].m_pszValue);
    pDriver->setOrFail(nDeviceId, strCommand, CString(input.m_pszRangeHeader) + L" Error");
}

// A step of the cached row within the bounds; -1 when it would leave them.
int stepRow(int nRow, bool bUp, bool bDown, const RangeBounds& bounds)
{
    const int nTarget = nRow + (bUp ? 1 : 0) - (bDown ? 1 : 0);
    return nTarget < 0 || nTarget < bounds.m_nLowest || nTarget > bounds.m_nHighest ? -1 : nTarget;
}

} // namespace

int CEqVQ14::CRange::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ14::CRange", L"Load", [&] {
        QueryCurrentAuto(pDriver, nDeviceId);
        QueryCurrentRange(pDriver, nDeviceId);
        QueryVoltageAuto(pDriver, nDeviceId);
        QueryVoltageRange(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ14::CRange::QueryCurrentAuto(CEqVQ14* pDriver, int nDeviceId)
{
    return QuerySetting(pDriver, nDeviceId, kCurrentInput.m_pszAutoHeader, SwitchKeywords, m_nCurrentAuto);
}

int CEqVQ14::CRange::SetCurrentAuto(CEqVQ14* pDriver, int nDeviceId)
{
    return SendSetting(pDriver, nDeviceId, kCurrentInput.m_pszAutoHeader, SwitchKeywords, m_nCurrentAuto);
}

int CEqVQ14::CRange::QueryVoltageAuto(CEqVQ14* pDriver, int nDeviceId)
{
    return QuerySetting(pDriver, nDeviceId, kVoltageInput.m_pszAutoHeader, SwitchKeywords, m_nVoltageAuto);
}

int CEqVQ14::CRange::SetVoltageAuto(CEqVQ14* pDriver, int nDeviceId)
{
    return SendSetting(pDriver, nDeviceId, kVoltageInput.m_pszAutoHeader, SwitchKeywords, m_nVoltageAuto);
}

int CEqVQ14::CRange::QueryCurrentRange(CEqVQ14* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":CONF:CURR:RANG?", strAnswer, L":CONF:CURR:RANG? Error");
    // "EXT,<range>" for a range of the external sensor.
    m_nCurrentExt = 0;
    CString strValue = strAnswer;
    const int nExt = strAnswer.Find(L"EXT");
    if (nExt >= 0) {
        m_nCurrentExt = 1;
        strValue = strAnswer.Mid(nExt + 4);
    }
    m_nCurrentRange = findRow(pDriver, kVQ14RangeCurrent, kVQ14RangeCurrentRows, strValue, m_nCurrentExt == 1);
    return 0;
}

int CEqVQ14::CRange::QueryVoltageRange(CEqVQ14* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":CONF:VOLT:RANG?", strAnswer, L":CONF:VOLT:RANG? Error");
    m_nVoltageRange = findRow(pDriver, kVQ14RangeVoltage, kVQ14RangeVoltageRows, strAnswer, false);
    return 0;
}

int CEqVQ14::CRange::SetCurrentRange(CEqVQ14* pDriver, int nDeviceId)
{
    sendRange(*this, pDriver, nDeviceId, kCurrentInput, m_nCurrentExt == 1 ? L"EXT," : L"");
    return 0;
}

int CEqVQ14::CRange::SetVoltageRange(CEqVQ14* pDriver, int nDeviceId)
{
    sendRange(*this, pDriver, nDeviceId, kVoltageInput, L"");
    return 0;
}

int CEqVQ14::crestColumn() const
{
    return m_Utility.m_nCrestFactor == 6 ? 1 : 0;
}

RangeBounds CEqVQ14::rangeBounds(bool bVoltage, int nCurrentExt) const
{
    RangeFamily eFamily = eRangeFamily_Voltage;
    if (!bVoltage && nCurrentExt == 1) {
        // Without a sensor option there are no sensor rows to move between.
        if (m_nSensorOption != 1 && m_nSensorOption != 2) throw CVqException(L"SetRange Sensor Error");
        eFamily = m_nSensorOption == 1 ? eRangeFamily_Sensor1 : eRangeFamily_Sensor2;
    } else if (!bVoltage) {
        eFamily = eRangeFamily_Direct;
    }
    return kVQ14RangeBounds[crestColumn()][eFamily];
}

int CEqVQ14::SetRange(RangeParam& param)
{
    return RunLogged(kClassName, L"SetRange", [&] {
        const UINT nMask = param.m_nMask;
        const int nId = m_nDeviceId;
        CRange& range = m_Range;
        int nResult = 0;
        auto sendVoltage = [&](int nRow) {
            range.m_nVoltageRange = nRow;
            nResult = range.SetVoltageRange(this, nId);
        };
        auto sendCurrent = [&](int nRow) {
            range.m_nCurrentRange = nRow;
            nResult = range.SetCurrentRange(this, nId);
        };

        if (nMask & eRange_VoltageAuto) {
            range.m_nVoltageAuto = param.m_nVoltageAuto;
            nResult = range.SetVoltageAuto(this, nId);
        }
        if (nMask & eRange_CurrentAuto) {
            range.m_nCurrentAuto = param.m_nCurrentAuto;
            nResult = range.SetCurrentAuto(this, nId);
        }
        if (nMask & eRange_CurrentExt) {
            // The bounds come first: without a sensor option the external flag is not stored.
            const RangeBounds bounds = rangeBounds(false, param.m_nCurrentExt);
            range.m_nCurrentExt = param.m_nCurrentExt;
            sendCurrent(bounds.m_nHighest);
        }
        // A record row is checked before it is stored, so that the cache stays in its table.
        if (nMask & eRange_Voltage) {
            CheckIndex(param.m_nVoltageRange, kVQ14RangeVoltageRows, L"SetVoltageRange Index Error");
            sendVoltage(param.m_nVoltageRange);
        }
        if (nMask & eRange_Current) {
            CheckIndex(param.m_nCurrentRange, kVQ14RangeCurrentRows, L"SetCurrentRange Index Error");
            sendCurrent(param.m_nCurrentRange);
        }
        if (nMask & (eRange_VoltageMax | eRange_VoltageMin)) {
            autoOff(range, this, nId, kVoltageInput);
            const RangeBounds bounds = rangeBounds(true, 0);
            sendVoltage((nMask & eRange_VoltageMax) ? bounds.m_nHighest : bounds.m_nLowest);
        }
        if (nMask & (eRange_VoltageUp | eRange_VoltageDown)) {
            autoOff(range, this, nId, kVoltageInput);
            const int nTarget = stepRow(range.m_nVoltageRange, nMask & eRange_VoltageUp, nMask & eRange_VoltageDown,
                                        rangeBounds(true, 0));
            if (nTarget < 0) return nResult;
            sendVoltage(nTarget);
        }
        if (nMask & (eRange_CurrentMax | eRange_CurrentMin)) {
            const RangeBounds bounds = rangeBounds(false, range.m_nCurrentExt);
            autoOff(range, this, nId, kCurrentInput);
            sendCurrent((nMask & eRange_CurrentMax) ? bounds.m_nHighest : bounds.m_nLowest);
        }
        if (nMask & (eRange_CurrentUp | eRange_CurrentDown)) {
            const RangeBounds bounds = rangeBounds(false, range.m_nCurrentExt);
            autoOff(range, this, nId, kCurrentInput);
            const int nTarget = stepRow(range.m_nCurrentRange, nMask & eRange_CurrentUp, nMask & eRange_CurrentDown,
                                        bounds);
            if (nTarget < 0) return nResult;
            sendCurrent(nTarget);
        }
        return nResult;
    });
}

int CEqVQ14::GetRange(RangeParam& param)
{
    return RunLogged(kClassName, L"GetRange", [&] {
        m_Range.CopyTo(param, kVQ14RangeCurrent, kVQ14RangeCurrentRows, kVQ14RangeVoltage, kVQ14RangeVoltageRows);
        return 0;
    });
}

void CEqVQ14::GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows)
{
    for (int i = 0; i < kVQ14RangeVoltageRows; ++i) {
        const RangeEntry& row = kVQ14RangeVoltage[i];
        if (!(row.m_nFlags & crestBits(this)) || (row.m_nFlags & RangeFlag_Auto)) continue;
        entries.push_back(row);
        rows.push_back(i);
    }
}

void CEqVQ14::GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int)
{
    for (int i = 0; i < kVQ14RangeCurrentRows; ++i) {
        const RangeEntry& row = kVQ14RangeCurrent[i];
        if (!(row.m_nFlags & crestBits(this)) || (row.m_nFlags & RangeFlag_Auto)) continue;
        if (m_Range.m_nCurrentExt == 1 ? !(row.m_nFlags & sensorBit(this)) : (row.m_nFlags & kSensorFlags) != 0) continue;
        entries.push_back(row);
        rows.push_back(i);
    }
}
