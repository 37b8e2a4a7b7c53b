/*
 * Runs a form whose hidden area control is the single source for the place of the graph windows.
 * OnInitialUpdate creates the windows hidden; later OnSize stretches the area control and
 * layoutGraph divides it among the windows that lastGraph asks for. Frame messages enter through
 * WindowProc, which passes the work to the derived view's virtual methods. For stored settings the
 * order is exchange, then repair, then apply.
 */
#include "pages/MeasureGraphView.h"

#include "core/AppServices.h"
#include "core/PrivateMessages.h"
#include "display/EquipmentLookup.h"
#include "framework/Exceptions.h"
#include "resources/pages/GraphViewsResource.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"
#include "shell/VoltaryxDoc.h"

namespace
{

constexpr int kGraphGap = 3;  // pixels left free below each graph window

} // namespace

std::vector<CRect> StackedGraphRects(const CRect& rcArea, int nCount)
{
    // The early return for a count of 0 or less also keeps the division below from dividing by
    // zero.
    std::vector<CRect> rects;
    if (nCount <= 0)
        return rects;
    // The remainder stays unused at the bottom: an area from 0 to 302 with 3 graphs gives shares
    // of 100, so the rectangles run 0 to 97, 100 to 197 and 200 to 297.
    const int nHeight = rcArea.Height() / nCount;
    for (int k = 0; k < nCount; ++k)
    {
        const int nTop = rcArea.top + k * nHeight;
        rects.emplace_back(rcArea.left, nTop, rcArea.right, nTop + nHeight - kGraphGap);
    }
    return rects;
}

BEGIN_MESSAGE_MAP(CMeasureGraphView, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMeasureGraphView::CMeasureGraphView(UINT nIDTemplate, int nViewKind, UINT nTitleText, UINT nGraphId, int nGraphCount)
    : CFormView(nIDTemplate), m_nGraphCount(std::min(nGraphCount, GRAPH_WINDOW_MAX)), m_nViewKind(nViewKind),
      m_nTitleText(nTitleText), m_nGraphId(nGraphId)
{
}

void CMeasureGraphView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    setTitle();
    SetScaleToFitSize(GetTotalSize());
    const CRect rcArea = graphArea();
    for (int n = 0; n < m_nGraphCount; ++n)
    {
        m_Graph[n].Create(WS_VISIBLE, rcArea, this, m_nGraphId + static_cast<UINT>(n));
        m_Graph[n].ShowWindow(SW_HIDE);
    }
    // Size messages can arrive before the graph windows exist; until this is set OnSize adjusts
    // the area control but does no layout.
    m_bGraphsCreated = true;
}

CRect CMeasureGraphView::graphArea()
{
    CRect rcArea;
    if (CWnd* pArea = GetDlgItem(IDC_GRAPH_AREA))
    {
        pArea->GetWindowRect(&rcArea);
        ScreenToClient(&rcArea);
    }
    return rcArea;
}

void CMeasureGraphView::layoutGraph(int nLast)
{
    // An index becomes a count here, so nLast = -1 yields no rectangles and hides every graph
    // window.
    const std::vector<CRect> rects = StackedGraphRects(graphArea(), nLast + 1);
    for (int k = 0; k < m_nGraphCount; ++k)
    {
        if (!m_Graph[k].GetSafeHwnd())
            continue;
        if (k < static_cast<int>(rects.size()))
        {
            const CRect& rc = rects[static_cast<size_t>(k)];
            m_Graph[k].MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
            m_Graph[k].ShowWindow(SW_SHOW);
        }
        else
        {
            m_Graph[k].ShowWindow(SW_HIDE);
        }
    }
}

void CMeasureGraphView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    CWnd* pArea = GetDlgItem(IDC_GRAPH_AREA);
    if (!pArea)
        return;
    CRect rcArea = graphArea();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The top left corner stays and the other edges follow the client area. This has to precede
    // layoutGraph, which reads the control's rectangle again.
    pArea->MoveWindow(rcArea.left, rcArea.top, rcClient.right - rcArea.left, rcClient.bottom - rcArea.top, TRUE);
    if (m_bGraphsCreated)
        layoutGraph(lastGraph());
}

void CMeasureGraphView::saveViewScreen()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    if (CMainFrame* pFrame = pApp ? pApp->GetMainFrame() : nullptr)
        pFrame->SaveViewScreen(m_nViewKind);
}

bool CMeasureGraphView::isMeasuring()
{
    const CAppServices* pApp = VxGetApp();
    return pApp && pApp->GetMeasureState() == 1;
}

ViewSetting* CMeasureGraphView::shownViewSetting(int& nSlot)
{
    CConfigData* pConfig = DisplayConfigData();
    // The slot is handed out even when the result is null, so callers must test the pointer before
    // using nSlot as an index.
    nSlot = ShownEquipmentSlot();
    if (!pConfig || nSlot < 0 || nSlot >= VIEW_SLOT_COUNT)
        return nullptr;
    return &pConfig->m_ViewSetting;
}

void CMeasureGraphView::setTitle()
{
    if (auto* pDoc = dynamic_cast<CVoltaryxDoc*>(GetDocument()))
        pDoc->SetTitleText(m_nTitleText);
}

void CMeasureGraphView::storeOrLoadViewSetting(CArchive* pArchive, bool bLoad)
{
    // An archive opened for the other direction is refused, since exchangeViewSetting follows the
    // archive's own direction and would otherwise load during a store request.
    if (!pArchive || pArchive->IsStoring() == (bLoad ? TRUE : FALSE))
        return;
    bool bWhole = true;
    try
    {
        exchangeViewSetting(*pArchive);
    }
    catch (CException* e)
    {
        e->Delete();
        bWhole = false;
    }
    if (!bLoad)
        return;
    // Fields read before an archive error have already replaced the old ones, so the repair is
    // needed for a partial record too.
    repairLoadedSetting();
    if (bWhole)
        applyLoadedSetting();
}

LRESULT CMeasureGraphView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_QueryStepChange:
        // The answer is 0 when the form's data exchange fails, unlike the fixed 1 of the other
        // cases.
        return UpdateData(TRUE);
    case eMessage_OpenSetupDialog:
        OnBnClickedButtonSetup();
        return 1;
    case eMessage_SaveViewScreen:
        saveViewScreen();
        return 1;
    case eMessage_StoreViewSetting:
        storeOrLoadViewSetting(reinterpret_cast<CArchive*>(lParam), false);
        return 1;
    case eMessage_LoadViewSetting:
        storeOrLoadViewSetting(reinterpret_cast<CArchive*>(lParam), true);
        return 1;
    case eMessage_ChangeLanguage:
        setTitle();
        return 1;
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}
