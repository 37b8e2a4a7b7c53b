#pragma once
// Shared helpers of the GUI framework tests.

#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Exceptions reported at entry points, recorded instead of shown.
extern std::vector<std::wstring> g_reported;

std::string Narrow(LPCWSTR psz);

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
