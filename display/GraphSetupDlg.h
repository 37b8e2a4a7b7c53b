// What the trend and wave setup dialogs share: the Auto Scale and Scale Value boxes, the Windows
// and Graticule combos, the setup list with its check-all header box, and the Apply handshake
// with the owner view. OK and Apply write the controls into the view's row when the dialog's
// setParam accepts them; Apply then posts eMessage_ApplySetup to the owner. Apply is enabled
// exactly while the dialog holds unwritten changes.
//
// The Upper and Lower cells show a scale with three decimals at most; a cell that still reads
// what the dialog wrote keeps the stored number, so that OK and Apply never round a scale.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "controls/SetupListCtrl.h"
#include "display/SetupHeaderCheck.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"

class CGraphSetupDlg : public CDialog
{
public:
    CWnd* m_pOwner;
    int m_bModified = 0;
    std::vector<CString> m_ColumnTitles;
    BOOL m_bAutoScale = 0;
    CComboBox m_comboWindows;
    int m_nWindows = 0;
    CComboBox m_comboGraticule;
    int m_nGraticule = 0;
    BOOL m_bScaleValue = 0;
    CSetupHeaderCheck m_headerCheck;
    // Which header box the dialog installs; the tests force one.
    CSetupHeaderCheck::Path m_headerPath = CSetupHeaderCheck::Path::eAuto;

    // Cell kinds of the setup list that this part handles.
    enum CellKind
    {
        eKind_Check = 1,
        eKind_Upper = 4,
        eKind_Lower = 5,
        eKind_Color = 7,
        eKind_Window = 8,
    };

protected:
    // The list is a member of the derived dialog, bound by this class's data exchange.
    CGraphSetupDlg(UINT nIDTemplate, CWnd* pOwner, CSetupListCtrl& list);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedCheckAutoScale();
    void OnCbnSelchangeComboWindows();
    void OnSettingChanged();
    void OnBnClickedButtonApply();
    void OnBnClickedOk();
    void OnHdnItemStateIconClick(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    // The steps of the start, in this order; then the dialog is clean.
    virtual void setLanguageText() = 0;
    virtual void initializeControl() = 0;
    virtual void getParam() = 0;
    virtual void enableControl() = 0;
    virtual void setListSelectData() = 0;
    // The row's Changed word, cleared at the start; null without a row.
    virtual int* changedWord() = 0;
    // Writes the controls into the row; false keeps the dialog open and posts nothing.
    virtual bool setParam() = 0;

    // The dialog holds changes not yet written: Apply becomes enabled.
    void setModified();
    // Apply enabled as m_bModified.
    void showModified();
    // The Windows and Graticule combos get their entries; the list its styles, the columns with
    // the titles of m_ColumnTitles and the kinds given, and the check-all box on column 0.
    void initializeCommonControls(const int* pnColumnKinds, int nColumns, CSetupHeaderCheck::RowFilter filter = {});
    // The colour and window choices of the list.
    void addColorAndWindowChoices();
    // The first column of a kind, -1 when there is none.
    int columnOf(int nKind) const;
    // A row's mask of editable columns with the Upper, Lower and Window columns cleared as Auto
    // Scale and one window ask.
    DWORD scaleAndWindowMask() const;
    // The Upper or Lower cell text of a scale; the dialog remembers what it wrote.
    void showScale(int nRow, int nColumn, double dValue);
    // The scale a row's Upper or Lower cell holds: the stored one while the cell reads what the
    // dialog wrote, else the cell's number (which the dialog remembers as written).
    double readScale(int nRow, int nColumn, double dStored);
    // The redraw of the list after its masks changed, then Apply as m_bModified.
    void redrawList();
    // A number as the list's cells and choices show it.
    static CString formatInt(int n);

    CSetupListCtrl& m_list;

private:
    std::map<std::pair<int, int>, CString> m_shownScales;  // (row, column) -> text
};
