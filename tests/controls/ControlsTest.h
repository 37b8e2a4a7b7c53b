// What the controls' tests share: the framework's application object, the application services
// with a configuration store of their own, message pumping with the framework's pre-translate walk, the input a
// user's keyboard and mouse make, screenshots and the GDI object count.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Wnd.h"
#include "tests/support/TestApp.h"

// The application services; each test starts with an empty store, measurement state 0 and
// Windows version 6.
CTestApp& TestApp();

// Exceptions reported at entry points since the test began.
extern std::vector<std::wstring> g_reported;

// Runs this thread's messages as the program's loop does (pre-translate walk, translation)
// until none is left.
void Pump();
// A key pressed and released at the focused window, as the keyboard makes it.
void PressKey(UINT nVirtualKey);
// Characters typed at a window, each as the WM_CHAR the keyboard makes.
void TypeChars(HWND hWnd, const std::wstring& text);
// A left (or right) click at a point of the window's client area.
void Click(HWND hWnd, POINT pt, bool bRight = false);

// Saves the window as it shows on the screen into a BMP file in the current folder.
bool SaveScreenshot(HWND hWnd, LPCWSTR pszName);
// The pixel colour at a point of the window's client area as it shows on the screen.
COLORREF ScreenPixel(HWND hWnd, int x, int y);

// GDI objects of this process.
DWORD GdiObjectCount();
// Repaints the window (and its children) n times, synchronously.
void RepaintTimes(HWND hWnd, int nTimes);
