// The hand-over on the user-interface thread without an instrument: history and its cap, the
// minimum/maximum table, the wave list filed by trace, the bounded queues, the lock order of the
// clear, and the integration commands and timer check against a driver that keeps its records.
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <thread>

#include "MeasureFixture.h"
#include "core/PrivateMessages.h"
#include "core/SharedLocks.h"
#include "drivers/StubDrivers.h"
#include "measure/AutoRangeThread.h"
#include "measure/MeasureFile.h"
#include "measure/MeasureThread.h"

namespace
{

constexpr int kBlockValues = 297 + 1;  // a VQ51 prime block without harmonics, its extra value too
// Item i of a reading sits at index 42 + i, so the 200 items the tests fill take indexes 42 to 241
// and fit the block of 298 values.
constexpr int kPosNumeric = 42;
constexpr float kNoData = 9.91e37f;

// An instrument whose integration is records in memory.
class IntegDriver : public CEqStub
{
public:
    // Answers from m_integ whatever the mask asks for and always succeeds. The call count lets a
    // test prove that the instrument was not asked at all.
    int GetIntegrate(IntegrateParam& param) override
    {
        ++m_nGets;
        param.m_nMode = m_integ.m_nMode;
        param.m_nHour = m_integ.m_nHour;
        param.m_nMinute = m_integ.m_nMinute;
        param.m_nSecond = m_integ.m_nSecond;
        return 0;
    }
    // The mask is recorded before the result is returned, so a command that the driver refuses is
    // in the list too.
    int SetIntegrate(IntegrateParam& param) override
    {
        m_sentMasks.push_back(param.m_nMask);
        return m_nSetResult;
    }

    IntegrateParam m_integ;
    int m_nGets = 0;
    std::vector<UINT> m_sentMasks;
    // Any test that wants a failed command sets this to a nonzero value; 1 makes ResetMeasure
    // return false.
    int m_nSetResult = 0;
};

class HandOverTest : public MeasureFixture
{
protected:
    // Only slot 0 gets a position for its numeric items. A test that checks the minimum/maximum
    // table has to use that slot or set the position itself.
    void SetUp() override
    {
        MeasureFixture::SetUp();
        m_measures[0].m_nPosNumeric = kPosNumeric;
    }

    // A prime reading whose normal items 1..200 hold item + offset, queued as the worker does.
    void QueuePrime(CMeasure& measure, int nSample, const std::vector<float>& items = {})
    {
        std::vector<float> values(kBlockValues, 0.0f);
        // Items missing from the list take the sample number. With items {3.0} and sample 1, index
        // 42 holds 3.0 and indexes 43 to 241 hold 1.0.
        for (int i = 0; i < 200; ++i)
            values[kPosNumeric + i] = i < static_cast<int>(items.size()) ? items[i] : static_cast<float>(nSample);
        // The lock lasts until the helper returns, so the updateData call that follows in a test
        // starts with the queue released.
        CSingleLock lock(&g_csMeasureQueue, TRUE);
        measure.addPrimeData(SYSTEMTIME{}, values, nSample, 0, 0, 0, 0, 0, 0, 0);
    }

    // All 1003 points carry the same value, so checking the first one is enough to tell which
    // trace an entry came from. Passing kNoData makes a trace of marks only.
    void QueueWave(CMeasure& measure, int nTrace, float fFirst)
    {
        CSingleLock lock(&g_csMeasureQueue, TRUE);
        measure.addWaveData(SYSTEMTIME{}, std::vector<float>(1003, fFirst), nTrace);
    }
};

// Samples 0 to 104 are queued and handed over in one call. The cap of 100 drops the five oldest, 0
// to 4, which leaves 5 at the front and 104 at the back.
TEST_F(HandOverTest, HistoryKeepsTheNewestHundredOldestFirst)
{
    CMeasure& measure = m_measures[0];
    for (int n = 0; n < 105; ++n)
        QueuePrime(measure, n);
    measure.updateData(eMessage_ThreadUpdateNumeric);
    ASSERT_EQ(measure.m_dqHistory.size(), 100u);
    EXPECT_EQ(measure.m_dqHistory.front().m_nSampleCount, 5);
    EXPECT_EQ(measure.m_dqHistory.back().m_nSampleCount, 104);
    EXPECT_TRUE(measure.m_dqPrime.empty());
    // Only the newest reading of a hand-over takes part in the table.
    EXPECT_EQ(measure.m_vecMinMax.size(), 200u);
    // Both halves are 104. Had the earlier readings of the same hand-over been merged in, the
    // minimum would be a lower sample number.
    EXPECT_EQ(measure.m_vecMinMax[7], std::make_pair(104.0f, 104.0f));
}

TEST_F(HandOverTest, TheTableTreatsTheInstrumentsMarksAsAbsent)
{
    const float fInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        std::vector<float> first;
        std::vector<float> second;
        // The maximum comes first and the minimum second: 3 followed by 5 gives {5, 3}.
        std::pair<float, float> expected;
    };
    // The first hand-over fills the table unconditionally, later ones skip marks. The last row
    // matters for the minimum: negative infinity is below -1, so a plain comparison would take it.
    const Case cases[] = {
        {"first hand-over takes the value, a mark too", {kNoData}, {}, {kNoData, kNoData}},
        {"a valid value replaces a kept mark", {kNoData}, {3.0f}, {3.0f, 3.0f}},
        {"a mark never replaces a kept value", {3.0f}, {kNoData}, {3.0f, 3.0f}},
        {"larger and smaller win", {3.0f}, {5.0f}, {5.0f, 3.0f}},
        {"negative mark and infinity are marks", {-1.0f}, {-fInf}, {-1.0f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMeasure& measure = m_measures[0];
        // Each case needs an empty table, because a first hand-over is treated differently from a
        // later one.
        measure.ClearMeasureData();
        QueuePrime(measure, 0, c.first);
        measure.updateData(eMessage_ThreadUpdateNumeric);
        // An empty second list means that the case ends after one hand-over, not that a reading
        // full of defaults follows.
        if (!c.second.empty())
        {
            QueuePrime(measure, 1, c.second);
            measure.updateData(eMessage_ThreadUpdateNumeric);
        }
        ASSERT_EQ(measure.m_vecMinMax.size(), 200u);
        EXPECT_EQ(measure.m_vecMinMax[0], c.expected);
    }
    // A numeric message that finds nothing queued keeps the table.
    m_measures[0].updateData(eMessage_ThreadUpdateNumeric);
    // The expected pair is what the last row of the table left behind, so a row added at the end
    // changes it.
    EXPECT_EQ(m_measures[0].m_vecMinMax[0], std::make_pair(-1.0f, -1.0f));
}

TEST_F(HandOverTest, WaveRecordsAreFiledByTheirTrace)
{
    struct Case
    {
        const char* name;
        std::vector<int> traces;         // queued, in the worker's order
        std::vector<int> shownSamples;   // samples of wave list entries 0..5 afterwards
        size_t nWaveRecordsArchived;
    };
    // In the third case the second trace 0 belongs to a new cycle. That cycle has no trace 3, so
    // entry 3 ends up empty although the first cycle filled it. Each cycle archives six records,
    // hence 12 for two cycles.
    const Case cases[] = {
        {"traces 1 and 4", {1, 4}, {0, 1003, 0, 0, 1003, 0}, 6},
        {"trace 2 skipped by an instrument without element 2", {4}, {0, 0, 0, 0, 1003, 0}, 6},
        {"two cycles before the hand-over: both recorded, the last shown", {0, 3, 0}, {1003, 0, 0, 0, 0, 0}, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMeasure& measure = m_measures[0];
        measure.ClearMeasureData();
        // The archive is opened after the clear and before the queueing, so the file holds the
        // records of this case alone.
        measure.OpenDataFile();
        for (int nTrace : c.traces)
            QueueWave(measure, nTrace, 1.0f + nTrace);
        measure.updateData(eMessage_ThreadUpdateWave);
        const CString strFile = measure.m_strDataFile;
        // The close writes out what the archive still buffers; reading the file before it could
        // miss records.
        measure.CloseDataFile();

        ASSERT_EQ(measure.m_vecWave.size(), 6u);
        for (int t = 0; t < 6; ++t)
        {
            EXPECT_EQ(measure.m_vecWave[t].m_vecValue.size(), static_cast<size_t>(c.shownSamples[t])) << t;
            // Traces that were not measured have an empty list, and taking its first element would
            // be undefined.
            if (!measure.m_vecWave[t].m_vecValue.empty()) {
                EXPECT_EQ(measure.m_vecWave[t].m_vecValue[0], 1.0f + t);
            }
        }
        std::vector<MeasureFileRecord> records;
        ASSERT_TRUE(ReadMeasureFile(strFile, records));
        ASSERT_EQ(records.size(), c.nWaveRecordsArchived);
        // A wave record's word is its trace number. Every cycle writes traces 0 to 5 in order, the
        // empty ones too, so record 7 is trace 1 of the second cycle.
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i].m_nWord, i % 6);
        EXPECT_TRUE(measure.m_dqWave.empty());
    }
}

// The second cycle has only marks in trace 0 but good values in trace 1. It is passed over as a
// whole: trace 0 keeps 2.0 and trace 1 stays empty, yet its entries still leave the queue.
TEST_F(HandOverTest, AWaveCycleWithoutDataLeavesTheLastOneShown)
{
    CMeasure& measure = m_measures[0];
    QueueWave(measure, 0, 2.0f);
    measure.updateData(eMessage_ThreadUpdateWave);
    QueueWave(measure, 0, kNoData);
    QueueWave(measure, 1, 3.0f);
    measure.updateData(eMessage_ThreadUpdateWave);
    EXPECT_TRUE(measure.m_dqWave.empty());
    ASSERT_EQ(measure.m_vecWave.size(), 6u);
    EXPECT_EQ(measure.m_vecWave[0].m_vecValue[0], 2.0f);
    EXPECT_TRUE(measure.m_vecWave[1].m_vecValue.empty());
}

// Of 150 entries the values 50 to 149 remain, which is 100 per queue. No updateData call is made
// here, so the limit has to be applied while adding.
TEST_F(HandOverTest, QueuesNothingHandsOverKeepOnlyTheNewest)
{
    CMeasure& measure = m_measures[1];
    {
        CSingleLock lock(&g_csMeasureQueue, TRUE);
        for (int n = 0; n < 150; ++n)
        {
            measure.addNumericData(SYSTEMTIME{}, {static_cast<float>(n)});
            measure.addHarmonicsData(SYSTEMTIME{}, {static_cast<float>(n)});
        }
    }
    // The list holds pointers so that the queues themselves are examined and not copied.
    for (const std::deque<CMeasureData>* pQueue : {&measure.m_dqNumeric, &measure.m_dqHarmonics})
    {
        ASSERT_EQ(pQueue->size(), MEASURE_UNDRAINED_MAX);
        EXPECT_EQ(pQueue->front().m_vecValue[0], 50.0f);
        EXPECT_EQ(pQueue->back().m_vecValue[0], 149.0f);
    }
}

// A producer that appends under the queue lock while the user-interface thread clears: the clear
// must hold the same lock, or the queues are changed from two threads at once.
TEST_F(HandOverTest, ClearingTakesTheQueueLockTheProducersHold)
{
    CMeasure& measure = m_measures[2];
    std::atomic<bool> bDone{false};
    std::thread producer([&] {
        const std::vector<float> values(64, 1.0f);
        while (!bDone)
        {
            // The lock is taken anew on each pass and released at its end, which gives the
            // clearing thread a chance to get in between.
            CSingleLock lock(&g_csMeasureQueue, TRUE);
            measure.addPrimeData(SYSTEMTIME{}, values, 0, 0, 0, 0, 0, 0, 0, 0);
            measure.addWaveData(SYSTEMTIME{}, values, 0);
        }
    });
    // No expectation checks the overlap itself. A clear without the lock would show as a crash or
    // a damaged queue, and the many rounds make a collision likely.
    for (int n = 0; n < 20000; ++n)
        measure.ClearMeasureData();
    bDone = true;
    producer.join();
    // The producer may have added entries after the last clear of the loop. Only a clear after the
    // join makes the queues certain to be empty.
    measure.ClearMeasureData();
    EXPECT_TRUE(measure.m_dqPrime.empty());
    EXPECT_TRUE(measure.m_dqWave.empty());
}

TEST_F(HandOverTest, IntegrationCommandsGoToTheSlotsInstrument)
{
    IntegDriver* pDriver = AddDriver<IntegDriver>(1);
    CMeasure& measure = m_measures[1];
    EXPECT_TRUE(measure.StartMeasure(eMeasureMode_IntegStart));
    EXPECT_TRUE(measure.StopMeasure(eMeasureMode_IntegStop));
    EXPECT_TRUE(measure.ResetMeasure());
    // Start, stop and reset send 0x4, 0x8 and 0x10, in the order of the calls above.
    EXPECT_EQ(pDriver->m_sentMasks, (std::vector<UINT>{0x4, 0x8, 0x10}));
    // Integration commands do not count as a measurement run, so the slot's mode stays idle.
    EXPECT_EQ(measure.m_nMode, eMeasureMode_Idle);
    pDriver->m_nSetResult = 1;
    EXPECT_FALSE(measure.ResetMeasure());

    // Slot 3 has no driver. Both commands must fail there and not reach the instrument in slot 1.
    EXPECT_FALSE(m_measures[3].StartMeasure(eMeasureMode_IntegStart));
    EXPECT_FALSE(m_measures[3].StopMeasure(eMeasureMode_IntegStop));
    EXPECT_TRUE(LogHas("[CMeasure::StopMeasure]\t(Error      )\tError\tGetEquipmentParam"));
}

TEST_F(HandOverTest, IntegrationTimerIsReachedOnlyByARealElapsedTime)
{
    struct Case
    {
        const char* name;
        int nStateBefore;
        int nMode;
        int nTimerSeconds;
        float fElapsed;
        int nStateAfter;
        bool bAsked;  // the instrument's timer was read
    };
    // The last five elapsed values are rejected before the instrument is asked. NaN compares false
    // with everything, so a simple upper limit test would let it through, and 1e30 cannot be
    // converted to an int. In the stopped case the timer is still read, but the state does not
    // change.
    const Case cases[] = {
        {"one hundredth short", eIntegState_Running, 0, 60, 59.99f, eIntegState_Running, true},
        {"timer reached", eIntegState_Running, 0, 60, 60.0f, eIntegState_TimerReached, true},
        {"hours and minutes count", eIntegState_Running, 0, 3725, 3725.5f, eIntegState_TimerReached, true},
        {"no timer set", eIntegState_Running, 0, 0, 100.0f, eIntegState_Running, true},
        {"continuous integration", eIntegState_Running, 1, 60, 100.0f, eIntegState_Running, true},
        {"integration stopped", eIntegState_Stopped, 0, 60, 100.0f, eIntegState_Stopped, true},
        {"no data", eIntegState_Running, 0, 60, kNoData, eIntegState_Running, false},
        {"error value", eIntegState_Running, 0, 60, 9.9e37f, eIntegState_Running, false},
        {"infinity", eIntegState_Running, 0, 60, std::numeric_limits<float>::infinity(), eIntegState_Running, false},
        {"NaN", eIntegState_Running, 0, 60, std::numeric_limits<float>::quiet_NaN(), eIntegState_Running, false},
        {"beyond an int", eIntegState_Running, 0, 60, 1e30f, eIntegState_Running, false},
    };
    IntegDriver* pDriver = AddDriver<IntegDriver>(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pApp->m_nIntegState = c.nStateBefore;
        pDriver->m_integ.m_nMode = c.nMode;
        // The timer is split as the instrument reports it: 3725 seconds become 1 hour, 2 minutes
        // and 5 seconds.
        pDriver->m_integ.m_nHour = c.nTimerSeconds / 3600;
        pDriver->m_integ.m_nMinute = c.nTimerSeconds % 3600 / 60;
        pDriver->m_integ.m_nSecond = c.nTimerSeconds % 60;
        // One driver serves all cases, so its count has to start from zero each time.
        pDriver->m_nGets = 0;
        m_measures[0].checkIntegTimer(c.fElapsed);
        EXPECT_EQ(m_pApp->m_nIntegState, c.nStateAfter);
        EXPECT_EQ(pDriver->m_nGets, c.bAsked ? 1 : 0);
    }
}

// A thread that never answers the pause request holds a measurement start only for the bound; the
// start then goes on as if it had paused.
TEST_F(HandOverTest, AnUnansweredPauseEndsAtItsBound)
{
    EXPECT_EQ(CAutoRangeThread::kPauseTimeoutMs, 5000u);
    // Created suspended, the thread never reaches its loop and so cannot acknowledge the pause.
    CAutoRangeThread* pThread = AfxBeginThread<CAutoRangeThread>(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    // Without this the object would delete itself when the thread ends, and both Stop and the
    // delete below would use freed memory.
    pThread->m_bAutoDelete = FALSE;
    pThread->m_dwPauseTimeoutMs = 50;
    EXPECT_FALSE(pThread->Pause());
    EXPECT_TRUE(LogHas("Pause not acknowledged"));
    // A suspended thread cannot see the stop request, so it must run before Stop can succeed. The
    // object may be deleted only once Stop has reported the end.
    pThread->ResumeThread();
    EXPECT_TRUE(pThread->Stop());
    delete pThread;
}

// The flags that two threads share are atomics.
static_assert(std::is_same_v<decltype(CMeasureThread::m_bStop), std::atomic<bool>>);
// These checks fail at compile time. A plain bool might pass every test above and still be a data
// race.
static_assert(std::is_same_v<decltype(CAutoRangeThread::m_bStop), std::atomic<bool>>);
static_assert(std::is_same_v<decltype(CAutoRangeThread::m_bPauseRequest), std::atomic<bool>>);
static_assert(std::is_same_v<decltype(CAutoRangeThread::m_bPaused), std::atomic<bool>>);
static_assert(std::is_same_v<decltype(CAppServices::m_bWarningShown), std::atomic<bool>>);

}  // namespace
