// The setup dialog of the numeric list view: the list font height, the text and background
// colours, the list function and the element of the shown instrument's NUMERICLIST row.
#pragma once

#include "controls/GroupBoxEx.h"
#include "display/FontColorSetupDlg.h"

struct NumericListSetting;

class CNumericListSetupDlg : public CFontColorSetupDlg
{
public:
    explicit CNumericListSetupDlg(CWnd* pOwner);

    int m_nFunction = 0;  // 0 U, 1 I, 2 P, 3 the phases
    int m_nElement = 0;   // 0..2 elements 1..3, 3 sigma
    CGroupBoxEx m_grpFunction;
    CGroupBoxEx m_grpElement;

    // The position of the lowest bit set among bits 0..nLastBit, or 0 when none is: a stored
    // mask with no valid bit selects the first choice.
    static int LowestBit(int nMask, int nLastBit);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void initializeText() override;
    void getParam() override;
    void setParam() override;
    void setFontChanged() override;
    int& changedWord() override;
    void enableMore() override;

    void OnBnClickedFunction(UINT nID);
    void OnBnClickedElement(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    NumericListSetting& row();
};
