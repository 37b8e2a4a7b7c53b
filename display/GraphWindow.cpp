/*
 * Paints a child window as a trend, wave or bar graph, in one of three modes fixed by a bit of the
 * control id. The owner enters traces, scales and samples into the window's members; each paint
 * message then redraws the whole picture from them into a memory bitmap and copies it to the
 * screen. Trend and wave samples become pixels through valueToPoint, while bars use calcBarScale
 * and barTop. Texts are first laid out as lists of rectangles and colours and then drawn by one
 * routine. Traces are walked in id order, so a higher id is painted over a lower one and its scale
 * lines stand further in.
 */
#include "display/GraphWindow.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "core/ConfigData.h"
#include "core/Constants.h"
#include "core/Format.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"

namespace {

const wchar_t kClassName[] = L"CGraphWindow";

constexpr double kNoDataLimit = 9.9e36;  // beyond it the instruments send their no-data codes
// Where points of no data or far off scale are held: outside the window, within what GDI draws.
constexpr int kFarOutside = 16384;
constexpr double kTrendHeadroom = 0.05;
constexpr int kFunctionCategoryNumeric = 0x20;
constexpr int kValueFormatMask = 0x20;
// A scale type with this value is drawn with four decades over the plot height; any other value is
// drawn linear.
constexpr int kLogScale = 1;
constexpr int kLargestDecade = 38;  // a float scale ends there
const COLORREF kWhite = RGB(255, 255, 255);
const UINT kTopLeftLine = DT_SINGLELINE | DT_LEFT | DT_TOP;

// Functions whose trend label carries no element.
const wchar_t* const kFunctionsWithoutElement[] = {L"TIME", L"MATH", L"Urange", L"Irange"};
// The graph labels the sum of the elements with this letter.
const wchar_t kSigmaLabel[] = L"A";

bool isNoData(double v)
{
    // NaN and infinity must be caught by isfinite first, since a comparison with NaN is false and
    // would let it through as a normal value.
    return !std::isfinite(v) || std::fabs(v) > kNoDataLimit;
}

template <class T>
CString entryOr(const std::vector<T>& list, int nIndex)
{
    // The view settings keep plain indexes into lists that the driver supplies, so an index may be
    // negative or past the end; it then gives an empty text and not a read outside the list.
    return nIndex >= 0 && nIndex < static_cast<int>(list.size()) ? CString(list[static_cast<size_t>(nIndex)]) : CString();
}

struct ScaleTexts
{
    CString strLabel;
    CString strUpper;
    CString strLower;
    CString strUnit;
};

// A trace's top and bottom scale lines: label, value from the label width on, unit after the
// value; then the next trace's lines move in by one line.
void addScaleLines(std::vector<GraphText>& texts, CRect& rcTop, CRect& rcBottom, const ScaleTexts& scale,
                   int nLabelWidth, int nValueWidth, COLORREF crColor)
{
    for (const auto& [rcLine, strValue] : {std::pair{rcTop, scale.strUpper}, std::pair{rcBottom, scale.strLower}})
    {
        const int x = rcLine.left;
        texts.push_back({scale.strLabel, rcLine, crColor, kTopLeftLine});
        // Value and unit rectangles run on to the right edge, so a value wider than its column is
        // not clipped; the unit, drawn later, covers what reaches under it.
        texts.push_back({strValue, CRect(x + nLabelWidth, rcLine.top, rcLine.right, rcLine.bottom), crColor, kTopLeftLine});
        texts.push_back({scale.strUnit, CRect(x + nLabelWidth + nValueWidth, rcLine.top, rcLine.right, rcLine.bottom),
                         crColor, kTopLeftLine});
    }
    rcTop.OffsetRect(0, rcTop.Height());
    rcBottom.OffsetRect(0, -rcBottom.Height());
}

int orderNumber(const CString& strOrder)
{
    // wcstol reads the leading digits and gives 0 for a text that starts with no number;
    // layoutBarText relies on that 0 to leave such entries without a mark.
    return static_cast<int>(std::wcstol(strOrder, nullptr, 10));
}

}  // namespace

BEGIN_MESSAGE_MAP(CGraphWindow, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CGraphWindow::CGraphWindow()
{
    // The GUI font serves as a template for the remaining LOGFONT fields; when it cannot be read
    // as a LOGFONTW, the stock font itself is used so that m_Font still has a handle.
    HGDIOBJ hGuiFont = ::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONTW lf = {};
    if (::GetObjectW(hGuiFont, sizeof lf, &lf) == sizeof lf)
    {
        // A negative height asks for a character height of 10 pixels, without the internal leading
        // that a positive height would include.
        lf.lfHeight = -10;
        wcscpy_s(lf.lfFaceName, L"Arial");
        m_Font.CreateFontIndirect(&lf);
    }
    else
    {
        m_Font.Attach(hGuiFont);
    }
}

CGraphWindow::~CGraphWindow() = default;

BOOL CGraphWindow::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The bits are tested in the order trend, wave, bar, and the first one found wins. A control
    // id must therefore not carry one of these bits by accident, such as 0x100 in a plain running
    // number.
    if (nID & GWS_TREND)
        m_nKind = eKind_Trend;
    else if (nID & GWS_WAVE)
        m_nKind = eKind_Wave;
    else if (nID & GWS_BAR)
        m_nKind = eKind_Bar;
    // The kind is settled before the window exists; the defaults below are set even when creation
    // fails, so the returned value is the one sign of failure.
    const BOOL bCreated = CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
    switch (m_nKind)
    {
    case eKind_Trend:
        // A hundred samples over ten divisions; layoutTrendText computes its time per division
        // from the same two numbers written out as constants, so a change here needs one there.
        m_fXSpan = 100.0f;
        m_nXDiv = 10;
        m_nYDiv = 8;
        m_nGridMode = eGrid_None;
        m_FunctionList.clear();
        break;
    case eKind_Wave:
        // The span equals the largest sample count that drawWave uses, so a full trace fills the
        // width: the last index, 1001, lands just short of the right edge.
        m_fXSpan = static_cast<float>(GRAPH_WAVE_SAMPLES);
        m_nXDiv = 10;
        m_nYDiv = 6;
        m_nGridMode = eGrid_None;
        break;
    default:
        // A bar graph is placed by its plot area and not by valueToPoint, so it leaves the span as
        // it is.
        m_nXDiv = 0;
        m_nYDiv = 4;
        m_nGridMode = eGrid_Dotted;
        break;
    }
    return bCreated;
}

bool CGraphWindow::AddTrace(int nTraceId, COLORREF crColor, BOOL bVisible)
{
    TraceInfo& trace = m_mapTrace[nTraceId];  // a new trace starts with the default scale
    // Colour, pen and visibility are overwritten on every call, but the scale is left alone, so a
    // view can recolour or hide a trace without calling SetTraceScale again.
    trace.m_crColor = crColor;
    trace.m_nPenStyle = PS_SOLID;
    trace.m_nPenWidth = 1;
    trace.m_bVisible = bVisible;
    return true;
}

bool CGraphWindow::SetTraceScale(int nTraceId, float fUpper, float fLower)
{
    auto it = m_mapTrace.find(nTraceId);
    if (it == m_mapTrace.end())
        return false;
    it->second.m_fUpper = fUpper;
    it->second.m_fLower = fLower;
    return true;
}

void CGraphWindow::SetWaveData(int nTraceId, const CMeasureData& data)
{
    // The id doubles as the array index, so an id outside the channels is ignored without a
    // report.
    if (nTraceId >= 0 && nTraceId < WAVE_CHANNEL_COUNT)
        m_WaveData[nTraceId] = data.m_vecValue;
}

void CGraphWindow::SetBarData(const CMeasureData& data, int nStart, int nCount)
{
    // The zeros go in first, so positions the record cannot fill keep a value. With 12 values,
    // nStart 10 and nCount 3, the result is values 10 and 11 followed by 0. A negative count
    // leaves the list empty, and drawBar then draws no bars.
    m_BarData.assign(static_cast<size_t>(std::max(nCount, 0)), 0.0f);
    for (int i = 0; i < nCount; ++i)
    {
        const int nSource = nStart + i;
        if (nSource >= 0 && nSource < static_cast<int>(data.m_vecValue.size()))
            m_BarData[static_cast<size_t>(i)] = data.m_vecValue[static_cast<size_t>(nSource)];
    }
}

void CGraphWindow::OnPaint()
{
    // The paint DC must be made before any early return: its BeginPaint validates the window, and
    // without that Windows would keep sending paint messages.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CDC memDC;
    CBitmap bitmap;
    if (!memDC.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height()))
        return;
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    drawGraph(&memDC, rcClient, measureTexts(&memDC));
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, as it was declared later, and GDI cannot delete a
    // bitmap still selected into a DC; so the old one goes back first.
    memDC.SelectObject(pOldBitmap);
}

GraphTextSizes CGraphWindow::measureTexts(CDC* pDC)
{
    // Column widths come from wide sample texts and not from the real ones, so the columns stay in
    // place while values change. The font must be selected first, or the extents would be those of
    // the DC's current font.
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    GraphTextSizes sizes;
    sizes.m_trendLabel = pDC->GetTextExtent(L"WWWWWW(99)");
    sizes.m_trendWideLabel = pDC->GetTextExtent(L"VQ9:WWWWWW(99)");
    sizes.m_trendValue = pDC->GetTextExtent(L"-9999.9999");
    sizes.m_waveLabel = pDC->GetTextExtent(L"U3 ");
    sizes.m_waveValue = pDC->GetTextExtent(L"9999.9999");
    sizes.m_barScale = pDC->GetTextExtent(L"9999.9999WWW");
    sizes.m_barOrder = pDC->GetTextExtent(L"99");
    pDC->SelectObject(pOldFont);
    return sizes;
}

void CGraphWindow::drawGraph(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes)
{
    // Opaque mode fills the gaps of dotted pens and the ground behind texts with the background
    // colour, so whatever is drawn later covers what lies under it.
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(m_crBack);
    pDC->SetViewportOrg(0, 0);
    pDC->FillSolidRect(&rcClient, m_crBack);
    // The grid goes down before the traces so that they stay on top. Bars are left out because
    // drawBarGrid draws their lines inside the plot area.
    if (m_nGridMode != eGrid_None && m_nKind != eKind_Bar)
        drawGrid(pDC, rcClient);
    switch (m_nKind)
    {
    case eKind_Trend:
        drawTrend(pDC, rcClient, sizes);
        break;
    case eKind_Wave:
        drawWave(pDC, rcClient, sizes);
        break;
    default:
        drawBar(pDC, rcClient, sizes);
        break;
    }
}

CPoint CGraphWindow::valueToPoint(const CRect& rcClient, float x, float v, float hi, float lo) const
{
    const int nWidth = rcClient.Width();
    const int nHeight = rcClient.Height();
    CPoint pt(rcClient.left, rcClient.top + nHeight / 2);
    // A zero span would divide by zero, so the point then stays on the left edge. With width 500,
    // start 0 and span 100, x = 30 gives pixel 150.
    if (m_fXSpan != 0.0f)
        pt.x = rcClient.left + static_cast<int>((static_cast<double>(x) - m_fXStart) * nWidth / m_fXSpan);

    // The difference is taken in double, so two large float limits of opposite sign do not
    // overflow.
    const double dRange = static_cast<double>(hi) - lo;
    if (isNoData(v))
    {
        // The test v > 0 is false for NaN, so NaN goes below the window together with negative
        // no-data codes.
        pt.y = v > 0 ? rcClient.top - kFarOutside : rcClient.bottom + kFarOutside;
    }
    else if (std::isfinite(dRange) && dRange != 0.0)
    {
        // For v = 50 on a scale of 100 to -100 and height 200 this is 150 * 200 / 200 = 150, so
        // the point stands 150 pixels above the bottom.
        const double dHeight = (static_cast<double>(v) - lo) * nHeight / dRange;
        if (std::isnan(dHeight))
            pt.y = rcClient.bottom + kFarOutside;
        else
            pt.y = rcClient.bottom - static_cast<int>(std::clamp(dHeight, -1.0 * kFarOutside, 1.0 * (nHeight + kFarOutside)));
    }
    // A scale without height leaves the point on the vertical middle.
    return pt;
}

void CGraphWindow::drawGrid(CDC* pDC, const CRect& rcClient)
{
    CPen penEdge(PS_SOLID, 1, m_crGrid);
    CPen penInner(m_nGridMode == eGrid_Dotted ? PS_DOT : PS_SOLID, 1, m_crGrid);
    CPen* pOldPen = pDC->SelectObject(&penEdge);
    const int nWidth = rcClient.Width();
    const int nHeight = rcClient.Height();
    // The division count is tested before it is used as a divisor. Lines are spread over height -
    // 1 so that the last falls on the bottom pixel row: height 101 with 4 divisions gives 0, 25,
    // 50, 75 and 100.
    for (int k = 0; m_nYDiv > 0 && k <= m_nYDiv; ++k)
    {
        const int y = rcClient.top + static_cast<int>(static_cast<float>(k * (nHeight - 1)) / m_nYDiv + 0.5f);
        // The top and bottom lines stay solid even in dotted mode.
        pDC->SelectObject(k == 0 || k == m_nYDiv ? &penEdge : &penInner);
        pDC->MoveTo(rcClient.left, y);
        pDC->LineTo(rcClient.right, y);
    }
    // The inner lines stand at the exact divisions of the span, so none lands on the right edge.
    pDC->SelectObject(&penInner);
    for (int k = 1; k < m_nXDiv; ++k)
    {
        const int x = rcClient.left + k * nWidth / m_nXDiv;
        pDC->MoveTo(x, rcClient.top);
        pDC->LineTo(x, rcClient.bottom);
    }
    // The local pens are deleted on return, so neither may still be selected then.
    pDC->SelectObject(pOldPen);
}

void CGraphWindow::drawPolyline(CDC* pDC, const TraceInfo& trace, const std::vector<CPoint>& points)
{
    if (points.empty())
        return;
    CPen pen(trace.m_nPenStyle, trace.m_nPenWidth, trace.m_crColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // LineTo leaves out its end pixel, so a list of one point draws nothing.
    pDC->MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        pDC->LineTo(points[i]);
    pDC->SelectObject(pOldPen);
}

void CGraphWindow::drawTrend(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes)
{
    // Samples are placed by their position in the queue, the oldest at the left edge, so a start
    // set from outside is reset here at each draw. Samples beyond the span fall to the right of
    // the window.
    m_fXStart = 0.0f;
    for (const auto& [nId, trace] : m_mapTrace)
    {
        if (!trace.m_bVisible || nId < 0 || nId >= TREND_CHANNEL_COUNT || m_TrendData[nId].empty())
            continue;
        // Upper 100 and lower -100 give a margin of 200 * 0.05 = 10, so the trace is drawn on 110
        // to -110 and a value at the limit stays clear of the edge. The scale texts still show the
        // limits without the margin.
        const double dMargin = (static_cast<double>(trace.m_fUpper) - trace.m_fLower) * kTrendHeadroom;
        const float hi = static_cast<float>(trace.m_fUpper + dMargin);
        const float lo = static_cast<float>(trace.m_fLower - dMargin);
        const std::deque<float>& queue = m_TrendData[nId];
        std::vector<CPoint> points;
        for (size_t i = 0; i < queue.size(); ++i)
            points.push_back(valueToPoint(rcClient, static_cast<float>(i), queue[i], hi, lo));
        drawPolyline(pDC, trace, points);
    }
    if (m_bShowText == 1)
        drawTexts(pDC, layoutTrendText(rcClient, sizes));
}

void CGraphWindow::drawWave(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes)
{
    // Unlike drawTrend, this leaves m_fXStart alone, so a start set by the owner shifts the waves.
    // Samples past GRAPH_WAVE_SAMPLES are not drawn.
    for (const auto& [nId, trace] : m_mapTrace)
    {
        if (!trace.m_bVisible || nId < 0 || nId >= WAVE_CHANNEL_COUNT || m_WaveData[nId].empty())
            continue;
        const std::vector<float>& samples = m_WaveData[nId];
        const size_t nCount = std::min(samples.size(), static_cast<size_t>(GRAPH_WAVE_SAMPLES));
        std::vector<CPoint> points;
        for (size_t i = 0; i < nCount; ++i)
            points.push_back(valueToPoint(rcClient, static_cast<float>(i), samples[i], trace.m_fUpper, trace.m_fLower));
        drawPolyline(pDC, trace, points);
    }
    if (m_bShowText == 1)
        drawTexts(pDC, layoutWaveText(rcClient, sizes));
}

void CGraphWindow::drawTexts(CDC* pDC, const std::vector<GraphText>& texts)
{
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    const COLORREF crOldText = pDC->SetTextColor(m_crText);
    for (const GraphText& text : texts)
    {
        // DrawText takes a rectangle it may change, so it gets a copy and the laid-out list stays
        // const.
        CRect rc = text.m_rect;
        pDC->SetTextColor(text.m_crColor);
        pDC->DrawText(text.m_strText, &rc, text.m_nFormat);
    }
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);
}

std::vector<GraphText> CGraphWindow::layoutTrendText(const CRect& rcClient, const GraphTextSizes& sizes)
{
    std::vector<GraphText> texts;
    // Slot 0 supplies the fallback driver and the update interval; without it the trend has no
    // texts at all, though its lines are still drawn.
    CEquipment* pFirst = LookupEquipment(0, kClassName, L"drawTrendText");
    if (!pFirst)
        return texts;
    CConfigData& config = *DisplayConfigData();
    const TrendSetting& trend = config.m_ViewSetting.m_Trend;
    const bool bSeveral = config.m_mapEquipment.size() > 1;
    // With more than one instrument each label gets a "VQn:" prefix, so the label column must be
    // the wider one, or labels would run into the values.
    const int nLabelWidth = bSeveral ? sizes.m_trendWideLabel.cx : sizes.m_trendLabel.cx;
    const int nValueWidth = sizes.m_trendValue.cx;
    const int nLine = sizes.m_trendValue.cy;
    CRect rcTop(rcClient.left, rcClient.top, rcClient.right, rcClient.top + nLine);
    CRect rcBottom(rcClient.left, rcClient.bottom - nLine, rcClient.right, rcClient.bottom);

    // Kept outside the loop on purpose of the fallback: a trace whose slot has no instrument uses
    // the driver of the trace before it, or that of slot 0 if it comes first.
    CEquipment* pDriver = pFirst;
    for (const auto& [nId, trace] : m_mapTrace)
    {
        if (!trace.m_bVisible || nId < 0 || nId >= TREND_CHANNEL_COUNT)
            continue;
        // The slot also indexes m_ValueItem below, so a number out of range must become 0 before
        // that.
        int nSlot = trend.m_nVQID[nId];
        if (nSlot < 0 || nSlot >= VIEW_SLOT_COUNT)
            nSlot = 0;
        if (CEquipment* pSlotDriver = FindEquipment(nSlot))
            pDriver = pSlotDriver;
        // The list is fetched once and then reused by later traces and later paints, until it is
        // emptied, as Create does for a trend window.
        if (m_FunctionList.empty())
            pDriver->GetFunctionList(m_FunctionList, kFunctionCategoryNumeric);
        std::vector<CString> elements;
        std::vector<CString> orders;
        pDriver->GetElementList(elements, 1);
        pDriver->GetOrderList(orders, 1);

        const int nFunction = trend.m_nFunction[nId];
        const bool bFunction = nFunction >= 0 && nFunction < static_cast<int>(m_FunctionList.size());
        const CString strFunction = bFunction ? m_FunctionList[static_cast<size_t>(nFunction)].m_pszName : L"";
        const CString strUnit = bFunction ? m_FunctionList[static_cast<size_t>(nFunction)].m_pszUnit : L"";
        CString strElement = entryOr(elements, trend.m_nElement[nId]);
        if (strElement == kSigmaText)
            strElement = kSigmaLabel;
        // The array holds plain pointers, but strFunction is a CString, so the comparison is by
        // text and not by address.
        if (std::find(std::begin(kFunctionsWithoutElement), std::end(kFunctionsWithoutElement), strFunction) !=
            std::end(kFunctionsWithoutElement))
            strElement.Empty();
        const CString strOrder = entryOr(orders, trend.m_nOrder[nId]);

        // For slot 1, function "U", element "1" and order "3", the label is "VQ2:U1(3)" with
        // several instruments and "U1(3)" with one; an empty or total order drops the brackets.
        CString strLabel;
        if (bSeveral)
            strLabel.Format(L"VQ%d:", nSlot + 1);
        if (strOrder.IsEmpty() || strOrder == kOrderTotalText)
            strLabel.AppendFormat(L"%s%s", strFunction, strElement);
        else
            strLabel.AppendFormat(L"%s%s(%s)", strFunction, strElement, strOrder);

        // There is one item per slot, and traces may share a slot, so function and element are set
        // anew for each trace before the item is passed to FormatValue.
        ValueFormatItem& item = m_ValueItem[nSlot];
        item.m_nFunction = nFunction;
        item.m_nElement = trend.m_nElement[nId];
        const CString strUpper = pDriver->FormatValue(trace.m_fUpper, item.m_nFunction, item, kValueFormatMask);
        const CString strLower = pDriver->FormatValue(trace.m_fLower, item.m_nFunction, item, kValueFormatMask);

        addScaleLines(texts, rcTop, rcBottom, {strLabel, strUpper, strLower, strUnit}, nLabelWidth, nValueWidth,
                      trace.m_crColor);
    }

    SetupParam setup;
    setup.m_nMask = 0xFFFF;
    pFirst->GetSetup(setup);
    CString strTime;
    // One division holds 100 / 10 = 10 samples, so an update interval of 0.5 gives "5.0 sec/div".
    strTime.Format(L"%.1f sec/div", static_cast<double>(setup.m_fUpdateInterval * 100.0f / 10.0f));
    texts.push_back({strTime, CRect(rcClient.left, rcClient.bottom - nLine, rcClient.right, rcClient.bottom), kWhite,
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER});
    return texts;
}

std::vector<GraphText> CGraphWindow::layoutWaveText(const CRect& rcClient, const GraphTextSizes& sizes)
{
    std::vector<GraphText> texts;
    const int nSlot = ShownEquipmentSlot();
    // The upper bound matters because nSlot later indexes the wave settings, which are kept per
    // view slot.
    if (!LookupEquipment(nSlot, kClassName, L"drawWaveText") || nSlot >= VIEW_SLOT_COUNT)
        return texts;
    const int nLabelWidth = sizes.m_waveLabel.cx;
    const int nValueWidth = sizes.m_waveValue.cx;
    const int nLine = sizes.m_waveValue.cy;
    CRect rcTop(rcClient.left, rcClient.top, rcClient.right, rcClient.top + nLine);
    CRect rcBottom(rcClient.left, rcClient.bottom - nLine, rcClient.right, rcClient.bottom);
    for (const auto& [nId, trace] : m_mapTrace)
    {
        if (!trace.m_bVisible)
            continue;
        const CString strLabel = nId >= 0 && nId < WAVE_CHANNEL_COUNT ? kWaveTraceNames[nId] : CString();
        // Even ids are voltages and odd ids currents. Testing for != 0 also holds for negative odd
        // ids, whose remainder is -1.
        const CString strUnit = nId % 2 != 0 ? L"A" : L"V";
        const CString strUpper = FormatMeasureValue(trace.m_fUpper, 4);
        const CString strLower = FormatMeasureValue(trace.m_fLower, 4);
        addScaleLines(texts, rcTop, rcBottom, {strLabel, strUpper, strLower, strUnit}, nLabelWidth, nValueWidth,
                      trace.m_crColor);
    }
    const WaveSetting& wave = DisplayConfigData()->m_ViewSetting.m_Wave[nSlot];
    CString strTime;
    // The observed time is spread over the ten divisions Create sets. The division is a
    // whole-number one, so 25 shows as 2.
    strTime.Format(L"%d msec/div", static_cast<int>(static_cast<UINT>(wave.m_nObserve) / 10));
    texts.push_back({strTime, CRect(rcClient.left, rcClient.bottom - nLine, rcClient.right, rcClient.bottom), kWhite,
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER});
    return texts;
}

CRect CGraphWindow::barPlotArea(const CRect& rcClient, CSize scaleText)
{
    // The left margin holds the scale texts and the bottom 20 pixels the order numbers. The top
    // margin is one text height, which leaves room for the upper half of the label centred on the
    // plot's top edge.
    return CRect(rcClient.left + scaleText.cx, rcClient.top + scaleText.cy, rcClient.right - 5, rcClient.bottom - 20);
}

const BarSetting* CGraphWindow::shownBarRow() const
{
    CConfigData* pConfig = DisplayConfigData();
    const int nSlot = ShownEquipmentSlot();
    if (!pConfig || nSlot < 0 || nSlot >= VIEW_SLOT_COUNT)
        return nullptr;
    // The pointer leads into the live settings, so callers see changes at the next paint and must
    // not free it.
    return &pConfig->m_ViewSetting.m_Bar[nSlot];
}

void CGraphWindow::calcBarScale(int nTraceId, float& fUpper, float& fLower)
{
    const BarSetting* pRow = shownBarRow();
    double dRange = 0.0;
    // The ids and the function are checked before any array is indexed; functions 0 to 2 get a
    // computed scale, the rest take the branch below.
    if (pRow && nTraceId >= 0 && nTraceId < BAR_COUNT && pRow->m_nFunction[nTraceId] >= 0 &&
        pRow->m_nFunction[nTraceId] <= 2)
    {
        CConfigData& config = *DisplayConfigData();
        float fVoltage = 1.0f;
        float fCurrent = 1.0f;
        double dScaling = 1.0;
        config.GetVoltageRangeValue(pRow->m_nElement[nTraceId], &fVoltage);
        config.GetCurrentRangeValue(pRow->m_nElement[nTraceId], &fCurrent, &dScaling);
        switch (pRow->m_nFunction[nTraceId])
        {
        case 0:
            dRange = 1.4 * fVoltage;
            break;
        case 1:
            dRange = 1.4 * fCurrent;
            break;
        default:
            dRange = 2.0 * fVoltage * fCurrent * dScaling;
            break;
        }
    }
    else
    {
        // Phases and the like keep the scale the view gave the first trace.
        if (!m_mapTrace.empty())
        {
            // With no trace entered the arguments keep what the caller put in, so callers must
            // initialise them, as drawBar and layoutBarText do with 0.
            fUpper = m_mapTrace.begin()->second.m_fUpper;
            fLower = m_mapTrace.begin()->second.m_fLower;
        }
        return;
    }
    // Finds the first power of ten strictly above the range. A voltage range of 300 gives 1.4 *
    // 300 = 420, so the decade is 3, and with zoom 1 the scale runs from 1000 down to 0.1. A range
    // of 0 stops at once at -8, and one that is not finite ends at kLargestDecade.
    int nDecade = -8;
    while (nDecade < kLargestDecade && !(std::pow(10.0, nDecade) > dRange))
        ++nDecade;
    const double dZoom = pRow->m_fVZoom[nTraceId];
    fUpper = static_cast<float>(dZoom * std::pow(10.0, nDecade));
    // The lower end lies four decades down; barTop's factor of 0.25 per decade and the five log
    // labels in layoutBarText depend on this distance.
    fLower = static_cast<float>(dZoom * std::pow(10.0, nDecade - 4));
}

int CGraphWindow::barTop(const CRect& rcPlot, float v, float fUpper, float fLower, int nScaleType) const
{
    const int nHeight = rcPlot.Height();
    const int nMiddle = rcPlot.top + nHeight / 2;
    // Values at or beyond the ends are settled first, so on a positive log scale the logarithm
    // below gets a positive v.
    if (v <= fLower)
        return rcPlot.bottom;
    if (v >= fUpper)
        return rcPlot.top;
    double y = 0.0;
    // A quarter of the height per decade: on 1000 to 0.1, v = 10 lies two decades above the lower
    // end and so reaches half the height.
    if (nScaleType == kLogScale)
        y = rcPlot.bottom - (std::log10(static_cast<double>(v)) - std::log10(static_cast<double>(fLower))) * nHeight * 0.25 + 0.5;
    else if (fLower >= 0.0f)
        y = rcPlot.bottom - static_cast<double>(v) / fUpper * nHeight + 0.5;
    else
        y = nMiddle - static_cast<double>(v) / fUpper * nHeight * 0.5 + 0.5;
    // The logarithm of a negative number is NaN, which clamp would pass on to the cast, where the
    // result is undefined.
    if (std::isnan(y))
        return rcPlot.bottom;
    return static_cast<int>(std::clamp(y, static_cast<double>(rcPlot.top), static_cast<double>(rcPlot.bottom)));
}

void CGraphWindow::drawBar(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes)
{
    // Frame, marks and scale texts come first, then the grid, then the bars, so bars cover the
    // lines behind them.
    drawBarFrame(pDC, rcClient, sizes);
    const CRect rcPlot = barPlotArea(rcClient, sizes.m_barScale);
    drawBarGrid(pDC, rcPlot);
    const BarSetting* pRow = shownBarRow();
    // Both ends count, so orders 1 to 50 make 50 bars. Reversed ends or no settings row give 0 or
    // less, and the return below then prevents the division by zero and any use of a null pRow.
    const int nBars = pRow ? pRow->m_nEndOrder - pRow->m_nStartOrder + 1 : 0;
    if (m_BarData.empty() || nBars <= 0)
        return;
    const double dPitch = static_cast<double>(rcPlot.Width()) / nBars;
    // A bar takes six tenths of its pitch. The step is cut to whole pixels: width 205 with 10 bars
    // has pitch 20.5, step 20 and bar width 12, which leaves a few pixels free at the right.
    const int nBarWidth = static_cast<int>(dPitch / 10 * 6);
    const int nHalfWidth = nBarWidth / 2;
    const int nStep = static_cast<int>(dPitch);
    const int nMiddle = rcPlot.top + rcPlot.Height() / 2;
    for (const auto& [nId, trace] : m_mapTrace)
    {
        if (!trace.m_bVisible || nId < 0 || nId >= BAR_COUNT)
            continue;
        CBrush brush(trace.m_crColor);
        float fUpper = 0.0f;
        float fLower = 0.0f;
        calcBarScale(nId, fUpper, fLower);
        // The cast cuts toward zero, so this adds half a pitch and puts the first bar's centre in
        // the middle of its slot.
        int x = rcPlot.left - static_cast<int>(dPitch * -0.5);
        for (int k = pRow->m_nStartOrder; k <= pRow->m_nEndOrder; ++k, x += nStep)
        {
            // Index 0 holds the total, index k + 1 order k; a value the data lacks is 0.
            const int nIndex = k == 0 ? 0 : k + 1;
            float v = nIndex >= 0 && nIndex < static_cast<int>(m_BarData.size()) ? m_BarData[static_cast<size_t>(nIndex)] : 0.0f;
            if (isNoData(v))
                v = 0.0f;
            const int y = barTop(rcPlot, v, fUpper, fLower, pRow->m_nYScaleType[nId]);
            CRect rcBar(x - nHalfWidth, y, x - nHalfWidth + nBarWidth, rcPlot.bottom);
            // On a scale with negative values the bar hangs between the zero line and y; min and
            // max keep top above bottom for either sign, since a reversed rectangle would count as
            // empty.
            if (fLower < 0.0f)
                rcBar = CRect(x - nHalfWidth, std::min(nMiddle, y), x - nHalfWidth + nBarWidth, std::max(nMiddle, y));
            if (!rcBar.IsRectEmpty())
                pDC->FillRect(&rcBar, &brush);
        }
    }
}

void CGraphWindow::drawBarFrame(CDC* pDC, const CRect& rcClient, const GraphTextSizes& sizes)
{
    const CRect rcPlot = barPlotArea(rcClient, sizes.m_barScale);
    CPen pen(PS_SOLID, 1, m_crFrame);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The fifth point repeats the first to close the outline; a polyline leaves the inside
    // unfilled.
    const POINT outline[] = {{rcPlot.left, rcPlot.top},
                             {rcPlot.right, rcPlot.top},
                             {rcPlot.right, rcPlot.bottom},
                             {rcPlot.left, rcPlot.bottom},
                             {rcPlot.left, rcPlot.top}};
    pDC->Polyline(outline, static_cast<int>(std::size(outline)));
    pDC->SelectObject(pOldPen);
    if (m_bShowText != 1)
        return;
    std::vector<int> marks;
    // The layout must run before the marks are drawn because it fills them; the texts wait until
    // the mark lines are down so that they lie on top.
    const std::vector<GraphText> texts = layoutBarText(rcClient, sizes, marks);
    CPen penMark(PS_DOT, 1, m_crScale);
    pOldPen = pDC->SelectObject(&penMark);
    for (int x : marks)
    {
        pDC->MoveTo(x, rcPlot.bottom);
        pDC->LineTo(x, rcPlot.top);
    }
    pDC->SelectObject(pOldPen);
    drawTexts(pDC, texts);
}

void CGraphWindow::drawBarGrid(CDC* pDC, const CRect& rcPlot)
{
    const BarSetting* pRow = shownBarRow();
    if (!pRow)
        return;
    CPen penSolid(PS_SOLID, 1, kWhite);
    CPen penDotted(PS_DOT, 1, kWhite);
    CPen* pOldPen = pDC->SelectObject(&penSolid);
    const int nHeight = rcPlot.Height();
    for (const auto& entry : m_mapTrace)
    {
        const int nId = entry.first;
        if (nId < 0 || nId >= BAR_COUNT)
            continue;
        for (int k = 1; k <= 3; ++k)
        {
            // Three lines at the quarters of the height, which on a log scale are the decade
            // borders. The middle one is dotted on a linear scale, where it can stand for zero.
            const int y = static_cast<int>(rcPlot.bottom - nHeight * k * 0.25 + 0.5);
            pDC->SelectObject(k == 2 && pRow->m_nYScaleType[nId] != kLogScale ? &penDotted : &penSolid);
            pDC->MoveTo(rcPlot.left, y);
            pDC->LineTo(rcPlot.right, y);
        }
    }
    pDC->SelectObject(pOldPen);
}

std::vector<GraphText> CGraphWindow::layoutBarText(const CRect& rcClient, const GraphTextSizes& sizes,
                                                   std::vector<int>& marks)
{
    std::vector<GraphText> texts;
    // Cleared before the early returns, so a caller that reuses its vector gets no marks from an
    // earlier layout.
    marks.clear();
    const int nSlot = ShownEquipmentSlot();
    CEquipment* pDriver = LookupEquipment(nSlot, kClassName, L"drawBarText");
    const BarSetting* pRow = shownBarRow();
    if (!pDriver || !pRow)
        return texts;
    std::vector<BarScaleRow> defaults;
    pDriver->GetBarScaleDefault(defaults);
    const CRect rcPlot = barPlotArea(rcClient, sizes.m_barScale);
    const int nHeight = rcPlot.Height();
    const int nTextHeight = sizes.m_barScale.cy;
    auto label = [&](const CString& strText, int y) {
        // The text is centred on the height it names, so half of it stands above y and half below.
        const int nTop = y - nTextHeight / 2;
        texts.push_back({strText, CRect(rcClient.left + 5, nTop, rcClient.left + 5 + sizes.m_barScale.cx, nTop + nTextHeight),
                         m_crScale, kTopLeftLine});
    };

    for (const auto& [nId, trace] : m_mapTrace)
    {
        if (!trace.m_bVisible || nId < 0 || nId >= BAR_COUNT)
            continue;
        const int nFunction = pRow->m_nFunction[nId];
        const bool bDefault = nFunction >= 0 && nFunction < static_cast<int>(defaults.size());
        const BarScaleRow scale = bDefault ? defaults[static_cast<size_t>(nFunction)] : BarScaleRow{};
        const CString strUnit = scale.m_szUnit;
        CString strText;
        if (pRow->m_nYScaleType[nId] == kLogScale)
        {
            float fUpper = 0.0f;
            float fLower = 0.0f;
            calcBarScale(nId, fUpper, fLower);
            for (int k = 0; k <= 4; ++k)
            {
                // Each step down is one decade and a quarter of the plot height: an upper end of
                // 1000 gives 1000, 100, 10, 1 and 0.1, in line with the positions barTop computes.
                strText = FormatMeasureValue(static_cast<float>(fUpper / std::pow(10.0, k)), 6) + strUnit;
                label(strText, k == 4 ? rcPlot.bottom : rcPlot.top + static_cast<int>(nHeight * 0.25 * k));
            }
        }
        else
        {
            strText.Format(L"%.1f%s", scale.m_dUpper, strUnit);
            label(strText, rcPlot.top);
            strText.Format(L"%.1f%s", scale.m_dLower, strUnit);
            label(strText, rcPlot.bottom);
            strText.Format(L"0.0%s", strUnit);
            label(strText, static_cast<int>(rcPlot.top + nHeight * 0.5));
        }
    }

    const int nBars = pRow->m_nEndOrder - pRow->m_nStartOrder + 1;
    if (nBars <= 0)
        return texts;
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    // This must stay the same whole-pixel step as in drawBar, or the order numbers would drift
    // away from the bars along the axis.
    const int nStep = static_cast<int>(static_cast<double>(rcPlot.Width()) / nBars);
    CRect rcOrder(rcPlot.left, rcPlot.bottom, rcPlot.left + sizes.m_barOrder.cx, rcClient.bottom);
    for (int k = pRow->m_nStartOrder; k <= pRow->m_nEndOrder; ++k, rcOrder.OffsetRect(nStep, 0))
    {
        const CString strOrder = entryOr(orders, k);
        const int nOrder = orderNumber(strOrder);
        // Numbering every bar would crowd the axis, so order 1 and the multiples of ten get a
        // number and a mark: 1, 10, 20 and so on. The test for 0 is needed because 0 % 10 is 0 as
        // well.
        if (nOrder == 1 || (nOrder != 0 && nOrder % 10 == 0))
        {
            marks.push_back(rcOrder.CenterPoint().x);
            texts.push_back({strOrder, rcOrder, m_crScale, DT_SINGLELINE | DT_CENTER});
        }
    }
    return texts;
}
