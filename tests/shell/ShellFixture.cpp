/*
 * Runs the application object and its main frame inside the test process and lets a test steer and
 * observe them. SetUp clears old files and records, Start creates the application, the helpers
 * then act on it, and TearDown closes it again. Recording views append to g_received and look up
 * their replies in g_answers, which are globals because the framework creates the views itself.
 * Message boxes reach the living BoxRecorder through a global pointer. Helpers such as Idle and
 * ShowStep need a successful Start first.
 */
#include "tests/shell/ShellFixture.h"

#include <utility>

#include "framework/Document.h"
#include "framework/View.h"
#include "shell/ChildFrame.h"

std::vector<ReceivedMessage> g_received;
std::map<UINT, LRESULT> g_answers;

namespace
{
// The message box hook is a plain function without an object, so it finds its recorder here. One
// recorder may live at a time, since the destructor of any of them clears the pointer.
BoxRecorder* g_pRecorder = nullptr;

int WINAPI recordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT nType)
{
    g_pRecorder->m_boxes.push_back({pszText, nType});
    return g_pRecorder->m_nAnswer;
}

// The factories take no arguments, so the row number has to be part of the view's type. The pack
// makes one entry per row: for Rows 0, 1, 2 the views are CRecordingViewOf<0>, <1> and <2>.
template <int... Rows>
DocTemplateClassTable recordingClasses(std::integer_sequence<int, Rows...>)
{
    DocTemplateClassTable classes = {
        DocTemplateClasses{AfxCreateObject<CChildFrame>, AfxCreateObject<CRecordingViewOf<Rows>>}...};
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_NumericList)].m_pFrameClass =
        AfxCreateObject<CTestSplitFrame>;
    return classes;
}
}

const DocTemplateClassTable kRecordingClasses = recordingClasses(std::make_integer_sequence<int, DOC_TEMPLATE_COUNT>());

CString ProgramFile(LPCWSTR pszExtension)
{
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strPath(szModule);
    // Left keeps the dot, so C:\t\Shell.exe with "ini" becomes C:\t\Shell.ini.
    return strPath.Left(strPath.ReverseFind(L'.') + 1) + pszExtension;
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // A quit message is dropped and the loop goes on, so messages queued behind it are still
        // handled.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::wstring WindowText(const CWnd* pWnd)
{
    CString strText;
    pWnd->GetWindowText(strText);
    return strText.GetString();
}

LRESULT CRecordingView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range takes in both end messages and relies on the numeric order of the private message
    // values.
    if (message >= eMessage_ListEditEnd && message <= eMessage_StartDemo)
    {
        const int nPane = GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST) ? 0 : 1;
        // The message is noted before the base class handles it, so messages sent from inside that
        // handling come later in the list.
        g_received.push_back({m_nRow, nPane, message, wParam, lParam});
        // The base class runs even when the test has set an answer; its result is returned only
        // for a message not in g_answers.
        const LRESULT nBase = CPlaceholderView::WindowProc(message, wParam, lParam);
        auto it = g_answers.find(message);
        return it == g_answers.end() ? nBase : it->second;
    }
    return CPlaceholderView::WindowProc(message, wParam, lParam);
}

LRESULT CTestSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_IsSplitFrame)
        return 1;
    return CSplitterWnd::WindowProc(message, wParam, lParam);
}

BOOL CTestSplitFrame::OnCreateClient(LPCREATESTRUCTW, CCreateContext* pContext)
{
    // The splitter must exist before its views, which are its children. The first failure ends the
    // chain and makes the frame's creation fail.
    return m_wndSplitter.CreateStatic(this, 2, 1) &&
           m_wndSplitter.CreateView(0, 0, pContext->m_pNewViewClass, CSize(100, 100), pContext) &&
           m_wndSplitter.CreateView(1, 0, pContext->m_pNewViewClass, CSize(100, 100), pContext);
}

LRESULT CTestSplitFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_IsSplitFrame)
        return 1;
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

int CTestDriver::GetSetup(SetupParam& param)
{
    param.m_nUpdateRate = m_nUpdateRate;
    return 0;
}

int CTestDriver::SetSetup(SetupParam& param)
{
    // A refused command leaves the rate as it was, and so does one whose mask does not name it.
    if (m_nSetResult == 0 && (param.m_nMask & eSetup_UpdateRate))
        m_nUpdateRate = param.m_nUpdateRate;
    return m_nSetResult;
}

int CTestDriver::GetRange(RangeParam& param)
{
    param = m_range;
    return 0;
}

int CTestDriver::GetFilter(FilterParam& param)
{
    param = m_filter;
    return 0;
}

int CTestDriver::GetIntegrate(IntegrateParam& param)
{
    // The caller's mask says what it asked for, so it is kept while the other fields are
    // overwritten.
    const UINT nMask = param.m_nMask;
    param = m_integ;
    param.m_nMask = nMask;
    return 0;
}

int CTestDriver::SetIntegrate(IntegrateParam& param)
{
    // The mask is logged before the result is looked at, so refused commands are in the log too.
    m_pIntegLog->push_back(param.m_nMask);
    if (m_nSetResult != 0)
        return m_nSetResult;
    if (param.m_nMask & eIntegrate_Mode)
        m_integ.m_nMode = param.m_nMode;
    if (param.m_nMask & eIntegrate_Timer)
    {
        m_integ.m_nHour = param.m_nHour;
        m_integ.m_nMinute = param.m_nMinute;
        m_integ.m_nSecond = param.m_nSecond;
    }
    return 0;
}

BoxRecorder::BoxRecorder()
{
    g_pRecorder = this;
    VxSetMessageBox(recordBox);
}

BoxRecorder::~BoxRecorder()
{
    // The hook is removed before the pointer is cleared, so recordBox is not called with a null
    // recorder.
    VxSetMessageBox(nullptr);
    g_pRecorder = nullptr;
}

void FrameFixture::SetUp()
{
    CreateDirectoryW(BesideTest(L"Language"), nullptr);
    for (LPCWSTR pszLanguage : {L"English.lang", L"Japanese.lang"})
        CopyFileW(CString(VX_LANGUAGE_BUILD_DIR) + pszLanguage, BesideTest(L"Language\\") + pszLanguage, FALSE);
    // Settings and layout left by an earlier run would otherwise shape the next start.
    DeleteFileW(ProgramFile(L"ini"));
    DeleteFileW(ProgramFile(L"mvl"));
    g_received.clear();
    g_answers.clear();
}

void FrameFixture::Start(const DocTemplateClassTable& classes, const DisplayServices& display)
{
    m_pApp = std::make_unique<CVoltaryxApp>(classes, display);
    ASSERT_TRUE(m_pApp->InitInstance());
    m_pFrame = m_pApp->GetMainFrame();
    PumpMessages();
    Idle();
}

void FrameFixture::TearDown()
{
    // Prepared answers must not influence how the frame closes.
    g_answers.clear();
    if (m_pApp)
    {
        if (m_pFrame && m_pFrame->GetSafeHwnd())
            m_pFrame->SendMessage(WM_CLOSE);
        PumpMessages();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    DeleteFileW(ProgramFile(L"ini"));
    DeleteFileW(ProgramFile(L"mvl"));
}

void FrameFixture::Idle()
{
    PumpMessages();
    m_pApp->OnIdle(0);
    // The idle pass may post messages of its own, so the queue is emptied once more.
    PumpMessages();
}

void FrameFixture::ShowStep(int nStep)
{
    m_pApp->m_nAssistStep = nStep;
    m_pApp->openStepView(nStep, -1);
    m_pApp->CloseOtherGraphView(nStep);
    Idle();
}

CTestDriver* FrameFixture::AddInstrument(int nSlot, int nKind, bool bHarmonics)
{
    auto* pDriver = new CTestDriver(bHarmonics);
    EquipmentParam entry;
    entry.m_bEnable = 1;
    entry.m_nEquipmentKind = nKind;
    entry.m_nConnectKind = eConnectKind_Ether;
    entry.m_pEquipment = pDriver;
    m_pApp->m_ConfigData.m_mapEquipment[static_cast<UINT>(nSlot)] = entry;
    if (m_pFrame)
        m_pFrame->SendMessage(eMessage_UpdateAssist);
    return pDriver;
}

int FrameFixture::Received(UINT nMessage, int nRow) const
{
    int nCount = 0;
    for (const auto& r : g_received)
        nCount += r.nMessage == nMessage && (nRow < 0 || r.nRow == nRow);
    return nCount;
}

bool FrameFixture::Enabled(UINT nCommand)
{
    // Button states are refreshed in the idle pass, so without it the toolbar could answer with an
    // old state.
    Idle();
    CMeasureToolBar* pToolBar = m_pFrame->m_nToolBarTextMode == 0 ? m_pFrame->m_pToolBarText : m_pFrame->m_pToolBarIcon;
    return pToolBar->SendMessage(TB_ISBUTTONENABLED, nCommand) != 0;
}

bool FrameFixture::Checked(UINT nCommand)
{
    Idle();
    CMeasureToolBar* pToolBar = m_pFrame->m_nToolBarTextMode == 0 ? m_pFrame->m_pToolBarText : m_pFrame->m_pToolBarIcon;
    return pToolBar->SendMessage(TB_ISBUTTONCHECKED, nCommand) != 0;
}
