// The application object and its main frame started in this process (the program's resources are
// linked in), with views that record the private messages they get. The program ini, the
// language files and the log lie beside the test program, as they lie beside VoltaryxLite.exe.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/Document.h"
#include "resources/resource.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/PlaceholderView.h"
#include "tests/shell/Screenshot.h"

namespace
{
struct Received
{
    int nRow;
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Received> g_received;

// A placeholder that notes every private message it gets.
template <int Row>
class CRecordingView : public CPlaceholderViewOf<Row>
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= eMessage_ListEditEnd && message <= eMessage_StartDemo)
            g_received.push_back({Row, message, wParam, lParam});
        return CPlaceholderViewOf<Row>::WindowProc(message, wParam, lParam);
    }
};

// A view whose window cannot be made: its document fails to open.
class CFailingView : public CPlaceholderViewOf<5>
{
public:
    BOOL PreCreateWindow(CREATESTRUCTW&) override { return FALSE; }
};

template <int... Rows>
DocTemplateClassTable recordingClasses(std::integer_sequence<int, Rows...>)
{
    return {DocTemplateClasses{AfxCreateObject<CChildFrame>, AfxCreateObject<CRecordingView<Rows>>}...};
}

const DocTemplateClassTable kRecordingClasses = recordingClasses(std::make_integer_sequence<int, DOC_TEMPLATE_COUNT>());

DocTemplateClassTable withFailingTrend()
{
    DocTemplateClassTable classes = kRecordingClasses;
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Trend)].m_pViewClass =
        AfxCreateObject<CFailingView>;
    return classes;
}
const DocTemplateClassTable kFailingTrendClasses = withFailingTrend();

CString besideTest(LPCWSTR pszName)
{
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strPath(szModule);
    return strPath.Left(strPath.ReverseFind(L'\\') + 1) + pszName;
}

void pumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Closes the message boxes this process shows while it lives, and counts them.
class BoxCloser
{
public:
    BoxCloser() : m_thread([this] { run(); }) {}
    ~BoxCloser()
    {
        m_bDone = true;
        m_thread.join();
    }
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

    static BOOL CALLBACK closeBox(HWND hWnd, LPARAM lParam)
    {
        DWORD dwProcess = 0;
        GetWindowThreadProcessId(hWnd, &dwProcess);
        wchar_t szClass[16] = {};
        GetClassNameW(hWnd, szClass, 16);
        if (dwProcess == GetCurrentProcessId() && IsWindowVisible(hWnd) && lstrcmpW(szClass, L"#32770") == 0)
        {
            PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
            ++reinterpret_cast<BoxCloser*>(lParam)->m_nClosed;
        }
        return TRUE;
    }

    std::atomic<bool> m_bDone{false};
    std::atomic<int> m_nClosed{0};
    std::thread m_thread;
};

std::wstring windowText(CWnd* pWnd)
{
    CString strText;
    pWnd->GetWindowText(strText);
    return strText.GetString();
}

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDirectoryW(besideTest(L"Language"), nullptr);
        for (LPCWSTR pszLanguage : {L"English.lang", L"Japanese.lang"})
            CopyFileW(CString(VX_LANGUAGE_BUILD_DIR) + pszLanguage, besideTest(L"Language\\") + pszLanguage, FALSE);
        DeleteFileW(besideTest(L"shell_tests.ini"));
        g_received.clear();
    }

    // The program's start-up, as VoltaryxLite.exe runs it.
    void Start(const DocTemplateClassTable& classes = kRecordingClasses)
    {
        m_pApp = std::make_unique<CVoltaryxApp>(classes);
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pFrame = m_pApp->GetMainFrame();
        pumpMessages();
        m_pApp->OnIdle(0);
        pumpMessages();
    }

    void TearDown() override
    {
        if (m_pApp)
        {
            if (m_pFrame && m_pFrame->GetSafeHwnd())
                m_pFrame->SendMessage(WM_CLOSE);
            pumpMessages();
            m_pApp->ExitInstance();
            m_pApp.reset();
        }
        DeleteFileW(besideTest(L"shell_tests.ini"));
    }

    // The step the assistant would show: its pages open, the others close.
    void ShowStep(int nStep)
    {
        m_pApp->m_nAssistStep = nStep;
        m_pApp->openStepView(nStep, -1);
        m_pApp->CloseOtherGraphView(nStep);
        pumpMessages();
        m_pApp->OnIdle(0);
        pumpMessages();
    }

    int Received(UINT nMessage, int nRow = -1) const
    {
        int nCount = 0;
        for (const auto& r : g_received)
            nCount += r.nMessage == nMessage && (nRow < 0 || r.nRow == nRow);
        return nCount;
    }

    std::unique_ptr<CVoltaryxApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
};

}

TEST(DocTemplateRowTest, EveryStepAndKindHasItsRow)
{
    struct Case
    {
        int nStep;
        int nKind;
        int nRow;
    };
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
    EXPECT_EQ(L"Connect (placeholder)", windowText(pChild));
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

    EXPECT_EQ(0x3F, m_pApp->m_nOpenMeasureViews);
    for (int k = 0; k < 6; ++k)
        EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_Measure, k, 0)) << "kind " << k;
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Connect, 0, 0));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Help, 0, 0));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, 6, 0));
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, 0, 1));
    // The first view opens normal, not maximised.
    EXPECT_FALSE(m_pApp->GetView(eAssistStep_Measure, 0, 0)->GetParent()->IsZoomed());

    EXPECT_TRUE(m_pFrame->m_pToolBarIcon->IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_pToolBarText->IsWindowVisible());
    EXPECT_EQ(&m_pFrame->m_wndDialogBarMeasure, m_pApp->m_pActiveDialogBar);

    m_pFrame->SendMessage(WM_COMMAND, ID_TOOLBAR_TEXT);
    pumpMessages();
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
    Start(kFailingTrendClasses);
    m_pApp->m_nAssistStep = eAssistStep_Measure;
    {
        // The framework tells of the page it could not open.
        BoxCloser closer;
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
    EXPECT_EQ(1, Received(eMessage_ChangeEquipment, 1));

    ShowStep(eAssistStep_Measure);
    g_received.clear();
    m_pApp->SetMeasureEquipment(0);
    pumpMessages();
    EXPECT_EQ(0, Received(eMessage_ChangeEquipment));
    m_pApp->SetMeasureEquipment(2);
    pumpMessages();
    EXPECT_EQ(2, m_pApp->m_nMeasureEquipment);
    EXPECT_EQ(6, Received(eMessage_ChangeEquipment));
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
    CWnd* pNumericFrame = m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Numeric, 0)->GetParent();
    EXPECT_EQ(L"Numeric (placeholder)", windowText(pNumericFrame));
    g_received.clear();

    m_pFrame->m_wndAssistant.SendMessage(WM_COMMAND, ID_LANGUAGE_BASE + 1);
    EXPECT_EQ(6, Received(eMessage_ChangeLanguage));
    EXPECT_EQ(L"\x6570\x5024 (placeholder)", windowText(pNumericFrame));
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
    HWND hOwn = m_pFrame->m_wndAssistant.GetSafeHwnd();
    struct Case
    {
        const char* name;
        BOOL bDemo;
        DWORD dwSimulator;
        bool bAccepted;
    };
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
        EXPECT_EQ(1, m_pFrame->SendMessage(eMessage_StartDemo, 0, reinterpret_cast<LPARAM>(hOwn)));
        EXPECT_EQ(c.bAccepted ? hOwn : nullptr, m_pApp->m_hSimulatorWnd);
        EXPECT_EQ(c.bAccepted ? L"VoltaryxLite(DEMO)" : L"VoltaryxLite", std::wstring(m_pFrame->GetTitle()));
        EXPECT_EQ(0u, windowText(m_pFrame).find(m_pFrame->GetTitle().GetString()));
    }
    m_pApp->m_ConfigData.m_bStartDemo = FALSE;
}

TEST_F(FrameTest, SuspendAndStandbyAreRefused)
{
    Start();
    const std::pair<UINT, LRESULT> kCases[] = {
        {PBT_APMQUERYSUSPEND, BROADCAST_QUERY_DENY}, {1, BROADCAST_QUERY_DENY}, {PBT_APMSUSPEND, 0},
        {PBT_APMRESUMESUSPEND, 0},                   {PBT_APMRESUMEAUTOMATIC, 0}, {0x55, 0},
    };
    for (const auto& [nEvent, nAnswer] : kCases)
        EXPECT_EQ(nAnswer, m_pFrame->SendMessage(WM_POWERBROADCAST, nEvent, 0)) << "event " << nEvent;
}
