/*
 * Runs a CWinThread object on a system thread of its own. AfxBeginThread builds the object, and
 * AfxStartThread creates its thread suspended, sets the priority and lets it go. On the new thread
 * threadEntry calls either the worker function or InitInstance followed by Run or ExitInstance.
 * Both threads share the object, so the starter must finish with it before the resume unless
 * auto-deletion is off.
 */
#include "framework/Thread.h"

#include "framework/Exceptions.h"
#include "framework/Report.h"

#include <process.h>

namespace {

unsigned __stdcall threadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    // This value stays in place when the code below throws, since the assignment to nResult is
    // then never reached.
    UINT nResult = AFX_THREAD_EXCEPTION_EXIT;
    try {
        if (pThread->m_pfnThreadProc != nullptr)
            nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
        else if (!pThread->InitInstance())
            nResult = static_cast<UINT>(pThread->ExitInstance());
        else
            nResult = static_cast<UINT>(pThread->Run());
    } catch (...) {
        AfxReportCurrentException(L"CWinThread");
    }
    // The destructor closes m_hThread, so the exit code is kept in a local and no member is read
    // after the delete.
    if (pThread->m_bAutoDelete)
        delete pThread;
    return nResult;
}

}  // namespace

// Construction

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize)
{
    // One object stands for one thread: a second start would overwrite the handle of the first.
    if (m_hThread != nullptr)
        AfxThrowInvalidArgException();
    // Always created suspended: a thread that ends at once may delete this object, so
    // the handle and id are stored before it can run.
    unsigned nThreadID = 0;
    uintptr_t h = ::_beginthreadex(nullptr, nStackSize, threadEntry, this, dwCreateFlags | CREATE_SUSPENDED,
                                   &nThreadID);
    if (h == 0)
        return FALSE;
    HANDLE hThread = reinterpret_cast<HANDLE>(h);
    m_hThread = hThread;
    m_nThreadID = nThreadID;
    // AfxStartThread passes CREATE_SUSPENDED in every case, so its threads are not resumed here
    // but after their priority is set.
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(hThread);
    return TRUE;
}

// Attributes

int CWinThread::GetThreadPriority() const
{
    return ::GetThreadPriority(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    return ::SetThreadPriority(m_hThread, nPriority);
}

// Operations

DWORD CWinThread::SuspendThread()
{
    return ::SuspendThread(m_hThread);
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

// Overridables

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    BOOL bResult;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and either one ends the loop.
    while ((bResult = ::GetMessageW(&m_msgCur, nullptr, 0, 0)) != 0 && bResult != -1) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

// Starting

BOOL AfxStartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags)
{
    if (pThread == nullptr)
        AfxThrowInvalidArgException();
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize)) {
        // The object goes whatever m_bAutoDelete says, so a caller must drop its pointer after
        // FALSE.
        delete pThread;
        return FALSE;
    }
    pThread->SetThreadPriority(nPriority);
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(pThread->m_hThread);
    return TRUE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags)
{
    if (pfnThreadProc == nullptr)
        AfxThrowInvalidArgException();
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    return AfxStartThread(pThread, nPriority, nStackSize, dwCreateFlags) ? pThread : nullptr;
}
