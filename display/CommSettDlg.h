// "Communication Setting": finds the instruments attached by USB-TMC, shows each one's interface
// settings on a page of its own (one tab and one list row per instrument, kept in step both ways),
// and on OK rewrites the equipment table with the edited records. The Connect page then writes
// the settings into the instruments; the dialog only prepares the records. The search runs once,
// 10 ms after the dialog opened; when it fails or finds nothing the dialog closes with IDCANCEL
// after its message, and the table stays as it was.
#pragma once

#include <vector>

#include "controls/ListCtrlEx.h"
#include "display/CommSettTab.h"
#include "drivers/EquipmentRecord.h"
#include "framework/CommonControls.h"
#include "framework/Dialog.h"

// The subnet mask a record takes from its page: 255.255.255.255 with DHCP on; with DHCP off the
// mask read from the instrument when it is a usable one (leading ones, neither none nor all),
// else 255.255.255.0.
DWORD CommSubnetMask(bool bDhcp, DWORD dwReadMask);

class CCommSettDlg : public CDialog
{
public:
    static constexpr int kPageCount = 4;

    explicit CCommSettDlg(CWnd* pParent = nullptr);

    std::vector<EquipmentRecord> m_vecEquipment;  // one per list row and tab
    CCommSettTab m_Page[kPageCount];
    std::vector<CString> m_vecColumnTitle;
    CListCtrlEx m_listEquipment;
    CTabCtrl m_tabPage;
    int m_bViewWarning = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnTimer(UINT_PTR nIDEvent);
    void OnBnClickedButtonSearch();
    void OnBnClickedCheckWarning();
    void OnLvnItemchangedListEquipment(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void initializeText();
    void initializePage(bool bFirst);
    void loadEquipment();
    void updateEquipmentList();
    // Page k's fields into record k; every row's when k is negative.
    void pageToRecord(int k);
    // Record k onto its page, whose tab becomes the current one.
    void recordToPage(int k);
    // Shows the current tab's page and selects its row.
    void showCurrentPage();
    // The records the dialog starts from (the table's, then the search's).
    void setRecords(const std::vector<EquipmentRecord>& records);

    // The subnet mask of each record as the table or the instrument gave it.
    std::vector<DWORD> m_vecReadMask;
};
