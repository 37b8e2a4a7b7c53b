/*
 * Plots measured items as scrolling traces, each fed from the newest reading of the instrument
 * slot it names. A data notice reaches updateGraph through WindowProc, which fetches each trace's
 * value, widens its automatic scale and appends a point to the queue of the window that draws it.
 * The slots' drivers and name lists are cached in m_Equipment and must be loaded before the first
 * draw. The settings live in the shared configuration, where the setup dialog and file loading
 * change them in place. Emptying m_MinMax together with the queues is what makes the next update
 * start new extremes.
 */
#include "pages/AssistantMeasureTrend.h"

#include <cmath>
#include <limits>

#include "core/AppServices.h"
#include "config/ViewRepair.h"
#include "core/PrivateMessages.h"
#include "display/EquipmentLookup.h"
#include "display/TrendSetupDlg.h"
#include "drivers/Equipment.h"
#include "measure/Measure.h"
#include "pages/ViewValues.h"
#include "resources/pages/GraphViewsResource.h"

namespace
{

constexpr UINT kTitleText = 10034;
constexpr UINT kRangeAll = 0xFFFF;
constexpr int kNumericFunctions = 0x20;
constexpr int kTrendItemOffset = 200;  // trace i is numeric item 201 + i

// The listed value of the range whose table row is nRow; 0 when it is not listed.
float listedRange(const std::vector<RangeEntry>& entries, const std::vector<int>& rows, int nRow)
{
    // The two lists are parallel: with rows {2, 4, 5}, row 4 returns the value of entries[1]. The
    // shorter list ends the search.
    for (size_t k = 0; k < rows.size() && k < entries.size(); ++k)
    {
        if (rows[k] == nRow)
            return entries[k].m_fValue;
    }
    return 0.0f;
}

// A maintenance user's trace of a peak function plots a figure of the reading timing instead: the
// late passes, the warning-mask countdown or the wait for the reading.
bool maintenanceFigure(const CString& strFunction, const CMeasureData& record, float& fValue)
{
    // The names must match exactly, including case. The mask count passes through UINT, so a
    // negative count would plot as a large positive number: -1 becomes about 4.29E+9.
    if (strFunction == L"Uppeak")
        fValue = static_cast<float>(record.m_nWarningCount);
    else if (strFunction == L"Umpeak")
        fValue = static_cast<float>(static_cast<UINT>(record.m_nMaskCount));
    else if (strFunction == L"Ippeak")
        fValue = static_cast<float>(record.m_nWaitTime);
    else
        return false;
    return true;
}

} // namespace

TrendRanges TrendDefaultRanges(CEquipment* pDriver)
{
    TrendRanges ranges;
    RangeParam range;
    range.m_nMask = kRangeAll;
    pDriver->GetRange(range);
    ranges.m_nExternal = range.m_nCurrentExt;
    std::vector<RangeEntry> entries;
    std::vector<int> rows;
    // The last argument asks for the external list only when the setting is exactly 1; other
    // values give 0.
    pDriver->GetCurrentRangeList(entries, rows, range.m_nCurrentExt == 1 ? 1 : 0);
    ranges.m_fCurrent = listedRange(entries, rows, range.m_nCurrentRange);
    // Both lists are emptied before they are used again, because a current range left in front
    // with the same row number would be found before the voltage range.
    entries.clear();
    rows.clear();
    pDriver->GetVoltageRangeList(entries, rows);
    ranges.m_fVoltage = listedRange(entries, rows, range.m_nVoltageRange);
    return ranges;
}

CAssistantMeasureTrend::CAssistantMeasureTrend()
    : CMeasureGraphView(IDD_MEASURE_TREND, eMeasureViewKind_Trend, kTitleText, GWS_TREND, GRAPH_WINDOW_MAX)
{
}

// The pointer leads into the shared configuration, so a write through it changes the live setting.
// It is null while there is no configuration, which callers have to check.
TrendSetting* CAssistantMeasureTrend::trendRow()
{
    CConfigData* pConfig = DisplayConfigData();
    return pConfig ? &pConfig->m_ViewSetting.m_Trend : nullptr;
}

int CAssistantMeasureTrend::lastGraph()
{
    const TrendSetting* pTrend = trendRow();
    return pTrend ? pTrend->m_nWindows : 0;
}

void CAssistantMeasureTrend::OnInitialUpdate()
{
    CMeasureGraphView::OnInitialUpdate();
    // The slots come before the draw: updateGraph returns at once while slot 0 has no driver in
    // m_Equipment.
    loadEquipmentList();
    layoutGraph(lastGraph());
    updateGraph(false);
}

// Fills the slot cache from the front and stops at the first slot without a driver, so with slots
// 0 and 2 occupied and slot 1 empty, slot 2 is not loaded. The lists are cleared first so that
// loading again cannot duplicate names.
void CAssistantMeasureTrend::loadEquipmentList()
{
    CConfigData* pConfig = DisplayConfigData();
    for (int nSlot = 0; pConfig && nSlot < VIEW_SLOT_COUNT; ++nSlot)
    {
        TrendEquipment& equipment = m_Equipment[nSlot];
        if (!pConfig->GetEquipmentParam(static_cast<UINT>(nSlot), equipment.m_Param) || !equipment.m_Param.m_pEquipment)
            break;
        equipment.m_bValid = true;
        equipment.m_Functions.clear();
        equipment.m_Elements.clear();
        equipment.m_Orders.clear();
        CEquipment* pDriver = equipment.m_Param.m_pEquipment;
        pDriver->GetFunctionList(equipment.m_Functions, kNumericFunctions);
        pDriver->GetElementList(equipment.m_Elements, 1);
        pDriver->GetOrderList(equipment.m_Orders, 1);
    }
}

// The maintenance figures take precedence; a function that has none, or an index outside the list,
// falls through to the ordinary item. The slot is checked here because it indexes m_Equipment.
bool CAssistantMeasureTrend::traceValue(int nTrace, int nSlot, const CMeasure& measure, const CMeasureData& record,
                                        float& fValue) const
{
    const CConfigData* pConfig = DisplayConfigData();
    const TrendSetting* pTrend = trendRow();
    if (pConfig && pConfig->m_bMaintenance && pTrend && nSlot >= 0 && nSlot < VIEW_SLOT_COUNT)
    {
        const std::vector<ItemRow>& functions = m_Equipment[nSlot].m_Functions;
        const int nFunction = pTrend->m_nFunction[nTrace];
        if (nFunction >= 0 && nFunction < static_cast<int>(functions.size()) &&
            maintenanceFigure(functions[static_cast<size_t>(nFunction)].m_pszName, record, fValue))
            return true;
    }
    // The item index counts from 0: trace 0 reads index 200, which is item 201, and trace 13 reads
    // index 213, item 214.
    return ReadingValue(record, measure.m_nPosNumeric, kTrendItemOffset + nTrace, fValue);
}

// Rebuilds the traces and scales of the windows laid out, and with bNewData also moves the trend
// on by one point. A redraw after a settings change must pass false, or it would add a point that
// no reading supplied.
void CAssistantMeasureTrend::updateGraph(bool bNewData)
{
    CEquipment* pMaster = m_Equipment[0].m_Param.m_pEquipment;
    const TrendSetting* pTrend = trendRow();
    if (!pMaster || !pTrend)
        return;
    // Noted before the assignment below, since the zero pairs it fills in are placeholders and not
    // measured extremes.
    const bool bFirst = m_MinMax.empty();
    if (bFirst)
        m_MinMax.assign(TREND_CHANNEL_COUNT, {0.0f, 0.0f});
    const TrendRanges defaults = TrendDefaultRanges(pMaster);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();

    for (int g = 0; g < m_nGraphCount; ++g)
    {
        CGraphWindow& graph = m_Graph[g];
        graph.m_mapTrace.clear();
        for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
        {
            const int nSlot = pTrend->m_nVQID[i];
            const CMeasure* pMeasure = SlotMeasure(nSlot);
            const CMeasureData* pRecord = pMeasure ? NewestReading(*pMeasure) : nullptr;
            // The master's ranges unless the trace's own reading carries them.
            ValueFormatItem ranges = {};
            ranges.m_fVoltageRange = defaults.m_fVoltage;
            ranges.m_fCurrentRange = defaults.m_fCurrent;
            ranges.m_nExternal = defaults.m_nExternal;
            float fValue = kNoData;
            bool bValue = false;
            if (pRecord)
            {
                // Replaces the master's ranges with those of the trace's own reading where that
                // reading carries them, so it has to follow the defaults above.
                SetRangeContext(ranges, *pMeasure, *pRecord);
                bValue = traceValue(i, nSlot, *pMeasure, *pRecord, fValue);
                // A failed call may have written to fValue, so the no-data value is set again.
                if (!bValue)
                    fValue = kNoData;
            }
            // Set before the window test, so a window that holds no trace takes the grid and scale
            // text settings too.
            graph.m_nGridMode = pTrend->m_nGraticule == 1 ? CGraphWindow::eGrid_Dotted : CGraphWindow::eGrid_None;
            graph.m_bShowText = pTrend->m_bYScale;
            if (pTrend->m_nWindow[i] != g)
                continue;

            graph.AddTrace(i, static_cast<COLORREF>(pTrend->m_nColor[i]), pTrend->m_bOn[i]);
            float fUpper = static_cast<float>(pTrend->m_dUpper[i]);
            float fLower = static_cast<float>(pTrend->m_dLower[i]);
            if (pTrend->m_bAutoRange == 1)
            {
                // The extremes cover all values since the last reset, not just the queued ones, so
                // points leaving the queue do not narrow the scale: 3, 7 and 5 give limits 7 and
                // 3. On the first pass the value itself replaces the zero pair; otherwise a first
                // value of 5 would be scaled down to 0.
                std::pair<float, float>& minMax = m_MinMax[static_cast<size_t>(i)];
                if (bValue)
                {
                    if (bFirst)
                        minMax = {fValue, fValue};
                    minMax.first = maxValidValue(minMax.first, fValue);
                    minMax.second = minValidValue(minMax.second, fValue);
                    fUpper = minMax.first;
                    fLower = minMax.second;
                }
                else
                {
                    // The stored extremes are left alone, so the earlier scale returns with the
                    // next value.
                    fUpper = fLower = fNaN;
                }
            }
            if (nSlot >= 0 && nSlot < VIEW_SLOT_COUNT)
            {
                // These ranges are kept per slot, not per trace: when a window draws several
                // traces of one slot, the last of them sets the ranges.
                ValueFormatItem& item = graph.m_ValueItem[nSlot];
                item.m_fVoltageRange = ranges.m_fVoltageRange;
                item.m_fCurrentRange = ranges.m_fCurrentRange;
                item.m_nExternal = ranges.m_nExternal;
            }
            if (bNewData)
            {
                std::deque<float>& queue = graph.m_TrendData[i];
                // The oldest point goes first, so the 101st value drops the first. A trace without
                // a value still queues kNoData, which keeps the traces in step along the time
                // axis.
                if (queue.size() >= kQueueLength)
                    queue.pop_front();
                queue.push_back(fValue);
            }
            graph.SetTraceScale(i, fUpper, fLower);
        }
        graph.Invalidate(TRUE);
    }
}

void CAssistantMeasureTrend::clearTrendData(int nState)
{
    // The state tested is the previous one. The trend survives only when the same state comes
    // again and it is not 1: 2 after 2 keeps it, while 1 after 1 or 2 after 1 empties it.
    if (m_nMeasureState == 1 || m_nMeasureState != nState)
    {
        for (CGraphWindow& graph : m_Graph)
        {
            for (std::deque<float>& queue : graph.m_TrendData)
                queue.clear();
        }
        m_MinMax.clear();
    }
    m_nMeasureState = nState;
}

// Runs the setup dialog, which can write the settings while still open: Apply arrives in
// WindowProc and sets m_bApplied. Cancel therefore has to undo what Apply wrote, while Cancel
// without an Apply leaves settings and trend alone.
void CAssistantMeasureTrend::OnBnClickedButtonSetup()
{
    TrendSetting* pTrend = trendRow();
    if (isMeasuring() || !pTrend)
        return;
    const TrendSetting saved = *pTrend;
    CTrendSetupDlg dialog(this);
    m_bApplied = 0;
    if (dialog.DoModal() == IDCANCEL)
    {
        if (m_bApplied == 0)
            return;
        // The instruments compute the restored items again.
        *pTrend = saved;
        pTrend->m_bChanged = 1;
        CConfigData* pConfig = DisplayConfigData();
        for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
        {
            const int nSlot = pTrend->m_nVQID[i];
            if (nSlot < 0 || nSlot >= VIEW_SLOT_COUNT || !m_Equipment[nSlot].m_Param.m_pEquipment)
                continue;
            // Restoring the row is not enough, as the driver was given the applied items; the
            // channel's slot and its function, element and order are set back as well.
            pConfig->m_mapTrendChannelEquipment[i] = nSlot;
            m_Equipment[nSlot].m_Param.m_pEquipment->ResetTrendParam(i, pTrend->m_nFunction[i], pTrend->m_nElement[i],
                                                                     pTrend->m_nOrder[i]);
        }
    }
    else
    {
        // Must be worked out before the flag is raised below: otherwise OK without a change would
        // look like a change and empty the trend.
        m_bApplied = pTrend->m_bChanged == 1 || m_bApplied == 1 ? 1 : 0;
        pTrend->m_bChanged = 1;
    }
    // Settings written during the dialog, by OK or by Apply, start the trend afresh.
    if (m_bApplied != 0)
        clearTrendData(1);
    m_bApplied = 0;
    layoutGraph(pTrend->m_nWindows);
    updateGraph(false);
    pTrend->m_bChanged = 0;
}

// Loads or stores through the same sequence of calls, so the order of the fields is the file
// format. The slot, function, element and order of a trace are not part of it, so loading changes
// how traces look and not what they measure.
void CAssistantMeasureTrend::exchangeViewSetting(CArchive& ar)
{
    TrendSetting* pTrend = trendRow();
    if (!pTrend)
        return;
    exchangeField(ar, pTrend->m_bAutoRange);
    exchangeField(ar, pTrend->m_nWindows);
    exchangeField(ar, pTrend->m_nGraticule);
    exchangeField(ar, pTrend->m_bYScale);
    for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
    {
        exchangeField(ar, pTrend->m_bOn[i]);
        exchangeField(ar, pTrend->m_dUpper[i]);
        exchangeField(ar, pTrend->m_dLower[i]);
        exchangeField(ar, pTrend->m_nColor[i]);
        exchangeField(ar, pTrend->m_nWindow[i]);
    }
}

void CAssistantMeasureTrend::repairLoadedSetting()
{
    TrendSetting* pTrend = trendRow();
    if (!pTrend)
        return;
    // The window count is repaired first because each trace's window is then checked against it.
    pTrend->m_nWindows = RepairGraphWindows(pTrend->m_nWindows);
    for (int& nWindow : pTrend->m_nWindow)
        nWindow = RepairGraphWindow(nWindow, pTrend->m_nWindows);
}

void CAssistantMeasureTrend::applyLoadedSetting()
{
    layoutGraph(lastGraph());
    updateGraph(false);
}

LRESULT CAssistantMeasureTrend::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_NotifyMeasureStart:
        clearTrendData(static_cast<int>(lParam));
        return 1;
    case eMessage_MeasureStopped:
    case eMessage_ChangeEquipment:
    case eMessage_CopyEquipmentSetting:
        return 1;
    case eMessage_ApplySetup:
        if (TrendSetting* pTrend = trendRow())
        {
            // Recorded before the flag is cleared, as the Cancel path of the open dialog relies on
            // it to know that there is something to restore.
            m_bApplied = pTrend->m_bChanged;
            layoutGraph(pTrend->m_nWindows);
            updateGraph(false);
            pTrend->m_bChanged = 0;
        }
        return 1;
    case eMessage_UpdateData:
        updateGraph(true);
        return 1;
    default:
        return CMeasureGraphView::WindowProc(message, wParam, lParam);
    }
}
