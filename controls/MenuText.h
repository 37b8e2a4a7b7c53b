// Menu item texts that follow the language.
#pragma once

#include "framework/Menu.h"

// Puts a text on a menu item by position, keeping its command or sub-menu.
void SetMenuItemText(CMenu* pMenu, UINT nPosition, const CString& strText);
