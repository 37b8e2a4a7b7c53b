/*
 * Gives the measurement views checked access to slots and readings, and picks the message for a
 * file that could not be created. ReadingValue does the bounds test for single values, and
 * SetRangeContext relies on it to pass over ranges a reading lacks.
 */
#include "pages/ViewValues.h"

#include <cmath>

#include "drivers/DriverRows.h"
#include "framework/File.h"
#include "measure/Measure.h"

namespace
{

constexpr UINT kMessageFolderMissing = 614;
constexpr UINT kMessageReadOnly = 615;

} // namespace

const CMeasureData* NewestReading(const CMeasure& measure)
{
    // Points into the history, so it must not be used after that entry is removed.
    return measure.m_dqHistory.empty() ? nullptr : &measure.m_dqHistory.back();
}

bool ReadingValue(const CMeasureData& reading, int nPos, int nOffset, float& fValue)
{
    // Negative numbers are refused before the cast, which would turn them into huge indexes.
    // Adding as size_t avoids an int overflow. On false, fValue is left unchanged.
    if (nPos < 0 || nOffset < 0)
        return false;
    const size_t nIndex = static_cast<size_t>(nPos) + static_cast<size_t>(nOffset);
    if (nIndex >= reading.m_vecValue.size())
        return false;
    fValue = reading.m_vecValue[nIndex];
    return true;
}

CMeasure* SlotMeasure(int nSlot)
{
    return nSlot >= 0 && nSlot < MEASURE_SLOT_COUNT ? g_pMeasureSlots[nSlot] : nullptr;
}

void SetRangeContext(ValueFormatItem& item, const CMeasure& measure, const CMeasureData& reading)
{
    // Inside a range group of three values: the external-sensor flag, then the range.
    constexpr int kRangeSensorOffset = 1;
    constexpr int kRangeValueOffset = 2;
    float fValue = 0;
    // A value missing from the reading leaves the item's field as it was.
    if (ReadingValue(reading, measure.m_nPosVoltageRange, kRangeValueOffset, fValue))
        item.m_fVoltageRange = std::fabs(fValue);
    // A flag beyond what an int holds (or not a number) is no flag.
    if (ReadingValue(reading, measure.m_nPosCurrentRange, kRangeSensorOffset, fValue))
        item.m_nExternal = std::fabs(fValue) < 2.0e9f ? static_cast<int>(fValue) : 0;
    if (ReadingValue(reading, measure.m_nPosCurrentRange, kRangeValueOffset, fValue))
        item.m_fCurrentRange = std::fabs(fValue);
}

bool ReadingHoldsBlock(const CMeasureData& reading, int nPos, int nCount)
{
    // A block may end exactly at the last value: position 8 with count 2 fits ten values.
    return nPos >= 0 && nCount >= 0 &&
           static_cast<size_t>(nPos) + static_cast<size_t>(nCount) <= reading.m_vecValue.size();
}

UINT FileCreateFailureMessage(const CString& strPath)
{
    CFile file;
    // Meant for use after creating the file has failed. If the path can be read, the file exists
    // and merely refuses writing; otherwise the folder is reported as missing.
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return kMessageFolderMissing;
    file.Close();
    return kMessageReadOnly;
}
