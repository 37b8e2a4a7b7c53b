/*
 * Drives modal windows from inside their own message loops, so that a test can open a dialog and
 * go on without a user. A thread hook answers system dialogs as they activate, and a timer runs a
 * test's steps once a property sheet is visible. Neither callback gets a context argument, so each
 * finds its object through a file-level pointer, which allows one answerer and one sheet run at a
 * time. The remaining helpers send input messages straight to the controls.
 */
#include "SetupDialogTest.h"

#include "core/PrivateMessages.h"
#include "framework/Controls.h"

namespace {

class OwnerView : public CWnd
{
public:
    int m_nApplyNotices = 0;

protected:
    LRESULT OnApplySetup(WPARAM, LPARAM)
    {
        ++m_nApplyNotices;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

SystemDialogAnswerer* g_pAnswerer = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(OwnerView, CWnd)
    ON_MESSAGE(eMessage_ApplySetup, &ThisClass::OnApplySetup)
END_MESSAGE_MAP()

void SetupDialogTest::SetUp()
{
    DisplayTest::SetUp();
    // Every text at its built-in English default, as a language file without texts gives them.
    Config().LoadLanguageFile(L"no-such-file.lang", FALSE);
    m_app.UpdateLanguageText(TRUE);
}

void SetupDialogTest::TearDown()
{
    // The owner window is destroyed before the base class takes down what it set up.
    m_pOwner.reset();
    DisplayTest::TearDown();
}

CWnd& SetupDialogTest::Owner()
{
    if (!m_pOwner)
    {
        m_pOwner = std::make_unique<OwnerView>();
        m_pOwner->CreateEx(0, nullptr, L"Owner view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                           nullptr);
    }
    return *m_pOwner;
}

int SetupDialogTest::ApplyNotices()
{
    PumpThreadMessages();
    // Owner() creates the window on first use, so asking before a dialog was opened gives 0.
    return static_cast<OwnerView&>(Owner()).m_nApplyNotices;
}

void SetupDialogTest::SetLanguageText(LanguageGroup group, int nText, LPCWSTR pszText)
{
    Config().m_mapLanguageText[MakeLanguageTextKey(group, nText)] = LanguageText{L"", pszText};
}

SystemDialogAnswerer::SystemDialogAnswerer(std::vector<int> buttons) : m_buttons(std::move(buttons))
{
    g_pAnswerer = this;
    m_hHook = ::SetWindowsHookExW(WH_CBT, hook, nullptr, ::GetCurrentThreadId());
}

SystemDialogAnswerer::~SystemDialogAnswerer()
{
    ::UnhookWindowsHookEx(m_hHook);
    g_pAnswerer = nullptr;
}

LRESULT CALLBACK SystemDialogAnswerer::hook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_ACTIVATE && g_pAnswerer != nullptr)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t szClass[16] = {};
        ::GetClassNameW(hWnd, szClass, 16);
        // Only the system's dialogs: the framework's windows are bound to objects.
        if (::lstrcmpW(szClass, L"#32770") == 0 && CWnd::FromHandlePermanent(hWnd) == nullptr)
        {
            SystemDialogAnswerer& answerer = *g_pAnswerer;
            wchar_t szText[512] = {};
            ::GetDlgItemTextW(hWnd, 0xFFFF, szText, 512);
            // Filled for a dialog without that text control too, so m_texts keeps one entry per
            // answered dialog.
            answerer.m_texts.push_back(szText);
            // With the list {IDNO}, the first dialog gets IDNO and the second IDOK.
            const int nButton =
                answerer.m_nAnswered < answerer.m_buttons.size() ? answerer.m_buttons[answerer.m_nAnswered] : IDOK;
            // The click below is posted, not sent, because the dialog is still being activated
            // inside this hook.
            ++answerer.m_nAnswered;
            ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, nButton)));
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

namespace {

struct SheetRun
{
    CPropertySheet* pSheet = nullptr;
    const std::function<void(CPropertySheet&)>* pSteps = nullptr;
    bool bStepsRun = false;
    int nTicksAfter = 0;
};
SheetRun* g_pSheetRun = nullptr;

void CALLBACK sheetTick(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    SheetRun& run = *g_pSheetRun;
    // Ticks that come before the sheet is visible are not counted.
    if (!run.pSheet->GetSafeHwnd() || !run.pSheet->IsWindowVisible())
        return;
    if (!run.bStepsRun)
    {
        // Set before the steps run: they may pump messages, and a nested tick would otherwise
        // start them again.
        run.bStepsRun = true;
        (*run.pSteps)(*run.pSheet);
        return;
    }
    // 200 ticks of 20 ms give the sheet about 4 seconds to end after its steps; then it is
    // cancelled so that DoModal returns and the test fails instead of hanging.
    if (++run.nTicksAfter == 200)
    {
        ::KillTimer(nullptr, nTimer);
        ADD_FAILURE() << "the sheet did not end";
        run.pSheet->EndDialog(IDCANCEL);
    }
}

}  // namespace

INT_PTR RunModalSheet(CPropertySheet& sheet, const std::function<void(CPropertySheet&)>& steps)
{
    SheetRun run{&sheet, &steps};
    g_pSheetRun = &run;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 20, sheetTick);
    const INT_PTR nResult = sheet.DoModal();
    ::KillTimer(nullptr, nTimer);
    g_pSheetRun = nullptr;
    EXPECT_TRUE(run.bStepsRun) << "the sheet never showed";
    return nResult;
}

void TypeText(CWnd& dialog, int nId, LPCWSTR pszText)
{
    CWnd* pEdit = dialog.GetDlgItem(nId);
    ASSERT_NE(nullptr, pEdit) << "control " << nId;
    // Selects the whole text, so the new text replaces it.
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    pEdit->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszText));
}

void TypeComboText(CWnd& dialog, int nId, LPCWSTR pszText)
{
    CWnd* pCombo = dialog.GetDlgItem(nId);
    ASSERT_NE(nullptr, pCombo) << "control " << nId;
    // The edit field is a child window of the combo box and has to get the characters itself.
    HWND hEdit = ::GetWindow(pCombo->GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(nullptr, hEdit);
    ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    ::SendMessageW(hEdit, WM_CLEAR, 0, 0);
    // One WM_CHAR per character, so the combo box sees typing and not a text set at once.
    for (const wchar_t* p = pszText; *p != 0; ++p)
        ::SendMessageW(hEdit, WM_CHAR, *p, 1);
}

CString ItemText(CWnd& dialog, int nId)
{
    CString str;
    dialog.GetDlgItemText(nId, str);
    return str;
}

bool IsEnabled(CWnd& dialog, int nId)
{
    CWnd* pControl = dialog.GetDlgItem(nId);
    // A control that does not exist counts as not enabled.
    return pControl != nullptr && pControl->IsWindowEnabled();
}

void ClickRangeTick(CListCtrl& list, int nRow)
{
    list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RECT rc = {};
    // The message reads its request from the rectangle, the column from top and the wanted area
    // from left, and then overwrites it with the cell's bounds.
    rc.top = 1;
    rc.left = LVIR_BOUNDS;
    list.SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    // The middle of the cell: from 40 to 80 the click lands at 60.
    const LPARAM point = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    list.SendMessage(WM_LBUTTONUP, 0, point);
    PumpThreadMessages();
}
