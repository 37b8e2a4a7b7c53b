// Control bars in their frame: the layout order and sizes, the idle update of their items,
// toolbars from their resource, dialog bars, rebars and their chevrons.
#include "GuiTest.h"

#include "resource.h"

#include "framework/CmdUI.h"
#include "framework/ControlBar.h"
#include "framework/DialogBar.h"
#include "framework/FrameWnd.h"
#include "framework/ReBar.h"
#include "framework/ToolBar.h"

namespace {

// The window's rectangle in its parent's client coordinates.
CRect placeOf(CWnd* pWnd)
{
    CRect rc;
    // GetWindowRect answers in screen coordinates. The mapping below starts from nullptr, the
    // screen, and converts 2 points, the top left and bottom right corners of the rectangle.
    pWnd->GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, ::GetParent(pWnd->GetSafeHwnd()), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

// A bar of fixed thickness on its side.
class SizedBar : public CControlBar {
public:
    // The dimension along the bar's length can be 0, since a stretched layout replaces it.
    // CSize(86, 0) on the left side means 86 wide and as tall as the frame allows.
    explicit SizedBar(CSize size) : m_size(size) {}

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
    {
        LPCWSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        // The empty rectangle is enough here, because the frame's layout gives the bar its place
        // later from CalcFixedLayout.
        return createBar(lpszClass, 0, dwStyle | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // When stretched, the bar asks for 32767 along its length and leaves it to the frame to
        // cut that down to the room left. With m_size (0, 30) and bHorz set the result is (32767,
        // 30), which ends up as a strip 30 high.
        if (!bStretch)
            return m_size;
        return bHorz ? CSize(32767, m_size.cy) : CSize(m_size.cx, 32767);
    }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        // The mode is noted so that a test can see how the frame asked. The size itself still
        // comes from the base class.
        m_dwLastMode = dwMode;
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        // Nothing is updated here. The call's arguments and count are kept, so that a test can
        // tell whether the idle pass reached this bar and with which target.
        m_pLastTarget = pTarget;
        m_bLastDisable = bDisableIfNoHndler;
        ++m_nUpdates;
    }

    CSize m_size;
    DWORD m_dwLastMode = 0;
    CFrameWnd* m_pLastTarget = nullptr;
    BOOL m_bLastDisable = FALSE;
    int m_nUpdates = 0;
};

class BarFrame : public CFrameWnd {
public:
    SizedBar m_left{CSize(86, 0)};
    SizedBar m_top{CSize(0, 30)};
    SizedBar m_dynamic{CSize(0, 25)};
    SizedBar m_bottom{CSize(0, 20)};
    CWnd m_client;
};

class BarTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The application's pointer is cleared before the window goes, so that it does not keep
        // pointing at a destroyed frame. This also runs after a failed ASSERT, when m_pFrame may
        // still be null.
        g_app.m_pMainWnd = nullptr;
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }

    BarFrame* m_pFrame = nullptr;
};

TEST_F(BarTest, FrameLaysBarsOutInCreationOrder)
{
    m_pFrame = new BarFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    // The left bar comes first and takes the whole height; the others share what is left.
    ASSERT_TRUE(m_pFrame->m_left.Create(m_pFrame, CBRS_LEFT, 130));
    // Each bar takes its strip from what the earlier ones left over, so changing the order of
    // these Create calls changes the rectangles expected below.
    ASSERT_TRUE(m_pFrame->m_top.Create(m_pFrame, CBRS_TOP, 131));
    // CBRS_SIZE_DYNAMIC makes the frame size this bar through CalcDynamicLayout. The mode recorded
    // there is checked further down.
    ASSERT_TRUE(m_pFrame->m_dynamic.Create(m_pFrame, CBRS_TOP | CBRS_SIZE_DYNAMIC, 132));
    ASSERT_TRUE(m_pFrame->m_bottom.Create(m_pFrame, CBRS_BOTTOM, 133));
    // The id AFX_IDW_PANE_FIRST marks the window that fills the area left over by the bars.
    ASSERT_TRUE(m_pFrame->m_client.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                            CRect(0, 0, 0, 0), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    CRect rc;
    m_pFrame->GetClientRect(&rc);
    // The expected places are worked out from the real client area, because the caption and
    // borders of a 600 by 400 window vary with the system's settings.
    int cx = rc.Width();
    int cy = rc.Height();

    EXPECT_EQ(placeOf(&m_pFrame->m_left), CRect(0, 0, 86, cy));
    EXPECT_EQ(placeOf(&m_pFrame->m_top), CRect(86, 0, cx, 30));
    // The top bar ends at y 30, so this one runs from 30 to 30 + 25 = 55. The client window then
    // starts at 55 and stops 20 above the bottom edge, where the bottom bar begins.
    EXPECT_EQ(placeOf(&m_pFrame->m_dynamic), CRect(86, 30, cx, 55));
    EXPECT_EQ(placeOf(&m_pFrame->m_bottom), CRect(86, cy - 20, cx, cy));
    EXPECT_EQ(placeOf(&m_pFrame->m_client), CRect(86, 55, cx, cy - 20));
    EXPECT_EQ(m_pFrame->m_dynamic.m_dwLastMode, LM_STRETCH | LM_HORZ | LM_HORZDOCK);
    // The border towards the client is outside the bar's client area.
    m_pFrame->m_left.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 86 - m_pFrame->m_left.GetBorderSize().cx);
    EXPECT_EQ(m_pFrame->GetControlBar(132), &m_pFrame->m_dynamic);

    // A hidden bar gives its place up at the next idle time; only visible bars update
    // their items, against their frame, disabling what has no handler.
    g_app.m_pMainWnd = m_pFrame;
    m_pFrame->m_top.ShowWindow(SW_HIDE);
    // This is the first idle pass of the test, and m_top was hidden before it. That is why its
    // update count is 0 below while the visible bars stand at exactly 1.
    g_app.OnIdle(0);
    // With the 30 of the top bar gone, the dynamic bar moves from 30..55 to 0..25 and the client
    // window's top from 55 to 25.
    EXPECT_EQ(placeOf(&m_pFrame->m_dynamic), CRect(86, 0, cx, 25));
    EXPECT_EQ(placeOf(&m_pFrame->m_client), CRect(86, 25, cx, cy - 20));
    EXPECT_EQ(m_pFrame->m_top.m_nUpdates, 0);
    for (SizedBar* pBar : {&m_pFrame->m_left, &m_pFrame->m_dynamic, &m_pFrame->m_bottom}) {
        EXPECT_EQ(pBar->m_nUpdates, 1);
        EXPECT_EQ(pBar->m_pLastTarget, m_pFrame);
        EXPECT_TRUE(pBar->m_bLastDisable);
    }
    PumpMessages();
    SaveWindowBitmap(m_pFrame->GetSafeHwnd(), L"framework_bars.bmp");
}

// Handlers of both the frame and the dialog bar write here, so one comparison shows who handled
// each click and in what order. SetUp empties it, as it outlives the single test.
std::vector<std::string> g_barLog;

// A bar that takes one of its own buttons.
class OwnBar : public CDialogBar {
public:
    BOOL m_bInitialised = FALSE;
    BOOL OnInitDialog() override
    {
        m_bInitialised = TRUE;
        return CDialogBar::OnInitDialog();
    }

protected:
    // The button's row is in this bar's own message map and ToolFrame has none for it, so the log
    // entry shows that the bar was asked.
    void OnOwn() { g_barLog.push_back("bar own"); }
    DECLARE_MESSAGE_MAP()
};

class ChevronReBar : public CReBar {
public:
    // The start value is no valid band index, so a later 0 shows that the notification arrived for
    // the first band.
    UINT m_nChevronBand = static_cast<UINT>(-1);
    CRect m_rcChevron;

protected:
    void OnChevronPushed(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // A rebar sends this notification to its parent. The reflected row in the message map
        // brings it back to the rebar itself, so the frame needs no handler.
        auto* pChevron = reinterpret_cast<NMREBARCHEVRON*>(pNMHDR);
        // Band and rectangle are copied, since the notification structure is valid only while the
        // handler runs.
        m_nChevronBand = pChevron->uBand;
        m_rcChevron = pChevron->rc;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

class ToolFrame : public CFrameWnd {
public:
    SizedBar m_left{CSize(60, 0)};
    OwnBar m_dialogBar;
    CToolBar m_toolBar;
    ChevronReBar m_reBar;
    CWnd m_client;

    // The bars of the main frame: a bar on the left, a dialog bar, a rebar with a toolbar.
    BOOL CreateBars()
    {
        // The chain stops at the first step that fails. The order matters: the left bar takes the
        // full height first, then the dialog bar and the rebar share the rest. The toolbar exists
        // and has its buttons before AddBar puts it into the rebar, and the client window comes
        // last.
        return m_left.Create(this, CBRS_LEFT, 130) && m_dialogBar.Create(this, IDD_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR) &&
               m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) &&
               m_toolBar.LoadToolBar(IDR_TOOLBAR) && m_reBar.Create(this) &&
               m_reBar.AddBar(&m_toolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_USECHEVRON) &&
               m_client.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                 AFX_IDW_PANE_FIRST);
    }

protected:
    // Three commands share this handler: ID_TB_HANDLED, ID_TB_CHECKED and ID_TB_MENU. Having a
    // handler is what keeps their buttons enabled at idle time.
    void OnToolHandled() { g_barLog.push_back("toolbar handled"); }
    void OnDropDown(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // In this notification iItem is the command id of the button, not its index, so the log
        // entry ends with the value of ID_TB_MENU.
        g_barLog.push_back("drop-down " + std::to_string(reinterpret_cast<NMTOOLBARW*>(pNMHDR)->iItem));
        *pResult = TBDDRET_DEFAULT;
    }
    void OnBarHandled() { g_barLog.push_back("bar handled"); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

}  // namespace

// IDC_BAR_OWN is mapped here, while IDC_BAR_HANDLED is mapped in ToolFrame. The two buttons thus
// cover both routes of a click in the dialog bar: kept by the bar, or passed on to the frame.
BEGIN_MESSAGE_MAP(OwnBar, CDialogBar)
    ON_BN_CLICKED(IDC_BAR_OWN, &ThisClass::OnOwn)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ChevronReBar, CReBar)
    ON_NOTIFY_REFLECT(RBN_CHEVRONPUSHED, &ThisClass::OnChevronPushed)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
    ON_COMMAND(ID_TB_HANDLED, &ThisClass::OnToolHandled)
    ON_COMMAND(ID_TB_CHECKED, &ThisClass::OnToolHandled)
    ON_COMMAND(ID_TB_MENU, &ThisClass::OnToolHandled)
    ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &ThisClass::OnDropDown)
    ON_UPDATE_COMMAND_UI(ID_TB_CHECKED, &ThisClass::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_TB_DISABLED, &ThisClass::OnUpdateDisabled)
    ON_BN_CLICKED(IDC_BAR_HANDLED, &ThisClass::OnBarHandled)
END_MESSAGE_MAP()

namespace {

class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override { g_barLog.clear(); }
    void TearDown() override
    {
        g_app.m_pMainWnd = nullptr;
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    // Builds the frame with all its bars and runs one idle pass, so that the update handlers have
    // already acted when the test looks. The width decides whether the toolbar fits. On failure it
    // returns nullptr, which callers must check before going on.
    ToolFrame* makeFrame(int cx)
    {
        m_pFrame = new ToolFrame;
        if (!m_pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, cx, 300)) || !m_pFrame->CreateBars())
            return nullptr;
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        g_app.m_pMainWnd = m_pFrame;
        g_app.OnIdle(0);
        return m_pFrame;
    }
    static BYTE stateOf(CToolBar& bar, UINT nID)
    {
        TBBUTTONINFOW tbi = {};
        tbi.cbSize = sizeof(tbi);
        tbi.dwMask = TBIF_STATE;
        // Without TBIF_BYINDEX in the mask, the message takes its first parameter as a command id,
        // so callers pass ids and not positions.
        bar.SendMessage(TB_GETBUTTONINFOW, nID, reinterpret_cast<LPARAM>(&tbi));
        return tbi.fsState;
    }
    // The rectangle must be in the client coordinates of pWnd, as GetItemRect gives it. The
    // messages are sent, not posted, so the handlers have run by the time this returns.
    static void click(CWnd* pWnd, const CRect& rc)
    {
        LPARAM lParam = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        pWnd->SendMessage(WM_LBUTTONUP, 0, lParam);
    }

    ToolFrame* m_pFrame = nullptr;
};

TEST_F(ToolBarTest, ToolBarIsLoadedFromItsResourceAndReshaped)
{
    ToolFrame* pFrame = makeFrame(640);
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_toolBar;

    struct Item {
        UINT nID;
        BOOL bSeparator;
        int iImage;
    };
    // Separators have id 0 and use up no image. The image numbers therefore fall behind the
    // positions: ID_TB_UNHANDLED stands at position 3 but shows image 2. The -1 is a filler that
    // the loop does not compare.
    static const Item items[] = {{ID_TB_HANDLED, FALSE, 0},   {ID_TB_CHECKED, FALSE, 1}, {0, TRUE, -1},
                                 {ID_TB_UNHANDLED, FALSE, 2}, {ID_TB_DISABLED, FALSE, 3}, {0, TRUE, -1},
                                 {ID_TB_CAPTION, FALSE, 4},   {ID_TB_MENU, FALSE, 5}};
    ASSERT_EQ(bar.GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        UINT nID = 0, nStyle = 0;
        int iImage = 0;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        EXPECT_EQ(nID, items[i].nID);
        EXPECT_EQ((nStyle & TBBS_SEPARATOR) != 0, items[i].bSeparator);
        if (!items[i].bSeparator) {
            EXPECT_EQ(iImage, items[i].iImage);
        }
    }
    EXPECT_EQ(bar.GetToolBarCtrl().GetButtonSize(), CSize(24, 22));
    // Positions count separators too: two buttons and one separator come before this button. An
    // unknown id gives -1.
    EXPECT_EQ(bar.CommandToIndex(ID_TB_UNHANDLED), 3);
    EXPECT_EQ(bar.CommandToIndex(999), -1);
    CToolBar missing;
    ASSERT_TRUE(missing.Create(pFrame));
    EXPECT_FALSE(missing.LoadToolBar(999));

    // A button becomes a wide separator that keeps its id; another gets a drop-down arrow
    // and keeps its state; a text goes onto a button.
    bar.SetButtonInfo(6, ID_TB_CAPTION, TBBS_SEPARATOR, 50);
    CRect rc;
    bar.GetItemRect(6, &rc);
    // For a separator the last argument of SetButtonInfo is a width instead of an image index, so
    // the 50 passed above comes back as the width of the item.
    EXPECT_EQ(rc.Width(), 50);
    EXPECT_EQ(bar.GetItemID(6), static_cast<UINT>(ID_TB_CAPTION));
    EXPECT_NE(bar.GetButtonStyle(6) & TBBS_SEPARATOR, 0u);
    // The present style is read first and the new bit added to it, because SetButtonStyle replaces
    // the whole style.
    UINT nStyle = bar.GetButtonStyle(7);
    bar.SetButtonStyle(7, nStyle | TBSTYLE_DROPDOWN);
    EXPECT_EQ(bar.GetButtonStyle(7), nStyle | TBSTYLE_DROPDOWN);
    EXPECT_TRUE(bar.SetButtonText(0, L"Go"));
    EXPECT_EQ(Narrow(bar.GetButtonText(0)), "Go");
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_TB_HANDLED));
}

TEST_F(ToolBarTest, BarsStandInOrderAndFollowTheCommandHandlers)
{
    ToolFrame* pFrame = makeFrame(640);
    ASSERT_NE(pFrame, nullptr);
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    // The height comes from the dialog bar itself, as a template is measured in dialog units and
    // its size in pixels depends on the font.
    int cyDialogBar = pFrame->m_dialogBar.m_sizeDefault.cy;
    CRect rcReBar = placeOf(&pFrame->m_reBar);
    EXPECT_TRUE(pFrame->m_dialogBar.m_bInitialised);
    EXPECT_EQ(placeOf(&pFrame->m_dialogBar), CRect(60, 0, rcClient.right, cyDialogBar));
    EXPECT_EQ(rcReBar.left, 60);
    EXPECT_EQ(rcReBar.top, cyDialogBar);
    // Only a lower bound is given: the band must hold buttons 22 high, and the rebar may add
    // borders of its own.
    EXPECT_GE(rcReBar.Height(), 22);
    EXPECT_EQ(placeOf(&pFrame->m_client), CRect(60, rcReBar.bottom, rcClient.right, rcClient.bottom));

    // At idle time: toolbar buttons and dialog bar push buttons without a handler are
    // disabled, the others follow their update handlers; a radio button keeps its state.
    struct ButtonCase {
        UINT nID;
        BYTE state;
    };
    // ID_TB_UNHANDLED ends at 0 because no handler exists for it, ID_TB_DISABLED because its
    // update handler says so. ID_TB_CHECKED has a command handler and an update handler, so it is
    // both enabled and checked.
    static const ButtonCase buttons[] = {{ID_TB_HANDLED, TBSTATE_ENABLED},
                                         {ID_TB_CHECKED, TBSTATE_ENABLED | TBSTATE_CHECKED},
                                         {ID_TB_UNHANDLED, 0},
                                         {ID_TB_DISABLED, 0}};
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.nID);
        EXPECT_EQ(stateOf(pFrame->m_toolBar, c.nID) & (TBSTATE_ENABLED | TBSTATE_CHECKED), c.state);
    }
    EXPECT_TRUE(pFrame->m_dialogBar.GetDlgItem(IDC_BAR_HANDLED)->IsWindowEnabled());
    EXPECT_FALSE(pFrame->m_dialogBar.GetDlgItem(IDC_BAR_UNHANDLED)->IsWindowEnabled());
    EXPECT_TRUE(pFrame->m_dialogBar.GetDlgItem(IDC_BAR_OWN)->IsWindowEnabled());
    PumpMessages();
    SaveWindowBitmap(pFrame->GetSafeHwnd(), L"framework_toolbar.bmp");

    // Clicks: the toolbar's button, its drop-down button and the bar's button reach the
    // frame; the bar keeps what it handles itself.
    CToolBar& toolBar = pFrame->m_toolBar;
    // Item 7 is ID_TB_MENU. Its command is mapped to OnToolHandled, yet with the drop-down style
    // the click must be logged as a drop-down and not as a second "toolbar handled".
    toolBar.SetButtonStyle(7, toolBar.GetButtonStyle(7) | TBSTYLE_DROPDOWN);
    CRect rcButton, rcDropDown;
    toolBar.GetItemRect(0, &rcButton);
    toolBar.GetItemRect(7, &rcDropDown);
    click(&toolBar, rcButton);
    click(&toolBar, rcDropDown);
    pFrame->m_dialogBar.GetDlgItem(IDC_BAR_HANDLED)->SendMessage(BM_CLICK);
    pFrame->m_dialogBar.GetDlgItem(IDC_BAR_OWN)->SendMessage(BM_CLICK);
    EXPECT_EQ(g_barLog, (std::vector<std::string>{"toolbar handled", "drop-down " + std::to_string(ID_TB_MENU),
                                                  "bar handled", "bar own"}));

    // A rebar whose only band is hidden takes no space.
    pFrame->m_toolBar.ShowWindow(SW_HIDE);
    // Hiding the toolbar does not move the other windows by itself; the layout follows in the idle
    // pass. The same holds for showing it again below, after which the rebar must be back at
    // exactly its old rectangle.
    g_app.OnIdle(0);
    EXPECT_EQ(placeOf(&pFrame->m_reBar).Height(), 0);
    EXPECT_EQ(placeOf(&pFrame->m_client).top, cyDialogBar);
    pFrame->m_toolBar.ShowWindow(SW_SHOW);
    g_app.OnIdle(0);
    EXPECT_EQ(placeOf(&pFrame->m_reBar), rcReBar);
}

TEST_F(ToolBarTest, NarrowRebarShowsAChevronThatNotifiesTheRebar)
{
    // The left bar takes 60 of at most 200, which leaves no more than 140 for the band. The six
    // buttons alone need 6 * 24 = 144, so the last one cannot fit.
    ToolFrame* pFrame = makeFrame(200);
    ASSERT_NE(pFrame, nullptr);
    // The band is narrower than the toolbar: its last button lies outside the toolbar's
    // client area, its first inside.
    CRect rcToolBar, rcFirst, rcLast;
    pFrame->m_toolBar.GetClientRect(&rcToolBar);
    pFrame->m_toolBar.GetItemRect(0, &rcFirst);
    pFrame->m_toolBar.GetItemRect(pFrame->m_toolBar.GetCount() - 1, &rcLast);
    EXPECT_TRUE(rcToolBar.PtInRect(rcFirst.CenterPoint()));
    EXPECT_FALSE(rcToolBar.PtInRect(rcLast.CenterPoint()));
    PumpMessages();
    SaveWindowBitmap(pFrame->GetSafeHwnd(), L"framework_chevron.bmp");

    // The message names band 0 and is sent, so the reflected handler has already filled in the
    // band and the rectangle when the next line reads them.
    pFrame->m_reBar.SendMessage(RB_PUSHCHEVRON, 0, 0);
    EXPECT_EQ(pFrame->m_reBar.m_nChevronBand, 0u);
    EXPECT_FALSE(pFrame->m_reBar.m_rcChevron.IsRectEmpty());
}

}  // namespace
