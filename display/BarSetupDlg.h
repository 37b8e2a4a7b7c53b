// "Bar Detail": the modal setup of the bar view for the instrument the measurement views show.
// The range of harmonic orders, and for each of the three bar graphs whether it is shown, its
// function, element, vertical zoom, Y-scale type and colour. It edits the shown instrument's bar
// row in place: Apply and OK write the controls into the row (its Changed word set when the dialog
// held unwritten changes); Apply alone also posts eMessage_ApplySetup to the owner view. Apply is
// enabled exactly while the dialog holds unwritten changes.
//
// Order combos: start position j is order-list position j (Total, 1 .. 40); end position j is
// order-list position j + 10 (10 .. 50). With a shorter order list the positions are held to the
// entries the combos have. A cell text that is none of its choices leaves the stored value.
#pragma once

#include <vector>

#include "controls/GroupBoxEx.h"
#include "core/ViewSetting.h"
#include "display/SetupListDlg.h"
#include "framework/Controls.h"

class CBarSetupDlg : public CSetupListDlg
{
public:
    explicit CBarSetupDlg(CWnd* pOwner);

    std::vector<CString> m_ScaleTypeNames;  // position = YScaleType
    CComboBox m_comboStartOrder;
    int m_nStartOrder = 0;
    CComboBox m_comboEndOrder;
    int m_nEndOrder = 0;
    CSetupListCtrl m_listBar;
    CGroupBoxEx m_grpOrder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnCbnSelchangeComboOrder();

    DECLARE_MESSAGE_MAP()

    int* changedWord() override;
    bool setParam() override;
    // The order positions follow the combos after every change and write.
    void afterChange() override;

private:
    void setLanguageText();
    void initializeControl();
    void getParam();
    void setListSelectData();
    // The combo positions within the entries the combos have.
    void holdOrderPositions();
    // The shown instrument's bar row; null when there is no configuration store.
    BarSetting* shownRow();
};
