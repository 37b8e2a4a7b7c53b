// What the controls' tests share: the framework's application object, the application services
// with a configuration store of their own, message pumping with the framework's pre-translate walk, the input a
// user's keyboard and mouse make, screenshots and the GDI object count.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/Wnd.h"
#include "tests/support/MenuProbe.h"
#include "tests/support/TestApp.h"

// A test dialog that records the menu commands it receives (a popup menu's choice).
class CommandDialog : public CDialog
{
public:
    explicit CommandDialog(UINT nIDTemplate) : CDialog(nIDTemplate) {}

    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0) {
            m_commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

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
// A left click as the mouse makes it: the cursor moves there, then the button goes down and up
// through the message queue (controls that watch for a drag read the queue while the button is
// down).
void MouseClick(HWND hWnd, POINT pt);

// Saves the window as it drew itself into a BMP file in the current folder.
bool SaveScreenshot(HWND hWnd, LPCWSTR pszName);
// The pixel colour at a point of the window's client area as the window drew it.
COLORREF ScreenPixel(HWND hWnd, int x, int y);

// GDI objects of this process.
DWORD GdiObjectCount();
// Repaints the window (and its children) n times, synchronously.
void RepaintTimes(HWND hWnd, int nTimes);

// One dialog of class D (template D::IDD) shown for all the tests of a suite: hiding an active
// window costs Wine seconds each time.
template <class D>
class DialogSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pDialog = new D;
        ASSERT_TRUE(s_pDialog->Create(D::IDD));
        s_pDialog->ShowWindow(SW_SHOW);
        Pump();
    }
    static void TearDownTestSuite()
    {
        delete s_pDialog;
        s_pDialog = nullptr;
    }
    D& dialog() { return *s_pDialog; }

    static D* s_pDialog;
};

template <class D>
D* DialogSuite<D>::s_pDialog = nullptr;

