/*
 * Shows the configured instruments in a list with tab pages beside it, then replaces them with
 * what a USB search finds. The search is started by a short timer after the dialog's setup, or by
 * its button. List row, tab and page number k all stand for m_vecEquipment[k]. Choosing a tab
 * selects its row; the row that loses the selection has its page saved into its record, and the
 * row that gains it has its record loaded into its page. The configured instruments are rewritten
 * only in OnOK, which first collects the pages.
 */
#include "display/CommSettDlg.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "resources/display/DisplayResource.h"

namespace {

constexpr UINT_PTR kSearchTimer = 1;
constexpr UINT kSearchDelay = 10;
constexpr UINT kSearchFailed = 20001;
constexpr UINT kNothingOnUsb = 509;
constexpr DWORD kDhcpMask = 0xFFFFFFFF;
constexpr DWORD kDefaultMask = 0xFFFFFF00;  // 255.255.255.0
constexpr int kColumnFormatRight = 1;
constexpr int kStartColumnWidth = 10;

const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Connect, 45},
    {IDC_COMM_SEARCH, eLanguageGroup_Connect, 30},
    {IDC_COMM_WARNING, eLanguageGroup_Connect, 49},
    kOkTextRow,
    kCancelTextRow,
};
constexpr int kFirstColumnTitle = 46;  // CONNECT texts of the three columns

bool isUsableMask(DWORD dwMask)
{
    // Adding 1 to a run of low ones clears them all, so the AND is 0. Mask 0xFFFFFF00 has host
    // 0xFF, and 0xFF & 0x100 is 0. Mask 0xFF00FF00 has host 0x00FF00FF, and the AND with
    // 0x00FF0100 leaves 0x00FF0000, so it is refused.
    const DWORD dwHost = ~dwMask;  // the host part must be a run of low ones
    // A mask of 0 and one of all ones would both pass the bit test, so they are ruled out by name.
    return dwMask != 0 && dwMask != kDhcpMask && (dwHost & (dwHost + 1)) == 0;
}

}  // namespace

// With DHCP on, the result is all ones whatever was read. With DHCP off, a mask that is not
// usable, such as that same all-ones value, gives way to 255.255.255.0.
DWORD CommSubnetMask(bool bDhcp, DWORD dwReadMask)
{
    if (bDhcp)
        return kDhcpMask;
    return isUsableMask(dwReadMask) ? dwReadMask : kDefaultMask;
}

BEGIN_MESSAGE_MAP(CCommSettDlg, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_COMM_SEARCH, &CCommSettDlg::OnBnClickedButtonSearch)
    ON_BN_CLICKED(IDC_COMM_WARNING, &CCommSettDlg::OnBnClickedCheckWarning)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_COMM_LIST, &CCommSettDlg::OnLvnItemchangedListEquipment)
    ON_NOTIFY(TCN_SELCHANGE, IDC_COMM_TAB, &CCommSettDlg::OnTcnSelchangeTab)
END_MESSAGE_MAP()

CCommSettDlg::CCommSettDlg(CWnd* pParent)
    : CDialog(IDD_COMM_SETTING, pParent), m_vecColumnTitle{L"No", L"Serial", L"Model"}
{
}

void CCommSettDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMM_LIST, m_listEquipment);
    DDX_Control(pDX, IDC_COMM_TAB, m_tabPage);
    DDX_Check(pDX, IDC_COMM_WARNING, m_bViewWarning);
}

BOOL CCommSettDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    initializeText();
    // Creates the page windows. At this point there are no records, so it only sets up the tabs
    // and their size.
    initializePage(true);

    m_listEquipment.SetExtendedStyle((m_listEquipment.GetExtendedStyle() & ~LVS_EX_SUBITEMIMAGES) | LVS_EX_GRIDLINES |
                                     LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (int c = 0; c < static_cast<int>(m_vecColumnTitle.size()); ++c)
        m_listEquipment.InsertColumn(c, m_vecColumnTitle[static_cast<size_t>(c)], kColumnFormatRight, kStartColumnWidth);
    m_listEquipment.AutoFitColumns(-1);

    loadEquipment();
    CConfigData* pConfig = DisplayConfigData();
    // The box can be used only while the note is switched off, since all it does is switch the
    // note on again.
    GetDlgItem(IDC_COMM_WARNING)->EnableWindow(pConfig && pConfig->m_bConnectMsg != 0);
    // The search waits for a timer message, so OnInitDialog can finish first. A search that finds
    // nothing ends the dialog.
    SetTimer(kSearchTimer, kSearchDelay);
    return TRUE;
}

void CCommSettDlg::initializeText()
{
    SetDialogTexts(*this, kTexts);
    for (int c = 0; c < static_cast<int>(m_vecColumnTitle.size()); ++c)
    {
        CString& strTitle = m_vecColumnTitle[static_cast<size_t>(c)];
        strTitle = DialogLanguageTextOr(eLanguageGroup_Connect, kFirstColumnTitle + c, strTitle);
    }
}

void CCommSettDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kSearchTimer)
    {
        Default();
        return;
    }
    // A window timer repeats until it is stopped; left running, it would start the search again
    // and again.
    KillTimer(kSearchTimer);
    OnBnClickedButtonSearch();
}

void CCommSettDlg::OnBnClickedButtonSearch()
{
    CWaitCursor waitCursor;
    UpdateData(TRUE);
    CEquipment probe;
    std::vector<EquipmentRecord> found;
    CAppServices* pApp = VxGetApp();
    const bool bSearched = CEquipment::SearchEquipment(&probe, found, eConnectKind_Usb, true, kPageCount);
    if (!bSearched || found.empty())
    {
        // A search that ran but found nothing and a search that failed have different messages.
        // Either way the dialog then closes as if cancelled.
        if (pApp)
            pApp->ShowMessage(bSearched ? kNothingOnUsb : kSearchFailed, MB_ICONHAND);
        EndDialog(IDCANCEL);
        return;
    }
    m_listEquipment.DeleteAllItems();
    setRecords(found);
    m_listEquipment.AutoFitColumns(-1);
    UpdateData(FALSE);
    // Comes after setRecords, because the number of tabs is taken from the rows now in the list.
    initializePage(false);
}

void CCommSettDlg::initializePage(bool bFirst)
{
    CWaitCursor waitCursor;
    // The first call makes a tab for every page. Later calls make one per listed instrument, so
    // two rows give the tabs #1 and #2, and never more tabs than there are pages.
    const int nPages = bFirst ? kPageCount : std::min(m_listEquipment.GetItemCount(), kPageCount);
    m_tabPage.DeleteAllItems();
    for (int i = 0; i < nPages; ++i)
    {
        CString strCaption;
        strCaption.Format(L"#%d", i + 1);
        m_tabPage.InsertItem(i, strCaption);
    }
    // The page windows are created and the tab control sized once; later searches reuse them.
    if (bFirst)
    {
        CRect rcDisplay;
        m_tabPage.GetClientRect(&rcDisplay);
        // With FALSE the call turns the control's whole area into its display area, whose top left
        // corner is where the pages go.
        m_tabPage.AdjustRect(FALSE, &rcDisplay);
        for (CCommSettTab& page : m_Page)
        {
            page.Create(IDD_COMM_SETTING_TAB, &m_tabPage);
            page.SetWindowPos(nullptr, rcDisplay.left, rcDisplay.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        // The tab control grows or shrinks until its display area is just the page's size.
        CRect rcPage;
        m_Page[0].GetWindowRect(&rcPage);
        CRect rcTab(0, 0, rcPage.Width(), rcPage.Height());
        // With TRUE it works the other way round: from the page's size to the size of a tab
        // control that encloses it.
        m_tabPage.AdjustRect(TRUE, &rcTab);
        CRect rcWindow;
        m_tabPage.GetWindowRect(&rcWindow);
        // GetWindowRect gives screen coordinates, while MoveWindow expects those of the dialog's
        // client area.
        ScreenToClient(&rcWindow);
        m_tabPage.MoveWindow(rcWindow.left, rcWindow.top, rcTab.Width(), rcTab.Height(), TRUE);
    }
    for (int k = 0; k < nPages; ++k)
        recordToPage(k);
    // Each recordToPage call also selects its tab, so the loop ends on the last one; this call
    // brings the first page back to the front.
    if (nPages > 0)
        recordToPage(0);
    showCurrentPage();
}

void CCommSettDlg::loadEquipment()
{
    std::vector<EquipmentRecord> records;
    CConfigData* pConfig = DisplayConfigData();
    for (UINT nSlot = 0; pConfig && nSlot < kPageCount; ++nSlot)
    {
        EquipmentRecord record;
        // The first slot without a record ends the loading, so records in later slots are not
        // read.
        if (!pConfig->GetEquipmentRecord(nSlot, &record))
            break;
        records.push_back(record);
    }
    setRecords(records);
}

void CCommSettDlg::setRecords(const std::vector<EquipmentRecord>& records)
{
    m_vecEquipment = records;
    // The masks as read are kept apart from the records, because pageToRecord overwrites the mask
    // in a record. They stay in step with m_vecEquipment, one for each record.
    m_vecReadMask.clear();
    for (const EquipmentRecord& record : records)
        m_vecReadMask.push_back(record.m_dwNetMask);
    updateEquipmentList();
}

void CCommSettDlg::updateEquipmentList()
{
    UpdateData(TRUE);
    m_listEquipment.DeleteAllItems();
    for (size_t k = 0; k < m_vecEquipment.size(); ++k)
    {
        CString strNumber;
        strNumber.Format(L"#%d", static_cast<int>(k) + 1);
        const int nRow = static_cast<int>(k);
        m_listEquipment.InsertItem(nRow, strNumber);
        m_listEquipment.SetItemText(nRow, 1, m_vecEquipment[k].m_strSerial);
        m_listEquipment.SetItemText(nRow, 2, m_vecEquipment[k].m_strModel);
    }
    m_listEquipment.AutoFitColumns(-1);
    UpdateData(FALSE);
}

void CCommSettDlg::OnLvnItemchangedListEquipment(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    // Only state changes of a single row matter here; an index of -1 stands for a change to all
    // rows at once.
    if (!(pView->uChanged & LVIF_STATE) || pView->iItem < 0)
        return;
    // No state left means that the row has lost both selection and focus, so its page is saved. A
    // row that now has both gets its record loaded into its page.
    if (pView->uNewState == 0)
        pageToRecord(pView->iItem);
    else if (pView->uNewState == (LVIS_SELECTED | LVIS_FOCUSED))
        recordToPage(pView->iItem);
}

void CCommSettDlg::OnTcnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    showCurrentPage();
}

void CCommSettDlg::showCurrentPage()
{
    const int nTab = m_tabPage.GetCurSel();
    for (int k = 0; k < kPageCount; ++k)
    {
        // Pages that have no window yet are passed over.
        if (m_Page[k].GetSafeHwnd())
            m_Page[k].ShowWindow(k == nTab ? SW_SHOW : SW_HIDE);
    }
    // Selecting the tab's row saves the page of the row that loses the selection.
    if (nTab >= 0 && nTab < m_listEquipment.GetItemCount() && m_listEquipment.GetNextItem(-1, LVNI_SELECTED) != nTab)
        m_listEquipment.SetItemState(nTab, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CCommSettDlg::recordToPage(int k)
{
    UpdateData(TRUE);
    // Without a record or a page window nothing is loaded, but the tab is still selected below.
    if (k >= 0 && k < kPageCount && k < static_cast<int>(m_vecEquipment.size()) && m_Page[k].GetSafeHwnd())
    {
        CCommSettTab& page = m_Page[k];
        page.TakeRecord(m_vecEquipment[static_cast<size_t>(k)]);
        page.UpdateData(FALSE);
        page.enableControl();
    }
    m_tabPage.SetCurSel(k);
    showCurrentPage();
}

// Saves page k into its record, or every page when k is negative.
void CCommSettDlg::pageToRecord(int k)
{
    UpdateData(TRUE);
    // Rows, records and pages can differ in number, so the loop stops at the smallest of the
    // three.
    const int nRows = std::min({m_listEquipment.GetItemCount(), static_cast<int>(m_vecEquipment.size()), kPageCount});
    for (int r = 0; r < nRows; ++r)
    {
        if ((k >= 0 && r != k) || !m_Page[r].GetSafeHwnd())
            continue;
        CCommSettTab& page = m_Page[r];
        page.UpdateData(TRUE);
        // Starts from a copy of the present record, so a field that neither the list nor the page
        // supplies keeps its value.
        EquipmentRecord record = m_vecEquipment[static_cast<size_t>(r)];
        record.m_strSerial = m_listEquipment.GetItemText(r, 1);
        record.m_strModel = m_listEquipment.GetItemText(r, 2);
        record.m_nConnectKind = eConnectKind_Usb;
        record.m_bValid = false;
        record.m_bConnect = false;
        page.GiveRecord(record);
        // Starts from the mask as read, not the one in the record. If 0xFFFF0000 was read, turning
        // DHCP on stores all ones, and turning it off again brings 0xFFFF0000 back.
        record.m_dwNetMask = CommSubnetMask(record.m_bDhcp, m_vecReadMask[static_cast<size_t>(r)]);
        m_vecEquipment[static_cast<size_t>(r)] = record;
    }
}

void CCommSettDlg::OnOK()
{
    UpdateData(TRUE);
    // The page of the row still selected has not been saved by a change of selection, so all pages
    // are collected here.
    pageToRecord(-1);
    if (CConfigData* pConfig = DisplayConfigData())
    {
        // The loop writes only as many slots as there are records, so the earlier entries are
        // cleared first. Record k goes into slot k.
        pConfig->ClearEquipmentParam();
        for (size_t k = 0; k < m_vecEquipment.size(); ++k)
            pConfig->SetEquipmentParam(static_cast<UINT>(k), &m_vecEquipment[k], false);
    }
    CDialog::OnOK();
}

void CCommSettDlg::OnBnClickedCheckWarning()
{
    UpdateData(TRUE);
    CConfigData* pConfig = DisplayConfigData();
    // Takes effect at the click and not in OnOK, so Cancel does not undo it; unticking the box
    // does not set the word back either.
    if (m_bViewWarning && pConfig)
        pConfig->m_bConnectMsg = 0;  // the Connect page's note after a USB-TMC search shows again
}
