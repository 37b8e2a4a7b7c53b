// Group access through the request records: the getters copy the cached groups into the words the
// mask asks for. This model changes only its ranges, so the other setters are the base's.
#include "drivers/vq70/EqVQ70.h"

#include <iterator>

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/RequestBits.h"
#include "drivers/WireNumber.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ70";

// The getters' bits: this model sends none of them.
template <class Param, class Group>
using VQ70BitRow = BitRow<Param, Group, CEqVQ70>;

using Setup = CEqVQ70::CSetup;
// A row ties one mask bit to a word of the record and the cached field it is copied from. The next
// two members are a second such pair, null unless one bit covers two words, as the PLL source bit
// does in kHarmonicsBits.
const VQ70BitRow<SetupParam, Setup> kSetupBits[] = {
    {eSetup_MeasureMode, &SetupParam::m_nMeasureMode, &Setup::m_nInputMode, nullptr, nullptr, nullptr},
    {eSetup_Wiring, &SetupParam::m_nWiring, &Setup::m_nWiring, nullptr, nullptr, nullptr},
    {eSetup_UpdateRate, &SetupParam::m_nUpdateRate, &Setup::m_nUpdateRate, nullptr, nullptr, nullptr},
    {eSetup_SyncSource, &SetupParam::m_nSyncSource, &Setup::m_nSyncSource, nullptr, nullptr, nullptr},
    {eSetup_MathArith, &SetupParam::m_nMathArith, &Setup::m_nMathArith, nullptr, nullptr, nullptr},
    {eSetup_MathCfactor, &SetupParam::m_nMathCfactor, &Setup::m_nMathCfactor, nullptr, nullptr, nullptr},
    {eSetup_Math, &SetupParam::m_nMath, &Setup::m_nMath, nullptr, nullptr, nullptr},
    {eSetup_MathAverage, &SetupParam::m_nMathAverage, &Setup::m_nMathAverage, nullptr, nullptr, nullptr},
    {eSetup_MaxHold, &SetupParam::m_nMaxHold, &Setup::m_nMaxHold, nullptr, nullptr, nullptr},
};

using Averaging = CEqVQ70::CAveraging;
// The count handed out is an index into the count row of the averaging type, so it can be read
// only together with the type.
const VQ70BitRow<AveragingParam, Averaging> kAveragingBits[] = {
    {eAveraging_State, &AveragingParam::m_nState, &Averaging::m_nState, nullptr, nullptr, nullptr},
    {eAveraging_Type, &AveragingParam::m_nType, &Averaging::m_nType, nullptr, nullptr, nullptr},
    {eAveraging_Count, &AveragingParam::m_nCount, &Averaging::m_nCount, nullptr, nullptr, nullptr},
};

using Filter = CEqVQ70::CFilter;
// The line filter word is just 0 or 1, because CFilter::Load folds the cut-off frequencies into
// one "on" value.
const VQ70BitRow<FilterParam, Filter> kFilterBits[] = {
    {eFilter_Line, &FilterParam::m_nLineFilter, &Filter::m_nLineFilter, nullptr, nullptr, nullptr},
    {eFilter_Freq, &FilterParam::m_nFreqFilter, &Filter::m_nFreqFilter, nullptr, nullptr, nullptr},
};

// The lowest order is not handed out.
using Harmonics = CEqVQ70::CHarmonics;
// The PLL source bit hands out the element number as well, since a "U" or "I" source is incomplete
// without it.
const VQ70BitRow<HarmonicsParam, Harmonics> kHarmonicsBits[] = {
    {eHarmonics_Element, &HarmonicsParam::m_nElement, &Harmonics::m_nElement, nullptr, nullptr, nullptr},
    {eHarmonics_Order, &HarmonicsParam::m_nOrder, &Harmonics::m_nOrder, nullptr, nullptr, nullptr},
    {eHarmonics_PllSource, &HarmonicsParam::m_nPllSource, &Harmonics::m_nPllSource, &HarmonicsParam::m_nPllElement,
     &Harmonics::m_nPllElement, nullptr},
    {eHarmonics_Thd, &HarmonicsParam::m_nThd, &Harmonics::m_nThd, nullptr, nullptr, nullptr},
};

using Utility = CEqVQ70::CUtility;
const VQ70BitRow<UtilityParam, Utility> kUtilityBits[] = {
    {eUtility_CrestFactor, &UtilityParam::m_nCrestFactor, &Utility::m_nCrestFactor, nullptr, nullptr, nullptr},
};

// The item bits of display d are these shifted left by 3 x d; display 4 has no item here.
constexpr int kItemDisplays = 3;
constexpr int kUnlistedDisplay = 3;
// Each display takes three bits: function, element and order. A bit of 0x1 for display 0 becomes
// 0x8, 0x40 and 0x200 for displays 1, 2 and 3.
UINT displayBit(UINT nBit, int nDisplay)
{
    return nBit << (3 * nDisplay);
}

// Seconds of an update-rate index; 0 for one outside the rates.
float updateInterval(int nRate)
{
    double dSeconds = 0.0;
    // The keyword is itself the interval as number text, so the seconds come from the same table
    // that the rate query indexes and cannot drift from it.
    if (nRate >= 0 && nRate < static_cast<int>(std::size(kVQ70UpdateRateKeywords)))
        ParseWireReal(kVQ70UpdateRateKeywords[nRate], dSeconds);
    return static_cast<float>(dSeconds);
}

} // namespace

int CEqVQ70::GetSetup(SetupParam& param)
{
    CopyBits(kSetupBits, m_Setup, param);
    // The interval is derived from the cached index and has no field of its own in the group, so
    // it is filled here and not through kSetupBits.
    if (param.m_nMask & eSetup_UpdateRate) param.m_fUpdateInterval = updateInterval(m_Setup.m_nUpdateRate);
    return 0;
}

int CEqVQ70::GetAveraging(AveragingParam& param)
{
    CopyBits(kAveragingBits, m_Averaging, param);
    return 0;
}

int CEqVQ70::GetFilter(FilterParam& param)
{
    CopyBits(kFilterBits, m_Filter, param);
    return 0;
}

int CEqVQ70::GetScaling(ScalingParam& param)
{
    m_Scaling.CopyTo(param);
    return 0;
}

// The item set follows the cached mode; the second argument is ignored. Words whose bits are clear
// keep what the caller put there.
int CEqVQ70::GetDisplay(DisplayParam& param, int)
{
    const UINT nMask = param.m_nMask;
    if (nMask & eDisplay_Harmonics) param.m_nHarmonics = m_Display.m_nMode;
    // Mode 0 picks m_Items[1] and any other mode m_Items[0], the reverse of what the index
    // suggests.
    const NumericItem* pItems = m_Display.m_Items[m_Display.m_nMode != 0 ? 0 : 1];
    // The record has a single function, element and order word, so a mask should name one display
    // at a time. If it names several, the last one wins: with the function bits of displays 0 and
    // 2 set, the function of display 2 is returned.
    for (int d = 0; d < kItemDisplays; ++d) {
        if (nMask & displayBit(eDisplay_Function, d)) param.m_nFunction = pItems[d].m_nFunction;
        if (nMask & displayBit(eDisplay_Element, d)) param.m_nElement = pItems[d].m_nElement;
        if (nMask & displayBit(eDisplay_Order, d)) param.m_nOrder = pItems[d].m_nOrder;
    }
    // These come after the loop, so a bit of the fourth display puts -1 over anything a lower
    // display wrote to the same word.
    if (nMask & displayBit(eDisplay_Function, kUnlistedDisplay)) param.m_nFunction = -1;
    if (nMask & displayBit(eDisplay_Element, kUnlistedDisplay)) param.m_nElement = -1;
    if (nMask & displayBit(eDisplay_Order, kUnlistedDisplay)) param.m_nOrder = -1;
    if (nMask & eDisplay_Mode) param.m_nMode = m_Display.m_nDisplayMode;
    if (nMask & eDisplay_Resolution) param.m_nResolution = m_Display.m_nResolution;
    return 0;
}

int CEqVQ70::GetMemory(MemoryParam& param)
{
    m_Memory.CopyTo(param);
    return 0;
}

int CEqVQ70::GetHarmonics(HarmonicsParam& param)
{
    CopyBits(kHarmonicsBits, m_Harmonics, param);
    return 0;
}

int CEqVQ70::GetDAOutput(DAOutputParam& param)
{
    // Unlike the other getters here, the copy runs inside RunLogged, so a copy that throws is
    // logged and turned into a return code.
    return RunLogged(kClassName, L"GetDAOutput", [&] {
        m_DAOutput.CopyTo(param);
        return 0;
    });
}

int CEqVQ70::GetUtility(UtilityParam& param)
{
    CopyBits(kUtilityBits, m_Utility, param);
    return 0;
}
