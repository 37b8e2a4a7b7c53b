// A push button that drops a popup menu below itself when a mouse button is released over it; the
// menu's command goes to m_pOwner. The owner loads the menu and sets m_bHasMenu when it loaded.
#pragma once

#include "framework/Controls.h"
#include "framework/Menu.h"

class CMenuButton : public CButton
{
public:
    CMenuButton() = default;

    // Whether a release at point (client coordinates) opens the menu.
    BOOL HitTest(CPoint point);
    // Tracks the first sub-menu of m_menu below the button, its first two items in the language.
    void ShowMenu();

    CWnd* m_pOwner = nullptr;
    CMenu m_menu;
    bool m_bPressed = false;  // while the menu is shown
    bool m_bHasMenu = false;

protected:
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void onButtonUp(CPoint point);
};
