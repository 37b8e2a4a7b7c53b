// The application's help opener: one at a time, each request in a new thread.
#include "shell/VoltaryxApp.h"

#include "core/Log.h"
#include "shell/HelpThread.h"

bool CVoltaryxApp::stopHelpThread()
{
    if (!m_pHelpThread)
        return true;
    m_pHelpThread->m_bStop = 1;
    // An opener still inside a system call keeps its object until it has ended.
    if (WaitForSingleObject(m_pHelpThread->m_hThread, m_dwHelpStopTimeoutMs) != WAIT_OBJECT_0)
        return false;
    delete m_pHelpThread;
    m_pHelpThread = nullptr;
    return true;
}

void CVoltaryxApp::OpenHelp(const CString& strPath, int nPage)
{
    if (!stopHelpThread())
    {
        WriteLog(eLogLevel_Error, L"Help opener still running", L"", L"CVoltaryxApp", L"OpenHelp", L"Error");
        return;
    }
    auto* pThread = AfxBeginThread<CHelpThread>(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!pThread)
    {
        WriteLog(eLogLevel_Error, L"AfxBeginThread", L"", L"CVoltaryxApp", L"OpenHelp", L"Error");
        return;
    }
    pThread->m_bAutoDelete = FALSE;
    pThread->m_strPath = strPath;
    pThread->m_nPage = nPage;
    m_pHelpThread = pThread;
    pThread->ResumeThread();
}
