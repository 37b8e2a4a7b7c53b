/*
 * Creates windows from dialog templates and runs them as modal or modeless dialogs.
 * AfxCreateDlgWindow binds the new window to its object by hooking the creation, so messages sent
 * during creation can already reach the object's handlers. DoModal disables the owner and runs its
 * own message loop until EndDialog, reached from OnOK or OnCancel, stores the result and sets the
 * flag the loop tests. The window is destroyed by DoModal after the loop, not by EndDialog. The
 * creation and keyboard functions take a plain CWnd, so windows that are not a CDialog can use
 * them too.
 */
#include "framework/Dialog.h"

#include "framework/Exceptions.h"
#include "framework/FrameWnd.h"
#include "framework/Module.h"
#include "framework/WinApp.h"

namespace {

// The framework window procedure does the dialog's work; the dialog manager's procedure
// only provides the default processing.
INT_PTR CALLBACK dialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Passes OnInitDialog's result on as that of WM_INITDIALOG, where TRUE asks the dialog manager to
// set the default focus.
template <auto pfn>
LRESULT adaptInitDialog(CCmdTarget* p, const AFX_MSGCALL&)
{
    return (AfxThis<pfn>(p)->*pfn)();
}

}  // namespace

BOOL AfxCreateDlgWindow(CWnd* pWnd, UINT nIDTemplate, HWND hWndParent)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInstance, MAKEINTRESOURCEW(nIDTemplate), MAKEINTRESOURCEW(5));
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    if (hTemplate == nullptr) {
        // No window will ever be destroyed for this object, so its final cleanup step is called by
        // hand. Callers should not count on the object after FALSE if its PostNcDestroy deletes
        // it.
        pWnd->PostNcDestroy();
        return FALSE;
    }
    // Must come directly before the creation, so that the hook meets the dialog's window and not
    // another one.
    AfxHookWindowCreate(pWnd);
    HWND hWnd = ::CreateDialogIndirectParamW(hInstance, static_cast<LPCDLGTEMPLATEW>(::LockResource(hTemplate)),
                                             hWndParent, dialogProc, 0);
    // The unhook stands first in the condition so that it runs whether or not the creation worked.
    if (!AfxUnhookWindowCreate() && hWnd == nullptr)
        pWnd->PostNcDestroy();
    return hWnd != nullptr;
}

BOOL AfxPreTranslateDlgInput(CWnd* pDlgWnd, MSG* pMsg)
{
    HWND hWnd = pDlgWnd->GetSafeHwnd();
    // Only key messages for the window itself or something inside it are considered.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST ||
        (pMsg->hwnd != hWnd && !::IsChild(hWnd, pMsg->hwnd)))
        return FALSE;
    // The dialog manager would take every key, the frames' accelerators included.
    for (CFrameWnd* pFrame = pDlgWnd->GetParentFrame(); pFrame != nullptr; pFrame = pFrame->GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return ::IsDialogMessageW(hWnd, pMsg);
}

namespace {

// Steps over a menu or class field of a template: none, an ordinal, or a string.
const WORD* skipNameOrOrdinal(const WORD* p)
{
    // The marker is followed by one ordinal word, so two words are skipped. An absent field is a
    // single zero word and a string "AB" takes three, both handled by the loop and the final step.
    if (*p == 0xFFFF)
        return p + 2;
    while (*p != 0)
        ++p;
    return p + 1;
}

}  // namespace

BOOL AfxGetDialogTemplateFont(LPCWSTR lpszTemplate, CString& strFaceName, WORD& wPointSize)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInstance, lpszTemplate, MAKEINTRESOURCEW(5));
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    if (hTemplate == nullptr)
        return FALSE;
    const auto* p = static_cast<const WORD*>(::LockResource(hTemplate));
    // An extended template starts with version 1 and the signature 0xFFFF; its style follows the
    // help id and the extended style. The item count and the four coordinates come after the style.
    const bool bExtended = p[0] == 1 && p[1] == 0xFFFF;
    DWORD dwStyle = 0;
    if (bExtended) {
        // In words: version, signature, two of help id and two of extended style put the style at
        // 6 and 7. Five more for the count and coordinates make 13.
        dwStyle = MAKELONG(p[6], p[7]);
        p += 13;
    } else {
        // The older layout starts with the style, then two words of extended style and the same
        // five, which makes 9.
        dwStyle = MAKELONG(p[0], p[1]);
        p += 9;
    }
    // The font fields exist only with this style; without it, item data would be read as a font.
    // Both outputs are still untouched here.
    if ((dwStyle & DS_SETFONT) == 0)
        return FALSE;
    p = skipNameOrOrdinal(p);  // menu
    p = skipNameOrOrdinal(p);  // window class
    while (*p != 0)            // title
        ++p;
    ++p;
    wPointSize = *p++;
    if (bExtended)
        p += 2;  // weight, italic and character set
    strFaceName = reinterpret_cast<LPCWSTR>(p);
    return TRUE;
}

HWND AfxGetModalOwner(CWnd* pParent)
{
    HWND hWnd = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    // A main window that belongs to another thread is passed over in favour of this thread's
    // active window.
    if (hWnd == nullptr && AfxGetMainWnd() != nullptr &&
        ::GetWindowThreadProcessId(AfxGetMainWnd()->GetSafeHwnd(), nullptr) == ::GetCurrentThreadId())
        hWnd = AfxGetMainWnd()->GetSafeHwnd();
    if (hWnd == nullptr)
        hWnd = ::GetActiveWindow();
    // A view or control given as parent is raised to its top-level window, since that is the
    // window DoModal has to disable.
    return hWnd != nullptr ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
}

// Construction

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

INT_PTR CDialog::DoModal()
{
    HWND hWndOwner = AfxGetModalOwner(m_pParentWnd);
    // An owner that was already disabled, for example by another modal dialog, must not be enabled
    // at the end.
    BOOL bEnableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
    // Reset before the creation, because OnInitDialog runs inside it and may already call
    // EndDialog.
    m_bModal = TRUE;
    m_bEndModal = FALSE;
    m_nModalResult = -1;
    if (!createFromTemplate(hWndOwner)) {
        m_bModal = FALSE;
        return -1;
    }
    // Done only after a successful creation, so a failed one leaves the owner usable.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, FALSE);
    // A dialog that ended itself in OnInitDialog is not shown, and the loop below returns at once.
    if (!m_bEndModal)
        ShowWindow(SW_SHOW);
    runModalLoop();
    // The owner is enabled before the dialog goes so that it gets the activation back.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    DestroyWindow();
    m_bModal = FALSE;
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    if (hWndParent == nullptr && AfxGetMainWnd() != nullptr)
        hWndParent = AfxGetMainWnd()->GetSafeHwnd();
    return createFromTemplate(hWndParent);
}

BOOL CDialog::createFromTemplate(HWND hWndParent)
{
    // One object holds one window at a time; a second creation throws.
    if (m_hWnd != nullptr)
        AfxThrowInvalidArgException();
    return AfxCreateDlgWindow(this, m_nIDTemplate, hWndParent);
}

void CDialog::runModalLoop()
{
    MSG msg;
    // Both are tested after each message, since a handler may end the dialog or destroy its
    // window.
    while (!m_bEndModal && m_hWnd != nullptr) {
        BOOL bResult = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bResult == -1)
            break;
        // WM_QUIT is posted again so that the outer message loop ends as well. Without an earlier
        // EndDialog, DoModal then returns -1.
        if (bResult == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!AfxPreTranslateWalk(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// Operations

void CDialog::EndDialog(int nResult)
{
    // The loop may be waiting in GetMessageW, so the empty message posted below wakes it to see
    // the flag.
    if (m_bModal) {
        m_nModalResult = nResult;
        m_bEndModal = TRUE;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
    ::EndDialog(hwnd(), nResult);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), TRUE);
}

// With FALSE as the last argument the other one is a direction, 0 for next and 1 for previous, not
// a window handle as in GotoDlgCtrl.
void CDialog::NextDlgCtrl() const { ::SendMessageW(hwnd(), WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(hwnd(), WM_NEXTDLGCTL, 1, FALSE); }
void CDialog::SetDefID(UINT nID) { ::SendMessageW(hwnd(), DM_SETDEFID, nID, 0); }
// The id is in the low word; the high word holds DC_HASDEFID when there is a default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(hwnd(), DM_GETDEFID, 0, 0)); }

// Overridables

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // On failure the dialog simply stays open, as UpdateData has already reported the problem.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // A child dialog (a page) leaves keyboard navigation to the dialog that holds it.
    if ((GetStyle() & WS_CHILD) != 0 || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // IsDialogMessageW dispatches what it handles, so after TRUE the loop must not dispatch the
    // message again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Control notifications stop at the dialog; commands and their update requests travel further.
    if (static_cast<UINT>(nCode) != CN_COMMAND && static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI)
        return FALSE;
    // For a dialog that is not a child, GetParent gives the owner, so commands also reach the
    // owning window.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent != nullptr && pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    {WM_INITDIALOG, 0, 0, 0, adaptInitDialog<&ThisClass::OnInitDialog>},
    ON_COMMAND(IDOK, &ThisClass::OnOK)
    ON_COMMAND(IDCANCEL, &ThisClass::OnCancel)
END_MESSAGE_MAP()
