// The bar view in the program's frame: which windows it shows and what each draws, the harmonic
// block it hands each window (and where a reading cannot give one), the setup dialog's Apply, OK
// and Cancel, and its stored settings record; live harmonics of a simulated VQ51 on screen.
#include <numeric>

#include "core/PrivateMessages.h"
#include "pages/AssistantMeasureBar.h"
#include "pages/MeasureGraphView.h"
#include "resources/display/DisplayResource.h"
#include "resources/pages/GraphViewsResource.h"
#include "tests/graphs/GraphsFixture.h"

namespace
{

// Where the harmonic blocks start in the readings made here. As it is not 0, a view that left the
// start position out would show values that are 10 too low.
constexpr int kHarmonicPos = 10;

// A reading whose value at position p is p.
CMeasureData countingRecord(size_t nValues)
{
    CMeasureData record;
    record.m_vecValue.resize(nValues);
    // Each value names its own index, so a bar's value tells which position of the reading it was
    // taken from.
    std::iota(record.m_vecValue.begin(), record.m_vecValue.end(), 0.0f);
    return record;
}

// Row() refers to the live configuration: a test writes settings through it and then sends the
// view a message to take them over. Area() and GraphRect() both convert to the view's client
// coordinates, so their results can be compared directly.
class BarViewTest : public GraphsFixture
{
protected:
    CAssistantMeasureBar* Bar() { return MeasureView<CAssistantMeasureBar>(eMeasureViewKind_Bar); }
    BarSetting& Row() { return Config().m_ViewSetting.m_Bar[0]; }
    CRect Area(CAssistantMeasureBar* pView)
    {
        CRect rc;
        pView->GetDlgItem(IDC_GRAPH_AREA)->GetWindowRect(&rc);
        pView->ScreenToClient(&rc);
        return rc;
    }
    CRect GraphRect(CAssistantMeasureBar* pView, int n)
    {
        CRect rc;
        pView->m_Graph[n].GetWindowRect(&rc);
        pView->ScreenToClient(&rc);
        return rc;
    }
};

} // namespace

TEST(GraphLayout, StackedWindowsShareTheAreaAndLeaveThreePixels)
{
    // The height of 301 gives each window an integer share of 100, so the tops are 10, 110 and 210
    // and the heights 100 - 3 = 97. The odd pixel of the division stays unused at the bottom.
    const std::vector<CRect> three = StackedGraphRects(CRect(4, 10, 304, 311), 3);
    ASSERT_EQ(3u, three.size());
    EXPECT_EQ(CRect(4, 10, 304, 107), three[0]);
    EXPECT_EQ(CRect(4, 110, 304, 207), three[1]);
    EXPECT_EQ(CRect(4, 210, 304, 307), three[2]);
    EXPECT_EQ(CRect(0, 0, 50, 97), StackedGraphRects(CRect(0, 0, 50, 100), 1)[0]);
    EXPECT_TRUE(StackedGraphRects(CRect(0, 0, 50, 100), 0).empty());
}

TEST_F(BarViewTest, ShownEntriesArePackedIntoTheFirstWindows)
{
    StartWithFakeDriver();
    // Entry 0 is off, so entries 1 and 2 must move up into windows 0 and 1 and leave no gap.
    Row().m_bOn[0] = 0;
    Row().m_bOn[1] = 1;
    Row().m_bOn[2] = 1;
    Row().m_nFunction[1] = 1;
    Row().m_nFunction[2] = 3;
    Row().m_nElement[2] = 2;
    CAssistantMeasureBar* pView = Bar();
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(eMessage_ChangeEquipment, 0, 0);

    EXPECT_TRUE(pView->m_Graph[0].IsWindowVisible());
    EXPECT_TRUE(pView->m_Graph[1].IsWindowVisible());
    EXPECT_FALSE(pView->m_Graph[2].IsWindowVisible());
    const CRect rcArea = Area(pView);
    EXPECT_EQ(rcArea.Height() / 2 - 3, GraphRect(pView, 0).Height());
    EXPECT_EQ(rcArea.top + rcArea.Height() / 2, GraphRect(pView, 1).top);
    // Traces are keyed by the entry and not by the window: window 0 holds key 1 and window 1 holds
    // key 2. The count is asserted first because the subscript used below would create a missing
    // trace.
    ASSERT_EQ(1u, pView->m_Graph[0].m_mapTrace.count(1));
    ASSERT_EQ(1u, pView->m_Graph[1].m_mapTrace.count(2));
    // The instrument's change makes U, I and P logarithmic and the phase angles linear.
    EXPECT_EQ(1, Row().m_nYScaleType[1]);
    EXPECT_EQ(0, Row().m_nYScaleType[2]);
    // The default scale of the function's row.
    EXPECT_FLOAT_EQ(180.0f, pView->m_Graph[1].m_mapTrace[2].m_fUpper);
    EXPECT_FLOAT_EQ(-180.0f, pView->m_Graph[1].m_mapTrace[2].m_fLower);

    // With none shown, one empty window.
    Row().m_bOn[1] = Row().m_bOn[2] = 0;
    pView->SendMessage(eMessage_ChangeEquipment, 0, 0);
    EXPECT_TRUE(pView->m_Graph[0].IsWindowVisible());
    EXPECT_FALSE(pView->m_Graph[1].IsWindowVisible());
    EXPECT_TRUE(pView->m_Graph[0].m_mapTrace.empty());
}

TEST_F(BarViewTest, HarmonicBlocksAreReadOnlyWhereTheReadingHoldsThem)
{
    StartWithFakeDriver();
    Row().m_bOn[0] = 1;
    Row().m_bOn[1] = Row().m_bOn[2] = 0;
    CAssistantMeasureBar* pView = Bar();
    ASSERT_NE(nullptr, pView);
    CGraphWindow& graph = pView->m_Graph[0];
    // Function I of element 2 on three elements: block 1 * 3 + 1.
    const int nBlock = kHarmonicPos + 52 * (1 * 3 + 1);
    // The cases run in order on one view and build on each other: where the bars are kept, the
    // expected value is the one left by the case before. The upper limit follows the chosen
    // function even then, as in the second case, which has the scale of function 0 above bars read
    // for function 1.
    struct Case
    {
        const char* name;
        int nPosition;    // of the harmonic blocks in the readings
        size_t nValues;   // of the newest reading
        int nFunction;
        int nElement;
        float fFirst;     // the window's first bar value afterwards; -1 = no bars
        float fUpper;     // of the window's scale
    };
    // The first case is the shortest reading that still holds the block, positions 218 to 269 of
    // 270 values. With 269 values the last one is missing and nothing of the block may be taken.
    static const Case kCases[] = {
        {"whole block", kHarmonicPos, static_cast<size_t>(nBlock + 52), 1, 1, static_cast<float>(nBlock), 1.0f},
        {"position unset before the run keeps the bars", -1, 2000, 0, 0, static_cast<float>(nBlock), 1000.0f},
        {"reading one value short keeps the bars", kHarmonicPos, static_cast<size_t>(nBlock + 51), 1, 1,
         static_cast<float>(nBlock), 1.0f},
        {"function outside the driver's table draws none", kHarmonicPos, 2000, 7, 0, -1.0f, 100.0f},
        {"element outside the instrument draws none", kHarmonicPos, 2000, 0, 5, -1.0f, 1000.0f},
        {"first block of element 1", kHarmonicPos, 2000, 0, 0, static_cast<float>(kHarmonicPos), 1000.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Measure(0).m_nPosHarmonics = c.nPosition;
        // The history is replaced by a single reading, so the newest one is the one under test.
        Measure(0).m_dqHistory.assign(1, countingRecord(c.nValues));
        Row().m_nFunction[0] = c.nFunction;
        Row().m_nElement[0] = c.nElement;
        pView->SendMessage(eMessage_UpdateData, 0, 0);
        EXPECT_FLOAT_EQ(c.fUpper, graph.m_mapTrace[0].m_fUpper);
        if (c.fFirst < 0)
        {
            EXPECT_TRUE(graph.m_BarData.empty());
            continue;
        }
        ASSERT_EQ(52u, graph.m_BarData.size());
        EXPECT_FLOAT_EQ(c.fFirst, graph.m_BarData[0]);
        // The last bar shows that the block was copied without a gap: 218 + 51 = 269 in the first
        // case.
        EXPECT_FLOAT_EQ(c.fFirst + 51, graph.m_BarData[51]);
    }
}

TEST_F(BarViewTest, ApplyOkAndCancelOfTheSetupDialog)
{
    StartWithFakeDriver();
    Row().m_bOn[0] = Row().m_bOn[1] = 1;
    Row().m_bOn[2] = 0;
    Row().m_nStartOrder = 0;
    Row().m_nEndOrder = 50;
    CAssistantMeasureBar* pView = Bar();
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(eMessage_ChangeEquipment, 0, 0);

    // Cancel after Apply: the row as it was, redrawn with its two windows.
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ChooseDialogEntry(dlg, IDC_BAR_START_ORDER, 5);
        ClickListRowCheck(dlg, IDC_BAR_LIST, 2);
        ClickDialogButton(dlg, IDC_APPLY);
        // Delivers what is still queued, so that the view has dealt with the Apply before the
        // checks below read its windows.
        PumpMessages();
        EXPECT_EQ(5, Row().m_nStartOrder) << "Apply wrote the row";
        EXPECT_TRUE(pView->m_Graph[2].IsWindowVisible()) << "the view took the Apply over";
        EXPECT_EQ(0, Row().m_bChanged);
        ClickDialogButton(dlg, IDCANCEL);
    }));
    // The flag describes the latest run of the dialog only: 1 here, and 0 after the next run,
    // which is cancelled without an Apply.
    EXPECT_EQ(1, pView->m_bApplied);
    EXPECT_EQ(0, Row().m_nStartOrder);
    EXPECT_EQ(0, Row().m_bOn[2]);
    EXPECT_EQ(0, Row().m_bChanged);
    EXPECT_FALSE(pView->m_Graph[2].IsWindowVisible());

    // Cancel without Apply changes nothing.
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ChooseDialogEntry(dlg, IDC_BAR_START_ORDER, 7);
        ClickDialogButton(dlg, IDCANCEL);
    }));
    EXPECT_EQ(0, pView->m_bApplied);
    EXPECT_EQ(0, Row().m_nStartOrder);

    // OK with a change: taken over after the dialog closed.
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ClickListRowCheck(dlg, IDC_BAR_LIST, 2);
        ClickDialogButton(dlg, IDOK);
    }));
    EXPECT_EQ(1, Row().m_bOn[2]);
    EXPECT_EQ(0, Row().m_bChanged);
    EXPECT_TRUE(pView->m_Graph[2].IsWindowVisible());

    // Not during a continuous measurement.
    m_pFrame->m_nMeasureState = 1;
    // The steps are not expected to run; if the dialog did open, they would close it and the test
    // would fail instead of hanging.
    EXPECT_FALSE(RunSetupDialog(pView, [](CWnd& dlg) { ClickDialogButton(dlg, IDCANCEL); }));
    // Must go back to 0, or TearDown would take the frame for measuring, send it a stop and wait
    // for the state to change.
    m_pFrame->m_nMeasureState = 0;
}

TEST_F(BarViewTest, StoredRecordRoundTripsAndLoadsRepaired)
{
    StartWithFakeDriver();
    CAssistantMeasureBar* pView = Bar();
    ASSERT_NE(nullptr, pView);
    Row().m_nStartOrder = 3;
    Row().m_nEndOrder = 40;
    const int on[3] = {1, 0, 1};
    const float zoom[3] = {1.0f, 2.5f, 0.5f};
    const int scale[3] = {1, 0, 1};
    const int color[3] = {0x00FFFF, 0x00FF00, 0x123456};
    // The record starts with the two orders, followed for each trace by its on flag, zoom, scale
    // type and colour. With four bytes per field that is 8 + 3 * 16 = 56 bytes.
    std::string expected = Bytes(3) + Bytes(40);
    for (int i = 0; i < 3; ++i)
    {
        Row().m_bOn[i] = on[i];
        Row().m_fVZoom[i] = zoom[i];
        Row().m_nYScaleType[i] = scale[i];
        Row().m_nColor[i] = color[i];
        expected += Bytes(on[i]) + Bytes(zoom[i]) + Bytes(scale[i]) + Bytes(color[i]);
    }
    const std::string stored = StoreRecord(pView);
    ASSERT_EQ(56u, stored.size());
    EXPECT_EQ(expected, stored);

    const BarSetting before = Row();
    // Clearing the row first proves that the values compared below come from the record.
    Row() = BarSetting();
    LoadRecord(pView, stored);
    EXPECT_EQ(stored, StoreRecord(pView));
    EXPECT_EQ(before.m_nColor[2], Row().m_nColor[2]);
    EXPECT_TRUE(pView->m_Graph[1].IsWindowVisible()) << "two graphs laid out";

    // Orders out of range, a trace word of 2 and a record cut short: repaired, the rest kept.
    std::string bad = Bytes(45) + Bytes(30) + Bytes(2) + Bytes(1.0f);
    LoadRecord(pView, bad);
    EXPECT_EQ(30, Row().m_nStartOrder);
    EXPECT_EQ(45, Row().m_nEndOrder);
    EXPECT_EQ(1, Row().m_bOn[0]);
    EXPECT_EQ(before.m_nColor[2], Row().m_nColor[2]);
    // An invalid start is not simply raised to 0: the pair -1 and 5 comes out as 5 to 50.
    LoadRecord(pView, Bytes(-1) + Bytes(5));
    EXPECT_EQ(5, Row().m_nStartOrder);
    EXPECT_EQ(50, Row().m_nEndOrder);
}

TEST_F(BarViewTest, LiveHarmonicsOfASimulatedInstrument)
{
    StartWithSimulator(L"VQ51", 1);
    CAssistantMeasureBar* pView = Bar();
    ASSERT_NE(nullptr, pView);
    Row().m_bOn[0] = Row().m_bOn[1] = Row().m_bOn[2] = 1;
    Row().m_nFunction[2] = 3;
    pView->SendMessage(eMessage_ChangeEquipment, 0, 0);
    // MeasureUntil also stops the run, so the bars and the history are compared at rest. The wait
    // is on the last window, whose function 3 has the furthest block of the three.
    ASSERT_TRUE(MeasureUntil([&] { return !pView->m_Graph[2].m_BarData.empty(); }));
    const CMeasure& measure = Measure(0);
    ASSERT_FALSE(measure.m_dqHistory.empty());
    ASSERT_GE(measure.m_nPosHarmonics, 0);
    const std::vector<float>& values = measure.m_dqHistory.back().m_vecValue;
    // Element 1 of a one-element instrument: function b's block is b blocks on.
    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE(b);
        const int nFunction = Row().m_nFunction[b];
        // With one element the element drops out of the block number, so function 3 starts 3 * 52
        // = 156 values after the first block.
        const size_t nPos = static_cast<size_t>(measure.m_nPosHarmonics + 52 * nFunction);
        ASSERT_EQ(52u, pView->m_Graph[b].m_BarData.size());
        // Compared exactly, since the bars are expected to be plain copies of the reading's
        // values.
        EXPECT_EQ(std::vector<float>(values.begin() + static_cast<long>(nPos), values.begin() + static_cast<long>(nPos) + 52),
                  pView->m_Graph[b].m_BarData);
    }
    ScreenshotView(pView, L"bar_view_vq51.bmp");
}
