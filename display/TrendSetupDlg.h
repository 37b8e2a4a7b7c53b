// "Trend Detail": the modal setup of the trend view. Whether the scales follow the measured range,
// how many graph windows are stacked, the graticule, the scale texts, and for each of the 14 traces
// whether it is drawn, which numeric item it plots (function, element and order from instrument
// 1's lists), which instrument computes it, its graph window, fixed scale and colour. It edits the
// one trend row in place; OK and Apply also send every trace's item to the instrument that
// computes it (slot 0 when the trace's instrument has no driver).
//
// A function, element or order cell whose text is none of its choices keeps the stored value; a
// stored index beyond its list shows the list's first entry.
#pragma once

#include <vector>

#include "core/ViewSetting.h"
#include "display/GraphSetupDlg.h"
#include "drivers/DriverRows.h"

class CTrendSetupDlg : public CGraphSetupDlg
{
public:
    explicit CTrendSetupDlg(CWnd* pOwner);

    std::vector<ItemRow> m_FunctionList;
    CSetupListCtrl m_listTrend;

protected:
    void setLanguageText() override;
    void initializeControl() override;
    void getParam() override;
    void enableControl() override;
    void setListSelectData() override;
    int* changedWord() override;
    bool setParam() override;

private:
    // The position of the function named so in m_FunctionList; its size when there is none.
    int findFunction(const CString& strText) const;
    // The category bits of the function a row's Function cell names; 0 for an unknown name.
    int functionFlags(int nRow);
    static TrendSetting* trendRow();
    // The number of instruments a trace can choose from (at least 1).
    static int instrumentCount();
};
