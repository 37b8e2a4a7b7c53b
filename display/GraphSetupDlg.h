// What the trend and wave setup dialogs share beyond the setup list and the Apply handshake of
// every setup dialog with a check column: the Auto Scale and Scale Value boxes, the Windows and
// Graticule combos, and the Window, Upper and Lower cells that follow them.
//
// The Upper and Lower cells show a scale with three decimals at most; a cell that still reads
// what the dialog wrote keeps the stored number, so that OK and Apply never round a scale.
#pragma once

#include <map>
#include <utility>

#include "display/SetupListDlg.h"
#include "framework/Controls.h"

class CGraphSetupDlg : public CSetupListDlg
{
public:
    BOOL m_bAutoScale = 0;
    CComboBox m_comboWindows;
    int m_nWindows = 0;
    CComboBox m_comboGraticule;
    int m_nGraticule = 0;
    BOOL m_bScaleValue = 0;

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

    void OnBnClickedCheckAutoScale();
    void OnCbnSelchangeComboWindows();
    void OnSettingChanged();

    DECLARE_MESSAGE_MAP()

    // The steps of the start, in this order; then the dialog is clean.
    virtual void setLanguageText() = 0;
    virtual void initializeControl() = 0;
    virtual void getParam() = 0;
    virtual void enableControl() = 0;
    virtual void setListSelectData() = 0;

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

private:
    std::map<std::pair<int, int>, CString> m_shownScales;  // (row, column) -> text
};
