// The help opener: opens a manual with the system's PDF reader and, when a page is asked for,
// waits until the reader shows the manual and tells it over DDE to open the file at that page.
// It runs in its own thread so that the user interface stays responsive while the reader starts;
// the application object starts it suspended, sets the path and page, resumes it, and stops it by
// m_bStop with a bounded wait before a new request or at shut-down.
#pragma once

#include <windows.h>

#include <atomic>

#include "framework/String.h"
#include "framework/Thread.h"

class CHelpThread : public CWinThread
{
public:
    // Construction
    CHelpThread() = default;

    // Overridables
    // Keeps the object when the thread ends: the application object deletes it.
    BOOL InitInstance() override;
    // Opens the manual, then the thread ends with 0; there is no message loop.
    int Run() override;

    // Operations
    // Opens strPath with the shell's "open" verb; for a page of 1 or more, positions the reader
    // at it. A path with "]" (it would end the DDE command) is opened without positioning.
    void OpenHelp(const CString& strPath, int nPage);

    // The DDE command that opens the manual at a page, then the one that goes to the page again;
    // page is the 1-based page.
    static CString OpenCommand(const CString& strPath, int nPage);
    static CString GoToCommand(int nPage);

    CString m_strPath;
    int m_nPage = -1;  // 1-based; negative opens the manual at its start
    std::atomic<BYTE> m_bStop{0};

private:
    // Finds the reader's window (at most 21 rounds of 100 ms, left early on a stop request).
    void waitForReaderWindow() const;
    // Connects to the first of the reader's DDE services that answers and sends both commands,
    // unless a stop is requested.
    void positionReader(DWORD dwInstance, const CString& strPath, int nPage) const;
};
