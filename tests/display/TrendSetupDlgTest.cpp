// The trend setup dialog over the shared test drivers: which cells it shows and lets the user
// edit, what OK and Apply write into the trend row and send to the instruments, and its
// check-all header box.
#include "SetupDialogTest.h"

#include <array>
#include <iterator>

#include "core/ConfigData.h"
#include "core/PrivateMessages.h"
#include "display/TrendSetupDlg.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

// A function is known by its position here: m_nFunction 2 is U(k) and 4 is Phi(k), so a new entry
// belongs at the end. U and U(k) share their second text; only the first tells them apart, and
// that is the one the function cell shows and the tests type.
const ItemRow kFunctions[] = {
    {L"U", L"U", L"V", 0x20},
    {L"Urange", L"URAN", L"V", 0x20 | 0x80000},
    {L"U(k)", L"U", L"V", 0x20 | 0x100000},
    {L"PF(k)", L"LAMB", L"", 0x20 | 0x100000},
    {L"Phi(k)", L"PHI", L"deg", 0x20 | 0x100000},
};

// The order carries meaning twice: each value is the list's subitem index and also the bit for
// that column in a row's editable mask, so eElement is tested as 1 << 2. The keys passed to
// GetSelectData are separate numbers: the window choices sit under 8 although eWindow is 5.
enum Column
{
    eTrace,
    eFunction,
    eElement,
    eOrder,
    eVQID,
    eWindow,
    eUpper,
    eLower,
    eColor,
};

// Each test first shapes the trend row, then runs the dialog modally with a lambda that reads
// cells and clicks buttons, and after it closes compares the row with what the fake driver
// recorded. The row has to be prepared before RunModal, because the dialog fills its cells from
// it.
class TrendSetupDlgTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        m_pDriver = AddDriver(0);
        m_pDriver->m_functions.assign(std::begin(kFunctions), std::end(kFunctions));
        m_app.m_nEquipmentCount = 1;
        TrendSetting& row = Row();
        // Assigning a fresh setting first drops whatever the row held, so a test depends only on
        // the values set below.
        row = TrendSetting();
        // Starts at 1 so that a later 0 proves the dialog cleared it, and did not merely find it
        // that way.
        row.m_bChanged = 1;
        // Stored as the number of windows less one: 3 means four windows, which is why the windows
        // below run from 0 to 3.
        row.m_nWindows = 3;
        for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
        {
            row.m_bOn[i] = 1;
            row.m_nWindow[i] = i % 4;
            row.m_dUpper[i] = 100.0;
            row.m_dLower[i] = -100.0;
            row.m_nColor[i] = static_cast<int>(g_DefaultTraceColors[i]);
        }
    }
    TrendSetting& Row() { return Config().m_ViewSetting.m_Trend; }
    static CString Cell(CDialog& dlg, int nRow, int nColumn)
    {
        // The cast is unchecked, so these helpers may only be given the CTrendSetupDlg that the
        // test itself is running.
        return static_cast<CTrendSetupDlg&>(dlg).m_listTrend.GetItemText(nRow, nColumn);
    }
    static DWORD Editable(CDialog& dlg, int nRow)
    {
        // The item data of a row is a bit mask with bit c set when column c can be edited; the
        // caller tests one column with 1u << c.
        return static_cast<DWORD>(static_cast<CTrendSetupDlg&>(dlg).m_listTrend.GetItemData(nRow));
    }
    // The end of an in-place edit of a cell, as the list reports it to its owner.
    static void EditCell(CDialog& dlg, int nRow, int nColumn, LPCWSTR pszText)
    {
        CSetupListCtrl& list = static_cast<CTrendSetupDlg&>(dlg).m_listTrend;
        // The text goes in before the notice, since the notice carries just the row and the column
        // and the handler has to read the new text from the cell.
        list.SetItemText(nRow, nColumn, pszText);
        ASSERT_NE(nullptr, list.m_pfnNotify);
        LVITEMW item = {};
        item.iItem = nRow;
        item.iSubItem = nColumn;
        list.m_pfnNotify(&list, eMessage_ListEditEnd, 0, reinterpret_cast<LPARAM>(&item));
        // Anything posted in response to the edit is handled here, so the caller sees the cells in
        // their final state.
        PumpThreadMessages();
    }

    FakeDriver* m_pDriver = nullptr;
};

TEST_F(TrendSetupDlgTest, PlaceholdersAndEditableCellsFollowTheFunctionAndTheSettings)
{
    TrendSetting& row = Row();
    row.m_bAutoRange = 1;
    // Zero is one window, which leaves nothing to choose: the window column is locked and its list
    // of choices is just 1.
    row.m_nWindows = 0;
    row.m_nFunction[1] = 1;  // Urange: no element, no order
    row.m_nFunction[2] = 2;  // U(k) of order 3
    row.m_nOrder[2] = 3;
    row.m_nFunction[3] = 3;  // PF(k)
    // Order 0 is shown as Total for U(k), but PF(k) falls back to 1, as row 3 of the table below
    // expects.
    row.m_nOrder[3] = 0;
    CTrendSetupDlg dialog(&Owner());
    EXPECT_EQ(IDCANCEL, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(L"Trace1", Text(Cell(dlg, 0, eTrace)));
                  EXPECT_EQ(L"Trace14", Text(Cell(dlg, 13, eTrace)));
                  EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  struct Expected
                  {
                      // One row's texts and the two mask bits that depend on its function. The
                      // dashes stand in a cell the function has no use for, and such a cell is
                      // also locked.
                      int nRow;
                      LPCWSTR pszElement;
                      LPCWSTR pszOrder;
                      bool bElement;  // editable
                      bool bOrder;
                  };
                  static const Expected kRows[] = {
                      {0, L"1", L"---------", true, false},
                      {1, L"---------", L"---------", false, false},
                      {2, L"1", L"3", true, true},
                      {3, L"1", L"1", true, true},
                  };
                  // Auto Scale, one window and one instrument leave only these cells editable.
                  for (const Expected& e : kRows)
                  {
                      SCOPED_TRACE(e.nRow);
                      EXPECT_EQ(e.pszElement, Text(Cell(dlg, e.nRow, eElement)));
                      EXPECT_EQ(e.pszOrder, Text(Cell(dlg, e.nRow, eOrder)));
                      const DWORD dwMask = Editable(dlg, e.nRow);
                      EXPECT_EQ(e.bElement, (dwMask & (1u << eElement)) != 0);
                      EXPECT_EQ(e.bOrder, (dwMask & (1u << eOrder)) != 0);
                      // These are bits 4 to 7. Each is locked by a setting and not by the
                      // function, so the expectation is the same for every row of the table.
                      for (int c : {eVQID, eWindow, eUpper, eLower})
                          EXPECT_EQ(0u, dwMask & (1u << c)) << "column " << c;
                      EXPECT_NE(0u, dwMask & (1u << eColor));
                  }
                  const std::vector<CString>* pWindows =
                      static_cast<CTrendSetupDlg&>(dlg).m_listTrend.GetSelectData(8);
                  ASSERT_NE(nullptr, pWindows);
                  EXPECT_EQ((std::vector<CString>{L"1"}), *pWindows);

                  // Auto Scale was on in the row, so this click turns it off, which frees the
                  // scale cells and counts as a change.
                  ClickButton(dlg, IDC_CHECK_AUTO_SCALE);
                  EXPECT_NE(0u, Editable(dlg, 0) & (1u << eUpper));
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDCANCEL);
              }));
    // SetUp left a 1 here and Cancel writes no settings, so the 0 comes from opening the dialog.
    EXPECT_EQ(0, Row().m_bChanged) << "the dialog starts clean";
    EXPECT_TRUE(m_pDriver->m_trendParams.empty()) << "Cancel sends nothing";
}

TEST_F(TrendSetupDlgTest, ChoosingAFunctionSetsElementAndOrderAtOnce)
{
    CTrendSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  // The three choices build on each other: Urange replaces the element by dashes,
                  // U(k) has to bring back 1 and offer Total, and Phi(k), which does not keep
                  // Total, has to move the order on to 1.
                  EditCell(dlg, 0, eFunction, L"Urange");
                  EXPECT_EQ(L"---------", Text(Cell(dlg, 0, eElement)));
                  EXPECT_EQ(0u, Editable(dlg, 0) & (1u << eElement));
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  EditCell(dlg, 0, eFunction, L"U(k)");
                  EXPECT_EQ(L"1", Text(Cell(dlg, 0, eElement)));
                  EXPECT_EQ(L"Total", Text(Cell(dlg, 0, eOrder)));
                  EditCell(dlg, 0, eFunction, L"Phi(k)");
                  EXPECT_EQ(L"1", Text(Cell(dlg, 0, eOrder)));
                  ClickButton(dlg, IDOK);
              }));
    // The text Phi(k) is stored as its position in kFunctions, counted from 0.
    EXPECT_EQ(4, Row().m_nFunction[0]);
    EXPECT_EQ(1, Row().m_nOrder[0]);
    EXPECT_EQ(1, Row().m_bChanged);
}

TEST_F(TrendSetupDlgTest, OkWithoutAChangeSendsEveryTraceAndKeepsWhatTheCellsCannotShow)
{
    TrendSetting& row = Row();
    // Both limits are too small for three decimals and show as 0.000. Reading them back from the
    // cells would turn them into 0, so OK must leave an unedited limit alone.
    row.m_dUpper[0] = 0.0004;
    row.m_dLower[0] = 0.0001;
    row.m_dUpper[1] = -1.0;
    // Decimals give way as the number grows, and no text here passes 12 characters: 123456789
    // keeps two, 1234567890 keeps one, and 12345678901 keeps none, since even one would make 13.
    row.m_dUpper[2] = 123456789.0;
    row.m_dUpper[3] = 1234567890.0;
    row.m_dUpper[4] = 12345678901.0;
    // An index past the list falls back to the first function, U, with element 1 and no order, in
    // place of the stored 9, 7 and 99.
    row.m_nFunction[5] = 9;  // beyond the five functions
    row.m_nElement[5] = 7;
    row.m_nOrder[5] = 99;
    CTrendSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(L"0.000", Text(Cell(dlg, 0, eUpper)));
                  EXPECT_EQ(L"-1.000", Text(Cell(dlg, 1, eUpper)));
                  EXPECT_EQ(L"123456789.00", Text(Cell(dlg, 2, eUpper)));
                  EXPECT_EQ(L"1234567890.0", Text(Cell(dlg, 3, eUpper)));
                  EXPECT_EQ(L"12345678901", Text(Cell(dlg, 4, eUpper)));
                  EXPECT_EQ(L"U", Text(Cell(dlg, 5, eFunction)));
                  EXPECT_EQ(L"1", Text(Cell(dlg, 5, eElement)));
                  EXPECT_EQ(L"---------", Text(Cell(dlg, 5, eOrder)));
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(0, Row().m_bChanged);
    EXPECT_EQ(0.0004, Row().m_dUpper[0]);
    EXPECT_EQ(0.0001, Row().m_dLower[0]);
    // The size is asserted before the entries are indexed. OK sends one record for each trace even
    // when nothing was edited.
    ASSERT_EQ(14u, m_pDriver->m_trendParams.size());
    for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
        EXPECT_EQ(i, m_pDriver->m_trendParams[static_cast<size_t>(i)][0]);
    // A record holds trace, function, element and order, all counted from 0 apart from the order,
    // so element text 1 is sent as 0. The extra parentheses keep the commas from splitting the
    // macro's arguments.
    EXPECT_EQ((std::array<int, 4>{5, 0, 0, 0}), m_pDriver->m_trendParams[5]);

    // Texts that are none of their choices keep what the row holds; an edited scale is taken.
    row.m_nFunction[6] = 2;
    row.m_nElement[6] = 1;
    row.m_nOrder[6] = 3;
    // Without this the records of the first OK would stay in front, and index 6 would read one of
    // those.
    m_pDriver->m_trendParams.clear();
    CTrendSetupDlg again(&Owner());
    EXPECT_EQ(IDOK, RunModal(again, [](CDialog& dlg) {
                  // This edit goes through the notice and so counts as one. The three texts below
                  // are put straight into the cells, which leaves it to OK to find that they match
                  // no choice.
                  EditCell(dlg, 0, eUpper, L"2.5");
                  CSetupListCtrl& list = static_cast<CTrendSetupDlg&>(dlg).m_listTrend;
                  list.SetItemText(6, eFunction, L"Bogus");
                  list.SetItemText(6, eElement, L"9");
                  list.SetItemText(6, eOrder, L"77");
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(2, Row().m_nFunction[6]);
    EXPECT_EQ(1, Row().m_nElement[6]);
    EXPECT_EQ(3, Row().m_nOrder[6]);
    EXPECT_EQ(2.5, Row().m_dUpper[0]);
    // Limits are taken cell by cell: editing the upper one does not make the lower one be read
    // back from its rounded text.
    EXPECT_EQ(0.0001, Row().m_dLower[0]);
    EXPECT_EQ((std::array<int, 4>{6, 2, 1, 3}), m_pDriver->m_trendParams[6]);
}

TEST_F(TrendSetupDlgTest, EachTraceGoesToItsInstrumentOrToInstrumentOne)
{
    m_app.m_nEquipmentCount = 3;
    FakeDriver* pSecond = AddDriver(1);
    Config().m_mapEquipment[2].m_bEnable = 1;  // configured, without a driver
    // Instruments are counted from 0 here, so trace 0 goes to the second one. Trace 1 names the
    // third, which has no driver, and its record goes to the first.
    Row().m_nVQID[0] = 1;
    Row().m_nVQID[1] = 2;
    CTrendSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_NE(0u, Editable(dlg, 0) & (1u << eVQID));
                  const std::vector<CString>* pChoices = static_cast<CTrendSetupDlg&>(dlg).m_listTrend.GetSelectData(3);
                  ASSERT_NE(nullptr, pChoices);
                  // The instrument without a driver is offered too, because the choices follow the
                  // configured instruments.
                  EXPECT_EQ((std::vector<CString>{L"1", L"2", L"3"}), *pChoices);
                  ClickButton(dlg, IDOK);
              }));
    ASSERT_EQ(1u, pSecond->m_trendParams.size());
    EXPECT_EQ(0, pSecond->m_trendParams[0][0]);
    // The fourteen traces less the one sent to the second instrument; trace 1 is among these
    // thirteen.
    EXPECT_EQ(13u, m_pDriver->m_trendParams.size());
    EXPECT_EQ(1, Config().m_mapTrendChannelEquipment[0]);
    // The map keeps the instrument the user chose, 2, even though the record itself went to the
    // first.
    EXPECT_EQ(2, Config().m_mapTrendChannelEquipment[1]);
}

TEST_F(TrendSetupDlgTest, ApplyIsEnabledWhileChangesAreUnwrittenAndPostsToTheView)
{
    CTrendSetupDlg dialog(&Owner());
    EXPECT_EQ(IDCANCEL, RunModal(dialog, [this](CDialog& dlg) {
                  EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  // Entry 1 differs from the stored 0, so the choice is a real change and enables
                  // Apply.
                  ChooseEntry(dlg, IDC_COMBO_GRATICULE, 1);
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDC_SETUP_APPLY);
                  EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  EXPECT_EQ(1, ApplyNotices());
                  EXPECT_EQ(1, Row().m_nGraticule);
                  EXPECT_EQ(1, Row().m_bChanged);
                  // Apply sends all the traces, although only the graticule was changed.
                  EXPECT_EQ(14u, m_pDriver->m_trendParams.size());

                  // From four windows to two: the traces in windows 3 and 4 go to window 1.
                  ChooseEntry(dlg, IDC_COMBO_WINDOWS, 1);
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  // Traces 0 to 3 began in windows 1 to 4. Windows 1 and 2 still exist, so only
                  // the last two traces move.
                  const LPCWSTR kWindows[] = {L"1", L"2", L"1", L"1"};
                  for (int i = 0; i < 4; ++i)
                      EXPECT_EQ(kWindows[i], Text(Cell(dlg, i, eWindow))) << i;
                  const std::vector<CString>* pWindows =
                      static_cast<CTrendSetupDlg&>(dlg).m_listTrend.GetSelectData(8);
                  ASSERT_NE(nullptr, pWindows);
                  EXPECT_EQ((std::vector<CString>{L"1", L"2"}), *pWindows);
                  // This Apply writes the two windows; the click after it leaves one change
                  // unwritten, so that Cancel has something to drop.
                  ClickButton(dlg, IDC_SETUP_APPLY);
                  ClickButton(dlg, IDC_CHECK_SCALE_VALUE);
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDCANCEL);
              }));
    EXPECT_EQ(2, ApplyNotices());
    EXPECT_EQ(1, Row().m_nWindows);
    EXPECT_EQ(0, Row().m_nWindow[3]);
    EXPECT_EQ(0, Row().m_bYScale) << "Cancel writes nothing";
}

TEST_F(TrendSetupDlgTest, TheHeaderBoxChecksEveryTraceUnderWine)
{
    CTrendSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  CTrendSetupDlg& trend = static_cast<CTrendSetupDlg&>(dlg);
                  EXPECT_FALSE(trend.m_headerCheck.UsesSystemBox()) << "Wine draws no header check box";
                  // SetUp turned all the traces on, and the header box is checked only while every
                  // row is.
                  EXPECT_TRUE(trend.m_headerCheck.IsChecked());
                  ClickRowCheck(trend.m_listTrend, 3);
                  EXPECT_FALSE(trend.m_listTrend.GetCheck(3));
                  EXPECT_FALSE(trend.m_headerCheck.IsChecked());
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  SaveScreenshot(dlg, L"trend_setup");
                  // The box is clear after the single row was unchecked, so the first click checks
                  // all the rows and the second clears them. Both are needed to end with
                  // everything off.
                  ClickHeaderBox(trend.m_listTrend);
                  EXPECT_TRUE(trend.m_headerCheck.IsChecked());
                  ClickHeaderBox(trend.m_listTrend);
                  for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
                      EXPECT_FALSE(trend.m_listTrend.GetCheck(i)) << i;
                  ClickButton(dlg, IDOK);
              }));
    for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
        EXPECT_EQ(0, Row().m_bOn[i]) << i;
}

TEST_F(TrendSetupDlgTest, TheSystemHeaderBoxTogglesAtTheSeam)
{
    CTrendSetupDlg dialog(&Owner());
    // Chosen before RunModal, because the header box is set up while the dialog opens.
    dialog.m_headerPath = CSetupHeaderCheck::Path::eSystem;
    // One trace off makes the header box start clear, so the toggle below has a visible effect on
    // row 0.
    Row().m_bOn[0] = 0;
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  CTrendSetupDlg& trend = static_cast<CTrendSetupDlg&>(dlg);
                  EXPECT_TRUE(trend.m_headerCheck.UsesSystemBox());
                  EXPECT_FALSE(trend.m_headerCheck.IsChecked());
                  // The notice is built by hand and sent straight to the dialog, since there is no
                  // system box to click under Wine. It names the list's own header as its sender.
                  NMHEADERW header = {};
                  header.hdr.hwndFrom = trend.m_listTrend.GetHeaderCtrl()->GetSafeHwnd();
                  header.hdr.idFrom = 0;
                  header.hdr.code = HDN_ITEMSTATEICONCLICK;
                  EXPECT_EQ(1, dlg.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)));
                  EXPECT_TRUE(trend.m_headerCheck.IsChecked());
                  EXPECT_TRUE(trend.m_listTrend.GetCheck(0));
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(1, Row().m_bOn[0]);
    EXPECT_EQ(1, Row().m_bChanged);
}

}  // namespace
