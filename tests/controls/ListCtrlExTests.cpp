// The editable report list: hit test, the lock rules of an edit, the text editor and the
// drop-down list over a cell, tick columns by click and space key, column fitting and the
// owner-drawn rows.
#include "ControlsTest.h"

#include "resource.h"

#include "controls/ListCells.h"
#include "controls/ListComboBox.h"
#include "controls/ListCtrlEx.h"
#include "core/PrivateMessages.h"

#include <commctrl.h>

namespace {

// One message the list sent to its dialog, with both parameters. The defaulted comparison lets a
// test compare a whole vector at once, so an extra, missing or reordered message fails as surely
// as a wrong row or column.
struct Notice
{
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

// Hosts the list and stands in for its real parent: it keeps the list's own messages in m_notices
// and can veto one selection change. The tests drive the list by mouse and keys, then read what
// arrived here.
class ListExDialog : public CDialog
{
public:
    enum { IDD = IDD_LISTEX };
    ListExDialog() : CDialog(IDD) {}

    CListCtrlEx m_list;
    std::vector<Notice> m_notices;
    // Refuses the next selection the list view would make by itself.
    bool m_bRefuseSelection = false;

protected:
    // A list view asks its parent before an item changes state, and a TRUE in *pResult forbids the
    // change. This is how a system that leaves the row unselected on a click is imitated.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The cast is made for every notification, but only the common header is read until the
        // code has matched. Keep the code test ahead of the state fields, because other
        // notifications carry other structures.
        const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (m_bRefuseSelection && pChange->hdr.code == LVN_ITEMCHANGING &&
            (pChange->uNewState & LVIS_SELECTED) != 0 && (pChange->uOldState & LVIS_SELECTED) == 0) {
            // The refusal works once. It is cleared before returning, so the selection the list
            // then makes by itself passes through here unhindered.
            m_bRefuseSelection = false;
            *pResult = TRUE;
            // TRUE marks the notification as handled, so *pResult becomes the answer the list view
            // receives.
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Ties the C++ object to the control made from the dialog template. The notify window is
        // set next, so the list's messages end up in WindowProc below.
        m_list.SubclassDlgItem(IDC_LISTEX, this);
        m_list.m_pNotifyWnd = this;
        m_list.SetImageList(&m_list.m_imageCheck, LVSIL_STATE);
        return TRUE;
    }
    // Catches the three list messages ahead of the message map and stores them in order of
    // arrival. Everything else takes the normal way.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == eMessage_ListEditEnd || message == eMessage_ListLabelEditEnd ||
            message == eMessage_ListCheckChanged) {
            m_notices.push_back({message, wParam, lParam});
            return 1;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Column indexes in the order SetUp inserts them. They serve as bit numbers in the column masks
// too, so eUnit, 2, stands for bit value 4.
enum Column { eItem, eValue, eUnit, eOn };

class ListExTest : public DialogSuite<ListExDialog>
{
protected:
    // Puts rows, columns, modes and masks back to one known state before each test. A test may
    // change them freely, but whatever is not set here, such as the enabled state of the window,
    // it has to restore itself.
    void SetUp() override
    {
        CListCtrlEx& list = dialog().m_list;
        list.DeleteAllItems();
        // Deleting column 0 moves the others down, so the same index is used until the call fails
        // because no column is left.
        while (list.DeleteColumn(0)) {
        }
        // The widths are used by the hit test: 130, 90, 70 and 40 place the column borders at 130,
        // 220, 290 and 330 from the row's left edge.
        list.InsertColumn(eItem, L"Item", LVCFMT_LEFT, 130);
        list.InsertColumn(eValue, L"Value", LVCFMT_RIGHT, 90);
        list.InsertColumn(eUnit, L"Unit", LVCFMT_CENTER, 70);
        list.InsertColumn(eOn, L"On", LVCFMT_LEFT, 40);
        const struct
        {
            LPCWSTR pszItem, pszValue, pszUnit;
            DWORD dwData;
        } rows[] = {
            {L"Voltage", L"600", L"V", 0},
            {L"Current", L"20", L"A", 0x4},  // the unit is locked
            {L"Ranges", L"", L"", CListCtrlEx::kTitleRowRed},
            {L"Power", L"12000", L"kW", 0},
        };
        for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
            list.InsertItem(i, rows[i].pszItem);
            list.SetItemText(i, eValue, rows[i].pszValue);
            list.SetItemText(i, eUnit, rows[i].pszUnit);
            list.SetItemData(i, rows[i].dwData);
        }
        // Only the value column has its edit bit. The unit column becomes editable through its
        // list of choices set below, which the lock rules treat separately.
        list.m_dwEditColumns = MaskBit(eValue);
        list.m_dwCheckColumns = 0;
        list.m_dwCheckRows = 0;
        list.m_nLockMode = 1;
        list.m_bSelectFirst = false;
        list.m_nLastClickRow = 0;
        list.m_nFitMode = 0;
        list.m_mapSelectData.clear();
        // The order matters to the drop-down test: "V" has index 1 and "kV" follows it at index 2.
        list.SetSelectData(eUnit, {L"mV", L"V", L"kV", L"A", L"kW"});
        list.SetFocus();
        dialog().m_notices.clear();
        Pump();
    }

    CListCtrlEx& list() { return dialog().m_list; }

    // The middle of a cell, in the list's client coordinates.
    CPoint cellPoint(int nItem, int nColumn)
    {
        CRect rc;
        list().GetSubItemRect(nItem, nColumn, LVIR_BOUNDS, rc);
        // For column 0 the list view returns the bounds of the whole row. Uncut, the middle would
        // be at 165, inside the value column; with the column's own width it is at 65.
        if (nColumn == 0)
            rc.right = rc.left + list().GetColumnWidth(0);
        return rc.CenterPoint();
    }
    void select(int nItem)
    {
        // Index -1 addresses all items, so any earlier selection is removed before the one row is
        // selected and focused.
        list().SetItemState(-1, 0, LVIS_SELECTED);
        list().SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    bool selected(int nItem) { return (list().GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0; }
    HWND openEditor() { return ::GetWindow(list().m_hWnd, GW_CHILD) == list().GetHeaderCtrl()->m_hWnd
                                   ? ::GetWindow(::GetWindow(list().m_hWnd, GW_CHILD), GW_HWNDNEXT)
                                   : ::GetWindow(list().m_hWnd, GW_CHILD); }
    // Finds a direct child window of the list by its control id and gives null when there is none,
    // which the tests use to show that an editor has gone.
    HWND childWithId(UINT nId) { return ::GetDlgItem(list().m_hWnd, static_cast<int>(nId)); }
};

TEST_F(ListExTest, HitTestFindsTheCellWithBothEdgesIncluded)
{
    CRect rcRow;
    list().GetItemRect(1, &rcRow, LVIR_BOUNDS);
    const int y = rcRow.CenterPoint().y;
    const int x0 = rcRow.left;
    struct Case
    {
        const char* name;
        CPoint point;
        int nRow;
        int nColumn;
    };
    // The borders are tested to the pixel: 130 still belongs to column 0 and 131 is the first of
    // column 1. The row ends at 330, so 329 is the last hit.
    const Case cases[] = {
        {"first column", {x0 + 5, y}, 1, 0},
        {"left edge of the second column", {x0 + 130, y}, 1, 0},
        {"one past it", {x0 + 131, y}, 1, 1},
        {"last pixel of the last column", {x0 + 329, y}, 1, 3},
        {"right of the row", {x0 + 330, y}, -1, 0},
        {"below the rows", {x0 + 5, rcRow.bottom + 5 * rcRow.Height()}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value no case expects. A miss must therefore write column 0 itself, along
        // with returning row -1.
        int nColumn = -2;
        EXPECT_EQ(list().HitTestEx(c.point, &nColumn), c.nRow);
        EXPECT_EQ(nColumn, c.nColumn);
    }
}

TEST_F(ListExTest, LockRulesOfAnEdit)
{
    struct Case
    {
        const char* name;
        int nLockMode;
        int nItem;
        int nColumn;
        BOOL bStarted;
    };
    // Row 1 carries item data 4, which is bit 2 and so locks eUnit in mode 1. The data of the
    // title row is not read as such a lock. Column 33 has no bit in a 32-bit mask and must be
    // turned down, not wrapped round to column 1.
    static const Case cases[] = {
        {"an editable column", 1, 0, eValue, TRUE},
        {"a column without editor", 1, 0, eOn, FALSE},
        {"item data 4 locks column 2", 1, 1, eUnit, FALSE},
        {"a choice column without the edit bit", 1, 0, eUnit, TRUE},
        {"a red title row locks nothing", 1, 2, eUnit, TRUE},
        {"a column past the mask's width", 1, 0, 33, FALSE},
        {"lock mode 0: item data plays no part", 0, 1, eValue, TRUE},
        {"lock mode 0: only the edit columns", 0, 0, eUnit, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list().m_nLockMode = c.nLockMode;
        EXPECT_EQ(list().BeginCellEdit(c.nItem, c.nColumn), c.bStarted);
        // Takes the focus back from any editor this case has opened, so that the next case starts
        // from the list itself.
        list().SetFocus();
        Pump();
        Pump();
    }
}

TEST_F(ListExTest, ClicksSelectBeforeTheyEdit)
{
    // Whether the list view selects a row on a click outside its first column differs between
    // systems; here it leaves it unselected, and the list selects it itself.
    select(0);
    // With the list view's own selection refused, row 3 can only become selected if the list does
    // it in its click handling.
    dialog().m_bRefuseSelection = true;
    MouseClick(list().m_hWnd, cellPoint(3, eValue));
    EXPECT_TRUE(selected(3));
    EXPECT_EQ(list().m_pEdit, nullptr) << "a click on an unselected row only selects it";

    MouseClick(list().m_hWnd, cellPoint(3, eItem));
    EXPECT_EQ(list().m_pEdit, nullptr) << "the first column never edits";
    EXPECT_TRUE(dialog().m_notices.empty());

    MouseClick(list().m_hWnd, cellPoint(3, eValue));
    ASSERT_NE(list().m_pEdit, nullptr);
    // The label editing style is present while the editor is open and is gone again after Return,
    // as checked further down.
    EXPECT_NE(list().GetStyle() & LVS_EDITLABELS, 0u);
    EXPECT_EQ(list().m_pEdit->GetStyle() & ES_RIGHT, static_cast<DWORD>(ES_RIGHT)) << "aligned as its column";
    EXPECT_EQ(list().m_pEdit->m_nMaxDigits, 6);
    // The cell held "12000". The result must be just "15000", so the typed text replaces the old
    // one instead of being added to it.
    TypeChars(list().m_pEdit->m_hWnd, L"15000");
    PressKey(VK_RETURN);
    EXPECT_EQ(list().GetItemText(3, eValue), L"15000");
    EXPECT_EQ(list().m_pEdit, nullptr);
    EXPECT_EQ(list().GetStyle() & LVS_EDITLABELS, 0u);
    EXPECT_EQ(dialog().m_notices, (std::vector<Notice>{{eMessage_ListLabelEditEnd, 3, eValue}}));

    dialog().m_notices.clear();
    MouseClick(list().m_hWnd, cellPoint(3, eValue));
    ASSERT_NE(list().m_pEdit, nullptr);
    TypeChars(list().m_pEdit->m_hWnd, L"9");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(list().GetItemText(3, eValue), L"15000");
    EXPECT_EQ(dialog().m_notices, (std::vector<Notice>{{eMessage_ListLabelEditEnd, 3, eValue}}))
        << "a cancelled text edit is still reported";
    // The window is looked for only after pending messages have run. The pointer m_pEdit is
    // already null before that.
    Pump();
    EXPECT_EQ(childWithId(CListCtrlEx::kEditId), nullptr) << "the editor window is gone";
}

TEST_F(ListExTest, DropDownTakesAChoiceOrNothingOnEscape)
{
    select(0);
    MouseClick(list().m_hWnd, cellPoint(0, eUnit));
    // The drop-down list uses the number of its end message as its control id, so it is found by
    // that id.
    HWND hCombo = childWithId(eMessage_ListEditEnd);
    ASSERT_NE(hCombo, nullptr);
    EXPECT_EQ(::GetFocus(), hCombo);
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0), 1) << "the cell's own text is chosen first";
    // From "V" at index 1 one step down reaches "kV" at index 2, which Return then writes into the
    // cell.
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(list().GetItemText(0, eUnit), L"kV");
    EXPECT_EQ(dialog().m_notices, (std::vector<Notice>{{eMessage_ListEditEnd, 0, eUnit}}));
    EXPECT_FALSE(::IsWindow(hCombo)) << "the drop-down list closed itself";
    EXPECT_TRUE(::IsWindowVisible(dialog().m_hWnd)) << "Return must not reach the dialog";

    dialog().m_notices.clear();
    list().SetItemText(0, eUnit, L"mA");  // not among the choices
    MouseClick(list().m_hWnd, cellPoint(0, eUnit));
    hCombo = childWithId(eMessage_ListEditEnd);
    ASSERT_NE(hCombo, nullptr);
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0), 0) << "an unknown text opens at the first choice";
    // Moves the choice away from the first entry, so Escape has a real change to discard and the
    // old "mA" must stay.
    PressKey(VK_DOWN);
    PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(list().GetItemText(0, eUnit), L"mA");
    EXPECT_TRUE(dialog().m_notices.empty()) << "a cancelled choice posts nothing";
    EXPECT_TRUE(::IsWindowVisible(dialog().m_hWnd));
}

TEST_F(ListExTest, TicksToggleByClickAndSpaceKey)
{
    list().m_dwCheckColumns = MaskBit(eOn);
    select(1);
    MouseClick(list().m_hWnd, cellPoint(1, eOn));
    EXPECT_EQ(list().m_dwCheckRows, MaskBit(1));
    // The message carries the row and a pointer to the list, not a column as the edit messages do.
    EXPECT_EQ(dialog().m_notices,
              (std::vector<Notice>{{eMessage_ListCheckChanged, 1, reinterpret_cast<LPARAM>(&list())}}));

    // Several rows selected: the space key toggles the first only.
    list().SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list().SetFocus();
    PressKey(VK_SPACE);
    EXPECT_EQ(list().m_dwCheckRows, 0u);
    ASSERT_EQ(dialog().m_notices.size(), 2u);
    EXPECT_EQ(dialog().m_notices[1].wParam, 1u);

    // Select-first mode: a click on another row only records it (and toggles its tick).
    list().m_bSelectFirst = true;
    // The last clicked row is set to 3 on purpose. Row 0 is already selected, so only this field
    // makes the next click count as one on another row.
    list().m_nLastClickRow = 3;
    select(0);
    MouseClick(list().m_hWnd, cellPoint(0, eValue));
    EXPECT_EQ(list().m_nLastClickRow, 0);
    EXPECT_EQ(list().m_pEdit, nullptr);
    EXPECT_EQ(list().m_dwCheckRows, MaskBit(0));
    MouseClick(list().m_hWnd, cellPoint(0, eValue));
    EXPECT_NE(list().m_pEdit, nullptr) << "a further click on the same row edits";
    PressKey(VK_ESCAPE);
}

TEST_F(ListExTest, RowsPastTheMaskHaveNoTick)
{
    list().m_dwCheckColumns = MaskBit(eOn);
    // Together with the four rows of SetUp this gives rows 0 to 40, while the tick mask ends at
    // row 31.
    for (int i = 4; i <= 40; ++i)
        list().InsertItem(i, L"Harmonic");
    // The click below needs client coordinates that are really visible, so row 40 is scrolled into
    // view first.
    list().EnsureVisible(40, FALSE);
    select(40);
    list().SetFocus();
    PressKey(VK_SPACE);
    MouseClick(list().m_hWnd, cellPoint(40, eOn));
    EXPECT_EQ(list().m_dwCheckRows, 0u);
    EXPECT_TRUE(dialog().m_notices.empty());
    list().EnsureVisible(0, FALSE);
}

TEST_F(ListExTest, AutoFitKeepsItsMinimumWidths)
{
    list().SetItemText(0, eUnit, L"W");
    // Leaves the unit column without any row text, so that its minimum width can show.
    for (int i = 0; i < 4; ++i)
        list().SetItemText(i, eUnit, L"");
    // Measured at run time, because the pixel width of the dashes depends on the font in use.
    const int nDashes = ListTextWidth(list(), L"-----------");
    list().m_nFitMode = 1;
    // The argument -1 fits all columns; a column index, as used below, fits that one alone.
    list().AutoFitColumns(-1);
    const int nFirst = list().GetColumnWidth(eItem);
    EXPECT_GE(list().GetColumnWidth(eUnit), nDashes) << "without tick columns: as wide as the dash text";
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(list().GetColumnWidth(c), 30);

    list().m_dwCheckColumns = MaskBit(eOn);
    list().AutoFitColumns(eUnit);
    EXPECT_LT(list().GetColumnWidth(eUnit), nDashes) << "with a tick column the minimum is 16, at least 30";
    EXPECT_GE(list().GetColumnWidth(eUnit), 30);

    list().m_nFitMode = 2;
    // The same texts fitted in mode 2 must come out exactly 10 pixels wider than in mode 1.
    list().AutoFitColumns(eItem);
    EXPECT_EQ(list().GetColumnWidth(eItem), nFirst + 10);

    list().m_nFitMode = 0;
    list().AutoFitColumns(-1);
    EXPECT_EQ(list().GetHeaderCtrl()->GetItemCount(), 4) << "the spacer column is gone again";
}

// The rows draw their texts inside margins (the first column 16 pixels short of its edge, the
// others two spaces in from both edges): a fitted column leaves room for them.
TEST_F(ListExTest, AutoFitLeavesRoomForTheDrawnMargins)
{
    list().SetItemText(1, eItem, L"WWWWWWWWWWWW");
    list().SetItemText(1, eValue, L"123456789012");
    list().m_nFitMode = 1;
    list().AutoFitColumns(-1);
    // The width of two spaces. It is needed on both sides of the value text, so the column must
    // hold the text and four spaces.
    const int nMargin = 2 * ListTextWidth(list(), L" ");
    EXPECT_GE(list().GetColumnWidth(eItem), ListTextWidth(list(), L"WWWWWWWWWWWW") + 16);
    EXPECT_GE(list().GetColumnWidth(eValue), ListTextWidth(list(), L"123456789012") + 2 * nMargin);
}

TEST_F(ListExTest, RowsAreDrawnByTheList)
{
    list().m_dwCheckColumns = MaskBit(eOn);
    list().m_dwCheckRows = MaskBit(0);
    // Row 3 is selected and row 0 is not, so highlight and tick box are checked on different rows.
    select(3);
    // Repaints at once. The pixels are read back from the screen, so a pending paint would give
    // old colours.
    list().RedrawWindow();
    CRect rcRow;
    list().GetItemRect(3, &rcRow, LVIR_BOUNDS);
    EXPECT_EQ(ScreenPixel(list().m_hWnd, rcRow.left + 3, rcRow.top + 2), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ScreenPixel(list().m_hWnd, rcRow.left + 3, rcRow.top), ::GetSysColor(COLOR_WINDOW))
        << "a one-pixel gap around an enabled row";
    CRect rcTick;
    list().GetSubItemRect(0, eOn, LVIR_BOUNDS, rcTick);
    EXPECT_EQ(ScreenPixel(list().m_hWnd, rcTick.left + 1, rcTick.top + 1), RGB(64, 64, 64)) << "the tick box";
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_listex.bmp"));

    list().EnableWindow(FALSE);
    list().RedrawWindow();
    // The very pixel that showed the window colour in the gap above must now have the face colour.
    EXPECT_EQ(ScreenPixel(list().m_hWnd, rcRow.left + 3, rcRow.top), ::GetSysColor(COLOR_3DFACE))
        << "a disabled list fills the whole row with the face colour";
    // SetUp does not enable the list, and a disabled window would take no clicks.
    list().EnableWindow(TRUE);
}

TEST_F(ListExTest, RepaintingKeepsTheGdiObjectCount)
{
    list().m_dwCheckColumns = MaskBit(eOn);
    select(0);
    // A first round of paints lets objects that are made once and kept come into being before the
    // count is taken. After that, a single object lost per paint would raise the count by 1000.
    RepaintTimes(list().m_hWnd, 20);
    const DWORD dwBefore = GdiObjectCount();
    RepaintTimes(list().m_hWnd, 1000);
    EXPECT_EQ(GdiObjectCount(), dwBefore);
}

// Shifting a 32-bit value by 32 or more, or by a negative count, is undefined in C++, and x86
// takes the count modulo 32. Unguarded, bit 32 could turn into bit 0 and row 40 could share the
// tick of row 8.
TEST(ListCellsTest, MaskBitsStopAt31)
{
    EXPECT_EQ(MaskBit(0), 1u);
    EXPECT_EQ(MaskBit(31), 0x80000000u);
    EXPECT_EQ(MaskBit(32), 0u);
    EXPECT_EQ(MaskBit(-1), 0u);
    EXPECT_FALSE(MaskHas(0xFFFFFFFF, 40));
}

} // namespace
