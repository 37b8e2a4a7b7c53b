// Group access through the request records: the getters copy the cached groups into the words the
// mask asks for. This model changes only its ranges, so the other setters are the base's.
#include "drivers/vq70/EqVQ70.h"

#include <iterator>

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ70";

// The item bits of display d are these shifted left by 3 x d; display 4 has no item here.
constexpr int kItemDisplays = 3;
constexpr int kUnlistedDisplay = 3;
UINT displayBit(UINT nBit, int nDisplay)
{
    return nBit << (3 * nDisplay);
}

// Seconds of an update-rate index; 0 for one outside the rates.
float updateInterval(int nRate)
{
    double dSeconds = 0.0;
    if (nRate >= 0 && nRate < static_cast<int>(std::size(kVQ70UpdateRateKeywords)))
        ParseWireReal(kVQ70UpdateRateKeywords[nRate], dSeconds);
    return static_cast<float>(dSeconds);
}

} // namespace

int CEqVQ70::GetSetup(SetupParam& param)
{
    const UINT nMask = param.m_nMask;
    if (nMask & eSetup_MeasureMode) param.m_nMeasureMode = m_Setup.m_nInputMode;
    if (nMask & eSetup_Wiring) param.m_nWiring = m_Setup.m_nWiring;
    if (nMask & eSetup_UpdateRate) {
        param.m_nUpdateRate = m_Setup.m_nUpdateRate;
        param.m_fUpdateInterval = updateInterval(m_Setup.m_nUpdateRate);
    }
    if (nMask & eSetup_SyncSource) param.m_nSyncSource = m_Setup.m_nSyncSource;
    if (nMask & eSetup_MathArith) param.m_nMathArith = m_Setup.m_nAbsent[0];
    if (nMask & eSetup_MathCfactor) param.m_nMathCfactor = m_Setup.m_nAbsent[1];
    if (nMask & eSetup_Math) param.m_nMath = m_Setup.m_nAbsent[2];
    if (nMask & eSetup_MathAverage) param.m_nMathAverage = m_Setup.m_nAbsent[3];
    if (nMask & eSetup_MaxHold) param.m_nMaxHold = m_Setup.m_nMaxHold;
    return 0;
}

int CEqVQ70::GetAveraging(AveragingParam& param)
{
    if (param.m_nMask & eAveraging_State) param.m_nState = m_Averaging.m_nState;
    if (param.m_nMask & eAveraging_Type) param.m_nType = m_Averaging.m_nType;
    if (param.m_nMask & eAveraging_Count) param.m_nCount = m_Averaging.m_nCount;
    return 0;
}

int CEqVQ70::GetFilter(FilterParam& param)
{
    if (param.m_nMask & eFilter_Line) param.m_nLineFilter = m_Filter.m_nLineFilter;
    if (param.m_nMask & eFilter_Freq) param.m_nFreqFilter = m_Filter.m_nFreqFilter;
    return 0;
}

int CEqVQ70::GetScaling(ScalingParam& param)
{
    m_Scaling.CopyTo(param);
    return 0;
}

int CEqVQ70::GetDisplay(DisplayParam& param, int)
{
    const UINT nMask = param.m_nMask;
    if (nMask & eDisplay_Harmonics) param.m_nHarmonics = m_Display.m_nMode;
    const NumericItem* pItems = m_Display.m_Items[m_Display.m_nMode != 0 ? 0 : 1];
    for (int d = 0; d < kItemDisplays; ++d) {
        if (nMask & displayBit(eDisplay_Function, d)) param.m_nFunction = pItems[d].m_nFunction;
        if (nMask & displayBit(eDisplay_Element, d)) param.m_nElement = pItems[d].m_nElement;
        if (nMask & displayBit(eDisplay_Order, d)) param.m_nOrder = pItems[d].m_nOrder;
    }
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

// The lowest order is not handed out.
int CEqVQ70::GetHarmonics(HarmonicsParam& param)
{
    if (param.m_nMask & eHarmonics_Element) param.m_nElement = m_Harmonics.m_nElement;
    if (param.m_nMask & eHarmonics_Order) param.m_nOrder = m_Harmonics.m_nOrder;
    if (param.m_nMask & eHarmonics_PllSource) {
        param.m_nPllSource = m_Harmonics.m_nPllSource;
        param.m_nPllElement = m_Harmonics.m_nPllElement;
    }
    if (param.m_nMask & eHarmonics_Thd) param.m_nThd = m_Harmonics.m_nThd;
    return 0;
}

int CEqVQ70::GetDAOutput(DAOutputParam& param)
{
    return RunLogged(kClassName, L"GetDAOutput", [&] {
        m_DAOutput.CopyTo(param);
        return 0;
    });
}

int CEqVQ70::GetUtility(UtilityParam& param)
{
    if (param.m_nMask & eUtility_CrestFactor) param.m_nCrestFactor = m_Utility.m_nCrestFactor;
    return 0;
}
