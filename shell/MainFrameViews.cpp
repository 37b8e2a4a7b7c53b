// The main frame's commands on the measurement views: open or close a kind, cascade and tile,
// open a view's setup dialog, save the waveform as CSV, and ask the views before a step change;
// and its help commands, which the assistant pane carries out.
#include "shell/MainFrame.h"

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/CmdUI.h"
#include "framework/MDIChildWnd.h"
#include "framework/View.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Pairs a command with the view kind it acts on. No command stands twice in a table, so the first
// match of a lookup is the only one.
struct ViewCommandRow
{
    UINT m_nCommand;
    int m_nKind;
};
// The view toggles of the toolbar.
const ViewCommandRow kViewToggles[] = {
    {ID_VIEW_NUMERIC, eMeasureViewKind_Numeric}, {ID_VIEW_NUMERICLIST, eMeasureViewKind_NumericList},
    {ID_VIEW_NUMERICMATRIX, eMeasureViewKind_NumericMatrix}, {ID_VIEW_WAVE, eMeasureViewKind_Wave},
    {ID_VIEW_TREND, eMeasureViewKind_Trend}, {ID_VIEW_BAR, eMeasureViewKind_Bar},
};
// The setup and save menu items: each needs its kind's view open.
const ViewCommandRow kViewMenuItems[] = {
    {ID_SETUP_NUMERIC, eMeasureViewKind_Numeric},
    {ID_SETUP_NUMERIC_DETAIL, eMeasureViewKind_Numeric},
    {ID_SETUP_NUMERIC_ITEM, eMeasureViewKind_Numeric},
    {ID_SETUP_NUMERICLIST, eMeasureViewKind_NumericList},
    {ID_SETUP_NUMERICMATRIX, eMeasureViewKind_NumericMatrix},
    {ID_SETUP_WAVE, eMeasureViewKind_Wave},
    {ID_SETUP_TREND, eMeasureViewKind_Trend},
    {ID_SETUP_BAR, eMeasureViewKind_Bar},
    {ID_SAVE_NUMERIC, eMeasureViewKind_Numeric},
    {ID_SAVE_NUMERICLIST, eMeasureViewKind_NumericList},
    {ID_SAVE_NUMERICMATRIX, eMeasureViewKind_NumericMatrix},
    {ID_SAVE_TREND, eMeasureViewKind_Trend},
    {ID_SAVE_BAR, eMeasureViewKind_Bar},
    {ID_SAVE_WAVE, eMeasureViewKind_Wave},
};

// N is taken from the table passed in, so one function searches tables of different lengths. A
// command without a row gives -1, which the callers must test before they use the kind as a shift
// count or pass it on.
template <size_t N>
int kindOfCommand(const ViewCommandRow (&rows)[N], UINT nCommand)
{
    for (const ViewCommandRow& row : rows)
    {
        if (row.m_nCommand == nCommand)
            return row.m_nKind;
    }
    return -1;
}

// Kind k owns bit 1 << k of the mask, so kind 2 is tested with 4. nKind must not be negative.
bool isOpen(int nKind)
{
    return (VxGetShellApp()->m_nOpenMeasureViews & (1 << nKind)) != 0;
}

// Asks the first view of the kind to open its setup at nPage, which travels in the message's
// lParam. The message is posted, so the menu command returns before the view handles it. With no
// such view open nothing happens.
void postSetupRequest(int nKind, int nPage)
{
    if (CView* pView = VxGetShellApp()->GetView(eAssistStep_Measure, nKind, 0))
        pView->PostMessage(eMessage_OpenSetupDialog, 0, nPage);
}
}

// Computes the fixed tile layout in coordinates that start at the client area's own corner. Each
// right or bottom tile takes the total minus its neighbour, so an odd pixel goes there and no gap
// is left: a width of 1001 splits into 500 and 501. Without harmonics only Numeric, NumericMatrix
// and Trend are assigned, so a caller must not use the other entries.
TileRectangles TileMeasureViews(const CSize& sizeClient, bool bHarmonics)
{
    TileRectangles rects;
    const int W = sizeClient.cx;
    const int H = sizeClient.cy;
    if (!bHarmonics)
    {
        rects[eMeasureViewKind_Numeric] = CRect(CPoint(0, 0), CSize(W / 2, H));
        rects[eMeasureViewKind_NumericMatrix] = CRect(CPoint(W / 2, 0), CSize(W - W / 2, H / 2));
        rects[eMeasureViewKind_Trend] = CRect(CPoint(W / 2, H / 2), CSize(W - W / 2, H - H / 2));
        return rects;
    }
    // For 1001 x 601: a = 250 and wr = 751, split into b = 375 and 376; h = 300 and hr = 301,
    // split into c = 150 and 151. The list fills the left quarter, Numeric the upper right, and
    // the other four share the lower right in two rows of two.
    const int a = W / 4;
    const int wr = W - a;
    const int b = wr / 2;
    const int h = H / 2;
    const int hr = H - h;
    const int c = hr / 2;
    rects[eMeasureViewKind_NumericList] = CRect(CPoint(0, 0), CSize(a, H));
    rects[eMeasureViewKind_Numeric] = CRect(CPoint(a, 0), CSize(wr, h));
    rects[eMeasureViewKind_NumericMatrix] = CRect(CPoint(a, h), CSize(b, c));
    rects[eMeasureViewKind_Trend] = CRect(CPoint(a + b, h), CSize(wr - b, c));
    rects[eMeasureViewKind_Bar] = CRect(CPoint(a, h + c), CSize(b, hr - c));
    rects[eMeasureViewKind_Wave] = CRect(CPoint(a + b, h + c), CSize(wr - b, hr - c));
    return rects;
}

// Asks the views of the current step one after another and stops at the first answer other than 1,
// so the views after a refusal are not asked. SendMessage is needed because the answer decides the
// result. With no open view, or on a step not handled here, the change is allowed.
bool CMainFrame::queryStepChange()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    std::vector<CView*> views;
    if (pApp->m_nAssistStep == eAssistStep_Setting)
    {
        if (CView* pView = pApp->GetView(eAssistStep_Setting, 0, 0))
            views.push_back(pView);
    }
    else if (pApp->m_nAssistStep == eAssistStep_Measure)
    {
        // False leaves out the item pane of the numeric list; its head pane answers for both.
        views = pApp->GetMeasureViews(kAllMeasureViewKinds, false);
    }
    for (CView* pView : views)
    {
        if (pView->SendMessage(eMessage_QueryStepChange) != 1)
            return false;
    }
    return true;
}

// The bit in m_nOpenMeasureViews decides the direction, the same bit that OnUpdateViewToggle shows
// as the check mark.
void CMainFrame::toggleView(int nKind)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    if (isOpen(nKind))
        pApp->closeMeasureView(nKind);
    else
        pApp->openStepView(eAssistStep_Measure, nKind);
}

void CMainFrame::OnViewNumeric()
{
    toggleView(eMeasureViewKind_Numeric);
}

void CMainFrame::OnViewList()
{
    toggleView(eMeasureViewKind_NumericList);
}

void CMainFrame::OnViewMatrix()
{
    toggleView(eMeasureViewKind_NumericMatrix);
}

void CMainFrame::OnViewWave()
{
    toggleView(eMeasureViewKind_Wave);
}

void CMainFrame::OnViewTrend()
{
    toggleView(eMeasureViewKind_Trend);
}

void CMainFrame::OnViewBar()
{
    toggleView(eMeasureViewKind_Bar);
}

// Sets the state of one toggle by the first rule that fits its kind. Numeric is locked only during
// a measurement with auto-saving on. The kinds outside kPlainViewKinds need a master with
// harmonics, and Wave, once that is met, also needs m_bWaveAtStart while measuring.
void CMainFrame::OnUpdateViewToggle(CCmdUI* pCmdUI)
{
    const int nKind = kindOfCommand(kViewToggles, pCmdUI->m_nID);
    if (nKind < 0)
        return;
    const bool bMeasuring = m_nMeasureState == eMeasureState_Measuring;
    bool bEnabled = true;
    if (nKind == eMeasureViewKind_Numeric)
        bEnabled = !(bMeasuring && VxGetShellApp()->m_ConfigData.m_ViewSetting.m_nAutoSaving != 0);
    else if (!(kPlainViewKinds & (1 << nKind)) && !masterHasHarmonics())
        bEnabled = false;
    else if (nKind == eMeasureViewKind_Wave && bMeasuring && !m_bWaveAtStart)
        bEnabled = false;
    pCmdUI->Enable(bEnabled);
    // A disabled toggle keeps the check it showed.
    if (bEnabled)
        pCmdUI->SetCheck(isOpen(nKind) ? 1 : 0);
}

void CMainFrame::OnWindowCascade()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

// Uses the fixed layout of TileMeasureViews only when exactly the kinds it places are open;
// otherwise Windows tiles whatever is there.
void CMainFrame::OnWindowTile()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    const bool bHarmonics = masterHasHarmonics();
    const int nConsidered = bHarmonics ? kAllMeasureViewKinds : kPlainViewKinds;
    for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
    {
        if (nConsidered & (1 << k))
        {
            // Minimised or maximised frames go back to normal size first, because WM_MDITILE
            // leaves minimised children out and a maximised one would not fit its tile.
            if (CWnd* pFrame = measureViewFrame(k))
                pFrame->ShowWindow(SW_SHOWNORMAL);
        }
    }
    // The rectangle comes in screen coordinates; only its size is used, since the tiles count from
    // the client's corner.
    CRect rcClient;
    ::GetWindowRect(m_hWndMDIClient, &rcClient);
    // The masks must be equal, not just overlap: one of the considered kinds closed, or a further
    // kind still open, leads to the ordinary tiling.
    if (pApp->m_nOpenMeasureViews != nConsidered)
    {
        ::SendMessageW(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        return;
    }
    const TileRectangles rects = TileMeasureViews(rcClient.Size(), bHarmonics);
    for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
    {
        if (!(nConsidered & (1 << k)))
            continue;
        // A view closed in the meantime is passed over.
        if (CWnd* pFrame = measureViewFrame(k))
            pFrame->MoveWindow(&rects[k], TRUE);
    }
}

// Cascade and tile need at least one bit set in the mask of open views.
void CMainFrame::OnUpdateWindowArrange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(VxGetShellApp()->m_nOpenMeasureViews != 0);
}

void CMainFrame::OnViewSetting()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    CMDIChildWnd* pChild = MDIGetActive();
    CView* pActive = pChild ? pChild->GetActiveView() : nullptr;
    if (!pActive)
        return;
    // The item pane of the numeric list sends its setup to the head pane.
    if (pActive == pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 1))
        pActive = pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 0);
    // The active view must be found among the measurement views, so a page of another step gets no
    // message. The remembered page is sent whatever the kind of the view.
    for (CView* pView : pApp->GetMeasureViews(kAllMeasureViewKinds, false))
    {
        if (pView == pActive)
        {
            pView->PostMessage(eMessage_OpenSetupDialog, 0, pApp->m_nNumericSetupPage);
            return;
        }
    }
}

void CMainFrame::OnUpdateIdleOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nMeasureState == eMeasureState_Idle);
}

// Opens at page 0 but leaves m_nNumericSetupPage alone, so OnViewSetting still uses the page
// chosen last by the detail or item command.
void CMainFrame::OnSetupNumeric()
{
    postSetupRequest(eMeasureViewKind_Numeric, 0);
}

// Also stores the page, so that a later OnViewSetting opens there; the item command does the same
// with page 1.
void CMainFrame::OnSetupNumericDetail()
{
    VxGetShellApp()->m_nNumericSetupPage = 0;
    postSetupRequest(eMeasureViewKind_Numeric, 0);
}

void CMainFrame::OnSetupNumericItem()
{
    VxGetShellApp()->m_nNumericSetupPage = 1;
    postSetupRequest(eMeasureViewKind_Numeric, 1);
}

void CMainFrame::OnSetupNumericList()
{
    postSetupRequest(eMeasureViewKind_NumericList, 0);
}

void CMainFrame::OnSetupNumericMatrix()
{
    postSetupRequest(eMeasureViewKind_NumericMatrix, 0);
}

void CMainFrame::OnSetupWave()
{
    postSetupRequest(eMeasureViewKind_Wave, 0);
}

void CMainFrame::OnSetupTrend()
{
    postSetupRequest(eMeasureViewKind_Trend, 0);
}

void CMainFrame::OnSetupBar()
{
    postSetupRequest(eMeasureViewKind_Bar, 0);
}

// Makes the same lookup as the setup and save handlers, so an item is enabled only while its
// target exists. The test for -1 comes first and keeps an unknown command out of GetView.
void CMainFrame::OnUpdateViewOpen(CCmdUI* pCmdUI)
{
    const int nKind = kindOfCommand(kViewMenuItems, pCmdUI->m_nID);
    pCmdUI->Enable(nKind >= 0 && VxGetShellApp()->GetView(eAssistStep_Measure, nKind, 0) != nullptr);
}

// Sent rather than posted, so the command returns only after the view has handled the save.
void CMainFrame::OnSaveWaveCsv()
{
    if (CView* pView = VxGetShellApp()->GetView(eAssistStep_Measure, eMeasureViewKind_Wave, 0))
        pView->SendMessage(eMessage_SaveWaveCsv);
}

// Saving needs an open Wave view and waveform data in the current slot. The order of the tests
// matters: the slot is checked against 0 and MEASURE_SLOT_COUNT before it indexes m_Measure.
void CMainFrame::OnUpdateSaveWaveCsv(CCmdUI* pCmdUI)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    const int nSlot = pApp->m_nMeasureEquipment;
    pCmdUI->Enable(pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Wave, 0) != nullptr && nSlot >= 0 &&
                   nSlot < MEASURE_SLOT_COUNT && !m_Measure[nSlot].m_vecWave.empty());
}

void CMainFrame::OnHelpUser()
{
    m_wndAssistant.OnHelpUser();
}

void CMainFrame::OnHelpUserF1()
{
    m_wndAssistant.OnHelpUserf1();
}
