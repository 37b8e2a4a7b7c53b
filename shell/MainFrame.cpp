// The main frame's creation and its bars.
#include "shell/MainFrame.h"

#include <commctrl.h>

#include "core/ConfigData.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "drivers/Equipment.h"
#include "framework/Menu.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Builds the frame window and decides which of its bars the user sees. OnCreate makes the standard
// toolbar, the assistant pane, the step dialog bars and the two measurement toolbars, in that
// order, and then shows the bar of the Connect step. showStepDialogBar is the path for a change of
// step: it shows one dialog bar, records it in the application object and has showMeasureToolBar
// pick a measurement toolbar or none. The pointers to the two toolbars and their rebar are null
// while these do not exist, and the code that shows them tests for that.
constexpr int kAssistantWidth = 80;
// One more than the rows below: the Help step has no dialog bar, so a loop over the steps must
// accept null from GetStepDialogBar.
constexpr int kStepCount = 6;

// The template number serves twice, as the dialog resource and as the bar's control ID, so two
// rows must not share one.
struct StepBarRow
{
    int m_nStep;
    UINT m_nTemplate;
};
// The step dialog bars in the order they are made; a failed one leaves the later ones out.
const StepBarRow kStepBarRows[] = {
    {eAssistStep_Connect, IDD_DIALOGBAR_CONNECT}, {eAssistStep_Setting, IDD_DIALOGBAR_SETTING},
    {eAssistStep_Measure, IDD_DIALOGBAR_MEASURE}, {eAssistStep_File, IDD_DIALOGBAR_FILE},
    {eAssistStep_Exit, IDD_DIALOGBAR_EXIT},
};
}

// Some commands share an update handler on purpose: ID_MEASURE_UPDATE is enabled on the same terms
// as ID_MEASURE_START, and the view, setup and save commands use common handlers. A new command of
// such a group needs both its ON_COMMAND and its ON_UPDATE_COMMAND_UI entry.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_POWERBROADCAST()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_TOOLBAR_TEXT, &CMainFrame::OnToolBarText)
    ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &CMainFrame::OnToolbarDropDown)
    // Measurement and integration
    ON_COMMAND(ID_MEASURE_START, &CMainFrame::OnStartMeasure)
    ON_COMMAND(ID_MEASURE_STOP, &CMainFrame::OnStopMeasure)
    ON_COMMAND(ID_MEASURE_UPDATE, &CMainFrame::OnMeasureUpdate)
    ON_COMMAND(ID_INTEG_START, &CMainFrame::OnStartIntegrate)
    ON_COMMAND(ID_INTEG_STOP, &CMainFrame::OnStopIntegrate)
    ON_COMMAND(ID_INTEG_RESET, &CMainFrame::OnResetIntegrate)
    ON_COMMAND(ID_INTEG_SETUP, &CMainFrame::OnSetupIntegrate)
    ON_UPDATE_COMMAND_UI(ID_MEASURE_START, &CMainFrame::OnUpdateStartMeasure)
    ON_UPDATE_COMMAND_UI(ID_MEASURE_STOP, &CMainFrame::OnUpdateStopMeasure)
    ON_UPDATE_COMMAND_UI(ID_MEASURE_UPDATE, &CMainFrame::OnUpdateStartMeasure)
    ON_UPDATE_COMMAND_UI(ID_INTEG_START, &CMainFrame::OnUpdateStartIntegrate)
    ON_UPDATE_COMMAND_UI(ID_INTEG_STOP, &CMainFrame::OnUpdateStopIntegrate)
    ON_UPDATE_COMMAND_UI(ID_INTEG_RESET, &CMainFrame::OnUpdateResetIntegrate)
    ON_UPDATE_COMMAND_UI(ID_INTEG_SETUP, &CMainFrame::OnUpdateSetupIntegrate)
    // The views
    ON_COMMAND(ID_VIEW_NUMERIC, &CMainFrame::OnViewNumeric)
    ON_COMMAND(ID_VIEW_NUMERICLIST, &CMainFrame::OnViewList)
    ON_COMMAND(ID_VIEW_NUMERICMATRIX, &CMainFrame::OnViewMatrix)
    ON_COMMAND(ID_VIEW_WAVE, &CMainFrame::OnViewWave)
    ON_COMMAND(ID_VIEW_TREND, &CMainFrame::OnViewTrend)
    ON_COMMAND(ID_VIEW_BAR, &CMainFrame::OnViewBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NUMERIC, &CMainFrame::OnUpdateViewToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NUMERICLIST, &CMainFrame::OnUpdateViewToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NUMERICMATRIX, &CMainFrame::OnUpdateViewToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WAVE, &CMainFrame::OnUpdateViewToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TREND, &CMainFrame::OnUpdateViewToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BAR, &CMainFrame::OnUpdateViewToggle)
    ON_COMMAND(ID_WINDOW_CASCADE_VIEWS, &CMainFrame::OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_VIEWS, &CMainFrame::OnWindowTile)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE_VIEWS, &CMainFrame::OnUpdateWindowArrange)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VIEWS, &CMainFrame::OnUpdateWindowArrange)
    ON_COMMAND(ID_VIEW_SETTING, &CMainFrame::OnViewSetting)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SETTING, &CMainFrame::OnUpdateIdleOnly)
    ON_COMMAND(ID_SETUP_NUMERIC, &CMainFrame::OnSetupNumeric)
    ON_COMMAND(ID_SETUP_NUMERIC_DETAIL, &CMainFrame::OnSetupNumericDetail)
    ON_COMMAND(ID_SETUP_NUMERIC_ITEM, &CMainFrame::OnSetupNumericItem)
    ON_COMMAND(ID_SETUP_NUMERICLIST, &CMainFrame::OnSetupNumericList)
    ON_COMMAND(ID_SETUP_NUMERICMATRIX, &CMainFrame::OnSetupNumericMatrix)
    ON_COMMAND(ID_SETUP_WAVE, &CMainFrame::OnSetupWave)
    ON_COMMAND(ID_SETUP_TREND, &CMainFrame::OnSetupTrend)
    ON_COMMAND(ID_SETUP_BAR, &CMainFrame::OnSetupBar)
    ON_UPDATE_COMMAND_UI(ID_SETUP_NUMERIC, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_NUMERIC_DETAIL, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_NUMERIC_ITEM, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_NUMERICLIST, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_NUMERICMATRIX, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_WAVE, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_TREND, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SETUP_BAR, &CMainFrame::OnUpdateViewOpen)
    ON_COMMAND(ID_SETUP_SAVE_LAYOUT, &CMainFrame::OnSaveLayout)
    ON_COMMAND(ID_SETUP_LOAD_LAYOUT, &CMainFrame::OnLoadLayout)
    ON_COMMAND(ID_SAVE_WAVE_CSV, &CMainFrame::OnSaveWaveCsv)
    ON_UPDATE_COMMAND_UI(ID_SAVE_WAVE_CSV, &CMainFrame::OnUpdateSaveWaveCsv)
    ON_COMMAND(ID_HELP_USER, &CMainFrame::OnHelpUser)
    ON_COMMAND(ID_HELP_USER_F1, &CMainFrame::OnHelpUserF1)
    // Screenshots
    ON_WM_TIMER()
    ON_COMMAND(ID_SAVE_NUMERIC, &CMainFrame::OnSaveViewScreenNumeric)
    ON_COMMAND(ID_SAVE_NUMERICLIST, &CMainFrame::OnSaveViewScreenNumericList)
    ON_COMMAND(ID_SAVE_NUMERICMATRIX, &CMainFrame::OnSaveViewScreenNumericMatrix)
    ON_COMMAND(ID_SAVE_TREND, &CMainFrame::OnSaveViewScreenTrend)
    ON_COMMAND(ID_SAVE_BAR, &CMainFrame::OnSaveViewScreenBar)
    ON_COMMAND(ID_SAVE_WAVE, &CMainFrame::OnSaveViewScreenWave)
    ON_COMMAND(ID_SAVE_SCREEN_ALL, &CMainFrame::OnSaveScreen)
    ON_COMMAND(ID_SAVE_SCREEN, &CMainFrame::OnSaveScreen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_NUMERIC, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_NUMERICLIST, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_NUMERICMATRIX, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_TREND, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_BAR, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_WAVE, &CMainFrame::OnUpdateViewOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE_SCREEN, &CMainFrame::OnUpdateIdleOnly)
    // The copy buttons of the Setting and Measure bars
    ON_BN_CLICKED(IDC_BUTTON_COPY, &CMainFrame::OnBnClickedButtonCopy)
    ON_UPDATE_COMMAND_UI(IDC_BUTTON_COPY, &CMainFrame::OnUpdateButtonCopy)
    ON_BN_CLICKED(IDC_BUTTON_MEAS_COPY, &CMainFrame::OnBnClickedButtonMeasCopy)
    ON_UPDATE_COMMAND_UI(IDC_BUTTON_MEAS_COPY, &CMainFrame::OnUpdateButtonMeasCopy)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // These are shared system cursors, so the destructor does not destroy them.
    m_hArrowCursor = LoadCursorW(nullptr, IDC_ARROW);
    m_hWaitCursor = LoadCursorW(nullptr, IDC_WAIT);
    // The application object has an integration state of its own beside the frame's member of the
    // same name; both start at 0.
    VxGetShellApp()->m_nIntegState = 0;
    // The global table only points into this frame's m_Measure array, so its entries are good for
    // as long as the frame lives.
    for (int i = 0; i < MEASURE_SLOT_COUNT; ++i)
        g_pMeasureSlots[i] = &m_Measure[i];
}

CMainFrame::~CMainFrame()
{
    DestroyToolBars();
    // Clears the entries the constructor set, before the array they point into is destroyed; code
    // that runs later finds null instead of a dangling pointer.
    for (CMeasure*& pSlot : g_pMeasureSlots)
        pSlot = nullptr;
}

bool CMainFrame::masterHasHarmonics() const
{
    // The order of the tests matters: the lookup fills master, and its driver pointer may be null
    // even when the entry exists. A missing entry or driver counts as having no harmonics.
    EquipmentParam master;
    return VxGetShellApp()->m_ConfigData.GetEquipmentParam(0, master) && master.m_pEquipment &&
           master.m_pEquipment->HasHarmonics();
}

// The bars are members of the frame, so the caller must not delete the result. A bar that is
// returned may still have no window, when its creation failed or has not been reached; callers
// test GetSafeHwnd before they use it.
CDialogBarStep* CMainFrame::GetStepDialogBar(int nStep)
{
    switch (nStep)
    {
    case eAssistStep_Connect:
        return &m_wndDialogBarConnect;
    case eAssistStep_Setting:
        return &m_wndDialogBarSetting;
    case eAssistStep_Measure:
        return &m_wndDialogBarMeasure;
    case eAssistStep_File:
        return &m_wndDialogBarFile;
    case eAssistStep_Exit:
        return &m_wndDialogBarExit;
    default:
        return nullptr;
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The base class goes first, so that what it puts into the style cannot bring the title flag
    // back.
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The title stays the program's, whatever the active document.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CMainFrame::CreateClient(LPCREATESTRUCTW lpCreateStruct, CMenu* pWindowMenu)
{
    // The pages and views are made while the frame is created and look for it as the main window.
    VxGetShellApp()->m_pMainWnd = this;
    // The program ends through its Exit step.
    if (CMenu* pMenu = GetSystemMenu(FALSE))
        pMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    return CMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu);
}

int CMainFrame::OnCreate(LPCREATESTRUCTW lpCreateStruct)
{
    // A result of -1 makes the creation of the window fail. The essential parts below return it
    // too, while a failed step bar does not.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    UpdateCommandText(TRUE);

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // Both the toolbar and the frame have to allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    // The width is set before Create, so that the pane has it from its first layout.
    m_wndAssistantBar.m_cxFixed = kAssistantWidth;
    if (!m_wndAssistantBar.Create(this, &m_wndAssistant, L"Assistant Area", IDD_ASSISTANT,
                                  WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_BORDER_RIGHT))
        return -1;
    m_wndAssistantBar.SetBarStyle(m_wndAssistantBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndAssistantBar.EnableDocking(CBRS_ALIGN_ANY);
    ShowControlBar(&m_wndAssistantBar, TRUE, FALSE);

    SetMenu(nullptr);
    // This needs the MDI client window to exist, so it has to stay behind the base class's
    // OnCreate.
    m_wndDummy.SubclassWindow(m_hWndMDIClient);
    ShowControlBar(&m_wndToolBar, FALSE, FALSE);

    // A failed step bar is not fatal: the loop ends, the measurement toolbars are left out and the
    // frame still opens. If the File bar fails, for example, Connect, Setting and Measure stay
    // usable and Exit has no window.
    bool bBarsMade = true;
    for (const StepBarRow& row : kStepBarRows)
    {
        if (!GetStepDialogBar(row.m_nStep)->Create(this, row.m_nTemplate,
                                                   CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE,
                                                   row.m_nTemplate))
        {
            bBarsMade = false;
            break;
        }
    }
    if (bBarsMade)
        CreateToolBars();
    // Called even after a failure, because it hides the bars that were made for the other steps
    // and skips those without a window.
    showStepDialogBar(eAssistStep_Connect);

    // Gives each slot the index under which the constructor entered it in g_pMeasureSlots.
    for (int i = 0; i < MEASURE_SLOT_COUNT; ++i)
        m_Measure[i].m_nSlot = i;
    return 0;
}

// Both toolbars get the same control ID, AFX_IDW_TOOLBAR, which is the ID the message map's
// TBN_DROPDOWN entry listens for. With another ID the drop-down notifications would not match that
// entry.
BOOL CMainFrame::createMeasureToolBar(CMeasureToolBar& toolBar, BYTE bTextMode)
{
    toolBar.m_bTextMode = bTextMode;
    // Made hidden: until its rebar holds it, a visible toolbar would show at the frame's corner
    // with every button enabled.
    if (!toolBar.CreateEx(this, 0, WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_MEASURE_TOOLBAR))
        return FALSE;
    toolBar.ModifyStyle(0, TBSTYLE_FLAT);
    return TRUE;
}

// Existing toolbars must be destroyed first, since the pointers are overwritten here without a
// delete. On failure everything made so far is deleted again, so the frame has either the whole
// set or none of it.
BOOL CMainFrame::CreateToolBars()
{
    try
    {
        m_pToolBarIcon = new CMeasureToolBar;
        m_pToolBarText = new CMeasureToolBar;
        // FALSE is an int, as BOOL is, so this throw reaches the catch (BOOL) below. An exception
        // of another type passes through it.
        if (!createMeasureToolBar(*m_pToolBarIcon, 0) || !createMeasureToolBar(*m_pToolBarText, 1))
            throw FALSE;
        // The picture for disabled buttons is chosen once, from the master present at this moment;
        // another master calls for new toolbars.
        m_pToolBarIcon->SetBitmaps(IDB_MEASURE_TOOLBAR_ICON, masterHasHarmonics()
                                                                 ? IDB_MEASURE_TOOLBAR_DISABLED_HARMONICS
                                                                 : IDB_MEASURE_TOOLBAR_DISABLED);
        m_pToolBarText->SetBitmaps(IDB_MEASURE_TOOLBAR_TEXT, IDB_MEASURE_TOOLBAR_DISABLED);

        m_pReBar = new CReBarEx;
        if (!m_pReBar->Create(this, RBS_BANDBORDERS,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                              AFX_IDW_REBAR) ||
            !m_pReBar->AddBar(m_pToolBarIcon, nullptr, nullptr, RBBS_USECHEVRON) ||
            !m_pReBar->AddBar(m_pToolBarText, nullptr, nullptr, RBBS_USECHEVRON))
            throw FALSE;
        // The indexes follow the order of the AddBar calls: band 0 holds the icons and band 1 the
        // text.
        m_pReBar->m_pBandBar[0] = m_pToolBarIcon;
        m_pReBar->m_pBandBar[1] = m_pToolBarText;
    }
    catch (BOOL)
    {
        DestroyToolBars();
        return FALSE;
    }
    // Only the Measure step shows a measurement toolbar; each toolbar lays its buttons out for its
    // text flag while hidden (shown for that alone, it would be painted on the other steps). The
    // frame is laid out for it at once, so that views arranged next find their client area.
    showMeasureToolBar(VxGetShellApp()->m_nAssistStep == eAssistStep_Measure ? m_nToolBarTextMode : -1);
    // Hiding or showing a band changes the height the rebar takes, and so the area left to the
    // views.
    RecalcLayout();
    return TRUE;
}

void CMainFrame::DestroyToolBars()
{
    // The rebar goes first, because it holds pointers to both toolbars. Deleting null does
    // nothing, so a half-made set can be passed through here as well.
    delete m_pReBar;
    delete m_pToolBarIcon;
    delete m_pToolBarText;
    // The null values make a second call harmless, such as the destructor's after a failed
    // CreateToolBars.
    m_pReBar = nullptr;
    m_pToolBarIcon = nullptr;
    m_pToolBarText = nullptr;
}

// A toolbar's band shows while the toolbar is visible; a rebar without a visible band takes no
// space. A toolbar shows its buttons' states at once, not from the next idle time on.
void CMainFrame::showToolBarBand(CMeasureToolBar* pToolBar, BOOL bShow)
{
    // The toolbars are missing before CreateToolBars and after it failed, and a caller need not
    // check for that.
    if (!pToolBar || !pToolBar->GetSafeHwnd())
        return;
    // The TRUE disables buttons whose command has no handler.
    if (bShow)
        pToolBar->OnUpdateCmdUI(this, TRUE);
    pToolBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CMainFrame::updateToolBarSizes()
{
    for (CMeasureToolBar* pToolBar : {m_pToolBarIcon, m_pToolBarText})
    {
        if (pToolBar)
            pToolBar->UpdateButtonSize();
    }
}

// The mode numbers run opposite to the toolbars' own text flags: mode 1 shows the icons toolbar,
// made with flag 0, and mode 0 the text toolbar, made with flag 1. With -1 both comparisons fail
// and both are hidden.
void CMainFrame::showMeasureToolBar(int nMode)
{
    showToolBarBand(m_pToolBarIcon, nMode == 1);
    showToolBarBand(m_pToolBarText, nMode == 0);
    // The buttons are laid out after the visibility is set, and for the hidden toolbar too.
    updateToolBarSizes();
}

void CMainFrame::showStepDialogBar(int nStep)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    // Stays null when the step has no bar or its bar has no window, so users of this pointer have
    // to test it.
    pApp->m_pActiveDialogBar = nullptr;
    for (int s = 0; s < kStepCount; ++s)
    {
        CDialogBarStep* pBar = GetStepDialogBar(s);
        if (!pBar || !pBar->GetSafeHwnd())
            continue;
        const BOOL bShow = s == nStep;
        ShowControlBar(pBar, bShow, FALSE);
        if (bShow)
            pApp->m_pActiveDialogBar = pBar;
        // The measurement toolbars go with the Measure bar. With a text mode of 1, entering
        // Measure calls showMeasureToolBar(1) and shows the icons; entering Connect passes -1 and
        // hides both.
        if (s == eAssistStep_Measure)
            showMeasureToolBar(bShow ? m_nToolBarTextMode : -1);
    }
    // A second pass, so that every bar has its final visibility before a message goes out. The
    // messages are posted, not sent: the bars handle them only after this call has returned to the
    // message loop.
    for (int s = 0; s < kStepCount; ++s)
    {
        CDialogBarStep* pBar = GetStepDialogBar(s);
        if (pBar && pBar->GetSafeHwnd())
            pBar->PostMessage(s == nStep ? eMessage_DialogBarActivate : eMessage_DialogBarDeactivate);
    }
}

void CMainFrame::OnToolBarText()
{
    // The mode lasts beyond the step: showStepDialogBar reads it again when the Measure step is
    // next entered.
    m_nToolBarTextMode = m_nToolBarTextMode == 0 ? 1 : 0;
    showMeasureToolBar(m_nToolBarTextMode);
}
