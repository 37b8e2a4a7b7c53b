#include "pages/ViewValues.h"

#include "measure/Measure.h"

const CMeasureData* NewestReading(const CMeasure& measure)
{
    return measure.m_dqHistory.empty() ? nullptr : &measure.m_dqHistory.back();
}

bool ReadingValue(const CMeasureData& reading, int nPos, int nOffset, float& fValue)
{
    if (nPos < 0 || nOffset < 0)
        return false;
    const size_t nIndex = static_cast<size_t>(nPos) + static_cast<size_t>(nOffset);
    if (nIndex >= reading.m_vecValue.size())
        return false;
    fValue = reading.m_vecValue[nIndex];
    return true;
}
