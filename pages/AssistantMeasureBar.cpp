/*
 * Shows harmonic bars of the displayed instrument's newest reading, one graph window per
 * switched-on entry of its bar setting row. Methods fetch that row through shownRow and give up or
 * fall back when there is none. Changes follow one path: the windows are laid out for the number
 * of shown entries, then updateGraph fills them from the row and the reading. WindowProc starts
 * this on equipment, setup and copy messages, while new data only refills the existing windows.
 */
#include "pages/AssistantMeasureBar.h"

#include <algorithm>
#include <vector>

#include "core/AppServices.h"
#include "config/ViewRepair.h"
#include "core/PrivateMessages.h"
#include "display/BarSetupDlg.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "measure/Measure.h"
#include "resources/pages/GraphViewsResource.h"
#include "pages/ViewValues.h"

namespace
{

const wchar_t kClassName[] = L"CAssistantMeasureBar";
constexpr UINT kTitleText = 10035;
constexpr int kBlockSize = 52;        // total, DC, orders 1..50
constexpr int kElementCount = 3;
constexpr int kLastPowerFunction = 2; // U, I and P; the phase angles follow
constexpr int kLogScale = 1;
constexpr float kDefaultUpper = 100.0f;
constexpr float kDefaultLower = -100.0f;

} // namespace

CAssistantMeasureBar::CAssistantMeasureBar()
    : CMeasureGraphView(IDD_MEASURE_BAR, eMeasureViewKind_Bar, kTitleText, GWS_BAR, BAR_COUNT)
{
}

// Points into the live view setting, so writes through it take effect at once. Null when no view
// setting is shown, which callers must test.
BarSetting* CAssistantMeasureBar::shownRow()
{
    int nSlot = 0;
    ViewSetting* pView = shownViewSetting(nSlot);
    return pView ? &pView->m_Bar[nSlot] : nullptr;
}

void CAssistantMeasureBar::OnInitialUpdate()
{
    CMeasureGraphView::OnInitialUpdate();
    layoutGraph(getGraphCount() - 1);
    resetScaleType();
    updateGraph();
}

int CAssistantMeasureBar::getGraphCount()
{
    const BarSetting* pRow = shownRow();
    if (!pRow)
        return 1;
    // Counts only entries equal to 1, whereas updateGraph takes any nonzero value as on. The flags
    // must therefore stay 0 or 1.
    const int nCount = static_cast<int>(std::count(std::begin(pRow->m_bOn), std::end(pRow->m_bOn), 1));
    // At least one window remains when nothing is on, so layoutGraph gets 0 and not -1; three
    // shown entries give 2.
    return std::max(nCount, 1);
}

// Runs when the page opens and when the equipment changes, not after Apply or a load, so a scale
// type chosen or loaded there survives until then.
void CAssistantMeasureBar::resetScaleType()
{
    BarSetting* pRow = shownRow();
    if (!pRow || !LookupEquipment(ShownEquipmentSlot(), kClassName, L"getParam"))
        return;
    for (int i = 0; i < BAR_COUNT; ++i)
    {
        const int nFunction = pRow->m_nFunction[i];
        pRow->m_nYScaleType[i] = nFunction >= 0 && nFunction <= kLastPowerFunction ? kLogScale : 0;
    }
}

void CAssistantMeasureBar::changeEquipment()
{
    layoutGraph(getGraphCount() - 1);
    resetScaleType();
    updateGraph();
}

void CAssistantMeasureBar::updateGraph()
{
    const int nSlot = ShownEquipmentSlot();
    const BarSetting* pRow = shownRow();
    CEquipment* pDriver = LookupEquipment(nSlot, kClassName, L"updateGraph");
    if (!pRow || !pDriver)
        return;
    std::vector<BarScaleRow> defaults;
    pDriver->GetBarScaleDefault(defaults);
    // Only fitted elements have a block in the reading, so their number is the stride from one
    // function to the next.
    int nElements = 0;
    for (int e = 0; e < kElementCount; ++e)
        nElements += pDriver->HasElement(e) ? 1 : 0;
    const CMeasure* pMeasure = SlotMeasure(nSlot);
    const CMeasureData* pNewest = pMeasure ? NewestReading(*pMeasure) : nullptr;

    // i walks the setting entries and w the windows. With entries 0 and 3 on, entry 3 lands in
    // window 1 but keeps trace number 3.
    int w = 0;
    for (int i = 0; i < BAR_COUNT && w < m_nGraphCount; ++i)
    {
        const int nFunction = pRow->m_nFunction[i];
        const bool bKnownFunction = nFunction >= 0 && nFunction < static_cast<int>(defaults.size());
        float fUpper = kDefaultUpper;
        float fLower = kDefaultLower;
        if (bKnownFunction)
        {
            fUpper = static_cast<float>(defaults[static_cast<size_t>(nFunction)].m_dUpper);
            fLower = static_cast<float>(defaults[static_cast<size_t>(nFunction)].m_dLower);
        }
        CGraphWindow& graph = m_Graph[w];
        graph.m_mapTrace.clear();
        if (pRow->m_bOn[i] == 0)
            continue;  // the next shown entry takes this window
        // Without harmonic data the entry still uses up its window, which stays without a trace.
        if (!pMeasure || !pMeasure->m_bPrimeData)
        {
            graph.Invalidate();
            ++w;
            continue;
        }
        graph.m_bShowText = 1;
        graph.AddTrace(i, static_cast<COLORREF>(pRow->m_nColor[i]), pRow->m_bOn[i]);
        graph.SetTraceScale(i, fUpper, fLower);

        const int nElement = pRow->m_nElement[i];
        if (!bKnownFunction || nElement < 0 || nElement >= kElementCount || !pDriver->HasElement(nElement))
        {
            graph.m_BarData.clear();
        }
        else if (pNewest && pMeasure->m_nPosHarmonics >= 0)
        {
            // Blocks are ordered by function, then by fitted element. With three elements,
            // function 1 and list index 2 start 52 * (1 * 3 + 2) = 260 values after
            // m_nPosHarmonics.
            const int nPos = pMeasure->m_nPosHarmonics +
                             kBlockSize * (nFunction * nElements + pDriver->GetElementListIndex(nElement));
            if (ReadingHoldsBlock(*pNewest, nPos, kBlockSize))
                graph.SetBarData(*pNewest, nPos, kBlockSize);
        }
        graph.Invalidate(TRUE);
        ++w;
    }
}

void CAssistantMeasureBar::takeOverChange()
{
    layoutGraph(getGraphCount() - 1);
    updateGraph();
    if (BarSetting* pRow = shownRow())
        pRow->m_bChanged = 0;
}

void CAssistantMeasureBar::OnBnClickedButtonSetup()
{
    BarSetting* pRow = shownRow();
    if (isMeasuring() || !pRow)
        return;
    // Apply can change the row while the dialog is open, so Cancel needs this copy to undo it.
    const BarSetting saved = *pRow;
    CBarSetupDlg dialog(this);
    m_bApplied = 0;
    if (dialog.DoModal() == IDCANCEL)
    {
        if (m_bApplied == 0)
            return;
        *pRow = saved;
        pRow->m_bChanged = m_bApplied;
        takeOverChange();
        return;
    }
    if (pRow->m_bChanged != 0)
        takeOverChange();
}

// The order of these calls is the stored layout. Function and element are not part of it, so a
// load leaves the row's current ones in place.
void CAssistantMeasureBar::exchangeViewSetting(CArchive& ar)
{
    BarSetting* pRow = shownRow();
    if (!pRow)
        return;
    exchangeField(ar, pRow->m_nStartOrder);
    exchangeField(ar, pRow->m_nEndOrder);
    for (int i = 0; i < BAR_COUNT; ++i)
    {
        exchangeField(ar, pRow->m_bOn[i]);
        exchangeField(ar, pRow->m_fVZoom[i]);
        exchangeField(ar, pRow->m_nYScaleType[i]);
        exchangeField(ar, pRow->m_nColor[i]);
    }
}

void CAssistantMeasureBar::repairLoadedSetting()
{
    BarSetting* pRow = shownRow();
    if (!pRow)
        return;
    // Brings any nonzero flag to 1, since getGraphCount would otherwise miss an entry that
    // updateGraph draws.
    for (BOOL& bOn : pRow->m_bOn)
        bOn = bOn != 0 ? 1 : 0;
    RepairBarOrders(*pRow);
}

void CAssistantMeasureBar::applyLoadedSetting()
{
    layoutGraph(getGraphCount() - 1);
    updateGraph();
}

LRESULT CAssistantMeasureBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_NotifyMeasureStart:
    case eMessage_MeasureStopped:
        return 1;
    case eMessage_ChangeEquipment:
        changeEquipment();
        return 1;
    case eMessage_ApplySetup:
        // Must be read before takeOverChange, which clears the flag; the setup handler uses it on
        // Cancel to tell whether there is anything to undo.
        if (BarSetting* pRow = shownRow())
            m_bApplied = pRow->m_bChanged;
        takeOverChange();
        return 1;
    case eMessage_CopyEquipmentSetting:
        // The copy comes first because changeEquipment derives window count and scale types from
        // the row.
        if (BarSetting* pRow = shownRow())
            *pRow = DisplayConfigData()->m_ViewSetting.m_Bar[0];
        changeEquipment();
        return 1;
    case eMessage_UpdateData:
        updateGraph();
        return 1;
    default:
        return CMeasureGraphView::WindowProc(message, wParam, lParam);
    }
}
