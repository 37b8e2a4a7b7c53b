// The numeric view with instruments in memory: the cells of its rows, the values of the newest
// readings, the interval and stop-timer fields, the column widths and font, the setup sheet's
// Apply, OK and Cancel, the stored record and the questions before a step change.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/PropertySheet.h"
#include "measure/Measure.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/pages/NumericResource.h"
#include "tests/numeric/NumericFixture.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"

namespace
{

const std::wstring kDash = L"---------";

class NumericViewTest : public NumericFixture
{
protected:
    // Replaces the whole text but does not leave the field, so the range check does not run yet.
    void TypeField(int nId, LPCWSTR pszText)
    {
        CWnd* pEdit = View()->GetDlgItem(nId);
        pEdit->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText));
    }
    // Types h:m:s into three fields and leaves the last one, as a user tabbing on does.
    void TypeTime(int nFirstId, LPCWSTR pszHour, LPCWSTR pszMinute, LPCWSTR pszSecond)
    {
        TypeField(nFirstId, pszHour);
        TypeField(nFirstId + 1, pszMinute);
        TypeField(nFirstId + 2, pszSecond);
        // The relation hour, minute, second relies on consecutive control ids. No real focus moves
        // here, so the notification is sent by hand, with the id in the low word and the code in
        // the high word, as Windows packs it.
        View()->SendMessage(WM_COMMAND, MAKEWPARAM(nFirstId + 2, EN_KILLFOCUS),
                            reinterpret_cast<LPARAM>(View()->GetDlgItem(nFirstId + 2)->GetSafeHwnd()));
        PumpMessages();
    }
    std::wstring FieldText(int nId) { return WindowText(View()->GetDlgItem(nId)); }
};

TEST_F(NumericViewTest, RowsShowTheItemsInTheNamesOfInstrumentOne)
{
    // Item count index 0 stands for a list of 12 rows, which is checked below.
    Row().m_nItems = 0;
    OpenWithMemory(2);
    CMemoryVQ58* pFirst = Memory(0);
    CMemoryVQ58* pSecond = Memory(1);
    pFirst->PutItem(0, 0, 2, 0);     // U, element 3
    pFirst->PutItem(1, 6, 0, 0);     // Urange: no element
    pFirst->PutItem(2, 28, 0, 0);    // TIME
    pFirst->PutItem(3, 35, 3, 3);    // U(k) of sigma, order 3
    pSecond->PutItem(4, 7, 1, 0);    // I of element 2 on instrument 2
    pFirst->PutItem(5, 99, 0, 0);    // a function the instrument 1 does not list
    pFirst->PutItem(6, 35, 0, 77);   // an order outside the list
    // The map holds slots from 0 while the cell shows them from 1: slot 1 appears as "2".
    Config().m_mapNumericItemEquipment[4] = 1;
    Config().m_mapNumericItemEquipment[7] = 3;  // a slot without instrument
    View()->updateList(-1);
    ASSERT_EQ(12, View()->m_listItem.GetItemCount());

    static const struct
    {
        int nRow;
        LPCWSTR pszFunction, pszElement, pszOrder, pszVQID, pszUnits;
        // The row's item data, a mask of what may be edited. Bit 3 is clear where the function has
        // no order (0xFFFFFFF7), and bit 2 as well where it has no element (0xFFFFFFF3). Row 6
        // keeps bit 3 although its order shows dashes, because U(k) does take an order.
        DWORD dwEditable;
    } kRows[] = {
        {0, L"U", L"3", L"---------", L"1", L"V", 0xFFFFFFF7},
        {1, L"Urange", L"---------", L"---------", L"1", L"V", 0xFFFFFFF3},
        {2, L"TIME", L"---------", L"---------", L"1", L"", 0xFFFFFFF3},
        {3, L"U(k)", L"SIGMA", L"3", L"1", L"V", 0xFFFFFFFF},
        {4, L"I", L"2", L"---------", L"2", L"A", 0xFFFFFFF7},
        {5, L"---------", L"---------", L"---------", L"---------", L"---------", 0xFFFFFFFF},
        {6, L"U(k)", L"1", L"---------", L"1", L"V", 0xFFFFFFFF},
        {7, L"---------", L"---------", L"---------", L"---------", L"---------", 0xFFFFFFFF},
    };
    for (const auto& r : kRows)
    {
        SCOPED_TRACE(r.nRow);
        EXPECT_EQ(std::to_wstring(r.nRow + 1), Cell(r.nRow, 0));
        EXPECT_EQ(r.pszFunction, Cell(r.nRow, eNumericColumn_Function));
        EXPECT_EQ(r.pszElement, Cell(r.nRow, eNumericColumn_Element));
        EXPECT_EQ(r.pszOrder, Cell(r.nRow, eNumericColumn_Order));
        EXPECT_EQ(r.pszVQID, Cell(r.nRow, eNumericColumn_VQID));
        EXPECT_EQ(r.pszUnits, Cell(r.nRow, eNumericColumn_Units));
        EXPECT_EQ(kDash, Cell(r.nRow, eNumericColumn_Data));
        EXPECT_EQ(r.dwEditable, static_cast<DWORD>(View()->m_listItem.GetItemData(r.nRow)));
    }
    EXPECT_EQ(-1, View()->rowSlot(7)) << "a row whose instrument has no driver serves none";
    CWnd* pFrameWnd = View()->GetParentFrame();
    pFrameWnd->ShowWindow(SW_MAXIMIZE);
    PumpMessages();
    EXPECT_TRUE(SaveScreenshot(pFrameWnd->GetSafeHwnd(), L"numeric_rows.bmp"));
}

TEST_F(NumericViewTest, ValuesComeFromTheNewestReadingOfTheRowsInstrument)
{
    Row().m_nAutoSaving = 0;
    OpenWithMemory(2);
    // Rows 0 and 2 belong to instrument 1, rows 1 and 3 to instrument 2. The first two hold U, the
    // others I.
    for (int r = 0; r < 4; ++r)
        Memory(r % 2)->PutItem(r, r < 2 ? 0 : 7, 0, 0);
    Config().m_mapNumericItemEquipment[1] = 1;
    Config().m_mapNumericItemEquipment[3] = 1;
    Config().m_mapNumericItemEquipment[5] = 2;  // no instrument: "---------"
    View()->updateList(-1);
    const SYSTEMTIME time = {2024, 3, 2, 5, 7, 8, 9, 10};
    // 45 values end at index 44, which is item 3. Row 4 would read index 46 and must show dashes
    // instead of reading past the end.
    PutReading(0, 42 + 3, time, 0);   // short: items 1..3 only
    PutReading(1, 300, time, 0);
    // Instrument 2 alone gets extremes, so row 3 shows Max and Min while row 2, on instrument 1,
    // shows dashes there.
    m_pFrame->m_Measure[1].m_vecMinMax.assign(200, {250.0f, 1.5f});
    View()->SendMessage(eMessage_UpdateData, 1000, 1);
    EXPECT_NE(kDash, Cell(0, eNumericColumn_Data));
    EXPECT_NE(kDash, Cell(1, eNumericColumn_Data));
    EXPECT_NE(kDash, Cell(2, eNumericColumn_Data));
    EXPECT_EQ(kDash, Cell(2, eNumericColumn_Max)) << "no maximum of the run yet";
    EXPECT_NE(kDash, Cell(3, eNumericColumn_Max));
    EXPECT_NE(kDash, Cell(3, eNumericColumn_Min));
    EXPECT_EQ(kDash, Cell(4, eNumericColumn_Data)) << "past the end of instrument 1's reading";
    EXPECT_EQ(kDash, Cell(5, eNumericColumn_Data)) << "a row that serves no instrument";
    // Row 1 reads index 42 + 1, where PutReading stored 44.0. The view's own formatter builds the
    // expected text, so the test checks which value is picked and not how it is written.
    EXPECT_EQ(Cell(1, eNumericColumn_Data), View()->formatValue(1, 44.0f, {1, 0, 3.0f, 6.0f, 0}).GetString());

    // In maintenance mode the diagnostic rows show the reading's timing figures.
    Config().m_bMaintenance = TRUE;
    Memory(1)->PutItem(3, 21, 0, 0);  // Uppeak
    View()->updateList(3);
    // The reading already in the queue is changed in place, so the next notice shows these figures
    // without a new reading. 7, 9 and 3 must win over the 250.0 and 1.5 stored as the run's
    // extremes.
    CMeasureData& newest = m_pFrame->m_Measure[1].m_dqHistory.back();
    newest.m_nWarningCount = 7;
    newest.m_nWarningCountMax = 9;
    newest.m_nWarningCountMin = 3;
    View()->SendMessage(eMessage_UpdateData, 1500, 2);
    const ValueFormatItem context = {3, 0, 3.0f, 6.0f, 0};
    EXPECT_EQ(View()->formatValue(1, 7.0f, context).GetString(), Cell(3, eNumericColumn_Data));
    EXPECT_EQ(View()->formatValue(1, 9.0f, context).GetString(), Cell(3, eNumericColumn_Max));
    EXPECT_EQ(View()->formatValue(1, 3.0f, context).GetString(), Cell(3, eNumericColumn_Min));
    Config().m_bMaintenance = FALSE;

    // A run of a VQ51-family instrument before its layout: every position unset.
    m_pFrame->m_Measure[1].m_nPosNumeric = MEASURE_NO_POSITION;
    m_pFrame->m_Measure[1].m_nPosVoltageRange = MEASURE_NO_POSITION;
    m_pFrame->m_Measure[1].m_nPosCurrentRange = MEASURE_NO_POSITION;
    // The 300 values and the extremes are still there, yet without positions no row of instrument
    // 2 may use them. Instrument 1 keeps its layout and its values.
    View()->SendMessage(eMessage_UpdateData, 2000, 2);
    EXPECT_EQ(kDash, Cell(1, eNumericColumn_Data));
    EXPECT_EQ(kDash, Cell(3, eNumericColumn_Max));
    EXPECT_NE(kDash, Cell(0, eNumericColumn_Data));
}

TEST_F(NumericViewTest, IntervalAndStopTimerAreCheckedWhenTheFieldIsLeft)
{
    Row().m_nAutoSaving = 1;
    Row().m_nSaveTiming = 1;
    Row().m_nSaveInterval = 10;
    OpenWithMemory(1);
    // The cases build on each other: a refused time must leave what the case before it stored.
    // 24:00:00 is 86400 s, the upper limit of both times. The interval starts at 2 s, whereas a
    // stop time of 0 is accepted.
    static const struct
    {
        const char* pszName;
        int nFirst;
        LPCWSTR pszHour, pszMinute, pszSecond;
        LPCWSTR pszMessage;  // null: accepted
        int nStored;
    } kCases[] = {
        {"interval 0:00:02", IDC_NUMERIC_HOUR, L"0", L"0", L"2", nullptr, 2},
        {"interval 24:00:00", IDC_NUMERIC_HOUR, L"24", L"0", L"0", nullptr, 86400},
        {"interval 0:00:01", IDC_NUMERIC_HOUR, L"0", L"0", L"1", L"Updaterate is out of range", 86400},
        {"interval 24:00:01", IDC_NUMERIC_HOUR, L"24", L"0", L"1", L"Updaterate is out of range", 86400},
        {"stop 24:00:00", IDC_NUMERIC_STOP_HOUR, L"24", L"0", L"0", nullptr, 86400},
        {"stop 24:00:01", IDC_NUMERIC_STOP_HOUR, L"24", L"0", L"1", L"Stop timer is out of range", 86400},
        {"stop 0:00:00", IDC_NUMERIC_STOP_HOUR, L"0", L"0", L"0", nullptr, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        // Drops boxes left from earlier steps, so the count below belongs to this case.
        TakeBoxes();
        TypeTime(c.nFirst, c.pszHour, c.pszMinute, c.pszSecond);
        const std::vector<RecordedBox> boxes = TakeBoxes();
        const bool bStop = c.nFirst == IDC_NUMERIC_STOP_HOUR;
        EXPECT_EQ(c.nStored, bStop ? Row().m_nStopTimer : Row().m_nSaveInterval);
        if (c.pszMessage == nullptr)
        {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(c.pszSecond, FieldText(c.nFirst + 2));
            continue;
        }
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(c.pszMessage, boxes[0].strText);
        // After 0:00:01 is refused, the fields go back to the stored 86400 s, shown as 24, 0, 0.
        // The typed 1 must be gone from the seconds.
        EXPECT_EQ(L"0", FieldText(c.nFirst + 2)) << "the field shows the last valid time again";
        EXPECT_EQ(L"24", FieldText(c.nFirst));
    }
}

// The setup sheet driven from a timer of this thread while the view runs it: each step runs on a
// tick once the sheet shows, with the sheet's window.
struct SheetScript
{
    std::vector<std::function<void(HWND)>> steps;
    size_t nNext = 0;
};
// A timer procedure gets no pointer of the caller's, so the running script is reached through this
// global. Null means that none is running, and a late tick then does nothing.
SheetScript* g_pScript = nullptr;

// Message boxes share the dialog class #32770, so the Apply button is what tells the sheet apart.
// Returning FALSE ends the enumeration at the first match and TRUE goes on.
BOOL CALLBACK findSheet(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[16] = {};
    GetClassNameW(hWnd, szClass, 16);
    if (IsWindowVisible(hWnd) && wcscmp(szClass, L"#32770") == 0 && GetDlgItem(hWnd, ID_APPLY_NOW) != nullptr)
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The sheet's own message loop dispatches this tick, which is how the steps run while the call
// that opened the sheet is still waiting. Ticks before the sheet is visible use up no step.
void CALLBACK sheetTick(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hSheet = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findSheet, reinterpret_cast<LPARAM>(&hSheet));
    if (hSheet == nullptr || g_pScript == nullptr || g_pScript->nNext >= g_pScript->steps.size())
        return;
    // The index moves on before the step runs, so a tick that arrives while a step handles
    // messages cannot run the same step twice.
    g_pScript->steps[g_pScript->nNext++](hSheet);
}

void click(HWND hSheet, int nId)
{
    // Posted, so the step returns before the sheet acts on the click or closes. Windows delivers
    // posted messages ahead of timer messages, so the click is handled before the next step.
    PostMessageW(hSheet, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hSheet, nId)));
}

// Chooses a font height in the detail page's list as a user does.
void chooseFont(HWND hSheet, LPCWSTR pszHeight)
{
    // The list belongs to the page, not to the sheet, so the page's window has to be asked for
    // first.
    const HWND hPage = reinterpret_cast<HWND>(SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    const HWND hCombo = GetDlgItem(hPage, IDC_COMBO_FONT_SIZE);
    // -1 searches from the first entry, and the exact match keeps "20" from finding a longer text
    // that begins with it.
    const LRESULT nIndex = SendMessageW(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszHeight));
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    // CB_SETCURSEL sends no notification, so without this message the page would not learn of the
    // new choice.
    SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_COMBO_FONT_SIZE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

// Windows gives a negative height for the character height and a positive one for the cell height;
// the size alone is compared. The font handle stays the list's and must not be deleted. Without a
// font the result is 0.
int listFontHeight(CSetupListCtrl& list)
{
    LOGFONTW logFont = {};
    GetObjectW(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)), sizeof logFont, &logFont);
    return logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
}

// Runs the steps on the sheet that open() shows (the detail page's command by default).
void runSheet(CAssistantMeasureNumeric& view, std::vector<std::function<void(HWND)>> steps,
              const std::function<void()>& open = nullptr)
{
    // The script lives on this stack frame, so the timer is killed and the global cleared before
    // returning. The opening call comes back when the sheet has closed, which means the last step
    // has to close it.
    SheetScript script{std::move(steps)};
    g_pScript = &script;
    const UINT_PTR nTimer = SetTimer(nullptr, 0, 50, sheetTick);
    if (open)
        open();
    else
        view.OnNumericDetail();
    KillTimer(nullptr, nTimer);
    g_pScript = nullptr;
    // Catches a sheet that never opened as well as one that closed before its last step.
    EXPECT_EQ(script.steps.size(), script.nNext) << "every step of the sheet ran";
}

TEST_F(NumericViewTest, ColumnWidthsAndFontFollowTheSheetAndCancelAfterApplyPutsThemBack)
{
    // -1 in the first column asks for widths fitted to the content. The fitted widths must then
    // replace it in the row.
    Row().m_nColWidth[0] = -1;
    // The high 16 bits hold the font height, here 12; the low bits hold a separate value.
    Row().m_nFont = (12 << 16) | 3;
    OpenWithMemory(1);
    CSetupListCtrl& list = View()->m_listItem;
    for (int c = 0; c < NUMERIC_VIEW_COLUMNS; ++c)
        EXPECT_EQ(list.GetColumnWidth(c), Row().m_nColWidth[c]) << "the fitted width is stored, column " << c;
    EXPECT_GE(Row().m_nColWidth[eNumericColumn_Data], Row().m_nColWidth[eNumericColumn_Units]);
    // Set on the list alone, without telling the row. After Cancel both must hold 201, so the
    // width the sheet puts back is the one on screen and not an older stored one.
    list.SetColumnWidth(eNumericColumn_Data, 201);
    EXPECT_EQ(12, listFontHeight(list));

    // Apply with a larger font, then Cancel: font and widths as before the sheet.
    int nAppliedHeight = 0;
    // Two steps are needed: Apply is merely posted in the first, so its effect can be read in the
    // second, while the sheet is still open.
    runSheet(*View(), {[&](HWND hSheet) {
                           chooseFont(hSheet, L"20");
                           click(hSheet, ID_APPLY_NOW);
                       },
                       [&](HWND hSheet) {
                           nAppliedHeight = listFontHeight(list);
                           click(hSheet, IDCANCEL);
                       }});
    EXPECT_EQ(20, nAppliedHeight) << "Apply takes the font over at once";
    // Apply had already changed the list and the row, so Cancel has to restore both.
    EXPECT_EQ(12, listFontHeight(list));
    EXPECT_EQ(12, Row().m_nFont >> 16);
    EXPECT_EQ(201, list.GetColumnWidth(eNumericColumn_Data));
    EXPECT_EQ(201, Row().m_nColWidth[eNumericColumn_Data]);

    // OK keeps what the sheet chose.
    runSheet(*View(), {[&](HWND hSheet) {
        chooseFont(hSheet, L"16");
        click(hSheet, IDOK);
    }});
    EXPECT_EQ(16, listFontHeight(list));
    EXPECT_EQ(16, Row().m_nFont >> 16);

    // A later start applies the stored widths instead of fitting.
    ShowStep(eAssistStep_Setting);
    // Showing the Measure step again opens the view anew. The check asks View() again, so it does
    // not rely on the earlier list reference.
    ShowStep(eAssistStep_Measure);
    EXPECT_EQ(Row().m_nColWidth[eNumericColumn_Data], View()->m_listItem.GetColumnWidth(eNumericColumn_Data));
}

TEST_F(NumericViewTest, TheStoredRecordRoundTripsAndLoadsClamped)
{
    OpenWithMemory(1);
    ViewSetting& row = Row();
    row.m_nItems = 2;
    row.m_nFont = (14 << 16) | 4;
    row.m_nTextColor = 0x123456;
    row.m_nBackColor = 0xFFFFFF;
    // The first nine entries are the view's columns. The remaining ones stay at -1 and must be
    // written that way.
    for (int c = 0; c < VIEW_COLUMN_COUNT; ++c)
        row.m_nColWidth[c] = c < 9 ? 40 + c : -1;
    const CString strPath = Folder(L"numeric_record") + L"\\view.bin";
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        View()->SendMessage(eMessage_StoreViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
        // Closing flushes the archive's buffer into the file. The block then closes the file
        // before its bytes are read back.
        ar.Close();
    }
    std::string expected;
    // Appends an int as it lies in memory, so the record is a row of 4-byte words: item count
    // index, font, text colour, back colour, then the widths from byte 16 on.
    auto word = [&](int n) { expected.append(reinterpret_cast<const char*>(&n), 4); };
    word(2);
    word((14 << 16) | 4);
    word(0x123456);
    word(0xFFFFFF);
    // The expected widths come from the list, since the record stores what the view shows and not
    // the 40 + c put into the row.
    for (int c = 0; c < VIEW_COLUMN_COUNT; ++c)
        word(c < 9 ? View()->m_listItem.GetColumnWidth(c) : -1);
    EXPECT_EQ(expected, ReadBytes(strPath));

    // Back in: the same row; an item count index past the list and an older font are repaired.
    row.m_nItems = 0;
    // Cleared so that a load that does nothing cannot pass the first case.
    row.m_nFont = 0;
    // Item count indexes 0, 1, 2 and 3 give 12, 24, 48 and 200 rows; 7 is held to 3 and -1 to 0. A
    // font without a height in its high word gets 12: 6 << 17 equals 12 << 16, and the low value 3
    // stays.
    static const struct
    {
        const char* pszName;
        int nItems, nFont;
        int nItemsLoaded, nRows, nFontLoaded, nHeight;
    } kCases[] = {
        {"as stored", 2, (14 << 16) | 4, 2, 48, (14 << 16) | 4, 14},
        {"older font 3", 1, 3, 1, 24, (6 << 17) | 3, 12},
        {"item count 7", 7, 3, 3, 200, (6 << 17) | 3, 12},
        {"item count -1", -1, 3, 0, 12, (6 << 17) | 3, 12},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        std::string bytes = expected;
        // Bytes 0 and 4 are the first two words of the record. The colours at 8 and 12 stay as
        // stored.
        memcpy(&bytes[0], &c.nItems, 4);
        memcpy(&bytes[4], &c.nFont, 4);
        // Puts the widths 40 to 48 in, whatever the list had when the record was stored. Column 1
        // is read from byte 20 and must come out as 41.
        for (int k = 0; k < 9; ++k)
        {
            const int nWidth = 40 + k;
            memcpy(&bytes[16 + 4 * k], &nWidth, 4);
        }
        WriteBytes(strPath, bytes);
        CFile file(strPath, CFile::modeRead);
        // Declared after the file, so it is destroyed first at the end of each pass. The file is
        // then closed too, and the next pass can rewrite it.
        CArchive ar(&file, CArchive::load);
        View()->SendMessage(eMessage_LoadViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
        EXPECT_EQ(c.nItemsLoaded, row.m_nItems);
        EXPECT_EQ(c.nFontLoaded, row.m_nFont);
        EXPECT_EQ(c.nRows, View()->m_listItem.GetItemCount());
        EXPECT_EQ(c.nHeight, listFontHeight(View()->m_listItem));
        EXPECT_EQ(41, View()->m_listItem.GetColumnWidth(1));
    }

    // A record cut short: the words before the cut are kept, the view is not refreshed.
    WriteBytes(strPath, expected.substr(0, 10));
    // The ten bytes hold the item count index, the font and half of the text colour. Clearing the
    // index proves that the 2 checked below was read from the file.
    row.m_nItems = 0;
    CFile file(strPath, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    View()->SendMessage(eMessage_LoadViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
    EXPECT_EQ(2, row.m_nItems);
    // 12 rows remain from the last case of the table; a refresh with index 2 would have made 48.
    EXPECT_EQ(12, View()->m_listItem.GetItemCount());
}

TEST_F(NumericViewTest, LeavingTheMeasureStepDependsOnTheIntegration)
{
    OpenWithMemory(1);
    // 1 lets the step change go ahead and 0 holds it. A running integration refuses without a
    // question, although the prepared answer is Yes; a stopped one leaves the decision to the
    // answer.
    static const struct
    {
        const char* pszName;
        int nState;
        int nAnswer;
        LRESULT nResult;
        bool bAsked;
    } kCases[] = {
        {"running", eIntegState_Running, IDYES, 0, false},
        {"stopped, No", eIntegState_Stopped, IDNO, 0, true},
        {"stopped, Yes", eIntegState_Stopped, IDYES, 1, true},
        {"reset", eIntegState_Reset, IDYES, 1, false},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pApp->m_nIntegState = c.nState;
        m_pBoxes->m_nAnswer = c.nAnswer;
        EXPECT_EQ(c.nResult, View()->SendMessage(eMessage_QueryStepChange));
        const std::vector<RecordedBox> boxes = TakeBoxes();
        // Checked for the silent cases as well, where a box would be an error even if the result
        // were right.
        ASSERT_EQ(c.bAsked ? 1u : 0u, boxes.size());
        if (c.bAsked)
        {
            EXPECT_EQ(L"Integration is stopped. Reset the integration?", boxes[0].strText);
        }
    }
}

TEST_F(NumericViewTest, ARightClickOpensTheSheetButNotOnTheMenuButton)
{
    OpenWithMemory(1);
    CWnd* pFrameWnd = View()->GetParentFrame();
    auto rightClickAt = [&](CWnd* pTarget) {
        CRect rc;
        pTarget->GetWindowRect(&rc);
        // WM_MOUSEACTIVATE carries a hit code and the mouse message but no position, so the real
        // cursor is moved to a point 5 pixels inside the target first.
        SetCursorPos(rc.left + 5, rc.top + 5);
        pFrameWnd->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pFrame->GetSafeHwnd()),
                               MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
        PumpMessages();
    };
    // A sheet that opened anyway is closed by the script, so that the test ends.
    bool bOpened = false;
    SheetScript guard{{[&](HWND hSheet) {
        bOpened = true;
        click(hSheet, IDCANCEL);
    }}};
    // The timer is set up by hand here because runSheet expects its steps to run, while this
    // script must stay unused.
    g_pScript = &guard;
    const UINT_PTR nTimer = SetTimer(nullptr, 0, 50, sheetTick);
    rightClickAt(&View()->m_btnMenu);
    KillTimer(nullptr, nTimer);
    g_pScript = nullptr;
    EXPECT_FALSE(bOpened) << "the menu button's own click";
    // The same click over the list has to open the sheet. bOpened is still false at this point, so
    // the last check speaks for this click alone.
    runSheet(*View(), {[&](HWND hSheet) {
                 bOpened = true;
                 click(hSheet, IDCANCEL);
             }},
             [&] { rightClickAt(&View()->m_listItem); });
    EXPECT_TRUE(bOpened);
}

} // namespace
