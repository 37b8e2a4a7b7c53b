// The numeric list panes and the numeric matrix view in the program's frame with instruments
// simulated by VQSim: their columns per model, their cells from the engine's readings, the setup
// dialogs' Apply, OK and Cancel, the stored view settings, and what they show when a reading
// is short or the engine has not laid one out yet.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "drivers/StubDrivers.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "pages/AssistantMeasureNumericMatrix.h"
#include "pages/MeasureNumlist.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/resource.h"
#include "tests/pages/PagesFixture.h"
#include "tests/support/FileBytes.h"

namespace
{
using Titles = std::vector<std::wstring>;
// Views run against simulated instruments: StartWith connects them and opens the panes, a single
// update or a live run fills the history, and cells are compared with the text the instrument's
// driver gives for the value at a computed position. The setup dialogs are modal, so RunSetup
// feeds them their steps from a timer through g_pDialogRun. Tests change the stored setting rows
// directly and then send the panes a message to take them over. A title or cell without a value
// shows kNone.
const std::wstring kNone = L"---------";

// Steps run one per timer tick on the modal dialog that the view opens; each gets the dialog.
struct DialogRun
{
    std::vector<std::function<void(HWND)>> steps;
    // Index of the next step. It moves on before the step is called, so a tick that arrives while
    // a step is still running does not start the same step again.
    size_t nNext = 0;
    // Ticks on which the dialog was still open after the last step. At 100 the dialog is
    // cancelled, so a forgotten close fails the test and does not hang it.
    int nTicks = 0;
};
// A timer procedure gets no pointer of the caller's, hence the global. It is set only while
// RunSetup runs, and dialogTick uses it without a check, so the timer has to start after it is set
// and stop before it is cleared.
DialogRun* g_pDialogRun = nullptr;

BOOL CALLBACK findDialog(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[16] = {};
    GetClassNameW(hWnd, szClass, 16);
    // "#32770" is the window class of standard dialogs. Hidden ones are passed over, and returning
    // FALSE ends the enumeration at the first match.
    if (IsWindowVisible(hWnd) && std::wstring(szClass) == L"#32770")
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Called from the message loop of the open dialog, while RunSetup is still waiting in its
// SendMessage.
void CALLBACK dialogTick(HWND, UINT, UINT_PTR, DWORD)
{
    DialogRun& run = *g_pDialogRun;
    HWND hDialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&hDialog));
    // No dialog yet, or none any more: the tick is dropped without using up a step.
    if (hDialog == nullptr)
        return;
    if (run.nNext < run.steps.size())
        run.steps[run.nNext++](hDialog);
    else if (++run.nTicks == 100)
        EndDialog(hDialog, IDCANCEL);
}

void click(HWND hDialog, int nId)
{
    // Sent, not posted: the button's handler has finished when this returns, so the next line of a
    // step already sees its effect.
    SendMessageW(GetDlgItem(hDialog, nId), BM_CLICK, 0, 0);
}

// A height chosen in the font box, as a user's choice in its list makes it.
void chooseFontHeight(HWND hDialog, int nHeight)
{
    HWND hCombo = GetDlgItem(hDialog, IDC_COMBO_LIST_FONT);
    // The box lists heights from 6 upwards in steps of 2, so height 30 is entry 12 and height 40
    // is entry 17.
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>((nHeight - 6) / 2), 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it
    // the dialog would not hear of the new height.
    SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDC_COMBO_LIST_FONT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

CString tempFile(LPCWSTR pszName)
{
    wchar_t szFolder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szFolder);
    return CString(szFolder) + pszName;
}

class ListViewsTest : public PagesFixture
{
protected:
    // Also reached when a failed assertion has skipped Finish, so the views are closed here before
    // the base class takes the program down. After a Finish they are closed a second time. m_pApp
    // is null if the test ended before Start.
    void TearDown() override
    {
        if (m_pApp)
        {
            m_pApp->closeMeasureView(eMeasureViewKind_NumericList);
            m_pApp->closeMeasureView(eMeasureViewKind_NumericMatrix);
        }
        PagesFixture::TearDown();
    }

    // The program with nCount simulated instruments of the model in slots 0.., connected, and the
    // list and matrix views open on the Measure step.
    void StartWith(LPCWSTR pszModel, int nKind, int nCount = 1)
    {
        // The program is started once per test; a later call, as in the loop over the models,
        // connects the next instruments to the one already running.
        if (!m_pApp)
        {
            Start();
            // The Connect page closes before its first search would empty the equipment table.
            m_pApp->m_nAssistStep = eAssistStep_Measure;
            m_pApp->CloseOtherGraphView(eAssistStep_Measure);
        }
        // Assertions in a helper leave only the helper. The caller goes on unless it wraps the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(m_simulator.Start(pszModel, nCount));
        Config().m_strSimUser = L"anonymous";
        Config().m_strSimPassword = L"40962851";
        // Found and connected as the Connect page does it.
        CEqStub probe;
        std::vector<EquipmentRecord> found;
        ASSERT_TRUE(CEquipment::SearchEquipment(&probe, found, eConnectKind_Ether, false, 4));
        ASSERT_EQ(static_cast<size_t>(nCount), found.size());
        // The instrument found first goes to slot 0, the next to slot 1. The slots have to be
        // filled before Connect, which is not handed the records.
        for (UINT nSlot = 0; nSlot < found.size(); ++nSlot)
        {
            EXPECT_EQ(nKind, found[nSlot].m_nEquipmentKind);
            Config().SetEquipmentParam(nSlot, &found[nSlot], false);
        }
        ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, m_pFrame->GetSafeHwnd()));
        m_pFrame->SendMessage(eMessage_UpdateAssist);
        // Opened after connecting, because the columns of the panes depend on the model and its
        // elements.
        m_pApp->openStepView(eAssistStep_Measure, eMeasureViewKind_NumericList);
        m_pApp->openStepView(eAssistStep_Measure, eMeasureViewKind_NumericMatrix);
        PumpMessages();
        ASSERT_NE(nullptr, Matrix());
        ASSERT_NE(nullptr, Head());
        ASSERT_NE(nullptr, Item());
    }

    // Closes the views, releases the instruments and ends the simulator.
    void Finish()
    {
        // Taken down from the user's side inwards: views first, then readings, then the connection
        // with its slots, and the simulator last, so that it is still running while the drivers
        // disconnect.
        m_pApp->closeMeasureView(eMeasureViewKind_NumericList);
        m_pApp->closeMeasureView(eMeasureViewKind_NumericMatrix);
        PumpMessages();
        for (CMeasure& measure : m_pFrame->m_Measure)
            measure.ClearMeasureData();
        CEquipment::DisconnectAll();
        Config().ClearEquipmentParam();
        m_simulator.Stop();
    }

    // Null when the view is not open or is of another class; StartWith checks this once for the
    // three panes, and the tests then use the pointers unchecked.
    CAssistantMeasureNumericMatrix* Matrix() const
    {
        return dynamic_cast<CAssistantMeasureNumericMatrix*>(
            m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericMatrix, 0));
    }
    // The list window has two panes: number 0 is the head with its single row, number 1 the item
    // pane with the harmonic orders.
    CMeasureNumlistHead* Head() const
    {
        return dynamic_cast<CMeasureNumlistHead*>(m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 0));
    }
    CMeasureNumlistItem* Item() const
    {
        return dynamic_cast<CMeasureNumlistItem*>(m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 1));
    }
    CEquipment* Driver(UINT nSlot = 0)
    {
        // Null for a slot without an entry, so Formatted needs a connected instrument in slot 0.
        EquipmentParam entry;
        return Config().GetEquipmentParam(nSlot, entry) ? entry.m_pEquipment : nullptr;
    }
    CMeasure& Measure(int nSlot = 0) { return m_pFrame->m_Measure[nSlot]; }
    // A reference into the live configuration: writing through it changes the setting at once, but
    // the panes show it only after a message such as the one RebuildList sends.
    NumericListSetting& ListRow(int nSlot = 0) { return Config().m_ViewSetting.m_NumericList[nSlot]; }
    NumericMatrixSetting& MatrixRow(int nSlot = 0) { return Config().m_ViewSetting.m_NumericMatrix[nSlot]; }

    static Titles TitlesOf(CListCtrl& list)
    {
        Titles titles;
        CHeaderCtrl* pHeader = list.GetHeaderCtrl();
        // The header decides the number of columns, since it differs by model.
        for (int nColumn = 0; nColumn < pHeader->GetItemCount(); ++nColumn)
        {
            wchar_t szText[64] = {};
            HDITEMW item = {};
            item.mask = HDI_TEXT;
            item.pszText = szText;
            item.cchTextMax = 64;
            pHeader->GetItem(nColumn, &item);
            titles.push_back(szText);
        }
        return titles;
    }
    static std::wstring Cell(CListCtrl& list, int nRow, int nColumn)
    {
        return list.GetItemText(nRow, nColumn).GetString();
    }
    static std::vector<int> Widths(CListCtrl& list)
    {
        std::vector<int> widths;
        for (int nColumn = 0; nColumn < list.GetHeaderCtrl()->GetItemCount(); ++nColumn)
            widths.push_back(list.GetColumnWidth(nColumn));
        return widths;
    }

    // One reading of every instrument through the frame's single update.
    void SingleReading()
    {
        m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_UPDATE);
        // The update has ended once the state is idle again; the limit is 30 seconds. The check of
        // the history below then makes sure that a reading really came, as Formatted takes the
        // last one without looking.
        ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_nMeasureState == eMeasureState_Idle; }, 30000));
        PumpMessages();
        ASSERT_FALSE(Measure().m_dqHistory.empty());
    }

    // The text the driver gives a value of the newest reading.
    std::wstring Formatted(int nPosition, int nFunction, int nElement, int nKind)
    {
        const CMeasureData& reading = Measure().m_dqHistory.back();
        const std::vector<float>& v = reading.m_vecValue;
        // The driver formats by range, so the item carries the ranges in force: the range itself
        // stands two places after the voltage or current position, the external sensor flag one
        // place after the current position. Both positions must be set and lie inside the reading.
        ValueFormatItem item = {nFunction, nElement, std::fabs(v[Measure().m_nPosVoltageRange + 2]),
                                std::fabs(v[Measure().m_nPosCurrentRange + 2]),
                                static_cast<int>(v[Measure().m_nPosCurrentRange + 1])};
        return Driver()->FormatValue(v[static_cast<size_t>(nPosition)], nFunction, item, nKind).GetString();
    }

    // Runs the view's setup dialog with the steps, one per timer tick.
    void RunSetup(CWnd* pView, std::vector<std::function<void(HWND)>> steps)
    {
        DialogRun run{std::move(steps)};
        g_pDialogRun = &run;
        // Started before the dialog is opened, because the SendMessage below returns only when the
        // dialog has closed.
        const UINT_PTR nTimer = SetTimer(nullptr, 0, 30, dialogTick);
        pView->SendMessage(eMessage_OpenSetupDialog, 0, 0);
        KillTimer(nullptr, nTimer);
        g_pDialogRun = nullptr;
        // An empty list of steps turns the two checks around: they pass only if no dialog opened,
        // since an open one would be counted tick by tick until it is cancelled.
        EXPECT_EQ(run.steps.size(), run.nNext) << "the dialog ran every step";
        EXPECT_EQ(0, run.nTicks) << "the steps ended the dialog";
        PumpMessages();
    }

    // Rebuilds both list panes from the row, as the frame's copy of instrument 1's settings does.
    void RebuildList()
    {
        // Each pane rebuilds itself alone, so both have to be told.
        Head()->SendMessage(eMessage_CopyEquipmentSetting, 0, 0);
        Item()->SendMessage(eMessage_CopyEquipmentSetting, 0, 0);
        PumpMessages();
    }
};
}  // namespace

TEST_F(ListViewsTest, ColumnsAndCellsFollowTheInstrumentsElements)
{
    struct Case
    {
        LPCWSTR pszModel;
        int nKind;
        Titles matrix;
        // A VQ57 has no element 2, so its second element column shows index 2, that is Element3,
        // and its third shows index 3, SIGMA. Column and element numbers must therefore not be
        // mixed up.
        int nElementIndexes[4];  // element index of each matrix element column, -1 past the last
    };
    const Case cases[] = {
        {L"VQ51", eEquipmentKind_VQ51, {L"Function", L"Element1", L"Units"}, {0, -1, -1, -1}},
        {L"VQ57", eEquipmentKind_VQ57, {L"Function", L"Element1", L"Element3", L"SIGMA", L"Units"}, {0, 2, 3, -1}},
        {L"VQ58",
         eEquipmentKind_VQ58,
         {L"Function", L"Element1", L"Element2", L"Element3", L"SIGMA", L"Units"},
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszModel, c.pszModel + wcslen(c.pszModel)));
        StartWith(c.pszModel, c.nKind);
        CListCtrl& matrix = Matrix()->m_list;
        CListCtrl& head = Head()->m_list;
        CListCtrl& item = Item()->m_list;
        EXPECT_EQ(c.matrix, TitlesOf(matrix));
        EXPECT_EQ((Titles{L"PLL", L"Freq[Hz]", L"Uthd1[%]", L"PF1(1)"}), TitlesOf(head));
        EXPECT_EQ((Titles{L"Order", L"U1[V]", L"Hdf[%]"}), TitlesOf(item));
        // One row per function, numbered 0 to 8; row 5 is PF. The units stand in the last column,
        // whose number depends on the model.
        ASSERT_EQ(9, matrix.GetItemCount());
        EXPECT_EQ(L"U", Cell(matrix, 0, 0));
        EXPECT_EQ(L"V", Cell(matrix, 0, static_cast<int>(c.matrix.size()) - 1));
        EXPECT_EQ(L"", Cell(matrix, 5, static_cast<int>(c.matrix.size()) - 1)) << "PF has no unit";
        EXPECT_EQ(kNone, Cell(matrix, 0, 1)) << "no reading yet";
        // The Total row and orders 1 to 50, so that the row number equals the order.
        ASSERT_EQ(51, item.GetItemCount());
        EXPECT_EQ(L"Total", Cell(item, 0, 0));
        EXPECT_EQ(L"50", Cell(item, 50, 0));
        EXPECT_EQ(L"", Cell(item, 0, 2));
        EXPECT_EQ(kNone, Cell(item, 1, 2));
        EXPECT_EQ(L"U1", Cell(head, 0, 0));
        EXPECT_EQ(kNone, Cell(head, 0, 1));

        ASSERT_NO_FATAL_FAILURE(SingleReading());
        // Ordered by element index, 0 to 3: the group names carry the element's bit, 1, 2 and 4
        // for the elements and 8 for SIGMA.
        const int nGroups[4] = {Measure().m_nPosGroup1, Measure().m_nPosGroup2, Measure().m_nPosGroup4,
                                Measure().m_nPosGroup8};
        for (int nColumn = 0; nColumn < 4 && c.nElementIndexes[nColumn] >= 0; ++nColumn)
        {
            const int nElement = c.nElementIndexes[nColumn];
            // The first, the sixth and the last row stand for the group; a function's value lies
            // at the group's start plus its row number.
            for (int r : {0, 5, 8})
                EXPECT_EQ(Formatted(nGroups[nElement] + r, r, nElement, 0x10000), Cell(matrix, r, nColumn + 1))
                    << "row " << r << " element " << nElement;
        }
        // Element 1's blocks: order k at index k + 1, Total at index 0.
        const int nPresent = c.nKind == eEquipmentKind_VQ51 ? 1 : c.nKind == eEquipmentKind_VQ57 ? 2 : 3;
        const int nHarmonics = Measure().m_nPosHarmonics;
        EXPECT_EQ(Formatted(nHarmonics, 0, 0, 0x40), Cell(item, 0, 1));
        EXPECT_EQ(Formatted(nHarmonics + 4, 0, 0, 0x40), Cell(item, 3, 1));
        // A block has 52 values and there is one block per present element for each quantity. The
        // Hdf blocks of U follow five such sets, and order 50 is at index 51. For a VQ58 that is
        // 52 * 3 * 5 + 51 = 831 places after the start, for a VQ51 52 * 5 + 51 = 311.
        EXPECT_EQ(Formatted(nHarmonics + 52 * nPresent * 5 + 51, 0, 0, 0x40000), Cell(item, 50, 2));
        EXPECT_EQ(Formatted(Measure().m_nPosGroup800, 0, 0, 0x800000), Cell(head, 0, 1));
        EXPECT_EQ(Formatted(Measure().m_nPosGroup100, 0, 0, 0x20000), Cell(head, 0, 2));
        EXPECT_EQ(Formatted(Measure().m_nPosGroup100 + 2, 0, 0, 0x1000000), Cell(head, 0, 3));
        Finish();
    }
}

TEST_F(ListViewsTest, LiveReadingsOfTwoInstruments)
{
    StartWith(L"VQ58", eEquipmentKind_VQ58, 2);
    // Slots count from 0, so this selects the second instrument; the panes are expected to follow.
    m_pApp->SetMeasureEquipment(1);
    PumpMessages();
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_START);
    // Several readings have to arrive, so that the check of the single head row also covers
    // repeated updates and not just the first.
    ASSERT_TRUE(PumpUntil([&] { return Measure(1).m_dqHistory.size() >= 3; }, 30000));
    EXPECT_NE(kNone, Cell(Matrix()->m_list, 0, 4)) << "sigma of instrument 2";
    EXPECT_NE(kNone, Cell(Item()->m_list, 1, 2));
    EXPECT_EQ(1, Head()->m_list.GetItemCount()) << "updates change the one row";
    // The views' windows laid out for a look.
    CWnd* pListFrame = MeasureViewFrame(Head());
    CWnd* pMatrixFrame = MeasureViewFrame(Matrix());
    pListFrame->MoveWindow(0, 0, 520, 620);
    pMatrixFrame->MoveWindow(530, 0, 560, 300);
    PumpMessages();
    Screenshot(pListFrame->GetSafeHwnd(), L"numeric_list_live_vq58.bmp");
    Screenshot(pMatrixFrame->GetSafeHwnd(), L"numeric_matrix_live_vq58.bmp");
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_STOP);
    // Checked without pumping messages: the stop has to take effect before its command returns.
    EXPECT_EQ(eMeasureState_Idle, m_pFrame->m_nMeasureState);
}

TEST_F(ListViewsTest, FunctionAndElementChoices)
{
    StartWith(L"VQ57", eEquipmentKind_VQ57);
    ASSERT_NO_FATAL_FAILURE(SingleReading());
    CListCtrl& head = Head()->m_list;
    CListCtrl& item = Item()->m_list;
    struct Case
    {
        const char* name;
        // One bit per function: 1 is U, 2 is I, 4 is P and 8 the phases. The element is a bit as
        // well, so 0x4 means element 3 and 0x2 the element 2 that a VQ57 lacks.
        int nFunction;
        int nElement;
        Titles head;
        Titles item;
        std::wstring thd;     // head cell 2
        std::wstring total2;  // item cell 2 on the Total row
        std::wstring order2;  // item cell 2 on order 1, "*" for a value
    };
    // 0x30 sets bits, but none of the lowest four, and is shown as U. The expected titles name the
    // element by number, while its values come from the blocks of the elements present.
    const Case cases[] = {
        {"I of element 3", 0x2, 0x4, {L"PLL", L"Freq[Hz]", L"Ithd3[%]", L"PF3(1)"}, {L"Order", L"I3[A]", L"Hdf[%]"},
         L"*", L"", L"*"},
        {"P: no THD, no Hdf", 0x4, 0x1, {L"PLL", L"Freq[Hz]", kNone, L"PF1(1)"}, {L"Order", L"P1[W]", L"Hdf[%]"},
         kNone, L"", kNone},
        {"phases: PhiI beside PhiU, also on Total", 0x8, 0x1, {L"PLL", L"Freq[Hz]", L"Phi1(1)[deg]", L"PF1(1)"},
         {L"Order", L"PhiU1[deg]", L"PhiI1[deg]"}, L"*", L"PhiI Total", L"*"},
        {"no function bit among 0..3 counts as U", 0x30, 0x1, {L"PLL", L"Freq[Hz]", L"Uthd1[%]", L"PF1(1)"},
         {L"Order", L"U1[V]", L"Hdf[%]"}, L"*", L"", L"*"},
        {"an element the instrument lacks", 0x1, 0x2, {L"PLL", L"Freq[Hz]", kNone, kNone},
         {L"Order", kNone, L"Hdf[%]"}, kNone, L"", kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row is changed behind the panes' back and then announced. The one reading taken
        // above stays in the history, so the rebuilt columns can fill their cells from it.
        ListRow().m_nFunction = c.nFunction;
        ListRow().m_nElement = c.nElement;
        RebuildList();
        EXPECT_EQ(c.head, TitlesOf(head));
        EXPECT_EQ(c.item, TitlesOf(item));
        auto expect = [](const std::wstring& expected, const std::wstring& cell) {
            if (expected == L"*")
                EXPECT_NE(kNone, cell);
            else
                EXPECT_EQ(expected, cell);
        };
        expect(c.thd, Cell(head, 0, 2));
        // The PhiI block of element 1 on a two-element instrument: the ninth block.
        expect(c.total2 == L"PhiI Total" ? Formatted(Measure().m_nPosHarmonics + 52 * 8, 3, 0, 0x40) : c.total2,
               Cell(item, 0, 2));
        expect(c.order2, Cell(item, 1, 2));
        EXPECT_EQ(c.nElement == 0x2 ? kNone : Cell(head, 0, 3), Cell(head, 0, 3));
    }
}

TEST_F(ListViewsTest, ShortReadingsAndUnsetPositionsShowNoValue)
{
    StartWith(L"VQ58", eEquipmentKind_VQ58);
    ASSERT_NO_FATAL_FAILURE(SingleReading());
    CListCtrl& matrix = Matrix()->m_list;
    CListCtrl& head = Head()->m_list;
    CListCtrl& item = Item()->m_list;
    CMeasure& measure = Measure();
    // A copy, because each update below replaces the history with a cut version of this reading.
    const CMeasureData full = measure.m_dqHistory.back();
    auto update = [&](size_t nValues) {
        CMeasureData reading = full;
        // Shortening starts from the full reading each time, so a later case may be longer than
        // the one before it.
        reading.m_vecValue.resize(nValues);
        measure.m_dqHistory.assign(1, reading);
        for (CView* pView : std::initializer_list<CView*>{Matrix(), Head(), Item()})
            pView->SendMessage(eMessage_UpdateData, 0, 0);
    };

    // The reading ends inside element 3's group: its first rows have values, the rest none.
    update(static_cast<size_t>(measure.m_nPosGroup4) + 4);
    // The group starts at offset 0 and four values are left, so rows 0 to 3 can be read and row 4
    // would be the first past the end. Column 3 is Element3 on this model.
    EXPECT_NE(kNone, Cell(matrix, 3, 3));
    EXPECT_EQ(kNone, Cell(matrix, 4, 3));
    EXPECT_EQ(kNone, Cell(matrix, 0, 4)) << "sigma lies past the end";
    EXPECT_EQ(kNone, Cell(head, 0, 1)) << "the PLL frequency lies past the end";

    // The reading ends inside element 1's U block: low orders have values, high orders none.
    const size_t nHarmonics = static_cast<size_t>(measure.m_nPosHarmonics);
    update(nHarmonics + 20);
    // Twenty values of the block remain, indexes 0 to 19. Order 10 reads index 11 and has a value;
    // order 18 would be the last that does.
    EXPECT_NE(kNone, Cell(item, 10, 1));
    EXPECT_EQ(kNone, Cell(item, 19, 1)) << "order 19 reads index 20";
    EXPECT_EQ(kNone, Cell(item, 1, 2)) << "the Uhdf block lies past the end";
    // The power factor's position lies before the harmonics, so this cut leaves it readable.
    EXPECT_NE(kNone, Cell(head, 0, 3));

    // Before a run laid out the readings every position is unset.
    const CMeasure saved;
    // Goes through pointers to members, so that one loop resets the nine positions the panes work
    // with.
    for (int CMeasure::*pPosition :
         {&CMeasure::m_nPosVoltageRange, &CMeasure::m_nPosCurrentRange, &CMeasure::m_nPosGroup1,
          &CMeasure::m_nPosGroup2, &CMeasure::m_nPosGroup4, &CMeasure::m_nPosGroup8, &CMeasure::m_nPosGroup100,
          &CMeasure::m_nPosGroup800, &CMeasure::m_nPosHarmonics})
        measure.*pPosition = MEASURE_NO_POSITION;
    // The reading has its full length again, so the empty cells can come only from the unset
    // positions and not from a missing value.
    update(full.m_vecValue.size());
    for (int r : {0, 8})
        EXPECT_EQ(kNone, Cell(matrix, r, 1));
    for (int nColumn : {1, 2, 3})
        EXPECT_EQ(kNone, Cell(head, 0, nColumn));
    EXPECT_EQ(kNone, Cell(item, 0, 1));
    EXPECT_EQ(kNone, Cell(item, 5, 2));
    measure.m_dqHistory.clear();
}

TEST_F(ListViewsTest, MatrixSetupApplyOkAndCancel)
{
    StartWith(L"VQ51", eEquipmentKind_VQ51);
    CAssistantMeasureNumericMatrix* pMatrix = Matrix();
    const NumericMatrixSetting before = MatrixRow();
    const std::vector<int> widths = Widths(pMatrix->m_list);
    // The row holds room for more columns than a VQ51 shows, so just as many stored widths are
    // compared as the list has columns.
    EXPECT_EQ(widths, std::vector<int>(before.m_nColWidth, before.m_nColWidth + widths.size()))
        << "the first start stores the fitted widths";

    // Cancel after an Apply with another height: the row comes back, then its widths.
    RunSetup(pMatrix, {[](HWND hDlg) {
                           // Apply ends this step and the checks wait for the next tick, when the
                           // view has dealt with the new row. The dialog stays open in between.
                           chooseFontHeight(hDlg, 30);
                           click(hDlg, IDC_SETUP_APPLY);
                       },
                       [&](HWND hDlg) {
                           EXPECT_EQ(30 << 16, MatrixRow().m_nFont);
                           EXPECT_EQ(0, MatrixRow().m_bChanged) << "the view took the Apply over";
                           EXPECT_GT(pMatrix->m_list.GetColumnWidth(1), widths[1]) << "refitted to the larger font";
                           click(hDlg, IDCANCEL);
                       }});
    // The dialog must have kept the row from before the Apply: both the font and the widths that
    // were fitted to it have to return, with no change mark left behind.
    EXPECT_EQ(before.m_nFont, MatrixRow().m_nFont);
    EXPECT_EQ(0, MatrixRow().m_bChanged);
    EXPECT_EQ(0, MatrixRow().m_bFontChanged);
    EXPECT_EQ(widths, Widths(pMatrix->m_list));

    // Cancel without an Apply changes nothing.
    MatrixRow().m_nColWidth[1] = 150;
    pMatrix->SendMessage(eMessage_CopyEquipmentSetting, 0, 0);
    RunSetup(pMatrix, {[](HWND hDlg) { click(hDlg, IDCANCEL); }});
    EXPECT_EQ(150, pMatrix->m_list.GetColumnWidth(1));

    // OK takes the new height over.
    RunSetup(pMatrix, {[](HWND hDlg) {
                           chooseFontHeight(hDlg, 20);
                           click(hDlg, IDOK);
                       }});
    EXPECT_EQ(20 << 16, MatrixRow().m_nFont);
    EXPECT_EQ(0, MatrixRow().m_bChanged);

    // Never while measuring.
    m_pFrame->m_nMeasureState = eMeasureState_Measuring;
    RunSetup(pMatrix, {});
    m_pFrame->m_nMeasureState = eMeasureState_Idle;
}

TEST_F(ListViewsTest, ListSetupCoordinatesBothPanes)
{
    StartWith(L"VQ51", eEquipmentKind_VQ51);
    CMeasureNumlistHead* pHead = Head();
    CMeasureNumlistItem* pItem = Item();
    const NumericListSetting before = ListRow();
    const std::vector<int> headWidths = Widths(pHead->m_list);
    const std::vector<int> itemWidths = Widths(pItem->m_list);
    // Both panes share one array of widths: the head's four columns use entries 0 to 3, the item
    // pane's three columns entries 5 to 7.
    EXPECT_EQ(itemWidths, std::vector<int>(before.m_nColWidth + 5, before.m_nColWidth + 8))
        << "the item pane keeps ColWidth6 on";

    // The dialog is opened from the head pane alone, yet the item pane has to follow its Apply and
    // its Cancel, since both show the same row.
    RunSetup(pHead, {[](HWND hDlg) {
                         click(hDlg, IDC_RADIO_FUNCTION_P);
                         chooseFontHeight(hDlg, 28);
                         click(hDlg, IDC_SETUP_APPLY);
                     },
                     [&](HWND hDlg) {
                         EXPECT_EQ(0x4, ListRow().m_nFunction);
                         EXPECT_EQ(kNone, TitlesOf(pHead->m_list)[2]);
                         EXPECT_EQ(L"P1[W]", TitlesOf(pItem->m_list)[1]) << "the item pane applied too";
                         EXPECT_GT(pItem->m_list.GetColumnWidth(1), itemWidths[1]);
                         click(hDlg, IDCANCEL);
                     }});
    EXPECT_EQ(before.m_nFunction, ListRow().m_nFunction);
    EXPECT_EQ(before.m_nFont, ListRow().m_nFont);
    EXPECT_EQ(L"U1[V]", TitlesOf(pItem->m_list)[1]);
    // The Apply had refitted the columns to height 28, so equal widths here mean that they came
    // back with the row in both panes.
    EXPECT_EQ(headWidths, Widths(pHead->m_list));
    EXPECT_EQ(itemWidths, Widths(pItem->m_list));

    // OK without an Apply before it has to do the whole work: store the function and rebuild the
    // other pane's titles.
    RunSetup(pHead, {[](HWND hDlg) {
                         click(hDlg, IDC_RADIO_FUNCTION_PHI);
                         click(hDlg, IDOK);
                     }});
    EXPECT_EQ(0x8, ListRow().m_nFunction);
    EXPECT_EQ(L"PhiI1[deg]", TitlesOf(pItem->m_list)[2]);
}

// The head pane shows its header and its row whole at every font height the setup dialog offers,
// also when the columns need a scroll bar, and leaves the rest of the frame to the item pane.
TEST_F(ListViewsTest, HeadPaneFitsItsRowAtEveryFontHeight)
{
    StartWith(L"VQ51", eEquipmentKind_VQ51);
    CWnd* pFrame = MeasureViewFrame(Head());
    struct Case
    {
        const char* name;
        int nFont;
        int nFrameWidth;
        bool bScrollBar;
    };
    // The order matters: the smallest height comes after the largest, so the head pane has to give
    // back the room it took. Height 40 appears with a narrow and a wide frame, because the scroll
    // bar depends on the columns' total width against the pane's.
    const Case cases[] = {
        {"default height", 12, 520, false},
        {"largest height, columns wider than the pane", 40, 520, true},
        {"largest height, wide frame", 40, 1250, false},
        {"smallest height: the pane shrinks again", 6, 520, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The frame gets its size before the dialog runs, so that the pane is laid out for the new
        // width when OK applies the font.
        pFrame->MoveWindow(0, 0, c.nFrameWidth, 620);
        RunSetup(Head(), {[&](HWND hDlg) {
                     chooseFontHeight(hDlg, c.nFont);
                     click(hDlg, IDOK);
                 }});
        CListCtrl& list = Head()->m_list;
        // The list carries this style while its horizontal scroll bar is shown.
        EXPECT_EQ(c.bScrollBar, (list.GetStyle() & WS_HSCROLL) != 0);
        CRect rcRow;
        ASSERT_TRUE(list.GetItemRect(0, &rcRow, LVIR_BOUNDS));
        CRect rcHeader;
        list.GetHeaderCtrl()->GetWindowRect(&rcHeader);
        // The header's rectangle comes in screen coordinates and the row's in those of the list,
        // so it is converted before the two are compared.
        list.ScreenToClient(&rcHeader);
        CRect rcListClient;
        list.GetClientRect(&rcListClient);
        EXPECT_LE(rcHeader.bottom, rcRow.top) << "the row below the header";
        // The client area leaves out the scroll bar, so the row must end exactly at its edge with
        // or without one.
        EXPECT_EQ(rcListClient.bottom, rcRow.bottom) << "the row whole, nothing below it";
        CRect rcList;
        list.GetWindowRect(&rcList);
        Head()->ScreenToClient(&rcList);
        CRect rcPane;
        Head()->GetClientRect(&rcPane);
        EXPECT_EQ(rcPane.bottom, rcList.bottom) << "the list fills the pane";
        CRect rcHeadPane;
        CRect rcItemPane;
        Head()->GetWindowRect(&rcHeadPane);
        Item()->GetWindowRect(&rcItemPane);
        // Both rectangles are in screen coordinates. The head pane has to end above the item pane,
        // with no overlap however tall its row becomes.
        EXPECT_LT(rcHeadPane.bottom, rcItemPane.top);
        EXPECT_GT(rcItemPane.Height(), 200) << "the item pane keeps the rest";
        if (c.bScrollBar)
        {
            m_pFrame->MDIActivate(pFrame);
            PumpMessages();
            Screenshot(pFrame->GetSafeHwnd(), L"numeric_list_head_font40.bmp");
        }
    }
}

TEST_F(ListViewsTest, StoredSettingsRoundTripAndLoadClamped)
{
    StartWith(L"VQ51", eEquipmentKind_VQ51);
    const CString strPath = tempFile(L"lists_view_setting.bin");
    struct Case
    {
        const char* name;
        CWnd* pView;
        // These point into the live setting rows. The two list panes share one font and one array
        // of widths and differ in where their own columns begin, 0 or 5.
        int* pnFont;
        int* pnColWidth;
        CListCtrl* pList;
        int nFirstWidth;
    };
    const Case cases[] = {
        {"matrix", Matrix(), &MatrixRow().m_nFont, MatrixRow().m_nColWidth, &Matrix()->m_list, 0},
        {"list head", Head(), &ListRow().m_nFont, ListRow().m_nColWidth, &Head()->m_list, 0},
        {"list items", Item(), &ListRow().m_nFont, ListRow().m_nColWidth, &Item()->m_list, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Changed in the control alone, not in the row. Storing has to fetch the width from the
        // list first, or the old value would end up in the file.
        c.pList->SetColumnWidth(0, 77);
        {
            CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            c.pView->SendMessage(eMessage_StoreViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
            ar.Close();
        }
        std::string expected;
        auto word = [&](int nValue) {
            for (int nByte = 0; nByte < 4; ++nByte)
                expected.push_back(static_cast<char>(static_cast<UINT>(nValue) >> (8 * nByte)));
        };
        // Built from the row after storing, because storing brings the widths in it up to date.
        // The order is font, text colour 0, white background, then ten widths; an item pane's
        // record also contains the head's columns.
        word(*c.pnFont);
        word(0);
        word(0xFFFFFF);
        for (int i = 0; i < 10; ++i)
            word(c.pnColWidth[i]);
        EXPECT_EQ(77, c.pnColWidth[c.nFirstWidth]) << "the widths are read before they are stored";
        const std::string stored = ReadBytes(strPath);
        EXPECT_EQ(expected, stored);

        // The same bytes load back unchanged; out-of-range words load clamped and are applied.
        std::string outOfRange = stored;
        // The font word comes first, so the four bytes at offset 0 now ask for height 5000, which
        // is out of range and has to load as the default 12.
        const int nHuge = 5000 << 16;
        memcpy(&outOfRange[0], &nHuge, 4);
        const int nWide = 90000;
        // Three words, 12 bytes, stand before the widths: the pane's first width is at byte 12 for
        // the matrix and the head, and at 12 + 4 * 5 = 32 for the item pane.
        memcpy(&outOfRange[12 + 4 * c.nFirstWidth], &nWide, 4);
        WriteBytes(strPath, outOfRange);
        {
            CFile file(strPath, CFile::modeRead);
            CArchive ar(&file, CArchive::load);
            c.pView->SendMessage(eMessage_LoadViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
        }
        EXPECT_EQ(12 << 16, *c.pnFont);
        EXPECT_EQ(0x7FFF, c.pnColWidth[c.nFirstWidth]);
        // Loading must reach the control as well as the row, with the clamped width and not the
        // 90000 from the file.
        EXPECT_EQ(0x7FFF, c.pList->GetColumnWidth(0));
    }
    DeleteFileW(strPath);
}
