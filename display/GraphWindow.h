// The graph window of the trend, wave and bar views: one class for the three kinds, chosen by a
// bit of the control id at creation. The owner view enters traces, scales and data and
// invalidates the window; the window paints everything itself through one memory bitmap and reads
// the view settings and the shown instrument's driver for its scale texts.
//
// Pixel rules the views rely on (client width W, height H):
//   x = trunc(x value * W / x span), y = H - trunc((v - lo) * H / (hi - lo));
//   a scale without height (hi = lo, or not finite) puts every point on the vertical middle;
//   a value the instruments mark as no data (beyond +-9.9e36), not a number, or far off scale
//   stands far above (positive) or below the window, so its line leaves the window there.
// Trend scales get 5 % headroom on each side; wave scales none. A wave trace draws at most 1002
// samples; a bar missing from the harmonic data is drawn as 0.
#pragma once

#include <windows.h>

#include <deque>
#include <map>
#include <vector>

#include "core/ViewSetting.h"
#include "drivers/DriverRows.h"
#include "framework/Wnd.h"
#include "measure/MeasureData.h"

// Kind bits of the control id.
constexpr UINT GWS_TREND = 0x100;
constexpr UINT GWS_WAVE = 0x200;
constexpr UINT GWS_BAR = 0x400;

constexpr int GRAPH_WAVE_SAMPLES = 1002;

struct TraceInfo
{
    COLORREF m_crColor = 0;
    int m_nPenStyle = PS_SOLID;
    int m_nPenWidth = 1;
    BOOL m_bVisible = FALSE;
    float m_fUpper = 100.0f;
    float m_fLower = -100.0f;
};

// One text of the picture: drawn with DrawText in m_rect with m_nFormat, in m_crColor.
struct GraphText
{
    CString m_strText;
    CRect m_rect;
    COLORREF m_crColor;
    UINT m_nFormat;
};

// The sizes of the sample texts that the text layouts are measured by, in the graph's font.
struct GraphTextSizes
{
    CSize m_trendLabel;      // "WWWWWW(99)"
    CSize m_trendWideLabel;  // "VQ9:WWWWWW(99)"
    CSize m_trendValue;      // "-9999.9999"
    CSize m_waveLabel;       // "U3 "
    CSize m_waveValue;       // "9999.9999"
    CSize m_barScale;        // "9999.9999WWW"
    CSize m_barOrder;        // "99"
};

class CGraphWindow : public CWnd
{
public:
    enum Kind
    {
        eKind_Trend = 0,
        eKind_Wave = 1,
        eKind_Bar = 2,
    };
    enum GridMode
    {
        eGrid_Dotted = 0,
        eGrid_Solid = 1,  // any value but 0 and 2
        eGrid_None = 2,
    };

    // Construction
    CGraphWindow();
    ~CGraphWindow() override;
    // A child window of pParentWnd; the kind comes from GWS_TREND, GWS_WAVE or GWS_BAR in nID
    // (none of them keeps the kind), and sets the kind's span, divisions and grid.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Operations
    // Enters or replaces a trace; a trace already there keeps its scale. Always true.
    bool AddTrace(int nTraceId, COLORREF crColor, BOOL bVisible);
    // False, changing nothing, when the trace is not entered.
    bool SetTraceScale(int nTraceId, float fUpper, float fLower);
    // The wave trace's samples become a copy of the record's values.
    void SetWaveData(int nTraceId, const CMeasureData& data);
    // The harmonic values: nCount values of the record from nStart (0 where it has none).
    void SetBarData(const CMeasureData& data, int nStart, int nCount);

    // The whole picture into pDC over rcClient: background, grid, the kind's traces or bars, and
    // its texts when they are on, laid out with the given text sizes. OnPaint composes it off
    // screen with the sizes its font gives.
    void drawGraph(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes);
    // The sample texts measured with the window's font.
    GraphTextSizes measureTexts(CDC* pDC);

    // Layout, used by the drawing and read by tests
    CPoint valueToPoint(const CRect& rcClient, float x, float v, float hi, float lo) const;
    // The bar plot area for the client rectangle and the size of "9999.9999WWW".
    static CRect barPlotArea(const CRect& rcClient, CSize scaleText);
    // The vertical scale of a bar trace from the shown instrument's ranges and the bar settings.
    void calcBarScale(int nTraceId, float& fUpper, float& fLower);
    std::vector<GraphText> layoutTrendText(const CRect& rcClient, const GraphTextSizes& sizes);
    std::vector<GraphText> layoutWaveText(const CRect& rcClient, const GraphTextSizes& sizes);
    // Also the x positions of the dotted order marks.
    std::vector<GraphText> layoutBarText(const CRect& rcClient, const GraphTextSizes& sizes, std::vector<int>& marks);

    // Attributes (the owner views read and write them directly)
    int m_nKind = eKind_Trend;
    float m_fXStart = 0.0f;
    float m_fXSpan = 100.0f;
    std::map<int, TraceInfo> m_mapTrace;
    COLORREF m_crBack = RGB(0, 0, 0);
    COLORREF m_crGrid = RGB(128, 128, 128);
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crFrame = RGB(255, 255, 255);
    COLORREF m_crScale = RGB(255, 255, 255);
    int m_nXDiv = 10;
    int m_nYDiv = 10;
    CFont m_Font;
    int m_nGridMode = eGrid_None;
    int m_bShowText = 0;
    ValueFormatItem m_ValueItem[VIEW_SLOT_COUNT] = {};
    std::vector<ItemRow> m_FunctionList;
    std::deque<float> m_TrendData[TREND_CHANNEL_COUNT];
    std::vector<float> m_WaveData[WAVE_CHANNEL_COUNT];
    std::vector<float> m_BarData;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void drawGrid(CDC* pDC, const CRect& rcClient);
    void drawTrend(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes);
    void drawWave(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes);
    void drawBar(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes);
    void drawBarFrame(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes);
    void drawBarGrid(CDC* pDC, const CRect& rcPlot);
    void drawTexts(CDC* pDC, const std::vector<GraphText>& texts);
    // A line through the points, from the first, in the trace's pen.
    void drawPolyline(CDC* pDC, const TraceInfo& trace, const std::vector<CPoint>& points);
    // The bar settings row of the shown instrument; null without an application object.
    const BarSetting* shownBarRow() const;
    // The top of a bar for value v on the trace's scale, within the plot area.
    int barTop(const CRect& rcPlot, float v, float fUpper, float fLower, int nScaleType) const;
};
