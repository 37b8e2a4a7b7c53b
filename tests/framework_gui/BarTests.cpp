// Control bars in their frame: the layout order and sizes, the idle update of their items.
#include "GuiTest.h"

#include "resource.h"

#include "framework/ControlBar.h"
#include "framework/FrameWnd.h"

namespace {

// A bar of fixed thickness on its side.
class SizedBar : public CControlBar {
public:
    explicit SizedBar(CSize size) : m_size(size) {}

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
    {
        LPCWSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return createBar(lpszClass, 0, dwStyle | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        if (!bStretch)
            return m_size;
        return bHorz ? CSize(32767, m_size.cy) : CSize(m_size.cx, 32767);
    }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        m_dwLastMode = dwMode;
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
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
        g_app.m_pMainWnd = nullptr;
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }

    // The bar's rectangle in its frame's client coordinates.
    static CRect placeOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        ::MapWindowPoints(nullptr, ::GetParent(pWnd->GetSafeHwnd()), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }

    BarFrame* m_pFrame = nullptr;
};

TEST_F(BarTest, FrameLaysBarsOutInCreationOrder)
{
    m_pFrame = new BarFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    // The left bar comes first and takes the whole height; the others share what is left.
    ASSERT_TRUE(m_pFrame->m_left.Create(m_pFrame, CBRS_LEFT, 130));
    ASSERT_TRUE(m_pFrame->m_top.Create(m_pFrame, CBRS_TOP, 131));
    ASSERT_TRUE(m_pFrame->m_dynamic.Create(m_pFrame, CBRS_TOP | CBRS_SIZE_DYNAMIC, 132));
    ASSERT_TRUE(m_pFrame->m_bottom.Create(m_pFrame, CBRS_BOTTOM, 133));
    ASSERT_TRUE(m_pFrame->m_client.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                            CRect(0, 0, 0, 0), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    CRect rc;
    m_pFrame->GetClientRect(&rc);
    int cx = rc.Width();
    int cy = rc.Height();

    EXPECT_EQ(placeOf(&m_pFrame->m_left), CRect(0, 0, 86, cy));
    EXPECT_EQ(placeOf(&m_pFrame->m_top), CRect(86, 0, cx, 30));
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
    g_app.OnIdle(0);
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

}  // namespace
