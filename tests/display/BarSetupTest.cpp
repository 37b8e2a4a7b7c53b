// The bar setup dialog in a real window driven by the input a user makes, on a fake driver whose
// lists the test chooses; the header's check-all box on both of its paths.
#include "BarSetupTest.h"

#include "core/PrivateMessages.h"
#include "resources/display/DisplayResource.h"

namespace {

bool headerShowsChecked(CBarSetupDlg& dialog)
{
    return dialog.m_headerCheck.IsChecked();
}

// Stores values that differ from the defaults before the dialog opens, then compares each cell
// with them. Stored elements count from 0, so 2 means element 3; the driver offers two, and the
// cell falls back to element 1.
TEST_F(BarSetupTest, OpensOnTheShownInstrumentsRow)
{
    BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    row.m_nElement[2] = 2;
    row.m_nYScaleType[1] = 1;
    row.m_fVZoom[1] = 10.0f;
    m_pDriver->m_nElements = 2;  // no element 3
    CBarSetupDlg dialog(&m_owner);
    RunModal(dialog, [&](CDialog& dlg) {
        EXPECT_EQ(41, dialog.m_comboStartOrder.GetCount());
        EXPECT_EQ(41, dialog.m_comboEndOrder.GetCount());
        EXPECT_EQ(0, dialog.m_comboStartOrder.GetCurSel());
        // The end combo begins at order 10, so position 40 is order 50.
        EXPECT_EQ(40, dialog.m_comboEndOrder.GetCurSel());
        CString strEnd;
        dialog.m_comboEndOrder.GetLBText(40, strEnd);
        EXPECT_EQ(L"50", Text(strEnd));
        ASSERT_EQ(3, dialog.m_listBar.GetItemCount());
        // The columns are check box, function, element, zoom, scale and colour. Colours appear as
        // decimal numbers: 0x00FFFF is 65535, 0x00FF00 is 65280 and 0xFF00FF is 16711935.
        const LPCWSTR kRows[3][6] = {{L"", L"U", L"1", L"1.00", L"Linear", L"65535"},
                                     {L"", L"I", L"1", L"10.00", L"Logarithm", L"65280"},
                                     {L"", L"P", L"1", L"1.00", L"Linear", L"16711935"}};
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(kRows[r][c], Text(Cell(dialog, r, c))) << r << ", " << c;
        }
        EXPECT_TRUE(dialog.m_listBar.GetCheck(0));
        EXPECT_TRUE(dialog.m_listBar.GetCheck(1));
        EXPECT_FALSE(dialog.m_listBar.GetCheck(2));
        // Graph 3 is off, and the header box is ticked only while every row is.
        EXPECT_FALSE(headerShowsChecked(dialog));
        // Replacing the missing element for display does not count as a change, so Apply stays
        // disabled.
        EXPECT_FALSE(dlg.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
        SaveScreenshot(dlg, L"bar_setup");
        ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(BarSetupTest, EndOrderStaysTenAboveTheStart)
{
    struct Case
    {
        const char* name;
        int nStart;  // combo positions chosen, in this order
        int nEnd;
        int nStartOrder;
        int nEndOrder;
    };
    // End position 15 is order 25; with start 20 the least end is 30, so 30 is stored. With start
    // 40 the untouched end of 50 is just far enough. End position 30 is order 40, well above the
    // least end of 15 for start 5, and stays.
    static const Case kCases[] = {
        {"start 20, end 25 -> 30", 20, 15, 20, 30},
        {"start 40 forces 50", 40, -1, 40, 50},
        {"an end far enough stays", 5, 30, 5, 40},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The case before has written its orders into the same row, so each case begins from the
        // defaults again.
        DefaultRow();
        CBarSetupDlg dialog(&m_owner);
        EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                      // The end is chosen both before and after the start, so the distance is
                      // tested when either combo is the last to change. A negative nEnd leaves the
                      // end combo alone.
                      if (c.nEnd >= 0)
                          ChooseEntry(dlg, IDC_BAR_END_ORDER, c.nEnd);
                      ChooseEntry(dlg, IDC_BAR_START_ORDER, c.nStart);
                      if (c.nEnd >= 0)
                          ChooseEntry(dlg, IDC_BAR_END_ORDER, c.nEnd);
                      EXPECT_TRUE(dlg.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
                      ClickButton(dlg, IDOK);
                  }));
        const BarSetting& row = Config().m_ViewSetting.m_Bar[0];
        EXPECT_EQ(c.nStartOrder, row.m_nStartOrder);
        EXPECT_EQ(c.nEndOrder, row.m_nEndOrder);
        EXPECT_EQ(1, row.m_bChanged);
    }
}

// A function picked in a row completes the row: U, I and P take the logarithmic scale and keep
// their zoom; any other function takes zoom 1.00 and the linear scale.
TEST_F(BarSetupTest, FunctionChoiceCompletesTheRow)
{
    BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    // The start values make each effect visible. Graph 1 is linear with zoom 10, so choosing P
    // must change the scale and nothing else; graph 2 is logarithmic with zoom 100, so PhiU has to
    // reset both.
    row.m_fVZoom[0] = 10.0f;
    row.m_fVZoom[1] = 100.0f;
    row.m_nYScaleType[1] = 1;
    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                  EXPECT_TRUE(ChooseInCell(dialog.m_listBar, 0, 1, L"P"));
                  EXPECT_EQ(L"P", Text(Cell(dialog, 0, 1)));
                  EXPECT_EQ(L"Logarithm", Text(Cell(dialog, 0, 4)));
                  EXPECT_EQ(L"10.00", Text(Cell(dialog, 0, 3)));
                  EXPECT_TRUE(ChooseInCell(dialog.m_listBar, 1, 1, L"PhiU"));
                  EXPECT_EQ(L"Linear", Text(Cell(dialog, 1, 4)));
                  EXPECT_EQ(L"1.00", Text(Cell(dialog, 1, 3)));
                  EXPECT_TRUE(dlg.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
                  ClickButton(dlg, IDOK);
              }));
    // The stored function is its position in the driver's list: P is 2 and PhiU is 3. The
    // reference taken before the dialog opened shows what OK wrote.
    EXPECT_EQ(2, row.m_nFunction[0]);
    EXPECT_EQ(1, row.m_nYScaleType[0]);
    EXPECT_FLOAT_EQ(10.0f, row.m_fVZoom[0]);
    EXPECT_EQ(3, row.m_nFunction[1]);
    EXPECT_EQ(0, row.m_nYScaleType[1]);
    EXPECT_FLOAT_EQ(1.0f, row.m_fVZoom[1]);
    EXPECT_EQ(1, row.m_bChanged);
}

// The default row has graphs 1 and 2 on, so two clicks leave no row checked. The list accepts
// that; only the stored row is corrected on OK, where the first graph is turned on again.
TEST_F(BarSetupTest, NoGraphCheckedKeepsTheFirst)
{
    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                  ClickRowCheck(dialog.m_listBar, 0);
                  ClickRowCheck(dialog.m_listBar, 1);
                  EXPECT_FALSE(dialog.m_listBar.GetCheck(0));
                  EXPECT_FALSE(dialog.m_listBar.GetCheck(1));
                  ClickButton(dlg, IDOK);
              }));
    const BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    EXPECT_EQ(1, row.m_bOn[0]);
    EXPECT_EQ(0, row.m_bOn[1]);
    EXPECT_EQ(0, row.m_bOn[2]);
}

// Apply writes the row while the dialog stays open and tells the owner once, then disables itself
// until something changes again. The values are read before Cancel closes the dialog, which shows
// that they do not depend on OK.
TEST_F(BarSetupTest, ApplyPostsOnceAndDisablesItself)
{
    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDCANCEL, RunModal(dialog, [&](CDialog& dlg) {
                  ClickRowCheck(dialog.m_listBar, 2);
                  CWnd* pApply = dlg.GetDlgItem(IDC_APPLY);
                  EXPECT_TRUE(pApply->IsWindowEnabled());
                  ClickButton(dlg, IDC_APPLY);
                  // The owner is told by a posted message, so the queue has to be emptied before
                  // the count is read.
                  PumpThreadMessages();
                  EXPECT_FALSE(pApply->IsWindowEnabled());
                  EXPECT_EQ(1, m_owner.m_nApplies);
                  EXPECT_EQ(1, Config().m_ViewSetting.m_Bar[0].m_bOn[2]);
                  EXPECT_EQ(1, Config().m_ViewSetting.m_Bar[0].m_bChanged);
                  ClickButton(dlg, IDC_APPLY);  // disabled: nothing happens
                  PumpThreadMessages();
                  EXPECT_EQ(1, m_owner.m_nApplies);
                  ClickButton(dlg, IDCANCEL);
              }));
}

TEST_F(BarSetupTest, OkWithoutChangeLeavesChangedClear)
{
    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) { ClickButton(dlg, IDOK); }));
    // Any message posted by OK would still be waiting; emptying the queue first gives the zero
    // count below its meaning.
    PumpThreadMessages();
    const BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    EXPECT_EQ(0, row.m_bChanged);
    EXPECT_EQ(0, m_owner.m_nApplies) << "OK posts nothing";
    EXPECT_EQ(0, row.m_nStartOrder);
    EXPECT_EQ(50, row.m_nEndOrder);
    EXPECT_EQ(2, row.m_nFunction[2]);
    EXPECT_EQ(0x00FFFF, row.m_nColor[0]);
}

// Under Wine the header draws no box of its own: the image path, clicked as a user does.
TEST_F(BarSetupTest, HeaderCheckImagePath)
{
    CBarSetupDlg dialog(&m_owner);
    // The path is chosen before the dialog opens, because the header is set up for it during
    // opening.
    dialog.m_headerPath = CSetupHeaderCheck::Path::eImage;
    RunModal(dialog, [&](CDialog& dlg) {
        EXPECT_FALSE(dialog.m_headerCheck.UsesSystemBox());
        const auto hImages = reinterpret_cast<HIMAGELIST>(
            dialog.m_listBar.GetHeaderCtrl()->SendMessage(HDM_GETIMAGELIST, 0, 0));
        EXPECT_EQ(2, ImageList_GetImageCount(hImages)) << "the empty and the ticked box";
        // Graphs 1 and 2 are already on, so this click completes the set and the header follows
        // the rows without being clicked itself.
        ClickRowCheck(dialog.m_listBar, 2);
        EXPECT_TRUE(headerShowsChecked(dialog)) << "every row checked";
        ClickRowCheck(dialog.m_listBar, 1);
        EXPECT_FALSE(headerShowsChecked(dialog)) << "one row unchecked";
        // The header is unticked at this point, so the first click checks all rows and the second
        // one clears them again.
        ClickHeaderBox(dialog.m_listBar);
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(dialog.m_listBar.GetCheck(r)) << r;
        EXPECT_TRUE(headerShowsChecked(dialog));
        ClickHeaderBox(dialog.m_listBar);
        for (int r = 0; r < 3; ++r)
            EXPECT_FALSE(dialog.m_listBar.GetCheck(r)) << r;
        EXPECT_TRUE(dlg.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
        SaveScreenshot(dlg, L"bar_setup_header");
        ClickButton(dlg, IDOK);
    });
    // OK was pressed with every row cleared, so the rule that one graph stays on applies here too.
    EXPECT_EQ(1, Config().m_ViewSetting.m_Bar[0].m_bOn[0]) << "the first graph stays";
}

// The system header's own box never reports a click under Wine: its notification is sent at the
// seam where Windows would deliver it.
TEST_F(BarSetupTest, HeaderCheckSystemPathAtASeam)
{
    CBarSetupDlg dialog(&m_owner);
    dialog.m_headerPath = CSetupHeaderCheck::Path::eSystem;
    RunModal(dialog, [&](CDialog& dlg) {
        EXPECT_TRUE(dialog.m_headerCheck.UsesSystemBox());
        // The initialiser fills the first member, the mask, so that GetItem returns the format
        // flags of column 0.
        HDITEMW item = {HDI_FORMAT};
        dialog.m_listBar.GetHeaderCtrl()->GetItem(0, &item);
        EXPECT_TRUE(item.fmt & HDF_CHECKBOX);
        EXPECT_TRUE(dialog.m_listBar.GetHeaderCtrl()->GetStyle() & HDS_CHECKBOXES);
        EXPECT_FALSE(headerShowsChecked(dialog));
        NMHEADERW notice = {};
        // The notice names item 0, the check box column, through the zeroed iItem. It is sent
        // straight to the dialog, and the result 1 shows that the dialog handled it.
        notice.hdr = {dialog.m_listBar.GetHeaderCtrl()->GetSafeHwnd(), 0, static_cast<UINT>(HDN_ITEMSTATEICONCLICK)};
        const LRESULT nResult = dlg.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(1, nResult);
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(dialog.m_listBar.GetCheck(r)) << r;
        // The structure holds a copy of the flags, so it has to be read again after each change.
        dialog.m_listBar.GetHeaderCtrl()->GetItem(0, &item);
        EXPECT_TRUE(item.fmt & HDF_CHECKED);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
        // Clearing a single row must also take the tick out of the system's own box.
        ClickRowCheck(dialog.m_listBar, 0);
        dialog.m_listBar.GetHeaderCtrl()->GetItem(0, &item);
        EXPECT_FALSE(item.fmt & HDF_CHECKED);
        ClickButton(dlg, IDCANCEL);
    });
}

// An order list shorter than 51 entries: the combos hold fewer entries, and what is stored stays
// inside them.
TEST_F(BarSetupTest, ShortOrderListHoldsTheOrdersInside)
{
    struct Case
    {
        const char* name;
        int nMaxOrder;
        int nStartCount;
        int nEndCount;
        int nStartOrder;
        int nEndOrder;
    };
    // Orders 0 to 30 give 31 start entries and, from 10 upwards, 21 end entries; the stored 35 and
    // 50 both come down to 30. Orders 0 to 4 give five start entries and no end entry, so the
    // start becomes 4 and the end is stored as 10.
    static const Case kCases[] = {
        {"orders to 30", 30, 31, 21, 30, 30},
        {"orders to 4: no end order", 4, 5, 0, 4, 10},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        BarSetting& row = DefaultRow();
        row.m_nStartOrder = 35;
        row.m_nEndOrder = 50;
        // The driver's list is read when the dialog opens, so its length must be set before that.
        m_pDriver->m_nMaxOrder = c.nMaxOrder;
        CBarSetupDlg dialog(&m_owner);
        EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                      EXPECT_EQ(c.nStartCount, dialog.m_comboStartOrder.GetCount());
                      EXPECT_EQ(c.nEndCount, dialog.m_comboEndOrder.GetCount());
                      ClickButton(dlg, IDOK);
                  }));
        EXPECT_EQ(c.nStartOrder, row.m_nStartOrder);
        EXPECT_EQ(c.nEndOrder, row.m_nEndOrder);
    }
}

TEST_F(BarSetupTest, TextsNotAmongTheChoicesKeepTheStoredValues)
{
    BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    // None of these values is 0, so a fallback to the first choice would show up as a difference
    // after OK.
    row.m_nFunction[0] = 3;
    row.m_nYScaleType[0] = 1;
    row.m_nElement[0] = 1;
    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                  // As a language change between opening and OK would leave them.
                  dialog.m_listBar.SetItemText(0, 1, L"Bogus");
                  // On OK the cell texts are turned back into stored numbers. A text that is not
                  // among the choices gives no number, and the stored one is kept.
                  dialog.m_listBar.SetItemText(0, 2, L"9");
                  dialog.m_listBar.SetItemText(0, 4, L"Bogus");
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(3, row.m_nFunction[0]);
    EXPECT_EQ(1, row.m_nElement[0]);
    EXPECT_EQ(1, row.m_nYScaleType[0]);
}

// Keeps a copy of the list's callback beyond the life of its dialog and calls it at two stages:
// first with the window destroyed but the dialog object alive, then with the object gone as well.
// The inner braces exist to end the object between the two calls.
TEST_F(BarSetupTest, ListCallbackEndsWithTheDialog)
{
    SetupListNotifyProc pfnNotify = nullptr;
    {
        CBarSetupDlg dialog(&m_owner);
        RunModal(dialog, [&](CDialog& dlg) {
            pfnNotify = dialog.m_listBar.m_pfnNotify;
            ClickButton(dlg, IDCANCEL);
        });
        ASSERT_NE(nullptr, pfnNotify);
        pfnNotify(nullptr, eMessage_ListCheckChanged, 0, 0);  // the window is gone: nothing happens
    }
    pfnNotify(nullptr, eMessage_ListItemChanged, 0, 0);  // so is the dialog
    PumpThreadMessages();
    // Neither late call may have left a report behind, also after the queue has been emptied.
    EXPECT_TRUE(g_reported.empty());
}

// With no instrument in the slot both the combos and the list stay empty. OK then stores the
// lowest orders, 0 and 10, in place of 7 and 50, while the on flags keep their values because
// there are no rows to read them from.
TEST_F(BarSetupTest, WithoutAnInstrumentOnlyTheOrdersAreWritten)
{
    Config().ClearEquipmentParam();
    BarSetting& row = DefaultRow();
    row.m_nStartOrder = 7;
    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                  EXPECT_EQ(0, dialog.m_comboStartOrder.GetCount());
                  EXPECT_EQ(0, dialog.m_listBar.GetItemCount());
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(0, row.m_nStartOrder);
    EXPECT_EQ(10, row.m_nEndOrder);
    EXPECT_EQ(1, row.m_bOn[0]);
    EXPECT_EQ(1, row.m_bOn[1]);
}

}  // namespace
