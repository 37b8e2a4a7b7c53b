// Full-scale values of the present ranges, with the instrument's scaling, for the vertical axes
// of the wave traces. The range reported with the newest reading wins over the driver's setting.
#include <cmath>
#include <vector>

#include "core/ConfigData.h"
#include "core/Format.h"
#include "drivers/Equipment.h"
#include "measure/Measure.h"
#include "core/AppServices.h"

namespace {

constexpr UINT kRangeAll = 0xFFFF;
constexpr UINT kScalingState = 0x1;
constexpr UINT kScalingVTRatio = 0x10;
constexpr UINT kScalingCTRatio = 0x100;
constexpr UINT kScalingFactor = 0x1000;
constexpr UINT kScalingSensorRatio = 0x10000;
constexpr int kElementCount = 3;

// The driver of the slot the views show, or null.
CEquipment* shownDriver(CConfigData& config, int& nSlot)
{
    const CAppServices* pApp = VxGetApp();
    nSlot = pApp ? pApp->m_nMeasureEquipment : 0;
    EquipmentParam param;
    if (nSlot < 0 || !config.GetEquipmentParam(static_cast<UINT>(nSlot), param))
        return nullptr;
    return param.m_pEquipment;
}

// The range block of the newest reading, when the slot has one at a known position.
const float* newestRangeBlock(int nSlot, int CMeasure::*pPosition)
{
    if (nSlot >= MEASURE_SLOT_COUNT || !g_pMeasureSlots[nSlot])
        return nullptr;
    const CMeasure& measure = *g_pMeasureSlots[nSlot];
    const int nPosition = measure.*pPosition;
    if (!measure.m_bPrimeData || measure.m_dqHistory.empty() || nPosition < 0)
        return nullptr;
    const std::vector<float>& values = measure.m_dqHistory.back().m_vecValue;
    if (values.size() < static_cast<size_t>(nPosition) + 3)
        return nullptr;
    return &values[nPosition];
}

// The value of the listed entry whose table row is the set range; the first entry when the set
// range is not listed (not valid for the present crest factor). False for an empty list.
bool listedRange(const std::vector<RangeEntry>& entries, const std::vector<int>& rows, int nRow, float& fRange)
{
    if (entries.empty())
        return false;
    fRange = entries[0].m_fValue;
    for (size_t i = 0; i < rows.size() && i < entries.size(); ++i)
    {
        if (rows[i] == nRow)
        {
            fRange = entries[i].m_fValue;
            break;
        }
    }
    return true;
}

float scaling(CEquipment* pDriver, UINT nMask, int* pnState = nullptr)
{
    ScalingParam param;
    param.m_nMask = nMask;
    pDriver->GetScaling(param);
    if (pnState)
        *pnState = param.m_nState;
    return ToSingle(param.m_dValue);
}

}  // namespace

bool CConfigData::GetVoltageRangeValue(int nElement, float* pfValue)
{
    int nSlot = 0;
    CEquipment* pDriver = shownDriver(*this, nSlot);
    if (!pDriver || nElement < 0 || nElement >= kElementCount)
        return false;

    float fRange = 0.0f;
    if (const float* pBlock = newestRangeBlock(nSlot, &CMeasure::m_nPosVoltageRange))
    {
        fRange = std::fabs(pBlock[2]);
    }
    else
    {
        RangeParam range;
        range.m_nMask = kRangeAll;
        pDriver->GetRange(range);
        std::vector<RangeEntry> entries;
        std::vector<int> rows;
        pDriver->GetVoltageRangeList(entries, rows);
        if (!listedRange(entries, rows, range.m_nVoltageRange, fRange))
            return false;
    }

    int nState = 0;
    scaling(pDriver, kScalingState, &nState);
    const float fVTRatio = scaling(pDriver, kScalingVTRatio << nElement);
    *pfValue = nState == 1 ? fVTRatio * fRange : fRange;
    return true;
}

bool CConfigData::GetCurrentRangeValue(int nElement, float* pfValue, double* pdScalingFactor)
{
    int nSlot = 0;
    CEquipment* pDriver = shownDriver(*this, nSlot);
    if (!pDriver || nElement < 0 || nElement >= kElementCount)
        return false;

    float fRange = 0.0f;
    int nExternal = 0;
    if (const float* pBlock = newestRangeBlock(nSlot, &CMeasure::m_nPosCurrentRange))
    {
        nExternal = static_cast<int>(pBlock[1]);
        fRange = std::fabs(pBlock[2]);
    }
    else
    {
        RangeParam range;
        range.m_nMask = kRangeAll;
        pDriver->GetRange(range);
        nExternal = range.m_nCurrentExt == 1 ? 1 : 0;
        std::vector<RangeEntry> entries;
        std::vector<int> rows;
        pDriver->GetCurrentRangeList(entries, rows, nExternal);
        if (!listedRange(entries, rows, range.m_nCurrentRange, fRange))
            return false;
    }

    int nState = 0;
    scaling(pDriver, kScalingState, &nState);
    const float fCTRatio = scaling(pDriver, kScalingCTRatio << nElement);
    const float fSensorRatio = scaling(pDriver, kScalingSensorRatio << nElement);  // mV/A
    // A sensor ratio of 0 has no full-scale current: the axis would be infinite.
    if (nExternal == 1 && fSensorRatio == 0.0f)
        return false;
    if (pdScalingFactor)
        *pdScalingFactor = scaling(pDriver, kScalingFactor << nElement);

    const float fFactor = nState == 1 ? fCTRatio : 1.0f;
    *pfValue = nExternal == 1 ? fFactor * fRange / (fSensorRatio / 1000.0f) : fFactor * fRange;
    return true;
}
