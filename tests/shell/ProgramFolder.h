// VoltaryxLite.exe installed for a test in a folder of its own (the program, vexlink.dll and the
// language files), started from there and watched from outside. Processes still running when the
// object goes are ended.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

extern const wchar_t kProgramName[];  // the executable's name: the mutex and the frame's mark

class ProgramFolder
{
public:
    static constexpr DWORD kStartTimeoutMs = 30000;
    static constexpr DWORD kExitTimeoutMs = 30000;

    // Copies the program, the library and English.lang and Japanese.lang of the language folder
    // into pszRunDir\pszName\ (emptied first).
    ProgramFolder(LPCWSTR pszRunDir, LPCWSTR pszName, LPCWSTR pszProgram, LPCWSTR pszVexlink, LPCWSTR pszLanguageDir);
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    ~ProgramFolder();

    CString Path(LPCWSTR pszName) const { return m_strFolder + pszName; }
    CString Ini() const { return Path(L"VoltaryxLite.ini"); }

    // Starts the program; false when it could not be started.
    bool Start();
    // The marked main window of the last program started, once it is shown.
    HWND WaitForFrame() const;
    // A visible top-level window of the last program started with this title; null when none came.
    HWND WaitForWindow(LPCWSTR pszTitle) const;
    // The exit code of the last program started once it ended, or STILL_ACTIVE.
    DWORD WaitForExit() const;

private:
    CString m_strFolder;
    std::vector<PROCESS_INFORMATION> m_processes;
};
