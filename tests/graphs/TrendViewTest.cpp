// The trend view in the program's frame: its stacked windows, one point per trace and data
// notice (no-data where a trace's instrument gives none), the queue of 100 and when it is emptied,
// the automatic scale, the setup dialog's Apply, OK and Cancel, and its stored settings record;
// live items of two simulated VQ51 on screen.
#include <cmath>

#include "core/PrivateMessages.h"
#include "pages/AssistantMeasureTrend.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/pages/GraphViewsResource.h"
#include "tests/graphs/GraphsFixture.h"

namespace
{

constexpr int kNumericPos = 42;
constexpr float kNoData = 9.91e37f;

// A reading whose numeric item 201 + i holds values[i].
CMeasureData trendRecord(std::initializer_list<float> values)
{
    CMeasureData record;
    record.m_vecValue.assign(kNumericPos + 214, 0.0f);
    record.m_vecValue[2] = 15.0f;   // voltage range
    record.m_vecValue[5] = 0.5f;    // current range
    size_t i = 0;
    for (float v : values)
        record.m_vecValue[kNumericPos + 200 + i++] = v;
    return record;
}

class TrendViewTest : public GraphsFixture
{
protected:
    CAssistantMeasureTrend* Trend() { return MeasureView<CAssistantMeasureTrend>(eMeasureViewKind_Trend); }
    TrendSetting& Row() { return Config().m_ViewSetting.m_Trend; }
    // The fake instrument in slot 0 with readings laid out as a VQ51's; trace 0 and 1 in window 0.
    CAssistantMeasureTrend* StartFake()
    {
        m_pDriver = StartWithFakeDriver();
        CMeasure& measure = Measure(0);
        measure.m_nPosNumeric = kNumericPos;
        measure.m_nPosVoltageRange = 0;
        measure.m_nPosCurrentRange = 3;
        for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
        {
            Row().m_nVQID[i] = 0;
            Row().m_nWindow[i] = 0;
        }
        return Trend();
    }
    void Update(CAssistantMeasureTrend* pView, std::initializer_list<float> values)
    {
        Measure(0).m_dqHistory.assign(1, trendRecord(values));
        pView->SendMessage(eMessage_UpdateData, 0, 0);
    }
    FakeDriver* m_pDriver = nullptr;
};

} // namespace

TEST_F(TrendViewTest, WindowsShareTheAreaAndTheRestAreHidden)
{
    StartFake();
    Row().m_nWindows = 2;
    CAssistantMeasureTrend* pView = Trend();
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(eMessage_ApplySetup, 0, 0);
    CRect rcArea;
    pView->GetDlgItem(IDC_GRAPH_AREA)->GetWindowRect(&rcArea);
    for (int g = 0; g < GRAPH_WINDOW_MAX; ++g)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(g < 3, pView->m_Graph[g].IsWindowVisible() != FALSE);
        CRect rc;
        pView->m_Graph[g].GetWindowRect(&rc);
        if (g < 3)
        {
            EXPECT_EQ(rcArea.Height() / 3 - 3, rc.Height());
            EXPECT_EQ(rcArea.top + g * (rcArea.Height() / 3), rc.top);
        }
    }
}

TEST_F(TrendViewTest, EveryNoticeAppendsOnePointAndTheQueueKeepsTheLast100)
{
    CAssistantMeasureTrend* pView = StartFake();
    ASSERT_NE(nullptr, pView);
    Row().m_bAutoRange = 0;
    for (int n = 1; n <= 101; ++n)
        Update(pView, {static_cast<float>(n)});
    const std::deque<float>& queue = pView->m_Graph[0].m_TrendData[0];
    ASSERT_EQ(100u, queue.size());
    EXPECT_FLOAT_EQ(2.0f, queue.front());
    EXPECT_FLOAT_EQ(101.0f, queue.back());
    EXPECT_EQ(100u, pView->m_Graph[0].m_TrendData[13].size()) << "shown or not, every trace gets its point";

    // Which starts empty the trend: the state sent with each start.
    struct Step
    {
        int nState;
        bool bKept;
    };
    static const Step kSteps[] = {
        {3, false},  // the first single update after a continuous run
        {3, true},   // single updates extend the same trend
        {1, false},  // a continuous start after single updates
        {1, false},  // and a second one in a row
        {3, false},
    };
    for (const Step& step : kSteps)
    {
        SCOPED_TRACE(step.nState);
        Update(pView, {7.0f});
        const size_t nBefore = queue.size();
        pView->SendMessage(eMessage_NotifyMeasureStart, 0, step.nState);
        EXPECT_EQ(step.bKept ? nBefore : 0u, queue.size());
    }
}

TEST_F(TrendViewTest, ATraceWithoutReadingAppendsNoDataAndTakesNoOtherTracesRanges)
{
    CAssistantMeasureTrend* pView = StartFake();
    ASSERT_NE(nullptr, pView);
    RangeEntry volts = {4, 0, L"300V", L"300", L"300", 300.0f, 4, 0, 0};
    m_pDriver->m_voltageRanges = {volts};
    m_pDriver->m_range.m_nVoltageRange = 4;
    // Trace 1 is computed by instrument 2, which has delivered nothing.
    Row().m_nVQID[1] = 1;
    Row().m_bAutoRange = 1;
    pView->SendMessage(eMessage_NotifyMeasureStart, 0, 1);
    Update(pView, {5.0f, 6.0f, kNoData});
    CGraphWindow& graph = pView->m_Graph[0];
    EXPECT_FLOAT_EQ(5.0f, graph.m_TrendData[0].back());
    EXPECT_FLOAT_EQ(kNoData, graph.m_TrendData[1].back()) << "not trace 0's value";
    EXPECT_FLOAT_EQ(15.0f, graph.m_ValueItem[0].m_fVoltageRange);
    EXPECT_FLOAT_EQ(300.0f, graph.m_ValueItem[1].m_fVoltageRange) << "the master's range, not trace 0's";
    EXPECT_TRUE(std::isnan(graph.m_mapTrace[1].m_fUpper));
    // The first drawing after the reset starts the range at the value; no-data never widens it.
    EXPECT_FLOAT_EQ(5.0f, graph.m_mapTrace[0].m_fUpper);
    EXPECT_FLOAT_EQ(5.0f, graph.m_mapTrace[0].m_fLower);
    Update(pView, {2.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(5.0f, graph.m_mapTrace[0].m_fUpper);
    EXPECT_FLOAT_EQ(2.0f, graph.m_mapTrace[0].m_fLower);
    EXPECT_FLOAT_EQ(1.0f, graph.m_mapTrace[2].m_fUpper) << "the no-data start was ignored";
    EXPECT_FLOAT_EQ(1.0f, graph.m_mapTrace[2].m_fLower);

    // Positions the run has not laid out, and a reading too short: no-data, no value read.
    Measure(0).m_nPosNumeric = -1;
    Update(pView, {8.0f});
    EXPECT_FLOAT_EQ(kNoData, graph.m_TrendData[0].back());
    Measure(0).m_nPosNumeric = kNumericPos;
    Measure(0).m_dqHistory.back().m_vecValue.resize(kNumericPos + 200);
    pView->SendMessage(eMessage_UpdateData, 0, 0);
    EXPECT_FLOAT_EQ(kNoData, graph.m_TrendData[0].back());

    // A range row the master does not list gives 0.
    m_pDriver->m_range.m_nVoltageRange = 9;
    EXPECT_FLOAT_EQ(0.0f, TrendDefaultRanges(m_pDriver).m_fVoltage);
}

TEST_F(TrendViewTest, ApplyOkAndCancelOfTheSetupDialog)
{
    CAssistantMeasureTrend* pView = StartFake();
    ASSERT_NE(nullptr, pView);
    Row().m_nWindows = 0;
    Row().m_nFunction[0] = 1;
    Update(pView, {1.0f});
    const std::deque<float>& queue = pView->m_Graph[0].m_TrendData[0];

    // Cancel without Apply changes nothing, the trend stays.
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ChooseDialogEntry(dlg, IDC_COMBO_WINDOWS, 3);
        ClickDialogButton(dlg, IDCANCEL);
    }));
    EXPECT_EQ(0, Row().m_nWindows);
    EXPECT_EQ(1u, queue.size());

    // Cancel after Apply: the block as it was, its items sent again, the trend cleared.
    m_pDriver->m_trendParams.clear();
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ChooseDialogEntry(dlg, IDC_COMBO_WINDOWS, 2);
        ClickDialogButton(dlg, IDC_SETUP_APPLY);
        EXPECT_EQ(2, Row().m_nWindows);
        EXPECT_TRUE(pView->m_Graph[2].IsWindowVisible()) << "the view took the Apply over";
        m_pDriver->m_trendParams.clear();
        ClickDialogButton(dlg, IDCANCEL);
    }));
    EXPECT_EQ(0, Row().m_nWindows);
    EXPECT_FALSE(pView->m_Graph[2].IsWindowVisible());
    ASSERT_EQ(static_cast<size_t>(TREND_CHANNEL_COUNT), m_pDriver->m_trendParams.size());
    EXPECT_EQ(1, m_pDriver->m_trendParams[0][1]) << "trace 1's restored function";
    EXPECT_EQ(0, Config().m_mapTrendChannelEquipment[13]);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(0, Row().m_bChanged);

    // Apply twice, then OK: cleared once, after the dialog.
    Update(pView, {1.0f});
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ChooseDialogEntry(dlg, IDC_COMBO_WINDOWS, 1);
        ClickDialogButton(dlg, IDC_SETUP_APPLY);
        ChooseDialogEntry(dlg, IDC_COMBO_WINDOWS, 2);
        ClickDialogButton(dlg, IDC_SETUP_APPLY);
        EXPECT_EQ(1u, queue.size()) << "Apply redraws, it does not clear";
        ClickDialogButton(dlg, IDOK);
    }));
    EXPECT_EQ(2, Row().m_nWindows);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(0, Row().m_bChanged);
}

TEST_F(TrendViewTest, StoredRecordRoundTripsAndLoadsRepaired)
{
    CAssistantMeasureTrend* pView = StartFake();
    ASSERT_NE(nullptr, pView);
    Row().m_bAutoRange = 0;
    Row().m_nWindows = 3;
    Row().m_nGraticule = 1;
    Row().m_bYScale = 1;
    std::string expected = Bytes(0) + Bytes(3) + Bytes(1) + Bytes(1);
    for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
    {
        Row().m_bOn[i] = i % 2;
        Row().m_dUpper[i] = 10.5 * i;
        Row().m_dLower[i] = -0.25 * i;
        Row().m_nColor[i] = 0x010203 * i;
        Row().m_nWindow[i] = i % 4;
        expected += Bytes(i % 2) + Bytes(10.5 * i) + Bytes(-0.25 * i) + Bytes(0x010203 * i) + Bytes(i % 4);
    }
    const std::string stored = StoreRecord(pView);
    ASSERT_EQ(408u, stored.size());
    EXPECT_EQ(expected, stored);
    Row() = TrendSetting();
    LoadRecord(pView, stored);
    EXPECT_EQ(stored, StoreRecord(pView));
    EXPECT_TRUE(pView->m_Graph[3].IsWindowVisible());

    // Windows -1 would leave no window height to divide by: one window; a trace beyond it: window 0.
    std::string bad = stored;
    bad.replace(4, 4, Bytes(-1));
    bad.replace(16 + 24, 4, Bytes(5));  // trace 0's window
    LoadRecord(pView, bad);
    EXPECT_EQ(0, Row().m_nWindows);
    EXPECT_EQ(0, Row().m_nWindow[0]);
    EXPECT_EQ(0, Row().m_nWindow[3]);
    EXPECT_TRUE(pView->m_Graph[0].IsWindowVisible());
    EXPECT_FALSE(pView->m_Graph[1].IsWindowVisible());
    // Cut short after the head: what was read stays, repaired.
    LoadRecord(pView, Bytes(1) + Bytes(9) + Bytes(0));
    EXPECT_EQ(1, Row().m_bAutoRange);
    EXPECT_EQ(5, Row().m_nWindows);
    EXPECT_EQ(0, Row().m_nGraticule);
}

TEST_F(TrendViewTest, LiveItemsOfTwoSimulatedInstruments)
{
    StartWithSimulator(L"VQ51", 2);
    CAssistantMeasureTrend* pView = Trend();
    ASSERT_NE(nullptr, pView);
    Row().m_nWindows = 1;
    for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
    {
        Row().m_bOn[i] = i < 3;
        Row().m_nVQID[i] = i == 1 ? 1 : 0;
        Row().m_nWindow[i] = i == 2 ? 1 : 0;
    }
    pView->SendMessage(eMessage_ApplySetup, 0, 0);
    ASSERT_TRUE(MeasureUntil([&] { return pView->m_Graph[0].m_TrendData[1].size() >= 4; }));
    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        const CMeasure& measure = Measure(i);
        ASSERT_FALSE(measure.m_dqHistory.empty());
        const float fItem = measure.m_dqHistory.back().m_vecValue.at(static_cast<size_t>(measure.m_nPosNumeric + 200 + i));
        EXPECT_FLOAT_EQ(fItem, pView->m_Graph[0].m_TrendData[i].back());
    }
    EXPECT_TRUE(pView->m_Graph[0].m_TrendData[2].empty()) << "trace 2 is drawn in window 1";
    EXPECT_FALSE(pView->m_Graph[1].m_TrendData[2].empty());
    ScreenshotView(pView, L"trend_view_vq51x2.bmp");
}
