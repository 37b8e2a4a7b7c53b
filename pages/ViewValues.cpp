#include "pages/ViewValues.h"

#include <cmath>

namespace
{
// Inside a range group of three values: the external-sensor flag, then the range.
constexpr int kRangeSensorOffset = 1;
constexpr int kRangeValueOffset = 2;
}

CMeasure* SlotMeasure(int nSlot)
{
    return nSlot >= 0 && nSlot < MEASURE_SLOT_COUNT ? g_pMeasureSlots[nSlot] : nullptr;
}

const CMeasureData* NewestReading(const CMeasure* pMeasure)
{
    return pMeasure != nullptr && !pMeasure->m_dqHistory.empty() ? &pMeasure->m_dqHistory.back() : nullptr;
}

bool ReadingValue(const CMeasureData& reading, int nPosition, int nOffset, float& fValue)
{
    if (nPosition < 0 || nOffset < 0)
        return false;
    const size_t nIndex = static_cast<size_t>(nPosition) + static_cast<size_t>(nOffset);
    if (nIndex >= reading.m_vecValue.size())
        return false;
    fValue = reading.m_vecValue[nIndex];
    return true;
}

void SetRangeContext(ValueFormatItem& item, const CMeasure& measure, const CMeasureData& reading)
{
    float fValue = 0;
    if (ReadingValue(reading, measure.m_nPosVoltageRange, kRangeValueOffset, fValue))
        item.m_fVoltageRange = std::fabs(fValue);
    // A flag beyond what an int holds (or not a number) is no flag.
    if (ReadingValue(reading, measure.m_nPosCurrentRange, kRangeSensorOffset, fValue))
        item.m_nExternal = std::fabs(fValue) < 2.0e9f ? static_cast<int>(fValue) : 0;
    if (ReadingValue(reading, measure.m_nPosCurrentRange, kRangeValueOffset, fValue))
        item.m_fCurrentRange = std::fabs(fValue);
}
