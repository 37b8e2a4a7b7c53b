#pragma once
// Shared helpers of the GUI framework tests.

#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Exceptions reported at entry points, recorded instead of shown.
extern std::vector<std::wstring> g_reported;

// Commands the tests route: the application object takes the range ID_ROUTE_FIRST to
// ID_ROUTE_APP and writes "app <n>" (n counted from ID_ROUTE_FIRST) to g_routeLog.
constexpr UINT ID_ROUTE_FIRST = 500;
constexpr UINT ID_ROUTE_APP = 504;
// Rounds of 10 ms that a helper thread waits for a window the test thread is about to show.
constexpr int kWindowWaitRounds = 6000;
extern std::vector<std::string> g_routeLog;

class GuiTestApp : public CWinApp {
public:
    GuiTestApp() : CWinApp(L"VxGuiTests") {}

protected:
    void OnRouted(UINT nID);
    DECLARE_MESSAGE_MAP()
};

extern GuiTestApp g_app;

std::string Narrow(LPCWSTR psz);

// Readable rectangles and points in failure messages.
inline void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}
inline void PrintTo(const CPoint& pt, std::ostream* os)
{
    *os << "(" << pt.x << ", " << pt.y << ")";
}

// Closes the next message box of this process from a helper thread and keeps its texts.
class MessageBoxCloser {
public:
    MessageBoxCloser();
    ~MessageBoxCloser();
    // The texts of the box it closed ("" when none appeared within five seconds), and
    // whether it showed the exclamation icon.
    std::wstring Text();
    bool HadExclamation();

private:
    static DWORD WINAPI run(LPVOID pParam);
    HANDLE m_hThread;
    std::wstring m_text;
    bool m_bExclamation = false;
};

// Pumps this thread's messages until none is left.
void PumpMessages();

// Writes the window's screen area to a BMP file.
bool SaveWindowBitmap(HWND hWnd, LPCWSTR pszPath);
