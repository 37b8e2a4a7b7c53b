/*
 * Carries the settings that graph dialogs share and keeps the list's cells in line with them. The
 * derived dialog supplies the start steps, which OnInitDialog runs in a fixed order, and calls the
 * helpers here to fill choices, compute edit masks and move scales in and out of cells. m_nWindows
 * is a combo index, one less than the number of windows. Handlers end in setModified, so each
 * change counts as unsaved.
 */
#include "display/GraphSetupDlg.h"

#include <cwchar>

#include "core/ViewSetting.h"
#include "display/DialogText.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

constexpr int kScaleDigits = 11;
const wchar_t* const kGraticuleTexts[] = {L"OFF", L"ON"};

}  // namespace

BEGIN_MESSAGE_MAP(CGraphSetupDlg, CSetupListDlg)
    ON_BN_CLICKED(IDC_CHECK_AUTO_SCALE, &CGraphSetupDlg::OnBnClickedCheckAutoScale)
    ON_CBN_SELCHANGE(IDC_COMBO_WINDOWS, &CGraphSetupDlg::OnCbnSelchangeComboWindows)
    ON_CBN_SELCHANGE(IDC_COMBO_GRATICULE, &CGraphSetupDlg::OnSettingChanged)
    ON_BN_CLICKED(IDC_CHECK_SCALE_VALUE, &CGraphSetupDlg::OnSettingChanged)
END_MESSAGE_MAP()

CGraphSetupDlg::CGraphSetupDlg(UINT nIDTemplate, CWnd* pOwner, CSetupListCtrl& list)
    : CSetupListDlg(nIDTemplate, pOwner, list)
{
}

void CGraphSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CHECK_AUTO_SCALE, m_bAutoScale);
    DDX_Control(pDX, IDC_COMBO_WINDOWS, m_comboWindows);
    DDX_CBIndex(pDX, IDC_COMBO_WINDOWS, m_nWindows);
    DDX_Control(pDX, IDC_COMBO_GRATICULE, m_comboGraticule);
    DDX_CBIndex(pDX, IDC_COMBO_GRATICULE, m_nGraticule);
    DDX_Check(pDX, IDC_CHECK_SCALE_VALUE, m_bScaleValue);
    DDX_Control(pDX, IDC_SETUP_LIST, m_list);
}

BOOL CGraphSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setLanguageText();
    initializeControl();
    // The settings have to be loaded before setListSelectData, because the window choices depend
    // on m_nWindows.
    getParam();
    enableControl();
    setListSelectData();
    m_list.AutoFitColumns(-1);
    startClean();
    return TRUE;
}

void CGraphSetupDlg::initializeCommonControls(const int* pnColumnKinds, int nColumns, CSetupHeaderCheck::RowFilter filter)
{
    m_comboWindows.ResetContent();
    for (int n = 1; n <= GRAPH_WINDOW_MAX; ++n)
        m_comboWindows.AddString(formatInt(n));
    m_comboGraticule.ResetContent();
    for (const wchar_t* pszText : kGraticuleTexts)
        m_comboGraticule.AddString(pszText);
    initializeList(pnColumnKinds, nColumns, std::move(filter));
}

void CGraphSetupDlg::addColorAndWindowChoices()
{
    // Clearing both kinds first lets this run again after a change of the window count without
    // doubling the choices.
    for (int nKind : {static_cast<int>(eKind_Color), static_cast<int>(eKind_Window)})
        m_list.ResetSelectData(nKind);
    for (COLORREF clr : g_DefaultTraceColors)
        m_list.AddSelectData(eKind_Color, formatInt(static_cast<int>(clr)));
    // With index 2 selected, which means three windows, the cells offer 1 to 3.
    for (int n = 1; n <= m_nWindows + 1; ++n)
        m_list.AddSelectData(eKind_Window, formatInt(n));
}

int CGraphSetupDlg::columnOf(int nKind) const
{
    for (size_t c = 0; c < m_list.m_arrColumnKind.size(); ++c)
    {
        if (m_list.m_arrColumnKind[c] == nKind)
            return static_cast<int>(c);
    }
    return -1;
}

DWORD CGraphSetupDlg::scaleAndWindowMask() const
{
    DWORD dwMask = 0xFFFFFFFF;
    for (size_t c = 0; c < m_list.m_arrColumnKind.size(); ++c)
    {
        const int nKind = m_list.m_arrColumnKind[c];
        const bool bScale = nKind == eKind_Upper || nKind == eKind_Lower;
        // Bit c stands for column c, so the list must have at most 32 columns. With Auto Scale on
        // and the scales in columns 3 and 4, the mask becomes 0xFFFFFFE7. A single window leaves
        // nothing to choose, so its column is locked too.
        if ((bScale && m_bAutoScale == 1) || (nKind == eKind_Window && m_nWindows == 0))
            dwMask &= ~(1u << c);
    }
    return dwMask;
}

void CGraphSetupDlg::showScale(int nRow, int nColumn, double dValue)
{
    const CString strText = CSetupListCtrl::FormatNumber(kScaleDigits, CString(), FALSE, dValue);
    m_list.SetCellText(nRow, nColumn, strText, static_cast<DWORD_PTR>(-1));
    // The key is the cell's position, so rows must keep their places between showScale and
    // readScale.
    m_shownScales[{nRow, nColumn}] = strText;
}

double CGraphSetupDlg::readScale(int nRow, int nColumn, double dStored)
{
    const CString strText = m_list.GetItemText(nRow, nColumn);
    const auto it = m_shownScales.find({nRow, nColumn});
    // A stored 0.12345 shown as 0.123 comes back as 0.12345 as long as the cell is untouched.
    if (it != m_shownScales.end() && it->second == strText)
        return dStored;
    // From now on the edited text counts as written, so the caller has to store the returned
    // number; the next call with this text returns dStored. A cell without a number reads as 0.
    m_shownScales[{nRow, nColumn}] = strText;
    return std::wcstod(strText, nullptr);
}

void CGraphSetupDlg::redrawList()
{
    m_list.Invalidate(TRUE);
    m_list.UpdateWindow();
    showModified();
}

void CGraphSetupDlg::OnBnClickedCheckAutoScale()
{
    enableControl();
    setModified();
}

void CGraphSetupDlg::OnCbnSelchangeComboWindows()
{
    // m_nWindows has to hold the new choice before the loop below runs, and this is the only call
    // ahead of it that can refresh it.
    setListSelectData();
    const int nColumn = columnOf(eKind_Window);
    for (int nRow = 0; nColumn >= 0 && nRow < m_list.GetItemCount(); ++nRow)
    {
        // Cells count windows from 1. With two windows, index 1, a cell "3" gives 2 and falls back
        // to "1", while "2" gives 1 and stays.
        if (std::wcstol(m_list.GetItemText(nRow, nColumn), nullptr, 10) - 1 > m_nWindows)
            m_list.SetItemText(nRow, nColumn, L"1");
    }
    enableControl();
    setModified();
}

void CGraphSetupDlg::OnSettingChanged()
{
    setModified();
}
