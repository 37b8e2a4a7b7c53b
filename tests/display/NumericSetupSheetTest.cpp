// The numeric setup sheet with its detail and items pages over the NUMERIC row, in a real sheet
// driven by the input a user makes.
#include "SetupDialogTest.h"

#include "core/ConfigData.h"
#include "display/NumericSetupSheet.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

// Fills the one settings row that the sheet loads from and saves to. Tests change single fields
// before opening a sheet and read the same row during and after it, so what they see is the live
// configuration and not a copy.
class NumericSetupSheetTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        m_pDriver = AddDriver(0);
        ViewSetting& row = Row();
        row.m_nItems = 1;
        // The older form of the font setting, which the detail page shows as height 12. The newer
        // form holds the height in the upper 16 bits, so saving turns 3 into 12 << 16.
        row.m_nFont = 3;
        row.m_nTextColor = RGB(0, 0, 128);
        row.m_nBackColor = RGB(255, 255, 224);
        row.m_strSavePath = L"C:\\Data";
        row.m_strFileName = L"DEFAULT";
        row.m_nLineCount = 100000;
        row.m_bAutoNaming = 1;
        row.m_nAutoSaving = 1;
        row.m_nSaveTiming = 1;
        row.m_nSaveInterval = 3723;  // 1:02:03
        row.m_nStopTimer = 0;
        row.m_nFunctionMode = 1;
        // Seven bits set make a full row, here without bit 31. Saving adds that bit, so the stored
        // value changes to 0x8000007F although the user changed nothing.
        row.m_nFunctionColumn[0] = 0x7F;  // the whole first row
        row.m_nFunctionColumn[2] = 0x5;   // P and Q
        row.m_nFunctionColumn[5] = 0x1;   // U(k)
        row.m_nStartPosition = 1;
        // Not zero, so that a test can see the flags being reset when the sheet opens.
        row.m_nChangeFlags = 3;
    }
    ViewSetting& Row() { return Config().m_ViewSetting; }

    FakeDriver* m_pDriver = nullptr;
};

// The cast is not checked at run time: the sheet passed in must be a CNumericSetupSheet. The page
// is a member of that sheet, so the reference is good only as long as the sheet lives.
CNumericDetailPage& detailOf(CPropertySheet& sheet)
{
    return static_cast<CNumericSetupSheet&>(sheet).m_pageDetail;
}

CNumericItemsPage& itemsOf(CPropertySheet& sheet)
{
    return static_cast<CNumericSetupSheet&>(sheet).m_pageItems;
}

// Relies on the hour, minute and second edits having consecutive control ids, starting at
// nFirstEdit. Renumbering them in the resources would send the text to other controls.
void typeTimer(CWnd& page, int nFirstEdit, LPCWSTR pszHour, LPCWSTR pszMinute, LPCWSTR pszSecond)
{
    TypeText(page, nFirstEdit, pszHour);
    TypeText(page, nFirstEdit + 1, pszMinute);
    TypeText(page, nFirstEdit + 2, pszSecond);
}

// A property sheet normally creates a page's window only when the page is first shown. Here both
// windows must exist whichever page opens, because OK has to load and save the two of them even if
// the user never visits one.
TEST_F(NumericSetupSheetTest, BothPagesLoadWhicheverPageOpensAndOkSavesBoth)
{
    for (UINT nStartPage : {0u, 1u})
    {
        SCOPED_TRACE(nStartPage == 0 ? "opened on the detail page" : "opened on the items page");
        // The first pass leaves the font in the new form and the flags at 0, so both are set back
        // to give the second pass the same start.
        Row().m_nFont = 3;
        Row().m_nChangeFlags = 3;
        CNumericSetupSheet sheet(&Owner(), nStartPage);
        EXPECT_EQ(IDOK, RunModalSheet(sheet, [&](CPropertySheet& s) {
                      EXPECT_EQ(static_cast<int>(nStartPage), s.GetActiveIndex());
                      // Opening the sheet clears the flags left from before, so that later they
                      // tell only of changes made in this sheet.
                      EXPECT_EQ(0, Row().m_nChangeFlags);
                      EXPECT_FALSE(IsEnabled(s, ID_APPLY_NOW));
                      CString strTitle;
                      s.GetWindowText(strTitle);
                      EXPECT_EQ(L"Numeric Detail", Text(strTitle));
                      CNumericDetailPage& detail = detailOf(s);
                      ASSERT_NE(nullptr, detail.GetSafeHwnd());
                      EXPECT_EQ(L"12", Text(ItemText(detail, IDC_COMBO_FONT_SIZE)));
                      EXPECT_EQ(L"1", Text(ItemText(detail, IDC_EDIT_HOUR)));
                      EXPECT_EQ(L"2", Text(ItemText(detail, IDC_EDIT_MINUTE)));
                      EXPECT_EQ(L"3", Text(ItemText(detail, IDC_EDIT_SECOND)));
                      EXPECT_EQ(L"C:\\Data", Text(ItemText(detail, IDC_STATIC_SAVE_PATH)));
                      EXPECT_EQ(1, detail.SendDlgItemMessage(IDC_COMBO_ITEMS, CB_GETCURSEL));
                      ASSERT_NE(nullptr, itemsOf(s).GetSafeHwnd());
                      // Row 0 holds 0x7F, all seven items, so its Set box is checked. Row 2 holds
                      // 0x5, two items only, which gives the third state.
                      EXPECT_EQ(BST_CHECKED, itemsOf(s).IsDlgButtonChecked(IDC_CHECK_SET_ROW0));
                      EXPECT_EQ(BST_INDETERMINATE, itemsOf(s).IsDlgButtonChecked(IDC_CHECK_SET_ROW2));
                      if (nStartPage == 0)
                          SaveScreenshot(s, L"numeric_setup_detail");
                      else
                          SaveScreenshot(s, L"numeric_setup_items");
                      ClickButton(s, IDOK);
                  }));
        EXPECT_EQ(12 << 16, Row().m_nFont);  // the detail page wrote the older form anew
        EXPECT_EQ(3723, Row().m_nSaveInterval);
        // 0x7F with bit 31 added. The cast is needed because the literal is unsigned while the
        // column is a signed int.
        EXPECT_EQ(static_cast<int>(0x8000007F), Row().m_nFunctionColumn[0]);  // a fully set row
        EXPECT_EQ(0x5, Row().m_nFunctionColumn[2]);
        EXPECT_EQ(0, Row().m_nChangeFlags);  // nothing was changed
        // OK on an unchanged sheet saves the rows but posts no notice.
        EXPECT_EQ(0, ApplyNotices());
    }
}

// The accepted interval runs from 2 to 86400 seconds, and the stop timer reaches 86400 but may
// also be 0. 24:0:0 is 24 * 3600 = 86400 and passes; 24:0:1 is 86401 and is refused. The file name
// counts only without automatic naming, which is why "a:b" is refused in one case and accepted in
// another.
TEST_F(NumericSetupSheetTest, DetailPageRefusesTimersAndFileNamesOutOfBounds)
{
    static constexpr LPCWSTR kInterval = L"Updaterate is out of range";
    static constexpr LPCWSTR kStop = L"Stop timer is out of range";
    static constexpr LPCWSTR kFileName = L"Please input a file name.";
    struct Case
    {
        const char* name;
        LPCWSTR pszInterval[3];
        LPCWSTR pszStop[3];
        int bAutoNaming;
        LPCWSTR pszFileName;
        LPCWSTR pszMessage;  // null: accepted
        // The expected seconds are compared only for accepted cases; refused ones carry 0 as a
        // filler.
        int nInterval;
        int nStop;
    };
    static const Case kCases[] = {
        {"interval of one second", {L"0", L"0", L"1"}, {L"0", L"0", L"0"}, 1, L"x", kInterval, 0, 0},
        {"interval just above a day", {L"24", L"0", L"1"}, {L"0", L"0", L"0"}, 1, L"x", kInterval, 0, 0},
        {"interval of two seconds", {L"0", L"0", L"2"}, {L"0", L"0", L"0"}, 1, L"x", nullptr, 2, 0},
        {"interval of a day", {L"24", L"0", L"0"}, {L"0", L"0", L"0"}, 1, L"x", nullptr, 86400, 0},
        {"stop timer of a day", {L"0", L"0", L"2"}, {L"24", L"0", L"0"}, 1, L"x", nullptr, 2, 86400},
        {"stop timer just above a day", {L"0", L"0", L"2"}, {L"24", L"0", L"1"}, 1, L"x", kStop, 0, 0},
        {"empty file name", {L"0", L"0", L"2"}, {L"0", L"0", L"0"}, 0, L"", kFileName, 0, 0},
        {"file name with a colon", {L"0", L"0", L"2"}, {L"0", L"0", L"0"}, 0, L"a:b", kFileName, 0, 0},
        {"auto naming skips the file name", {L"0", L"0", L"2"}, {L"0", L"0", L"0"}, 1, L"a:b", nullptr, 2, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        s_boxes.clear();
        // A known value that none of the cases types, so that an unwritten row can be told from a
        // written one.
        Row().m_nSaveInterval = 3723;
        Row().m_nStopTimer = 0;
        CNumericSetupSheet sheet(&Owner(), 0);
        const INT_PTR nResult = RunModalSheet(sheet, [&](CPropertySheet& s) {
            CNumericDetailPage& page = detailOf(s);
            typeTimer(page, IDC_EDIT_HOUR, c.pszInterval[0], c.pszInterval[1], c.pszInterval[2]);
            typeTimer(page, IDC_EDIT_STOP_HOUR, c.pszStop[0], c.pszStop[1], c.pszStop[2]);
            // CheckDlgButton sets the state without sending a click notice, so the page has to
            // read the box itself when OK is pressed.
            page.CheckDlgButton(IDC_CHECK_AUTO_NAMING, c.bAutoNaming ? BST_CHECKED : BST_UNCHECKED);
            TypeText(page, IDC_EDIT_FILE_NAME, c.pszFileName);
            ClickButton(s, IDOK);
            // An accepted page has already closed the sheet through OK. After a refusal the sheet
            // is still open, and Cancel is needed to end the modal loop.
            if (c.pszMessage != nullptr)
            {
                EXPECT_TRUE(s.IsWindowVisible());
                EXPECT_EQ(0, s.GetActiveIndex());
                ClickButton(s, IDCANCEL);
            }
        });
        EXPECT_EQ(c.pszMessage == nullptr ? IDOK : IDCANCEL, nResult);
        if (c.pszMessage != nullptr)
        {
            ASSERT_EQ(1u, s_boxes.size());
            EXPECT_EQ(c.pszMessage, s_boxes[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), s_boxes[0].nType);
            // In the stop timer and file name cases the typed interval of 2 seconds is valid by
            // itself, yet it is not stored either. The page must therefore finish its checks
            // before it writes the first field.
            EXPECT_EQ(3723, Row().m_nSaveInterval);  // nothing of the page was written
        }
        else
        {
            EXPECT_TRUE(s_boxes.empty());
            EXPECT_EQ(c.nInterval, Row().m_nSaveInterval);
            EXPECT_EQ(c.nStop, Row().m_nStopTimer);
            // The comparison is exact: the change of the timers must not raise the flag of the
            // items page, and rewriting the font in its new form leaves no flag.
            EXPECT_EQ(ViewSetting::eChanged_AutoSave, Row().m_nChangeFlags);
        }
    }
}

// The notice does not depend on the page accepting its values: the refused interval of 1 second
// and the accepted one of 5 seconds each add one, which makes 2. A receiver of the notice
// therefore cannot take it as proof that the row has changed.
TEST_F(NumericSetupSheetTest, ApplyPostsTheNoticeEvenWhenAPageRefuses)
{
    CNumericSetupSheet sheet(&Owner(), 0);
    EXPECT_EQ(IDCANCEL, RunModalSheet(sheet, [](CPropertySheet& s) {
                  CNumericDetailPage& page = detailOf(s);
                  typeTimer(page, IDC_EDIT_HOUR, L"0", L"0", L"1");
                  // Typing alone enables Apply. A successful Apply disables it again, which is
                  // checked after the second click.
                  EXPECT_TRUE(IsEnabled(s, ID_APPLY_NOW));
                  ClickButton(s, ID_APPLY_NOW);
                  // The refusal shows its box once. Applying 0:0:5 afterwards must add none, but
                  // this count is taken before that.
                  EXPECT_EQ(1u, s_boxes.size());
                  typeTimer(page, IDC_EDIT_HOUR, L"0", L"0", L"5");
                  ClickButton(s, ID_APPLY_NOW);
                  EXPECT_FALSE(IsEnabled(s, ID_APPLY_NOW));
                  ClickButton(s, IDCANCEL);
              }));
    EXPECT_EQ(2, ApplyNotices());
    EXPECT_EQ(5, Row().m_nSaveInterval);  // the second Apply wrote it; Cancel keeps it
    EXPECT_EQ(ViewSetting::eChanged_AutoSave, Row().m_nChangeFlags);
}

// Heights are stored in the upper 16 bits, so 7 is saved as 7 << 16. Text that is no positive
// number falls back to 12, and the combo box is rewritten to show the height really used.
TEST_F(NumericSetupSheetTest, TypedFontHeightsAreSavedAndNonNumbersBecome12)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszTyped;
        int nHeight;
        LPCWSTR pszShown;
    };
    static const Case kCases[] = {
        {"an odd height", L"7", 7, L"7"},
        {"letters", L"ab", 12, L"12"},
        {"a negative number", L"-5", 12, L"12"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Starts from height 20, which no case expects, so a result of 7 or 12 cannot be a value
        // left unchanged.
        Row().m_nFont = 20 << 16;
        Row().m_bFontChanged = 0;
        CNumericSetupSheet sheet(&Owner(), 0);
        EXPECT_EQ(IDCANCEL, RunModalSheet(sheet, [&](CPropertySheet& s) {
                      CNumericDetailPage& page = detailOf(s);
                      // Loading the combo box must not count as a change by the user. The flag
                      // goes to 1 as soon as text is typed, before Apply is pressed.
                      EXPECT_EQ(0, Row().m_bFontChanged);
                      TypeComboText(page, IDC_COMBO_FONT_SIZE, c.pszTyped);
                      EXPECT_EQ(1, Row().m_bFontChanged);
                      ClickButton(s, ID_APPLY_NOW);
                      EXPECT_EQ(Text(c.pszShown), Text(ItemText(page, IDC_COMBO_FONT_SIZE)));
                      ClickButton(s, IDCANCEL);
                  }));
        // Read after Cancel: what Apply has written is not taken back.
        EXPECT_EQ(c.nHeight << 16, Row().m_nFont);
    }
}

// Starts with row 0 full, rows 1 and 4 clear and row 2 partly set. A click fills a clear row and
// clears one that is full or partly set, so the user never reaches the indeterminate state by
// clicking a Set box; it only reflects the items of the row.
TEST_F(NumericSetupSheetTest, SetBoxesCycleTheirRowsAndSaveBit31)
{
    CNumericSetupSheet sheet(&Owner(), 1);
    EXPECT_EQ(IDOK, RunModalSheet(sheet, [](CPropertySheet& s) {
                  CNumericItemsPage& page = itemsOf(s);
                  EXPECT_TRUE(IsEnabled(page, IDC_CHECK_SET_ROW0));  // Select functions
                  // Fully checked -> cleared.
                  ClickButton(page, IDC_CHECK_SET_ROW0);
                  EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_CHECK_SET_ROW0));
                  // The bare numbers in this test are control ids of single items: 1184 lies in
                  // row 0, 1250 in row 1, 1196 in row 2 and 1210 in row 4. They show that a Set
                  // box changes its items as well as itself.
                  EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(1184));
                  // Clear -> the whole row.
                  ClickButton(page, IDC_CHECK_SET_ROW1);
                  EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_CHECK_SET_ROW1));
                  EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(1250));
                  // Partly checked -> cleared.
                  ClickButton(page, IDC_CHECK_SET_ROW2);
                  EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_CHECK_SET_ROW2));
                  EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(1196));
                  // One item of a clear row makes its Set box indeterminate.
                  ClickButton(page, 1210);
                  EXPECT_EQ(BST_INDETERMINATE, page.IsDlgButtonChecked(IDC_CHECK_SET_ROW4));
                  EXPECT_TRUE(IsEnabled(s, ID_APPLY_NOW));
                  ClickButton(s, IDOK);
              }));
    EXPECT_EQ(0, Row().m_nFunctionColumn[0]);
    // Only a full row gets bit 31. Row 4, with its first item alone, is saved as plain 0x1.
    EXPECT_EQ(static_cast<int>(0x8000007F), Row().m_nFunctionColumn[1]);
    EXPECT_EQ(0, Row().m_nFunctionColumn[2]);
    EXPECT_EQ(0x1, Row().m_nFunctionColumn[4]);
    EXPECT_EQ(ViewSetting::eChanged_Items, Row().m_nChangeFlags);
}

// The page takes its limits from two places: the driver of slot 0 decides on harmonics and
// elements, and the number of enabled slots decides how many instrument boxes can be used.
TEST_F(NumericSetupSheetTest, ItemsPageFollowsInstrumentOne)
{
    struct Case
    {
        const char* name;
        bool bHarmonics;
        int nElements;
        int nConfigured;
    };
    static const Case kCases[] = {
        {"three elements with harmonics, one instrument", true, 3, 1},
        {"one element without harmonics, two instruments", false, 1, 2},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_pDriver->m_bHarmonics = c.bHarmonics;
        m_pDriver->m_nElements = c.nElements;
        // Slot 1 is enabled without a driver and still counts as configured. Nothing disables it
        // again within the loop, so the case with two instruments has to come after the one with a
        // single instrument.
        if (c.nConfigured == 2)
            Config().m_mapEquipment[1].m_bEnable = 1;
        Row().m_nFunctionMode = 1 << 16 | 1;
        Row().m_bElementMode = 1;
        Row().m_bVQIDMode = 1;
        Row().m_bOrderMode = 1;
        // Set in both cases, so that the second shows a stored item being dropped: without
        // harmonics its box 1217 is disabled and unchecked, and OK saves the row as 0.
        Row().m_nFunctionColumn[5] = 0x1;
        CNumericSetupSheet sheet(&Owner(), 1);
        EXPECT_EQ(IDOK, RunModalSheet(sheet, [&](CPropertySheet& s) {
                      CNumericItemsPage& page = itemsOf(s);
                      for (int nId : {IDC_CHECK_SET_ROW5, 1217, IDC_COMBO_ORDER_START, IDC_RADIO_HARMONIC_SELECT,
                                      IDC_RADIO_ORDER_ALL})
                          EXPECT_EQ(c.bHarmonics, IsEnabled(page, nId)) << "control " << nId;
                      EXPECT_EQ(c.bHarmonics ? BST_CHECKED : BST_UNCHECKED, page.IsDlgButtonChecked(1217));
                      const int kElements[] = {IDC_CHECK_ELEMENT1, IDC_CHECK_ELEMENT2, IDC_CHECK_ELEMENT3, IDC_CHECK_SIGMA};
                      // The expected state comes from the driver itself. Indexes 0 to 2 are the
                      // elements and index 3 is the sigma box, so the order of kElements must
                      // match what HasElement takes.
                      for (int e = 0; e < 4; ++e)
                          EXPECT_EQ(m_pDriver->HasElement(e), IsEnabled(page, kElements[e]))
                              << "element " << e;
                      const int kIds[] = {IDC_CHECK_VQID1, IDC_CHECK_VQID2, IDC_CHECK_VQID3, IDC_CHECK_VQID4};
                      // With one instrument only n = 0 is enabled; with two, n = 0 and n = 1 are.
                      for (int n = 0; n < 4; ++n)
                          EXPECT_EQ(n < c.nConfigured, IsEnabled(page, kIds[n])) << "instrument " << n + 1;
                      ClickButton(s, IDOK);
                  }));
        EXPECT_EQ(c.bHarmonics ? 0x1 : 0, Row().m_nFunctionColumn[5]);
    }
}

// The end order may not lie before the start. The rule is applied from both sides: moving the
// start to 20 pulls the end up from 10 to 20, and choosing 5 as the end puts it back to 20.
TEST_F(NumericSetupSheetTest, AnEndOrderBeforeTheStartMovesToTheStart)
{
    Row().m_bOrderMode = 1;
    Row().m_nStartOrder = 0;
    Row().m_nEndOrder = 10;
    CNumericSetupSheet sheet(&Owner(), 1);
    EXPECT_EQ(IDOK, RunModalSheet(sheet, [](CPropertySheet& s) {
                  CNumericItemsPage& page = itemsOf(s);
                  EXPECT_EQ(51, page.SendDlgItemMessage(IDC_COMBO_ORDER_START, CB_GETCOUNT));  // "Total", 1..50
                  // Entry 0 is "Total", so the index of an entry equals its order number and 20 is
                  // saved as 20. Adding or removing an entry at the top would shift the stored
                  // orders.
                  ChooseEntry(page, IDC_COMBO_ORDER_START, 20);
                  EXPECT_EQ(20, page.SendDlgItemMessage(IDC_COMBO_ORDER_END, CB_GETCURSEL));
                  ChooseEntry(page, IDC_COMBO_ORDER_END, 5);
                  EXPECT_EQ(20, page.SendDlgItemMessage(IDC_COMBO_ORDER_END, CB_GETCURSEL));
                  ClickButton(s, IDOK);
              }));
    EXPECT_EQ(20, Row().m_nStartOrder);
    EXPECT_EQ(20, Row().m_nEndOrder);
}

}  // namespace
