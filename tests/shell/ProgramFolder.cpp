/*
 * Installs a copy of the program in a fresh folder, starts it and watches it from outside through
 * its process handle and its windows. Start appends each process to m_processes, and the waiting
 * methods look at the last entry, so one Start must have succeeded before they are called. Earlier
 * processes stay in the list until the destructor ends those still running and closes their
 * handles.
 */
#include "tests/shell/ProgramFolder.h"

#include "shell/SingleInstance.h"
#include "tests/support/FileBytes.h"

const wchar_t kProgramName[] = L"VoltaryxLite";

namespace
{
// Passed through EnumWindows: process id and title go in, hFound comes back, null if nothing
// matched.
struct WindowSearch
{
    DWORD dwProcessId;
    LPCWSTR pszTitle;
    HWND hFound;
};

BOOL CALLBACK findWindow(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<WindowSearch*>(lParam);
    DWORD dwProcess = 0;
    wchar_t szTitle[256] = {};
    GetWindowTextW(hWnd, szTitle, 256);
    // The whole title must match, including case; the process id keeps out windows of other
    // running copies.
    if (GetWindowThreadProcessId(hWnd, &dwProcess) && dwProcess == pSearch->dwProcessId && IsWindowVisible(hWnd) &&
        lstrcmpW(szTitle, pSearch->pszTitle) == 0)
    {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

ProgramFolder::ProgramFolder(LPCWSTR pszRunDir, LPCWSTR pszName, LPCWSTR pszProgram, LPCWSTR pszVexlink,
                             LPCWSTR pszLanguageDir)
{
    // A full DOS path: the program finds its ini beside the path it was started with.
    wchar_t szRunDir[MAX_PATH] = {};
    GetFullPathNameW(pszRunDir, MAX_PATH, szRunDir, nullptr);
    CreateDirectoryW(szRunDir, nullptr);
    // No separator is added after the run directory, so pszRunDir must end in a backslash:
    // "C:\run\" and "start" give "C:\run\start\".
    m_strFolder = CString(szRunDir) + pszName + L"\\";
    // Removes what an earlier run left, such as its ini, before the folder is made anew.
    DeleteFolderTree(m_strFolder);
    CreateDirectoryW(m_strFolder, nullptr);
    CreateDirectoryW(m_strFolder + L"Language", nullptr);
    CopyFileW(pszProgram, m_strFolder + L"VoltaryxLite.exe", FALSE);
    CopyFileW(pszVexlink, m_strFolder + L"vexlink.dll", FALSE);
    for (LPCWSTR pszLanguage : {L"English.lang", L"Japanese.lang"})
        CopyFileW(CString(pszLanguageDir) + pszLanguage, m_strFolder + L"Language\\" + pszLanguage, FALSE);
}

ProgramFolder::~ProgramFolder()
{
    for (PROCESS_INFORMATION& process : m_processes)
    {
        // A wait of 0 ms only asks for the state: WAIT_TIMEOUT means still running.
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

bool ProgramFolder::Start()
{
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    // The quotes keep a path with blanks together as one argument. CreateProcessW may write into
    // the command line, hence the modifiable buffer.
    CString strCommand = L"\"" + Path(L"VoltaryxLite.exe") + L"\"";
    if (!CreateProcessW(nullptr, strCommand.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, m_strFolder, &startup,
                        &process))
        return false;
    m_processes.push_back(process);
    return true;
}

HWND ProgramFolder::WaitForFrame() const
{
    const DWORD dwStart = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 0x20, 32 ms.
    while (GetTickCount() - dwStart < kStartTimeoutMs)
    {
        HWND hFrame = CSingleInstance::FindMarkedWindow(kProgramName);
        DWORD dwProcess = 0;
        // The marked window may belong to an earlier process that still runs; only the last one
        // started counts.
        if (hFrame && GetWindowThreadProcessId(hFrame, &dwProcess) && dwProcess == m_processes.back().dwProcessId &&
            IsWindowVisible(hFrame))
        {
            // Let the program finish its start-up (the first idle pass lays the bars out).
            SendMessageTimeoutW(hFrame, WM_NULL, 0, 0, SMTO_BLOCK, kStartTimeoutMs, nullptr);
            Sleep(300);
            return hFrame;
        }
        // Serves as the 50 ms pause between polls and also ends the wait early once the process is
        // gone.
        if (WaitForSingleObject(m_processes.back().hProcess, 50) != WAIT_TIMEOUT)
            return nullptr;
    }
    return nullptr;
}

HWND ProgramFolder::WaitForWindow(LPCWSTR pszTitle) const
{
    WindowSearch search = {m_processes.back().dwProcessId, pszTitle, nullptr};
    for (const DWORD dwStart = GetTickCount(); !search.hFound && GetTickCount() - dwStart < kStartTimeoutMs;)
    {
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        // The window is looked for before the process state, so a match is returned even if the
        // process has just ended.
        if (!search.hFound && WaitForSingleObject(m_processes.back().hProcess, 50) != WAIT_TIMEOUT)
            break;
    }
    return search.hFound;
}

DWORD ProgramFolder::WaitForExit() const
{
    WaitForSingleObject(m_processes.back().hProcess, kExitTimeoutMs);
    // Stays the result if the exit code cannot be read; a process still running after the timeout
    // reports the same value.
    DWORD dwCode = STILL_ACTIVE;
    GetExitCodeProcess(m_processes.back().hProcess, &dwCode);
    return dwCode;
}
