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

const CMeasureData* NewestRecord(int nSlot)
{
    const CMeasure* pMeasure = MeasureOfSlot(nSlot);
    return pMeasure && !pMeasure->m_dqHistory.empty() ? &pMeasure->m_dqHistory.back() : nullptr;
}

bool ReadRecordValue(const CMeasureData& record, int nPos, float& fValue)
{
    if (!RecordHoldsBlock(record, nPos, 1))
        return false;
    fValue = record.m_vecValue[static_cast<size_t>(nPos)];
    return true;
}

bool RecordHoldsBlock(const CMeasureData& record, int nPos, int nCount)
{
    return nPos >= 0 && nCount >= 0 && static_cast<size_t>(nPos) + static_cast<size_t>(nCount) <= record.m_vecValue.size();
}

UINT FileCreateFailureMessage(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return kMessageFolderMissing;
    file.Close();
    return kMessageReadOnly;
}
