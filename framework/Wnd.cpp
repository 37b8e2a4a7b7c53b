/*
 * Ties window handles to CWnd objects and turns window messages into calls on them. CreateEx arms
 * a per-thread CBT hook that binds the object and installs AfxWndProc before WM_NCCREATE arrives;
 * SubclassWindow does the same to an existing window. After that AfxWndProc looks the object up
 * and AfxCallWndProc runs WindowProc, which tries OnWndMsg and falls back to the procedure that
 * was replaced. WM_NCDESTROY undoes the binding. The handle map is shared by all threads under a
 * lock, while the pending creation and the current message are per thread.
 */
#include "framework/Wnd.h"

#include "framework/CmdUI.h"
#include "framework/Exceptions.h"
#include "framework/Menu.h"
#include "framework/Report.h"
#include "framework/Sync.h"
#include "framework/TempMap.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The one binding of window handles to permanent objects, shared by all threads.
CCriticalSection g_csWndMap;
// The map does not own the objects. Detach removes an entry, and the destructor calls it while a
// handle is still held, so no entry outlives its object.
std::unordered_map<HWND, CWnd*> g_wndMap;

// Per thread: the object waiting for the window its CreateEx makes, the hook that binds
// it, and the message being handled (for Default).
thread_local CWnd* t_pWndInit = nullptr;
// Set only from AfxHookWindowCreate until AfxUnhookWindowCreate.
thread_local HHOOK t_hHookCbt = nullptr;
// AfxCallWndProc saves and restores this around each message, so it describes the innermost
// message being handled on the thread.
thread_local MSG t_msgCurrent = {};

void bindWindow(HWND hWnd, CWnd* pWnd)
{
    CSingleLock lock(&g_csWndMap, TRUE);
    g_wndMap[hWnd] = pWnd;
}

void unbindWindow(HWND hWnd)
{
    CSingleLock lock(&g_csWndMap, TRUE);
    g_wndMap.erase(hWnd);
}

// Installs AfxWndProc as the window's procedure and keeps the one it replaces.
void subclassToFramework(CWnd* pWnd)
{
    // When AfxWndProc was already installed, m_pfnSuper is left alone: saving AfxWndProc there
    // would make DefWindowProc call back into it without end.
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(pWnd->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    if (pfnOld != AfxWndProc)
        pWnd->m_pfnSuper = pfnOld;
}

LRESULT CALLBACK cbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr) {
        CWnd* pWnd = t_pWndInit;
        // Emptied before anything else runs, so windows created later under the same hook
        // (children made while this one is being created) are not bound to this object. The empty
        // slot is also how AfxUnhookWindowCreate learns that binding took place.
        t_pWndInit = nullptr;
        try {
            // For HCBT_CREATEWND, wParam is the new window's handle. The object is bound first so
            // that PreSubclassWindow can already use m_hWnd.
            pWnd->Attach(reinterpret_cast<HWND>(wParam));
            pWnd->PreSubclassWindow();
            subclassToFramework(pWnd);
        } catch (...) {
            // An exception must not unwind through the Windows code that called the hook, so it is
            // reported here and the hook chain goes on.
            AfxReportCurrentException(L"window creation hook");
        }
    }
    return ::CallNextHookEx(t_hHookCbt, nCode, wParam, lParam);
}

// What a message gets when its handler threw: creation fails, everything else 0.
LRESULT failureResult(UINT message)
{
    // -1 from WM_CREATE makes Windows destroy the window and CreateWindowExW return null. For
    // WM_NCCREATE the 0 means FALSE, which also stops the creation.
    return message == WM_CREATE ? -1 : 0;
}

// After WM_NCDESTROY: the window's own procedure back, the object unbound, the
// application told when its main window went, then the object's last call.
void finishNcDestroy(CWnd* pWnd, HWND hWnd)
{
    // A handler may have detached the object during the message; then there is nothing left to
    // undo and PostNcDestroy is not called.
    if (pWnd->m_hWnd != hWnd)
        return;
    // Restored only while AfxWndProc is still the installed procedure. If other code subclassed
    // the window later, writing the old procedure back would cut that code out of the chain.
    if (pWnd->m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
    pWnd->m_pfnSuper = nullptr;
    // Comes before PostNcDestroy, so overrides of it find m_hWnd null and the handle no longer in
    // the map.
    pWnd->Detach();
    CWinApp* pApp = AfxGetApp();
    // The pointer is cleared before WM_QUIT is requested, so code that runs while the message loop
    // ends does not find a main window that is gone.
    if (pApp != nullptr && pApp->m_pMainWnd == pWnd) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Neither this function nor AfxCallWndProc touches the object after this call; keep it so,
    // since an override may end the object's life here.
    pWnd->PostNcDestroy();
}

BOOL isCtlColor(UINT message)
{
    // The seven color messages are consecutive, from 0x0132 (WM_CTLCOLORMSGBOX) to 0x0138
    // (WM_CTLCOLORSTATIC), so a range test covers them.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The control an owner-draw message is about; null for menus.
HWND ownerDrawControl(HWND hWndParent, UINT message, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        auto* pDraw = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // For a menu hwndItem holds a menu handle, which must not be treated as a window.
        return pDraw->CtlType == ODT_MENU ? nullptr : pDraw->hwndItem;
    }
    // Any message other than WM_DRAWITEM is read as WM_MEASUREITEM, so callers may pass only these
    // two. This structure carries no window handle, only the control's ID, hence the lookup in the
    // parent.
    auto* pMeasure = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
    return pMeasure->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(hWndParent, static_cast<int>(pMeasure->CtlID));
}

// Offers a notification to the permanent object of the control that sent it. Only the
// control's own parent does: a notification a control bar passes on to its frame is not
// offered to the control a second time.
BOOL reflectToChild(HWND hWndParent, HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // For a button in a bar in a frame, GetParent(button) is the bar. The bar's call passes this
    // test; when the bar hands the message to the frame, the frame's call stops here.
    if (hWndChild == nullptr || ::GetParent(hWndChild) != hWndParent)
        return FALSE;
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

}  // namespace

// Window procedure entry

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Reached when a window still has this procedure but its object has been detached.
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

// The barrier between Windows and handler code: no exception leaves it. SendMessageToDescendants
// also calls it directly, without going through the window's installed procedure.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages nest: a WM_SIZE handler that moves a child causes further messages before it
    // returns. Restoring the saved copy at the end lets that handler still call Default() for its
    // own WM_SIZE.
    MSG msgPrevious = t_msgCurrent;
    t_msgCurrent = MSG{hWnd, message, wParam, lParam, 0, {}};
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        AfxReportCurrentException(L"window procedure");
        lResult = failureResult(message);
    }
    // Done after WindowProc so that the WM_NCDESTROY handler still has its handle, and done even
    // when that handler threw.
    if (message == WM_NCDESTROY) {
        try {
            finishNcDestroy(pWnd, hWnd);
        } catch (...) {
            AfxReportCurrentException(L"window procedure");
        }
    }
    t_msgCurrent = msgPrevious;
    return lResult;
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    // One hook per thread is enough, so an installed one is reused. A hook limited to the current
    // thread needs no module handle.
    if (t_hHookCbt == nullptr)
        t_hHookCbt = ::SetWindowsHookExW(WH_CBT, cbtHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    if (t_hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(t_hHookCbt);
        t_hHookCbt = nullptr;
    }
    // An empty slot means the hook took the object. This holds for nested creations too: if a
    // WM_CREATE handler creates a child, the child's call removes the hook, and the outer call
    // still finds the slot empty and reports TRUE.
    BOOL bBound = t_pWndInit == nullptr;
    t_pWndInit = nullptr;
    return bBound;
}

BOOL AfxPreTranslateWalk(MSG* pMsg)
{
    // GetParent returns the owner for a popup window, so a key pressed in a dialog's edit control
    // is offered to the edit, the dialog and then the owning frame. Windows without a permanent
    // object are skipped; a thread message with a null hwnd ends the loop at once.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

// Construction

CWnd::~CWnd()
{
    // The derived part of the object is already gone here, so messages sent during this
    // destruction reach CWnd's own virtual methods and message map, not those of a derived class.
    // Classes that need their handlers to run must destroy the window earlier.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    // Covers a handle whose window had already gone, or could not be destroyed: the map must not
    // keep a pointer to a dead object.
    if (m_hWnd != nullptr)
        Detach();
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns corners into position and size: {10, 20, 110, 70} becomes x 10, y 20, width 100,
    // height 50. For a child window Windows reads the menu argument as the control ID, which is
    // why nID travels as an HMENU.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object holds one window at a time; creating a second one throws instead of returning
    // FALSE.
    if (m_hWnd != nullptr)
        AfxThrowInvalidArgException();
    // The values follow CREATESTRUCTW's field order, which puts height before width and y before
    // x.
    CREATESTRUCTW cs = {lpParam, ::GetModuleHandleW(nullptr), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                        static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    // PreCreateWindow may change the fields of cs, so the creation call below reads from cs and
    // not from the parameters.
    if (!PreCreateWindow(cs)) {
        // The object gets its last call even though no window was made, so an override that cleans
        // up there works on this path too.
        PostNcDestroy();
        return FALSE;
    }
    // Armed directly before the creation call, so that no other window made on this thread can
    // take the object.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                  cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window whose creation failed after binding was unbound at WM_NCDESTROY, which made
    // the object's last call; one that never got bound makes it here.
    if (!AfxUnhookWindowCreate() && hWnd == nullptr)
        PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A window attached without subclassing never sees our WM_NCDESTROY processing.
    if (m_hWnd == hWnd && !::IsWindow(hWnd))
        Detach();
    return bResult;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    CWnd* pWnd = FromHandlePermanent(hWnd);
    // A temporary wrapper lives only until idle processing deletes it, so callers must not store
    // the result unless they know the window has a permanent object.
    return pWnd != nullptr ? pWnd : AfxTemporaryObject<CWnd, &CWnd::m_hWnd>(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    // The lock covers the lookup only; it does not keep the returned object alive.
    CSingleLock lock(&g_csWndMap, TRUE);
    auto it = g_wndMap.find(hWnd);
    return it != g_wndMap.end() ? it->second : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Refuses a null handle, an object that already has a window, and a handle that already has an
    // object, which keeps the pairing one to one.
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    // Attaching only records the pair. The window keeps its own procedure, so the message map sees
    // nothing until SubclassWindow or the creation hook installs AfxWndProc.
    bindWindow(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The window procedure is not restored here. A window that is still subclassed then gets
    // DefWindowProcW from AfxWndProc instead of its former procedure; use UnsubclassWindow to give
    // that back.
    if (hWnd != nullptr)
        unbindWindow(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Same order as in the creation hook: the handle is usable, but messages sent from
    // PreSubclassWindow still reach the window's former procedure.
    PreSubclassWindow();
    subclassToFramework(this);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // Must come before Detach, because hwnd() throws once the handle is cleared.
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrW(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

LPCWSTR CWnd::AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per combination; the name is kept for the life of the process.
    static CCriticalSection s_csClasses;
    static std::unordered_map<std::wstring, CString> s_classes;
    CString name;
    // The name is built from the settings themselves, so equal settings give equal names:
    // CS_DBLCLKS (8) always yields a name starting with "VxWnd:8:".
    name.Format(L"VxWnd:%x:%p:%p:%p", nClassStyle, hCursor, hbrBackground, hIcon);
    CSingleLock lock(&s_csClasses, TRUE);
    // Only the first request for a combination inserts an entry and registers the class; later
    // ones return the stored name.
    auto [it, bNew] = s_classes.emplace(std::wstring(name), name);
    if (bNew) {
        WNDCLASSW wc = {nClassStyle, ::DefWindowProcW, 0, 0, ::GetModuleHandleW(nullptr), hIcon, hCursor,
                        hbrBackground, nullptr, it->second};
        // A class that already exists under this name is accepted, since the name encodes its
        // settings.
        if (::RegisterClassW(&wc) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            // Removed so that a later call tries to register again instead of returning the name
            // of a class that does not exist.
            s_classes.erase(it);
            return nullptr;
        }
    }
    // The pointer stays valid because unordered_map does not move its elements when it grows and
    // registered entries are not erased.
    return it->second;
}

// Attributes

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(hwnd(), GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(hwnd(), GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = GetStyle();
    // Removal comes first, so a bit in both masks ends up set: style 5, remove 4, add 2 gives 3. A
    // FALSE result means nothing changed, not that the call failed.
    DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
    // Windows caches frame data, so a change to borders or caption shows only after a SetWindowPos
    // with SWP_FRAMECHANGED, which callers pass in nFlags. Position, size and z-order are kept.
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = GetExStyle();
    // Works as in ModifyStyle, on the extended style bits.
    DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(dwNew));
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(hwnd()); }
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(hwnd(), GWLP_ID, nID)); }
// For a popup window Windows answers with the owner instead of a parent. Like the lookups below,
// the result is null when there is no such window and may be a temporary wrapper.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(hwnd())); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(hwnd(), GW_OWNER)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(hwnd(), GA_ROOT)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(hwnd(), nID)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(hwnd(), nCmd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(hwnd(), pWnd->GetSafeHwnd()); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(hwnd()); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(hwnd()); }
BOOL CWnd::IsIconic() const { return ::IsIconic(hwnd()); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(hwnd()); }

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(hwnd(), lpszString); }

int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextW(hwnd(), lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length excludes the terminator, so the copy is given one more: text "abc" has length 3
    // and a count of 4. Windows may report more than the real length, so the string's length is
    // settled by ReleaseBuffer after the copy.
    int nLength = ::GetWindowTextLengthW(hwnd());
    ::GetWindowTextW(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(hwnd()); }
void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(hwnd(), nID, lpszString); }

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string and a result of 0 instead of old
    // text.
    rString.Empty();
    HWND hWndItem = ::GetDlgItem(hwnd(), nID);
    if (hWndItem != nullptr)
        CWnd::FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(hwnd(), nID, nValue, bSigned); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(hwnd(), nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(hwnd(), nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(hwnd(), nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(hwnd(), nIDFirstButton, nIDLastButton, nIDCheckButton);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(hwnd(), WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // Returns the icon that was set before. Windows does not take ownership of either icon, so the
    // caller must keep the new one alive while the window uses it.
    return reinterpret_cast<HICON>(::SendMessageW(hwnd(), WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                                  reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessageW(hwnd(), WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(hwnd(), bRevert)); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(hwnd())); }
// A null pMenu removes the menu. Windows does not destroy the menu that was replaced; that remains
// the caller's task.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(hwnd(), pMenu != nullptr ? pMenu->GetSafeHmenu() : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(hwnd()); }
BOOL CWnd::SetProp(LPCWSTR lpString, HANDLE hData) { return ::SetPropW(hwnd(), lpString, hData); }
HANDLE CWnd::GetProp(LPCWSTR lpString) const { return ::GetPropW(hwnd(), lpString); }
HANDLE CWnd::RemoveProp(LPCWSTR lpString) { return ::RemovePropW(hwnd(), lpString); }

// Placement and coordinates

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(hwnd(), lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(hwnd(), lpRect); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(hwnd(), lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(hwnd(), lpwndpl); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(hwnd(), x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter equals HWND_TOP and raises the window, so callers who want the order
    // kept must pass SWP_NOZORDER.
    return ::SetWindowPos(hwnd(), pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(hwnd(), lpPoint); }
// A RECT is laid out as two points. Mapping both in one call with a count of 2 lets Windows keep
// left and right in order for mirrored windows.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(hwnd(), nullptr, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(hwnd(), lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<LPPOINT>(lpRect), 2); }

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(hwnd(), pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(hwnd(), pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : nullptr;
    // Without a usable alternate, a child is centered on its parent and any other window on its
    // owner.
    if (hWndCenter == nullptr)
        hWndCenter = (GetStyle() & WS_CHILD) != 0 ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO mi = {sizeof(mi), {}, {}, 0};
    ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST),
                      &mi);
    CRect rcArea(mi.rcWork);
    // The monitor's work area is the fallback when the center window is missing, hidden or
    // minimized, because its rectangle would then not be a visible place.
    CRect rcCenter = rcArea;
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &rcCenter);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Midpoint minus half the size: a center area from 100 to 500 and a width of 200 give 300 -
    // 100 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - rcWindow.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rcWindow.Height() / 2;
    if ((GetStyle() & WS_CHILD) == 0) {
        // The upper limit is applied first and the lower one last, so a window larger than the
        // work area keeps its left edge visible. With an area of 0 to 1920, x 1800 and width 300
        // give 1620; width 2000 gives -80 and then 0.
        x = std::max(static_cast<int>(rcArea.left), std::min(x, static_cast<int>(rcArea.right) - rcWindow.Width()));
        y = std::max(static_cast<int>(rcArea.top), std::min(y, static_cast<int>(rcArea.bottom) - rcWindow.Height()));
    } else {
        // Child positions are relative to the parent's client area, while the values so far are
        // screen coordinates.
        CPoint origin(x, y);
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        x = origin.x;
        y = origin.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::BringWindowToTop() { return ::BringWindowToTop(hwnd()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(hwnd()); }

// Operations: state and painting

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(hwnd(), nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(hwnd(), bEnable); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(hwnd(), nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(hwnd(), lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(hwnd(), lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(hwnd()); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags)
{
    return ::RedrawWindow(hwnd(), lpRectUpdate, hrgnUpdate, flags);
}

// Turning redraw back on does not repaint what changed meanwhile; callers must invalidate the
// window afterwards.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageW(hwnd(), WM_SETREDRAW, bRedraw, 0); }
// Each DC taken here must go back through ReleaseDC on the same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(hwnd())); }

int CWnd::ReleaseDC(CDC* pDC)
{
    // The temporary wrapper stays until the idle pass; it must not point at a released DC.
    return ::ReleaseDC(hwnd(), pDC->Detach());
}

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(hwnd(), nBar); }
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(hwnd(), nBar, nPos, bRedraw); }

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(hwnd(), nBar, lpScrollInfo, bRedraw);
    // The API returns the scroll position and not a success flag, so its value is not passed on.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Overwrites any mask the caller put in the structure; nMask decides what is filled in.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(hwnd(), nBar, lpScrollInfo);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(hwnd(), static_cast<int>(nBar), bShow); }

// Operations: input

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(hwnd(), nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(hwnd(), nIDEvent); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(hwnd())); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(hwnd())); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

// Operations: messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(hwnd(), message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(hwnd(), message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(hwnd(), nID, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetWindow(hwnd(), GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = FromHandlePermanent(hChild);
        // Without bOnlyPerm each child gets a real SendMessage. With it, only children that have a
        // permanent object are called, directly, bypassing whatever procedure is installed on the
        // window.
        if (!bOnlyPerm)
            ::SendMessageW(hChild, message, wParam, lParam);
        else if (pChild != nullptr)
            AfxCallWndProc(pChild, hChild, message, wParam, lParam);
        // Descends even into a child without a permanent object, through a temporary wrapper,
        // because windows below it may have one. A parent gets the message before its children.
        if (bDeep && ::GetWindow(hChild, GW_CHILD) != nullptr)
            FromHandle(hChild)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType)
{
    // With no application object the caption stays null and Windows shows its default title.
    if (lpszCaption == nullptr && AfxGetApp() != nullptr)
        lpszCaption = AfxGetApp()->m_pszAppName;
    return ::MessageBoxW(hwnd(), lpszText, lpszCaption, nType);
}

// Overridables

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE means that no handler took the message, so the replaced or default procedure answers
    // it.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        *pResult = 0;
        return OnCommand(wParam, lParam);
    case WM_NOTIFY:
        *pResult = 0;
        return OnNotify(wParam, lParam, pResult);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // The control may draw or measure itself first; only when it declines is this window's own
        // map searched.
        if (reflectToChild(m_hWnd, ownerDrawControl(m_hWnd, message, lParam), message, wParam, lParam, pResult)) {
            *pResult = TRUE;
            return TRUE;
        }
        break;
    default:
        break;
    }
    // One WM_CTLCOLOR row serves all the color messages, but the adapter still receives the
    // original message, which tells the kind of control.
    const AFX_MSGMAP_ENTRY* pEntry =
        AfxFindMessageEntry(GetMessageMap(), isCtlColor(message) ? WM_CTLCOLOR : message, 0, 0);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = pEntry->pfnAdapter(this, AFX_MSGCALL{message, wParam, lParam, nullptr});
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CallWindowProcW is required here: the saved value may be a special handle that Windows uses
    // to convert between ANSI and Unicode, not a callable address.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the ID and the high word the notification code: wParam 0x03000005 is
    // EN_CHANGE (0x0300) from control 5.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    // Menus and accelerators send no control handle. A disabled command counts as handled, so it
    // goes no further; an enabled one is routed as CN_COMMAND whatever its high word, so a menu
    // item and its accelerator share one handler.
    if (hWndCtrl == nullptr) {
        // A menu or accelerator command runs only while its update handler leaves it enabled.
        if (!AfxIsCommandEnabled(this, nID))
            return TRUE;
        return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    }
    // The control's own object gets the first chance; the parent's command routing sees only what
    // it declines.
    if (reflectToChild(m_hWnd, hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    return OnCmdMsg(nID, HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (reflectToChild(m_hWnd, pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const AFX_MSGMAP_ENTRY* pEntry =
        AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, pNMHDR->code, static_cast<UINT>(pNMHDR->idFrom));
    if (pEntry == nullptr)
        return FALSE;
    // The handler's answer goes through pResult, which OnWndMsg set to 0 beforehand; the adapter's
    // return value is not used.
    pEntry->pfnAdapter(this, AFX_MSGCALL{WM_NOTIFY, wParam, lParam, pResult});
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Control classes override this to handle their parent's notifications in code; the default
    // looks in the control's message map.
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Stays 0 for owner-draw messages, which have no notification code.
    UINT nCode = 0;
    if (message == WM_COMMAND)
        nCode = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        nCode = reinterpret_cast<NMHDR*>(lParam)->code;
    // The WM_REFLECT_BASE offset keeps reflected rows apart from rows for the same message
    // arriving at the window itself. The ID is 0 because the control is the only sender.
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + message, nCode, 0);
    if (pEntry == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    // Here the adapter's return value says whether the control handled the notification; FALSE
    // lets the parent go on with its own handlers. WM_COMMAND arrives with no result pointer, so a
    // local one takes its place.
    BOOL bHandled = static_cast<BOOL>(
        pEntry->pfnAdapter(this, AFX_MSGCALL{message, wParam, lParam, pResult != nullptr ? pResult : &lResult}));
    return bHandled;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    // A caller that names no class gets a shared one with double clicks and the arrow cursor. If
    // registering it fails the class stays null, and the FALSE result stops CreateEx.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

// Implementation

LRESULT CWnd::Default()
{
    // Sends on the parameters as they arrived, so changes a handler makes to its own arguments
    // have no effect here. Useful only while this object is handling a message.
    return DefWindowProc(t_msgCurrent.message, t_msgCurrent.wParam, t_msgCurrent.lParam);
}

HWND CWnd::hwnd() const
{
    // Throws instead of passing null on, because null means something else to several calls: GetDC
    // would return the screen's DC and InvalidateRect would repaint all windows.
    if (m_hWnd == nullptr)
        AfxThrowInvalidArgException();
    return m_hWnd;
}

// Default handlers

int CWnd::OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
// The unbinding happens later in AfxCallWndProc, so it does not depend on an override calling
// this.
void CWnd::OnNcDestroy() { Default(); }
// The default processing destroys the window; an override that does not call this keeps it open.
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
// The default processing validates the update region. A handler that neither does this nor calls
// BeginPaint gets WM_PAINT again and again.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
UINT CWnd::OnPowerBroadcast(UINT, LPARAM) { return static_cast<UINT>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

// CScrollBar

CScrollBar* CScrollBar::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // A permanent object of another class is not returned; the caller then gets a temporary
    // CScrollBar for the same handle.
    auto* pScrollBar = dynamic_cast<CScrollBar*>(FromHandlePermanent(hWnd));
    return pScrollBar != nullptr ? pScrollBar : AfxTemporaryObject<CScrollBar, &CScrollBar::m_hWnd>(hWnd);
}

namespace {
// Holds only the terminating row: CWnd maps no messages itself, and a search passes on to the
// CCmdTarget map linked below.
const AFX_MSGMAP_ENTRY g_wndEntries[] = {{0, 0, 0, 0, nullptr}};
}
const AFX_MSGMAP CWnd::messageMap = {&CCmdTarget::messageMap, g_wndEntries};
