/*
 * Wraps the system property sheet so that modal and modeless use share one creation path,
 * createSheet. Pages collect in m_pages, their descriptions are copied into the array the system
 * call reads, and pageDialogProc ties each page window back to its object. From then on the sheet
 * talks to a page through WM_NOTIFY, which OnNotify turns into calls to the overridables and
 * answers. A page that accepts OK or sees Cancel reports to the sheet through pageEnded, and
 * DoModal returns that result.
 */
#include "framework/PropertySheet.h"

#include "framework/Module.h"

#include <commctrl.h>

namespace {

// Binds the page's window to its object when the sheet creates it; afterwards the
// framework window procedure does the work.
INT_PTR CALLBACK pageDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // At WM_INITDIALOG the system passes the page's PROPSHEETPAGEW in lParam; its own lParam field
    // is the object pointer stored by the constructor. Messages that come earlier have no object
    // to go to.
    auto* pPage = reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
    if (!pPage->SubclassWindow(hWnd))
        return FALSE;
    return AfxCallWndProc(pPage, hWnd, WM_INITDIALOG, wParam, lParam);
}

}  // namespace

// CPropertyPage

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    m_psp.dwSize = sizeof(m_psp);
    // The module is read here, not when the sheet is made, so AfxSetResourceHandle has to run
    // before the page is constructed if its template lives elsewhere.
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEW(nIDTemplate);
    m_psp.pfnDlgProc = pageDialogProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // pszTitle points into m_strCaption, so the string must stay unchanged while the sheet may
    // read it. Without a caption, or when loading fails, the flag stays clear and the template's
    // own title is used.
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    HWND hWndSheet = ::GetParent(hwnd());
    ::SendMessageW(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed validation returns FALSE, which OnNotify reports to the sheet as TRUE, and the
    // focus stays on this page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    m_bModified = FALSE;
    return TRUE;
}

void CPropertyPage::OnReset()
{
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNotify = reinterpret_cast<PSHNOTIFY*>(lParam);
    // Notifications from the page's own controls arrive here too; just those sent by the sheet are
    // decoded below.
    if (pNotify->hdr.hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (pNotify->hdr.code) {
    // The answers differ in sense by code: 0 accepts an activation and -1 refuses it, while for
    // PSN_KILLACTIVE FALSE lets the page go and TRUE holds it.
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        // lParam is TRUE when OK, not Apply, was pressed.
        if (*pResult == PSNRET_NOERROR && pNotify->lParam != 0 && m_pSheet != nullptr)
            m_pSheet->pageEnded(IDOK);
        break;
    case PSN_RESET:
        OnReset();
        if (m_pSheet != nullptr)
            m_pSheet->pageEnded(IDCANCEL);
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer where a dialog procedure leaves it.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *pResult);
    return TRUE;
}

// CPropertySheet

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(static_cast<LPCWSTR>(nullptr), pParentWnd, iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
}

void CPropertySheet::BuildPropPageArray()
{
    // Rebuilt from scratch on each creation, so a sheet shown twice doesn't list its pages twice.
    // The entries are copies: a change to a page's m_psp after this point doesn't reach the array.
    m_pageInfo.clear();
    for (CPropertyPage* pPage : m_pages)
        m_pageInfo.push_back(pPage->m_psp);
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

HWND CPropertySheet::createSheet(HWND hWndParent)
{
    BuildPropPageArray();
    // Modeless even for DoModal, which runs its own message loop; the system call then returns a
    // window handle instead of blocking.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
    m_psh.hwndParent = hWndParent;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(m_pageInfo.size());
    // The pointer goes into m_pageInfo's storage, so the vector must not change between here and
    // the call below.
    m_psh.ppsp = m_pageInfo.data();
    HWND hWndSheet = reinterpret_cast<HWND>(::PropertySheetW(&m_psh));
    if (hWndSheet == nullptr || hWndSheet == reinterpret_cast<HWND>(-1) || !SubclassWindow(hWndSheet))
        return nullptr;
    OnInitDialog();
    return hWndSheet;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndOwner = AfxGetModalOwner(m_pParentWnd);
    // An owner that was already disabled is left alone here and is not enabled at the end.
    BOOL bEnableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
    // Stands unless a page reports otherwise, so a loop that ends without a report counts as
    // Cancel.
    m_nModalResult = IDCANCEL;
    HWND hWndSheet = createSheet(hWndOwner);
    if (hWndSheet == nullptr)
        return -1;
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, FALSE);
    // A modeless sheet is over when it has no current page (after OK, Cancel or close).
    MSG msg;
    while (::IsWindow(hWndSheet) && PropSheet_GetCurrentPageHwnd(hWndSheet) != nullptr) {
        BOOL bResult = ::GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT gives 0 and is posted again so that the outer message loop ends too; -1 is an
        // error and just leaves this loop.
        if (bResult <= 0) {
            if (bResult == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The framework's pretranslation comes first, then the sheet's keyboard handling such as
        // Tab and Enter; what neither takes is dispatched normally.
        if (!AfxPreTranslateWalk(&msg) && !PropSheet_IsDialogMessage(hWndSheet, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The owner is enabled before the sheet is destroyed; otherwise Windows could not activate it
    // and might bring another application's window forward.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != nullptr)
        ::SetActiveWindow(hWndOwner);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    HWND hWndSheet = createSheet(pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr);
    if (hWndSheet == nullptr)
        return FALSE;
    // A given dwStyle replaces the whole style, while dwExStyle bits are added to the existing
    // ones. The default of -1 keeps the style the system chose.
    if (dwStyle != static_cast<DWORD>(-1))
        ::SetWindowLongW(hWndSheet, GWL_STYLE, static_cast<LONG>(dwStyle));
    if (dwExStyle != 0)
        ModifyStyleEx(0, dwExStyle, SWP_FRAMECHANGED);
    return TRUE;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    int nIndex = GetActiveIndex();
    return nIndex >= 0 ? m_pages[static_cast<size_t>(nIndex)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    // Before the window exists the answer is the start page, the same field that SetActivePage
    // writes in that state.
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND hWndPage = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i]->GetSafeHwnd() == hWndPage)
            return static_cast<int>(i);
    }
    return -1;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    return static_cast<CTabCtrl*>(CWnd::FromHandle(PropSheet_GetTabControl(m_hWnd)));
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return PropSheet_SetCurSel(m_hWnd, nullptr, nPage);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // Before creation a page waits in m_pages for BuildPropPageArray; a live sheet has already
    // read its array and must be handed the page directly.
    if (m_hWnd != nullptr) {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
        PropSheet_AddPage(m_hWnd, hPage);
    }
}

void CPropertySheet::SetTitle(LPCWSTR lpszText)
{
    m_strCaption = lpszText;
    if (m_hWnd != nullptr)
        PropSheet_SetTitle(m_hWnd, 0, lpszText);
}

void CPropertySheet::EndDialog(int nEndID)
{
    // The button press is posted, so the sheet closes after the caller's handler returns and by
    // the same route as a click: with IDOK a page can still refuse in OnApply and keep it open.
    m_nModalResult = nEndID;
    ::PostMessageW(hwnd(), PSM_PRESSBUTTON, nEndID == IDOK ? PSBTN_OK : PSBTN_CANCEL, 0);
}
