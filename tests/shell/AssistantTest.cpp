// The assistant pane in the started frame: where its icons stand, which steps may be chosen, the
// step change by a click with the views' veto, the auto-range thread each step starts or stops,
// and the measurement views' layout kept across a step change.
#include "resources/resource.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"

namespace
{
class AssistantTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Start();
    }

    // A click on a step's icon.
    void Click(UINT nControl)
    {
        CFormViewAssistant& pane = m_pFrame->m_wndAssistant;
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(nControl, STN_CLICKED),
                         reinterpret_cast<LPARAM>(pane.GetDlgItem(static_cast<int>(nControl))->GetSafeHwnd()));
        Idle();
    }

    HWND NotifyWindow() const
    {
        return m_pApp->m_pAutoRangeThread ? m_pApp->m_pAutoRangeThread->m_hNotifyWnd.load() : nullptr;
    }
};
}

TEST(AssistantLayoutTest, CentredAndSevenPixelsApart)
{
    std::array<CSize, ASSIST_LAYOUT_COUNT> sizes;
    sizes.fill(CSize(32, 32));
    sizes[1] = sizes[3] = sizes[5] = CSize(13, 13);  // arrows
    sizes[8] = CSize(31, 31);                        // Help
    const AssistantRects rects = LayoutAssistant(CRect(0, 0, 80, 600), sizes);
    const CRect expected[ASSIST_LAYOUT_COUNT] = {
        {24, 7, 56, 39},     {33, 46, 46, 59},   {24, 66, 56, 98},   {33, 105, 46, 118}, {24, 125, 56, 157},
        {33, 164, 46, 177},  {24, 184, 56, 216}, {24, 523, 56, 555}, {24, 562, 55, 593},
    };
    for (int i = 0; i < ASSIST_LAYOUT_COUNT; ++i)
        EXPECT_EQ(expected[i], rects[i]) << "control " << i;
}

TEST_F(AssistantTest, StepsNeedAnInstrumentAndAViewMayKeepTheStep)
{
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"assistant_connect.bmp");
    // Without an instrument only Connect, Help and Exit may be chosen.
    EXPECT_EQ(0x31u, m_pFrame->m_wndAssistant.m_nEnabledSteps);
    for (UINT nControl : {IDC_ASSIST_SETTING, IDC_ASSIST_MEASURE, IDC_ASSIST_FILE})
    {
        Click(nControl);
        EXPECT_EQ(eAssistStep_Connect, m_pApp->m_nAssistStep) << nControl;
    }
    Click(IDC_ASSIST_EXIT);
    EXPECT_EQ(eAssistStep_Exit, m_pApp->m_nAssistStep);
    EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_Exit, 0, 0));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Connect, 0, 0));
    Click(IDC_ASSIST_CONNECT);

    // The Connect page connected one.
    AddInstrument(0, eEquipmentKind_VQ51, true);
    EXPECT_EQ(0x3Fu, m_pFrame->m_wndAssistant.m_nEnabledSteps);
    Click(IDC_ASSIST_SETTING);
    EXPECT_EQ(eAssistStep_Setting, m_pApp->m_nAssistStep);
    EXPECT_EQ(&m_pFrame->m_wndDialogBarSetting, m_pApp->m_pActiveDialogBar);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"assistant_setting.bmp");

    // The Setting page says no: the step stays, and only it was asked.
    g_received.clear();
    g_answers[eMessage_QueryStepChange] = 0;
    Click(IDC_ASSIST_MEASURE);
    EXPECT_EQ(eAssistStep_Setting, m_pApp->m_nAssistStep);
    EXPECT_EQ(1, Received(eMessage_QueryStepChange, DocTemplateRowOf(eAssistStep_Setting, 0)));
    g_answers.clear();

    // While the Connect page connects, nothing is chosen.
    m_pFrame->m_bBusy = 1;
    Click(IDC_ASSIST_FILE);
    EXPECT_EQ(eAssistStep_Setting, m_pApp->m_nAssistStep);
    m_pFrame->m_bBusy = 0;

    // During a measurement only Measure stays.
    m_pFrame->m_wndAssistant.updateStepIcons(TRUE);
    EXPECT_EQ(0x14u, m_pFrame->m_wndAssistant.m_nEnabledSteps);
    Click(IDC_ASSIST_FILE);
    EXPECT_EQ(eAssistStep_Setting, m_pApp->m_nAssistStep);
    Click(IDC_ASSIST_MEASURE);
    EXPECT_EQ(eAssistStep_Measure, m_pApp->m_nAssistStep);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"assistant_measure_locked.bmp");
    m_pFrame->m_wndAssistant.updateStepIcons(FALSE);
    EXPECT_EQ(0x3Fu, m_pFrame->m_wndAssistant.m_nEnabledSteps);
}

TEST_F(AssistantTest, TheAutoRangeThreadFollowsTheStep)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    Click(IDC_ASSIST_SETTING);
    ASSERT_NE(nullptr, m_pApp->m_pAutoRangeThread);
    EXPECT_EQ(m_pApp->GetView(eAssistStep_Setting, 0, 0)->GetSafeHwnd(), NotifyWindow());
    CAutoRangeThread* pSettingThread = m_pApp->m_pAutoRangeThread;
    EXPECT_EQ(3, pSettingThread->m_nAutoFlags.load());

    Click(IDC_ASSIST_MEASURE);
    ASSERT_NE(nullptr, m_pApp->m_pAutoRangeThread);
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), NotifyWindow());
    // The Measure step's toolbars were made anew and are shown.
    EXPECT_TRUE(m_pFrame->m_pToolBarIcon->IsWindowVisible());

    // A start while one runs only points it elsewhere.
    CAutoRangeThread* pRunning = m_pApp->m_pAutoRangeThread;
    m_pApp->StartAutoRangeThread(&m_pFrame->m_wndAssistant);
    EXPECT_EQ(pRunning, m_pApp->m_pAutoRangeThread);
    EXPECT_EQ(m_pFrame->m_wndAssistant.GetSafeHwnd(), NotifyWindow());

    Click(IDC_ASSIST_FILE);
    EXPECT_EQ(nullptr, m_pApp->m_pAutoRangeThread);
}

TEST_F(AssistantTest, LeavingMeasureKeepsTheViewsWhereTheyWere)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    Click(IDC_ASSIST_MEASURE);
    CWnd* pTrend = m_pFrame->measureViewFrame(eMeasureViewKind_Trend);
    ASSERT_NE(nullptr, pTrend);
    pTrend->MoveWindow(40, 30, 300, 200);
    m_pApp->closeMeasureView(eMeasureViewKind_Bar);

    Click(IDC_ASSIST_FILE);
    EXPECT_EQ(nullptr, m_pFrame->measureViewFrame(eMeasureViewKind_Trend));
    Click(IDC_ASSIST_MEASURE);
    pTrend = m_pFrame->measureViewFrame(eMeasureViewKind_Trend);
    ASSERT_NE(nullptr, pTrend);
    CRect rcTrend;
    pTrend->GetWindowRect(&rcTrend);
    ::MapWindowPoints(nullptr, m_pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rcTrend), 2);
    EXPECT_EQ(CRect(40, 30, 340, 230), rcTrend);
    // The view closed when the step was left stays closed.
    EXPECT_EQ(nullptr, m_pFrame->measureViewFrame(eMeasureViewKind_Bar));
    EXPECT_NE(nullptr, m_pFrame->measureViewFrame(eMeasureViewKind_Wave));
}
