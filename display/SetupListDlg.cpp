/*
 * Runs what the setup dialogs have in common: building the list columns, tracking unwritten
 * changes and writing them on OK or Apply. m_ColumnTitles has to be filled before initializeList,
 * and startClean belongs after the rows are loaded. From then on setModified raises m_bModified, a
 * successful setParam is followed by written, which lowers it, and showModified mirrors the flag
 * on the Apply button.
 */
#include "display/SetupListDlg.h"

#include "core/PrivateMessages.h"
#include "resources/display/DisplayResource.h"

namespace {

constexpr int kColumnFormatRight = 1;
constexpr int kStartColumnWidth = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CSetupListDlg, CDialog)
    ON_BN_CLICKED(IDC_APPLY, &CSetupListDlg::OnBnClickedButtonApply)
    ON_BN_CLICKED(IDOK, &CSetupListDlg::OnBnClickedOk)
    ON_NOTIFY(HDN_ITEMSTATEICONCLICK, 0, &CSetupListDlg::OnHdnItemStateIconClick)
END_MESSAGE_MAP()

CSetupListDlg::CSetupListDlg(UINT nIDTemplate, CWnd* pOwner, CSetupListCtrl& list)
    : CDialog(nIDTemplate, pOwner), m_pOwner(pOwner), m_list(list)
{
}

// m_ColumnTitles must already hold at least nColumns entries. Kinds are appended in column order,
// so position c in m_arrColumnKind describes column c as long as this runs once on an empty list.
void CSetupListDlg::initializeList(const int* pnColumnKinds, int nColumns, CSetupHeaderCheck::RowFilter filter)
{
    m_list.SetExtendedStyle((m_list.GetExtendedStyle() & ~LVS_EX_SUBITEMIMAGES) | LVS_EX_GRIDLINES |
                            LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (int c = 0; c < nColumns; ++c)
    {
        m_list.InsertColumn(c, m_ColumnTitles[static_cast<size_t>(c)], kColumnFormatRight, kStartColumnWidth);
        m_list.m_arrColumnKind.push_back(pnColumnKinds[c]);
    }
    // The box sits on header item 0, so column 0 has to exist by now.
    m_headerCheck.Install(&m_list, std::move(filter), m_headerPath);
}

void CSetupListDlg::startClean()
{
    m_headerCheck.updateHeaderCheck();
    m_bModified = 0;
    showModified();
    if (int* pChanged = changedWord())
        *pChanged = 0;
}

CString CSetupListDlg::formatInt(int n)
{
    CString str;
    str.Format(L"%d", n);
    return str;
}

void CSetupListDlg::showModified()
{
    if (CWnd* pApply = GetDlgItem(IDC_APPLY))
        pApply->EnableWindow(m_bModified != 0);
}

void CSetupListDlg::setModified()
{
    m_bModified = 1;
    afterChange();
    showModified();
}

void CSetupListDlg::written()
{
    m_bModified = 0;
    afterChange();
    showModified();
}

void CSetupListDlg::OnBnClickedButtonApply()
{
    if (!setParam())
        return;
    // A setParam override may still read m_bModified to see whether changes were pending, so the
    // flag is cleared only after it.
    written();
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(eMessage_ApplySetup, 0, 0);
}

void CSetupListDlg::OnBnClickedOk()
{
    if (!setParam())
        return;
    written();
    CDialog::OnOK();
}

void CSetupListDlg::OnHdnItemStateIconClick(NMHDR*, LRESULT* pResult)
{
    m_headerCheck.Toggle();
    setModified();
    *pResult = 1;
}

LRESULT CSetupListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_headerCheck.OnListNotice(message))
        return 1;
    return CDialog::WindowProc(message, wParam, lParam);
}
