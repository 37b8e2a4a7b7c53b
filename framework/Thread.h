#pragma once
// CWinThread: a thread with the framework's start, overridables and auto-deletion.
//
// Worker function form:  AfxBeginThread(pfnProc, pParam, nPriority, nStackSize, dwFlags)
// Thread class form:     AfxBeginThread<CMyThread>(nPriority, nStackSize, dwFlags)
// A thread class overrides InitInstance (TRUE to go on to Run) and Run; ExitInstance runs
// when InitInstance fails and at the end of the default Run.
//
// The thread entry catches every exception that leaves the thread's code, passes it to
// the exception reporter (framework/Report.h) and ends the thread with exit code
// AFX_THREAD_EXCEPTION_EXIT; nothing escapes into the system.
//
// With m_bAutoDelete (the default) the object deletes itself when the thread ends, so the
// pointer AfxBeginThread returns may be stale by then unless the thread was started with
// CREATE_SUSPENDED: set m_bAutoDelete to FALSE before ResumeThread to keep the object
// (and its m_hThread, for waiting on it) until you delete it.

#include <windows.h>

using AFX_THREADPROC = UINT (*)(LPVOID pParam);

constexpr UINT AFX_THREAD_EXCEPTION_EXIT = 0xFFFFFFFF;

class CWinThread {
public:
    // Construction
    CWinThread() = default;
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    // Closes the thread handle; the thread itself is not stopped.
    virtual ~CWinThread();

    // dwCreateFlags may hold CREATE_SUSPENDED.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0);

    // Attributes
    int GetThreadPriority() const;
    BOOL SetThreadPriority(int nPriority);
    operator HANDLE() const { return m_hThread; }

    // Operations: both return the previous suspend count, (DWORD)-1 on failure.
    DWORD SuspendThread();
    DWORD ResumeThread();

    // Overridables
    // FALSE by default: a thread class that does not override it goes to ExitInstance.
    virtual BOOL InitInstance();
    // The default runs a message loop until WM_QUIT, then returns ExitInstance().
    virtual int Run();
    // The default returns the WM_QUIT exit code, 0 when none arrived.
    virtual int ExitInstance();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    MSG m_msgCur = {};
};

// Creates the thread suspended, sets its priority, and resumes it unless dwCreateFlags
// holds CREATE_SUSPENDED. On failure deletes pThread and returns FALSE.
BOOL AfxStartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags);

// Null when the thread could not be created.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0);

template <class TThread>
TThread* AfxBeginThread(int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                        DWORD dwCreateFlags = 0)
{
    TThread* pThread = new TThread;
    return AfxStartThread(pThread, nPriority, nStackSize, dwCreateFlags) ? pThread : nullptr;
}
