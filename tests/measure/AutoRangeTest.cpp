// The auto-range thread against instruments whose range and integration answers are records in
// memory: the timer reached during a running integration, a failed range read ending the thread,
// a pause without instruments, and a stop that outwaits its bound.
#include "MeasureFixture.h"
#include "core/EquipmentTableUse.h"
#include "core/PrivateMessages.h"
#include "drivers/StubDrivers.h"
#include "measure/AutoRangeThread.h"

namespace
{

class RangeDriver : public CEqStub
{
public:
    ~RangeDriver() override { SetEvent(m_hRelease); CloseHandle(m_hRelease); }

    int SetRange(RangeParam&) override
    {
        if (m_bBlock)
            WaitForSingleObject(m_hRelease, INFINITE);
        return m_nRangeResult;
    }
    int GetIntegrate(IntegrateParam& param) override
    {
        if (param.m_nMask & eIntegrate_State)
        {
            param.m_nState = m_nState;
            return m_nStateResult;
        }
        param.m_nMode = m_nMode;
        param.m_nMinute = m_nTimerMinutes;
        return 0;
    }

    std::atomic<int> m_nRangeResult{2};  // 2: the range is not on automatic
    std::atomic<bool> m_bBlock{false};
    HANDLE m_hRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    int m_nMode = 0;
    int m_nTimerMinutes = 1;
    std::atomic<int> m_nState{1};
    int m_nStateResult = 0;
};

class AutoRangeTest : public MeasureFixture
{
protected:
    void TearDown() override
    {
        if (m_pThread)
        {
            m_pThread->Stop();
            delete m_pThread;
        }
        MeasureFixture::TearDown();
    }

    CAutoRangeThread* m_pThread = nullptr;
};

TEST_F(AutoRangeTest, ARunningIntegrationReachesItsTimer)
{
    RangeDriver* pDriver = AddDriver<RangeDriver>(1);
    m_pApp->m_nIntegState = eIntegState_Running;
    m_pThread = CAutoRangeThread::Begin(m_pApp->m_hMainWnd);
    ASSERT_NE(m_pThread, nullptr);
    Pump([] { return false; }, 700);  // a few passes while the instrument still integrates
    EXPECT_EQ(m_pApp->m_nIntegState, eIntegState_Running);
    pDriver->m_nState = 4;
    ASSERT_TRUE(Pump([&] { return m_pApp->m_nIntegState == eIntegState_TimerReached; }, 3000));
    // Nothing was read as a range: no update notice.
    EXPECT_TRUE(Taken(eMessage_AutoRangeUpdate).empty());
}

TEST_F(AutoRangeTest, AFailedRangeReadEndsTheThreadWithItsNotice)
{
    RangeDriver* pDriver = AddDriver<RangeDriver>(0);
    pDriver->m_nRangeResult = 1;
    m_pThread = CAutoRangeThread::Begin(m_pApp->m_hMainWnd);
    ASSERT_NE(m_pThread, nullptr);
    ASSERT_TRUE(Pump([&] { return !Taken(eMessage_ThreadException).empty(); }, 3000));
    EXPECT_EQ(WaitForSingleObject(m_pThread->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(Taken(eMessage_ThreadEnd).empty());
    EXPECT_TRUE(LogHas("[CAutoRangeThread::Run]\t(Error      )\tException\tSetRange Error"));
    EXPECT_FALSE(CEquipmentTableUse::InUse());
    // An ended thread never acknowledges: the pause does not wait for it.
    EXPECT_TRUE(m_pThread->Pause());
}

TEST_F(AutoRangeTest, WithoutInstrumentsItOnlyAnswersPauses)
{
    m_pThread = CAutoRangeThread::Begin(nullptr);
    ASSERT_NE(m_pThread, nullptr);
    EXPECT_TRUE(m_pThread->Pause());
    EXPECT_TRUE(m_pThread->m_bPaused);
    m_pThread->Resume();
    EXPECT_TRUE(m_pThread->Stop());
}

// A thread stuck in an exchange outlives the stop's wait: its object must stay until it ends.
TEST_F(AutoRangeTest, AStopThatOutwaitsItsBoundLeavesTheObjectToTheOwner)
{
    RangeDriver* pDriver = AddDriver<RangeDriver>(0);
    pDriver->m_bBlock = true;
    m_pThread = CAutoRangeThread::Begin(m_pApp->m_hMainWnd);
    ASSERT_NE(m_pThread, nullptr);
    Sleep(100);
    EXPECT_FALSE(m_pThread->Stop(50));
    EXPECT_TRUE(LogHas("Auto-range thread did not end"));
    EXPECT_TRUE(CEquipmentTableUse::InUse());
    SetEvent(pDriver->m_hRelease);
    EXPECT_TRUE(m_pThread->Stop());
    EXPECT_FALSE(CEquipmentTableUse::InUse());
}

}  // namespace
