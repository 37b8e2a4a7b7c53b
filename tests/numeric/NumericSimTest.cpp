// The numeric view with two simulated VQ51 instruments: items laid out on both and read back from
// them, and live readings through the real measurement engine.
#include <windows.h>

#include <commctrl.h>

#include "core/Constants.h"
#include "drivers/Equipment.h"
#include "resources/pages/NumericResource.h"
#include "resources/resource.h"
#include "tests/numeric/NumericFixture.h"
#include "tests/shell/Screenshot.h"

namespace
{


// Adds nothing to the fixture; it gives these tests a suite name of their own.
class NumericSimTest : public NumericFixture
{
};

TEST_F(NumericSimTest, ShowsLiveReadingsOfTwoInstrumentsThroughTheEngine)
{
    // Set before Connect, which opens the view.
    Row().m_nAutoSaving = 0;
    Connect(2);
    // U and I of element 1 on both instruments, from item 1 on.
    AssignItems({1, 1, 0, 0, 0, 0, 0, 0}, 0x3, 1);
    const std::wstring expected[4][3] = {{L"U", L"1", L"1"}, {L"U", L"1", L"2"}, {L"I", L"1", L"1"}, {L"I", L"1", L"2"}};
    for (int r = 0; r < 4; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(expected[r][0], Cell(r, eNumericColumn_Function));
        EXPECT_EQ(expected[r][1], Cell(r, eNumericColumn_Element));
        EXPECT_EQ(kNoValueText.GetString(), Cell(r, eNumericColumn_Order));
        EXPECT_EQ(expected[r][2], Cell(r, eNumericColumn_VQID));
        EXPECT_EQ(r < 2 ? L"V" : L"A", Cell(r, eNumericColumn_Units));
        EXPECT_EQ(kNoValueText.GetString(), Cell(r, eNumericColumn_Data)) << "no reading before the start";
        EXPECT_EQ(r % 2, m_pApp->m_ConfigData.GetIndexMapValue(r));
    }
    // What the instruments hold now.
    EXPECT_STREQ(L"U,1", Ask(0, L":NUM:NORM:ITEM1?").GetString());
    // An item has the number of its list row on the instrument too: the second instrument holds
    // its U as ITEM2 and not as its own first item.
    EXPECT_STREQ(L"U,1", Ask(1, L":NUM:NORM:ITEM2?").GetString());
    EXPECT_STREQ(L"I,1", Ask(0, L":NUM:NORM:ITEM3?").GetString());

    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_START);
    // SendMessage returns after the command was handled, so the state can be checked without
    // pumping.
    ASSERT_EQ(eMeasureState_Measuring, m_pFrame->m_nMeasureState);
    EXPECT_FALSE(View()->GetDlgItem(IDC_NUMERIC_SAVING)->IsWindowEnabled());
    EXPECT_TRUE(View()->m_listItem.m_bReadOnly);
    // Readings arrive while messages are pumped, and the two instruments need not deliver
    // together, so the wait lasts until all four rows have a value. The checks below depend on
    // that.
    ASSERT_TRUE(PumpUntil([&] {
        for (int r = 0; r < 4; ++r)
            if (Cell(r, eNumericColumn_Data) == kNoValueText.GetString())
                return false;
        return true;
    })) << "values of both instruments";
    for (int r = 0; r < 4; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_NE(kNoValueText.GetString(), Cell(r, eNumericColumn_Max));
        EXPECT_NE(kNoValueText.GetString(), Cell(r, eNumericColumn_Min));
    }
    CWnd* pFrameWnd = View()->GetParentFrame();
    pFrameWnd->ShowWindow(SW_MAXIMIZE);
    PumpMessages();
    // The maximized window gets time to lay itself out and paint before the picture is taken.
    Sleep(300);
    PumpMessages();
    EXPECT_TRUE(SaveScreenshot(pFrameWnd->GetSafeHwnd(), L"numeric_live_two_instruments.bmp"));

    // Stopping must undo both locks checked after the start, the saving control's and the list's.
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_STOP);
    EXPECT_EQ(eMeasureState_Idle, m_pFrame->m_nMeasureState);
    EXPECT_TRUE(View()->GetDlgItem(IDC_NUMERIC_SAVING)->IsWindowEnabled());
    EXPECT_FALSE(View()->m_listItem.m_bReadOnly);
}

} // namespace
