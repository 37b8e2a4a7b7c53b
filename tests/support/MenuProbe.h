// Watches, from a thread of its own, for the popup menu that the code under test tracks on this
// thread; records the menu's items, then closes it or picks an item by the keyboard.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class MenuProbe
{
public:
    struct Item
    {
        std::wstring text;
        UINT nId;        // -1 for a sub-menu
        UINT nState;     // MF_GRAYED, MF_CHECKED ...
        std::vector<Item> subItems;
        bool bBitmap = false;  // the item shows a bitmap
    };

    // nPick: the item to choose, by position from the top (0, 1 ...) or from the bottom (-2 the
    // last, -3 the one before ...) as the Down or Up key reaches it; -1 chooses none. onOpen, when
    // given, runs on the probe's thread once the menu shows, before it is read (a screenshot).
    explicit MenuProbe(int nPick = -1, std::function<void(HWND hMenuWnd)> onOpen = {});
    ~MenuProbe();
    MenuProbe(const MenuProbe&) = delete;
    MenuProbe& operator=(const MenuProbe&) = delete;
    // Ends the watch; call it when the code under test returned without a menu.
    void Stop();
    bool Opened();
    std::vector<Item> Items();

private:
    static DWORD WINAPI run(LPVOID pParam);
    HANDLE m_hThread;
    HANDLE m_hStop;
    int m_nPick;
    std::function<void(HWND)> m_onOpen;
    bool m_bOpened = false;
    std::vector<Item> m_items;
};

// The items of a menu, its sub-menus included.
std::vector<MenuProbe::Item> ReadMenu(HMENU hMenu);
