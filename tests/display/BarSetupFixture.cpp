// The bar setup tests' fixture: the shown instrument's row, an owner view, and a user's input.
#include "BarSetupTest.h"

#include "core/PrivateMessages.h"

BEGIN_MESSAGE_MAP(ApplyCounter, CWnd)
END_MESSAGE_MAP()

LRESULT ApplyCounter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Caught ahead of the empty message map, so each arrival is counted once and answered with 1;
    // other messages take the normal CWnd way.
    if (message == eMessage_ApplySetup)
    {
        ++m_nApplies;
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Overwrites the whole row in place, which also clears its changed flag and lets a test run
// several cases from the same start. The returned reference is to the live configuration, so a
// test that keeps it sees what the dialog writes later.
BarSetting& BarSetupTest::DefaultRow()
{
    BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    // Graphs 1 and 2 are on and graph 3 is off; they show functions 0, 1 and 2 with zoom 1.00 and
    // a linear scale, over orders 0 to 50.
    const BarSetting defaults = {0, {1, 1, 0}, {0, 1, 2}, {0, 0, 0}, {1.0f, 1.0f, 1.0f}, {0, 0, 0},
                                 {0x00FFFF, 0x00FF00, 0xFF00FF}, 0, 50, {}};
    row = defaults;
    return row;
}

void BarSetupTest::SetUp()
{
    DisplayTest::SetUp();
    m_pDriver = AddDriver(0);
    DefaultRow();
    // The owner needs a real window to receive the dialog's apply message; without WS_VISIBLE it
    // stays off the screen.
    m_owner.CreateEx(0, nullptr, L"bar view", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
}

void BarSetupTest::TearDown()
{
    m_owner.DestroyWindow();
    DisplayTest::TearDown();
}

CString BarSetupTest::Cell(CBarSetupDlg& dialog, int nRow, int nColumn)
{
    return dialog.m_listBar.GetItemText(nRow, nColumn);
}

void BarSetupTest::ChooseEntry(CWnd& dialog, int nId, int nEntry)
{
    CWnd* pCombo = dialog.GetDlgItem(nId);
    pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nEntry));
    // CB_SETCURSEL does not notify the parent, so the selection change a user would cause is sent
    // by hand. nEntry is a position in the combo, not an order.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
    PumpThreadMessages();
}

void BarSetupTest::ClickRowCheck(CBarSetupDlg& dialog, int nRow)
{
    CRect rc;
    dialog.m_listBar.GetItemRect(nRow, &rc, LVIR_BOUNDS);
    // Eight pixels in from the row's left edge and halfway down, which is where the check box is
    // hit.
    const LPARAM lParam = MAKELPARAM(rc.left + 8, rc.top + rc.Height() / 2);
    dialog.m_listBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    dialog.m_listBar.SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpThreadMessages();
}

// Opens the cell's choice list with a click and picks a text from it. False means that no list
// opened or that the text is not in it; in the second case the selection is cleared and the list
// still loses the focus.
bool BarSetupTest::ChooseInCell(CBarSetupDlg& dialog, int nRow, int nColumn, const CString& strChoice)
{
    CSetupListCtrl& list = dialog.m_listBar;
    const CPoint point = list.GetCellRect(nRow, nColumn).CenterPoint();
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    list.SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpThreadMessages();
    CWnd* pChoices = list.GetDlgItem(CSetupListCtrl::kChoiceId);
    if (!pChoices)
        return false;
    // Searches from the first entry and compares whole texts, so "P" does not stop at "PhiU".
    const LRESULT nEntry = pChoices->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(strChoice.GetString()));
    pChoices->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nEntry));
    // The choice is taken when the editor loses the focus, as a click elsewhere does.
    list.SetFocus();
    PumpThreadMessages();
    return nEntry != CB_ERR;
}

void BarSetupTest::ClickHeaderBox(CBarSetupDlg& dialog)
{
    // The list tells a click on the box from one beside it by where the mouse is.
    CWnd* pHeader = dialog.m_listBar.GetHeaderCtrl();
    POINT screen = {6, 6};
    // The cursor position is in screen coordinates while the messages carry client coordinates;
    // both must name the same point.
    pHeader->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    const LPARAM lParam = MAKELPARAM(6, 6);
    pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    pHeader->SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpThreadMessages();
}

