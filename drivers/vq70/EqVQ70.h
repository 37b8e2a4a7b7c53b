// CEqVQ70: the driver of the VQ70 power meter with 1, 2 or 3 input elements. Its element count
// comes from the instrument type code in the identification answer. It caches eleven setting
// groups, reading the per-element settings of element 1 (scaling of every element); only the
// range group can be changed, and ranges are set on all elements at once. The other groups' Set
// operations are the base's: they send nothing.
//
// Group operations take the driver and its connection id and throw CVqException with their
// failure text; each group Load catches, logs and returns 1.
#pragma once

#include <windows.h>

#include <vector>

#include "drivers/DriverRows.h"
#include "drivers/Equipment.h"
#include "drivers/SharedGroups.h"
#include "framework/String.h"

class CEqVQ70 : public CEquipment
{
public:
    class CSetup
    {
    public:
        enum Setting { eUpdateRate, eMaxHold, eSettingCount };
        static const SettingRow<CSetup> kRows[eSettingCount];

        // Wiring, update rate, sync source, max hold.
        int Load(CEqVQ70* pDriver, int nDeviceId);
        // Bit 8 t + k for the t-th wiring unit of the answer (the first four) being keyword k.
        int QueryWiring(CEqVQ70* pDriver, int nDeviceId);
        int QuerySyncSource(CEqVQ70* pDriver, int nDeviceId);

        // Same order as the fields of SetupParam after its mask.
        int m_nInputMode = 0;   // this model has none: always 0
        int m_nWiring = 0;
        int m_nUpdateRate = 0;  // index into kVQ70UpdateRateKeywords
        int m_nSyncSource = 0;  // index into kVQ70SyncSourceKeywords
        // The MATH words of the record, which this model does not have: always 0.
        int m_nMathArith = 0;
        int m_nMathCfactor = 0;
        int m_nMath = 0;
        int m_nMathAverage = 0;
        int m_nMaxHold = 0;
    };

    class CAveraging
    {
    public:
        enum Setting { eState, eType, eCount, eSettingCount };
        static const SettingRow<CAveraging> kRows[eSettingCount];

        int Load(CEqVQ70* pDriver, int nDeviceId);

        int m_nState = 0;
        int m_nType = 0;   // index into kAveragingTypeKeywords
        int m_nCount = 0;  // index into the count row of the type
    };

    class CFilter
    {
    public:
        enum Setting { eLineFilter, eFreqFilter, eSettingCount };
        static const SettingRow<CFilter> kRows[eSettingCount];

        // Either cut-off frequency of the line filter counts as on.
        int Load(CEqVQ70* pDriver, int nDeviceId);

        int m_nLineFilter = 0;
        int m_nFreqFilter = 0;
    };

    // The state of element 1, the four values of every element.
    class CScaling : public CScalingGroup
    {
    public:
        static const SettingRow<CScaling> kStateRow;

        int Load(CEqVQ70* pDriver, int nDeviceId);
        // Kind 0..2 VT ratio, CT ratio, scaling factor; 3 the current-sensor ratio.
        int QueryValue(CEqVQ70* pDriver, int nDeviceId, int nElement, int nKind);
    };

    // Never read from the instrument: the items stay 0.
    class CDisplay
    {
    public:
        int Load(CEqVQ70* pDriver, int nDeviceId);

        int m_nMode = 0;               // 0: the second item set applies
        NumericItem m_Items[2][4] = {};
        int m_nDisplayMode = 0;
        int m_nResolution = 0;
    };

    // The store state word is 1 after a load; the panel word stays 0.
    class CMemory : public CMemoryGroup
    {
    public:
        int Load(CEqVQ70* pDriver, int nDeviceId);
    };

    // The queries act only with the harmonics option.
    class CHarmonics
    {
    public:
        static const SettingRow<CHarmonics> kThdRow;

        int Load(CEqVQ70* pDriver, int nDeviceId);
        int QueryOrder(CEqVQ70* pDriver, int nDeviceId);
        // The source, and the element of a "U<n>" or "I<n>" answer that carries one.
        int QueryPllSource(CEqVQ70* pDriver, int nDeviceId);

        int m_nElement = 0;     // 0 after a load
        int m_nLowOrder = 0;
        int m_nOrder = 0;       // highest order - 1
        int m_nPllSource = 0;   // index into kVQ70SyncSourceKeywords
        int m_nPllElement = 0;  // element number 1..3
        int m_nThd = 0;         // index into kThdFormulaKeywords
    };

    // Never read from the instrument.
    class CDAOutput : public CDAOutputGroup
    {
    public:
        int Load(CEqVQ70* pDriver, int nDeviceId);
    };

    class CUtility
    {
    public:
        static const SettingRow<CUtility> kRows[1];

        int Load(CEqVQ70* pDriver, int nDeviceId);

        int m_nCrestFactor = 0;  // 3 or 6
    };

    // Rows of kVQ70RangeCurrent and kVQ70RangeVoltage; the crest factor selects a table's half.
    class CRange : public CRangeGroup
    {
    public:
        // Current auto, current range, voltage auto, voltage range.
        int Load(CEqVQ70* pDriver, int nDeviceId);
        // "[EXT,]<range>" of element 1: the external flag and the first row of the crest factor
        // (and of the sensor, for an external range) with the same value; else row 0.
        int QueryCurrentRange(CEqVQ70* pDriver, int nDeviceId);
        int QueryVoltageRange(CEqVQ70* pDriver, int nDeviceId);
        // "OFF" or "ON" from the cached flag, not read back.
        int SetCurrentAuto(CEqVQ70* pDriver, int nDeviceId);
        int SetVoltageAuto(CEqVQ70* pDriver, int nDeviceId);
        // Automatic range off first, if the instrument has it on; then the cached row, refused
        // outside its table, to every element.
        int SetCurrentRange(CEqVQ70* pDriver, int nDeviceId);
        int SetVoltageRange(CEqVQ70* pDriver, int nDeviceId);

    private:
        // What a range set needs of one input.
        struct Input
        {
            int CRangeGroup::*m_pAuto;
            int CRangeGroup::*m_pRow;
            int (CRangeGroup::*m_pfnQueryAuto)(CEquipment*, int);
            int (CRange::*m_pfnSetAuto)(CEqVQ70*, int);
            const RangeEntry* m_pTable;
            int m_nRows;  // without the end row
            LPCWSTR m_pszIndexError;
            LPCWSTR m_pszHeader;
            LPCWSTR m_pszFailure;
        };
        static const Input kCurrentInput;
        static const Input kVoltageInput;

        int sendRange(CEqVQ70* pDriver, int nDeviceId, const Input& input, LPCWSTR pszPrefix);
    };

    // The counts as answered, held to the 255 normal and 64 list items.
    class CNumeric : public CNumericGroup
    {
    public:
        enum Setting { eNormNum, eListNum, eSettingCount };
        static const SettingRow<CNumeric> kRows[eSettingCount];

        // Normal count and items, list count and items.
        int Load(CEqVQ70* pDriver, int nDeviceId);
    };

    CEqVQ70();
    ~CEqVQ70() override;

    // Connection-time operations. Initialize takes the element count and options afresh from the
    // identification; a failed status set-up gives 1 with them already set.
    int Initialize(int nResetItems) override;
    int InitializeSetting() override;
    // Every group in turn; a group that fails has logged it and the next is still read.
    int Load() override;
    int Save() override;

    // Model facts.
    int GetElementCount() override;
    int GetMaxHarmonicOrder() override;
    int GetFileCount() override;
    bool HasHarmonics() override;
    bool HasExternalSensor() override;

    // Group access: the getters copy the cache and exchange nothing; a channel or row outside its
    // table gives 1 and fills nothing.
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
    // The requests in a fixed order: autos, sensor, rows, highest and lowest, steps, then the read
    // backs of the range in use (0x10000 voltage, 0x20000 current: 2 when that range is not
    // automatic). 1 after a failure or a row outside its table, which is refused before it is
    // stored.
    int SetRange(RangeParam& param) override;

    // Data output and measured values. A failed block read leaves the array empty.
    int SetHold(int nHold) override;
    int SetNumericFormat(int nFormat) override;
    int SetWaveHold(int nHold) override;
    int SetWaveFormat(int nFormat) override;
    int SetWaveTrace(int nTrace) override;
    // Sets the list item count to nCount, then reads the 53 values of list item nListItem.
    int QueryNumListVal(std::vector<float>& values, int nListItem, int nCount) override;
    int QueryNumVal(std::vector<float>& values) override;
    int QueryWaveVal(std::vector<float>& values) override;

    // Vocabulary lists.
    void GetWiringList(std::vector<CString>& list) override;
    void GetUpdateRateList(std::vector<CString>& list) override;
    void GetSyncSourceList(std::vector<CString>& list) override;
    void GetAveragingTypeList(std::vector<CString>& list) override;
    void GetAveragingCountList(std::vector<CString>& list) override;
    void GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask) override;
    void GetBarItemList(std::vector<CString>& names, std::vector<CString>& units) override;
    void GetBarScaleDefault(std::vector<BarScaleRow>& rows) override;
    void GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int nDisplay,
                            int nMask) override;
    void GetElementList(std::vector<CString>& list, int nWithSum) override;
    void GetOrderList(std::vector<CString>& list, int nWithTotal) override;
    void GetFileList(std::vector<CString>& list) override;
    void GetTraceList(std::vector<CString>& list) override;
    void GetThdList(std::vector<CString>& list) override;
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override;
    // By the cached current external flag; the third argument is not used.
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal) override;

    // The row of the function table whose mnemonic is the text, among the rows of the category
    // mask (every row for 0); 0 when none.
    static int GetFunctionIndex(const CString& strMnemonic, int nCategoryMask);
    // "mnemonic,element,order": function index, element - 1, order - 1; a missing part gives 0, a
    // part that is no number -1 ("TOT").
    static void ParseNumericItem(const CString& strAnswer, int* pnFunction, int* pnElement, int* pnOrder);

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

private:
    // The range rows of the cached crest factor: 1 for 3, 2 for 6, 0 (none) for any other.
    int crestMask() const;
};
