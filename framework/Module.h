#pragma once
// The module whose resources the framework loads (string table, later dialogs and menus).

#include <windows.h>

// The executable's own module until the application sets another one.
HINSTANCE AfxGetResourceHandle();
// A null handle restores the executable's own module.
void AfxSetResourceHandle(HINSTANCE hResource);
