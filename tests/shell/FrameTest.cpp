// The main frame started in this process: the Connect page at start, the Measure step's views
// and toolbars, views that fail to open, slot changes, the language refresh, the simulator's start
// notice and power events.
#include <atomic>
#include <thread>

#include "resources/resource.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"

namespace
{
// A view whose window cannot be made: its document fails to open.
class CFailingView : public CRecordingViewOf<5>
{
public:
    // MFC asks this before it creates the window and gives up on FALSE, so the view fails without
    // ever having a window handle.
    BOOL PreCreateWindow(CREATESTRUCTW&) override { return FALSE; }
};

// Made on first use: the recording classes it copies belong to another file's start-up.
const DocTemplateClassTable& failingTrendClasses()
{
    static const DocTemplateClassTable classes = [] {
        DocTemplateClassTable table = kRecordingClasses;
        // Measure rows start at 2 and Trend is kind 3, so this replaces row 5 alone; the other
        // views stay the recording ones.
        table[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Trend)].m_pViewClass =
            AfxCreateObject<CFailingView>;
        return table;
    }();
    return classes;
}

// Closes the message boxes this process shows while it lives, and counts them.
class BoxCloser
{
public:
    // Works from a thread of its own because a message box runs a modal loop inside the call that
    // raised it, which holds up the test's thread until the box is answered.
    BoxCloser() : m_thread([this] { run(); }) {}
    // The join keeps run() from touching a destroyed object, and a std::thread still joinable at
    // destruction would end the process. It can wait for the rest of a pass and its 50 ms sleep.
    ~BoxCloser()
    {
        m_bDone = true;
        m_thread.join();
    }
    // Counts the OK commands posted, not distinct boxes: one that is still visible at the next
    // pass is counted again. Compare it with a minimum, not an exact number.
    int Count() const { return m_nClosed; }

private:
    void run()
    {
        while (!m_bDone)
        {
            EnumWindows(closeBox, reinterpret_cast<LPARAM>(this));
            Sleep(50);
        }
    }

    // EnumWindows walks the top-level windows of other processes too, hence the process check.
    // "#32770" is the system's dialog class, which message boxes share, so a visible dialog of
    // this process would also be answered.
    static BOOL CALLBACK closeBox(HWND hWnd, LPARAM lParam)
    {
        DWORD dwProcess = 0;
        GetWindowThreadProcessId(hWnd, &dwProcess);
        wchar_t szClass[16] = {};
        GetClassNameW(hWnd, szClass, 16);
        if (dwProcess == GetCurrentProcessId() && IsWindowVisible(hWnd) && lstrcmpW(szClass, L"#32770") == 0)
        {
            // Posted, not sent: a send would wait for the test's thread, which may already be
            // waiting in join() for this one.
            PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
            ++reinterpret_cast<BoxCloser*>(lParam)->m_nClosed;
        }
        return TRUE;
    }

    std::atomic<bool> m_bDone{false};
    std::atomic<int> m_nClosed{0};
    // Declared last so that both atomics are initialised before the thread starts to use them.
    std::thread m_thread;
};

using FrameTest = FrameFixture;
}

TEST(DocTemplateRowTest, EveryStepAndKindHasItsRow)
{
    struct Case
    {
        int nStep;
        int nKind;
        int nRow;
    };
    // Connect ignores the kind, while Measure adds it to row 2: kind 5 gives 2 + 5 = 7, and kinds
    // outside 0 to 5 give -1. Help has no row, nor have steps outside the list, such as 6 and -1.
    const Case kCases[] = {
        {eAssistStep_Connect, -1, 0}, {eAssistStep_Connect, 3, 0},  {eAssistStep_Setting, 0, 1},
        {eAssistStep_Measure, 0, 2},  {eAssistStep_Measure, 5, 7},  {eAssistStep_Measure, -1, -1},
        {eAssistStep_Measure, 6, -1}, {eAssistStep_File, 0, 8},     {eAssistStep_Help, 0, -1},
        {eAssistStep_Exit, 0, 9},     {6, 0, -1},                   {-1, 0, -1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.nStep << " kind " << c.nKind);
        EXPECT_EQ(c.nRow, DocTemplateRowOf(c.nStep, c.nKind));
    }
}

TEST_F(FrameTest, StartShowsTheConnectPageMaximised)
{
    Start();
    ASSERT_NE(nullptr, m_pFrame);
    CView* pConnect = m_pApp->GetView(eAssistStep_Connect, 0, 0);
    ASSERT_NE(nullptr, pConnect);
    CWnd* pChild = pConnect->GetParent();
    EXPECT_TRUE(pChild->IsZoomed());
    EXPECT_EQ(L"Connect (placeholder)", WindowText(pChild));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Setting, 0, 0));
    // Closing is the Exit step's business, for the pages as for the frame.
    for (CWnd* pWnd : {pChild, static_cast<CWnd*>(m_pFrame)})
        EXPECT_EQ(MF_GRAYED, GetMenuState(GetSystemMenu(pWnd->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(&m_pFrame->m_wndDialogBarConnect, m_pApp->m_pActiveDialogBar);
}

TEST_F(FrameTest, MeasureStepOpensEveryViewAndTheToolbar)
{
    Start();
    ShowStep(eAssistStep_Measure);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"frame_measure_step.bmp");

    // One bit for each view kind, 0 to 5, so six open views make 0x3F. Closing Trend, bit 3, takes
    // away 0x08 and leaves the 0x37 expected further down.
    EXPECT_EQ(0x3F, m_pApp->m_nOpenMeasureViews);
    for (int k = 0; k < 6; ++k)
        EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_Measure, k, 0)) << "kind " << k;
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Connect, 0, 0));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Help, 0, 0));
    // Kind 6 is one past the last, and kind 0 has no second pane: both must give null instead of
    // another view.
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, 6, 0));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, 0, 1));
    // The first view opens normal, not maximised.
    EXPECT_FALSE(m_pApp->GetView(eAssistStep_Measure, 0, 0)->GetParent()->IsZoomed());

    EXPECT_TRUE(m_pFrame->m_pToolBarIcon->IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_pToolBarText->IsWindowVisible());
    EXPECT_EQ(&m_pFrame->m_wndDialogBarMeasure, m_pApp->m_pActiveDialogBar);

    m_pFrame->SendMessage(WM_COMMAND, ID_TOOLBAR_TEXT);
    PumpMessages();
    EXPECT_FALSE(m_pFrame->m_pToolBarIcon->IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_pToolBarText->IsWindowVisible());
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"frame_measure_step_texts.bmp");

    m_pApp->closeMeasureView(eMeasureViewKind_Trend);
    EXPECT_EQ(0x37, m_pApp->m_nOpenMeasureViews);
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Trend, 0));
    m_pApp->openStepView(eAssistStep_Measure, eMeasureViewKind_Trend);
    EXPECT_EQ(0x3F, m_pApp->m_nOpenMeasureViews);

    // Leaving the step closes the views but keeps the mask.
    ShowStep(eAssistStep_File);
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, 0, 0));
    EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_File, 0, 0));
    EXPECT_EQ(0x3F, m_pApp->m_nOpenMeasureViews);
    EXPECT_FALSE(m_pFrame->m_pToolBarIcon->IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_pToolBarText->IsWindowVisible());
}

TEST_F(FrameTest, AViewThatFailsToOpenIsNotCountedOpen)
{
    Start(failingTrendClasses());
    // The step is set by hand and the views opened directly, so that the failure happens while the
    // closer below is alive; without it the box would block the test.
    m_pApp->m_nAssistStep = eAssistStep_Measure;
    {
        // The framework tells of the page it could not open.
        BoxCloser closer;
        // Kind -1 names no single view: the whole step is opened, and one failure must not keep
        // the others from opening.
        m_pApp->openStepView(eAssistStep_Measure, -1);
        EXPECT_GE(closer.Count(), 1);
    }
    EXPECT_EQ(0x3F & ~(1 << eMeasureViewKind_Trend), m_pApp->m_nOpenMeasureViews);
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Trend, 0));
    EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Bar, 0));
}

TEST_F(FrameTest, SlotChangesReachTheViews)
{
    Start();
    ShowStep(eAssistStep_Setting);
    g_received.clear();
    m_pApp->SetSettingEquipment(0);
    // The second argument limits the count to one template row; 1 is the Setting page.
    EXPECT_EQ(1, Received(eMessage_ChangeEquipment, 1));

    // A master with harmonics, as on the Measure step: its layout keeps all six views.
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ShowStep(eAssistStep_Measure);
    g_received.clear();
    m_pApp->SetMeasureEquipment(0);
    PumpMessages();
    EXPECT_EQ(0, Received(eMessage_ChangeEquipment));
    // The ini call returns its default, -1, when the key is missing, so this proves that nothing
    // was written for slot 0, whose sections start at VIEWLAYOUT1.
    EXPECT_EQ(static_cast<UINT>(-1), GetPrivateProfileIntW(L"VIEWLAYOUT1", L"State", -1, ProgramFile(L"ini")))
        << "the shown instrument again: no layout stored";
    m_pApp->SetMeasureEquipment(2);
    PumpMessages();
    EXPECT_EQ(2, m_pApp->m_nMeasureEquipment);
    // Both panes of the numeric list hear of it.
    EXPECT_EQ(7, Received(eMessage_ChangeEquipment));
    for (const auto& r : g_received)
    {
        EXPECT_EQ(0u, r.wParam);
        EXPECT_EQ(2, r.lParam);
    }
}

TEST_F(FrameTest, LanguageChangeRetitlesTheViewsAndRebuildsTheToolbars)
{
    Start();
    ShowStep(eAssistStep_Measure);
    // The frame is fetched once and read again after the change, so the views must be retitled in
    // place, not closed and reopened.
    CWnd* pNumericFrame = m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Numeric, 0)->GetParent();
    EXPECT_EQ(L"Numeric (placeholder)", WindowText(pNumericFrame));
    g_received.clear();

    // The command number is the base plus the language's index in the list; index 1 is Japanese
    // here.
    m_pFrame->m_wndAssistant.SendMessage(WM_COMMAND, ID_LANGUAGE_BASE + 1);
    EXPECT_EQ(7, Received(eMessage_ChangeLanguage));
    EXPECT_EQ(L"\x6570\x5024 (placeholder)", WindowText(pNumericFrame));
    const CString strStart =
        m_pFrame->m_pToolBarText->GetButtonText(m_pFrame->m_pToolBarText->CommandToIndex(ID_MEASURE_START));
    EXPECT_EQ(L"\x958B\x59CB", std::wstring(strStart.GetString()));
    EXPECT_TRUE(m_pFrame->m_pToolBarIcon->IsWindowVisible());
    EXPECT_EQ(L"\x958B\x59CB", std::wstring(m_pFrame->m_mapToolBarText[ID_MEASURE_START].GetString()));
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"frame_measure_step_japanese.bmp");

    // On another step only that step's page hears of it, and the toolbars stay hidden.
    ShowStep(eAssistStep_Setting);
    g_received.clear();
    m_pFrame->m_wndAssistant.SendMessage(WM_COMMAND, ID_LANGUAGE_BASE);
    EXPECT_EQ(1, Received(eMessage_ChangeLanguage, 1));
    // Together with the count for row 1 above, a total of one shows that no other view received
    // the message.
    EXPECT_EQ(1, Received(eMessage_ChangeLanguage));
    EXPECT_FALSE(m_pFrame->m_pToolBarIcon->IsWindowVisible());
    // A language number the list does not hold changes nothing.
    g_received.clear();
    m_pFrame->m_wndAssistant.SendMessage(WM_COMMAND, ID_LANGUAGE_BASE + 50);
    EXPECT_EQ(0, Received(eMessage_ChangeLanguage));
}

TEST_F(FrameTest, StartNoticeOnlyFromTheStartedSimulatorInDemoMode)
{
    Start();
    // A window of this process stands in for the simulator's, so a case matches when its process
    // id is this process's own.
    HWND hOwn = m_pFrame->m_wndAssistant.GetSafeHwnd();
    struct Case
    {
        const char* name;
        BOOL bDemo;
        DWORD dwSimulator;
        bool bAccepted;
    };
    // The accepted case comes last because the loop resets the window handle but not the title,
    // which would keep its "(DEMO)" for a later refused case.
    const Case kCases[] = {
        {"normal start", FALSE, GetCurrentProcessId(), false},
        {"demo, no simulator started", TRUE, 0, false},
        {"demo, another process's window", TRUE, GetCurrentProcessId() + 1, false},
        {"demo, the started simulator", TRUE, GetCurrentProcessId(), true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_pApp->m_ConfigData.m_bStartDemo = c.bDemo;
        m_pApp->m_dwSimulatorProcessId = c.dwSimulator;
        m_pApp->m_hSimulatorWnd = nullptr;
        // The answer is 1 for refused notices too, so only the stored handle and the title tell
        // the cases apart.
        EXPECT_EQ(1, m_pFrame->SendMessage(eMessage_StartDemo, 0, reinterpret_cast<LPARAM>(hOwn)));
        EXPECT_EQ(c.bAccepted ? hOwn : nullptr, m_pApp->m_hSimulatorWnd);
        EXPECT_EQ(c.bAccepted ? L"VoltaryxLite(DEMO)" : L"VoltaryxLite", std::wstring(m_pFrame->GetTitle()));
        EXPECT_EQ(0u, WindowText(m_pFrame).find(m_pFrame->GetTitle().GetString()));
    }
    m_pApp->m_ConfigData.m_bStartDemo = FALSE;
}

TEST_F(FrameTest, SuspendAndStandbyAreRefused)
{
    Start();
    // Event 1 is the standby query. Only the two queries can be denied; the suspend and resume
    // notifications, and the unknown 0x55, get 0.
    const std::pair<UINT, LRESULT> kCases[] = {
        {PBT_APMQUERYSUSPEND, BROADCAST_QUERY_DENY}, {1, BROADCAST_QUERY_DENY}, {PBT_APMSUSPEND, 0},
        {PBT_APMRESUMESUSPEND, 0},                   {PBT_APMRESUMEAUTOMATIC, 0}, {0x55, 0},
    };
    for (const auto& [nEvent, nAnswer] : kCases)
        EXPECT_EQ(nAnswer, m_pFrame->SendMessage(WM_POWERBROADCAST, nEvent, 0)) << "event " << nEvent;
}
