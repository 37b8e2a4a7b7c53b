// The setup list: cell kinds and their editors, the rules that keep a row consistent after a
// choice, number formatting, clicks on check cells and on the header's check area, the header
// check box, column fitting and the painting through a memory image.
#include "ControlsTest.h"

#include "resource.h"

#include "controls/HeaderCheckBox.h"
#include "controls/ListCells.h"
#include "controls/SetupListCtrl.h"
#include "core/PrivateMessages.h"

#include <commctrl.h>

namespace {

// One notice from the list. Row and column carry real values just for an end-of-choice record, and
// the defaulted comparison covers all three members, so a test can compare a whole history in one
// expectation.
struct Call
{
    UINT nMessage;
    int nRow;     // of an end-of-choice record, -1 otherwise
    int nColumn;
    bool operator==(const Call&) const = default;
};

// Filled by recordNotice, a free function with no test object to write to. SetUp and the end of
// build empty it, so a test sees the notices that its own input caused.
std::vector<Call> g_calls;

void recordNotice(CSetupListCtrl*, UINT nMessage, WPARAM, LPARAM lParam)
{
    // lParam is read as an item record for this message alone. For the others it is left untouched
    // and -1 is stored, so expectations for them must use -1, -1.
    if (nMessage == eMessage_ListEditEnd) {
        const auto* pItem = reinterpret_cast<const LVITEMW*>(lParam);
        g_calls.push_back({nMessage, pItem->iItem, pItem->iSubItem});
        return;
    }
    g_calls.push_back({nMessage, -1, -1});
}

class SetupListDialog : public CDialog
{
public:
    enum { IDD = IDD_SETUPLIST };
    SetupListDialog() : CDialog(IDD) {}

    CSetupListCtrl m_list;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Ties m_list to the list view that the dialog template has created. The style call below
        // needs that window, so it cannot come earlier.
        m_list.SubclassDlgItem(IDC_SETUPLIST, this);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.m_pfnNotify = recordNotice;
        return TRUE;
    }
};

// One column as build inserts it. nKind goes into m_arrColumnKind at the same index and decides
// how a cell behaves; for the choice kinds it is also the number of the choice list filled in
// SetUp, so kind 13 offers list 13.
struct ColumnDef
{
    LPCWSTR pszTitle;
    int nKind;
    int nFormat;
};

// The columns of a trend setup and of a bar setup.
const ColumnDef kTrendColumns[] = {
    {L"On", 1, LVCFMT_LEFT},      {L"Function", 10, LVCFMT_LEFT}, {L"Element", 11, LVCFMT_LEFT},
    {L"Order", 13, LVCFMT_RIGHT}, {L"Colour", 7, LVCFMT_LEFT},    {L"Upper", 6, LVCFMT_RIGHT},
    {L"Lower", 5, LVCFMT_RIGHT},
};
// Scale and Zoom use lists 9 and 14, which the function rules for bars write to. Element has kind
// 2 here, not 11 as in a trend.
const ColumnDef kBarColumns[] = {
    {L"On", 1, LVCFMT_LEFT}, {L"Function", 10, LVCFMT_LEFT}, {L"Element", 2, LVCFMT_LEFT},
    {L"Scale", 9, LVCFMT_LEFT}, {L"Zoom", 14, LVCFMT_LEFT},
};
// Positions in kTrendColumns, used both as column indexes and as bit numbers for MaskBit, so the
// order must match the table.
enum TrendColumn { eOn, eFunction, eElement, eOrder, eColour, eUpper, eLower };
enum BarColumn { eBarFunction = 1, eBarScale = 3, eBarZoom = 4 };

class SetupListTest : public DialogSuite<SetupListDialog>
{
protected:
    // Puts the flags, the edit range and the choice lists back to known values, because tests
    // below change them: one empties list 13, another shortens list 9.
    void SetUp() override
    {
        g_calls.clear();
        CSetupListCtrl& list = this->list();
        list.m_bReadOnly = false;
        list.m_bLinkScaleColumns = false;
        list.m_bLockOrderForPfPhi = false;
        list.m_dwNumberColumns = 0;
        list.m_fEditMin = 0;
        list.m_fEditMax = 0;
        // The order of the entries matters, as the tests select by counting key presses: five
        // steps down from "U" reach "U(k)". List 7 holds colour values in decimal, red in the
        // lowest byte, so 255 is RGB(255, 0, 0) and 65280 is pure green.
        const std::pair<int, std::vector<LPCWSTR>> choices[] = {
            {3, {L"1", L"2"}},
            {7, {L"255", L"65280", L"16711680"}},
            {9, {L"x1", L"x2", L"x5"}},
            {10, {L"U", L"I", L"P", L"PF(k)", L"Phi(k)", L"U(k)"}},
            {11, {L"1", L"2", L"3", L"SIGMA"}},
            {12, {L"1", L"2", L"3"}},
            {13, {L"1", L"2", L"3", L"4", L"5"}},
            {14, {L"Auto", L"Fixed"}},
        };
        for (const auto& [nKind, texts] : choices) {
            // Cleared first, so the entries start at index 0 whatever the list held before.
            list.ResetSelectData(nKind);
            for (LPCWSTR pszText : texts)
                list.AddSelectData(nKind, pszText);
        }
    }

    CSetupListCtrl& list() { return dialog().m_list; }

    // Rebuilds the list from nothing: columns, their kinds, then the cells. dwEditable is handed
    // over with each cell and serves as the row's mask, where bit n stands for column n.
    template <size_t N>
    void build(const ColumnDef (&columns)[N], const std::vector<std::vector<LPCWSTR>>& rows, DWORD dwEditable)
    {
        CSetupListCtrl& list = this->list();
        list.DeleteAllItems();
        // Each deletion moves the remaining columns down by one, so index 0 is deleted until the
        // call fails because no column is left.
        while (list.DeleteColumn(0)) {
        }
        // The kinds run parallel to the columns, so they are dropped together; leftovers would
        // push the new kinds to wrong indexes.
        list.m_arrColumnKind.clear();
        for (size_t c = 0; c < N; ++c) {
            list.InsertColumn(static_cast<int>(c), columns[c].pszTitle, columns[c].nFormat, 60);
            list.m_arrColumnKind.push_back(columns[c].nKind);
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c)
                list.SetCellText(static_cast<int>(r), static_cast<int>(c), rows[r][c], dwEditable);
        }
        list.AutoFitColumns(-1);
        // The simulated keys need the focus inside the list.
        list.SetFocus();
        Pump();
        // Comes after Pump, so notices caused by filling the list or moving the focus do not count
        // as results of a test.
        g_calls.clear();
    }
    // Row 1 pairs "U(k)" with "SIGMA" on purpose: that text is missing from the element list used
    // for this function, which ElementChoicesFollowTheFunction relies on. The default mask makes
    // every column editable.
    void buildTrend(DWORD dwEditable = 0xFFFFFFFF)
    {
        build(kTrendColumns,
              {{L"", L"U", L"1", L"1", L"255", L"100", L"0"},
               {L"", L"U(k)", L"SIGMA", L"3", L"65280", L"2.5", L"-1"},
               {L"", L"P", L"2", L"1", L"16711680", L"50", L"0"}},
              dwEditable);
    }
    void buildBar()
    {
        build(kBarColumns, {{L"", L"U", L"1", L"x1", L"Auto"}, {L"", L"PF(k)", L"1", L"x5", L"Fixed"}}, 0xFFFFFFFF);
        // Off in SetUp and switched on just here, so the trend tests run without the link between
        // function, scale and zoom.
        list().m_bLinkScaleColumns = true;
    }

    // The centre in client coordinates of the list, taken at the time of the call, so a click
    // still hits the cell after the columns have been fitted anew.
    CPoint cellPoint(int nItem, int nColumn)
    {
        CRect rc = list().GetCellRect(nItem, nColumn);
        return rc.CenterPoint();
    }
    // Looks the editor up by its id among the children of the list. A null result therefore means
    // that no choice editor is open, which the refusal tests check.
    HWND choiceEditor() { return ::GetDlgItem(list().m_hWnd, CSetupListCtrl::kChoiceId); }
    // Opens the choice editor of a cell by a click, moves nDown entries down and presses Return.
    void choose(int nItem, int nColumn, int nDown)
    {
        MouseClick(list().m_hWnd, cellPoint(nItem, nColumn));
        // A failed ASSERT leaves only this helper, not the test that called it; the expectations
        // after the call still run.
        ASSERT_NE(choiceEditor(), nullptr) << "no choice editor opened";
        // The steps count from the entry that matches the cell's present text, not from the top: a
        // cell with "P" at index 2 and nDown 1 ends on "PF(k)" at index 3.
        for (int i = 0; i < nDown; ++i)
            PressKey(VK_DOWN);
        PressKey(VK_RETURN);
        Pump();
    }
    CString cell(int nItem, int nColumn) { return list().GetItemText(nItem, nColumn); }
};

TEST_F(SetupListTest, ChoiceEditorsOpenOnlyOverAKnownChoice)
{
    buildTrend();
    MouseClick(list().m_hWnd, cellPoint(0, eOrder));
    HWND hCombo = choiceEditor();
    ASSERT_NE(hCombo, nullptr);
    // The cell holds "1", the first entry of list 13, so the editor opens with index 0 selected.
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0), 0);
    PressKey(VK_ESCAPE);
    Pump();

    list().SetItemText(0, eOrder, L"9");
    MouseClick(list().m_hWnd, cellPoint(0, eOrder));
    EXPECT_EQ(choiceEditor(), nullptr) << "a text that is not a choice opens nothing";
    // With list 13 empty even an empty cell text finds no match.
    list().ResetSelectData(13);
    list().SetItemText(0, eOrder, L"");
    MouseClick(list().m_hWnd, cellPoint(0, eOrder));
    EXPECT_EQ(choiceEditor(), nullptr) << "an empty choice list never opens";

    // Restores the cells but not list 13, which stays empty, so the rest of the test keeps to the
    // function and element columns.
    buildTrend(MaskBit(eFunction));
    MouseClick(list().m_hWnd, cellPoint(0, eElement));
    EXPECT_EQ(choiceEditor(), nullptr) << "a column outside the row's mask";
    // The mask still allows the function column, so the read-only flag is the one thing that can
    // stop this click.
    list().m_bReadOnly = true;
    MouseClick(list().m_hWnd, cellPoint(0, eFunction));
    EXPECT_EQ(choiceEditor(), nullptr) << "a read-only list";
}

TEST_F(SetupListTest, ElementChoicesFollowTheFunction)
{
    buildTrend();
    MouseClick(list().m_hWnd, cellPoint(1, eElement));  // "U(k)": list 12 has no "SIGMA"
    EXPECT_EQ(choiceEditor(), nullptr);
    // "2" is in list 12, so the same cell can now be edited; one step down from index 1 gives "3".
    list().SetItemText(1, eElement, L"2");
    choose(1, eElement, 1);
    EXPECT_EQ(cell(1, eElement), L"3");
    // Row 0 has the function "U" and so uses list 11: three steps from "1" at index 0 reach
    // "SIGMA" at index 3.
    choose(0, eElement, 3);
    EXPECT_EQ(cell(0, eElement), L"SIGMA");
    EXPECT_EQ(g_calls.back(), (Call{eMessage_ListEditEnd, 0, eElement}));
}

TEST_F(SetupListTest, FunctionChoiceKeepsItsRowConsistent)
{
    buildTrend();
    // Starts from the one element text that "U(k)" does not offer, so the choice has to replace
    // it.
    list().SetItemText(0, eElement, L"SIGMA");
    choose(0, eFunction, 5);  // "U(k)"
    EXPECT_EQ(cell(0, eFunction), L"U(k)");
    EXPECT_EQ(cell(0, eElement), L"1") << "a harmonic function never sums the elements";

    list().m_bLockOrderForPfPhi = true;
    // An order other than "1", so the reset done by the choice of "PF(k)" becomes visible.
    list().SetItemText(2, eOrder, L"4");
    choose(2, eFunction, 1);  // "PF(k)"
    EXPECT_EQ(cell(2, eOrder), L"1");
    MouseClick(list().m_hWnd, cellPoint(2, eOrder));
    EXPECT_EQ(choiceEditor(), nullptr) << "the order of PF(k) cannot be edited";
    // The last notice is still the one of the function choice: the refused click on the order has
    // added none after it.
    EXPECT_EQ(g_calls.back(), (Call{eMessage_ListEditEnd, 2, eFunction}));
}

// A choice of function in a bar row also writes scale and zoom. "PF(k)" sets entry 1 of list 9,
// "x2", and entry 0 of list 14, "Auto", and locks the scale; "I" sets the zoom to "Fixed" and
// frees the scale again.
TEST_F(SetupListTest, BarFunctionChoiceSetsScaleAndZoom)
{
    buildBar();
    choose(0, eBarFunction, 3);  // "PF(k)", the fourth function
    EXPECT_EQ(cell(0, eBarScale), L"x2");
    EXPECT_EQ(cell(0, eBarZoom), L"Auto");
    MouseClick(list().m_hWnd, cellPoint(0, eBarScale));
    EXPECT_EQ(choiceEditor(), nullptr) << "no scale for the fourth function";

    MouseClick(list().m_hWnd, cellPoint(0, eBarFunction));
    // Two steps up from "PF(k)" at index 3 reach "I" at index 1.
    PressKey(VK_UP);
    PressKey(VK_UP);
    PressKey(VK_RETURN);  // "I"
    Pump();
    EXPECT_EQ(cell(0, eBarFunction), L"I");
    EXPECT_EQ(cell(0, eBarZoom), L"Fixed");
    MouseClick(list().m_hWnd, cellPoint(0, eBarScale));
    EXPECT_NE(choiceEditor(), nullptr);
    PressKey(VK_ESCAPE);
}

TEST_F(SetupListTest, BarRulesSkipChoiceListsThatAreTooShort)
{
    buildBar();
    // List 9 keeps just entry 0 and list 14 none, so both entries that the rule would copy are
    // missing. The cells must then keep their old texts, even "x5", which is no longer a choice.
    list().ResetSelectData(9);
    list().AddSelectData(9, L"x1");
    list().ResetSelectData(14);
    choose(1, eBarFunction, 1);  // "Phi(k)"
    EXPECT_EQ(cell(1, eBarFunction), L"Phi(k)");
    EXPECT_EQ(cell(1, eBarScale), L"x5") << "list 9 has no entry 1";
    EXPECT_EQ(cell(1, eBarZoom), L"Fixed") << "list 14 has no entry 0";
}

// The cell stores the text's own number of decimals: "2.50" keeps its zero and "3." its point. A
// backspace alone empties the editor, and Return then stores "0".
TEST_F(SetupListTest, ANumberCellKeepsTheDecimalsTyped)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszTyped;
        LPCWSTR pszStored;
    };
    static const Case cases[] = {
        {"one decimal", L"2.5", L"2.5"}, {"two decimals", L"2.50", L"2.50"}, {"no point", L"12", L"12"},
        {"emptied", L"\b", L"0"},       {"point last", L"3.", L"3."},
    };
    buildTrend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseClick(list().m_hWnd, cellPoint(0, eLower));
        // Fetched anew in each pass, since Return ends the editor and sets m_pEdit to null.
        ASSERT_NE(list().m_pEdit, nullptr);
        EXPECT_EQ(list().m_pEdit->m_nMaxDigits, 11);
        EXPECT_EQ(list().m_pEdit->m_nMaxDecimals, 3);
        TypeChars(list().m_pEdit->m_hWnd, c.pszTyped);
        PressKey(VK_RETURN);
        EXPECT_EQ(cell(0, eLower), c.pszStored);
        // recordNotice stores no cell for this message, hence -1, -1; the stored text is checked
        // separately above.
        EXPECT_EQ(g_calls.back(), (Call{eMessage_ListLabelEditEnd, -1, -1}));
        EXPECT_EQ(list().m_pEdit, nullptr);
    }
}

TEST_F(SetupListTest, ALimitedNumberCellTakesTheListsRange)
{
    buildTrend();
    // The Upper column, kind 6, takes its range and digit limit from these members, unlike Lower,
    // kind 5, with its 11 digits and 3 decimals.
    list().m_fEditMin = 10;
    list().m_fEditMax = 20;
    list().m_nEditDigits = 4;
    MouseClick(list().m_hWnd, cellPoint(0, eUpper));
    ASSERT_NE(list().m_pEdit, nullptr);
    EXPECT_EQ(list().m_pEdit->m_nMaxDigits, 4);
    TypeChars(list().m_pEdit->m_hWnd, L"5");
    PressKey(VK_RETURN);
    EXPECT_NE(list().m_pEdit, nullptr) << "5 is below the range: the editor stays";
    // The backspace removes the refused 5, then 15 falls inside 10 to 20 and Return closes the
    // edit.
    TypeChars(list().m_pEdit->m_hWnd, L"\b15");
    PressKey(VK_RETURN);
    EXPECT_EQ(cell(0, eUpper), L"15");
}

// Without a reference the integer digits are taken from nDigits and at most three decimals use the
// rest: 987654321.5 has nine, so 11 leaves two. With a reference its decimals are copied, four
// included. 1234.5 with three digits leaves no decimals and must round up to 1235, not to the even
// 1234.
TEST_F(SetupListTest, FormatNumber)
{
    struct Case
    {
        const char* name;
        int nDigits;
        LPCWSTR pszReference;
        BOOL bReference;
        double dValue;
        LPCWSTR pszExpected;
    };
    static const Case cases[] = {
        {"digits: room for three decimals", 11, L"", FALSE, 12.5, L"12.500"},
        {"digits: two decimals left", 11, L"", FALSE, 987654321.5, L"987654321.50"},
        {"digits: a sign counts", 11, L"", FALSE, -1.25, L"-1.250"},
        {"digits: no room", 3, L"", FALSE, 1234.5, L"1235"},
        {"reference without point", 11, L"12", TRUE, 12.4, L"12"},
        {"reference with two decimals", 11, L"2.50", TRUE, 2.5, L"2.50"},
        {"reference point last", 11, L"3.", TRUE, 3, L"3."},
        {"reference with four decimals", 11, L"1.2345", TRUE, 1.2345, L"1.2345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSetupListCtrl::FormatNumber(c.nDigits, c.pszReference, c.bReference, c.dValue), c.pszExpected);
    }
}

TEST_F(SetupListTest, CheckCellClicksAlwaysReachTheOwner)
{
    // The mask leaves out the check column as well as the colour column. Only the check cell still
    // reports its click, exactly once.
    buildTrend(MaskBit(eFunction));  // column 0 is not editable
    MouseClick(list().m_hWnd, cellPoint(1, eOn));
    EXPECT_EQ(g_calls, (std::vector<Call>{{eMessage_ListCheckChanged, -1, -1}}));
    g_calls.clear();
    MouseClick(list().m_hWnd, cellPoint(1, eColour));
    EXPECT_TRUE(g_calls.empty());
}

// A click on the header of column 0 at x (list client coordinates), as the mouse makes it.
void clickHeader(CSetupListCtrl& list, int x)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    CRect rcItem;
    pHeader->GetItemRect(0, &rcItem);
    // The header begins at the left edge of an unscrolled list, so x is passed on unchanged.
    MouseClick(pHeader->m_hWnd, CPoint(x, rcItem.CenterPoint().y));
}

TEST_F(SetupListTest, HeaderCheckAreaIsTheFirst20Pixels)
{
    buildTrend();
    // Wide enough for x = 40 to stay in column 0; otherwise the second click would test another
    // column instead of the 20 pixel limit.
    list().SetColumnWidth(eOn, 60);
    clickHeader(list(), 12);
    EXPECT_EQ(g_calls, (std::vector<Call>{{eMessage_ListItemChanged, -1, -1}}));
    g_calls.clear();
    clickHeader(list(), 40);
    EXPECT_TRUE(g_calls.empty()) << "more than 20 pixels from the left edge";

    build(kBarColumns, {{L"U", L"U", L"1", L"x1", L"Auto"}}, 0xFFFFFFFF);
    // Column 0 stays where it is but loses kind 1, so the click at 12 that was reported above must
    // now be ignored.
    list().m_arrColumnKind[0] = 2;
    clickHeader(list(), 12);
    EXPECT_TRUE(g_calls.empty()) << "column 0 is no check column";
}

TEST_F(SetupListTest, HeaderCheckBoxDrawnAsBitmapUnderWine)
{
    buildTrend();
    EXPECT_FALSE(CHeaderCheckBox::SystemCanShowCheckBox()) << "Wine's header draws no check box";
    CHeaderCheckBox box;
    box.Attach(&list());
    EXPECT_FALSE(box.UsesSystemBox());
    HDITEMW item = {};
    // Both fields are requested, as the format says whether an image is shown and the index says
    // which: 0 for unchecked, 1 for checked.
    item.mask = HDI_FORMAT | HDI_IMAGE;
    list().GetHeaderCtrl()->GetItem(0, &item);
    EXPECT_NE(item.fmt & HDF_IMAGE, 0);
    EXPECT_EQ(item.iImage, 0);
    EXPECT_FALSE(box.IsChecked());

    // The owner answers the list's report of a click on the box.
    clickHeader(list(), 8);
    ASSERT_EQ(g_calls.size(), 1u);
    // The click only sends a notice; the box changes when its owner calls Toggle, which returns
    // the new state.
    EXPECT_TRUE(box.Toggle());
    EXPECT_TRUE(box.IsChecked());
    list().GetHeaderCtrl()->GetItem(0, &item);
    EXPECT_EQ(item.iImage, 1);
    box.SetChecked(false);
    EXPECT_FALSE(box.IsChecked());
    box.SetChecked(true);
    list().AutoFitColumns(eOn);
    ::SetCursorPos(0, 0);
    Pump();
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_setuplist.bmp"));
    // Takes the image list off the header while box still exists, so the header keeps no handle to
    // it afterwards.
    list().GetHeaderCtrl()->SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, 0);
}

TEST_F(SetupListTest, HeaderCheckBoxOfTheSystemAtASeam)
{
    buildTrend();
    CHeaderCheckBox box;
    // The second argument forces the system's check box whatever SystemCanShowCheckBox answers, so
    // the style and format flags can be checked where the header does not draw the box.
    box.Attach(&list(), true);
    EXPECT_NE(list().GetHeaderCtrl()->GetStyle() & HDS_CHECKBOXES, 0u);
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    list().GetHeaderCtrl()->GetItem(0, &item);
    EXPECT_NE(item.fmt & HDF_CHECKBOX, 0);
    EXPECT_TRUE(box.Toggle());
    list().GetHeaderCtrl()->GetItem(0, &item);
    EXPECT_NE(item.fmt & HDF_CHECKED, 0);
    EXPECT_FALSE(box.Toggle());
    // This style belongs to the header window and would outlast a rebuild of the columns.
    list().GetHeaderCtrl()->ModifyStyle(HDS_CHECKBOXES, 0);
}

TEST_F(SetupListTest, AutoFitMinimumsAndNumberColumns)
{
    buildTrend();
    list().m_dwNumberColumns = MaskBit(eUpper);
    // The fit inside build ran before the number mask was set, so it has to be repeated.
    list().AutoFitColumns(-1);
    for (int c = eOn; c <= eLower; ++c)
        EXPECT_GE(list().GetColumnWidth(c), 30) << "column " << c;
    EXPECT_GE(list().GetColumnWidth(eUpper), ListTextWidth(list(), L"999999.9999"));
    // Lower holds numbers too but is not in the mask, so it is fitted to its short texts alone.
    EXPECT_LT(list().GetColumnWidth(eLower), ListTextWidth(list(), L"999999.9999"));
    EXPECT_EQ(list().GetHeaderCtrl()->GetItemCount(), 7);
}

TEST_F(SetupListTest, PaintsColourSwatchesAndGreyCellsThroughItsImage)
{
    buildTrend(0xFFFFFFFF & ~MaskBit(eLower));
    list().SetFontHeight(14);
    LOGFONTW logFont = {};
    list().GetFont()->GetLogFont(&logFont);
    // A negative lfHeight asks for the height of the characters without the internal leading, so
    // 14 is stored as -14.
    EXPECT_EQ(logFont.lfHeight, -14);
    list().AutoFitColumns(-1);
    list().RedrawWindow();
    Pump();
    const CRect rcSwatch = list().GetCellRect(0, eColour);
    EXPECT_EQ(ScreenPixel(list().m_hWnd, rcSwatch.CenterPoint().x, rcSwatch.CenterPoint().y), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(list().m_hWnd, rcSwatch.left + 2, rcSwatch.CenterPoint().y), RGB(0, 0, 0))
        << "a black frame two pixels in";
    CRect rcHeaderItem;
    list().GetHeaderCtrl()->GetItemRect(1, &rcHeaderItem);
    // One pixel that differs from the list's background is enough, so the check does not depend on
    // where the header's text or edges fall.
    bool bHeaderDrawn = false;
    for (int x = rcHeaderItem.left; x < rcHeaderItem.right; ++x)
        bHeaderDrawn = bHeaderDrawn || ScreenPixel(list().m_hWnd, x, rcHeaderItem.CenterPoint().y) != list().m_clrBack;
    EXPECT_TRUE(bHeaderDrawn) << "the header shows over the image";
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_setuplist_colours.bmp"));
}

TEST_F(SetupListTest, RepaintingKeepsTheGdiObjectCount)
{
    buildTrend();
    // A warm-up: objects created once and then kept must exist before the first count. After that,
    // one object lost per repaint would raise the count by 1000.
    RepaintTimes(list().m_hWnd, 20);
    const DWORD dwBefore = GdiObjectCount();
    RepaintTimes(list().m_hWnd, 1000);
    EXPECT_EQ(GdiObjectCount(), dwBefore);
}

} // namespace
