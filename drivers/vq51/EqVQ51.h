// CEqVQ51: the driver of the VQ51 family (VQ51, VQ51X, VQ57, VQ58 and their N editions). It keeps a
// cached copy of every setting group of the instrument and maps it onto commands; a set sends the
// cached field, reads the setting back and throws "Setting Error" when the instrument kept another
// value, so the cache always holds what the instrument reported last.
//
// The variants CEqVQ51X, CEqVQ57 and CEqVQ58 derive from this class: the class decides the model
// bit of the tables (modelBit) and the element count, the model code 0..7 only the edition (4 and
// more are the N editions).
//
// Group operations take the driver and its connection id and throw CVqException with their
// failure text; each group Load catches, logs and returns 1. An index outside its keyword or range
// table is refused before anything is sent.
#pragma once

#include <windows.h>

#include <vector>

#include "drivers/Equipment.h"
#include "drivers/SharedGroups.h"
#include "framework/String.h"

class CEqVQ51 : public CEquipment
{
public:
    using NumericItem = ::NumericItem;

    class CSetup
    {
    public:
        enum Setting { eInputMode, eWiring, eUpdateRate, eSyncSource, eMaxHold, eMath, eSettingCount };
        static const SettingRow<CSetup> kRows[eSettingCount];  // in the order Load reads them

        int Load(CEqVQ51* pDriver, int nDeviceId);
        int Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting);
        int Set(CEqVQ51* pDriver, int nDeviceId, Setting eSetting);

        int QueryInputMode(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eInputMode); }
        int SetInputMode(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eInputMode); }
        int QueryWiring(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eWiring); }
        int SetWiring(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eWiring); }
        int QueryUpdateRate(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eUpdateRate); }
        int SetUpdateRate(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eUpdateRate); }
        int QuerySyncSource(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eSyncSource); }
        int SetSyncSource(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eSyncSource); }
        int QueryMath(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMath); }
        int SetMath(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMath); }
        int QueryMaxHold(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eMaxHold); }
        int SetMaxHold(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eMaxHold); }

        // Same order as the fields of SetupParam after its mask.
        int m_nInputMode = 0;
        int m_nWiring = 0;
        int m_nUpdateRate = 0;
        int m_nUpdateInterval = 0;  // held for the request layout; never written
        int m_nSyncSource = 0;
        int m_nMathArith = 0;       // held for the request layout; this family has none
        int m_nMathCfactor = 0;     // held for the request layout; this family has none
        int m_nMath = 0;            // row of kVQ51MathTable
        int m_nMathAverage = 0;     // held for the request layout; this family has none
        int m_nMaxHold = 0;
    };

    class CAveraging
    {
    public:
        enum Setting { eState, eType, eCount, eSettingCount };
        static const SettingRow<CAveraging> kRows[eSettingCount];

        int Load(CEqVQ51* pDriver, int nDeviceId);
        int Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting);
        int Set(CEqVQ51* pDriver, int nDeviceId, Setting eSetting);

        int QueryState(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eState); }
        int SetState(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eState); }
        int QueryType(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eType); }
        int SetType(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eType); }
        int QueryCount(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eCount); }
        int SetCount(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eCount); }

        int m_nState = 0;
        int m_nType = 0;
        int m_nCount = 0;
    };

    class CFilter
    {
    public:
        enum Setting { eLineFilter, eFreqFilter, eSettingCount };
        static const SettingRow<CFilter> kRows[eSettingCount];

        int Load(CEqVQ51* pDriver, int nDeviceId);
        int Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting);
        int Set(CEqVQ51* pDriver, int nDeviceId, Setting eSetting);

        int QueryLineFilter(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eLineFilter); }
        int SetLineFilter(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eLineFilter); }
        int QueryFreqFilter(CEqVQ51* pDriver, int nDeviceId) { return Query(pDriver, nDeviceId, eFreqFilter); }
        int SetFreqFilter(CEqVQ51* pDriver, int nDeviceId) { return Set(pDriver, nDeviceId, eFreqFilter); }

        int m_nLineFilter = 0;
        int m_nFreqFilter = 0;
    };

    // Value kinds: 0 VT ratio, 1 CT ratio, 2 scaling factor, 3 current-sensor ratio.
    class CScaling : public CScalingGroup
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryState(CEqVQ51* pDriver, int nDeviceId);
        int SetState(CEqVQ51* pDriver, int nDeviceId);
        int QueryValue(CEqVQ51* pDriver, int nDeviceId, int nElement, int nKind);
        int SetValue(CEqVQ51* pDriver, int nDeviceId, int nElement, int nKind);
        // A record's element-1 value may ask for the ":ALL" form.
        void TakeValueRequest(const ScalingParam& param, int nElement)
        {
            if (nElement == 0) m_bAllElements = param.m_bAllElements;
        }

        BYTE m_bAllElements = 0;               // 1: value sets use the ":ALL" form
    };

    class CDisplay
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryHarmDisplay(CEqVQ51* pDriver, int nDeviceId);
        int SetHarmDisplay(CEqVQ51* pDriver, int nDeviceId);
        // Reads the item of the harmonic (mode 1) or normal (mode 0) record; a negative mode means
        // the harmonic display state.
        int QueryItem(CEqVQ51* pDriver, int nDeviceId, int nDisplay, int nMode = -1);
        int SetItem(CEqVQ51* pDriver, int nDeviceId, int nMode, int nDisplay);
        int QueryHarmOrder(CEqVQ51* pDriver, int nDeviceId, int nDisplay);
        int SetHarmOrder(CEqVQ51* pDriver, int nDeviceId, int nDisplay);
        int QueryResolution(CEqVQ51* pDriver, int nDeviceId);
        int SetResolution(CEqVQ51* pDriver, int nDeviceId);

        int m_nHarmDisplay = 0;        // 0 normal items apply, 1 harmonic items apply
        NumericItem m_HarmItem[4] = {};  // displays 1..4; order index = order - 1
        NumericItem m_NormItem[4] = {};  // order index unused
        int m_nResolution = 0;         // 0 resolution 5, 1 resolution 4
    };

    class CMemory : public CMemoryGroup
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
    };

    class CHarmonics
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryOrder(CEqVQ51* pDriver, int nDeviceId);
        int SetOrder(CEqVQ51* pDriver, int nDeviceId);
        int QueryPllSource(CEqVQ51* pDriver, int nDeviceId);
        int SetPllSource(CEqVQ51* pDriver, int nDeviceId);
        int QueryThd(CEqVQ51* pDriver, int nDeviceId);
        int SetThd(CEqVQ51* pDriver, int nDeviceId);

        int m_nOrder = 0;       // highest order - 1
        int m_nPllSource = 0;   // row of kVQ51HarmDisplayItemTable: 0 "U", 1 "I"
        int m_nPllElement = 0;  // element index 0..2
        int m_nThd = 0;         // 0 "TOT", 1 "FUND"
    };

    // Channel items are rows of kVQ51DAItemTable; the preset is 0 NORM, 1 INTEG, 2 none.
    class CDAOutput : public CDAOutputGroup
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int SetPreset(CEqVQ51* pDriver, int nDeviceId);
        int QueryRatedTime(CEqVQ51* pDriver, int nDeviceId);
        int SetRatedTime(CEqVQ51* pDriver, int nDeviceId);
        int QueryChannel(CEqVQ51* pDriver, int nDeviceId, int nChannel);
        int SetChannel(CEqVQ51* pDriver, int nDeviceId, int nChannel);

    };

    class CUtility
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryCrestFactor(CEqVQ51* pDriver, int nDeviceId);
        int SetCrestFactor(CEqVQ51* pDriver, int nDeviceId);

        int m_nCrestFactor = 0;  // 3 or 6
        BYTE m_bA6 = 0;          // the instrument reported "A6"
        BYTE m_bNEdition = 0;    // set by Initialize
    };

    // Range rows of kVQ51RangeCurrent and kVQ51RangeVoltage.
    class CRange : public CRangeGroup
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int SetCurrentAuto(CEqVQ51* pDriver, int nDeviceId);
        int QueryCurrentRange(CEqVQ51* pDriver, int nDeviceId);
        // 2 when automatic range is OFF and nothing was read.
        int QueryCurrentMeasureRange(CEqVQ51* pDriver, int nDeviceId);
        int SetCurrentRange(CEqVQ51* pDriver, int nDeviceId);
        int SetVoltageAuto(CEqVQ51* pDriver, int nDeviceId);
        int QueryVoltageRange(CEqVQ51* pDriver, int nDeviceId);
        int QueryVoltageMeasureRange(CEqVQ51* pDriver, int nDeviceId);
        int SetVoltageRange(CEqVQ51* pDriver, int nDeviceId);

    };

    // Groups of the numeric, integration, input, communication and wave settings
    // The normal item count is 0, or 255 once set.
    class CNumeric : public CNumericGroup
    {
    public:
        // Normal count, every normal item (taking the saved copy), list count, list items.
        int Load(CEqVQ51* pDriver, int nDeviceId);
        // The answer is not used: the count becomes 255 and is sent.
        int QueryNormNum(CEqVQ51* pDriver, int nDeviceId);
        // Item 1..255, or 0 for items 1 up to the count. An item the instrument reports as unset
        // or on an element the model lacks is sent again from the cache instead of being taken.
        int QueryNormItem(CEqVQ51* pDriver, int nDeviceId, int nItem);
        // Item 1..255; 0 sends nothing.
        int SetNormItem(CEqVQ51* pDriver, int nDeviceId, int nItem);
        // The list commands act only with the harmonics option.
        int QueryListNum(CEqVQ51* pDriver, int nDeviceId);
        int SetListNum(CEqVQ51* pDriver, int nDeviceId);
        int QueryListItems(CEqVQ51* pDriver, int nDeviceId);
        // Item 1..64 with the selection class of its function; 0 sends nothing.
        int SetListItem(CEqVQ51* pDriver, int nDeviceId, int nItem, int nMask);
        // Sends the saved items 1 up to the normal item count; a saved copy shorter than the count
        // (no full read completed) is not sent at all.
        int RestoreNormItems(CEqVQ51* pDriver, int nDeviceId);

        std::vector<NumericItem> m_SavedNormItems;  // the normal items as the last full read found them

    private:
        static void sendItem(CEqVQ51* pDriver, int nDeviceId, int nItem, const NumericItem& item);
    };

    class CIntegrate
    {
    public:
        int Load(CEqVQ51* pDriver, int nDeviceId);  // mode, then timer
        int QueryIntegMode(CEqVQ51* pDriver, int nDeviceId);
        int SetIntegMode(CEqVQ51* pDriver, int nDeviceId);
        int QueryIntegTimer(CEqVQ51* pDriver, int nDeviceId);
        int SetIntegTimer(CEqVQ51* pDriver, int nDeviceId);
        // Drains the error queue, starts, and gives 1 when the instrument then reports an error.
        int SetIntegStart(CEqVQ51* pDriver, int nDeviceId);
        int SetIntegStop(CEqVQ51* pDriver, int nDeviceId);
        int SetIntegReset(CEqVQ51* pDriver, int nDeviceId);
        int QueryIntegState(CEqVQ51* pDriver, int nDeviceId);

        int m_nMode = 0;  // index into kIntegModeKeywords
        int m_nTimerHour = 0;
        int m_nTimerMinute = 0;
        int m_nTimerSecond = 0;
        int m_nState = 0;  // index into kIntegStateKeywords
    };

    class CInput
    {
    public:
        // The three range kinds: each has a configuration list and a jump range.
        enum RangeKind { eVoltage, eCurrent, eExSensor, eKindCount };
        struct KindRow
        {
            std::vector<CString> CInput::*m_pConfig;
            int CInput::*m_pJump;
            LPCWSTR m_pszConfigHeader;  // the query appends "?"
            LPCWSTR m_pszJumpHeader;
            LPCWSTR m_pszJumpIndexError;
            bool m_bExSensor;           // acts only with the external-sensor option
        };
        static const KindRow kKinds[eKindCount];

        // Range configuration, the three lists, the three jumps.
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryRangeConfig(CEqVQ51* pDriver, int nDeviceId);
        int SetRangeConfig(CEqVQ51* pDriver, int nDeviceId);
        int QueryConfig(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind);
        int SetConfig(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind);
        int QueryJump(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind);
        int SetJump(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind);

        int m_nRangeConfig = 0;                // as answered; only 0 and 1 are sent
        std::vector<CString> m_VoltageConfig;  // range texts as the instrument lists them; empty = ALL
        std::vector<CString> m_CurrentConfig;
        std::vector<CString> m_ExSensorConfig;
        int m_nVoltageJump = 0;                // -1 OFF, else a row of kVQ51RangeVoltage
        int m_nCurrentJump = 0;                // -1 OFF, else a row of kVQ51RangeCurrent
        int m_nExSensorJump = 0;               // -1 OFF, else a row of kVQ51RangeCurrent
    };

    class CCommunication
    {
    public:
        // The three IPv4 settings of the Ethernet interface.
        enum Address { eIpAddress, eNetMask, eGateway, eAddressCount };
        struct AddressRow
        {
            int CCommunication::*m_pField;
            LPCWSTR m_pszHeader;
        };
        static const AddressRow kAddresses[eAddressCount];

        // Each query clears its field first; a setting whose interface option is missing stays 0.
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryDhcp(CEqVQ51* pDriver, int nDeviceId);
        int SetDhcp(CEqVQ51* pDriver, int nDeviceId);
        int QueryAddress(CEqVQ51* pDriver, int nDeviceId, Address eAddress);
        int SetAddress(CEqVQ51* pDriver, int nDeviceId, Address eAddress);
        int ExecBind(CEqVQ51* pDriver, int nDeviceId);
        // An address 0 is repaired to 1 on the instrument.
        int QueryGpibAddress(CEqVQ51* pDriver, int nDeviceId);
        int SetGpibAddress(CEqVQ51* pDriver, int nDeviceId);
        // A rate outside the four known is repaired to 9600 with the fixed serial format.
        int QueryBaudrate(CEqVQ51* pDriver, int nDeviceId);
        int SetBaudrate(CEqVQ51* pDriver, int nDeviceId);

        int m_nDhcp = 0;
        int m_nIpAddress = 0;  // first dotted number in the most significant byte
        int m_nNetMask = 0;
        int m_nGateway = 0;
        int m_nGpibAddress = 0;  // address - 1
        int m_nBaudrate = 0;     // index into kBaudRateTexts
    };

    class CWave
    {
    public:
        // Both act only with the harmonics option.
        int Load(CEqVQ51* pDriver, int nDeviceId);
        int QueryObserve(CEqVQ51* pDriver, int nDeviceId);
        int SetObserve(CEqVQ51* pDriver, int nDeviceId);

        int m_nObserve = 0;
    };
    // End of the groups of the numeric, integration, input, communication and wave settings

    // Construction: model code 0..7; every group zeroed, nothing read before Load.
    explicit CEqVQ51(int nModelCode);
    ~CEqVQ51() override;

    // Connection-time operations.
    int Initialize(int nResetItems) override;
    int SetCommParam(EquipmentRecord* pRecord) override;
    int GetCommParam(EquipmentRecord* pRecord) override;
    int InitializeSetting() override;
    int ResetTrendParam(int nTrace, int nFunction, int nElementPosition, int nOrder) override;
    int Load() override;
    int Save() override;

    // Model facts: the fields the constructor and Initialize set.
    int GetElementCount() override;
    bool HasElement(int nElement) override;
    int GetMaxHarmonicOrder() override;
    int GetDisplayCount() override;
    int GetFileCount() override;
    int GetDAChannelCount() override;
    bool HasHarmonics() override;
    bool HasDAOutput() override;
    bool HasExternalSensor() override;
    void GetWaveObserveRange(int* pnMinimum, int* pnMaximum) override;

    // Range-index operations: a range index is the row of the whole table, -1 from a max
    // helper when no row is enabled.
    virtual int GetMaxCurrentRangeIndex(int nExternal);
    virtual int GetMinCurrentRangeIndex(int nExternal);
    virtual int GetCurrentRangeIndexFromValue(float fValue, int* pnExternal, int nExternal);
    virtual int GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode);
    virtual int GetMaxVoltageRangeIndex();
    virtual int GetMinVoltageRangeIndex();
    virtual int GetVoltageRangeIndexFromValue(float fValue);
    virtual int GetVoltageRangeIndex(CString strRange);

    // Table lookups.
    static int findDisplayItemIndex(int nMask, const CString& strKeyword, bool bHarmonic);
    static CString getDisplayItemKeyword(int nMask, int nIndex, bool bHarmonic);
    static int findFunctionIndex(int nMask, const CString& strKeyword);
    static CString getFunctionKeyword(int nFunction, int nMask, bool* pbNoElement);
    // The argument of the item commands; a function, element or order outside its table throws
    // ":NUM:NORM:ITEM Error" (":NUM:LIST:ITEM Error" with a list class in the mask).
    CString formatNumericItem(int nElement, int nFunction, int nOrder, int nMask);
    bool isSendableNormItem(const NumericItem& item);
    static NumericItem parseNumericItem(const CString& strAnswer, int nMask);
    // -1, 0 or 1 as the number a is below, equal to or above the number b.
    static int CompareValueText(const CString& strA, const CString& strB);

    // Members of the numeric, integration, input, communication and wave groups, group access,
    // value queries, vocabulary lists and formatting
    // Group access through the request records: a getter copies the cache (GetIntegrate and
    // GetWave ask the instrument first); a setter stores each requested field, sends it and stops
    // at the first failure. Failures are logged and give 1; an index outside its table is refused
    // before anything is stored or sent.
    int GetSetup(SetupParam& param) override;
    int GetAveraging(AveragingParam& param) override;
    int GetFilter(FilterParam& param) override;
    int GetScaling(ScalingParam& param) override;
    int GetDisplay(DisplayParam& param, int nItemSet) override;
    int GetMemory(MemoryParam& param) override;
    int GetHarmonics(HarmonicsParam& param) override;
    int GetDAOutput(DAOutputParam& param) override;
    int GetUtility(UtilityParam& param) override;
    int GetRange(RangeParam& param) override;
    int GetNumeric(NumericParam& param) override;
    int GetIntegrate(IntegrateParam& param) override;
    int GetInput(InputParam& param) override;
    int GetCommunicate(CommunicateParam& param) override;
    int GetWave(WaveParam& param) override;

    int SetSetup(SetupParam& param) override;
    int SetAveraging(AveragingParam& param) override;
    int SetFilter(FilterParam& param) override;
    int SetScaling(ScalingParam& param) override;
    int SetDisplay(DisplayParam& param, int nItemSet) override;
    int SetMemory(MemoryParam& param) override;
    int SetHarmonics(HarmonicsParam& param) override;
    int SetDAOutput(DAOutputParam& param) override;
    int SetUtility(UtilityParam& param) override;
    // The first non-zero step result: 1 failure, 2 a range to read back is not automatic.
    int SetRange(RangeParam& param) override;
    int SetNumeric(NumericParam& param) override;
    int SetIntegrate(IntegrateParam& param) override;
    int SetInput(InputParam& param) override;
    int SetCommunicate(CommunicateParam& param) override;
    int SetWave(WaveParam& param) override;

    // Data output and measured values. The waveform operations act only with the harmonics
    // option. A failed block read leaves the array empty.
    int SetHold(int nHold) override;
    int SetNumericFormat(int nFormat) override;
    int QueryWaveHold(int* pnHold) override;
    int SetWaveHold(int nHold) override;
    int SetWaveFormat(int nFormat) override;
    int SetWaveByteOrder() override;
    int SetWaveStartEndPoint() override;
    int SetWaveTrace(int nTrace) override;
    int QueryNumListVal(std::vector<float>& values, int nListItem, int nUnused) override;
    int QueryNumVal(std::vector<float>& values) override;
    int QueryWaveVal(std::vector<float>& values) override;
    int QueryNumPrime(std::vector<float>& values, int nCount, int nGroupMask, int nSlot) override;
    // Throws its failure to the caller.
    void SetNumListNum() override;
    // Takes the range state from the range groups at the front of a prime block.
    int UpdateRangeFromData(const std::vector<float>& values, int nSlot) override;

    // Vocabulary lists.
    void GetWiringList(std::vector<CString>& list) override;
    void GetUpdateRateList(std::vector<CString>& list) override;
    void GetSyncSourceList(std::vector<CString>& list) override;
    void GetMathList(std::vector<MathRow>& rows, int* pnCurrent) override;
    void GetAveragingTypeList(std::vector<CString>& list) override;
    void GetAveragingCountList(std::vector<CString>& list) override;
    void GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask) override;
    void GetBarItemList(std::vector<CString>& names, std::vector<CString>& units) override;
    void GetBarScaleDefault(std::vector<BarScaleRow>& rows) override;
    void GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int nDisplay,
                            int nMask) override;
    void GetElementList(std::vector<CString>& list, int nWithSum) override;
    int GetElementListIndex(int nElement) override;
    int GetListIndexElement(int nPosition) override;
    void GetOrderList(std::vector<CString>& list, int nWithTotal) override;
    int GetOrderIndex(CString strOrder) override;
    void GetFileList(std::vector<CString>& list) override;
    void GetTraceList(std::vector<CString>& list) override;
    void GetThdList(std::vector<CString>& list) override;
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override;
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal) override;

    // Display text of a measured value with the decimals and prefix of the item's range.
    CString FormatValue(float fValue, int nRow, ValueFormatItem item, int nKindMask) override;
    // Writes the trend channels of this instrument slot into normal items 201..214.
    int TrendToNumeric(int nSlot) override;

protected:
    // Whether the MATH list shows a row of kVQ51MathTable as itself rather than as an empty place.
    virtual bool mathRowListed(int nRow);

private:
    // Seconds of an update-rate index of the edition; 0.0 for AUTO and for an unknown index.
    float updateInterval(int nRate);
    // True for the harmonic display items: a positive set, or a negative one while the harmonic
    // display is on.
    bool resolveItemSet(int nItemSet) const;
    static bool isFixedRangeRow(const RangeEntry* pTable, int nRows, int nRow);
    // A range of this model and crest factor other than AUTO.
    bool listedRange(const RangeEntry& row);
    void listRanges(CInput::RangeKind eKind, std::vector<RangeEntry>& entries);
    // Bit k set when the k-th listed range of the kind is in the cached configuration list.
    int enabledRanges(CInput::RangeKind eKind);

public:
    // End of the members of the numeric, integration, input, communication and wave groups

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
    CNumeric m_Numeric;
    CIntegrate m_Integrate;
    CInput m_Input;
    CCommunication m_Communication;
    CWave m_Wave;

protected:
    // The model bit of the tables: 1 VQ51, 2 VQ51X, 4 VQ57, 8 VQ58.
    virtual int modelBit() const;
    bool isNEdition() const { return m_nModelCode >= 4; }

    void stepLoadProgress(LPCWSTR pszText);
    void resetNumericItems();
};
