// Measurement runs through the real vexlink.dll against VQSim.exe on loopback, with the test's
// main window taking the posted messages as the main frame does: continuous runs of one, two and
// four instruments (harmonics on and off side by side) into history and archive, the single
// update, integration inside a run, the stop, the waveform hold, the auto-range thread beside the
// worker, and an archive replayed by the simulator.
#include <algorithm>
#include <cstring>
#include <memory>

#include "MeasureFixture.h"
#include "core/EquipmentTableUse.h"
#include "core/PrivateMessages.h"
#include "drivers/vq51/EqVQ51.h"
#include "drivers/vq51/VQ51Variants.h"
#include "measure/AutoRangeThread.h"
#include "measure/MeasureFile.h"
#include "measure/MeasureThread.h"
#include "tests/support/SimProcess.h"

namespace
{

constexpr int kHarmonicsCount = 310 + 416;  // a VQ51 with the harmonics option: mask 0x1F1F
constexpr int kPlainCount = 297;            // without it: mask 0x1F
constexpr size_t kWaveSamples = 1003;

// A VQ51 whose waveform read can be made to fail.
class ProbeVQ51 : public CEqVQ51
{
public:
    ProbeVQ51() : CEqVQ51(0) {}
    int QueryWaveVal(std::vector<float>& values) override
    {
        if (m_bFailWave)
            return 1;
        return CEqVQ51::QueryWaveVal(values);
    }
    std::atomic<bool> m_bFailWave{false};
};

// The instruments of a suite stay connected from test to test; each test's configuration table
// lends them and gives them back before it is destroyed.
class SimRunFixture : public MeasureFixture
{
protected:
    static bool StartInstruments(LPCWSTR pszModel, int nCount, const std::wstring& strSwitches = L"")
    {
        s_simulator = std::make_unique<SimProcess>();
        if (!s_simulator->Start(pszModel, nCount, strSwitches))
            return false;
        // Between tests there is no application object: one stands in for the connections.
        std::unique_ptr<CTestApp> pApp = VxGetApp() ? nullptr : std::make_unique<CTestApp>();
        VxGetApp()->GetConfigData().m_strSimUser = L"anonymous";
        VxGetApp()->GetConfigData().m_strSimPassword = L"40962851";
        const int nKind = CEquipment::GetEquipmentKind(pszModel);
        for (int i = 0; i < nCount; ++i)
        {
            std::unique_ptr<CEqVQ51> pDriver;
            if (nKind == eEquipmentKind_VQ57)
                pDriver = std::make_unique<CEqVQ57>(2);
            else
                pDriver = std::make_unique<ProbeVQ51>();
            if (pDriver->EqConnect(SimProcess::Record(nKind, i)) != 0 || pDriver->SetInitialize() != 0 ||
                pDriver->Initialize(1) != 0 || pDriver->Load() != 0 || pDriver->InitializeSetting() != 0)
                return false;
            SetupParam setup;
            setup.m_nMask = eSetup_UpdateRate;
            setup.m_nUpdateRate = 0;  // 100 ms
            if (pDriver->SetSetup(setup) != 0)
                return false;
            s_drivers.push_back(std::move(pDriver));
            s_kinds.push_back(nKind);
        }
        return true;
    }

    static void StopInstruments()
    {
        for (auto& pDriver : s_drivers)
            CEquipment::EqDisconnect(pDriver.get(), true);
        s_drivers.clear();
        s_kinds.clear();
        s_simulator.reset();
    }

    void SetUp() override
    {
        MeasureFixture::SetUp();
        UseSimulatorLogin();
        ASSERT_FALSE(s_drivers.empty()) << "the simulator's instruments are not connected";
    }

    void TearDown() override
    {
        if (m_pAutoRange)
        {
            m_pAutoRange->Stop();
            delete m_pAutoRange;
            m_pApp->m_pAutoRangeThread = nullptr;
        }
        for (CMeasure& measure : m_measures)
            measure.StopMeasure(eMeasureMode_Stop);
        releaseTable();
        for (auto& pDriver : s_drivers)
        {
            pDriver->m_bHarmonicsOption = true;
            if (auto* pProbe = dynamic_cast<ProbeVQ51*>(pDriver.get()))
                pProbe->m_bFailWave = false;
        }
        MeasureFixture::TearDown();
    }

    // Instrument i of the simulator in slot slots[i]; the Wave view open with the given traces of
    // slot 0 selected.
    void Configure(const std::vector<int>& slots, const std::vector<int>& traces = {})
    {
        releaseTable();
        for (size_t i = 0; i < slots.size(); ++i)
        {
            EquipmentParam entry;
            entry.m_bEnable = 1;
            entry.m_nEquipmentKind = s_kinds[i];
            entry.m_nConnectKind = eConnectKind_Ether;
            entry.m_pEquipment = s_drivers[i].get();
            Config().m_mapEquipment[slots[i]] = entry;
        }
        m_pApp->m_nConnectKind = eConnectKind_Ether;
        m_pApp->m_nMeasureEquipment = 0;
        m_pApp->m_nOpenMeasureViews = traces.empty() ? 0 : 1 << eMeasureViewKind_Wave;
        for (int t : traces)
            Config().m_ViewSetting.m_Wave[0].m_bOn[t] = 1;
    }

    CEqVQ51& Driver(size_t i) { return *s_drivers[i]; }

    // The passes the worker announced so far.
    int Passes() const
    {
        const std::vector<PostedMessage> numeric = Taken(eMessage_ThreadUpdateNumeric);
        return numeric.empty() ? 0 : static_cast<int>(numeric.back().m_lParam);
    }

    bool PumpPasses(int nPasses)
    {
        return Pump([&] { return Passes() >= nPasses; });
    }

    bool PumpUntilTaken(UINT nMessage, size_t nCount = 1)
    {
        return Pump([&] { return Taken(nMessage).size() >= nCount; });
    }

    // The archive's records of one tag, in file order.
    static std::vector<MeasureFileRecord> Records(const CString& strFile, UINT nTag)
    {
        std::vector<MeasureFileRecord> all;
        std::vector<MeasureFileRecord> kept;
        EXPECT_TRUE(ReadMeasureFile(strFile, all));
        for (MeasureFileRecord& record : all)
            if (record.m_nTag == nTag)
                kept.push_back(std::move(record));
        return kept;
    }

    // A continuous run of the first instrument in slot 0, with the Wave view's traces, until done()
    // holds; the archive's path.
    CString RecordRun(const std::vector<int>& traces, const std::function<bool()>& done)
    {
        ClearAll();
        Configure({0}, traces);
        CMeasure& master = m_measures[0];
        EXPECT_TRUE(master.StartMeasure(eMeasureMode_Continuous));
        const CString strFile = master.m_strDataFile;
        EXPECT_TRUE(Pump(done));
        EXPECT_TRUE(master.StopMeasure(eMeasureMode_Stop));
        EXPECT_TRUE(PumpUntilTaken(eMessage_ThreadEnd));
        return strFile;
    }

    // What the main frame does before a start: every slot's readings are emptied.
    void ClearAll()
    {
        m_taken.clear();
        for (CMeasure& measure : m_measures)
            measure.ClearMeasureData();
    }

    static std::unique_ptr<SimProcess> s_simulator;
    static std::vector<std::unique_ptr<CEqVQ51>> s_drivers;
    static std::vector<int> s_kinds;
    CAutoRangeThread* m_pAutoRange = nullptr;

private:
    // The instruments belong to the suite: the table lets go of them without deleting them.
    void releaseTable()
    {
        for (auto& [nSlot, entry] : Config().m_mapEquipment)
            entry.m_pEquipment = nullptr;
        Config().m_mapEquipment.clear();
    }
};

std::unique_ptr<SimProcess> SimRunFixture::s_simulator;
std::vector<std::unique_ptr<CEqVQ51>> SimRunFixture::s_drivers;
std::vector<int> SimRunFixture::s_kinds;

class RunSimTest : public SimRunFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartInstruments(L"VQ51", 4)); }
    static void TearDownTestSuite() { StopInstruments(); }
};

TEST_F(RunSimTest, ContinuousRunsDeliverEveryReadingToHistoryAndArchive)
{
    struct Case
    {
        const char* name;
        std::vector<int> slots;
        std::vector<bool> harmonics;  // per instrument
    };
    const Case cases[] = {
        {"one instrument", {0}, {true}},
        {"two instruments, harmonics on and off", {0, 1}, {true, false}},
        {"four instruments", {0, 1, 2, 3}, {false, true, true, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearAll();
        Configure(c.slots, {0, 1});
        for (size_t i = 0; i < c.slots.size(); ++i)
            Driver(i).m_bHarmonicsOption = c.harmonics[i];

        CMeasure& master = m_measures[0];
        ASSERT_TRUE(master.StartMeasure(eMeasureMode_Continuous));
        const CString strFile = master.m_strDataFile;
        ASSERT_FALSE(strFile.IsEmpty());
        ASSERT_TRUE(PumpPasses(15));
        ASSERT_TRUE(PumpUntilTaken(eMessage_ThreadUpdateWave));
        // The stop comes while readings of the last passes still wait in the message queue.
        const int nAtStop = Passes();
        ASSERT_TRUE(master.StopMeasure(eMeasureMode_Stop));
        EXPECT_EQ(master.m_pThread, nullptr);
        EXPECT_EQ(master.m_nMode, eMeasureMode_Idle);
        ASSERT_TRUE(PumpUntilTaken(eMessage_ThreadEnd));
        const int nPasses = Passes();
        EXPECT_LE(nPasses, nAtStop + 1);  // the stop ends the worker within the pass in progress
        EXPECT_TRUE(Taken(eMessage_ThreadException).empty());

        for (size_t i = 0; i < c.slots.size(); ++i)
        {
            SCOPED_TRACE(i);
            const CMeasure& measure = m_measures[c.slots[i]];
            const int nCount = c.harmonics[i] ? kHarmonicsCount : kPlainCount;
            EXPECT_EQ(measure.m_nItemGroups, c.harmonics[i] ? 0x1F1F : 0x1F);
            EXPECT_EQ(measure.m_nPosNumeric, 42);
            EXPECT_EQ(measure.m_nPosHarmonics, c.harmonics[i] ? 310 : MEASURE_NO_POSITION);
            ASSERT_EQ(measure.m_dqHistory.size(), static_cast<size_t>(nPasses));
            for (int n = 0; n < nPasses; ++n)
            {
                const CMeasureData& record = measure.m_dqHistory[n];
                EXPECT_EQ(record.m_nSampleCount, n);
                ASSERT_EQ(record.m_vecValue.size(), static_cast<size_t>(nCount + 1));
            }
            // The driver took its ranges from where the run laid them out.
            const std::vector<float>& newest = measure.m_dqHistory.back().m_vecValue;
            RangeParam range;
            range.m_nMask = 0xFFFF;
            Driver(i).GetRange(range);
            EXPECT_EQ(range.m_nVoltageAuto, static_cast<int>(newest[0]));
            EXPECT_EQ(range.m_nCurrentAuto, static_cast<int>(newest[3]));
            EXPECT_EQ(measure.m_vecMinMax.size(), 200u);
        }

        // Every reading of slot 0 is in the archive, as the history holds it; then whole waveform
        // cycles, the selected traces with their samples.
        const std::vector<MeasureFileRecord> numeric = Records(strFile, MEASURE_FILE_NUMERIC_TAG);
        ASSERT_EQ(numeric.size(), static_cast<size_t>(nPasses));
        for (int n = 0; n < nPasses; ++n)
        {
            EXPECT_EQ(numeric[n].m_nWord, static_cast<UINT>(master.m_nItemGroups));
            EXPECT_EQ(numeric[n].m_vecValue, master.m_dqHistory[n].m_vecValue) << n;
        }
        const std::vector<MeasureFileRecord> wave = Records(strFile, MEASURE_FILE_WAVE_TAG);
        ASSERT_FALSE(wave.empty());
        ASSERT_EQ(wave.size() % 6, 0u);
        const size_t nSamples = c.harmonics[0] ? kWaveSamples : 0;
        for (size_t i = 0; i < wave.size(); ++i)
        {
            EXPECT_EQ(wave[i].m_nWord, i % 6);
            EXPECT_EQ(wave[i].m_vecValue.size(), i % 6 < 2 ? nSamples : 0u) << i;
        }
        EXPECT_EQ(master.m_vecWave[0].m_vecValue.size(), nSamples);
    }
}

TEST_F(RunSimTest, SingleUpdateTakesOneReadingAndOneWaveformCycle)
{
    Configure({0, 1}, {1});
    CMeasure& master = m_measures[0];
    ASSERT_TRUE(master.StartMeasure(eMeasureMode_Single));
    ASSERT_TRUE(PumpUntilTaken(eMessage_ThreadEnd));
    EXPECT_TRUE(master.StopMeasure(eMeasureMode_Stop));
    const std::vector<PostedMessage> numeric = Taken(eMessage_ThreadUpdateNumeric);
    ASSERT_EQ(numeric.size(), 1u);
    EXPECT_EQ(numeric[0].m_lParam, 1);
    EXPECT_EQ(Taken(eMessage_ThreadUpdateWave).size(), 1u);
    EXPECT_EQ(m_measures[1].m_dqHistory.size(), 1u);
    ASSERT_EQ(master.m_vecWave.size(), 6u);
    EXPECT_EQ(master.m_vecWave[1].m_vecValue.size(), kWaveSamples);
    EXPECT_TRUE(DataFiles(L"*.fdt").empty());
}

TEST_F(RunSimTest, IntegrationStartsAndStopsInsideARunThatKeepsRecording)
{
    constexpr float kIntervalSeconds = 0.1f;  // the instruments' update rate
    Configure({0});
    CMeasure& master = m_measures[0];
    // The elapsed integration time (item 215) of each reading of the run, and how many readings
    // saw it rise: each of them came one or more update intervals after the previous one.
    auto elapsed = [&](const CMeasureData& record) { return record.m_vecValue[master.m_nPosNumeric + 214]; };
    auto rises = [&] {
        int nRises = 0;
        float fLast = 0;
        for (const CMeasureData& record : master.m_dqHistory)
        {
            nRises += elapsed(record) > fLast;
            fLast = std::max(fLast, elapsed(record));
        }
        return nRises;
    };
    ASSERT_TRUE(master.StartMeasure(eMeasureMode_Continuous));
    const CString strFile = master.m_strDataFile;
    ASSERT_TRUE(PumpPasses(3));
    const ULONGLONG ullStart = GetTickCount64();
    EXPECT_TRUE(master.StartMeasure(eMeasureMode_IntegStart));
    IntegrateParam state;
    state.m_nMask = eIntegrate_State;
    ASSERT_EQ(Driver(0).GetIntegrate(state), 0);
    EXPECT_EQ(state.m_nState, 1);
    ASSERT_TRUE(Pump([&] { return rises() >= 3; }));
    EXPECT_TRUE(master.StopMeasure(eMeasureMode_IntegStop));
    const float fRan = (GetTickCount64() - ullStart) / 1000.0f;
    EXPECT_NE(master.m_pArchive, nullptr);
    EXPECT_EQ(master.m_nMode, eMeasureMode_Continuous);
    ASSERT_TRUE(PumpPasses(Passes() + 3));
    EXPECT_TRUE(master.StopMeasure(eMeasureMode_Stop));
    ASSERT_TRUE(PumpUntilTaken(eMessage_ThreadEnd));
    EXPECT_TRUE(master.ResetMeasure());

    std::vector<MeasureFileRecord> records;
    ASSERT_TRUE(ReadMeasureFile(strFile, records));
    EXPECT_EQ(records.size(), static_cast<size_t>(Passes()));
    // The integration's time never goes back within the run, and it counts the intervals it ran:
    // one per rise at least, and no more than fit between start and stop, where one late update
    // may be followed by one on time.
    float fLast = 0;
    for (const CMeasureData& record : master.m_dqHistory)
    {
        EXPECT_GE(elapsed(record), fLast) << record.m_nSampleCount;
        fLast = elapsed(record);
    }
    EXPECT_GE(fLast, rises() * kIntervalSeconds - 1e-3f);
    EXPECT_LE(fLast, fRan + 2 * kIntervalSeconds + 1e-3f);
}

TEST_F(RunSimTest, SlotsAfterAnEmptySlotAreRead)
{
    Configure({0, 2});
    ASSERT_TRUE(m_measures[0].StartMeasure(eMeasureMode_Continuous));
    ASSERT_TRUE(PumpPasses(3));
    EXPECT_TRUE(m_measures[0].StopMeasure(eMeasureMode_Stop));
    EXPECT_TRUE(m_measures[1].m_dqHistory.empty());
    EXPECT_GE(m_measures[2].m_dqHistory.size(), 3u);
}

TEST_F(RunSimTest, AStopThatOutwaitsItsBoundKeepsTheWorkerUntilItEnds)
{
    Configure({0}, {0, 1});
    CMeasure& master = m_measures[0];
    ASSERT_TRUE(master.StartMeasure(eMeasureMode_Continuous));
    ASSERT_TRUE(PumpPasses(3));
    master.m_dwStopTimeoutMs = 0;
    EXPECT_TRUE(master.StopMeasure(eMeasureMode_Stop));
    // Still fetching its final waveform cycle: the object lives on while the thread does.
    ASSERT_NE(master.m_pThread, nullptr);
    EXPECT_TRUE(LogHas("Measure thread did not end"));
    ASSERT_EQ(WaitForSingleObject(master.m_pThread->m_hThread, 10000), WAIT_OBJECT_0);
    master.m_dwStopTimeoutMs = 60000;
    ClearAll();
    ASSERT_TRUE(master.StartMeasure(eMeasureMode_Continuous));
    ASSERT_TRUE(PumpPasses(2));
    EXPECT_TRUE(master.StopMeasure(eMeasureMode_Stop));
    EXPECT_EQ(master.m_pThread, nullptr);
}

TEST_F(RunSimTest, AFailedWaveformReadLetsTheInstrumentsDisplayGo)
{
    Configure({0}, {0, 1});
    auto& probe = static_cast<ProbeVQ51&>(Driver(0));
    probe.m_bFailWave = true;
    ASSERT_TRUE(m_measures[0].StartMeasure(eMeasureMode_Continuous));
    ASSERT_TRUE(PumpUntilTaken(eMessage_ThreadException));
    EXPECT_TRUE(m_measures[0].StopMeasure(eMeasureMode_Stop));
    int nHold = -1;
    ASSERT_EQ(probe.QueryWaveHold(&nHold), 0);
    EXPECT_EQ(nHold, 0);
    EXPECT_TRUE(LogHas("[CMeasureThread::Run]\t(Error      )\tException\tWave Error"));
}

TEST_F(RunSimTest, AutoRangeThreadPausesForARunAndEndsCleanly)
{
    Configure({0, 1});
    for (size_t i = 0; i < 2; ++i)
    {
        RangeParam range;
        range.m_nMask = eRange_VoltageAuto | eRange_CurrentAuto;
        range.m_nVoltageAuto = 1;
        range.m_nCurrentAuto = 1;
        ASSERT_EQ(Driver(i).SetRange(range), 0);
    }
    m_pAutoRange = CAutoRangeThread::Begin(m_pApp->m_hMainWnd);
    ASSERT_NE(m_pAutoRange, nullptr);
    m_pApp->m_pAutoRangeThread = m_pAutoRange;
    ASSERT_TRUE(PumpUntilTaken(eMessage_AutoRangeUpdate, 2));
    EXPECT_EQ(Taken(eMessage_AutoRangeUpdate)[0].m_lParam, 3);

    // The table cannot change under it.
    Config().ClearEquipmentParam();
    EXPECT_EQ(Config().m_mapEquipment.size(), 2u);
    EXPECT_TRUE(LogHas("[CConfigData::ClearEquipmentParam]\t(Fatal      )\tError\tEquipment table in use"));

    CMeasure& master = m_measures[0];
    ASSERT_TRUE(master.StartMeasure(eMeasureMode_Continuous));
    EXPECT_TRUE(m_pAutoRange->m_bPaused);
    // What it posted before it acknowledged is in the queue already; nothing comes after.
    MSG message;
    while (PeekMessageW(&message, m_pApp->m_hMainWnd, eMessage_AutoRangeUpdate, eMessage_AutoRangeUpdate, PM_REMOVE))
        ;
    const size_t nBefore = Taken(eMessage_AutoRangeUpdate).size();
    ASSERT_TRUE(PumpPasses(12));
    EXPECT_EQ(Taken(eMessage_AutoRangeUpdate).size(), nBefore);
    EXPECT_TRUE(m_pAutoRange->m_bPaused);

    EXPECT_TRUE(master.StopMeasure(eMeasureMode_Stop));
    EXPECT_FALSE(m_pAutoRange->m_bPauseRequest);
    ASSERT_TRUE(PumpUntilTaken(eMessage_AutoRangeUpdate, nBefore + 1));

    ASSERT_TRUE(m_pAutoRange->Stop());
    ASSERT_TRUE(Pump([&] {
        const std::vector<PostedMessage> ends = Taken(eMessage_ThreadEnd);
        return std::any_of(ends.begin(), ends.end(), [](const PostedMessage& m) { return m.m_lParam == 1; });
    }));
    EXPECT_FALSE(CEquipmentTableUse::InUse());
    delete m_pAutoRange;
    m_pAutoRange = nullptr;
    m_pApp->m_pAutoRangeThread = nullptr;
}

// A VQ57 has elements 1 and 3: U2 (trace 2) is passed over, U3 (trace 4) is fetched.
class TraceSimTest : public SimRunFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartInstruments(L"VQ57", 1)); }
    static void TearDownTestSuite() { StopInstruments(); }
};

TEST_F(TraceSimTest, ATraceTheInstrumentLacksTakesNoOtherTracesPlace)
{
    const CString strFile = RecordRun({2, 4}, [&] { return !Taken(eMessage_ThreadUpdateWave).empty(); });
    const CMeasure& master = m_measures[0];
    ASSERT_EQ(master.m_vecWave.size(), 6u);
    EXPECT_TRUE(master.m_vecWave[2].m_vecValue.empty());
    EXPECT_EQ(master.m_vecWave[4].m_vecValue.size(), kWaveSamples);
    EXPECT_EQ(master.m_dqHistory.back().m_vecValue.size(), static_cast<size_t>(310 + 416 * 2 + 416 + 1));

    for (const MeasureFileRecord& record : Records(strFile, MEASURE_FILE_WAVE_TAG))
        EXPECT_EQ(record.m_vecValue.size(), record.m_nWord == 4 ? kWaveSamples : 0u) << record.m_nWord;
}

// A recorded run replayed by the simulator reads back with the values it recorded.
class ReplaySimTest : public SimRunFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartInstruments(L"VQ51", 1)); }
    static void TearDownTestSuite() { StopInstruments(); }
};

TEST_F(ReplaySimTest, ARecordedArchiveReplaysWithItsValues)
{
    const CString strRecorded = RecordRun({0, 1}, [&] { return Passes() >= 12; });
    const std::vector<MeasureFileRecord> recorded = Records(strRecorded, MEASURE_FILE_NUMERIC_TAG);
    ASSERT_GE(recorded.size(), 12u);

    StopInstruments();
    ASSERT_TRUE(StartInstruments(L"VQ51", 1, L"/DATA:\"" + std::wstring(strRecorded.GetString()) + L"\""));
    const CString strReplayed = RecordRun({0, 1}, [&] { return Passes() >= 12; });
    const std::vector<MeasureFileRecord> replayed = Records(strReplayed, MEASURE_FILE_NUMERIC_TAG);
    ASSERT_GE(replayed.size(), 12u);

    // The replay runs through the recorded readings in a loop, from wherever its clock stood when
    // the run began. The range groups are the replaying instrument's own state, and so is the
    // block's last, extra value: the measured values are compared.
    const size_t nFirstMeasured = static_cast<size_t>(m_measures[0].m_nPosGroup1);
    auto sameReading = [&](const MeasureFileRecord& a, const MeasureFileRecord& b) {
        return a.m_nWord == b.m_nWord && a.m_vecValue.size() == b.m_vecValue.size() &&
               std::equal(a.m_vecValue.begin() + nFirstMeasured, a.m_vecValue.end() - 1,
                          b.m_vecValue.begin() + nFirstMeasured);
    };
    const auto first = std::find_if(recorded.begin(), recorded.end(),
                                    [&](const MeasureFileRecord& r) { return sameReading(r, replayed[0]); });
    ASSERT_NE(first, recorded.end()) << "the first replayed reading is none of the recorded ones";
    size_t nAt = static_cast<size_t>(first - recorded.begin());
    size_t nSame = 0;
    for (const MeasureFileRecord& reading : replayed)
    {
        if (sameReading(reading, recorded[nAt % recorded.size()]))
            ++nSame;
        ++nAt;
    }
    EXPECT_EQ(nSame, replayed.size());

    // The waveforms come back as recorded too.
    const std::vector<MeasureFileRecord> recordedWaves = Records(strRecorded, MEASURE_FILE_WAVE_TAG);
    const std::vector<MeasureFileRecord> replayedWaves = Records(strReplayed, MEASURE_FILE_WAVE_TAG);
    ASSERT_FALSE(replayedWaves.empty());
    const auto trace0 = std::find_if(recordedWaves.begin(), recordedWaves.end(), [&](const MeasureFileRecord& r) {
        return r.m_nWord == 0 && r.m_vecValue == replayedWaves[0].m_vecValue;
    });
    EXPECT_NE(trace0, recordedWaves.end());
}

}  // namespace
