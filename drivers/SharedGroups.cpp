// Bodies of the setting groups and lists that several models share.
#include "drivers/SharedGroups.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/Equipment.h"
#include "drivers/WireNumber.h"

namespace {

constexpr int kElementPlaces = 3;

// Shared by store and recall. The panel is 0-based in the cache and 1-based on the wire, so
// m_nPanel 0 sends ":STOR:PAN 1". The index is checked against the driver's file count before a
// command is built, and both steps report the same failure text.
int sendPanel(CEquipment* pDriver, int nDeviceId, int nPanel, LPCWSTR pszHeader)
{
    const CString strFailure = CString(pszHeader) + L" Error";
    CheckIndex(nPanel, pDriver->GetFileCount(), strFailure);
    CString strCommand;
    strCommand.Format(L"%s %d", pszHeader, nPanel + 1);
    pDriver->setOrFail(nDeviceId, strCommand, strFailure);
    return 0;
}

// Each row ties a cached field to its command header and keywords; QuerySettingRow does the
// exchange for both auto-range queries from these rows.
const SettingRow<CRangeGroup> kCurrentAutoRow = {&CRangeGroup::m_nCurrentAuto, L":INP:CURR:AUTO", SwitchKeywords};
const SettingRow<CRangeGroup> kVoltageAutoRow = {&CRangeGroup::m_nVoltageAuto, L":INP:VOLT:AUTO", SwitchKeywords};

// Numbers from 1 and adds to what the list already holds. A count of 0 adds nothing. The format
// must take exactly one int.
void appendNumbered(std::vector<CString>& list, LPCWSTR pszFormat, int nCount)
{
    for (int n = 1; n <= nCount; ++n) {
        CString strText;
        strText.Format(pszFormat, n);
        list.push_back(strText);
    }
}

// The element places 0..2 that hold the driver's elements.
std::vector<int> elementPlaces(CEquipment& driver)
{
    std::vector<int> places;
    const int nCount = driver.GetElementCount();
    // Places may have gaps: a driver with two elements at places 0 and 2 gives {0, 2}. The search
    // ends once the driver's element count is reached, or after the last place.
    for (int e = 0; e < kElementPlaces && static_cast<int>(places.size()) < nCount; ++e)
        if (driver.HasElement(e)) places.push_back(e);
    return places;
}

} // namespace

int CMemoryGroup::SetRecallPanel(CEquipment* pDriver, int nDeviceId)
{
    return sendPanel(pDriver, nDeviceId, m_nPanel, L":REC:PAN");
}

int CMemoryGroup::SetStorePanel(CEquipment* pDriver, int nDeviceId)
{
    return sendPanel(pDriver, nDeviceId, m_nPanel, L":STOR:PAN");
}

int CMemoryGroup::SetStoreState(CEquipment* pDriver, int nDeviceId)
{
    // The state indexes kOnOffKeywords below, so it has to be 0 or 1 before the lookup.
    CheckIndex(m_nStoreState, 2, L":STOR:STAT Error");
    CString strCommand;
    strCommand.Format(L":STOR:STAT %s", kOnOffKeywords[m_nStoreState].GetString());
    pDriver->setOrFail(nDeviceId, strCommand, L":STOR:STAT Error");
    return 0;
}

int CMemoryGroup::SetStoreInterval(CEquipment* pDriver, int nDeviceId)
{
    CString strCommand;
    // The three words travel in one command, so changing only the minute still sends the cached
    // hour and second. No range check is made here.
    strCommand.Format(L":STOR:INT %d,%d,%d", m_nHour, m_nMinute, m_nSecond);
    pDriver->setOrFail(nDeviceId, strCommand, L":STOR:INT Error");
    return 0;
}

int CMemoryGroup::QueryStoreInterval(CEquipment* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":STOR:INT?", strAnswer, L":STOR:INT? Error");
    // The order of the pointers is the order of the numbers in the answer: "1,30,0" sets hour 1,
    // minute 30, second 0.
    int* const fields[] = {&m_nHour, &m_nMinute, &m_nSecond};
    ScanIntegerList(strAnswer, fields, 3);
    return 0;
}

void CMemoryGroup::CopyTo(MemoryParam& param) const
{
    if (param.m_nMask & eMemory_Panel) param.m_nPanel = m_nPanel;
    if (param.m_nMask & eMemory_StoreState) param.m_nStoreState = m_nStoreState;
    if (param.m_nMask & eMemory_Hour) param.m_nHour = m_nHour;
    if (param.m_nMask & eMemory_Minute) param.m_nMinute = m_nMinute;
    if (param.m_nMask & eMemory_Second) param.m_nSecond = m_nSecond;
}

// The position in this table is also the second index of m_dValue, so the two orders must change
// together.
const UINT CScalingGroup::kValueBits[eKindCount] = {eScaling_VTRatio, eScaling_CTRatio, eScaling_SFRatio,
                                                   eScaling_SCRatio};

CScalingGroup::CScalingGroup() : m_nState(0)
{
    // Fills the two-dimensional array as one run of doubles, which works because its rows lie next
    // to each other in memory.
    std::fill(&m_dValue[0][0], &m_dValue[0][0] + eElementCount * eValueCount, 0.0);
}

void CScalingGroup::CopyTo(ScalingParam& param) const
{
    if (param.m_nMask & eScaling_State) param.m_nState = m_nState;
    // The kind's bit is shifted by the element: 0x400 is eScaling_CTRatio << 2 and reads
    // m_dValue[2][1]. There is one output value, so with several bits set the last match stays:
    // the highest kind, and within it the highest element.
    for (int nKind = 0; nKind < eKindCount; ++nKind)
        for (int nElement = 0; nElement < eElementCount; ++nElement)
            if (param.m_nMask & (kValueBits[nKind] << nElement)) param.m_dValue = m_dValue[nElement][nKind];
}

void CDAOutputGroup::CopyTo(DAOutputParam& param) const
{
    const bool bChannel = (param.m_nMask & (eDAOutput_Function | eDAOutput_Element)) != 0;
    // The channel is input from the caller, and is checked before any field is written. It is
    // ignored when only time bits are set.
    if (bChannel) CheckIndex(param.m_nChannel, eChannelCount, L"GetDAOutput Channel Error");
    if (param.m_nMask & eDAOutput_Hour) param.m_nHour = m_nHour;
    if (param.m_nMask & eDAOutput_Minute) param.m_nMinute = m_nMinute;
    if (param.m_nMask & eDAOutput_Second) param.m_nSecond = m_nSecond;
    // Without this return, a request for the time alone would index m_Channel with a channel
    // nobody checked.
    if (!bChannel) return;
    const Channel& channel = m_Channel[param.m_nChannel];
    if (param.m_nMask & eDAOutput_Function) param.m_nFunction = channel.m_nItem;
    if (param.m_nMask & eDAOutput_Element) param.m_nElement = channel.m_nElement;
}

int CRangeGroup::QueryCurrentAuto(CEquipment* pDriver, int nDeviceId)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kCurrentAutoRow);
}

int CRangeGroup::QueryVoltageAuto(CEquipment* pDriver, int nDeviceId)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kVoltageAutoRow);
}

void CRangeGroup::CopyTo(RangeParam& param, const RangeEntry* pCurrentTable, int nCurrentRows,
                         const RangeEntry* pVoltageTable, int nVoltageRows) const
{
    // One bit delivers the row index, its short text and its unit together. The row is checked
    // against the table length before pTable is read. The current range is copied before the
    // voltage range is checked.
    auto copyRow = [&](UINT nBit, int nRow, const RangeEntry* pTable, int nRows, int& nIndex, CString& strShort,
                       int& nUnit) {
        if (!(param.m_nMask & nBit)) return;
        CheckIndex(nRow, nRows, L"GetRange Index Error");
        nIndex = nRow;
        strShort = pTable[nRow].m_pszShort;
        nUnit = pTable[nRow].m_nUnit;
    };
    if (param.m_nMask & eRange_CurrentAuto) param.m_nCurrentAuto = m_nCurrentAuto;
    if (param.m_nMask & eRange_CurrentExt) param.m_nCurrentExt = m_nCurrentExt;
    copyRow(eRange_Current, m_nCurrentRange, pCurrentTable, nCurrentRows, param.m_nCurrentRange, param.m_strCurrentRange,
            param.m_nCurrentUnit);
    if (param.m_nMask & eRange_VoltageAuto) param.m_nVoltageAuto = m_nVoltageAuto;
    copyRow(eRange_Voltage, m_nVoltageRange, pVoltageTable, nVoltageRows, param.m_nVoltageRange,
            param.m_strVoltageRange, param.m_nVoltageUnit);
}

CNumericGroup::CNumericGroup()
    : m_NormItems(eNormalItemCount, NumericItem{0, 0, 0}), m_ListItems(eListItemCount, NumericItem{0, 0, 0})
{
}

int CNumericGroup::SetNormNum(CEquipment* pDriver, int nDeviceId)
{
    CString strCommand;
    strCommand.Format(L":NUM:NORM:NUM %d", m_nNormNum);
    pDriver->setOrFail(nDeviceId, strCommand, L":NUM:NORM:NUM Error");
    return 0;
}

int CNumericGroup::SetListNum(CEquipment* pDriver, int nDeviceId)
{
    CString strCommand;
    strCommand.Format(L":NUM:LIST:NUM %d", m_nListNum);
    pDriver->setOrFail(nDeviceId, strCommand, L":NUM:LIST:NUM Error");
    return 0;
}

// Returns a count within 0..nLimit unchanged and without logging; otherwise it logs a warning and
// returns the nearest limit. With a limit of 200, 300 becomes 200 and -1 becomes 0. nLimit must
// not be negative, since std::clamp needs ordered bounds.
int CNumericGroup::ClampCount(int nCount, int nLimit, LPCWSTR pszClass, LPCWSTR pszMethod)
{
    if (nCount >= 0 && nCount <= nLimit) return nCount;
    CString strDetail;
    strDetail.Format(L"Count %d outside 0..%d", nCount, nLimit);
    WriteLog(eLogLevel_Warning, strDetail, L"", pszClass, pszMethod, L"Fail");
    return std::clamp(nCount, 0, nLimit);
}

void AppendElementNumbers(CEquipment& driver, std::vector<CString>& list)
{
    appendNumbered(list, L"%d", driver.GetElementCount());
}

void AppendOrderNumbers(CEquipment& driver, std::vector<CString>& list)
{
    appendNumbered(list, L"%d", driver.GetMaxHarmonicOrder());
}

void AppendFileNames(CEquipment& driver, std::vector<CString>& list)
{
    // "File1" stands for m_nPanel 0, in step with the + 1 in sendPanel.
    appendNumbered(list, L"File%d", driver.GetFileCount());
}

void AppendTraceNames(CEquipment& driver, std::vector<CString>& list)
{
    // Each place owns two neighbouring names, at 2e and 2e + 1. Places {0, 2} take entries 0, 1, 4
    // and 5, so the names follow the place and not the running number of the element.
    for (const int e : elementPlaces(driver)) {
        list.push_back(kWaveTraceNames[2 * e]);
        list.push_back(kWaveTraceNames[2 * e + 1]);
    }
}
