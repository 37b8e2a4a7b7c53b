// Screenshots of windows on the test session's display, written as BMP files into the build tree
// for a person to look at.
#pragma once

#include <windows.h>

// The window's screen area into VX_SHELL_SCREEN_DIR\pszName; false when it could not be written.
bool SaveScreenshot(HWND hWnd, LPCWSTR pszName);
