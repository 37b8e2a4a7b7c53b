/*
 * Handles a popup menu from a second thread, because tracking a menu holds the calling thread
 * until the menu closes. The constructor starts the watch, which deals with one menu and ends.
 * Opened and Items join the thread before reading its results, so no lock is needed, but calling
 * them before the menu shows ends the watch early.
 */
#include "tests/support/MenuProbe.h"

#include "tests/support/TestDesktop.h"

#include <utility>

std::vector<MenuProbe::Item> ReadMenu(HMENU hMenu)
{
    std::vector<MenuProbe::Item> items;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        wchar_t szText[128] = {};
        MENUITEMINFOW info = {sizeof info};
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE | MIIM_BITMAP;
        info.dwTypeData = szText;
        info.cch = 127;
        ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        MenuProbe::Item item{szText, info.hSubMenu != nullptr ? static_cast<UINT>(-1) : info.wID, info.fState, {},
                             info.hbmpItem != nullptr};
        if ((info.fType & MFT_SEPARATOR) != 0)
            item.text = L"-";
        if (info.hSubMenu != nullptr)
            item.subItems = ReadMenu(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

MenuProbe::MenuProbe(int nPick, std::function<void(HWND)> onOpen) : m_nPick(nPick), m_onOpen(std::move(onOpen))
{
    m_hStop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hThread = ::CreateThread(nullptr, 0, run, this, 0, nullptr);
}

MenuProbe::~MenuProbe()
{
    Stop();
    ::CloseHandle(m_hThread);
    ::CloseHandle(m_hStop);
}

// May be called repeatedly: setting the event again changes nothing, and an ended thread satisfies
// each wait at once.
void MenuProbe::Stop()
{
    ::SetEvent(m_hStop);
    ::WaitForSingleObject(m_hThread, INFINITE);
}

bool MenuProbe::Opened()
{
    Stop();
    return m_bOpened;
}

std::vector<MenuProbe::Item> MenuProbe::Items()
{
    Stop();
    return m_items;
}

DWORD WINAPI MenuProbe::run(LPVOID pParam)
{
    auto* pThis = static_cast<MenuProbe*>(pParam);
    JoinOwnDesktop();
    while (::WaitForSingleObject(pThis->m_hStop, 10) == WAIT_TIMEOUT) {
        HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
        if (hMenuWnd == nullptr || !::IsWindowVisible(hMenuWnd))
            continue;
        auto hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
        if (hMenu == nullptr)
            continue;
        pThis->m_bOpened = true;
        if (pThis->m_onOpen)
            pThis->m_onOpen(hMenuWnd);
        // The items are read before any key is posted, since the menu may be destroyed once it
        // closes.
        pThis->m_items = ReadMenu(hMenu);
        // From no selection, nPick 1 sends two Down keys and reaches the second item, while -3
        // sends two Up keys and reaches the last but one. For -1 neither loop runs and Escape
        // closes the menu.
        for (int i = 0; i <= pThis->m_nPick; ++i)
            ::PostMessageW(hMenuWnd, WM_KEYDOWN, VK_DOWN, 0);
        for (int i = -2; i >= pThis->m_nPick; --i)
            ::PostMessageW(hMenuWnd, WM_KEYDOWN, VK_UP, 0);
        ::PostMessageW(hMenuWnd, WM_KEYDOWN, pThis->m_nPick != -1 ? VK_RETURN : VK_ESCAPE, 0);
        return 0;
    }
    return 0;
}
