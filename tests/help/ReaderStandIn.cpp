/*
 * Puts a logging reader program in place of the system's ".pdf" handler for as long as a
 * ReaderStandIn lives, and lets a test read back what reached it. The constructor makes a
 * per-process folder with dummy manuals, passes the log's path on through the environment and
 * redirects the registry association; the destructor undoes this. Tests trigger the help opener,
 * wait in OpenerEnded for its thread, then compare the log's lines. The log file is the one link
 * between the reader processes and the test.
 */
#include "ReaderStandIn.h"

#include <sstream>

#include "shell/HelpThread.h"
#include "shell/VoltaryxApp.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr DWORD kWaitMs = 20000;
const wchar_t kReaderClass[] = L"VxPdfReaderStandIn";
// Wine's classes root is the machine's.
const wchar_t kPdfKey[] = L"Software\\Classes\\.pdf";
const wchar_t kReaderProgId[] = L"VxTestReader.Document";
const wchar_t kReaderClassKey[] = L"Software\\Classes\\VxTestReader.Document";

// Gives an empty string when the value can't be read, which the destructor takes as no earlier
// association to restore.
CString registryText(LPCWSTR pszKey)
{
    wchar_t szValue[MAX_PATH] = {};
    DWORD dwSize = sizeof(szValue);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, pszKey, nullptr, RRF_RT_REG_SZ, nullptr, szValue, &dwSize) != ERROR_SUCCESS)
        return CString();
    return szValue;
}

void setRegistryText(LPCWSTR pszKey, const CString& strValue)
{
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, pszKey, nullptr, REG_SZ, strValue.GetString(),
                    (strValue.GetLength() + 1) * sizeof(wchar_t));
}

// lParam points to the caller's counter of reader windows found in this pass. WM_CLOSE is posted,
// so the enumeration doesn't wait for a reader to handle it.
BOOL CALLBACK closeReader(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[64] = {};
    GetClassNameW(hWnd, szClass, 64);
    if (lstrcmpW(szClass, kReaderClass) == 0)
    {
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
        ++*reinterpret_cast<int*>(lParam);
    }
    return TRUE;
}

const LPCWSTR kManuals[] = {kUsersManual, kGuide, kBracketManual};
}  // namespace

ReaderStandIn::ReaderStandIn()
{
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    m_strFolder.Format(L"%svxhelp_%lu\\", szTemp, GetCurrentProcessId());
    CreateDirectoryW(m_strFolder, nullptr);
    m_strLog = m_strFolder + L"reader.log";
    ClearLog();
    // A reader started later inherits this variable, so it must be set before the first manual is
    // opened.
    SetEnvironmentVariableW(L"VX_READER_LOG", m_strLog);
    for (LPCWSTR pszName : kManuals)
        WriteBytes(Manual(pszName), "%PDF-1.4\n");

    // The prefix's own association comes back afterwards.
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strReader(szModule);
    strReader = strReader.Left(strReader.ReverseFind(L'\\') + 1) + L"PdfReaderStandIn.exe";
    const CString strCommand = L"\"" + strReader + L"\" \"%1\"";
    // Must be read before the next line overwrites it.
    m_strPreviousClass = registryText(kPdfKey);
    setRegistryText(kPdfKey, kReaderProgId);
    setRegistryText(CString(kReaderClassKey) + L"\\shell\\open\\command", strCommand);
}

ReaderStandIn::~ReaderStandIn()
{
    // Readers go first: one still running could create the log anew, and RemoveDirectoryW fails on
    // a folder that isn't empty.
    CloseReaders();
    if (m_strPreviousClass.IsEmpty())
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kPdfKey, nullptr);
    else
        setRegistryText(kPdfKey, m_strPreviousClass);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kReaderClassKey);
    for (LPCWSTR pszName : kManuals)
        DeleteFileW(Manual(pszName));
    DeleteFileW(m_strLog);
    RemoveDirectoryW(m_strFolder);
}

std::vector<std::string> ReaderStandIn::Lines() const
{
    std::vector<std::string> lines;
    std::istringstream text(ReadBytes(m_strLog));
    // Drops the process id: "4242 open C:\a.pdf" becomes "open C:\a.pdf".
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

// On timeout it returns the lines present so far, so the caller's comparison shows what is
// missing.
std::vector<std::string> ReaderStandIn::WaitForLines(size_t nLines) const
{
    const DWORD dwStart = GetTickCount();
    std::vector<std::string> lines = Lines();
    while (lines.size() < nLines && GetTickCount() - dwStart < kWaitMs)
    {
        Sleep(50);
        lines = Lines();
    }
    return lines;
}

void ReaderStandIn::ClearLog() const
{
    DeleteFileW(m_strLog);
}

void ReaderStandIn::CloseReaders()
{
    const DWORD dwStart = GetTickCount();
    // Starts at 1 to enter the loop, which ends once a pass finds no reader window or the time is
    // up.
    for (int nOpen = 1; nOpen > 0 && GetTickCount() - dwStart < kWaitMs; Sleep(50))
    {
        nOpen = 0;
        EnumWindows(closeReader, reinterpret_cast<LPARAM>(&nOpen));
    }
}

bool OpenerEnded(const CVoltaryxApp& app)
{
    if (!app.m_pHelpThread)
        return false;
    // The opener reads the titles of this thread's windows: they answer while it waits.
    const HANDLE hThread = app.m_pHelpThread->m_hThread;
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < kWaitMs;)
    {
        // Wakes for the thread's end, for new messages or after 50 ms; just the first yields
        // WAIT_OBJECT_0.
        if (MsgWaitForMultipleObjects(1, &hThread, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0)
            return true;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return false;
}
