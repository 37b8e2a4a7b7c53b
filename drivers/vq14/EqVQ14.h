// CEqVQ14: the driver of the single-element VQ14 power meter, and through CEqVQ16 of the VQ16. It
// keeps ten setting groups of the instrument in a cache and maps them onto commands. Unlike the
// VQ51 family nothing is read back: a setter writes the requested values into the cache, then
// sends what the cache holds, so the cache shows a request even when the instrument refused it;
// the reloads after a recall, a crest-factor change and an initialisation bring it back in line.
//
// Group operations take the driver and its connection id and throw CVqException with their
// failure text; each group Load catches, logs and returns 1. A keyword, switch, function, PLL
// source, THD formula or range row outside its table is refused before anything is sent.
#pragma once

#include <windows.h>

#include <vector>

#include "drivers/DriverRows.h"
#include "drivers/Equipment.h"
#include "drivers/SharedGroups.h"
#include "drivers/vq14/VQ14Tables.h"
#include "framework/String.h"

class CEqVQ14 : public CEquipment
{
public:
    class CSetup
    {
    public:
        enum Setting
        {
            eMode, eWiring, eUpdateRate, eSyncSource, eMathArith, eMathAverage, eMathCFactor, eMathType, eMaxHold,
            eSettingCount
        };
        static const SettingRow<CSetup> kRows[eSettingCount];  // in the order Load reads them

        int Load(CEqVQ14* pDriver, int nDeviceId);
        int Query(CEqVQ14* pDriver, int nDeviceId, Setting eSetting);
        int Set(CEqVQ14* pDriver, int nDeviceId, Setting eSetting);

        int QueryMode(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMode); }
        int SetMode(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMode); }
        int QueryWiring(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eWiring); }
        int SetWiring(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eWiring); }
        int QueryUpdateRate(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eUpdateRate); }
        int SetUpdateRate(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eUpdateRate); }
        int QuerySyncSource(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eSyncSource); }
        int SetSyncSource(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eSyncSource); }
        int QueryMathArith(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMathArith); }
        int SetMathArith(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMathArith); }
        int QueryMathCFactor(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMathCFactor); }
        int SetMathCFactor(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMathCFactor); }
        int QueryMathType(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMathType); }
        int SetMathType(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMathType); }
        int QueryMathAverage(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMathAverage); }
        int SetMathAverage(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMathAverage); }
        int QueryMaxHold(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMaxHold); }
        int SetMaxHold(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMaxHold); }

        int m_nMode = 0;
        int m_nWiring = 0;
        int m_nUpdateRate = 0;
        int m_nSyncSource = 0;
        int m_nMathArith = 0;
        int m_nMathCFactor = 0;
        int m_nMathType = 0;    // 0 efficiency, 1 crest factor, 2 arithmetic, 3 average
        int m_nMathAverage = 0;
        int m_nMaxHold = 0;
    };

    class CAveraging
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryState(CEqVQ14* pDriver, int nDeviceId);
        int SetState(CEqVQ14* pDriver, int nDeviceId);
        // Type and count are one setting: "LIN,8".
        int QueryType(CEqVQ14* pDriver, int nDeviceId);
        int SetType(CEqVQ14* pDriver, int nDeviceId);

        int m_nState = 0;
        int m_nType = 0;
        int m_nCount = 0;
    };

    class CFilter
    {
    public:
        enum Setting { eLineFilter, eFreqFilter, eSettingCount };
        static const SettingRow<CFilter> kRows[eSettingCount];

        int Load(CEqVQ14* pDriver, int nDeviceId);
        int Query(CEqVQ14* pDriver, int nDeviceId, Setting eSetting);
        int Set(CEqVQ14* pDriver, int nDeviceId, Setting eSetting);

        int QueryLineFilter(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eLineFilter); }
        int SetLineFilter(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eLineFilter); }
        int QueryFreqFilter(CEqVQ14* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eFreqFilter); }
        int SetFreqFilter(CEqVQ14* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eFreqFilter); }

        int m_nLineFilter = 0;
        int m_nFreqFilter = 0;
    };

    // Value kinds 0 PT, 1 CT, 2 scaling factor, 3 external-sensor scaling; the rows in use follow
    // the driver's element count.
    class CScaling : public CScalingGroup
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryState(CEqVQ14* pDriver, int nDeviceId);
        int SetState(CEqVQ14* pDriver, int nDeviceId);
        int QueryValue(CEqVQ14* pDriver, int nDeviceId, int nElement, int nKind);
        int SetValue(CEqVQ14* pDriver, int nDeviceId, int nElement, int nKind);
    };

    // Display areas 0..2; the fourth item of each kind is never read or written.
    class CDisplay
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryHarmonics(CEqVQ14* pDriver, int nDeviceId);
        // Sends the state, then loads the group again for the items of the mode now in force.
        int SetHarmonics(CEqVQ14* pDriver, int nDeviceId);
        int QueryFunction(CEqVQ14* pDriver, int nDeviceId, int nDisplay);
        int SetFunction(CEqVQ14* pDriver, int nDeviceId, int nDisplay);
        int QueryElement(CEqVQ14* pDriver, int nDeviceId, int nDisplay);
        int SetElement(CEqVQ14* pDriver, int nDeviceId, int nDisplay);
        // One order for every area: only with the harmonics option and the harmonic display on.
        int QueryHarmOrder(CEqVQ14* pDriver, int nDeviceId, int nDisplay);
        int SetHarmOrder(CEqVQ14* pDriver, int nDeviceId, int nDisplay);
        int QueryMode(CEqVQ14* pDriver, int nDeviceId);
        int SetMode(CEqVQ14* pDriver, int nDeviceId);
        int QueryResolution(CEqVQ14* pDriver, int nDeviceId);
        int SetResolution(CEqVQ14* pDriver, int nDeviceId);

        // The items of the mode in force.
        NumericItem* CurrentItems() { return m_nHarmonics != 0 ? m_HarmItem : m_NormItem; }

        int m_nHarmonics = 0;          // 0 the normal items apply, anything else the harmonic items
        NumericItem m_HarmItem[4] = {};  // function, element, order index
        NumericItem m_NormItem[4] = {};  // the order index is not used
        int m_nMode = 0;
        int m_nResolution = 0;
    };

    // The panel is never read from the instrument.
    class CMemory : public CMemoryGroup
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryStoreState(CEqVQ14* pDriver, int nDeviceId);
    };

    // Every operation acts only with the harmonics option.
    class CHarmonics
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryElement(CEqVQ14* pDriver, int nDeviceId);
        int SetElement(CEqVQ14* pDriver, int nDeviceId);
        int QueryDisplayOrder(CEqVQ14* pDriver, int nDeviceId);
        int SetDisplayOrder(CEqVQ14* pDriver, int nDeviceId);
        int QueryPllSource(CEqVQ14* pDriver, int nDeviceId);
        int SetPllSource(CEqVQ14* pDriver, int nDeviceId);
        int QueryThd(CEqVQ14* pDriver, int nDeviceId);
        int SetThd(CEqVQ14* pDriver, int nDeviceId);

        int m_nElement = 0;
        int m_nDisplayOrder = 0;  // order - 1
        int m_nPllSource = 0;     // row of kVQ14HarmFunctionTable: 0 "V", 1 "A"
        int m_nPllElement = 0;
        int m_nThd = 0;           // 0 "IEC", 1 "CSA"
    };

    // A channel's item is the position among the D/A-capable rows of kVQ14FunctionTable, -1 OFF.
    // Every operation but QueryPreset acts only with the comparator or D/A channels.
    class CDAOutput : public CDAOutputGroup
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryPreset(CEqVQ14* pDriver, int nDeviceId);
        int QueryRatedTime(CEqVQ14* pDriver, int nDeviceId);
        int SetRatedTime(CEqVQ14* pDriver, int nDeviceId);
        int QueryChannel(CEqVQ14* pDriver, int nDeviceId, int nChannel);
        int SetChannel(CEqVQ14* pDriver, int nDeviceId, int nChannel);
    };

    class CUtility
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryCrestFactor(CEqVQ14* pDriver, int nDeviceId);
        int SetCrestFactor(CEqVQ14* pDriver, int nDeviceId);

        int m_nCrestFactor = 0;  // 3 or 6 as the instrument answers
    };

    // Range rows are rows of kVQ14RangeCurrent and kVQ14RangeVoltage. The auto queries are this
    // family's own (":CONF:...").
    class CRange : public CRangeGroup
    {
    public:
        int Load(CEqVQ14* pDriver, int nDeviceId);
        int QueryCurrentAuto(CEqVQ14* pDriver, int nDeviceId);
        int SetCurrentAuto(CEqVQ14* pDriver, int nDeviceId);
        int QueryCurrentRange(CEqVQ14* pDriver, int nDeviceId);
        // Switches automatic range off first; a row outside the table throws
        // "SetCurrentRange Index Error" without sending it.
        int SetCurrentRange(CEqVQ14* pDriver, int nDeviceId);
        int QueryVoltageAuto(CEqVQ14* pDriver, int nDeviceId);
        int SetVoltageAuto(CEqVQ14* pDriver, int nDeviceId);
        int QueryVoltageRange(CEqVQ14* pDriver, int nDeviceId);
        int SetVoltageRange(CEqVQ14* pDriver, int nDeviceId);
    };

    // Construction: every group zeroed, the VQ14's model facts; no option before Initialize.
    CEqVQ14();
    ~CEqVQ14() override;

    // Identification, the option flags and the status set-up.
    int Initialize(int nResetItems) override;
    // The ten group loads in member order; a group that fails has logged it.
    int Load() override;
    int Save() override;

    int GetElementCount() override;
    int GetMaxHarmonicOrder() override;
    int GetDisplayCount() override;
    int GetFileCount() override;
    int GetDAChannelCount() override;
    bool HasHarmonics() override;
    bool HasDAOutput() override;
    bool HasExternalSensor() override;

    // Group access through the request records: a getter copies the cache; a setter stores each
    // requested field and sends it, in its group's order, and stops at the first failure, which
    // it logs (class "CEqVQ14") and answers with 1.
    int GetSetup(SetupParam& param) override;
    int GetAveraging(AveragingParam& param) override;
    int GetFilter(FilterParam& param) override;
    int GetScaling(ScalingParam& param) override;
    int GetDisplay(DisplayParam& param, int nItemSet) override;
    int GetMemory(MemoryParam& param) override;
    int GetHarmonics(HarmonicsParam& param) override;
    // A channel outside 0..11 is logged and gives 1, with nothing filled.
    int GetDAOutput(DAOutputParam& param) override;
    int GetUtility(UtilityParam& param) override;
    int GetRange(RangeParam& param) override;

    int SetSetup(SetupParam& param) override;
    int SetAveraging(AveragingParam& param) override;
    int SetFilter(FilterParam& param) override;
    int SetScaling(ScalingParam& param) override;
    int SetDisplay(DisplayParam& param, int nItemSet) override;
    int SetMemory(MemoryParam& param) override;
    int SetHarmonics(HarmonicsParam& param) override;
    int SetDAOutput(DAOutputParam& param) override;
    int SetUtility(UtilityParam& param) override;
    // Auto, external, rows, then the max/min and step actions over the bounds of the crest factor
    // and the sensor; without a sensor option a sensor action is refused.
    int SetRange(RangeParam& param) override;

    // Vocabulary lists: each appends to its lists.
    void GetWiringList(std::vector<CString>& list) override;
    void GetUpdateRateList(std::vector<CString>& list) override;
    void GetSyncSourceList(std::vector<CString>& list) override;
    void GetAveragingTypeList(std::vector<CString>& list) override;
    void GetAveragingCountList(std::vector<CString>& list) override;
    void GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int nDisplay,
                            int nMask) override;
    void GetElementList(std::vector<CString>& list, int nWithSum) override;
    void GetOrderList(std::vector<CString>& list, int nWithTotal) override;
    void GetFileList(std::vector<CString>& list) override;
    void GetTraceList(std::vector<CString>& list) override;
    void GetThdList(std::vector<CString>& list) override;
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override;
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal) override;

    // The function tables: the position of a keyword among the rows of the table (harmonic or
    // normal) that the display mask selects (0 selects every row), 0 when it is not there; and
    // the keyword at a position, empty past the end.
    static int findDisplayItemIndex(const CString& strKeyword, int nHarmonic, int nMask);
    static CString getDisplayItemKeyword(int nMask, int nPosition, int nHarmonic);

    // The MATH type and target of a position in the MATH list; false past its end.
    bool decodeMathItem(int nPosition, int* pnType, int* pnTarget);

    // The setting groups, in the order Load reads them.
    CSetup m_Setup;
    CAveraging m_Averaging;
    CFilter m_Filter;
    CScaling m_Scaling;
    CDisplay m_Display;
    CMemory m_Memory;
    CHarmonics m_Harmonics;
    CDAOutput m_DAOutput;
    CUtility m_Utility;
    CRange m_Range;

private:
    // Reads the option text: option flags from scratch, so a re-identification drops what the
    // instrument no longer reports.
    void readOptions();
    // 0 for crest factor 3 and any value other than 6, 1 for 6.
    int crestColumn() const;
    // The bounds of a range family at the cached crest factor: voltage, or the current rows that
    // the external flag selects. Throws "SetRange Sensor Error" for the sensor rows of a model
    // without a sensor option.
    RangeBounds rangeBounds(bool bVoltage, int nCurrentExt) const;
};

// The VQ16: the VQ14 driver with three elements and the model code of its type code.
class CEqVQ16 : public CEqVQ14
{
public:
    CEqVQ16();
    ~CEqVQ16() override;
    // 1 when the identification names "481617", 2 for "481628" (the later test wins).
    int Initialize(int nResetItems) override;
};
