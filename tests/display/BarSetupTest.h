// The bar setup dialog's tests: the shown instrument's row and driver, an owner view that counts
// the setup notices it gets, and the input a user makes on the dialog's list and combos.
#pragma once

#include "DisplayTest.h"

#include "display/BarSetupDlg.h"

// The bar view as far as the dialog sees it: it counts eMessage_ApplySetup.
class ApplyCounter : public CWnd
{
public:
    int m_nApplies = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

class BarSetupTest : public DisplayTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Slot 0's bar row with the loading defaults: graphs 1 and 2 on, U, I, P, element 1, zoom 1,
    // linear, the first three colours, orders Total to 50.
    BarSetting& DefaultRow();

    static CString Cell(CBarSetupDlg& dialog, int nRow, int nColumn);
    // A user's choice in a drop-down list: the selection and its notification.
    static void ChooseEntry(CWnd& dialog, int nId, int nEntry);
    // A click on a row's check box in column 0.
    static void ClickRowCheck(CBarSetupDlg& dialog, int nRow);
    // A click on a cell that opens its choices, and the choice of that text; false when no
    // editor opened or the text is not among the choices.
    static bool ChooseInCell(CBarSetupDlg& dialog, int nRow, int nColumn, const CString& strChoice);
    // A click on the check area of column 0's header.
    static void ClickHeaderBox(CBarSetupDlg& dialog);

    FakeDriver* m_pDriver = nullptr;
    ApplyCounter m_owner;
};
