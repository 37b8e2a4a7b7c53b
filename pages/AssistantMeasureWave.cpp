/*
 * Draws the sampled voltage and current curves of the shown instrument and exports them as CSV.
 * WindowProc turns notices into redraws: new data calls updateGraph alone, while a change of
 * settings or instrument lays out the windows first. The settings row belongs to the shown slot
 * and is fetched anew by each method, since the slot can change between calls. Its observe value
 * also exists in the instrument, so it is read back before the dialog opens and sent only when a
 * caller passes true.
 */
#include "pages/AssistantMeasureWave.h"

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/WholeFile.h"
#include "config/ViewRepair.h"
#include "core/PrivateMessages.h"
#include "display/EquipmentLookup.h"
#include "display/WaveSetupDlg.h"
#include "drivers/Equipment.h"
#include "measure/Measure.h"
#include "pages/ViewValues.h"
#include "resources/pages/GraphViewsResource.h"
#include "shell/VoltaryxApp.h"

namespace
{

const wchar_t kClassName[] = L"CAssistantMeasureWave";
constexpr UINT kTitleText = 10033;
constexpr UINT kAllFields = 0xFFFF;
constexpr UINT kObserveField = 0x1;
constexpr int kHighCrestFactor = 6;
constexpr int kCrestFactor = 3;
constexpr float kUnknownRange = 100.0f;
const wchar_t* const kChannelNames[WAVE_CHANNEL_COUNT] = {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"};

// Channels come in pairs, voltage then current, so dividing by 2 gives the element: 0 and 1 belong
// to element 0, 4 and 5 to element 2. Without a driver no channel has an element.
bool hasElementOf(CEquipment* pDriver, int nChannel)
{
    return pDriver && pDriver->HasElement(nChannel / 2);
}

// The crest factor the automatic scales are drawn with: 3 unless the instrument says 6.
int crestFactor(CEquipment* pDriver)
{
    UtilityParam utility;
    utility.m_nMask = kAllFields;
    pDriver->GetUtility(utility);
    return utility.m_nCrestFactor == kHighCrestFactor ? kHighCrestFactor : kCrestFactor;
}

} // namespace

// Builds the export text: a title line, the channel names, then a fixed number of numbered sample
// rows. A channel gets a column when its element's bit is set and it has samples: mask 5, binary
// 101, allows U1, I1, U3 and I3.
std::string WaveformCsvText(const std::vector<CMeasureData>& records, int nElementMask)
{
    std::vector<const std::vector<float>*> written;
    CString strText = L"Waveform Data\r\nItem";
    for (int k = 0; k < WAVE_CHANNEL_COUNT && k < static_cast<int>(records.size()); ++k)
    {
        const std::vector<float>& samples = records[static_cast<size_t>(k)].m_vecValue;
        if ((nElementMask & (1 << (k / 2))) == 0 || samples.empty())
            continue;
        // The names and the pointers are added together, so the sample rows below follow the order
        // of the headings.
        written.push_back(&samples);
        strText += L",";
        strText += kChannelNames[k];
    }
    strText += L"\r\n";
    CString strField;
    for (int r = 0; r < CAssistantMeasureWave::kSampleCount; ++r)
    {
        strField.Format(L"%d", r + 1);
        strText += strField;
        for (const std::vector<float>* pSamples : written)
        {
            strText += L",";
            // The comma is written even past the end of a shorter record, which leaves an empty
            // field and keeps later columns in place.
            if (static_cast<size_t>(r) < pSamples->size())
            {
                strField.Format(L"%lf", static_cast<double>((*pSamples)[static_cast<size_t>(r)]));
                strText += strField;
            }
        }
        strText += L"\r\n";
    }
    return ToAnsi(strText);
}

CAssistantMeasureWave::CAssistantMeasureWave()
    : CMeasureGraphView(IDD_MEASURE_WAVE, eMeasureViewKind_Wave, kTitleText, GWS_WAVE, GRAPH_WINDOW_MAX)
{
}

// Points into the view settings, at the row of the slot being shown; null when there are none.
// Writes through it take effect at once.
WaveSetting* CAssistantMeasureWave::shownRow()
{
    int nSlot = 0;
    ViewSetting* pView = shownViewSetting(nSlot);
    return pView ? &pView->m_Wave[nSlot] : nullptr;
}

int CAssistantMeasureWave::lastGraph()
{
    const WaveSetting* pRow = shownRow();
    return pRow ? pRow->m_nWindows : 0;
}

// Takes the observe value from the instrument into the row, leaving the row's other settings
// untouched.
void CAssistantMeasureWave::readObserve(CEquipment* pDriver)
{
    WaveSetting* pRow = shownRow();
    if (!pRow)
        return;
    WaveParam wave;
    wave.m_nMask = kAllFields;
    pDriver->GetWave(wave);
    pRow->m_nObserve = wave.m_nObserve;
}

void CAssistantMeasureWave::OnInitialUpdate()
{
    CMeasureGraphView::OnInitialUpdate();
    // Read before the draw, so the row starts from what the instrument has; the draw then has no
    // need to send it back.
    if (CEquipment* pDriver = FindEquipment(ShownEquipmentSlot()))
        readObserve(pDriver);
    layoutAndDraw(false);
}

void CAssistantMeasureWave::layoutAndDraw(bool bSendObserve)
{
    layoutGraph(lastGraph());
    updateGraph(bSendObserve);
}

// Redraws the shown instrument's channels from its latest samples. Callers pass true after
// settings change; data updates pass false, which avoids writing to the instrument at each
// reading.
void CAssistantMeasureWave::updateGraph(bool bSendObserve)
{
    const int nSlot = ShownEquipmentSlot();
    WaveSetting* pRow = shownRow();
    CEquipment* pDriver = LookupEquipment(nSlot, kClassName, L"updateGraph");
    CConfigData* pConfig = DisplayConfigData();
    if (!pRow || !pDriver || !pConfig)
        return;
    const int nCrestFactor = crestFactor(pDriver);
    if (bSendObserve)
    {
        WaveParam wave;
        // Only the observe bit is set in the mask, because the other members of this new WaveParam
        // hold no settings from the row.
        wave.m_nMask = kObserveField;
        wave.m_nObserve = pRow->m_nObserve;
        pDriver->SetWave(wave);
    }
    const CMeasure* pMeasure = SlotMeasure(nSlot);
    const CMeasureData noSamples;
    for (int g = 0; g < m_nGraphCount; ++g)
    {
        CGraphWindow& graph = m_Graph[g];
        graph.m_mapTrace.clear();
        for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
        {
            if (!hasElementOf(pDriver, k))
                continue;
            if (pRow->m_bOn[k] == 0)
            {
                // A channel that is off gets empty samples in each window, so an old curve does
                // not remain there. A channel whose element is absent is skipped before this.
                graph.SetWaveData(k, noSamples);
                continue;
            }
            graph.m_nGridMode = pRow->m_nGraticule == 1 ? CGraphWindow::eGrid_Dotted : CGraphWindow::eGrid_None;
            graph.m_bShowText = pRow->m_bYScale;
            if (pRow->m_nWindow[k] != g)
                continue;
            graph.AddTrace(k, static_cast<COLORREF>(pRow->m_nColor[k]), pRow->m_bOn[k]);
            float fUpper = static_cast<float>(pRow->m_dUpper[k]);
            float fLower = static_cast<float>(pRow->m_dLower[k]);
            if (pRow->m_bAutoRange == 1)
            {
                // This value stands if the range call does not set it; with crest factor 3 the
                // scale is then 300 to -300.
                float fRange = kUnknownRange;
                if (k % 2 == 0)
                    pConfig->GetVoltageRangeValue(k / 2, &fRange);
                else
                    pConfig->GetCurrentRangeValue(k / 2, &fRange, nullptr);
                // The peak may exceed the range by the crest factor: a range of 300 with factor 3
                // gives limits of 900 and -900.
                fUpper = static_cast<float>(nCrestFactor) * fRange;
                fLower = -fUpper;
            }
            // The position is a percentage of half the span. With limits 900 and -900, position 50
            // gives 0.5 * 1800 * 0.5 = 450, so the limits become 450 and -1350 and the curve moves
            // up; at 100 the zero line reaches the top edge. The zoom multiplies the limits after
            // the shift.
            const float fOffset = pRow->m_fPosition[k] / 100.0f * (fUpper - fLower) * 0.5f;
            graph.SetTraceScale(k, (fUpper - fOffset) * pRow->m_fVZoom[k], (fLower - fOffset) * pRow->m_fVZoom[k]);
            // The channel may lie beyond the records delivered, or the slot may have no
            // measurement; both draw as empty.
            const bool bRecord = pMeasure && static_cast<int>(pMeasure->m_vecWave.size()) > k;
            graph.SetWaveData(k, bRecord ? pMeasure->m_vecWave[static_cast<size_t>(k)] : noSamples);
        }
        graph.Invalidate(TRUE);
    }
}

// Empties the curves at a start unless the same state, other than 1, is repeated. The windows laid
// out are repainted here, so the old curves vanish before new samples arrive.
void CAssistantMeasureWave::clearWaveData(int nState)
{
    if (m_nMeasureState == 1 || m_nMeasureState != nState)
    {
        for (int g = 0; g < m_nGraphCount; ++g)
        {
            for (std::vector<float>& samples : m_Graph[g].m_WaveData)
                samples.clear();
            m_Graph[g].Invalidate(TRUE);
        }
    }
    m_nMeasureState = nState;
}

// Runs the setup dialog, whose Apply takes effect through WindowProc while it is open. OK and
// Cancel after an Apply share the closing steps, which send the row to the instrument, whether
// newly set or restored.
void CAssistantMeasureWave::OnBnClickedButtonSetup()
{
    if (isMeasuring())
        return;
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"OnBnClickedButtonSetup");
    WaveSetting* pRow = shownRow();
    if (!pDriver || !pRow)
        return;
    // Must come before the copy is saved, so that a later Cancel restores the observe value the
    // instrument had when the dialog opened.
    readObserve(pDriver);
    const WaveSetting saved = *pRow;
    CWaveSetupDlg dialog(this);
    m_bApplied = 0;
    if (dialog.DoModal() == IDCANCEL)
    {
        if (m_bApplied == 0)
            return;
        *pRow = saved;
    }
    pRow->m_bChanged = 1;
    layoutAndDraw(true);
    // Read again after sending, so the row holds what the instrument reports and not merely what
    // was requested.
    readObserve(pDriver);
    pRow->m_bChanged = 0;
}

void CAssistantMeasureWave::saveWaveData()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    CString strPath;
    if (!pApp || !pApp->SelectCsvSaveFile(pApp->m_ConfigData.m_ViewSetting.m_strSavePath, strPath))
        return;
    // The result can be ignored here, because writeWaveCsv reports a failed write to the user
    // itself.
    writeWaveCsv(strPath);
}

// Exports the shown slot's samples to strPath. Without a driver or samples it returns false with
// no message box; a failed write is logged and shown.
bool CAssistantMeasureWave::writeWaveCsv(const CString& strPath)
{
    const int nSlot = ShownEquipmentSlot();
    CEquipment* pDriver = LookupEquipment(nSlot, kClassName, L"saveWaveData");
    const CMeasure* pMeasure = SlotMeasure(nSlot);
    if (!pDriver || !pMeasure || pMeasure->m_vecWave.empty())
        return false;
    int nElementMask = 0;
    // Steps by 2 to visit each element once: with elements 0 and 2 present, k = 0 sets bit 0 and k
    // = 4 sets bit 2, giving 5.
    for (int k = 0; k < WAVE_CHANNEL_COUNT; k += 2)
        nElementMask |= hasElementOf(pDriver, k) ? 1 << (k / 2) : 0;
    const std::string text = WaveformCsvText(pMeasure->m_vecWave, nElementMask);
    // Written whole or not at all: a failed write leaves the file the user had.
    if (!WriteWholeFile(strPath, text.data(), text.size()))
    {
        WriteLog(eLogLevel_Error, L"File open error", L"", kClassName, L"saveWaveData", L"Error");
        if (CAppServices* pApp = VxGetApp())
            pApp->ShowMessage(FileCreateFailureMessage(strPath), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Loads or stores the row with one sequence of calls, so the field order is the file format. All
// six channel blocks pass through whatever elements the instrument has, which keeps a file
// readable on an instrument with fewer elements.
void CAssistantMeasureWave::exchangeViewSetting(CArchive& ar)
{
    WaveSetting* pRow = shownRow();
    if (!pRow)
        return;
    CEquipment* pDriver = FindEquipment(ShownEquipmentSlot());
    if (ar.IsStoring())
    {
        // Channels without an element are stored as off. This changes the row itself and must
        // precede the scratch copy below, from which those channels are written.
        for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
            pRow->m_bOn[k] = hasElementOf(pDriver, k) ? pRow->m_bOn[k] : 0;
    }
    exchangeField(ar, pRow->m_bAutoRange);
    exchangeField(ar, pRow->m_nWindows);
    exchangeField(ar, pRow->m_nGraticule);
    exchangeField(ar, pRow->m_bYScale);
    // The blocks of channels whose element the instrument lacks are read past, not kept.
    WaveSetting scratch = *pRow;
    for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
    {
        WaveSetting& target = hasElementOf(pDriver, k) ? *pRow : scratch;
        exchangeField(ar, target.m_bOn[k]);
        exchangeField(ar, target.m_dUpper[k]);
        exchangeField(ar, target.m_dLower[k]);
        exchangeField(ar, target.m_fPosition[k]);
        exchangeField(ar, target.m_nColor[k]);
        exchangeField(ar, target.m_nWindow[k]);
        exchangeField(ar, target.m_fVZoom[k]);
    }
}

void CAssistantMeasureWave::repairLoadedSetting()
{
    WaveSetting* pRow = shownRow();
    if (!pRow)
        return;
    pRow->m_nWindows = RepairGraphWindows(pRow->m_nWindows);
    for (int& nWindow : pRow->m_nWindow)
        nWindow = RepairGraphWindow(nWindow, pRow->m_nWindows);
}

void CAssistantMeasureWave::applyLoadedSetting()
{
    // The observe value is not among the loaded fields, so what is sent here is the one the row
    // already held.
    layoutAndDraw(true);
}

LRESULT CAssistantMeasureWave::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_NotifyMeasureStart:
        clearWaveData(static_cast<int>(lParam));
        return 1;
    case eMessage_MeasureStopped:
        return 1;
    case eMessage_ChangeEquipment:
        // Another instrument has its own row and perhaps another window count, so the layout is
        // redone and not just the curves.
        layoutAndDraw(false);
        return 1;
    case eMessage_ApplySetup:
        if (WaveSetting* pRow = shownRow())
        {
            // Saved before the flag is cleared; the Cancel path of the open dialog uses it to
            // decide whether to restore.
            m_bApplied = pRow->m_bChanged;
            layoutAndDraw(true);
            pRow->m_bChanged = 0;
        }
        return 1;
    case eMessage_CopyEquipmentSetting:
        if (WaveSetting* pRow = shownRow())
            *pRow = DisplayConfigData()->m_ViewSetting.m_Wave[0];
        layoutAndDraw(true);
        return 1;
    case eMessage_UpdateData:
        updateGraph(false);
        return 1;
    case eMessage_SaveWaveCsv:
        saveWaveData();
        return 1;
    default:
        return CMeasureGraphView::WindowProc(message, wParam, lParam);
    }
}
