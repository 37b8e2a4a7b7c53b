// What the controls' tests share: the application object, a control host with its own
// configuration store, message pumping with the framework's pre-translate walk, the input a
// user's keyboard and mouse make, screenshots and the GDI object count.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlHost.h"
#include "core/ConfigData.h"
#include "framework/Wnd.h"

// The host the tests install: a store they fill, a measurement state and a Windows version
// they set.
class CTestHost : public CControlHost
{
public:
    CConfigData* GetConfigData() override { return &m_config; }
    int GetMeasureState() override { return m_nMeasureState; }
    DWORD GetWindowsMajorVersion() override { return m_dwMajorVersion; }

    CConfigData m_config;
    int m_nMeasureState = 0;
    DWORD m_dwMajorVersion = 6;
};

// The installed host; each test starts with an empty store, state 0 and version 6.
CTestHost& TestHost();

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
