/*
 * Answers driver queries from public fields, which the constructor fills with defaults and a test
 * may change before the call. The list getters append to the caller's vectors without clearing
 * them, GetSetup and GetRange overwrite all but the request mask, and the two trend calls just log
 * their arguments.
 */
#include "tests/support/FakeDriver.h"

#include <iterator>

namespace {

const ItemRow kFunctionRows[] = {
    {L"U", L"U", L"V", 0x20}, {L"I", L"I", L"A", 0x20}, {L"P", L"P", L"W", 0x20}, {L"Uk", L"U", L"V", 0x4020},
};

// Entry i here belongs with entry i of kBarUnits, and kBarScales keeps the same order, so a new
// bar item needs an entry in all three.
const wchar_t* const kBarNames[] = {L"U", L"I", L"P", L"PhiU", L"PhiI"};
const wchar_t* const kBarUnits[] = {L"V", L"A", L"W", L"deg", L"deg"};
const BarScaleRow kBarScales[] = {
    {0.1, 1000.0, L"U", L"V", 0},      {0.0001, 1.0, L"I", L"A", 0},      {0.1, 1000.0, L"P", L"W", 0},
    {-180.0, 180.0, L"PhiU", L"deg", 0}, {-180.0, 180.0, L"PhiI", L"deg", 0},
};

}  // namespace

FakeDriver::FakeDriver()
    : m_functions(std::begin(kFunctionRows), std::end(kFunctionRows)),
      m_barNames(std::begin(kBarNames), std::end(kBarNames)),
      m_barUnits(std::begin(kBarUnits), std::end(kBarUnits)),
      m_barScales(std::begin(kBarScales), std::end(kBarScales))
{
}

void FakeDriver::GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask)
{
    for (const ItemRow& row : m_functions)
    {
        // One shared bit is enough: the 0x4020 row is listed for a mask of 0x20 as well as for
        // 0x4000, and a mask of 0 lists nothing.
        if (row.m_nFlags & nCategoryMask)
            rows.push_back(row);
    }
}

void FakeDriver::GetBarItemList(std::vector<CString>& names, std::vector<CString>& units)
{
    names.insert(names.end(), m_barNames.begin(), m_barNames.end());
    units.insert(units.end(), m_barUnits.begin(), m_barUnits.end());
}

void FakeDriver::GetBarScaleDefault(std::vector<BarScaleRow>& rows)
{
    rows.insert(rows.end(), m_barScales.begin(), m_barScales.end());
}

void FakeDriver::GetElementList(std::vector<CString>& list, int nWithSum)
{
    for (int e = 0; e < m_nElements; ++e)
    {
        CString strElement;
        strElement.Format(L"%d", e + 1);
        list.push_back(strElement);
    }
    if (nWithSum && m_nElements > 1)
        list.push_back(L"SIGMA");
}

void FakeDriver::GetOrderList(std::vector<CString>& list, int nWithTotal)
{
    // In a list that was empty, "Total" takes position 0 and order k then sits at position k;
    // without it order k sits at k - 1.
    if (nWithTotal)
        list.push_back(L"Total");
    for (int k = 1; k <= m_nMaxOrder; ++k)
    {
        CString strOrder;
        strOrder.Format(L"%d", k);
        list.push_back(strOrder);
    }
}

int FakeDriver::TrendToNumeric(int nSlot)
{
    m_trendSlots.push_back(nSlot);
    return 0;
}

int FakeDriver::ResetTrendParam(int nTrace, int nFunction, int nElementPosition, int nOrder)
{
    m_trendParams.push_back({nTrace, nFunction, nElementPosition, nOrder});
    return 0;
}

int FakeDriver::GetSetup(SetupParam& param)
{
    // The next copy replaces the whole record, so the caller's mask is saved first and put back
    // after it.
    const UINT nMask = param.m_nMask;
    param = m_setup;
    param.m_nMask = nMask;
    return 0;
}

int FakeDriver::GetRange(RangeParam& param)
{
    const UINT nMask = param.m_nMask;
    param = m_range;
    param.m_nMask = nMask;
    return 0;
}

int FakeDriver::GetScaling(ScalingParam& param)
{
    if (param.m_nMask == 0x1)
        param.m_nState = m_nScalingState;
    for (int kind = 0; kind < 4; ++kind)
    {
        for (int e = 0; e < 3; ++e)
        {
            // Each kind has four bits from 0x10 up, and each element one of them: kind 1, element
            // 2 is (0x10 << 4) << 2 = 0x400. The test is for equality, so a mask with several bits
            // gets no value.
            if (param.m_nMask == ((0x10u << (4 * kind)) << e))
                param.m_dValue = m_dScaling[kind][e];
        }
    }
    return 0;
}

void FakeDriver::GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows)
{
    for (const RangeEntry& entry : m_voltageRanges)
    {
        entries.push_back(entry);
        rows.push_back(entry.m_nIndex);
    }
}

void FakeDriver::GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal)
{
    // Any non-zero nExternal selects the sensor ranges. The row numbers come from m_nIndex, not
    // from the place in the vector, so they may have gaps.
    for (const RangeEntry& entry : nExternal ? m_sensorRanges : m_currentRanges)
    {
        entries.push_back(entry);
        rows.push_back(entry.m_nIndex);
    }
}
