// Group access through the request records: the getters copy the cache into the fields a record
// asks for; the setters store each requested field into the cache and send it through the group's
// own operation, in the order each group requires. The first failure ends a setter; it is logged
// (class "CEqVQ14", also on the VQ16) and gives 1.
#include "core/Keywords.h"
#include "drivers/RequestBits.h"
#include "drivers/WireNumber.h"
#include "drivers/vq14/EqVQ14.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ14";
constexpr int kDisplays = 3;
constexpr int kDisplaySlots = 4;  // the record's displays; the fourth is not on this model

// The values are those of CSetup::m_nMathType, so a decoded type goes into the cache as it is.
enum MathType { eMath_Efficiency, eMath_CrestFactor, eMath_Arithmetic, eMath_Average };
constexpr int kArithmetics = 6;

// A row ties a mask bit to a record field, its cache field and the operation that sends it; the
// middle pair is for a second field under the same bit, nullptr when there is none.
template <class Param, class Group>
using VQ14BitRow = BitRow<Param, Group, CEqVQ14>;

using Setup = CEqVQ14::CSetup;
// The setter sends the first four rows, then MATH from a list position, then max hold.
const VQ14BitRow<SetupParam, Setup> kSetupPlainBits[] = {
    {eSetup_MeasureMode, &SetupParam::m_nMeasureMode, &Setup::m_nMode, nullptr, nullptr, &Setup::SetMode},
    {eSetup_Wiring, &SetupParam::m_nWiring, &Setup::m_nWiring, nullptr, nullptr, &Setup::SetWiring},
    {eSetup_UpdateRate, &SetupParam::m_nUpdateRate, &Setup::m_nUpdateRate, nullptr, nullptr, &Setup::SetUpdateRate},
    {eSetup_SyncSource, &SetupParam::m_nSyncSource, &Setup::m_nSyncSource, nullptr, nullptr, &Setup::SetSyncSource},
};
// A table of its own, because SetSetup has to send MATH between the plain rows and max hold.
const VQ14BitRow<SetupParam, Setup> kSetupMaxHoldBits[] = {
    {eSetup_MaxHold, &SetupParam::m_nMaxHold, &Setup::m_nMaxHold, nullptr, nullptr, &Setup::SetMaxHold},
};
// The getter gives the MATH type and its three targets, not the list position.
const VQ14BitRow<SetupParam, Setup> kSetupMathBits[] = {
    {eSetup_MathArith, &SetupParam::m_nMathArith, &Setup::m_nMathArith, nullptr, nullptr, &Setup::SetMathArith},
    {eSetup_MathCfactor, &SetupParam::m_nMathCfactor, &Setup::m_nMathCFactor, nullptr, nullptr,
     &Setup::SetMathCFactor},
    {eSetup_Math, &SetupParam::m_nMath, &Setup::m_nMathType, nullptr, nullptr, &Setup::SetMathType},
    {eSetup_MathAverage, &SetupParam::m_nMathAverage, &Setup::m_nMathAverage, nullptr, nullptr,
     &Setup::SetMathAverage},
};

using Averaging = CEqVQ14::CAveraging;
// Type and count go as one command, so each of them sends it.
const VQ14BitRow<AveragingParam, Averaging> kAveragingBits[] = {
    {eAveraging_State, &AveragingParam::m_nState, &Averaging::m_nState, nullptr, nullptr, &Averaging::SetState},
    {eAveraging_Type, &AveragingParam::m_nType, &Averaging::m_nType, nullptr, nullptr, &Averaging::SetType},
    {eAveraging_Count, &AveragingParam::m_nCount, &Averaging::m_nCount, nullptr, nullptr, &Averaging::SetType},
};

using Filter = CEqVQ14::CFilter;
const VQ14BitRow<FilterParam, Filter> kFilterBits[] = {
    {eFilter_Line, &FilterParam::m_nLineFilter, &Filter::m_nLineFilter, nullptr, nullptr, &Filter::SetLineFilter},
    {eFilter_Freq, &FilterParam::m_nFreqFilter, &Filter::m_nFreqFilter, nullptr, nullptr, &Filter::SetFreqFilter},
};

using Harmonics = CEqVQ14::CHarmonics;
// The PLL source bit carries two fields, source and element, since both belong to the one
// SetPllSource operation.
const VQ14BitRow<HarmonicsParam, Harmonics> kHarmonicsBits[] = {
    {eHarmonics_Element, &HarmonicsParam::m_nElement, &Harmonics::m_nElement, nullptr, nullptr,
     &Harmonics::SetElement},
    {eHarmonics_Order, &HarmonicsParam::m_nOrder, &Harmonics::m_nDisplayOrder, nullptr, nullptr,
     &Harmonics::SetDisplayOrder},
    {eHarmonics_PllSource, &HarmonicsParam::m_nPllSource, &Harmonics::m_nPllSource, &HarmonicsParam::m_nPllElement,
     &Harmonics::m_nPllElement, &Harmonics::SetPllSource},
    {eHarmonics_Thd, &HarmonicsParam::m_nThd, &Harmonics::m_nThd, nullptr, nullptr, &Harmonics::SetThd},
};

// The item bits of display d are these shifted left by 3 x d.
UINT displayBit(UINT nBit, int nDisplay)
{
    // For display 2 the shift is 6, so the function, element and order bits of one display never
    // meet those of the next.
    return nBit << (3 * nDisplay);
}

// Seconds of an update-rate index; 0.0 for an index outside the rates.
float updateInterval(int nRate)
{
    double dSeconds = 0.0;
    if (nRate >= 0 && nRate < static_cast<int>(std::size(kVQ14UpdateRateKeywords)))
        ParseWireReal(kVQ14UpdateRateKeywords[nRate], dSeconds);
    return static_cast<float>(dSeconds);
}

} // namespace

// Builds the MATH list of this model and looks the position up in it: efficiency (not for model
// code 0), two crest factors per element, six arithmetic operations, one average per element. With
// one element and model code 0 that is 9 entries, and position 2 is arithmetic operation 0. With
// three elements and model code 2 it is 16. When the result is false, the outputs are left
// untouched.
bool CEqVQ14::decodeMathItem(int nPosition, int* pnType, int* pnTarget)
{
    // The elements of the list; the 481617 computes nothing on element 2.
    std::vector<int> elements;
    for (int k = 0; k < GetElementCount(); ++k)
        if (!(k == 1 && m_nModelCode == 1)) elements.push_back(k);
    std::vector<std::pair<int, int>> list;  // type, target
    if (m_nModelCode != 0) list.push_back({eMath_Efficiency, 0});
    for (int k : elements) {
        // Targets count by real element, not by place in the list. With model code 1 the elements
        // are 0 and 2, so positions 1 to 4 give the targets 0, 1, 4 and 5.
        list.push_back({eMath_CrestFactor, 2 * k});
        list.push_back({eMath_CrestFactor, 2 * k + 1});
    }
    for (int nOperation = 0; nOperation < kArithmetics; ++nOperation) list.push_back({eMath_Arithmetic, nOperation});
    for (int k : elements) list.push_back({eMath_Average, k});
    if (nPosition < 0 || nPosition >= static_cast<int>(list.size())) return false;
    *pnType = list[nPosition].first;
    *pnTarget = list[nPosition].second;
    return true;
}

// ---- Setup, Averaging, Filter ----

int CEqVQ14::GetSetup(SetupParam& param)
{
    CopyBits(kSetupPlainBits, m_Setup, param);
    // The interval in seconds has no cache field; it is derived from the cached rate index under
    // the same bit as the index.
    if (param.m_nMask & eSetup_UpdateRate) param.m_fUpdateInterval = updateInterval(m_Setup.m_nUpdateRate);
    CopyBits(kSetupMathBits, m_Setup, param);
    CopyBits(kSetupMaxHoldBits, m_Setup, param);
    return 0;
}

int CEqVQ14::SetSetup(SetupParam& param)
{
    // Filled from the requested index before anything is sent, so the caller has the interval even
    // when the sending fails.
    if (param.m_nMask & eSetup_UpdateRate) param.m_fUpdateInterval = updateInterval(param.m_nUpdateRate);
    return RunLogged(kClassName, L"SetSetup", [&] {
        const int nId = m_nDeviceId;
        SendBitRows(kSetupPlainBits, m_Setup, param, this, nId);
        int nType = 0, nTarget = 0;
        // The record's m_nMath is a list position here, whereas GetSetup returns the MATH type in
        // the same field. A value read from the getter must therefore not be passed back
        // unchanged. A position outside the list sends no MATH command, and max hold still
        // follows.
        if ((param.m_nMask & eSetup_Math) && decodeMathItem(param.m_nMath, &nType, &nTarget)) {
            m_Setup.m_nMathType = nType;
            m_Setup.SetMathType(this, nId);
            // The type goes out first, then the target from the field that belongs to that type.
            // Efficiency has no target, so nothing follows it.
            if (nType == eMath_CrestFactor) {
                m_Setup.m_nMathCFactor = nTarget;
                m_Setup.SetMathCFactor(this, nId);
            } else if (nType == eMath_Arithmetic) {
                m_Setup.m_nMathArith = nTarget;
                m_Setup.SetMathArith(this, nId);
            } else if (nType == eMath_Average) {
                m_Setup.m_nMathAverage = nTarget;
                m_Setup.SetMathAverage(this, nId);
            }
        }
        SendBitRows(kSetupMaxHoldBits, m_Setup, param, this, nId);
        return 0;
    });
}

int CEqVQ14::GetAveraging(AveragingParam& param)
{
    CopyBits(kAveragingBits, m_Averaging, param);
    return 0;
}

int CEqVQ14::SetAveraging(AveragingParam& param)
{
    // With both the type and the count bit set the shared command goes out twice; the last one
    // carries both new values.
    return SendBits(kClassName, L"SetAveraging", kAveragingBits, m_Averaging, param, this, m_nDeviceId);
}

int CEqVQ14::GetFilter(FilterParam& param)
{
    CopyBits(kFilterBits, m_Filter, param);
    return 0;
}

int CEqVQ14::SetFilter(FilterParam& param)
{
    return SendBits(kClassName, L"SetFilter", kFilterBits, m_Filter, param, this, m_nDeviceId);
}

// ---- Scaling, Display ----

int CEqVQ14::GetScaling(ScalingParam& param)
{
    m_Scaling.CopyTo(param);
    return 0;
}

int CEqVQ14::SetScaling(ScalingParam& param)
{
    // The group is passed as its own type, CScaling, because SetState and SetValue are not virtual
    // and the shared base has none.
    return CScalingGroup::SendRequested(kClassName, m_Scaling, param, this, m_nDeviceId);
}

// The record has one function, one element and one order field for all displays. Where the bits of
// several displays are set, the highest display wins; the bits of the fourth give -1. The item set
// argument is ignored.
int CEqVQ14::GetDisplay(DisplayParam& param, int)
{
    if (param.m_nMask & eDisplay_Harmonics) param.m_nHarmonics = m_Display.m_nHarmonics;
    const NumericItem* pItems = m_Display.CurrentItems();
    for (int d = 0; d < kDisplaySlots; ++d) {
        // The fourth display does not exist here.
        const NumericItem item = d < kDisplays ? pItems[d] : NumericItem{-1, -1, -1};
        if (param.m_nMask & displayBit(eDisplay_Function, d)) param.m_nFunction = item.m_nFunction;
        if (param.m_nMask & displayBit(eDisplay_Element, d)) param.m_nElement = item.m_nElement;
        if (param.m_nMask & displayBit(eDisplay_Order, d)) param.m_nOrder = item.m_nOrder;
    }
    if (param.m_nMask & eDisplay_Mode) param.m_nMode = m_Display.m_nMode;
    if (param.m_nMask & eDisplay_Resolution) param.m_nResolution = m_Display.m_nResolution;
    return 0;
}

int CEqVQ14::SetDisplay(DisplayParam& param, int)
{
    return RunLogged(kClassName, L"SetDisplay", [&] {
        const int nId = m_nDeviceId;
        // This has to come first: SetHarmonics loads the display group again, which would
        // overwrite items, mode or resolution stored before it. The new state also decides which
        // item array the loop below fills.
        if (param.m_nMask & eDisplay_Harmonics) {
            m_Display.m_nHarmonics = param.m_nHarmonics;
            m_Display.SetHarmonics(this, nId);
        }
        // The items of the mode in force after the harmonic state was sent.
        NumericItem* pItems = m_Display.CurrentItems();
        // The record's single value goes to each display whose bit is set. The loop ends at the
        // third display, so the bits of the fourth have no effect.
        for (int d = 0; d < kDisplays; ++d) {
            if (param.m_nMask & displayBit(eDisplay_Function, d)) {
                pItems[d].m_nFunction = param.m_nFunction;
                m_Display.SetFunction(this, nId, d);
            }
            if (param.m_nMask & displayBit(eDisplay_Element, d)) {
                pItems[d].m_nElement = param.m_nElement;
                m_Display.SetElement(this, nId, d);
            }
            if (param.m_nMask & displayBit(eDisplay_Order, d)) {
                pItems[d].m_nOrder = param.m_nOrder;
                m_Display.SetHarmOrder(this, nId, d);
            }
        }
        if (param.m_nMask & eDisplay_Mode) {
            m_Display.m_nMode = param.m_nMode;
            m_Display.SetMode(this, nId);
        }
        if (param.m_nMask & eDisplay_Resolution) {
            m_Display.m_nResolution = param.m_nResolution;
            m_Display.SetResolution(this, nId);
        }
        return 0;
    });
}

// ---- Memory, Harmonics, D/A output, Utility ----

int CEqVQ14::GetMemory(MemoryParam& param)
{
    m_Memory.CopyTo(param);
    return 0;
}

int CEqVQ14::SetMemory(MemoryParam& param)
{
    return RunLogged(kClassName, L"SetMemory", [&] {
        const int nId = m_nDeviceId;
        // Store comes before recall, and both use the same panel number. A record with both bits
        // saves the present settings to the panel and then recalls that panel.
        if (param.m_nMask & eMemory_Store) {
            m_Memory.m_nPanel = param.m_nPanel;
            m_Memory.SetStorePanel(this, nId);
        }
        if (param.m_nMask & eMemory_Recall) {
            m_Memory.m_nPanel = param.m_nPanel;
            m_Memory.SetRecallPanel(this, nId);
            // A recall can change settings in any group, so the whole cache is read again. A group
            // that fails to load does not end this setter. The store state and interval below come
            // from the record, so the reload cannot lose them.
            Load();
        }
        if (param.m_nMask & eMemory_StoreState) {
            m_Memory.m_nStoreState = param.m_nStoreState;
            m_Memory.SetStoreState(this, nId);
        }
        // The interval is sent as a whole: one of the three bits is enough to store and send all
        // three fields. The caller must fill hour, minute and second even when only one of them
        // changes.
        if (param.m_nMask & (eMemory_Hour | eMemory_Minute | eMemory_Second)) {
            m_Memory.m_nHour = param.m_nHour;
            m_Memory.m_nMinute = param.m_nMinute;
            m_Memory.m_nSecond = param.m_nSecond;
            m_Memory.SetStoreInterval(this, nId);
        }
        return 0;
    });
}

int CEqVQ14::GetHarmonics(HarmonicsParam& param)
{
    CopyBits(kHarmonicsBits, m_Harmonics, param);
    return 0;
}

int CEqVQ14::SetHarmonics(HarmonicsParam& param)
{
    return SendBits(kClassName, L"SetHarmonics", kHarmonicsBits, m_Harmonics, param, this, m_nDeviceId);
}

int CEqVQ14::GetDAOutput(DAOutputParam& param)
{
    // Unlike the other getters this one runs logged, because CopyTo throws for a channel outside
    // the twelve.
    return RunLogged(kClassName, L"GetDAOutput", [&] {
        m_DAOutput.CopyTo(param);
        return 0;
    });
}

int CEqVQ14::SetDAOutput(DAOutputParam& param)
{
    return RunLogged(kClassName, L"SetDAOutput", [&] {
        // A channel outside the twelve items is refused before anything is stored or sent.
        if (param.m_nMask & eDAOutput_Item)
            CheckIndex(param.m_nChannel, CDAOutput::eChannelCount, L"SetDAOutput Channel Error");
        // As with the store interval, a single time bit takes all three time fields from the
        // record.
        if (param.m_nMask & (eDAOutput_Hour | eDAOutput_Minute | eDAOutput_Second)) {
            m_DAOutput.m_nHour = param.m_nHour;
            m_DAOutput.m_nMinute = param.m_nMinute;
            m_DAOutput.m_nSecond = param.m_nSecond;
            m_DAOutput.SetRatedTime(this, m_nDeviceId);
        }
        if (param.m_nMask & eDAOutput_Item) {
            // The entry is replaced as a whole, so the item bit needs both function and element
            // filled in. The record's function becomes the channel's item, a position among the
            // D/A-capable rows with -1 for OFF. The index was checked at the top.
            m_DAOutput.m_Channel[param.m_nChannel] = {param.m_nChannel, param.m_nFunction, param.m_nElement};
            m_DAOutput.SetChannel(this, m_nDeviceId, param.m_nChannel);
        }
        return 0;
    });
}

int CEqVQ14::GetUtility(UtilityParam& param)
{
    if (param.m_nMask & eUtility_CrestFactor) param.m_nCrestFactor = m_Utility.m_nCrestFactor;
    return 0;
}

int CEqVQ14::SetUtility(UtilityParam& param)
{
    return RunLogged(kClassName, L"SetUtility", [&] {
        // Holds the result of the last action carried out; with both bits set, the
        // initialisation's result replaces that of the crest factor.
        int nResult = 0;
        // The ranges in force follow the crest factor: the whole driver is read again.
        if (param.m_nMask & eUtility_CrestFactor) {
            // When SetCrestFactor throws, the setter ends here without the reload, and the cache
            // keeps the requested value.
            m_Utility.m_nCrestFactor = param.m_nCrestFactor;
            nResult = m_Utility.SetCrestFactor(this, m_nDeviceId);
            Load();
        }
        if (param.m_nMask & eUtility_Initialize) {
            nResult = SetInitialize();
            // A failed initialisation returns its own code and skips the reload, so the cache
            // stays as it was.
            if (nResult != 0) return nResult;
            // After a successful initialisation the cache still describes the earlier settings
            // until this reload. Its result is not used, since each group logs its own failure.
            Load();
        }
        return nResult;
    });
}
