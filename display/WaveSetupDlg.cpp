/*
 * Edits the wave row of the instrument currently shown: six channels as list rows, plus the
 * observe value in an edit field with a spin. The constructor takes the observe limits from the
 * driver because the data exchange checks against them. getParam loads the row into the cells,
 * enableControl marks the channels whose element exists, and setParam writes everything back once
 * the exchange succeeds. The marks live in the list's item data, where the check-all box also
 * finds which rows take part. Driver and row are looked up anew where they are needed, and either
 * may be absent.
 */
#include "display/WaveSetupDlg.h"

#include <cwchar>
#include <iterator>

#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

const wchar_t kClassName[] = L"CWaveSetupDlg";

enum WaveColumn
{
    eColumn_Check,
    eColumn_Channel,
    eColumn_Window,
    eColumn_Zoom,
    eColumn_Upper,
    eColumn_Lower,
    eColumn_Position,
    eColumn_Color,
    eColumn_Count,
};
const int kWaveColumnKinds[eColumn_Count] = {1, 2, 8, 9, 4, 5, 6, 7};
const wchar_t* const kDefaultColumnTitles[eColumn_Count] = {L"", L"Ch", L"Window", L" Zoom", L"Upper", L"Lower",
                                                            L" Position", L"Color"};
// Two neighbouring channels belong to one element, which enableControl relies on when it divides
// the index by 2.
const wchar_t* const kChannelNames[WAVE_CHANNEL_COUNT] = {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"};
const double kWaveZoomChoices[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
constexpr int kFirstColumnTitle = 209;  // MEASURE texts of columns 1 to 7
constexpr int kKindZoom = 9;
constexpr float kPositionLimit = 130.0f;
constexpr int kPositionDigits = 6;
constexpr UINT kObserveStep = 10;
constexpr UINT kDefaultObserveMin = 10;
constexpr UINT kDefaultObserveMax = 5000;
// Bit 0 of a row's item data; enableControl writes 0 for a channel whose element is absent, which
// takes the row out of check-all.
constexpr DWORD kRowOfPresentElement = 0x1;

const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Measure, 203},
    {IDC_CHECK_AUTO_SCALE, eLanguageGroup_Measure, 204},
    {IDC_CHECK_SCALE_VALUE, eLanguageGroup_Measure, 205},
    {IDC_STATIC_WINDOWS, eLanguageGroup_Measure, 206},
    {IDC_STATIC_GRATICULE, eLanguageGroup_Measure, 207},
    {IDC_GROUP_OBSERVE, eLanguageGroup_Measure, 208},
    kOkTextRow,
    kCancelTextRow,
    kApplyTextRow,
};

CString formatReal(LPCWSTR pszFormat, double dValue)
{
    CString str;
    str.Format(pszFormat, dValue);
    return str;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWaveSetupDlg, CGraphSetupDlg)
    ON_EN_CHANGE(IDC_EDIT_OBSERVE, &CWaveSetupDlg::OnEnChangeEditObserve)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN_OBSERVE, &CWaveSetupDlg::OnDeltaposSpinObserve)
END_MESSAGE_MAP()

CWaveSetupDlg::CWaveSetupDlg(CWnd* pOwner)
    : CGraphSetupDlg(IDD_WAVE_SETUP, pOwner, m_listWave), m_nObserveMin(kDefaultObserveMin),
      m_nObserveMax(kDefaultObserveMax)
{
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"CWaveSetupDlg");
    // The defaults 10 to 5000 set above stay in force without a driver.
    if (pDriver == nullptr)
        return;
    int nMin = 0;
    int nMax = 0;
    pDriver->GetWaveObserveRange(&nMin, &nMax);
    m_nObserveMin = static_cast<UINT>(nMin);
    m_nObserveMax = static_cast<UINT>(nMax);
}

WaveSetting* CWaveSetupDlg::waveRow()
{
    CConfigData* pConfig = DisplayConfigData();
    const int nSlot = ShownEquipmentSlot();
    // Each slot has its own wave row, so a slot outside the array gives null and the callers skip
    // reading or writing.
    if (pConfig == nullptr || nSlot < 0 || nSlot >= VIEW_SLOT_COUNT)
        return nullptr;
    return &pConfig->m_ViewSetting.m_Wave[nSlot];
}

int* CWaveSetupDlg::changedWord()
{
    WaveSetting* pRow = waveRow();
    return pRow != nullptr ? &pRow->m_bChanged : nullptr;
}

void CWaveSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CGraphSetupDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EDIT_OBSERVE, m_nObserve);
    // A value outside the limits makes UpdateData(TRUE) fail, which is what lets setParam refuse
    // OK and Apply.
    DDV_MinMaxUInt(pDX, m_nObserve, m_nObserveMin, m_nObserveMax);
    DDX_Control(pDX, IDC_SPIN_OBSERVE, m_spinObserve);
    DDX_Control(pDX, IDC_GROUP_OBSERVE, m_grpObserve);
}

BOOL CWaveSetupDlg::OnInitDialog()
{
    // The group box paints in the setup dialogs' framed style from its first paint on.
    m_grpObserve.m_nStyle = 1;
    m_grpObserve.m_clrFrame = ::GetSysColor(COLOR_BTNFACE);
    CGraphSetupDlg::OnInitDialog();
    // Set after the base has filled the fields: putting text into an edit raises EN_CHANGE, and
    // OnEnChangeEditObserve would count that as a user's change.
    m_bInitialized = true;
    return TRUE;
}

void CWaveSetupDlg::setLanguageText()
{
    m_ColumnTitles.assign(std::begin(kDefaultColumnTitles), std::end(kDefaultColumnTitles));
    SetDialogTexts(*this, kTexts);
    // Column 0 carries the check-all box and keeps its default title. Texts start at column 1,
    // hence the minus 1: Ch is 209, Color 215.
    for (int c = eColumn_Channel; c < eColumn_Count; ++c)
        m_ColumnTitles[static_cast<size_t>(c)] = DialogLanguageTextOr(eLanguageGroup_Measure, kFirstColumnTitle + c - 1,
                                                                     m_ColumnTitles[static_cast<size_t>(c)]);
}

void CWaveSetupDlg::initializeControl()
{
    m_listWave.m_fEditMin = -kPositionLimit;
    m_listWave.m_fEditMax = kPositionLimit;
    m_listWave.m_nEditDigits = kPositionDigits;
    // The filter reads the item data each time it is asked, so it follows what enableControl
    // stores later.
    initializeCommonControls(kWaveColumnKinds, eColumn_Count, [this](int nRow) {
        return (m_listWave.GetItemData(nRow) & kRowOfPresentElement) != 0;
    });
    // From the first moment (0 seconds) a step changes the value by 10, the same grid setParam
    // rounds to.
    UDACCEL accel = {0, kObserveStep};
    m_spinObserve.SetAccel(1, &accel);
    m_spinObserve.SetRange32(static_cast<int>(m_nObserveMin), static_cast<int>(m_nObserveMax));
}

void CWaveSetupDlg::getParam()
{
    WaveSetting* pRow = waveRow();
    if (LookupEquipment(ShownEquipmentSlot(), kClassName, L"getParam") == nullptr || pRow == nullptr)
        return;
    m_bAutoScale = pRow->m_bAutoRange;
    m_nWindows = pRow->m_nWindows;
    m_nGraticule = pRow->m_nGraticule;
    m_bScaleValue = pRow->m_bYScale;
    m_nObserve = static_cast<UINT>(pRow->m_nObserve);
    for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
    {
        m_listWave.SetCellText(k, eColumn_Check, L"", static_cast<DWORD_PTR>(-1));
        m_listWave.SetCellText(k, eColumn_Channel, kChannelNames[k], static_cast<DWORD_PTR>(-1));
        m_listWave.SetCellText(k, eColumn_Window, formatInt(pRow->m_nWindow[k] + 1), static_cast<DWORD_PTR>(-1));
        m_listWave.SetCellText(k, eColumn_Zoom, formatReal(L"%.2f", pRow->m_fVZoom[k]), static_cast<DWORD_PTR>(-1));
        showScale(k, eColumn_Upper, pRow->m_dUpper[k]);
        showScale(k, eColumn_Lower, pRow->m_dLower[k]);
        m_listWave.SetCellText(k, eColumn_Position, formatReal(L"%.3f", pRow->m_fPosition[k]),
                               static_cast<DWORD_PTR>(-1));
        m_listWave.SetCellText(k, eColumn_Color, formatInt(pRow->m_nColor[k]), static_cast<DWORD_PTR>(-1));
        m_listWave.SetCheck(k, pRow->m_bOn[k]);
    }
    m_listWave.AutoFitColumns(-1);
    UpdateData(FALSE);
}

void CWaveSetupDlg::enableControl()
{
    UpdateData(TRUE);
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"enableControl");
    if (pDriver == nullptr)
        return;
    // Rows 2 and 3 (U2, I2) both ask for element 1, since 2 / 2 and 3 / 2 give 1 in integer
    // division.
    for (int k = 0; k < m_listWave.GetItemCount(); ++k)
        m_listWave.SetItemData(k, pDriver->HasElement(k / 2) ? scaleAndWindowMask() : 0);
    redrawList();
}

void CWaveSetupDlg::setListSelectData()
{
    UpdateData(TRUE);
    m_listWave.ResetSelectData(kKindZoom);
    addColorAndWindowChoices();
    // Same format as in getParam, so a stored zoom of 0.1 shows as 0.10, the very text offered
    // here.
    for (double dZoom : kWaveZoomChoices)
        m_listWave.AddSelectData(kKindZoom, formatReal(L"%.2f", dZoom));
    m_headerCheck.ServeList(m_listWave, this, [this](UINT, LPARAM) { setModified(); });
}

bool CWaveSetupDlg::setParam()
{
    // Nothing has been written yet when a field is rejected, so returning false leaves the row
    // untouched.
    if (!UpdateData(TRUE))
        return false;
    WaveSetting* pRow = waveRow();
    // True without a driver or row lets OK close the dialog with nothing stored.
    if (LookupEquipment(ShownEquipmentSlot(), kClassName, L"setParam") == nullptr || pRow == nullptr)
        return true;
    pRow->m_bAutoRange = m_bAutoScale;
    pRow->m_nWindows = m_nWindows;
    pRow->m_nGraticule = m_nGraticule;
    pRow->m_bYScale = m_bScaleValue;
    // Integer division rounds down to a multiple of 10: 1237 is stored as 1230.
    pRow->m_nObserve = static_cast<int>(m_nObserve / kObserveStep * kObserveStep);
    for (int k = 0; k < m_listWave.GetItemCount() && k < WAVE_CHANNEL_COUNT; ++k)
    {
        pRow->m_bOn[k] = m_listWave.GetCheck(k) ? 1 : 0;
        pRow->m_nWindow[k] = static_cast<int>(std::wcstol(m_listWave.GetItemText(k, eColumn_Window), nullptr, 10)) - 1;
        pRow->m_fVZoom[k] = static_cast<float>(std::wcstod(m_listWave.GetItemText(k, eColumn_Zoom), nullptr));
        pRow->m_dUpper[k] = readScale(k, eColumn_Upper, pRow->m_dUpper[k]);
        pRow->m_dLower[k] = readScale(k, eColumn_Lower, pRow->m_dLower[k]);
        pRow->m_fPosition[k] = static_cast<float>(std::wcstod(m_listWave.GetItemText(k, eColumn_Position), nullptr));
        pRow->m_nColor[k] = static_cast<int>(std::wcstol(m_listWave.GetItemText(k, eColumn_Color), nullptr, 10));
    }
    // The base class clears m_bModified only after this returns, so it still shows whether there
    // was anything to apply.
    if (m_bModified == 1)
        pRow->m_bChanged = 1;
    return true;
}

void CWaveSetupDlg::OnEnChangeEditObserve()
{
    if (m_bInitialized)
        setModified();
}

void CWaveSetupDlg::OnDeltaposSpinObserve(NMHDR*, LRESULT* pResult)
{
    // This notice comes before the spin moves; the result 0 lets the move go ahead.
    setModified();
    *pResult = 0;
}
