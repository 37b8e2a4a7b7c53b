#include "pages/ViewValues.h"

#include "framework/File.h"
#include "measure/Measure.h"

namespace
{

constexpr UINT kMessageFolderMissing = 614;
constexpr UINT kMessageReadOnly = 615;

} // namespace

CMeasure* MeasureOfSlot(int nSlot)
{
    return nSlot >= 0 && nSlot < MEASURE_SLOT_COUNT ? g_pMeasureSlots[nSlot] : nullptr;
}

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

bool ReadingHoldsBlock(const CMeasureData& reading, int nPos, int nCount)
{
    return nPos >= 0 && nCount >= 0 &&
           static_cast<size_t>(nPos) + static_cast<size_t>(nCount) <= reading.m_vecValue.size();
}

UINT FileCreateFailureMessage(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return kMessageFolderMissing;
    file.Close();
    return kMessageReadOnly;
}
