// Group access through the request records: the Get operations copy the cached settings into
// the fields a record asks for, the Set operations store each requested field into the cache and
// send it through the group's own operation, in the order each group requires. The first
// failure ends a Set; it is logged and gives 1.
#include "drivers/vq51/EqVQ51.h"

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/RequestBits.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ51";
// Gives the instrument time to carry out a panel store or recall before SetMemory reads the error
// queue for the verdict.
constexpr DWORD kPanelSettleMs = 500;
// SetInput and enabledRanges both stop at this entry, because shifting a 32-bit UINT by 32 or more
// is undefined. Ranges listed past it cannot be expressed in the mask.
constexpr int kMaxListedRanges = 32;  // the bits of an enable mask

template <class Param, class Group>
using VQ51BitRow = BitRow<Param, Group, CEqVQ51>;

using Setup = CEqVQ51::CSetup;
// Each row ties a request bit to the record field, the cached field and the setter that sends it.
// The two null entries are the slot for a second field pair, which the PLL source row in
// kHarmonicsBits uses. A bit without a row, such as eSetup_MathArith, has to be handled outside
// the table.
const VQ51BitRow<SetupParam, Setup> kSetupBits[] = {
    {eSetup_MeasureMode, &SetupParam::m_nMeasureMode, &Setup::m_nInputMode, nullptr, nullptr, &Setup::SetInputMode},
    {eSetup_Wiring, &SetupParam::m_nWiring, &Setup::m_nWiring, nullptr, nullptr, &Setup::SetWiring},
    {eSetup_UpdateRate, &SetupParam::m_nUpdateRate, &Setup::m_nUpdateRate, nullptr, nullptr, &Setup::SetUpdateRate},
    {eSetup_SyncSource, &SetupParam::m_nSyncSource, &Setup::m_nSyncSource, nullptr, nullptr, &Setup::SetSyncSource},
    {eSetup_Math, &SetupParam::m_nMath, &Setup::m_nMath, nullptr, nullptr, &Setup::SetMath},
    {eSetup_MaxHold, &SetupParam::m_nMaxHold, &Setup::m_nMaxHold, nullptr, nullptr, &Setup::SetMaxHold},
};

using Averaging = CEqVQ51::CAveraging;
const VQ51BitRow<AveragingParam, Averaging> kAveragingBits[] = {
    {eAveraging_State, &AveragingParam::m_nState, &Averaging::m_nState, nullptr, nullptr, &Averaging::SetState},
    {eAveraging_Type, &AveragingParam::m_nType, &Averaging::m_nType, nullptr, nullptr, &Averaging::SetType},
    {eAveraging_Count, &AveragingParam::m_nCount, &Averaging::m_nCount, nullptr, nullptr, &Averaging::SetCount},
};

using Filter = CEqVQ51::CFilter;
const VQ51BitRow<FilterParam, Filter> kFilterBits[] = {
    {eFilter_Line, &FilterParam::m_nLineFilter, &Filter::m_nLineFilter, nullptr, nullptr, &Filter::SetLineFilter},
    {eFilter_Freq, &FilterParam::m_nFreqFilter, &Filter::m_nFreqFilter, nullptr, nullptr, &Filter::SetFreqFilter},
};

using Harmonics = CEqVQ51::CHarmonics;
// The PLL source row fills both field pairs: the source and its element travel under one bit, so a
// caller that sets eHarmonics_PllSource must fill m_nPllElement as well.
const VQ51BitRow<HarmonicsParam, Harmonics> kHarmonicsBits[] = {
    {eHarmonics_Order, &HarmonicsParam::m_nOrder, &Harmonics::m_nOrder, nullptr, nullptr, &Harmonics::SetOrder},
    {eHarmonics_PllSource, &HarmonicsParam::m_nPllSource, &Harmonics::m_nPllSource, &HarmonicsParam::m_nPllElement,
     &Harmonics::m_nPllElement, &Harmonics::SetPllSource},
    {eHarmonics_Thd, &HarmonicsParam::m_nThd, &Harmonics::m_nThd, nullptr, nullptr, &Harmonics::SetThd},
};

// The display item bits of display d are these shifted left by 3 x d.
constexpr int kDisplayCount = 4;
// Every display owns three neighbouring bits, for function, element and order. For display 2 the
// shift is 6, so a base bit of 0x1 becomes 0x40. The four displays together take up twelve bits of
// the mask.
UINT displayBit(UINT nBit, int nDisplay)
{
    return nBit << (3 * nDisplay);
}

// First non-zero result of a sequence of steps.
struct FirstResult
{
    int m_nResult = 0;
    // Later steps still run after a non-zero result; only the value returned at the end is fixed
    // by the first one. Results 0, 1, 2 leave 1. A throw is different: it leaves the whole
    // sequence at once.
    void Keep(int nResult)
    {
        if (m_nResult == 0) m_nResult = nResult;
    }
};

} // namespace

// ---- Setup, Averaging, Filter ----

int CEqVQ51::GetSetup(SetupParam& param)
{
    CopyBits(kSetupBits, m_Setup, param);
    // The interval is derived from the cached rate, not from whatever rate the caller left in the
    // record.
    if (param.m_nMask & eSetup_UpdateRate) param.m_fUpdateInterval = updateInterval(m_Setup.m_nUpdateRate);
    // The three math details have no cached field in kSetupBits, so a request for them reads as 0.
    if (param.m_nMask & eSetup_MathArith) param.m_nMathArith = 0;
    if (param.m_nMask & eSetup_MathCfactor) param.m_nMathCfactor = 0;
    if (param.m_nMask & eSetup_MathAverage) param.m_nMathAverage = 0;
    return 0;
}

int CEqVQ51::SetSetup(SetupParam& param)
{
    // Here the interval follows the requested rate, and it is written back to the caller's record
    // before anything is sent, so it is filled in even if the send then fails.
    if (param.m_nMask & eSetup_UpdateRate) param.m_fUpdateInterval = updateInterval(param.m_nUpdateRate);
    return SendBits(kClassName, L"SetSetup", kSetupBits, m_Setup, param, this, m_nDeviceId);
}

int CEqVQ51::GetAveraging(AveragingParam& param)
{
    CopyBits(kAveragingBits, m_Averaging, param);
    return 0;
}

int CEqVQ51::SetAveraging(AveragingParam& param)
{
    return SendBits(kClassName, L"SetAveraging", kAveragingBits, m_Averaging, param, this, m_nDeviceId);
}

int CEqVQ51::GetFilter(FilterParam& param)
{
    CopyBits(kFilterBits, m_Filter, param);
    return 0;
}

int CEqVQ51::SetFilter(FilterParam& param)
{
    return SendBits(kClassName, L"SetFilter", kFilterBits, m_Filter, param, this, m_nDeviceId);
}

// ---- Scaling, Display ----

int CEqVQ51::GetScaling(ScalingParam& param)
{
    m_Scaling.CopyTo(param);
    return 0;
}

int CEqVQ51::SetScaling(ScalingParam& param)
{
    return CScalingGroup::SendRequested(kClassName, m_Scaling, param, this, m_nDeviceId);
}

// Answers from the cache alone. The record has room for one item, so when the bits of several
// displays are set, the highest display overwrites the others: with displays 1 and 3 requested,
// the caller gets the item of display 3.
int CEqVQ51::GetDisplay(DisplayParam& param, int nItemSet)
{
    if (param.m_nMask & eDisplay_Harmonics) param.m_nHarmonics = m_Display.m_nHarmDisplay;
    const NumericItem* pItems = resolveItemSet(nItemSet) ? m_Display.m_HarmItem : m_Display.m_NormItem;
    for (int d = 0; d < kDisplayCount; ++d) {
        if (param.m_nMask & displayBit(eDisplay_Function, d)) param.m_nFunction = pItems[d].m_nFunction;
        if (param.m_nMask & displayBit(eDisplay_Element, d)) param.m_nElement = pItems[d].m_nElement;
        if (param.m_nMask & displayBit(eDisplay_Order, d)) param.m_nOrder = pItems[d].m_nOrder;
    }
    if (param.m_nMask & eDisplay_Resolution) param.m_nResolution = m_Display.m_nResolution;
    return 0;
}

// Stores and sends the display mode first, then the items of one item set, then the resolution.
// The record carries a single item, so every display whose bits are set receives the same
// function, element or order.
int CEqVQ51::SetDisplay(DisplayParam& param, int nItemSet)
{
    return RunLogged(kClassName, L"SetDisplay", [&] {
        // Must come before resolveItemSet: a negative nItemSet follows m_nHarmDisplay, and so has
        // to see the mode this request just stored. With nItemSet -1 and m_nHarmonics 1, the items
        // below go to the harmonic set.
        if (param.m_nMask & eDisplay_Harmonics) {
            m_Display.m_nHarmDisplay = param.m_nHarmonics;
            m_Display.SetHarmDisplay(this, m_nDeviceId);
        }
        const bool bHarmonic = resolveItemSet(nItemSet);
        // The harmonic items exist only with the harmonics option.
        if (!bHarmonic || HasHarmonics()) {
            NumericItem* pItems = bHarmonic ? m_Display.m_HarmItem : m_Display.m_NormItem;
            for (int d = 0; d < kDisplayCount; ++d) {
                const bool bFunction = param.m_nMask & displayBit(eDisplay_Function, d);
                const bool bElement = param.m_nMask & displayBit(eDisplay_Element, d);
                if (bFunction) pItems[d].m_nFunction = param.m_nFunction;
                if (bElement) pItems[d].m_nElement = param.m_nElement;
                // One call covers function and element, so asking for both sends the item once. If
                // only one was asked for, the other keeps its cached value in the item.
                if (bFunction || bElement) m_Display.SetItem(this, m_nDeviceId, bHarmonic ? 1 : 0, d);
                // The order has its own bit and its own setter, so it can change without sending
                // the function and element again.
                if (param.m_nMask & displayBit(eDisplay_Order, d)) {
                    pItems[d].m_nOrder = param.m_nOrder;
                    m_Display.SetHarmOrder(this, m_nDeviceId, d);
                }
            }
        }
        if (param.m_nMask & eDisplay_Resolution) {
            m_Display.m_nResolution = param.m_nResolution;
            m_Display.SetResolution(this, m_nDeviceId);
        }
        return 0;
    });
}

// ---- Memory, Harmonics, D/A output, Utility ----

int CEqVQ51::GetMemory(MemoryParam& param)
{
    m_Memory.CopyTo(param);
    return 0;
}

// Runs store, recall, store state and store interval in that order. A failed panel command makes
// the result 1 but does not stop the steps after it.
int CEqVQ51::SetMemory(MemoryParam& param)
{
    return RunLogged(kClassName, L"SetMemory", [&] {
        FirstResult result;
        // A panel command is judged by the error queue, which must start empty.
        auto panelCommand = [&](int (CMemoryGroup::*pfnSet)(CEquipment*, int)) {
            CString strError;
            // This first reading is thrown away; strError is filled again after the command, and
            // only that second text decides the outcome.
            QueryStatusError(&strError);
            SetStatusClear();
            // Store and recall share this one cached panel number, so a request with both bits set
            // works on the same panel twice.
            m_Memory.m_nPanel = param.m_nPanel;
            (m_Memory.*pfnSet)(this, m_nDeviceId);
            Sleep(kPanelSettleMs);
            QueryStatusError(&strError);
            return IsNoError(strError);
        };
        // The bit is tested first, so that && keeps the panel command from being sent when no
        // store was requested.
        if ((param.m_nMask & eMemory_Store) && !panelCommand(&CMemory::SetStorePanel)) result.Keep(1);
        // A recall replaces the settings in the instrument, which leaves the cache out of date, so
        // everything is loaded again. After a failed recall the cache is left as it was.
        if (param.m_nMask & eMemory_Recall) {
            if (panelCommand(&CMemory::SetRecallPanel))
                Load();
            else
                result.Keep(1);
        }
        if (param.m_nMask & eMemory_StoreState) {
            m_Memory.m_nStoreState = param.m_nStoreState;
            m_Memory.SetStoreState(this, m_nDeviceId);
        }
        // The interval is sent as a whole. Any one of the three bits takes hour, minute and second
        // from the record, so a caller that wants to change just the minute must still fill in the
        // other two.
        if (param.m_nMask & (eMemory_Hour | eMemory_Minute | eMemory_Second)) {
            m_Memory.m_nHour = param.m_nHour;
            m_Memory.m_nMinute = param.m_nMinute;
            m_Memory.m_nSecond = param.m_nSecond;
            m_Memory.SetStoreInterval(this, m_nDeviceId);
        }
        return result.m_nResult;
    });
}

int CEqVQ51::GetHarmonics(HarmonicsParam& param)
{
    CopyBits(kHarmonicsBits, m_Harmonics, param);
    return 0;
}

int CEqVQ51::SetHarmonics(HarmonicsParam& param)
{
    return SendBits(kClassName, L"SetHarmonics", kHarmonicsBits, m_Harmonics, param, this, m_nDeviceId);
}

int CEqVQ51::GetDAOutput(DAOutputParam& param)
{
    return RunLogged(kClassName, L"GetDAOutput", [&] {
        m_DAOutput.CopyTo(param);
        return 0;
    });
}

int CEqVQ51::SetDAOutput(DAOutputParam& param)
{
    return RunLogged(kClassName, L"SetDAOutput", [&] {
        // Either bit selects the same preset field, and testing them together sends it once even
        // when both are set.
        if (param.m_nMask & (eDAOutput_Preset | eDAOutput_PresetAlt)) {
            m_DAOutput.m_nPreset = param.m_nPreset;
            m_DAOutput.SetPreset(this, m_nDeviceId);
        }
        // As with the store interval, one bit is enough to take all three parts of the rated time
        // from the record.
        if (param.m_nMask & (eDAOutput_Hour | eDAOutput_Minute | eDAOutput_Second)) {
            m_DAOutput.m_nHour = param.m_nHour;
            m_DAOutput.m_nMinute = param.m_nMinute;
            m_DAOutput.m_nSecond = param.m_nSecond;
            m_DAOutput.SetRatedTime(this, m_nDeviceId);
        }
        if (param.m_nMask & eDAOutput_Item) {
            // The channel comes straight from the caller and indexes m_Channel below, so it is
            // checked before the cache is touched.
            CheckIndex(param.m_nChannel, CDAOutput::eChannelCount, L"SetDAOutput Channel Error");
            m_DAOutput.m_Channel[param.m_nChannel] = {param.m_nChannel, param.m_nFunction, param.m_nElement};
            m_DAOutput.SetChannel(this, m_nDeviceId, param.m_nChannel);
        }
        return 0;
    });
}

// One bit fills three fields. The expand mode and the edition flag come along with the crest
// factor because they have no bits of their own here.
int CEqVQ51::GetUtility(UtilityParam& param)
{
    if (param.m_nMask & eUtility_CrestFactor) {
        param.m_nCrestFactor = m_Utility.m_nCrestFactor;
        param.m_bExpandMode = m_Utility.m_bA6;
        param.m_bNEdition = m_Utility.m_bNEdition;
    }
    return 0;
}

// Applies the crest factor first and the initialization second. Both are attempted when both are
// requested: if the crest factor gives 1 and the initialization 0, the result is still 1.
int CEqVQ51::SetUtility(UtilityParam& param)
{
    return RunLogged(kClassName, L"SetUtility", [&] {
        FirstResult result;
        if (param.m_nMask & eUtility_CrestFactor) {
            // The crest factor and the expand mode are cached together before the one call that
            // sends them. The edition flag is not taken from the record.
            m_Utility.m_nCrestFactor = param.m_nCrestFactor;
            m_Utility.m_bA6 = param.m_bExpandMode;
            const int nResult = m_Utility.SetCrestFactor(this, m_nDeviceId);
            result.Keep(nResult);
            // The allowed ranges follow the crest factor.
            if (nResult == 0) {
                m_Range.Load(this, m_nDeviceId);
                m_Input.Load(this, m_nDeviceId);
            }
        }
        if (param.m_nMask & eUtility_Initialize) {
            const int nResult = SetInitialize();
            result.Keep(nResult);
            // The cache is loaded again before InitializeSetting runs, so that it no longer holds
            // values from before the initialization. If SetInitialize fails, neither step runs.
            if (nResult == 0) {
                Load();
                result.Keep(InitializeSetting());
            }
        }
        return result.m_nResult;
    });
}

// ---- Range ----

int CEqVQ51::GetRange(RangeParam& param)
{
    return RunLogged(kClassName, L"GetRange", [&] {
        m_Range.CopyTo(param, kVQ51RangeCurrent, kVQ51RangeCurrentRows, kVQ51RangeVoltage, kVQ51RangeVoltageRows);
        return 0;
    });
}

// Works through the request in a fixed order: auto switches, external input, explicit rows,
// limits, single steps, then the read-backs. Each stage starts from the cached rows the earlier
// ones left, so their order decides the outcome when several bits are set.
int CEqVQ51::SetRange(RangeParam& param)
{
    return RunLogged(kClassName, L"SetRange", [&] {
        FirstResult result;
        const UINT nMask = param.m_nMask;
        // A range row to send must be a fixed range: a helper's -1, the AUTO row or an end row is refused.
        auto sendVoltage = [&](int nRow) {
            // The check stands before the assignment, so a refused row never reaches the cache,
            // where a later step would take it as its starting point.
            if (!isFixedRangeRow(kVQ51RangeVoltage, kVQ51RangeVoltageRows, nRow))
                throw CVqException(L"SetVoltageRange Index Error");
            m_Range.m_nVoltageRange = nRow;
            result.Keep(m_Range.SetVoltageRange(this, m_nDeviceId));
        };
        auto sendCurrent = [&](int nRow) {
            if (!isFixedRangeRow(kVQ51RangeCurrent, kVQ51RangeCurrentRows, nRow))
                throw CVqException(L"SetCurrentRange Index Error");
            m_Range.m_nCurrentRange = nRow;
            result.Keep(m_Range.SetCurrentRange(this, m_nDeviceId));
        };
        // A step that leaves the allowed rows ends SetRange without sending.
        auto stepTarget = [](int nRow, UINT nUp, UINT nDown, UINT nStepMask, int nMin, int nMax) {
            // Up and down cancel out when both are set, and the present row is then sent again.
            // With allowed rows 1 to 4, row 3 up gives 4, while row 4 up gives 5 and therefore -1.
            const int nTarget = nRow + ((nStepMask & nUp) ? 1 : 0) - ((nStepMask & nDown) ? 1 : 0);
            // The separate test for a negative target matters when nMin is itself -1, since
            // nTarget < nMin would then let -1 pass as an ordinary row.
            return (nTarget < 0 || nTarget < nMin || nTarget > nMax) ? -1 : nTarget;
        };

        if (nMask & eRange_VoltageAuto) {
            m_Range.m_nVoltageAuto = param.m_nVoltageAuto;
            result.Keep(m_Range.SetVoltageAuto(this, m_nDeviceId));
        }
        if (nMask & eRange_CurrentAuto) {
            m_Range.m_nCurrentAuto = param.m_nCurrentAuto;
            result.Keep(m_Range.SetCurrentAuto(this, m_nDeviceId));
        }
        // The allowed current rows depend on this setting, so the old row may not belong to the
        // new set. The highest row of the new set is sent instead, then the current range is
        // queried. An explicit current row in the same request is applied afterwards and replaces
        // it.
        if (nMask & eRange_CurrentExt) {
            m_Range.m_nCurrentExt = param.m_nCurrentExt;
            sendCurrent(GetMaxCurrentRangeIndex(m_Range.m_nCurrentExt));
            result.Keep(m_Range.QueryCurrentRange(this, m_nDeviceId));
        }
        if (nMask & eRange_Voltage) sendVoltage(param.m_nVoltageRange);
        if (nMask & eRange_Current) sendCurrent(param.m_nCurrentRange);
        // The maximum wins when both limit bits are set. The same holds for the current limits
        // below.
        if (nMask & (eRange_VoltageMax | eRange_VoltageMin))
            sendVoltage((nMask & eRange_VoltageMax) ? GetMaxVoltageRangeIndex() : GetMinVoltageRangeIndex());
        if (nMask & (eRange_VoltageUp | eRange_VoltageDown)) {
            const int nTarget = stepTarget(m_Range.m_nVoltageRange, eRange_VoltageUp, eRange_VoltageDown, nMask,
                                           GetMinVoltageRangeIndex(), GetMaxVoltageRangeIndex());
            // Leaves the whole lambda, so the current limits, the current step and both read-backs
            // are skipped too. The result is what was gathered so far: a lone step up at the top
            // row returns 0 and sends nothing.
            if (nTarget < 0) return result.m_nResult;
            sendVoltage(nTarget);
        }
        if (nMask & (eRange_CurrentMax | eRange_CurrentMin)) {
            // Taken from the cache rather than from the record, so it reflects an external setting
            // stored earlier in this call and also works when the request does not mention one.
            const int nExt = m_Range.m_nCurrentExt;
            sendCurrent((nMask & eRange_CurrentMax) ? GetMaxCurrentRangeIndex(nExt) : GetMinCurrentRangeIndex(nExt));
        }
        if (nMask & (eRange_CurrentUp | eRange_CurrentDown)) {
            const int nExt = m_Range.m_nCurrentExt;
            const int nTarget = stepTarget(m_Range.m_nCurrentRange, eRange_CurrentUp, eRange_CurrentDown, nMask,
                                           GetMinCurrentRangeIndex(nExt), GetMaxCurrentRangeIndex(nExt));
            if (nTarget < 0) return result.m_nResult;
            sendCurrent(nTarget);
        }
        // The read-backs come last so that they see the ranges after all changes of this request.
        if (nMask & eRange_VoltageRead) result.Keep(m_Range.QueryVoltageMeasureRange(this, m_nDeviceId));
        if (nMask & eRange_CurrentRead) result.Keep(m_Range.QueryCurrentMeasureRange(this, m_nDeviceId));
        return result.m_nResult;
    });
}

// ---- Numeric, Integrate ----

int CEqVQ51::GetNumeric(NumericParam& param)
{
    const CNumeric& numeric = m_Numeric;
    // The index counts from 0 and must lie within both the active count and the vector; otherwise
    // all three fields become -1. With a count of 5, index 4 is answered and index 5 gives -1.
    // That spares the caller an error for an unused slot.
    auto copyItem = [&](const std::vector<NumericItem>& items, int nCount) {
        const bool bHeld = param.m_nIndex >= 0 && param.m_nIndex < nCount &&
                           param.m_nIndex < static_cast<int>(items.size());
        const NumericItem item = bHeld ? items[param.m_nIndex] : NumericItem{-1, -1, -1};
        param.m_nFunction = item.m_nFunction;
        param.m_nElement = item.m_nElement;
        param.m_nOrder = item.m_nOrder;
    };
    if (param.m_nMask & eNumeric_NormalCount) param.m_nCount = numeric.m_nNormNum;
    if (param.m_nMask & eNumeric_NormalItem) copyItem(numeric.m_NormItems, numeric.m_nNormNum);
    // Normal and list requests share the same record fields, so if both are asked for in one call,
    // the list values overwrite the normal ones.
    if (param.m_nMask & eNumeric_ListCount) param.m_nCount = numeric.m_nListNum;
    if (param.m_nMask & eNumeric_ListItem) copyItem(numeric.m_ListItems, numeric.m_nListNum);
    return 0;
}

int CEqVQ51::SetNumeric(NumericParam& param)
{
    return RunLogged(kClassName, L"SetNumeric", [&] {
        FirstResult result;
        const NumericItem item{param.m_nFunction, param.m_nElement, param.m_nOrder};
        if (param.m_nMask & eNumeric_NormalCount) {
            // The record's m_nCount is not used here: the normal count is set to the full
            // capacity, whatever the caller passed.
            m_Numeric.m_nNormNum = CNumeric::eNormalItemCount;
            result.Keep(m_Numeric.SetNormNum(this, m_nDeviceId));
        }
        if (param.m_nMask & eNumeric_NormalItem) {
            CheckIndex(param.m_nIndex, CNumeric::eNormalItemCount, L"SetNumeric Index Error");
            m_Numeric.m_NormItems[param.m_nIndex] = item;
            // The record and the cache count items from 0, the setter and the query from 1: index
            // 0 is sent as item 1.
            const int nResult = m_Numeric.SetNormItem(this, m_nDeviceId, param.m_nIndex + 1);
            result.Keep(nResult);
            // The item is read back only after a successful send. The query's own result does not
            // affect what SetNumeric returns.
            if (nResult == 0) m_Numeric.QueryNormItem(this, m_nDeviceId, param.m_nIndex + 1);
        }
        if (param.m_nMask & eNumeric_ListCount) {
            // The limit given to CheckIndex is exclusive, and the + 1 lets a completely full list
            // through.
            CheckIndex(param.m_nCount, CNumeric::eListItemCount + 1, L"SetNumeric Count Error");
            m_Numeric.m_nListNum = param.m_nCount;
            result.Keep(m_Numeric.SetListNum(this, m_nDeviceId));
        }
        if (param.m_nMask & eNumeric_ListItem) {
            // Checked against the capacity, not the active count, so an item can be prepared
            // before the count is raised. Until then GetNumeric reports -1 for it.
            CheckIndex(param.m_nIndex, CNumeric::eListItemCount, L"SetNumeric Index Error");
            m_Numeric.m_ListItems[param.m_nIndex] = item;
            result.Keep(m_Numeric.SetListItem(this, m_nDeviceId, param.m_nIndex + 1, kClassListItem));
        }
        return result.m_nResult;
    });
}

int CEqVQ51::GetIntegrate(IntegrateParam& param)
{
    return RunLogged(kClassName, L"GetIntegrate", [&] {
        if (param.m_nMask & eIntegrate_Mode) param.m_nMode = m_Integrate.m_nMode;
        if (param.m_nMask & eIntegrate_Timer) {
            param.m_nHour = m_Integrate.m_nTimerHour;
            param.m_nMinute = m_Integrate.m_nTimerMinute;
            param.m_nSecond = m_Integrate.m_nTimerSecond;
        }
        // Mode and timer come from the cache, but the state is queried on every request, because
        // an integration can move on without a command from here.
        if (param.m_nMask & eIntegrate_State) {
            m_Integrate.QueryIntegState(this, m_nDeviceId);
            param.m_nState = m_Integrate.m_nState;
        }
        return 0;
    });
}

// Mode and timer go out before the start, so one request can set up an integration and launch it.
// With start, stop and reset all set, they are sent in that order, and a non-zero result from one
// does not hold back the next.
int CEqVQ51::SetIntegrate(IntegrateParam& param)
{
    return RunLogged(kClassName, L"SetIntegrate", [&] {
        FirstResult result;
        if (param.m_nMask & eIntegrate_Mode) {
            m_Integrate.m_nMode = param.m_nMode;
            result.Keep(m_Integrate.SetIntegMode(this, m_nDeviceId));
        }
        // Any call with this bit replaces all three timer parts, so the record must hold the
        // complete time.
        if (param.m_nMask & eIntegrate_Timer) {
            m_Integrate.m_nTimerHour = param.m_nHour;
            m_Integrate.m_nTimerMinute = param.m_nMinute;
            m_Integrate.m_nTimerSecond = param.m_nSecond;
            result.Keep(m_Integrate.SetIntegTimer(this, m_nDeviceId));
        }
        if (param.m_nMask & eIntegrate_Start) {
            result.Keep(m_Integrate.SetIntegStart(this, m_nDeviceId));
            // The instrument switches averaging off while it integrates.
            m_Averaging.QueryState(this, m_nDeviceId);
        }
        if (param.m_nMask & eIntegrate_Stop) result.Keep(m_Integrate.SetIntegStop(this, m_nDeviceId));
        if (param.m_nMask & eIntegrate_Reset) result.Keep(m_Integrate.SetIntegReset(this, m_nDeviceId));
        return result.m_nResult;
    });
}

// ---- Input, Communicate, Wave ----

int CEqVQ51::GetInput(InputParam& param)
{
    if (param.m_nMask & eInput_RangeConfig) param.m_nRangeConfig = m_Input.m_nRangeConfig;
    if (param.m_nMask & eInput_VoltageEnable) param.m_nVoltageEnable = enabledRanges(CInput::eVoltage);
    if (param.m_nMask & eInput_CurrentEnable) param.m_nCurrentEnable = enabledRanges(CInput::eCurrent);
    if (param.m_nMask & eInput_ExtEnable) param.m_nExtEnable = enabledRanges(CInput::eExSensor);
    if (param.m_nMask & eInput_VoltageJump) param.m_nVoltageJump = m_Input.m_nVoltageJump;
    if (param.m_nMask & eInput_CurrentJump) param.m_nCurrentJump = m_Input.m_nCurrentJump;
    if (param.m_nMask & eInput_ExtJump) param.m_nExtJump = m_Input.m_nExSensorJump;
    return 0;
}

int CEqVQ51::SetInput(InputParam& param)
{
    struct KindBits
    {
        UINT m_nEnableBit;
        int InputParam::*m_pEnable;
        UINT m_nJumpBit;
        int InputParam::*m_pJump;
    };
    // The row order must match CInput::RangeKind and CInput::kKinds: the loops below use the same
    // index for this table, for kKinds and as the enum value. A row out of place would send one
    // kind's mask as another's.
    static const KindBits kKindBits[CInput::eKindCount] = {
        {eInput_VoltageEnable, &InputParam::m_nVoltageEnable, eInput_VoltageJump, &InputParam::m_nVoltageJump},
        {eInput_CurrentEnable, &InputParam::m_nCurrentEnable, eInput_CurrentJump, &InputParam::m_nCurrentJump},
        {eInput_ExtEnable, &InputParam::m_nExtEnable, eInput_ExtJump, &InputParam::m_nExtJump},
    };
    return RunLogged(kClassName, L"SetInput", [&] {
        if (param.m_nMask & eInput_RangeConfig) {
            m_Input.m_nRangeConfig = param.m_nRangeConfig;
            m_Input.SetRangeConfig(this, m_nDeviceId);
        }
        // The enable lists of all kinds are sent before any jump target, so that the jumps in the
        // second loop are set against the new lists.
        for (int i = 0; i < CInput::eKindCount; ++i) {
            if (!(param.m_nMask & kKindBits[i].m_nEnableBit)) continue;
            const auto eKind = static_cast<CInput::RangeKind>(i);
            std::vector<RangeEntry> entries;
            // Bit k means position k in this list. enabledRanges builds its mask from the same
            // list, so a mask read by GetInput can be handed back here as long as the list has not
            // changed in between.
            listRanges(eKind, entries);
            std::vector<CString>& config = m_Input.*CInput::kKinds[i].m_pConfig;
            config.clear();
            const UINT nEnable = static_cast<UINT>(param.*kKindBits[i].m_pEnable);
            // A mask of 5 picks entries 0 and 2. Bits beyond the end of the list are ignored. If
            // nothing is picked, the list stays empty, which enabledRanges reads as every range
            // being enabled.
            for (size_t k = 0; k < entries.size() && k < kMaxListedRanges; ++k)
                if (nEnable & (1u << k)) config.push_back(entries[k].m_pszValue);
            m_Input.SetConfig(this, m_nDeviceId, eKind);
        }
        for (int i = 0; i < CInput::eKindCount; ++i) {
            if (!(param.m_nMask & kKindBits[i].m_nJumpBit)) continue;
            m_Input.*CInput::kKinds[i].m_pJump = param.*kKindBits[i].m_pJump;
            m_Input.SetJump(this, m_nDeviceId, static_cast<CInput::RangeKind>(i));
        }
        // The instrument may have moved ranges that the new configuration leaves out.
        m_Range.Load(this, m_nDeviceId);
        // Both reloads run on every call that gets this far, even if no bit was set, and replace
        // what the steps above stored in the cache.
        m_Input.Load(this, m_nDeviceId);
        return 0;
    });
}

int CEqVQ51::GetCommunicate(CommunicateParam& param)
{
    if (param.m_nMask & eCommunicate_Dhcp) param.m_nDhcp = m_Communication.m_nDhcp;
    if (param.m_nMask & eCommunicate_IpAddress) param.m_nIpAddress = m_Communication.m_nIpAddress;
    if (param.m_nMask & eCommunicate_NetMask) param.m_nNetMask = m_Communication.m_nNetMask;
    if (param.m_nMask & eCommunicate_Gateway) param.m_nGateway = m_Communication.m_nGateway;
    if (param.m_nMask & eCommunicate_GpibAddress) param.m_nGpibAddress = m_Communication.m_nGpibAddress;
    if (param.m_nMask & eCommunicate_BaudRate) param.m_nBaudRate = m_Communication.m_nBaudrate;
    return 0;
}

int CEqVQ51::SetCommunicate(CommunicateParam& param)
{
    // This array and kAddressValues are read with the same index as CCommunication::kAddresses, so
    // all three must keep the order address, mask, gateway.
    static const UINT kAddressBits[CCommunication::eAddressCount] = {eCommunicate_IpAddress, eCommunicate_NetMask,
                                                                      eCommunicate_Gateway};
    static const int CommunicateParam::*const kAddressValues[CCommunication::eAddressCount] = {
        &CommunicateParam::m_nIpAddress, &CommunicateParam::m_nNetMask, &CommunicateParam::m_nGateway};
    return RunLogged(kClassName, L"SetCommunicate", [&] {
        CCommunication& comm = m_Communication;
        if (param.m_nMask & eCommunicate_Dhcp) {
            comm.m_nDhcp = param.m_nDhcp;
            comm.SetDhcp(this, m_nDeviceId);
        }
        // The addresses are only stored and sent here. One ExecBind after the loop covers them and
        // the DHCP switch, so the network settings take effect together rather than one by one.
        for (int i = 0; i < CCommunication::eAddressCount; ++i) {
            if (!(param.m_nMask & kAddressBits[i])) continue;
            comm.*CCommunication::kAddresses[i].m_pField = param.*kAddressValues[i];
            comm.SetAddress(this, m_nDeviceId, static_cast<CCommunication::Address>(i));
        }
        // The instrument applies its network settings only when told to.
        if (param.m_nMask & (eCommunicate_Dhcp | eCommunicate_IpAddress | eCommunicate_NetMask | eCommunicate_Gateway))
            comm.ExecBind(this, m_nDeviceId);
        // The GPIB address and the baud rate are not part of the bind condition; a request with
        // only these bits sends no ExecBind.
        if (param.m_nMask & eCommunicate_GpibAddress) {
            comm.m_nGpibAddress = param.m_nGpibAddress;
            comm.SetGpibAddress(this, m_nDeviceId);
        }
        if (param.m_nMask & eCommunicate_BaudRate) {
            comm.m_nBaudrate = param.m_nBaudRate;
            comm.SetBaudrate(this, m_nDeviceId);
        }
        return 0;
    });
}

int CEqVQ51::GetWave(WaveParam& param)
{
    // Returns before any logging or traffic when the observe state was not requested.
    if (!(param.m_nMask & eWave_Observe)) return 0;
    return RunLogged(kClassName, L"GetWave", [&] {
        WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"GetWave", L"Start");
        // Unlike most Get operations here, this one asks the instrument. The cached value is
        // copied to the record even when the query returns a non-zero result, so the caller should
        // look at the result first.
        const int nResult = m_Wave.QueryObserve(this, m_nDeviceId);
        param.m_nObserve = m_Wave.m_nObserve;
        WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"GetWave", L"End");
        return nResult;
    });
}

int CEqVQ51::SetWave(WaveParam& param)
{
    return RunLogged(kClassName, L"SetWave", [&] {
        if (!(param.m_nMask & eWave_Observe)) return 0;
        m_Wave.m_nObserve = param.m_nObserve;
        return m_Wave.SetObserve(this, m_nDeviceId);
    });
}

// ---- helpers ----

float CEqVQ51::updateInterval(int nRate)
{
    // The N edition accepts nine rates and the others six, so rate 7 gives an interval on the N
    // edition and 0 elsewhere. The bound also keeps the index inside the part of the keyword table
    // that applies.
    const int nCount = isNEdition() ? 9 : 6;
    double dSeconds = 0.0;
    // The keyword text itself is parsed as the number of seconds, so no second table of intervals
    // has to be kept in step with it. A rate out of range leaves 0.
    if (nRate >= 0 && nRate < nCount) ParseWireReal(kVQ51UpdateRateKeywords[nRate], dSeconds);
    return static_cast<float>(dSeconds);
}

// A positive value selects the harmonic items, 0 the normal ones, and a negative value follows the
// display mode in the cache.
bool CEqVQ51::resolveItemSet(int nItemSet) const
{
    return nItemSet > 0 || (nItemSet < 0 && m_Display.m_nHarmDisplay != 0);
}

bool CEqVQ51::isFixedRangeRow(const RangeEntry* pTable, int nRows, int nRow)
{
    // The bounds are tested before the flags are read, so a -1 from a range lookup is refused
    // without touching the table.
    return nRow >= 0 && nRow < nRows && (pTable[nRow].m_nFlags & RangeFlag_Auto) == 0;
}

// Builds the range list that gives the enable bits their meaning. The external sensor shares the
// current list function and differs by the last argument. The row numbers are needed for the call
// but dropped here.
void CEqVQ51::listRanges(CInput::RangeKind eKind, std::vector<RangeEntry>& entries)
{
    std::vector<int> rows;
    if (eKind == CInput::eVoltage)
        GetVoltageRangeList(entries, rows);
    else
        GetCurrentRangeList(entries, rows, eKind == CInput::eExSensor ? 1 : 0);
}

// The reverse of the enable step in SetInput: turns the configured value texts back into a mask.
// With four ranges listed and entries 1 and 3 configured, the result is 10; with an empty
// configuration it is 15.
int CEqVQ51::enabledRanges(CInput::RangeKind eKind)
{
    std::vector<RangeEntry> entries;
    listRanges(eKind, entries);
    const std::vector<CString>& config = m_Input.*CInput::kKinds[eKind].m_pConfig;
    UINT nMask = 0;
    for (size_t k = 0; k < entries.size() && k < kMaxListedRanges; ++k) {
        bool bPresent = config.empty();  // an empty list stands for every range
        // An exact text match is tried first; CompareValueText then also accepts an entry that is
        // written differently but compares as equal. Once bPresent is true, the || skips the
        // remaining comparisons.
        for (const CString& strEntry : config)
            bPresent = bPresent || strEntry == entries[k].m_pszValue ||
                       CompareValueText(strEntry, entries[k].m_pszValue) == 0;
        if (bPresent) nMask |= 1u << k;
    }
    // The record fields are int, so a mask with bit 31 set comes out negative. SetInput casts it
    // back to UINT before testing bits.
    return static_cast<int>(nMask);
}
