/*
 * Wraps a menu handle and passes operations on it to the Win32 menu functions. Owned handles enter
 * through Attach, which creating and loading share, and leave through Detach, which DestroyMenu
 * also uses. The other operations fetch the handle with hmenu(), so an empty object throws instead
 * of calling the system with null.
 */
#include "framework/Menu.h"

#include "framework/Exceptions.h"
#include "framework/Module.h"
#include "framework/TempMap.h"
#include "framework/Wnd.h"

// Construction

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return hMenu != nullptr ? AfxTemporaryObject<CMenu, &CMenu::m_hMenu>(hMenu) : nullptr;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refusing null turns a failed create or load into FALSE; refusing a second handle keeps the
    // first from being lost.
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)));
}

BOOL CMenu::DestroyMenu()
{
    // Detach clears the member before the handle dies, so a second call, or the destructor after
    // an explicit one, finds null and does nothing.
    return m_hMenu != nullptr ? ::DestroyMenu(Detach()) : FALSE;
}

// Attributes

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(hmenu(), nPos)); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(hmenu()); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(hmenu(), nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(hmenu(), nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the call returns the length without the terminator. For "Open" that is 4, so
    // the second call is told 5 characters. A missing item gives 0 and an empty string.
    int nLength = ::GetMenuStringW(hmenu(), nIDItem, nullptr, 0, nFlags);
    ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBuffer(nLength), nLength + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

// Operations

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    // With MF_POPUP, nIDNewItem is a sub-menu handle that this menu will destroy with itself, so a
    // CMenu that owns it has to Detach it.
    return ::AppendMenuW(hmenu(), nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    return ::InsertMenuW(hmenu(), nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    // Replacing an item that opens a sub-menu destroys the old sub-menu, so its handle must not be
    // used afterwards.
    return ::ModifyMenuW(hmenu(), nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(hmenu(), nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(hmenu(), nPosition, nFlags); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(hmenu(), nIDCheckItem, nCheck); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(hmenu(), nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(hmenu(), nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(hmenu(), uItem, fByPos); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(hmenu(), nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

// Implementation

HMENU CMenu::hmenu() const
{
    if (m_hMenu == nullptr)
        AfxThrowInvalidArgException();
    return m_hMenu;
}
