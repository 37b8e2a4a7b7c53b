// What the bar, trend and wave setup dialogs share: a setup list whose column 0 carries the
// check-all header box, and the Apply handshake with the owner view. OK and Apply write the
// controls into the view's row when the dialog's setParam accepts them; Apply then posts
// eMessage_ApplySetup to the owner. Apply (12321) is enabled exactly while the dialog holds
// unwritten changes.
#pragma once

#include <vector>

#include "controls/SetupListCtrl.h"
#include "display/SetupHeaderCheck.h"
#include "framework/Dialog.h"

class CSetupListDlg : public CDialog
{
public:
    CWnd* m_pOwner;
    int m_bModified = 0;
    std::vector<CString> m_ColumnTitles;
    CSetupHeaderCheck m_headerCheck;
    // Which header box the dialog installs; the tests force one.
    CSetupHeaderCheck::Path m_headerPath = CSetupHeaderCheck::Path::eAuto;

protected:
    // The list is a member of the derived dialog, bound by the derived dialog's data exchange.
    CSetupListDlg(UINT nIDTemplate, CWnd* pOwner, CSetupListCtrl& list);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedButtonApply();
    void OnBnClickedOk();
    void OnHdnItemStateIconClick(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    // The row's Changed word, cleared at the start; null without a row.
    virtual int* changedWord() = 0;
    // Writes the controls into the row; false keeps the dialog open and posts nothing.
    virtual bool setParam() = 0;
    // Runs after every change and every write, before Apply shows the new state: the bar dialog
    // reads its controls there, the graph dialogs read them where they use them.
    virtual void afterChange() {}

    // The list's styles, the columns with the titles of m_ColumnTitles and the kinds given, and
    // the check-all box on column 0.
    void initializeList(const int* pnColumnKinds, int nColumns, CSetupHeaderCheck::RowFilter filter = {});
    // The end of the start: the box as the rows are, no changes pending, the row's Changed cleared.
    void startClean();
    // The dialog holds changes not yet written: Apply becomes enabled.
    void setModified();
    // Apply enabled as m_bModified.
    void showModified();
    // A number as the list's cells and choices show it.
    static CString formatInt(int n);

    CSetupListCtrl& m_list;

private:
    // After a successful write: no changes pending.
    void written();
};
