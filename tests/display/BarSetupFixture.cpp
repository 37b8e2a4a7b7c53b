// The bar setup tests' fixture: the shown instrument's row, an owner view, and a user's input.
#include "BarSetupTest.h"

#include "core/PrivateMessages.h"

BEGIN_MESSAGE_MAP(ApplyCounter, CWnd)
END_MESSAGE_MAP()

LRESULT ApplyCounter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_ApplySetup)
    {
        ++m_nApplies;
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BarSetting& BarSetupTest::DefaultRow()
{
    BarSetting& row = Config().m_ViewSetting.m_Bar[0];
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
