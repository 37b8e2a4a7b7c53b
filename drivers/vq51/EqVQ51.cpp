// The VQ51 driver core: construction by model code, the connection-time sequences, the interface
// settings, and the exchange and vocabulary helpers that every group operation goes through.
#include "drivers/vq51/EqVQ51.h"

#include <functional>
#include <iterator>
#include <utility>

#include "core/Keywords.h"
#include "core/ViewSetting.h"
#include "drivers/DriverHelpers.h"
#include "drivers/vq51/VQ51Tables.h"
#include "core/AppServices.h"
#include "vexlink/vexlink.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ51";
// Item numbers start at 1 and the item arrays at 0, so item 201 lives in m_NormItems[200]. TIME
// sits at 215, which leaves room for 14 trend channels.
constexpr int kTrendItemTop = 201;
constexpr int kTimeItem = 215;
constexpr int kNormalItemCount = 255;
constexpr int kUpdateRatesFirstEdition = 6;
constexpr int kUpdateRatesNEdition = 9;
constexpr int kSaveTimeout = 10;  // 100 ms units

// The CString makes this a comparison of text, not of pointers. A name the table lacks gives row
// 0, the same as a match on the first row, so callers must pass a name that is in it.
int functionRow(LPCWSTR pszName)
{
    for (int i = 0; i < static_cast<int>(std::size(kVQ51FunctionTable)); ++i)
        if (CString(kVQ51FunctionTable[i].m_pszName) == pszName) return i;
    return 0;
}

} // namespace

// The option fields start as "not fitted". Initialize fills the sensor, harmonics and D/A fields,
// so until then HasHarmonics, HasDAOutput and HasExternalSensor all answer false.
CEqVQ51::CEqVQ51(int nModelCode)
{
    m_nModelCode = nModelCode;
    m_nElementCount = 1;
    m_nMaxOrder = 50;
    m_nDisplayCount = 4;
    m_nFileCount = 4;
    m_nDAChannelCount = 0;
    m_nSensorOption = 0;
    m_bHarmonicsOption = false;
    m_bComparatorOption = false;
}

CEqVQ51::~CEqVQ51() = default;

int CEqVQ51::modelBit() const
{
    return 1;
}

int CEqVQ51::GetElementCount()
{
    return m_nElementCount;
}

// The base class has element 0 only. InitializeSetting tries the indexes 0 to 2 and relies on this
// answer to skip the ones a model lacks.
bool CEqVQ51::HasElement(int nElement)
{
    return nElement == 0;
}

int CEqVQ51::GetMaxHarmonicOrder()
{
    return m_nMaxOrder;
}

int CEqVQ51::GetDisplayCount()
{
    return m_nDisplayCount;
}

int CEqVQ51::GetFileCount()
{
    return m_nFileCount;
}

int CEqVQ51::GetDAChannelCount()
{
    return m_nDAChannelCount;
}

bool CEqVQ51::HasHarmonics()
{
    return m_bHarmonicsOption;
}

bool CEqVQ51::HasDAOutput()
{
    return m_nDAChannelCount != 0;
}

// Both sensor options, 1 and 2, count as a sensor; code that must tell them apart reads
// m_nSensorOption.
bool CEqVQ51::HasExternalSensor()
{
    return m_nSensorOption != 0;
}

// The upper limit follows the edition: model code 3 gives 5000, code 4 gives 20000. Both pointers
// are written unconditionally and must be valid.
void CEqVQ51::GetWaveObserveRange(int* pnMinimum, int* pnMaximum)
{
    *pnMinimum = 10;
    *pnMaximum = isNEdition() ? 20000 : 5000;
}

int CEqVQ51::Initialize(int nResetItems)
{
    return RunLogged(kClassName, L"Initialize", [&] {
        const int nBase = CEquipment::Initialize(nResetItems);
        // A non-zero result of the base class ends the sequence here, with the option fields left
        // as they were and no integration or hold command sent.
        if (nBase != 0) return nBase;

        CString strSensor, strHarmonics, strDAOutput;
        ParseOption(m_strOption, &strSensor, &strHarmonics, &strDAOutput);
        // Any text other than the known codes means the option is absent, so a repeated Initialize
        // also clears what an earlier one had set. "DA12" gives 12 channels, an unknown code gives
        // 0.
        m_nSensorOption = strSensor == L"EX1" ? 1 : strSensor == L"EX2" ? 2 : 0;
        m_bHarmonicsOption = strHarmonics == L"G5";
        m_nDAChannelCount = strDAOutput == L"DA4" ? 4 : strDAOutput == L"DA12" ? 12 : 0;

        setupStatusReporting();

        // State 1 is stopped first. The state is then asked again because the reset below depends
        // on what stopping left behind; from state 0 neither command is sent.
        m_Integrate.QueryIntegState(this, m_nDeviceId);
        if (m_Integrate.m_nState == 1) {
            m_Integrate.SetIntegStop(this, m_nDeviceId);
            m_Integrate.QueryIntegState(this, m_nDeviceId);
        }
        if (m_Integrate.m_nState != 0) m_Integrate.SetIntegReset(this, m_nDeviceId);

        SetHold(0);
        m_Utility.m_bNEdition = isNEdition() ? 1 : 0;
        if (nResetItems) resetNumericItems();
        return 0;
    });
}

// Overwrites the entries in place, so both arrays keep their size. Only the cache changes; nothing
// is sent to the instrument.
void CEqVQ51::resetNumericItems()
{
    for (NumericItem& item : m_Numeric.m_NormItems) item = {0, 0, 0};
    for (NumericItem& item : m_Numeric.m_ListItems) item = {0, 0, 0};
}

int CEqVQ51::InitializeSetting()
{
    return RunLogged(kClassName, L"InitializeSetting", [&] {
        // The count is sent before any item and, at 255, covers the trend items and TIME placed
        // below.
        m_Numeric.m_nNormNum = kNormalItemCount;
        int nResult = m_Numeric.SetNormNum(this, m_nDeviceId);

        CAppServices* pApp = VxGetApp();
        // Without an application object a default trend setting is used, so the sequence still
        // runs.
        const TrendSetting trend = pApp ? pApp->GetConfigData().m_ViewSetting.m_Trend : TrendSetting{};
        // ResetTrendParam refuses to work until this field is set.
        m_nTrendItemTop = kTrendItemTop;
        for (int t = 0; t < TREND_CHANNEL_COUNT; ++t) {
            stepLoadProgress(L"Trend Item");
            const int nElement = GetListIndexElement(trend.m_nElement[t]);
            // The stored element is a list position and has been turned into an element index
            // above. An element this model lacks is replaced by element 0, so a setting made for a
            // larger model still gives a usable channel.
            const NumericItem item = {trend.m_nFunction[t], HasElement(nElement) ? nElement : 0, trend.m_nOrder[t]};
            // A channel naming nothing of the tables is left out alone: the other channels, TIME
            // and the list items still reach the instrument.
            if (!isSendableNormItem(item)) {
                CString strDetail;
                strDetail.Format(L"Trend Item%d skipped", kTrendItemTop + t);
                WriteLog(eLogLevel_Warning, strDetail, L"", kClassName, L"InitializeSetting", L"Fail");
                continue;
            }
            // SetNormItem is given only the item number, so the cache entry must be in place
            // first. Channel 0 is stored at index 200 and sent as item 201.
            m_Numeric.m_NormItems[kTrendItemTop + t - 1] = item;
            nResult = m_Numeric.SetNormItem(this, m_nDeviceId, kTrendItemTop + t);
        }
        m_Numeric.m_NormItems[kTimeItem - 1] = {functionRow(L"TIME"), 0, 0};
        nResult = m_Numeric.SetNormItem(this, m_nDeviceId, kTimeItem);

        int nListItems = 0;
        for (int f = 0; f < static_cast<int>(std::size(kVQ51ListFunctionTable)); ++f) {
            stepLoadProgress(L"Numeric List Item");
            for (int e = 0; e < 3; ++e) {
                if (!HasElement(e)) continue;
                // The counter is raised between storing and sending: the first item is stored at
                // index 0 and sent as number 1. Skipped elements use up no number, so the list has
                // no gaps.
                m_Numeric.m_ListItems[nListItems] = {f, e, -1};
                ++nListItems;
                nResult = m_Numeric.SetListItem(this, m_nDeviceId, nListItems, kVQ51ListFunctionTable[f].m_nFlags);
            }
        }
        // The list count is known only after the loop has skipped the missing elements, so it is
        // sent last.
        m_Numeric.m_nListNum = nListItems;
        m_Numeric.SetListNum(this, m_nDeviceId);

        if (pApp && pApp->m_pLoadProgress) pApp->m_pLoadProgress->SetPos(100);
        return nResult;
    });
}

// Changes one trend channel after connection. nElementPosition is a position in the element list
// and is converted to an element index before it is stored.
int CEqVQ51::ResetTrendParam(int nTrace, int nFunction, int nElementPosition, int nOrder)
{
    return RunLogged(kClassName, L"ResetTrendParam", [&] {
        // Until InitializeSetting has placed the trend items there is no item to write.
        if (m_nTrendItemTop < 1 || nTrace < 0 || nTrace >= TREND_CHANNEL_COUNT)
            throw CVqException(L":NUM:NORM:ITEM Number Error");
        // With the top at 201, trace 3 is item 204, stored at index 203. The check that follows
        // keeps that index inside the array.
        const int nItem = m_nTrendItemTop + nTrace;
        if (nItem > static_cast<int>(m_Numeric.m_NormItems.size()))
            throw CVqException(L":NUM:NORM:ITEM Number Error");
        m_Numeric.m_NormItems[nItem - 1] = {nFunction, GetListIndexElement(nElementPosition), nOrder};
        return m_Numeric.SetNormItem(this, m_nDeviceId, nItem);
    });
}

// Reads all groups in one pass. The group results are not collected, so 0 means the pass ran to
// its end, not that each group was read.
int CEqVQ51::Load()
{
    return RunLogged(kClassName, L"Load", [&] {
        const int nId = m_nDeviceId;
        // In member order, each with the text of its progress step.
        const std::pair<LPCWSTR, std::function<int()>> loads[] = {
            {L"Setup Load", [&] { return m_Setup.Load(this, nId); }},
            {L"Averaging Load", [&] { return m_Averaging.Load(this, nId); }},
            {L"Filter Load", [&] { return m_Filter.Load(this, nId); }},
            {L"Scaling Load", [&] { return m_Scaling.Load(this, nId); }},
            {L"Display Load", [&] { return m_Display.Load(this, nId); }},
            {L"Memory Load", [&] { return m_Memory.Load(this, nId); }},
            {L"Harmonics Load", [&] { return m_Harmonics.Load(this, nId); }},
            {L"DAOutput Load", [&] { return m_DAOutput.Load(this, nId); }},
            {L"Utility Load", [&] { return m_Utility.Load(this, nId); }},
            {L"Range Load", [&] { return m_Range.Load(this, nId); }},
            {L"Numeric Load", [&] { return m_Numeric.Load(this, nId); }},
            {L"Integrate Load", [&] { return m_Integrate.Load(this, nId); }},
            {L"Input Load", [&] { return m_Input.Load(this, nId); }},
            {L"Communication Load", [&] { return m_Communication.Load(this, nId); }},
            {L"Wave Load", [&] { return m_Wave.Load(this, nId); }},
        };
        // A group that fails has logged it and kept its fields; the next group is still read.
        for (const auto& [pszStep, load] : loads) {
            load();
            // The step comes after the read, so the progress advances for a failed group as well.
            stepLoadProgress(pszStep);
        }
        return 0;
    });
}

// Writes back only the normal items kept by the last full read; no other group is sent. The
// timeout of 10 units, 1 second, is set first so that it applies to those commands.
int CEqVQ51::Save()
{
    return RunLogged(kClassName, L"Save", [&] {
        VxlSetTimeout(m_nDeviceId, kSaveTimeout);
        m_Numeric.RestoreNormItems(this, m_nDeviceId);
        return 0;
    });
}

// Both the application object and its progress display may be absent, in which case the step is
// dropped.
void CEqVQ51::stepLoadProgress(LPCWSTR pszText)
{
    const CAppServices* pApp = VxGetApp();
    if (pApp && pApp->m_pLoadProgress) pApp->m_pLoadProgress->Step(pszText);
}

// The option text is read again first, so m_strOption is fresh before the interface settings are
// sent. The mask then requests all of them at once.
int CEqVQ51::SetCommParam(EquipmentRecord* pRecord)
{
    QueryOption(&m_strOption);
    CommunicateParam param;
    param.m_nMask = eCommunicate_All;
    param.m_nDhcp = pRecord->m_bDhcp ? 1 : 0;
    // The cast keeps the 32 bits as they are. An address starting with 192 has 0xC0 in its top
    // byte and becomes a negative int, which the cast back in GetCommParam reverses.
    param.m_nIpAddress = static_cast<int>(pRecord->m_dwIpAddress);
    param.m_nNetMask = static_cast<int>(pRecord->m_dwNetMask);
    param.m_nGateway = static_cast<int>(pRecord->m_dwGateway);
    param.m_nGpibAddress = pRecord->m_nGpibIndex;
    param.m_nBaudRate = pRecord->m_nBaudRateIndex;
    return SetCommunicate(param);
}

int CEqVQ51::GetCommParam(EquipmentRecord* pRecord)
{
    QueryOption(&m_strOption);
    // GetCommunicate copies from the cache, so the communication group has to be read from the
    // instrument before it is called.
    m_Communication.Load(this, m_nDeviceId);
    CommunicateParam param;
    param.m_nMask = 0xFFFF;
    const int nResult = GetCommunicate(param);
    pRecord->m_bDhcp = param.m_nDhcp == 1;
    pRecord->m_dwIpAddress = static_cast<DWORD>(param.m_nIpAddress);
    pRecord->m_dwNetMask = static_cast<DWORD>(param.m_nNetMask);
    pRecord->m_dwGateway = static_cast<DWORD>(param.m_nGateway);
    pRecord->m_nGpibIndex = param.m_nGpibAddress;
    pRecord->m_nBaudRateIndex = param.m_nBaudRate;
    // Cleared first because the lines below only add bits: C7 adds 2, C1 adds 4 and C2 adds 8, so
    // C7 with C1 gives 6. Each code is found anywhere in the option text, and 0 means none of the
    // three.
    pRecord->m_nInterfaces = 0;
    if (m_strOption.Find(L"C7") >= 0) pRecord->m_nInterfaces |= 2;
    if (m_strOption.Find(L"C1") >= 0) pRecord->m_nInterfaces |= 4;
    if (m_strOption.Find(L"C2") >= 0) pRecord->m_nInterfaces |= 8;
    return nResult;
}
