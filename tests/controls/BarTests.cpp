// The rebar's chevron menu of the buttons a band cuts off, and the split frame of the
// numeric-list view: its panes, minimum size and right clicks.
#include "ControlsTest.h"

#include "resource.h"

#include "controls/ReBarEx.h"
#include "controls/SplitterFrame.h"
#include "core/PrivateMessages.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <commctrl.h>

namespace {

// These two commands become drop-down buttons, which the chevron menu shows with a sub menu.
constexpr UINT kViewSetting = 32799;
constexpr UINT kSnapshot = 32796;

// A frame with two rebar bands, each holding the same test toolbar, above an empty client pane. It
// records the commands that reach it, so a test can see what a menu choice sent.
class ToolBarFrame : public CFrameWnd
{
public:
    CReBarEx m_reBar;
    CToolBar m_toolBars[2];
    CWnd m_client;
    std::vector<UINT> m_commands;
    CSize m_sizeButton{0, 0};  // the buttons' size when not their images'

    // Needs the frame's window, as the bars are its children, and m_sizeButton set before the
    // call. It stops at the first step that fails.
    BOOL CreateBars()
    {
        if (!m_reBar.Create(this))
            return FALSE;
        for (int i = 0; i < 2; ++i) {
            CToolBar& bar = m_toolBars[i];
            // The two toolbars get different control ids, AFX_IDW_TOOLBAR + 1 and + 2.
            if (!bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1 + i) ||
                !bar.LoadToolBar(IDR_TEST_TOOLBAR))
                return FALSE;
            // A width of 0 keeps the size the toolbar was loaded with. Otherwise the buttons
            // change and the images stay at 16 by 15.
            if (m_sizeButton.cx != 0)
                bar.SetSizes(m_sizeButton, CSize(16, 15));
            // RBBS_USECHEVRON shows the chevron when a band is narrower than its ideal width, and
            // RBBS_BREAK puts each band on a row of its own.
            if (!m_reBar.AddBar(&bar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_USECHEVRON | RBBS_BREAK))
                return FALSE;
            for (UINT nCommand : {kViewSetting, kSnapshot})
                bar.SetButtonStyle(bar.CommandToIndex(nCommand), TBBS_BUTTON | BTNS_DROPDOWN);
            // Tells the rebar which toolbar a band holds. The index is the band's, so it follows
            // the order of the AddBar calls.
            m_reBar.m_pBandBar[i] = &bar;
        }
        // The size does not matter here: with the id AFX_IDW_PANE_FIRST the pane gets the space
        // the bars leave when the frame is laid out.
        return m_client.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                 AFX_IDW_PANE_FIRST);
    }

protected:
    // Commands with a handler are enabled in the frame's menus.
    void OnToolCommand(UINT nCommand) { m_commands.push_back(nCommand); }

    DECLARE_MESSAGE_MAP()
};

} // namespace

// One handler for the whole range gets the command id as its argument. The range takes in every
// toolbar command the tests name, from 32776 to 32799.
BEGIN_MESSAGE_MAP(ToolBarFrame, CFrameWnd)
    ON_COMMAND_RANGE(32775, 32820, &ThisClass::OnToolCommand)
END_MESSAGE_MAP()

namespace {

// A test makes a frame, narrows it until a certain button is cut off, then pushes the chevron and
// looks at the menu that opens.
class ReBarTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Cleared first, so the frame is no longer the main window when it is destroyed.
        AfxGetApp()->m_pMainWnd = nullptr;
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    // Returns null when a window cannot be made. m_pFrame is set before that, so TearDown still
    // destroys the frame.
    ToolBarFrame* makeFrame(int cx, CSize sizeButton = CSize(0, 0))
    {
        m_pFrame = new ToolBarFrame;
        m_pFrame->m_sizeButton = sizeButton;
        if (!m_pFrame->Create(nullptr, L"Measurement bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, cx, 200)) ||
            !m_pFrame->CreateBars())
            return nullptr;
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        // A choice in the chevron menu is sent to the main window, so the frame has to be that
        // window to record it.
        AfxGetApp()->m_pMainWnd = m_pFrame;
        Pump();
        return m_pFrame;
    }
    // Pushes the chevron of band 0 and reads the menu it opens (picking item nPick).
    std::vector<MenuProbe::Item> pushChevron(int nPick = -1, bool* pbOpened = nullptr)
    {
        // Has to exist before the message is sent, because the menu opens and closes inside
        // SendMessage. A pick of -1 chooses nothing, -2 the last item.
        MenuProbe probe(nPick);
        m_pFrame->m_reBar.SendMessage(RB_PUSHCHEVRON, 0, 0);
        probe.Stop();
        if (pbOpened != nullptr)
            *pbOpened = probe.Opened();
        // Lets messages still waiting in the queue arrive before the test looks at their effect.
        Pump();
        return probe.Items();
    }
    static void setText(LanguageGroup group, int nId, LPCWSTR pszText)
    {
        TestApp().m_ConfigData.m_mapLanguageText[MakeLanguageTextKey(group, nId)] = LanguageText{L"", pszText};
    }
    void layOut(int cx)
    {
        m_pFrame->MoveWindow(0, 0, cx, 200);
        m_pFrame->RecalcLayout();
        Pump();
    }
    // Where band 0's toolbar shows button nIndex: 0 its middle and its right end, 1 its middle
    // only, 2 not even its middle.
    int cutOf(int nIndex)
    {
        CToolBar& bar = m_pFrame->m_toolBars[0];
        CRect rcClient;
        CRect rcItem;
        bar.GetClientRect(&rcClient);
        bar.GetItemRect(nIndex, &rcItem);
        // Both rectangles are in the toolbar's client coordinates. In a client width of 100, a
        // button from 80 to 130 has its middle at 105 and gives 2; one from 70 to 120 has it at 95
        // but ends outside and gives 1.
        if (!rcClient.PtInRect(rcItem.CenterPoint()))
            return 2;
        return rcItem.right > rcClient.right ? 1 : 0;
    }
    // The widest frame whose band cuts button nIndex at least as far as nCut; false when the
    // band cannot be made that narrow.
    bool narrowUntil(int nIndex, int nCut)
    {
        // A binary search, which relies on a wider frame never cutting off more. Widths above
        // nHigh are known to cut too little.
        int nLow = 60;
        int nHigh = 600;
        while (nLow < nHigh) {
            // Rounds up, or the loop would not end: with 100 and 101 rounding down gives 100
            // again, and nLow would stay where it is.
            const int nMiddle = (nLow + nHigh + 1) / 2;
            layOut(nMiddle);
            if (cutOf(nIndex) >= nCut)
                nLow = nMiddle;
            else
                nHigh = nMiddle - 1;
        }
        // The last width tried may not be the one found, and 60 may never have been tried, so the
        // result is laid out and checked once more.
        layOut(nLow);
        return cutOf(nIndex) >= nCut;
    }

    ToolBarFrame* m_pFrame = nullptr;
};

std::vector<std::wstring> textsOf(const std::vector<MenuProbe::Item>& items)
{
    std::vector<std::wstring> texts;
    for (const MenuProbe::Item& item : items)
        texts.push_back(item.text);
    return texts;
}

TEST_F(ReBarTest, ChevronListsTheCutOffButtonsInTheLanguage)
{
    ASSERT_NE(makeFrame(500), nullptr);
    ASSERT_TRUE(narrowUntil(4, 2)) << "the band cuts off the view setting button";
    setText(eLanguageGroup_Toolbar, 226, L"Messen");
    setText(eLanguageGroup_Toolbar, 235, L"Schnappschuss");
    setText(eLanguageGroup_SetupMenu, 237, L"Numerisch");
    setText(eLanguageGroup_SaveMenu, 253, L"Bildschirm");
    const std::vector<MenuProbe::Item> items = pushChevron();
    // The tail below takes the last four items, so fewer must end the test here.
    ASSERT_GE(items.size(), 4u);
    const std::vector<std::wstring> texts = textsOf(items);
    const std::vector<std::wstring> tail(texts.end() - 4, texts.end());
    // No language text was set for the first and the last of these, so they fall back on the
    // command's string.
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"View setting", L"Schnappschuss", L"Messen", L"Stop measuring"}))
        << "language texts, else the first line of the command's string";
    for (const MenuProbe::Item& item : items) {
        SCOPED_TRACE(ToAnsi(item.text.c_str()));
        EXPECT_NE(item.text, L"") << "captions and separators are not listed";
        EXPECT_TRUE(item.bBitmap) << "the button's image";
    }
    const MenuProbe::Item& viewSetting = items[items.size() - 4];
    // The sub menu takes its texts from another language group than the toolbar, which is why the
    // groups are set separately above.
    ASSERT_EQ(viewSetting.subItems.size(), 4u);
    EXPECT_EQ(viewSetting.subItems[0].text, L"Numerisch");
    const MenuProbe::Item& snapshot = items[items.size() - 3];
    ASSERT_EQ(snapshot.subItems.size(), 2u);
    EXPECT_EQ(snapshot.subItems[1].text, L"Bildschirm");
    // The last item, Stop, is not one of the two drop-down buttons.
    EXPECT_EQ(items.back().subItems.size(), 0u);
}

TEST_F(ReBarTest, ChevronMenusKeepTheGdiObjectCount)
{
    ASSERT_NE(makeFrame(500), nullptr);
    ASSERT_TRUE(narrowUntil(4, 2));
    // One menu before the count, so that objects made once and then kept are not taken for a leak.
    pushChevron();
    const DWORD dwBefore = GdiObjectCount();
    // Even a single object left behind by each menu would raise the count by 20.
    for (int i = 0; i < 20; ++i)
        pushChevron();
    EXPECT_EQ(GdiObjectCount(), dwBefore) << "the item images go with their menu";
}

TEST_F(ReBarTest, DuringAMeasurementDropDownsHaveNoSubMenu)
{
    ASSERT_NE(makeFrame(500), nullptr);
    ASSERT_TRUE(narrowUntil(4, 2));
    TestApp().m_nMeasureState = 1;
    const std::vector<MenuProbe::Item> items = pushChevron();
    ASSERT_GE(items.size(), 4u);
    for (const MenuProbe::Item& item : items)
        EXPECT_TRUE(item.subItems.empty()) << ToAnsi(item.text.c_str());
    // The button is still listed with its own command; only its sub menu is gone.
    EXPECT_EQ(items[items.size() - 4].nId, kViewSetting);
}

TEST_F(ReBarTest, AHalfShownButtonStaysOutOfTheMenu)
{
    // Wide buttons: the band's least width shows half of the second one.
    ASSERT_NE(makeFrame(500, CSize(50, 22)), nullptr);
    ASSERT_TRUE(narrowUntil(1, 1));
    // narrowUntil also accepts a button that is cut off further, with 2, so the exact state is
    // checked here.
    ASSERT_EQ(cutOf(1), 1) << "the second button's middle shows, its end does not";
    const std::vector<MenuProbe::Item> items = pushChevron();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().nId, 32776u) << "the first listed button comes after the half-shown one";
}

TEST_F(ReBarTest, NothingCutOffOpensNothingAndAChoiceGoesToTheMainWindow)
{
    ASSERT_NE(makeFrame(700), nullptr);
    // Starts as true, so the false expected below can only come from the probe.
    bool bOpened = true;
    pushChevron(-1, &bOpened);
    EXPECT_FALSE(bOpened);

    ASSERT_TRUE(narrowUntil(4, 2));
    pushChevron(-2);
    Pump();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{32788}) << "the last item, Stop";
    EXPECT_TRUE(SaveScreenshot(m_pFrame->m_hWnd, L"controls_rebar.bmp"));
}

// The numeric-list views of the test: they record what they are asked.
class PaneView : public CView
{
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->DrawText(m_strName, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counted and answered here, without going on to CView.
        if (message == eMessage_OpenSetupDialog) {
            ++s_nSetupRequests;
            return 1;
        }
        return CView::WindowProc(message, wParam, lParam);
    }

    CString m_strName;
    // Static because the frame makes the views itself through the factories, so the test has no
    // object to ask beforehand.
    static int s_nSetupRequests;
};
int PaneView::s_nSetupRequests = 0;

// Two types of their own let a test tell by dynamic_cast which factory filled which pane.
class HeadView : public PaneView
{
public:
    HeadView() { m_strName = L"Head"; }
};
class ItemView : public PaneView
{
public:
    ItemView() { m_strName = L"Items"; }
};

class SplitFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame's document goes with its last view.
        m_pDocument = new CDocument;
        PaneView::s_nSetupRequests = 0;
        // The first factory fills the upper pane, the second the lower one. Both have to be set
        // before makeSplitFrame.
        CSplitterFrame::SetPaneViews(AfxCreateObject<HeadView>, AfxCreateObject<ItemView>);
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_TEST_MDIFRAME));
        m_pMain->MoveWindow(0, 0, 600, 450);
        m_pMain->ShowWindow(SW_SHOW);
        AfxGetApp()->m_pMainWnd = m_pMain;
    }
    void TearDown() override
    {
        // Cleared before the window goes, so nothing finds a destroyed frame as the main window.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        // The factories are kept by the class, not by a frame, so they would stay for the tests
        // after this one.
        CSplitterFrame::SetPaneViews(nullptr, nullptr);
        // Closing the main window ends the message loop; these tests have none.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    CSplitterFrame* makeSplitFrame()
    {
        auto* pFrame = new CSplitterFrame;
        CCreateContext context;
        // The views are made during LoadFrame, so the document has to be handed over in advance.
        context.m_pCurrentDoc = m_pDocument;
        if (!pFrame->LoadFrame(IDR_TEST_SPLITDOC, WS_CHILD | WS_OVERLAPPEDWINDOW, m_pMain, &context))
            return nullptr;
        pFrame->InitialUpdateFrame(m_pDocument, TRUE);
        Pump();
        return pFrame;
    }

    CMDIFrameWnd* m_pMain = nullptr;
    CDocument* m_pDocument = nullptr;
};

TEST_F(SplitFrameTest, HeadAboveItemsWithCloseGreyed)
{
    CSplitterFrame* pFrame = makeSplitFrame();
    ASSERT_NE(pFrame, nullptr);
    CSplitterWndEx& splitter = pFrame->m_wndSplitter;
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_NE(dynamic_cast<HeadView*>(splitter.GetPane(0, 0)), nullptr);
    EXPECT_NE(dynamic_cast<ItemView*>(splitter.GetPane(1, 0)), nullptr);
    EXPECT_EQ(pFrame->GetActiveView(), splitter.GetPane(0, 0));
    int cyHead = 0;
    int cyMin = 0;
    splitter.GetRowInfo(0, cyHead, cyMin);
    // The height the head pane starts with; the item pane gets the rest.
    EXPECT_EQ(cyHead, 50);
    // GetSystemMenu(FALSE) gives the frame's own copy of the menu, where the greyed state is kept.
    EXPECT_NE(pFrame->GetSystemMenu(FALSE)->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(pFrame->SendMessage(eMessage_IsSplitFrame), 1);
    EXPECT_EQ(splitter.SendMessage(eMessage_IsSplitFrame), 1);

    // Starts as zeros, so the two sizes below come from the handler of the message.
    MINMAXINFO info = {};
    pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 100);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_TRUE(SaveScreenshot(m_pMain->m_hWnd, L"controls_split_frame.bmp"));
}

TEST_F(SplitFrameTest, RightClicksAskTheFirstPaneForItsSetup)
{
    CSplitterFrame* pFrame = makeSplitFrame();
    ASSERT_NE(pFrame, nullptr);
    struct Case
    {
        const char* name;
        CWnd* pTarget;
        // The low word of lParam in WM_MOUSEACTIVATE. The high word is the mouse message, nMouse.
        UINT nHitTest;
        UINT nMouse;
        int nAnswer;
        int nRequests;
    };
    const Case cases[] = {
        {"caption", pFrame, HTCAPTION, WM_RBUTTONDOWN, MA_ACTIVATEANDEAT, 1},
        {"frame client", pFrame, HTCLIENT, WM_RBUTTONDOWN, MA_ACTIVATEANDEAT, 1},
        {"a pane", pFrame->m_wndSplitter.GetPane(1, 0), HTCLIENT, WM_RBUTTONDOWN, MA_ACTIVATEANDEAT, 1},
        {"the frame's border", pFrame, HTBORDER, WM_RBUTTONDOWN, MA_ACTIVATE, 0},
        {"a left click", pFrame, HTCAPTION, WM_LBUTTONDOWN, MA_ACTIVATE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaneView::s_nSetupRequests = 0;
        const LRESULT lAnswer = c.pTarget->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pMain->m_hWnd),
                                                       MAKELPARAM(c.nHitTest, c.nMouse));
        Pump();
        // Only whether the click was eaten is compared, so in the rows with MA_ACTIVATE any other
        // answer will do.
        EXPECT_EQ(lAnswer == MA_ACTIVATEANDEAT, c.nAnswer == MA_ACTIVATEANDEAT) << "answer " << lAnswer;
        EXPECT_EQ(PaneView::s_nSetupRequests, c.nRequests);
    }
}

TEST_F(SplitFrameTest, WithoutItsViewsTheFrameIsNotMade)
{
    CSplitterFrame::SetPaneViews(nullptr, nullptr);
    EXPECT_EQ(makeSplitFrame(), nullptr);
    // No view was made that would take the document with it, so the test has to delete it.
    delete m_pDocument;
}

} // namespace
