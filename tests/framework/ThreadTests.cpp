/*
 * Checks how framework threads start, run, end and report exceptions, and how the critical section
 * and its scoped lock keep threads apart. Most threads are created suspended, so that a test can
 * set fields or switch off self-deletion before any of their code runs; runToEnd then resumes them
 * and returns the exit code, through which thread functions pass back their result. Exceptions are
 * observed by replacing the process's reporter with one that stores them in a shared list. Tests
 * read what a thread wrote only after waiting for its end.
 */
#include "FrameworkTest.h"

#include "framework/Exceptions.h"
#include "framework/Report.h"
#include "framework/Sync.h"
#include "framework/Thread.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Resumes a thread created with CREATE_SUSPENDED and returns its exit code once it has
// ended. Works for self-deleting threads too: it waits on its own copy of the handle.
DWORD runToEnd(CWinThread* pThread)
{
    // The copy must be made before the thread is resumed: a self-deleting thread may destroy
    // pThread, and the handle in it, at any moment after that.
    HANDLE hThread = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    // ResumeThread returns the previous suspend count, so 1 proves that the thread was still
    // waiting to start.
    EXPECT_EQ(pThread->ResumeThread(), 1u);
    EXPECT_EQ(::WaitForSingleObject(hThread, 30000), WAIT_OBJECT_0);
    DWORD dwExitCode = 0;
    ::GetExitCodeThread(hThread, &dwExitCode);
    ::CloseHandle(hThread);
    return dwExitCode;
}

UINT countRun(LPVOID pParam)
{
    ::InterlockedIncrement(static_cast<LONG*>(pParam));
    return 42;
}

UINT waitForEvent(LPVOID pParam)
{
    // A timeout ends with 0 instead of 9, so a missing signal shows up in the exit code and
    // doesn't hang the test.
    return ::WaitForSingleObject(static_cast<HANDLE>(pParam), 30000) == WAIT_OBJECT_0 ? 9 : 0;
}

// Records the overridables it passes through and its deletion.
class CScriptedThread : public CWinThread {
public:
    BOOL InitInstance() override
    {
        *m_pCalls += L"init ";
        // Puts the quit message in this thread's own queue before Run starts, so the default
        // message loop ends with this code. A negative code posts nothing.
        if (m_nQuitCode >= 0)
            ::PostQuitMessage(m_nQuitCode);
        return m_bInit;
    }
    int Run() override
    {
        *m_pCalls += L"run ";
        if (m_bThrowInRun)
            throw std::runtime_error("run failed");
        return m_bDefaultRun ? CWinThread::Run() : m_nRunResult;
    }
    int ExitInstance() override
    {
        *m_pCalls += L"exit ";
        return CWinThread::ExitInstance();
    }
    ~CScriptedThread() override { *m_pCalls += L"deleted"; }

    // Must be set before the thread is resumed, and the string must outlive the object, because
    // even the destructor writes to it. No lock is needed: the test reads the string after the
    // thread has ended.
    std::wstring* m_pCalls = nullptr;
    BOOL m_bInit = TRUE;
    int m_nQuitCode = -1;
    bool m_bDefaultRun = false;
    bool m_bThrowInRun = false;
    int m_nRunResult = 0;
};

struct Report {
    std::wstring where;
    std::wstring message;
};

// Guards the list while a reporter call adds to it from the thread that threw.
CCriticalSection g_csReports;
std::vector<Report> g_reports;

void recordReport(LPCWSTR pszWhere, LPCWSTR pszMessage)
{
    CSingleLock lock(&g_csReports, TRUE);
    g_reports.push_back({pszWhere, pszMessage});
}

class ReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        // The previous reporter is kept so that TearDown can put it back and later tests don't
        // write to this list.
        m_pfnPrevious = AfxSetExceptionReporter(recordReport);
    }
    void TearDown() override { AfxSetExceptionReporter(m_pfnPrevious); }

    AFX_EXCEPTION_REPORTER m_pfnPrevious = nullptr;
};

}  // namespace

TEST(CWinThreadTest, WorkerStartsSuspendedAtItsPriority)
{
    static const int priorities[] = {THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_HIGHEST};
    for (int nPriority : priorities) {
        SCOPED_TRACE(nPriority);
        // The thread holds a pointer to this local variable, so the loop must not leave its scope
        // while the thread can still run.
        LONG nRuns = 0;
        CWinThread* pThread = AfxBeginThread(countRun, &nRuns, nPriority, 0, CREATE_SUSPENDED);
        ASSERT_NE(pThread, nullptr);
        EXPECT_NE(pThread->m_nThreadID, 0u);
        EXPECT_EQ(pThread->GetThreadPriority(), nPriority);
        EXPECT_EQ(nRuns, 0);
        // Has to happen before the thread is resumed; otherwise it could delete itself and the
        // delete below would free it twice.
        pThread->m_bAutoDelete = FALSE;
        EXPECT_EQ(runToEnd(pThread), 42u);
        EXPECT_EQ(nRuns, 1);
        delete pThread;
    }
}

TEST(CWinThreadTest, SuspendAndResumeCountOnARunningThread)
{
    // A manual-reset event that starts unset, so the thread stays blocked in its wait while the
    // suspend count is tested.
    HANDLE hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CWinThread* pThread = AfxBeginThread(waitForEvent, hEvent);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;  // safe: the thread cannot end before the event is set
    // Each call returns the count before it: two suspends see 0 and 1, two resumes see 2 and 1,
    // and the thread runs again.
    EXPECT_EQ(pThread->SuspendThread(), 0u);
    EXPECT_EQ(pThread->SuspendThread(), 1u);
    EXPECT_EQ(pThread->ResumeThread(), 2u);
    EXPECT_EQ(pThread->ResumeThread(), 1u);
    ::SetEvent(hEvent);
    EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 30000), WAIT_OBJECT_0);
    DWORD dwExitCode = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExitCode);
    EXPECT_EQ(dwExitCode, 9u);
    delete pThread;
    ::CloseHandle(hEvent);
}

TEST_F(ReporterTest, ThreadClassRunsItsOverridablesAndDeletesItself)
{
    // A quit code of -1 means that no quit message is posted. The rows show that ExitInstance
    // belongs to the default Run and to a failed InitInstance: an override that returns 7 by
    // itself ends without "exit". After a failed init, Run is skipped and the 7 set for it is not
    // used, so the exit code is 0. An exception in Run must still lead to deletion.
    static const struct {
        const char* name;
        BOOL init;
        int quitCode;
        bool defaultRun;
        bool throwInRun;
        int runResult;
        LPCWSTR expectedCalls;
        DWORD expectedExitCode;
    } cases[] = {
        {"run result is the exit code", TRUE, -1, false, false, 7, L"init run deleted", 7},
        {"failed init goes to exit instance", FALSE, -1, false, false, 7, L"init exit deleted", 0},
        {"default run loops until quit", TRUE, 5, true, false, 0, L"init run exit deleted", 5},
        {"exception in run ends the thread", TRUE, -1, false, true, 0, L"init run deleted",
         AFX_THREAD_EXCEPTION_EXIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_reports.clear();
        std::wstring calls;
        CScriptedThread* pThread = AfxBeginThread<CScriptedThread>(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(pThread, nullptr);
        // These fields can be written without a lock because the thread is still suspended.
        // Self-deletion stays on, as the expected "deleted" needs it.
        pThread->m_pCalls = &calls;
        pThread->m_bInit = c.init;
        pThread->m_nQuitCode = c.quitCode;
        pThread->m_bDefaultRun = c.defaultRun;
        pThread->m_bThrowInRun = c.throwInRun;
        pThread->m_nRunResult = c.runResult;
        EXPECT_EQ(runToEnd(pThread), c.expectedExitCode);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(g_reports.size(), c.throwInRun ? 1u : 0u);
    }
}

TEST_F(ReporterTest, ThreadExceptionsAreReportedNotEscaped)
{
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void and not fit the thread function type. The last row throws a plain int, which has no
    // text to report.
    static const struct {
        const char* name;
        AFX_THREADPROC proc;
        LPCWSTR expectedMessage;
    } cases[] = {
        {"framework exception",
         [](LPVOID) -> UINT { AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"x.dat"); },
         L"Could not find x.dat."},
        {"exception without a message", [](LPVOID) -> UINT { AfxThrowUserException(); },
         L"exception without a message"},
        {"standard exception", [](LPVOID) -> UINT { throw std::runtime_error("boom"); }, L"boom"},
        {"anything else", [](LPVOID) -> UINT { throw 42; }, L"unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_reports.clear();
        CWinThread* pThread = AfxBeginThread(c.proc, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(pThread, nullptr);
        EXPECT_EQ(runToEnd(pThread), AFX_THREAD_EXCEPTION_EXIT);
        // Stops the test on a wrong count, since the lines below index the first entry.
        ASSERT_EQ(g_reports.size(), 1u);
        EXPECT_EQ(g_reports[0].where, L"CWinThread");
        EXPECT_EQ(g_reports[0].message, c.expectedMessage);
    }
}

namespace {

// State shared by the two competing threads. The section guards nCounter; nInside counts the
// threads between entry and exit, and nOverlaps the times a second one was found there.
struct Contended {
    CCriticalSection cs;
    LONG nInside = 0;
    LONG nOverlaps = 0;
    LONG nCounter = 0;
};

constexpr int kRounds = 20000;

// A read-modify-write that would lose updates or overlap without the lock.
UINT incrementUnderLock(LPVOID pParam)
{
    Contended& shared = *static_cast<Contended*>(pParam);
    for (int i = 0; i < kRounds; ++i) {
        CSingleLock lock(&shared.cs, TRUE);
        // The call returns the new value, so 1 means alone and 2 means that the other thread is
        // inside too.
        if (::InterlockedIncrement(&shared.nInside) != 1)
            ::InterlockedIncrement(&shared.nOverlaps);
        LONG nValue = shared.nCounter;
        // Giving up the processor between the read and the write, in rounds 0, 64, 128 and so on,
        // widens the gap in which a missing lock would show: both threads could read 10 and both
        // write 11, losing one update.
        if (i % 64 == 0)
            ::SwitchToThread();
        shared.nCounter = nValue + 1;
        ::InterlockedDecrement(&shared.nInside);
    }
    return 0;
}

UINT tryEnter(LPVOID pParam)
{
    CRITICAL_SECTION* pSection = *static_cast<CCriticalSection*>(pParam);
    // Tries without waiting and leaves at once, so the probe reports the state of the section and
    // doesn't hold it afterwards.
    if (!::TryEnterCriticalSection(pSection))
        return 0;
    ::LeaveCriticalSection(pSection);
    return 1;
}

// The probe needs a second thread because a critical section lets its owner enter again; tried
// from the test's own thread it would succeed even while locked.
bool otherThreadCanEnter(CCriticalSection& cs)
{
    return runToEnd(AfxBeginThread(tryEnter, &cs, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED)) == 1;
}

}  // namespace

TEST(CCriticalSectionTest, ExcludesASecondThread)
{
    Contended shared;
    CWinThread* pThreads[2];
    // Both threads are created before either is resumed, so that their loops overlap.
    // Self-deletion is off because the test still waits on their handles and deletes the objects
    // itself.
    for (CWinThread*& pThread : pThreads) {
        pThread = AfxBeginThread(incrementUnderLock, &shared, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(pThread, nullptr);
        pThread->m_bAutoDelete = FALSE;
    }
    for (CWinThread* pThread : pThreads)
        pThread->ResumeThread();
    for (CWinThread* pThread : pThreads) {
        EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 60000), WAIT_OBJECT_0);
        delete pThread;
    }
    // Two threads of 20000 rounds must give exactly 40000; a lost update would make it less.
    EXPECT_EQ(shared.nCounter, 2 * kRounds);
    EXPECT_EQ(shared.nOverlaps, 0);
}

TEST(CCriticalSectionTest, ScopedLockHoldsUntilUnlockedOrDestroyed)
{
    CCriticalSection cs;
    {
        // Without TRUE as second argument the constructor only attaches to the section and doesn't
        // enter it.
        CSingleLock lock(&cs);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(otherThreadCanEnter(cs));
        lock.Lock();
        lock.Lock();  // already held: no second entry to leave
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(otherThreadCanEnter(cs));
        // One Unlock has to free the section after the two Lock calls, which the probe from the
        // other thread then confirms.
        lock.Unlock();
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(otherThreadCanEnter(cs));
        // Left locked on purpose, so that the last check can only pass if the destructor releases
        // the section.
        lock.Lock();
    }
    EXPECT_TRUE(otherThreadCanEnter(cs));
}
