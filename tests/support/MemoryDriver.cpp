/*
 * Stands in for an instrument: Get calls answer from public fields the test fills, and Set calls
 * append a text line to m_calls. A Set does not change those fields, so a later Get still returns
 * the test's values. Plain records are copied whole by give, while scaling, display items, D/A
 * output and numeric items are picked by mask and index. The Set calls all go through record,
 * which also decides whether a call is refused.
 */
#include "tests/support/MemoryDriver.h"

#include <cstdio>

namespace {

// The caller's mask stays; every other field comes from the stored record.
template <class R>
int give(R& param, const R& stored)
{
    const UINT nMask = param.m_nMask;
    param = stored;
    param.m_nMask = nMask;
    return 0;
}

// One mask per display, in the order of the second index of m_items.
const UINT kDisplayMasks[] = {0xe, 0x30, 0x180, 0xc00};

} // namespace

MemoryDriver::MemoryDriver()
{
    m_strModel = L"VQ51";
    m_strSerial = L"SN0001";
    m_strVersion = L"F1.00";
    m_strOption = L"EX1,G5,DA4";
}

int MemoryDriver::record(const char* pszName, UINT nMask, const std::vector<int>& fields, const char* pszExtra)
{
    // Holds just the name and the mask, such as "SetFilter 0x3"; the fields are joined to the
    // string afterwards, so their number is not bound by this size.
    char szLine[64];
    std::snprintf(szLine, sizeof szLine, "%s 0x%x", pszName, nMask);
    std::string line = szLine;
    for (int nField : fields) line += " " + std::to_string(nField);
    line += pszExtra;
    m_calls.push_back(line);
    // The line just added has index size() - 1, so m_nRefuseCall = 0 makes the first call return
    // 1, though it is still logged. The default -1 matches no index and refuses nothing.
    return static_cast<int>(m_calls.size()) - 1 == m_nRefuseCall ? 1 : 0;
}

int MemoryDriver::GetSetup(SetupParam& param) { return give(param, m_setup); }
int MemoryDriver::GetAveraging(AveragingParam& param) { return give(param, m_averaging); }
int MemoryDriver::GetFilter(FilterParam& param) { return give(param, m_filter); }
int MemoryDriver::GetMemory(MemoryParam& param) { return give(param, m_memory); }
int MemoryDriver::GetHarmonics(HarmonicsParam& param) { return give(param, m_harmonics); }
int MemoryDriver::GetUtility(UtilityParam& param) { return give(param, m_utility); }
int MemoryDriver::GetRange(RangeParam& param) { return give(param, m_range); }
int MemoryDriver::GetInput(InputParam& param) { return give(param, m_input); }
int MemoryDriver::GetWave(WaveParam& param) { return give(param, m_wave); }

int MemoryDriver::GetScaling(ScalingParam& param)
{
    if (param.m_nMask & eScaling_State) param.m_nState = m_nScalingState;
    // kValueBits[k] is the bit of the first element, and the shift by e reaches the others. There
    // is a single m_dValue, so when several value bits are set the last match stays.
    for (int k = 0; k < CScalingGroup::eKindCount; ++k)
        for (int e = 0; e < CScalingGroup::eElementCount; ++e)
            if (param.m_nMask & (CScalingGroup::kValueBits[k] << e)) param.m_dValue = m_scaling[k][e];
    return 0;
}

int MemoryDriver::GetDisplay(DisplayParam& param, int nItemSet)
{
    // A negative item set asks for the general display record; otherwise it indexes m_items and
    // must be 0 or 1.
    if (nItemSet < 0) return give(param, m_display);
    for (int d = 0; d < 4; ++d) {
        // The mask must equal a display's whole group: 0x30 selects display 1, while 0x10 alone
        // selects none and leaves the parameter as it came.
        if (param.m_nMask != kDisplayMasks[d]) continue;
        param.m_nFunction = m_items[nItemSet][d][0];
        param.m_nElement = m_items[nItemSet][d][1];
        if (param.m_nMask & eDisplay_Order) param.m_nOrder = m_items[nItemSet][d][2];
    }
    return 0;
}

int MemoryDriver::GetDAOutput(DAOutputParam& param)
{
    // The hour bit stands for the whole time, so minute and second are filled in with it.
    if (param.m_nMask & eDAOutput_Hour) {
        param.m_nHour = m_daTime.m_nHour;
        param.m_nMinute = m_daTime.m_nMinute;
        param.m_nSecond = m_daTime.m_nSecond;
    }
    // The channel is input from the caller, counted from 0 and below GetDAChannelCount().
    if (param.m_nMask & eDAOutput_Function) {
        param.m_nFunction = m_da[param.m_nChannel][0];
        param.m_nElement = m_da[param.m_nChannel][1];
    }
    return 0;
}

int MemoryDriver::GetNumeric(NumericParam& param)
{
    // Either list bit turns the whole request to m_list, even when normal bits are set as well.
    const bool bList = (param.m_nMask & (eNumeric_ListCount | eNumeric_ListItem)) != 0;
    const std::vector<NumericItem>& items = bList ? m_list : m_normal;
    if (param.m_nMask & (eNumeric_NormalCount | eNumeric_ListCount)) param.m_nCount = static_cast<int>(items.size());
    // An item request needs m_nIndex, counted from 0, to lie within the chosen vector; a count
    // request works on an empty one too.
    if (param.m_nMask & (eNumeric_NormalItem | eNumeric_ListItem)) {
        const NumericItem& item = items[static_cast<size_t>(param.m_nIndex)];
        param.m_nFunction = item.m_nFunction;
        param.m_nElement = item.m_nElement;
        param.m_nOrder = item.m_nOrder;
    }
    return 0;
}

int MemoryDriver::GetIntegrate(IntegrateParam& param)
{
    return give(param, m_integrate);
}

int MemoryDriver::SetSetup(SetupParam& p)
{
    // Fields are written whatever the mask says, so those outside it appear with the value they
    // happen to hold. Expected lines in tests depend on this order, here and in the other Set
    // calls.
    return record("SetSetup", p.m_nMask,
                  {p.m_nMeasureMode, p.m_nWiring, p.m_nUpdateRate, p.m_nSyncSource, p.m_nMath, p.m_nMaxHold});
}

int MemoryDriver::SetAveraging(AveragingParam& p)
{
    return record("SetAveraging", p.m_nMask, {p.m_nState, p.m_nType, p.m_nCount});
}

int MemoryDriver::SetFilter(FilterParam& p)
{
    return record("SetFilter", p.m_nMask, {p.m_nLineFilter, p.m_nFreqFilter});
}

int MemoryDriver::SetScaling(ScalingParam& p)
{
    char szValue[32];
    // The value goes in as extra text because record takes only integers. %g keeps six significant
    // digits and drops trailing zeros: 1.0 becomes "1" and 1234567 becomes "1.23457e+06".
    std::snprintf(szValue, sizeof szValue, " %g", p.m_dValue);
    return record("SetScaling", p.m_nMask, {p.m_nState}, szValue);
}

int MemoryDriver::SetDisplay(DisplayParam& p, int nItemSet)
{
    // The item set is no part of the record, so it is written first, right after the mask.
    return record("SetDisplay", p.m_nMask,
                  {nItemSet, p.m_nHarmonics, p.m_nFunction, p.m_nElement, p.m_nOrder, p.m_nMode, p.m_nResolution});
}

int MemoryDriver::SetMemory(MemoryParam& p)
{
    return record("SetMemory", p.m_nMask, {p.m_nPanel});
}

int MemoryDriver::SetHarmonics(HarmonicsParam& p)
{
    return record("SetHarmonics", p.m_nMask, {p.m_nElement, p.m_nOrder, p.m_nPllSource, p.m_nPllElement, p.m_nThd});
}

int MemoryDriver::SetDAOutput(DAOutputParam& p)
{
    return record("SetDAOutput", p.m_nMask,
                  {p.m_nHour, p.m_nMinute, p.m_nSecond, p.m_nChannel, p.m_nFunction, p.m_nElement});
}

int MemoryDriver::SetUtility(UtilityParam& p)
{
    return record("SetUtility", p.m_nMask, {p.m_nCrestFactor, p.m_bExpandMode});
}

int MemoryDriver::SetRange(RangeParam& p)
{
    return record("SetRange", p.m_nMask,
                  {p.m_nVoltageRange, p.m_nVoltageAuto, p.m_nCurrentRange, p.m_nCurrentExt, p.m_nCurrentAuto});
}

int MemoryDriver::SetNumeric(NumericParam& p)
{
    return record("SetNumeric", p.m_nMask, {p.m_nCount, p.m_nIndex, p.m_nFunction, p.m_nElement, p.m_nOrder});
}

int MemoryDriver::SetIntegrate(IntegrateParam& p)
{
    return record("SetIntegrate", p.m_nMask, {p.m_nMode, p.m_nHour, p.m_nMinute, p.m_nSecond});
}

int MemoryDriver::SetInput(InputParam& p)
{
    return record("SetInput", p.m_nMask,
                  {p.m_nRangeConfig, p.m_nVoltageEnable, p.m_nCurrentEnable, p.m_nExtEnable, p.m_nVoltageJump,
                   p.m_nCurrentJump, p.m_nExtJump});
}

int MemoryDriver::SetWave(WaveParam& p)
{
    return record("SetWave", p.m_nMask, {p.m_nObserve});
}

int MemoryDriver::TrendToNumeric(int nSlot)
{
    // This call cannot be refused, but its line takes an index in m_calls and so shifts the number
    // m_nRefuseCall needs for a later Set.
    m_calls.push_back("TrendToNumeric " + std::to_string(nSlot));
    return 0;
}
