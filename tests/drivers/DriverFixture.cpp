/*
 * Builds the surroundings of a driver test and reads back what the driver left in them. SetUp
 * creates the application with its window, diverts message boxes to a recorder and opens a log in
 * a folder of its own; TearDown undoes this, closing the log before its files are deleted. LogText
 * may be called repeatedly, as it moves the finished log files into a string that keeps growing
 * during the test.
 */
#include "DriverFixture.h"

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"

std::vector<RecordedBox> DriverFixture::s_boxes;

// Answers OK at once instead of showing a box, so a test never waits for a user.
int WINAPI DriverFixture::recordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT nType)
{
    s_boxes.push_back({pszText, nType});
    return IDOK;
}

void DriverFixture::SetUp()
{
    s_boxes.clear();
    m_pApp = createApp();
    // A message-only window is never shown, yet it takes posted messages, which RetryNotices later
    // collects.
    m_pApp->m_hMainWnd = CreateWindowExW(0, L"STATIC", L"main", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    VxSetMessageBox(&DriverFixture::recordBox);

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int s_nFolder = 0;
    // The process id separates test programs running at the same time, and the counter separates
    // the tests within one.
    m_strLogFolder.Format(L"%svxdrv_%lu_%d\\", temp, GetCurrentProcessId(), ++s_nFolder);
    CreateDirectoryW(m_strLogFolder, nullptr);
    ASSERT_TRUE(InitializeLog(eLogLevel_Debug, m_strLogFolder));
}

void DriverFixture::TearDown()
{
    TerminateLog();
    WIN32_FIND_DATAW found;
    const HANDLE hFind = FindFirstFileW(m_strLogFolder + L"*.log", &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do DeleteFileW(m_strLogFolder + found.cFileName);
        while (FindNextFileW(hFind, &found));
        FindClose(hFind);
    }
    // Works only on an empty folder, hence the deletion of the log files before it.
    RemoveDirectoryW(m_strLogFolder);
    VxSetMessageBox(nullptr);
    DestroyWindow(m_pApp->m_hMainWnd);
    delete m_pApp;
}

std::string DriverFixture::LogText()
{
    TerminateLog();
    WIN32_FIND_DATAW found;
    const HANDLE hFind = FindFirstFileW(m_strLogFolder + L"*.log", &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const HANDLE hFile = CreateFileW(m_strLogFolder + found.cFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
            std::string bytes(found.nFileSizeLow, '\0');
            DWORD nRead = 0;
            ReadFile(hFile, bytes.data(), found.nFileSizeLow, &nRead, nullptr);
            CloseHandle(hFile);
            m_strLogSoFar += bytes.substr(0, nRead);
            // Deleted once read, so the next call does not append the same lines again.
            DeleteFileW(m_strLogFolder + found.cFileName);
        } while (FindNextFileW(hFind, &found));
        FindClose(hFind);
    }
    InitializeLog(eLogLevel_Debug, m_strLogFolder);
    return m_strLogSoFar;
}

std::vector<LPARAM> DriverFixture::RetryNotices()
{
    std::vector<LPARAM> notices;
    MSG message;
    // Takes the messages off the queue, so each call reports only new notices. Those with a
    // nonzero wParam are removed too, but not returned.
    while (PeekMessageW(&message, m_pApp->m_hMainWnd, eMessage_ThreadRetry, eMessage_ThreadRetry, PM_REMOVE))
        if (message.wParam == 0) notices.push_back(message.lParam);
    return notices;
}

void DriverFixture::UseSimulatorLogin()
{
    g_bSendRetry = 1;
    m_pApp->m_ConfigData.m_strSimUser = L"anonymous";
    m_pApp->m_ConfigData.m_strSimPassword = L"40962851";
}
