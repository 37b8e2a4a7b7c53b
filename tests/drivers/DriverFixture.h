// What every driver test needs around a driver: the application object with a hidden main window
// that collects the retry notices, a message-box recorder, a private log folder whose lines the
// test reads back, and a reset vexlink fake (in the fake test program).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/String.h"
#include "tests/support/TestApp.h"

struct RecordedBox
{
    CString m_strText;
    UINT m_nType;
};

class DriverFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The application object of the test; a fixture may answer more of it.
    virtual CTestApp* createApp() { return new CTestApp; }

    // Every log line written so far (closes and reopens the log to read it).
    std::string LogText();
    bool LogHas(const std::string& text) { return LogText().find(text) != std::string::npos; }
    // The lParam of each retry notice posted to the main window since the last call.
    std::vector<LPARAM> RetryNotices();
    // Connections to VQSim: the simulator's login in the settings, exchanges retried.
    void UseSimulatorLogin();

    CTestApp* m_pApp = nullptr;
    CString m_strLogFolder;
    static std::vector<RecordedBox> s_boxes;

private:
    static int WINAPI recordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT nType);
    std::string m_strLogSoFar;
};
