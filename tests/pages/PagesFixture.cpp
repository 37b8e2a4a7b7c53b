/*
 * Runs the application inside the test process, works its windows with the messages a user's
 * clicks would cause, and collects what it shows. SetUp prepares the files and the message box
 * hook, Start creates the application, and TearDown undoes both, so helpers that go through m_pApp
 * need Start first. Posted messages are handled only while some loop pumps them, which is why
 * nearly every action ends in PumpMessages.
 */
#include "tests/pages/PagesFixture.h"

#include <commctrl.h>

#include <utility>

#include "core/AppServices.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "pages/AssistantConnect.h"
#include "resources/pages/PagesResource.h"
#include "display/ProgramDisplay.h"
#include "pages/ProgramClasses.h"
#include "tests/shell/Screenshot.h"

// Static because RecordBox is installed as a plain function and has no fixture object; SetUp
// empties it so boxes don't carry over between tests.
std::vector<RecordedBox> PagesFixture::s_boxes;

namespace
{

// Left keeps the dot, so the extension is passed without one: C:\t\a.exe with "ini" gives
// C:\t\a.ini.
CString programFile(LPCWSTR pszExtension)
{
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strPath(szModule);
    return strPath.Left(strPath.ReverseFind(L'.') + 1) + pszExtension;
}

struct DialogRun
{
    const std::function<void(CWnd&)>* pSteps = nullptr;
    bool bShown = false;
};
// A timer callback gets no pointer of ours, so it finds the current run here; null outside
// RunDialog.
DialogRun* g_pDialogRun = nullptr;

// Returning FALSE ends the enumeration at the first visible window of the system dialog class;
// with no match the caller's handle stays null.
BOOL CALLBACK findDialog(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[16] = {};
    GetClassNameW(hWnd, szClass, 16);
    if (wcscmp(szClass, L"#32770") != 0 || !IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

void CALLBACK dialogTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_pDialogRun || g_pDialogRun->bShown)
        return;
    HWND hDialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&hDialog));
    // Only a window with its own MFC object counts; otherwise the next tick looks again.
    CWnd* pDialog = hDialog ? CWnd::FromHandlePermanent(hDialog) : nullptr;
    if (!pDialog)
        return;
    // Set before the steps run, because they may pump messages and let another tick in, which
    // would start them twice.
    g_pDialogRun->bShown = true;
    (*g_pDialogRun->pSteps)(*pDialog);
}

} // namespace

bool RunDialog(const std::function<void()>& open, const std::function<void(CWnd&)>& steps)
{
    DialogRun run{&steps, false};
    g_pDialogRun = &run;
    // A timer without a window is dispatched by any message loop of this thread, including the
    // modal loop that holds up open().
    const UINT_PTR nTimer = SetTimer(nullptr, 0, 20, dialogTick);
    open();
    KillTimer(nullptr, nTimer);
    g_pDialogRun = nullptr;
    PumpMessages();
    return run.bShown;
}

void ClickDialogButton(CWnd& dialog, int nId)
{
    CWnd* pButton = dialog.GetDlgItem(nId);
    ASSERT_NE(nullptr, pButton) << "button " << nId;
    ASSERT_TRUE(pButton->IsWindowEnabled()) << "button " << nId;
    pButton->SendMessage(BM_CLICK);
    PumpMessages();
}

void ChooseDialogEntry(CWnd& dialog, int nId, int nEntry)
{
    CWnd* pCombo = dialog.GetDlgItem(nId);
    ASSERT_NE(nullptr, pCombo) << "control " << nId;
    // CB_SETCURSEL sends no notification to the parent, so CBN_SELCHANGE is sent by hand.
    pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nEntry));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
    PumpMessages();
}

bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs)
{
    const DWORD dwStart = GetTickCount();
    while (!condition())
    {
        // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32
        // ms.
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        // Wakes on input or after 20 ms, so a condition that another thread changes without a
        // message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

int WINAPI PagesFixture::RecordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT nType)
{
    s_boxes.push_back({pszText, nType});
    return IDOK;
}

void PagesFixture::SetUp()
{
    CreateDirectoryW(BesideTest(L"Language"), nullptr);
    for (LPCWSTR pszLanguage : {L"English.lang", L"Japanese.lang"})
        CopyFileW(CString(VX_LANGUAGE_BUILD_DIR) + pszLanguage, BesideTest(L"Language\\") + pszLanguage, FALSE);
    // Removed before Start so that settings left by an earlier run can't influence this one.
    DeleteFileW(programFile(L"ini"));
    DeleteFileW(programFile(L"mvl"));
    s_boxes.clear();
    VxSetMessageBox(&PagesFixture::RecordBox);
    ResetConnectPageState();
}

void PagesFixture::TearDown()
{
    // Null when the test never called Start; the simulator, hook and files are still cleaned up
    // below.
    if (m_pApp)
    {
        // Connections end before the simulator does.
        CEquipment::DisconnectAll();
        Config().ClearEquipmentParam();
        if (m_pFrame && m_pFrame->GetSafeHwnd())
            m_pFrame->SendMessage(WM_CLOSE);
        PumpMessages();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    m_simulator.Stop();
    VxSetMessageBox(nullptr);
    DeleteFileW(programFile(L"ini"));
    DeleteFileW(programFile(L"mvl"));
}

// A failed ASSERT returns from this method only, so callers that must not go on wrap it in
// ASSERT_NO_FATAL_FAILURE.
void PagesFixture::Start(int nInterface, bool bSimulatorKnown)
{
    m_pApp = std::make_unique<CVoltaryxApp>(ProgramDocTemplateClasses(), ProgramDisplayServices());
    m_pApp->m_nConnectKind = nInterface;
    ASSERT_TRUE(m_pApp->InitInstance());
    m_pFrame = m_pApp->GetMainFrame();
    Config().m_bDemo = TRUE;
    Config().m_nSearchOption = 3;
    if (bSimulatorKnown)
        m_pApp->m_hSimulatorWnd = m_pFrame ? m_pFrame->GetSafeHwnd() : GetDesktopWindow();
    ASSERT_NE(nullptr, ConnectPage());
}

// Switches the step on the application directly, without the assistant pane.
void PagesFixture::ShowStep(int nStep)
{
    m_pApp->m_nAssistStep = nStep;
    m_pApp->openStepView(nStep, -1);
    m_pApp->CloseOtherGraphView(nStep);
    PumpMessages();
}

CAssistantConnect* PagesFixture::ConnectPage() const
{
    return dynamic_cast<CAssistantConnect*>(m_pApp->GetView(eAssistStep_Connect, 0, 0));
}

void PagesFixture::Click(CWnd* pPage, int nId)
{
    CWnd* pControl = pPage->GetDlgItem(nId);
    ASSERT_NE(nullptr, pControl) << nId;
    pControl->SendMessage(BM_CLICK);
    PumpMessages();
}

void PagesFixture::Tick(int nRow, bool bChecked)
{
    LVITEMW item = {};
    // The tick box is a state image, 1 clear and 2 ticked, held in bits 12 to 15, so ticked is
    // 0x2000. The mask leaves selection and focus alone.
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(bChecked ? 2 : 1);
    ConnectPage()->m_listEquipment.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nRow),
                                               reinterpret_cast<LPARAM>(&item));
    PumpMessages();
}

void PagesFixture::ClickOnline()
{
    CAssistantConnect* pPage = ConnectPage();
    Click(pPage, IDC_BUTTON_ONLINE);
    // Click has already run the button's handler, so the wait only has to see the busy flag fall
    // back to 0.
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_bBusy == 0; }, 60000));
    PumpMessages();
}

std::wstring PagesFixture::ItemText(int nRow, int nColumn) const
{
    return ConnectPage()->m_listEquipment.GetItemText(nRow, nColumn).GetString();
}

std::vector<RecordedBox> PagesFixture::TakeBoxes()
{
    return std::exchange(s_boxes, {});
}

std::wstring PagesFixture::Message(UINT nId) const
{
    CString strText;
    m_pApp->LoadMessageText(strText, nId);
    return strText.GetString();
}

// Compares number, order and text, not the box type. The expected texts are loaded now, so a
// language switch between box and check would make them differ.
void PagesFixture::ExpectBoxes(std::initializer_list<UINT> ids)
{
    std::vector<std::wstring> expected;
    for (UINT nId : ids)
        expected.push_back(Message(nId));
    std::vector<std::wstring> shown;
    for (const RecordedBox& box : TakeBoxes())
        shown.push_back(box.strText);
    EXPECT_EQ(expected, shown);
}

void PagesFixture::Screenshot(HWND hWnd, LPCWSTR pszName)
{
    SetForegroundWindow(GetAncestor(hWnd, GA_ROOT));
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    // Messages that arrive during the pause, such as late repaints, are handled before the picture
    // is taken.
    Sleep(100);
    PumpMessages();
    EXPECT_TRUE(SaveScreenshot(hWnd, pszName)) << pszName;
}
