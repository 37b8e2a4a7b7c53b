// The graph window: pixel arithmetic against picture fixtures worked out from the scale rules,
// text layouts as (text, rectangle, colour) lists, and the three kinds painted in real windows.
#include "DisplayTest.h"

#include <cmath>
#include <limits>

#include "core/Format.h"
#include "display/GraphWindow.h"
#include "framework/DC.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrid = RGB(128, 128, 128);
// Trace colours of the fixtures: the first six trace colours of the views.
const COLORREF kTrace[] = {g_DefaultTraceColors[0], g_DefaultTraceColors[1], g_DefaultTraceColors[2],
                           g_DefaultTraceColors[3], g_DefaultTraceColors[4], g_DefaultTraceColors[5]};

// Text sizes of the pixel fixtures: texts are off there, only the bar plot area depends on them.
GraphTextSizes fixtureSizes()
{
    GraphTextSizes sizes;
    sizes.m_barScale = CSize(6, 4);
    sizes.m_barOrder = CSize(4, 4);
    return sizes;
}

// Text sizes of the layout tests, round numbers instead of a font's.
GraphTextSizes layoutSizes()
{
    GraphTextSizes sizes;
    sizes.m_trendLabel = CSize(60, 10);
    sizes.m_trendWideLabel = CSize(80, 10);
    sizes.m_trendValue = CSize(50, 10);
    sizes.m_waveLabel = CSize(20, 11);
    sizes.m_waveValue = CSize(45, 11);
    sizes.m_barScale = CSize(60, 12);
    sizes.m_barOrder = CSize(12, 12);
    return sizes;
}

const RangeEntry kVoltage300 = {7, 0, L"300V", L"300", L"300", 300.0f, 4, 0, 0};
const RangeEntry kCurrent5 = {12, 0, L"5A", L"5", L"5", 5.0f, 1, 0, 0};

// Gives the tests graphs in real windows but draws them through drawGraph with text sizes the test
// chooses, so the fixture pictures do not depend on the installed fonts.
class GraphWindowTest : public DisplayTest
{
protected:
    // A graph of the kind's id bit, of the given client size, in the host window.
    CGraphWindow& MakeGraph(UINT nKindBit, int cx, int cy)
    {
        // Graphs are held by pointer, so a reference returned earlier stays valid while the vector
        // grows.
        m_graphs.push_back(std::make_unique<CGraphWindow>());
        CGraphWindow& graph = *m_graphs.back();
        EXPECT_TRUE(graph.Create(WS_VISIBLE, CRect(10, 10, 10 + cx, 10 + cy), &Host(), nKindBit));
        return graph;
    }

    // The graph drawn by its paint routine into a 32-bit bitmap of its client size.
    static WindowPicture Render(CGraphWindow& graph, const GraphTextSizes& sizes)
    {
        CRect rc;
        graph.GetClientRect(&rc);
        return CapturePainting(rc.Width(), rc.Height(), [&](HDC hDC) { graph.drawGraph(CDC::FromHandle(hDC), rc, sizes); });
    }

    // The shown instrument with a 300 V and 5 A range, scaling factor 1, and its bar row.
    BarSetting& BarRow(FakeDriver*& pDriver)
    {
        // Slot 0 should be empty here, because AddDriver overwrites the pointer in the table.
        // Tests that loop over cases therefore call ClearEquipmentParam first.
        pDriver = AddDriver(0);
        pDriver->m_voltageRanges = {kVoltage300};
        pDriver->m_range.m_nVoltageRange = kVoltage300.m_nIndex;
        pDriver->m_currentRanges = {kCurrent5};
        pDriver->m_range.m_nCurrentRange = kCurrent5.m_nIndex;
        for (double& dFactor : pDriver->m_dScaling[2])
            dFactor = 1.0;
        BarSetting& row = Config().m_ViewSetting.m_Bar[0];
        for (int i = 0; i < BAR_COUNT; ++i)
            row.m_fVZoom[i] = 1.0f;
        return row;
    }

    std::vector<std::unique_ptr<CGraphWindow>> m_graphs;
};

// The id holds a kind bit and a number, and Create sets span, divisions and grid from the kind.
// The wave span is 1002, one unit for each sample from 0 to 1001; a bar leaves the span at 100.
TEST_F(GraphWindowTest, CreateTakesTheKindFromTheId)
{
    struct Case
    {
        const char* name;
        UINT nId;
        int nKind;
        float fSpan;
        int nXDiv;
        int nYDiv;
        int nGrid;
    };
    static const Case kCases[] = {
        {"trend", GWS_TREND + 5, CGraphWindow::eKind_Trend, 100.0f, 10, 8, 2},
        {"wave", GWS_WAVE + 2, CGraphWindow::eKind_Wave, 1002.0f, 10, 6, 2},
        {"bar keeps the span", GWS_BAR + 1, CGraphWindow::eKind_Bar, 100.0f, 0, 4, 0},
        {"no kind bit stays a trend", 7, CGraphWindow::eKind_Trend, 100.0f, 10, 8, 2},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_graphs.push_back(std::make_unique<CGraphWindow>());
        CGraphWindow& graph = *m_graphs.back();
        // Added before Create to show that a trend starts with an emptied function table, while
        // wave and bar leave the entry alone.
        graph.m_FunctionList.push_back({L"U", L"U", L"V", 0x20});
        ASSERT_TRUE(graph.Create(WS_VISIBLE, CRect(0, 0, 30, 20), &Host(), c.nId));
        EXPECT_EQ(c.nKind, graph.m_nKind);
        EXPECT_EQ(c.fSpan, graph.m_fXSpan);
        EXPECT_EQ(c.nXDiv, graph.m_nXDiv);
        EXPECT_EQ(c.nYDiv, graph.m_nYDiv);
        EXPECT_EQ(c.nGrid, graph.m_nGridMode);
        EXPECT_EQ(c.nKind == CGraphWindow::eKind_Trend, graph.m_FunctionList.empty());
        EXPECT_TRUE(graph.GetStyle() & WS_CHILD);
        EXPECT_EQ(static_cast<int>(c.nId), graph.GetDlgCtrlID());
    }
}

// SetTraceScale refuses an unknown trace and creates none. AddTrace gives a new trace the scale
// 100 to -100, and for a known id replaces colour and visibility but keeps the scale.
TEST_F(GraphWindowTest, TracesKeepTheirScaleAndDataIsCopied)
{
    CGraphWindow graph;
    EXPECT_FALSE(graph.SetTraceScale(3, 1.0f, 0.0f));
    EXPECT_TRUE(graph.m_mapTrace.empty());
    EXPECT_TRUE(graph.AddTrace(3, RGB(1, 2, 3), TRUE));
    EXPECT_EQ(100.0f, graph.m_mapTrace[3].m_fUpper);
    EXPECT_EQ(-100.0f, graph.m_mapTrace[3].m_fLower);
    EXPECT_TRUE(graph.SetTraceScale(3, 5.0f, -2.0f));
    EXPECT_TRUE(graph.AddTrace(3, RGB(4, 5, 6), FALSE));
    EXPECT_EQ(5.0f, graph.m_mapTrace[3].m_fUpper);
    EXPECT_EQ(-2.0f, graph.m_mapTrace[3].m_fLower);
    EXPECT_EQ(RGB(4, 5, 6), graph.m_mapTrace[3].m_crColor);
    EXPECT_FALSE(graph.m_mapTrace[3].m_bVisible);

    CMeasureData data;
    data.setValues({1.0f, 2.0f, 3.0f, 4.0f});
    graph.SetWaveData(1, data);
    EXPECT_EQ(data.m_vecValue, graph.m_WaveData[1]);
    graph.SetWaveData(1, CMeasureData{});
    EXPECT_TRUE(graph.m_WaveData[1].empty());
    graph.SetWaveData(6, data);  // no such channel: nothing happens

    graph.SetBarData(data, 1, 2);
    EXPECT_EQ((std::vector<float>{2.0f, 3.0f}), graph.m_BarData);
    graph.SetBarData(data, 2, 4);  // past the end of the record: zeros, never read
    EXPECT_EQ((std::vector<float>{3.0f, 4.0f, 0.0f, 0.0f}), graph.m_BarData);
}

// Covers the mapping itself and the values that cannot be mapped. Results are held at 16384 pixels
// beyond the top or bottom edge, so y lies between -16384 and 22 + 16384 here. A scale with equal
// or infinite limits gives the middle, 11.
TEST_F(GraphWindowTest, ValueToPoint)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        UINT nKind;
        float x;
        float v;
        float hi;
        float lo;
        CPoint expected;
    };
    // Client 40 x 22: x = trunc(x * 40 / span), y = 22 - trunc((v - lo) * 22 / (hi - lo)).
    static const Case kCases[] = {
        {"trend middle", GWS_TREND, 0, 0, 110, -110, {0, 11}},
        {"trend last point", GWS_TREND, 99, 100, 110, -110, {39, 1}},
        {"trend top edge", GWS_TREND, 50, 110, 110, -110, {20, 0}},
        {"below the scale is not clipped", GWS_TREND, 10, -330, 110, -110, {4, 44}},
        {"hi = lo at the value: middle", GWS_TREND, 3, 5, 5, 5, {1, 11}},
        {"hi = lo elsewhere: middle too", GWS_TREND, 3, 7, 5, 5, {1, 11}},
        {"wave hi = lo: middle", GWS_WAVE, 1001, -3, 0, 0, {39, 11}},
        {"wave sample 1001", GWS_WAVE, 1001, 1, 1, -1, {39, 0}},
        {"no-data code above", GWS_TREND, 0, 9.91e37f, 110, -110, {0, -16384}},
        {"no-data code below", GWS_TREND, 0, -9.91e37f, 110, -110, {0, 22 + 16384}},
        {"not a number below", GWS_WAVE, 0, kNaN, 1, -1, {0, 22 + 16384}},
        {"infinity above", GWS_WAVE, 0, kInf, 1, -1, {0, -16384}},
        {"far off a tiny scale: held above", GWS_WAVE, 0, 1e30f, 1e-30f, 0, {0, -16384}},
        {"infinite scale (zoom 0): middle", GWS_WAVE, 0, 1, kInf, -kInf, {0, 11}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CGraphWindow& graph = MakeGraph(c.nKind, 40, 22);
        // For the last trend point, x is 99 * 40 / 100 = 39.6, cut to 39, and y is 22 - 210 * 22 /
        // 220 = 1. A value below the scale simply goes on: -330 gives 22 + 22 = 44. The wave
        // divides by 1002, so sample 1001 also lands in column 39.
        const CPoint pt = graph.valueToPoint(CRect(0, 0, 40, 22), c.x, c.v, c.hi, c.lo);
        EXPECT_EQ(c.expected.x, pt.x);
        EXPECT_EQ(c.expected.y, pt.y);
    }
}

// Compares a solid and a dotted grid with fixtures, then checks that mode 2, which Create gives a
// trend, leaves all 64 pixels of an 8 x 8 client black.
TEST_F(GraphWindowTest, GridLines)
{
    CGraphWindow& trend = MakeGraph(GWS_TREND, 40, 22);
    trend.m_nGridMode = CGraphWindow::eGrid_Solid;
    ExpectPicture(Render(trend, fixtureSizes()), L"grid_solid.txt", {Solid('.', kBlack), Solid('g', kGrid)});

    CGraphWindow& wave = MakeGraph(GWS_WAVE, 30, 19);
    wave.m_nGridMode = CGraphWindow::eGrid_Dotted;
    const WindowPicture picture = Render(wave, fixtureSizes());
    ExpectPicture(picture, L"grid_dotted.txt", {Solid('.', kBlack), Solid('g', kGrid), Either(':', kGrid, kBlack)});
    // Dotted, not solid and not missing: each inner row shows both colours.
    for (int y : {3, 6, 9, 12, 15})
    {
        // Needed besides the fixture, because the ':' key accepts either colour and an all-black
        // or all-grid row would pass. The rows are 19 * k / 6 cut to whole pixels: 3.17 gives 3,
        // and 15.83 gives 15.
        int nGrid = 0;
        for (int x = 0; x < picture.cx; ++x)
            nGrid += picture.At(x, y) == kGrid;
        EXPECT_GT(nGrid, 0) << "row " << y;
        EXPECT_LT(nGrid, picture.cx) << "row " << y;
    }

    CGraphWindow& none = MakeGraph(GWS_TREND, 8, 8);
    const WindowPicture empty = Render(none, fixtureSizes());
    EXPECT_EQ(std::vector<COLORREF>(64, kBlack), empty.pixels) << "grid mode 2 draws no grid";
}

// Each trace covers one case: 0 has a step, 1 has equal limits, 2 is hidden, 3 has a single point,
// 4 has no data and 5 has one no-data code. The key list holds only the colours of 0, 1 and 5, so
// a pixel drawn by another trace fails the comparison.
TEST_F(GraphWindowTest, TrendTraces)
{
    AddDriver(0);
    CGraphWindow& graph = MakeGraph(GWS_TREND, 40, 22);
    for (int id = 0; id < 6; ++id)
        graph.AddTrace(id, kTrace[id], id != 2);
    // Equal limits put the whole trace at middle height, although its value 7 is not on the scale.
    graph.SetTraceScale(1, 5.0f, 5.0f);
    for (int i = 0; i < 100; ++i)
    {
        // By the rule of valueToPoint, points 5 and 6 both fall in column 2 (2.0 and 2.4 cut), so
        // the step is a vertical line.
        graph.m_TrendData[0].push_back(i <= 5 ? 100.0f : -100.0f);
        graph.m_TrendData[1].push_back(7.0f);
        graph.m_TrendData[2].push_back(0.0f);
        graph.m_TrendData[5].push_back(i == 50 ? 9.91e37f : -50.0f);
    }
    graph.m_TrendData[3].push_back(0.0f);
    graph.m_fXStart = 20.0f;  // every paint starts the trend at 0
    ExpectPicture(Render(graph, fixtureSizes()), L"trend.txt",
                  {Solid('.', kBlack), Solid('1', kTrace[0]), Solid('2', kTrace[1]), Solid('6', kTrace[5])});
    EXPECT_EQ(0.0f, graph.m_fXStart);
}

// Trace 4 is hidden and trace 5 has no samples; neither colour is in the key list, so they must
// leave no pixel. The others test a record that is too long, one that is too short, equal limits
// and a value that is not a number.
TEST_F(GraphWindowTest, WaveTraces)
{
    AddDriver(0);
    CGraphWindow& graph = MakeGraph(GWS_WAVE, 40, 20);
    for (int id = 0; id < 6; ++id)
    {
        graph.AddTrace(id, kTrace[id], id != 4);
        graph.SetTraceScale(id, 1.0f, -1.0f);
    }
    graph.SetTraceScale(2, 2.0f, 2.0f);
    std::vector<float> samples(1003, 0.5f);
    // This is sample 1002, one past the last that the span holds. Sample 1001 already falls in
    // column 39, the last one, and 1002 * 40 / 1002 = 40 would be outside the client.
    samples.back() = 1.0f;
    graph.m_WaveData[0] = samples;
    // 500 samples reach as far as 499 * 40 / 1002 = 19.9, so this trace ends in column 19, about
    // half way.
    graph.m_WaveData[1].assign(500, -0.5f);
    graph.m_WaveData[2].assign(1002, 0.3f);
    graph.m_WaveData[3].assign(1002, -0.75f);
    graph.m_WaveData[3][500] = std::numeric_limits<float>::quiet_NaN();
    graph.m_WaveData[4].assign(1002, 0.0f);
    ExpectPicture(Render(graph, fixtureSizes()), L"wave.txt",
                  {Solid('.', kBlack), Solid('1', kTrace[0]), Solid('2', kTrace[1]), Solid('3', kTrace[2]),
                   Solid('4', kTrace[3])});
}

// The 999 at index 1 reaches the top of each scale or nearly so; a bar drawn from it would show at
// full height. In the logarithmic case U on 300 V spans 1000 to 0.1, a quarter of the height for
// each decade: 1 fills one quarter, 10 a half, 100 three quarters and 1000 all, while 0.1 lies on
// the bottom line.
TEST_F(GraphWindowTest, Bars)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszFixture;
        int nFunction;
        int nScaleType;
        float fUpper;  // the trace's own scale, used by functions past P
        float fLower;
        std::vector<float> data;
    };
    const Case kCases[] = {
        {"linear from the bottom", L"bar_linear.txt", 3, 0, 100.0f, 0.0f, {50.0f, 999.0f, 100.0f, 25.0f, 9.9e37f}},
        {"linear from the middle", L"bar_phase.txt", 4, 0, 180.0f, -180.0f, {90.0f, 999.0f, -90.0f, 180.0f, -180.0f, 0.0f}},
        {"logarithmic", L"bar_log.txt", 0, 1, 0.0f, 0.0f, {1.0f, 999.0f, 100.0f, 1000.0f, 10.0f, 0.1f}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        FakeDriver* pDriver = nullptr;
        Config().ClearEquipmentParam();
        BarSetting& row = BarRow(pDriver);
        row.m_nStartOrder = 0;
        row.m_nEndOrder = 4;
        row.m_nFunction[0] = c.nFunction;
        row.m_nYScaleType[0] = c.nScaleType;
        CGraphWindow& graph = MakeGraph(GWS_BAR, 51, 44);
        graph.AddTrace(0, kTrace[0], TRUE);
        graph.SetTraceScale(0, c.fUpper, c.fLower);
        graph.m_BarData = c.data;
        ExpectPicture(Render(graph, fixtureSizes()), c.pszFixture,
                      {Solid('.', kBlack), Solid('w', kWhite), Either(':', kWhite, kBlack), Solid('b', kTrace[0])});
    }
}

// Without data the frame and the grid lines must still be drawn. The picture is checked against
// the bar fixture with the bars taken out.
TEST_F(GraphWindowTest, BarsWithoutDataDrawFrameAndGridOnly)
{
    FakeDriver* pDriver = nullptr;
    BarSetting& row = BarRow(pDriver);
    row.m_nEndOrder = 4;
    row.m_nFunction[0] = 3;
    CGraphWindow& graph = MakeGraph(GWS_BAR, 51, 44);
    graph.AddTrace(0, kTrace[0], TRUE);
    graph.SetTraceScale(0, 100.0f, 0.0f);
    WindowPicture picture = Render(graph, fixtureSizes());
    // The linear fixture without its bars.
    const std::vector<std::string> rows = ReadPictureFixture(L"bar_linear.txt");
    for (int y = 0; y < picture.cy; ++y)
    {
        for (int x = 0; x < picture.cx; ++x)
        {
            const char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            const COLORREF clr = picture.At(x, y);
            if (ch == ':' || (ch == 'b' && y == 14))
                continue;  // the dotted middle row
            // Bars in the fixture hide the white lines they cross, so a 'b' in row 4, 9, 19 or 24
            // stands for white here; in other rows it stands for the black background.
            const bool bFrame = ch == 'w' || (ch == 'b' && (y == 4 || y == 9 || y == 19 || y == 24));
            EXPECT_EQ(bFrame ? kWhite : kBlack, clr) << "(" << x << ", " << y << ")";
        }
    }

    // An order range that ends before it starts draws no bar and no order label.
    row.m_nStartOrder = 5;
    row.m_nEndOrder = 4;
    // 50 would fill the lower half of the 0 to 100 scale, below row 14, if the range drew
    // anything. The pixel at (9, 20) must therefore be black, while the frame corner at (6, 4)
    // stays white.
    graph.m_BarData = {50.0f};
    picture = Render(graph, fixtureSizes());
    EXPECT_EQ(kWhite, picture.At(6, 4));
    EXPECT_EQ(kBlack, picture.At(9, 20));
}

TEST_F(GraphWindowTest, BarScaleSpansFourDecades)
{
    struct Case
    {
        const char* name;
        int nFunction;
        float fZoom;
        bool bDriver;
        float fUpper;
        float fLower;
    };
    static const Case kCases[] = {
        {"U on 300 V: 420 -> 10^3", 0, 1.0f, true, 1000.0f, 0.1f},
        {"U zoomed 10", 0, 10.0f, true, 10000.0f, 1.0f},
        {"I on 5 A: 7 -> 10^1", 1, 1.0f, true, 10.0f, 0.001f},
        {"P: 2 x 300 x 5 -> 10^4", 2, 1.0f, true, 10000.0f, 1.0f},
        {"no instrument: ranges of 1", 0, 1.0f, false, 10.0f, 0.001f},
        {"phase: the first trace's scale", 3, 1.0f, true, 180.0f, -180.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Config().ClearEquipmentParam();
        FakeDriver* pDriver = nullptr;
        BarSetting& row = BarRow(pDriver);
        // The row belongs to the view settings, not the equipment table, so it is still valid
        // after the driver is gone; pDriver is not used again.
        if (!c.bDriver)
            Config().ClearEquipmentParam();
        row.m_nFunction[1] = c.nFunction;
        row.m_fVZoom[1] = c.fZoom;
        CGraphWindow graph;
        graph.AddTrace(0, kTrace[0], TRUE);
        // Phase functions take this scale even for trace 1, whose own limits are still 100 to
        // -100.
        graph.SetTraceScale(0, 180.0f, -180.0f);
        graph.AddTrace(1, kTrace[1], TRUE);
        float fUpper = 0.0f;
        float fLower = 0.0f;
        graph.calcBarScale(1, fUpper, fLower);
        EXPECT_FLOAT_EQ(c.fUpper, fUpper);
        EXPECT_FLOAT_EQ(c.fLower, fLower);
    }
}

// Compares the lists in order, so the order in which a layout adds its texts is tested too. A
// differing length ends the comparison before an index can run past the shorter list.
void ExpectTexts(const std::vector<GraphText>& expected, const std::vector<GraphText>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(expected[i].m_strText), Text(actual[i].m_strText));
        EXPECT_TRUE(expected[i].m_rect.EqualRect(actual[i].m_rect))
            << actual[i].m_rect.left << "," << actual[i].m_rect.top << "," << actual[i].m_rect.right << ","
            << actual[i].m_rect.bottom;
        EXPECT_EQ(expected[i].m_crColor, actual[i].m_crColor);
        EXPECT_EQ(expected[i].m_nFormat, actual[i].m_nFormat);
    }
}

const UINT kLine = DT_SINGLELINE;
const UINT kCentred = DT_SINGLELINE | DT_CENTER | DT_VCENTER;

// The three texts of a scale line: label, value from the label width on, unit after the value.
void AddLine(std::vector<GraphText>& texts, LPCWSTR pszLabel, LPCWSTR pszValue, LPCWSTR pszUnit, int nTop,
             int nHeight, int nLabelWidth, int nValueWidth, COLORREF clr)
{
    // The three rectangles all run to 300, the right edge of the client in the layout tests; only
    // their left edges differ. With widths of 60 and 50 they start at 0, 60 and 110.
    texts.push_back({pszLabel, CRect(0, nTop, 300, nTop + nHeight), clr, kLine});
    texts.push_back({pszValue, CRect(nLabelWidth, nTop, 300, nTop + nHeight), clr, kLine});
    texts.push_back({pszUnit, CRect(nLabelWidth + nValueWidth, nTop, 300, nTop + nHeight), clr, kLine});
}

// Checks the texts with one instrument, with two and with none. Visible traces stack without a gap
// for a hidden one: upper limits go down from the top and lower limits go up from the bottom.
TEST_F(GraphWindowTest, TrendTextLayout)
{
    FakeDriver* pFirst = AddDriver(0);
    // A trend has 100 points over 10 divisions, so 10 updates of 0.5 s make the 5.0 sec/div
    // expected below.
    pFirst->m_setup.m_fUpdateInterval = 0.5f;
    // Becomes entry 4, after the four functions the fake already has.
    pFirst->m_functions.push_back({L"TIME", L"TIME", L"h", 0x20});
    TrendSetting& trend = Config().m_ViewSetting.m_Trend;
    trend.m_nFunction[0] = 0;  // U, element 1, Total
    trend.m_nFunction[1] = 1;  // I, sigma, order 5
    trend.m_nElement[1] = 3;
    trend.m_nOrder[1] = 5;
    trend.m_nFunction[3] = 4;  // TIME: no element
    trend.m_nElement[3] = 1;
    trend.m_nFunction[4] = 40;  // no such function, element or order: empty texts
    trend.m_nElement[4] = 9;
    trend.m_nOrder[4] = 99;
    CGraphWindow graph;
    for (int id : {0, 1, 2, 3, 4})
        graph.AddTrace(id, kTrace[id], id != 2);
    graph.SetTraceScale(1, 5.0f, -5.0f);
    const CRect rc(0, 0, 300, 200);

    std::vector<GraphText> expected;
    struct Line
    {
        LPCWSTR pszLabel;
        float fUpper;
        float fLower;
        LPCWSTR pszUnit;
        int id;
    };
    const Line kLines[] = {{L"U1", 100.0f, -100.0f, L"V", 0},
                           {L"IA(5)", 5.0f, -5.0f, L"A", 1},
                           {L"TIME", 100.0f, -100.0f, L"h", 3},
                           {L"", 100.0f, -100.0f, L"", 4}};
    // Counts the lines drawn, not the trace ids: trace 3 is the third line, n = 2, with its upper
    // text at 20 and its lower text at 170.
    int n = 0;
    for (const Line& line : kLines)
    {
        AddLine(expected, line.pszLabel, FormatMeasureValue(line.fUpper, 5), line.pszUnit, 10 * n, 10, 60, 50,
                kTrace[line.id]);
        AddLine(expected, line.pszLabel, FormatMeasureValue(line.fLower, 5), line.pszUnit, 190 - 10 * n, 10, 60, 50,
                kTrace[line.id]);
        ++n;
    }
    expected.push_back({L"5.0 sec/div", CRect(0, 190, 300, 200), kWhite, kCentred});
    ExpectTexts(expected, graph.layoutTrendText(rc, layoutSizes()));
    EXPECT_EQ(5u, graph.m_FunctionList.size()) << "the function table of the first instrument, cached";

    // A second instrument: every label names its instrument and takes the wide label column.
    FakeDriver* pSecond = AddDriver(1);
    pSecond->m_functions = {{L"P", L"P", L"W", 0x20}, {L"S", L"S", L"VA", 0x20}};
    // Moves trace 1 to the second instrument. Labels count from 1, so slot 1 is VQ2.
    trend.m_nVQID[1] = 1;
    graph.m_mapTrace.erase(3);
    graph.m_mapTrace.erase(4);
    expected.clear();
    AddLine(expected, L"VQ1:U1", FormatMeasureValue(100.0f, 5), L"V", 0, 10, 80, 50, kTrace[0]);
    AddLine(expected, L"VQ1:U1", FormatMeasureValue(-100.0f, 5), L"V", 190, 10, 80, 50, kTrace[0]);
    AddLine(expected, L"VQ2:IA(5)", FormatMeasureValue(5.0f, 5), L"A", 10, 10, 80, 50, kTrace[1]);
    AddLine(expected, L"VQ2:IA(5)", FormatMeasureValue(-5.0f, 5), L"A", 180, 10, 80, 50, kTrace[1]);
    expected.push_back({L"5.0 sec/div", CRect(0, 190, 300, 200), kWhite, kCentred});
    ExpectTexts(expected, graph.layoutTrendText(rc, layoutSizes()));
    EXPECT_EQ(1, graph.m_ValueItem[1].m_nFunction);
    EXPECT_EQ(3, graph.m_ValueItem[1].m_nElement);

    // Without an instrument in slot 0 there are no texts at all.
    Config().ClearEquipmentParam();
    EXPECT_TRUE(graph.layoutTrendText(rc, layoutSizes()).empty());
}

// Ids 0 and 3 read U1 and I2. Hidden trace 1 takes no line, so trace 3 is second: upper text at
// 11, lower text at 189 - 11 = 178. The 2005 in m_nObserve, spread over 10 divisions, is shown as
// 200.
TEST_F(GraphWindowTest, WaveTextLayout)
{
    AddDriver(2);
    m_app.m_nMeasureEquipment = 2;
    Config().m_ViewSetting.m_Wave[2].m_nObserve = 2005;
    CGraphWindow graph;
    graph.AddTrace(0, kTrace[0], TRUE);
    graph.AddTrace(1, kTrace[1], FALSE);
    graph.AddTrace(3, kTrace[3], TRUE);
    graph.SetTraceScale(3, 0.5f, -0.5f);
    std::vector<GraphText> expected;
    AddLine(expected, L"U1", FormatMeasureValue(100.0f, 4), L"V", 0, 11, 20, 45, kTrace[0]);
    AddLine(expected, L"U1", FormatMeasureValue(-100.0f, 4), L"V", 189, 11, 20, 45, kTrace[0]);
    AddLine(expected, L"I2", FormatMeasureValue(0.5f, 4), L"A", 11, 11, 20, 45, kTrace[3]);
    AddLine(expected, L"I2", FormatMeasureValue(-0.5f, 4), L"A", 178, 11, 20, 45, kTrace[3]);
    expected.push_back({L"200 msec/div", CRect(0, 189, 300, 200), kWhite, kCentred});
    ExpectTexts(expected, graph.layoutWaveText(CRect(0, 0, 300, 200), layoutSizes()));

    // Slot 1 has no instrument, so there is nothing to label, although the traces are still there.
    m_app.m_nMeasureEquipment = 1;
    EXPECT_TRUE(graph.layoutWaveText(CRect(0, 0, 300, 200), layoutSizes()).empty());
}

// Three traces cover a linear scale, a logarithmic one and a function that does not exist; the
// order labels along the bottom follow. marks receives the centre x of each order label.
TEST_F(GraphWindowTest, BarTextLayout)
{
    FakeDriver* pDriver = nullptr;
    BarSetting& row = BarRow(pDriver);
    row.m_nStartOrder = 0;
    row.m_nEndOrder = 10;
    row.m_nFunction[0] = 3;  // PhiU, linear
    row.m_nFunction[1] = 0;  // U, logarithmic
    row.m_nYScaleType[1] = 1;
    row.m_nFunction[2] = 9;  // no such bar function: no unit
    CGraphWindow graph;
    // Trace 0 keeps the scale of 100 to -100 that AddTrace gives, so the 180 and -180 in its phase
    // labels do not come from the trace.
    graph.AddTrace(0, kTrace[0], TRUE);
    graph.AddTrace(1, kTrace[1], TRUE);
    graph.AddTrace(2, kTrace[2], TRUE);
    // Plot area 60,12 - 295,180: labels 5 pixels in, centred on T 12, 54, 96, 138 and B 180.
    auto label = [](LPCWSTR pszText, int y) { return GraphText{pszText, CRect(5, y - 6, 65, y + 6), kWhite, kLine}; };
    std::vector<GraphText> expected = {label(L"180.0deg", 12), label(L"-180.0deg", 180), label(L"0.0deg", 96)};
    const float kDecades[] = {1000.0f, 100.0f, 10.0f, 1.0f, 0.1f};
    const int kRows[] = {12, 54, 96, 138, 180};
    // One label for each decade, from the upper limit of 1000 down, at a pitch of (180 - 12) / 4 =
    // 42 pixels.
    for (int k = 0; k < 5; ++k)
        expected.push_back(label(FormatMeasureValue(kDecades[k], 6) + L"V", kRows[k]));
    for (int y : {12, 180, 96})
        expected.push_back(label(L"0.0", y));
    // Orders 0..10 at a pitch of 235 / 11: labels for 1 and 10 only, each 21 pixels on.
    expected.push_back({L"1", CRect(81, 180, 93, 200), kWhite, DT_SINGLELINE | DT_CENTER});
    expected.push_back({L"10", CRect(270, 180, 282, 200), kWhite, DT_SINGLELINE | DT_CENTER});
    std::vector<int> marks;
    ExpectTexts(expected, graph.layoutBarText(CRect(0, 0, 300, 200), layoutSizes(), marks));
    // The pitch 235 / 11 = 21.4 is cut to 21: order 1 is centred on 87, and order 10 lies 9 * 21 =
    // 189 further on, at 276. Each label is 12 wide, so the first runs from 81 to 93.
    EXPECT_EQ((std::vector<int>{87, 276}), marks);

    // An order range past the instrument's list gives no label there.
    row.m_nStartOrder = 45;
    row.m_nEndOrder = 60;
    // Without traces no scale labels are made, so the only text left is the label of order 50; 60
    // is a multiple of ten too but lies past the instrument's list.
    graph.m_mapTrace.clear();
    const std::vector<GraphText> texts = graph.layoutBarText(CRect(0, 0, 300, 200), layoutSizes(), marks);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"50", Text(texts[0].m_strText));
}

// The three kinds in real windows with their texts, painted by the window itself: what it shows
// is what the paint routine draws with the font's sizes.
TEST_F(GraphWindowTest, ScreenshotsOfTheThreeKinds)
{
    FakeDriver* pDriver = nullptr;
    BarSetting& row = BarRow(pDriver);
    pDriver->m_setup.m_fUpdateInterval = 0.1f;
    row.m_nStartOrder = 0;
    row.m_nEndOrder = 20;
    row.m_nFunction[1] = 0;
    row.m_nYScaleType[1] = 1;
    Config().m_ViewSetting.m_Trend.m_nFunction[1] = 1;
    Config().m_ViewSetting.m_Wave[0].m_nObserve = 40;

    CGraphWindow& trend = MakeGraph(GWS_TREND, 320, 200);
    CGraphWindow& wave = MakeGraph(GWS_WAVE, 320, 200);
    CGraphWindow& bar = MakeGraph(GWS_BAR, 320, 200);
    // MakeGraph puts each graph at (10, 10); they are moved apart so that none covers another in
    // the captures.
    wave.MoveWindow(340, 10, 320, 200);
    bar.MoveWindow(10, 220, 320, 200);
    for (CGraphWindow* pGraph : {&trend, &wave})
    {
        pGraph->m_bShowText = 1;
        pGraph->m_nGridMode = CGraphWindow::eGrid_Dotted;
        for (int id = 0; id < 2; ++id)
        {
            pGraph->AddTrace(id, kTrace[id], TRUE);
            pGraph->SetTraceScale(id, 1.0f, -1.0f);
        }
    }
    for (int i = 0; i < 100; ++i)
    {
        trend.m_TrendData[0].push_back(static_cast<float>(std::sin(i / 8.0)));
        trend.m_TrendData[1].push_back(static_cast<float>(0.5 * std::cos(i / 13.0)));
    }
    for (int i = 0; i < GRAPH_WAVE_SAMPLES; ++i)
    {
        wave.m_WaveData[0].push_back(static_cast<float>(0.8 * std::sin(i * 0.0251)));
        wave.m_WaveData[1].push_back(static_cast<float>(0.4 * std::sin(i * 0.0251 - 0.6)));
    }
    bar.m_bShowText = 1;
    bar.AddTrace(1, kTrace[1], TRUE);
    // 22 values for the orders 0 to 20. The first is set by hand, as 200 / (k * k) would divide by
    // zero; the last, 200 / 441 = 0.45, is still above the lower limit of 0.1.
    for (int k = 0; k <= 21; ++k)
        bar.m_BarData.push_back(k == 0 ? 230.0f : 200.0f / static_cast<float>(k * k));

    for (CGraphWindow* pGraph : {&trend, &wave, &bar})
    {
        CClientDC dc(pGraph);
        // The sizes are measured with a DC of the window itself, to match its own painting; with
        // other sizes the texts would sit elsewhere and the pixels would differ.
        const WindowPicture expected = Render(*pGraph, pGraph->measureTexts(&dc));
        const WindowPicture shown = CaptureWindow(*pGraph);
        EXPECT_EQ(expected.pixels, shown.pixels);
    }
    SaveScreenshot(Host(), L"graph_kinds");
}

}  // namespace
