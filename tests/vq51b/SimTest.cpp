// The driver through the real vexlink.dll against VQSim.exe on loopback: a VQ51, a VQ57 (elements
// 1 and 3) and a VQ58 load completely, every request record round-trips through its Get and Set,
// integration runs, stops and resets, and the block reads return what the simulator serves.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "DriverFixture.h"
#include "drivers/vq51/VQ51Tables.h"
#include "drivers/vq51/VQ51Variants.h"
#include "tests/support/SimProcess.h"

namespace {

// One simulated instrument, with what is needed to start it, connect to it and build its driver.
struct Model
{
    const wchar_t* pszName;
    int nKind;
    // A factory and not an object, because each Open needs a new driver without the cache of an
    // earlier connection.
    std::function<std::unique_ptr<CEqVQ51>()> create;
    int nListItems;  // list items InitializeSetting writes: 8 per fitted element
};

// The order matters: the integration test takes entry 0 and the block test entry 1, whose sizes
// and trace numbers fit the VQ57 alone.
const Model kModels[] = {
    {L"VQ51", eEquipmentKind_VQ51, [] { return std::make_unique<CEqVQ51>(0); }, 8},
    {L"VQ57", eEquipmentKind_VQ57, [] { return std::make_unique<CEqVQ57>(2); }, 16},
    {L"VQ58", eEquipmentKind_VQ58, [] { return std::make_unique<CEqVQ58>(3); }, 24},
};

class SimTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        UseSimulatorLogin();
    }

    // The model's simulator runs and the driver is connected, reset, initialised and loaded.
    void Open(const Model& model)
    {
        // Open runs once per model within one test, so the driver and simulator of the previous
        // model have to go first.
        m_pDriver.reset();
        m_simulator.Stop();
        // A failed ASSERT leaves only Open, not the test that called it. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they do not go on with a null or unloaded driver.
        ASSERT_TRUE(m_simulator.Start(model.pszName));
        m_pDriver = model.create();
        ASSERT_EQ(m_pDriver->EqConnect(SimProcess::Record(model.nKind)), 0);
        ASSERT_EQ(m_pDriver->SetInitialize(), 0);
        ASSERT_EQ(m_pDriver->Initialize(1), 0);
        ASSERT_EQ(m_pDriver->Load(), 0);
        // Comes last because it writes the list count that the first test compares with
        // nListItems.
        ASSERT_EQ(m_pDriver->InitializeSetting(), 0);
    }

    void TearDown() override
    {
        // The driver is null when Start failed. Otherwise it disconnects while the simulator still
        // runs, and is destroyed before the simulator is stopped.
        if (m_pDriver) CEquipment::EqDisconnect(m_pDriver.get(), false);
        m_pDriver.reset();
        m_simulator.Stop();
        DriverFixture::TearDown();
    }

    SimProcess m_simulator;
    std::unique_ptr<CEqVQ51> m_pDriver;
};

// Get, Set with the same values, Get again: the instrument keeps what the record carried.
template <class Param, class Get, class Set>
void roundTrip(const char* pszName, UINT nMask, Get get, Set set, std::function<void(Param&)> change = {})
{
    SCOPED_TRACE(pszName);
    // Zeroed whole, padding too, so that the records compare byte for byte.
    Param before;
    std::memset(static_cast<void*>(&before), 0, sizeof before);
    // Set after the zeroing, which would wipe it.
    before.m_nMask = nMask;
    ASSERT_EQ(get(before), 0);
    // An empty std::function tests false, so a record without a change is written back just as it
    // was read.
    if (change) change(before);
    ASSERT_EQ(set(before), 0);
    Param after;
    std::memset(static_cast<void*>(&after), 0, sizeof after);
    after.m_nMask = nMask;
    ASSERT_EQ(get(after), 0);
    // Words the mask does not cover stay zero in both records. A change may therefore touch only
    // words that Get fills under this mask, and Param may hold no texts, since their pointers
    // would differ.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(SimTest, EveryModelLoadsAndEveryRecordRoundTrips)
{
    for (const Model& model : kModels) {
        SCOPED_TRACE(ToAnsi(model.pszName));
        ASSERT_NO_FATAL_FAILURE(Open(model));
        CEqVQ51& d = *m_pDriver;
        EXPECT_EQ(d.m_Numeric.m_nNormNum, 255);
        EXPECT_EQ(d.m_Numeric.m_SavedNormItems.size(), 255u);
        EXPECT_EQ(d.m_Numeric.m_nListNum, model.nListItems);
        EXPECT_GT(d.m_Wave.m_nObserve, 0);
        EXPECT_NE(d.m_Communication.m_nIpAddress, 0);
        std::vector<CString> elements;
        d.GetElementList(elements, 1);
        // With more than one element the list has one entry more than there are elements: 1 gives
        // 1, 2 gives 3 and 3 gives 4.
        EXPECT_EQ(elements.size(), static_cast<size_t>(d.m_nElementCount) + (d.m_nElementCount > 1 ? 1 : 0));

        roundTrip<SetupParam>("setup", 0x11F, [&](SetupParam& p) { return d.GetSetup(p); },
                              [&](SetupParam& p) { return d.SetSetup(p); },
                              [](SetupParam& p) { p.m_nUpdateRate = 3; });
        roundTrip<AveragingParam>("averaging", 0x7, [&](AveragingParam& p) { return d.GetAveraging(p); },
                                  [&](AveragingParam& p) { return d.SetAveraging(p); },
                                  [](AveragingParam& p) { p.m_nCount = 2; });
        roundTrip<FilterParam>("filter", 0x3, [&](FilterParam& p) { return d.GetFilter(p); },
                               [&](FilterParam& p) { return d.SetFilter(p); }, [](FilterParam& p) { p.m_nLineFilter = 1; });
        // The record has a single m_dValue, so the mask names just one ratio, and 2.5 is written
        // to that one.
        roundTrip<ScalingParam>("scaling", eScaling_State | eScaling_CTRatio, [&](ScalingParam& p) { return d.GetScaling(p); },
                                [&](ScalingParam& p) { return d.SetScaling(p); }, [](ScalingParam& p) { p.m_dValue = 2.5; });
        roundTrip<DisplayParam>("display", 0x4007, [&](DisplayParam& p) { return d.GetDisplay(p, 0); },
                                [&](DisplayParam& p) { return d.SetDisplay(p, 0); },
                                [](DisplayParam& p) { p.m_nResolution = 1; });
        roundTrip<MemoryParam>("memory", 0x78, [&](MemoryParam& p) { return d.GetMemory(p); },
                               [&](MemoryParam& p) { return d.SetMemory(p); }, [](MemoryParam& p) { p.m_nMinute = 7; });
        roundTrip<HarmonicsParam>("harmonics", 0xE, [&](HarmonicsParam& p) { return d.GetHarmonics(p); },
                                  [&](HarmonicsParam& p) { return d.SetHarmonics(p); },
                                  [](HarmonicsParam& p) { p.m_nThd = 1; });
        roundTrip<DAOutputParam>("D/A rated time", 0x1C, [&](DAOutputParam& p) { return d.GetDAOutput(p); },
                                 [&](DAOutputParam& p) { return d.SetDAOutput(p); },
                                 [](DAOutputParam& p) { p.m_nHour = 3; });
        // No change is passed: the values just read are written back and must come out the same.
        roundTrip<UtilityParam>("utility", 0x1, [&](UtilityParam& p) { return d.GetUtility(p); },
                                [&](UtilityParam& p) { return d.SetUtility(p); });
        // The index is set inside Get because roundTrip zeroes both records. Set in one record
        // only, it would make them differ, and the second read would ask for another item.
        roundTrip<NumericParam>("numeric item", eNumeric_NormalItem, [&](NumericParam& p) {
            p.m_nIndex = 4;
            return d.GetNumeric(p);
        },
                                [&](NumericParam& p) { return d.SetNumeric(p); },
                                [](NumericParam& p) { p.m_nFunction = 14; p.m_nElement = 0; p.m_nOrder = 0; });
        roundTrip<IntegrateParam>("integration", 0x3, [&](IntegrateParam& p) { return d.GetIntegrate(p); },
                                  [&](IntegrateParam& p) { return d.SetIntegrate(p); },
                                  [](IntegrateParam& p) { p.m_nMode = 1; p.m_nHour = 1; p.m_nMinute = 2; p.m_nSecond = 3; });
        roundTrip<InputParam>("input", 0x37, [&](InputParam& p) { return d.GetInput(p); },
                              [&](InputParam& p) { return d.SetInput(p); },
                              [](InputParam& p) { p.m_nRangeConfig = 1; p.m_nVoltageEnable = 0x1E; p.m_nVoltageJump = 3; });
        roundTrip<CommunicateParam>("communication", eCommunicate_All, [&](CommunicateParam& p) { return d.GetCommunicate(p); },
                                    [&](CommunicateParam& p) { return d.SetCommunicate(p); },
                                    [](CommunicateParam& p) { p.m_nGpibAddress = 6; });
        roundTrip<WaveParam>("wave", eWave_Observe, [&](WaveParam& p) { return d.GetWave(p); },
                             [&](WaveParam& p) { return d.SetWave(p); }, [](WaveParam& p) { p.m_nObserve = 40; });

        // The range record carries texts: its round trip is compared field by field.
        RangeParam range;
        range.m_nMask = 0x1F;
        ASSERT_EQ(d.GetRange(range), 0);
        // Automatic ranging goes off in the same request, so that the fixed row 3 holds and is
        // still there when it is read back.
        range.m_nVoltageAuto = 0;
        range.m_nVoltageRange = 3;
        EXPECT_EQ(d.SetRange(range), 0);
        RangeParam read;
        read.m_nMask = 0x1F;
        // Reads the range from the instrument again. Without this, the comparison could be
        // satisfied by what SetRange left in the cache.
        d.m_Range.Load(&d, d.m_nDeviceId);
        ASSERT_EQ(d.GetRange(read), 0);
        EXPECT_EQ(read.m_nVoltageRange, 3);
        EXPECT_EQ(read.m_strVoltageRange, L"150");
        EXPECT_EQ(read.m_nVoltageAuto, 0);
        // Only the voltage was changed, so the current row must be the one first read.
        EXPECT_EQ(read.m_nCurrentRange, range.m_nCurrentRange);
        RangeParam step;
        // One step up is the next row of the table: from 3 to 4.
        step.m_nMask = eRange_VoltageUp;
        EXPECT_EQ(d.SetRange(step), 0);
        EXPECT_EQ(d.m_Range.m_nVoltageRange, 4);
        EXPECT_FALSE(LogHas("Exception"));
    }
}

TEST_F(SimTest, IntegrationRunsStopsAndResets)
{
    ASSERT_NO_FATAL_FAILURE(Open(kModels[0]));
    CEqVQ51& d = *m_pDriver;
    struct Step
    {
        const char* name;
        UINT nAction;
        int nState;
    };
    // Each step starts from the state the one before it left, so the order cannot be changed: 1 is
    // running, 2 stopped and 0 reset.
    static const Step steps[] = {{"start", eIntegrate_Start, 1}, {"stop", eIntegrate_Stop, 2}, {"reset", eIntegrate_Reset, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        IntegrateParam action;
        // The action and the query use separate records, so the state that is checked can only
        // come from GetIntegrate.
        action.m_nMask = step.nAction;
        EXPECT_EQ(d.SetIntegrate(action), 0);
        IntegrateParam state;
        state.m_nMask = eIntegrate_State;
        EXPECT_EQ(d.GetIntegrate(state), 0);
        EXPECT_EQ(state.m_nState, step.nState);
    }
    // A timer of one second ends a run by itself.
    IntegrateParam timed;
    // Timer and start travel in one request, and the run is expected to use the new timer.
    timed.m_nMask = eIntegrate_Timer | eIntegrate_Start;
    timed.m_nSecond = 1;
    EXPECT_EQ(d.SetIntegrate(timed), 0);
    IntegrateParam state;
    state.m_nMask = eIntegrate_State;
    // Polls for at most 40 times 100 ms, about four seconds for a run of one second. State 4 means
    // ended by the timer, as distinct from 2 after a stop. A failed query only uses up one round.
    for (int i = 0; i < 40 && state.m_nState != 4; ++i) {
        Sleep(100);
        d.GetIntegrate(state);
    }
    EXPECT_EQ(state.m_nState, 4);
    // The record still holds the second, but the mask now names the reset alone.
    timed.m_nMask = eIntegrate_Reset;
    EXPECT_EQ(d.SetIntegrate(timed), 0);
}

TEST_F(SimTest, BlocksCarryTheServedValuesWithHarmonicsOnAndOff)
{
    ASSERT_NO_FATAL_FAILURE(Open(kModels[1]));
    CEqVQ51& d = *m_pDriver;
    // Formats, byte order and sample span are set before the first read, so that the blocks arrive
    // in the layout the reads expect.
    ASSERT_EQ(d.SetNumericFormat(1), 0);
    ASSERT_EQ(d.SetWaveFormat(1), 0);
    ASSERT_EQ(d.SetWaveByteOrder(), 0);
    ASSERT_EQ(d.SetWaveStartEndPoint(), 0);
    // Traces are numbered by element number, not by fitted element: with U1, I1, U2, I2 as 0 to 3,
    // U3 is 4 although element 2 is absent.
    ASSERT_EQ(d.SetWaveTrace(4), 0);  // U3: the second fitted element

    std::vector<float> values;
    ASSERT_EQ(d.QueryNumVal(values), 0);
    // One value for each of the 255 items and one more at the end.
    ASSERT_EQ(values.size(), 256u);
    EXPECT_GT(values[200], 0.0f);  // item 201: the first trend channel, a power

    ASSERT_EQ(d.QueryNumListVal(values, 0, 1), 0);
    // Two fitted elements give 16 list items of 52 values each, 832 in all, and one more at the
    // end. Order 1 is the third value of its item, hence index 2 below.
    ASSERT_EQ(values.size(), 52u * 16 + 1);
    EXPECT_GT(values[2], 100.0f);  // U of element 1, order 1

    ASSERT_EQ(d.QueryWaveVal(values), 0);
    ASSERT_EQ(values.size(), 1003u);
    float fPeak = 0.0f;
    // The waveform swings both ways, so the peak is taken from absolute values. The last of the
    // 1003 values is left out.
    for (size_t i = 0; i < 1002; ++i) fPeak = std::max(fPeak, std::fabs(values[i]));
    EXPECT_GT(fPeak, 200.0f);

    m_pApp->m_rangePositions[0][0] = 0;
    m_pApp->m_rangePositions[0][1] = 3;
    // Asks for 6 + 9 = 15 values, and again one more comes back.
    ASSERT_EQ(d.QueryNumPrime(values, 6 + 9, 0x1, 0), 0);
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(d.m_Range.m_nVoltageAuto, static_cast<int>(values[0]));
    // The cached row is translated through the range table and compared with the range in the
    // block, whose sign is dropped first.
    EXPECT_EQ(kVQ51RangeVoltage[d.m_Range.m_nVoltageRange].m_fValue, std::fabs(values[2]));

    // Without the harmonics option the waveform is not asked for.
    d.m_bHarmonicsOption = false;
    // Two marker values: a size of 2 afterwards shows that the vector was not even cleared,
    // although the call returns 0.
    values.assign(2, -1.0f);
    EXPECT_EQ(d.QueryWaveVal(values), 0);
    EXPECT_EQ(values.size(), 2u);
    // Unlike the waveform, the list values are still read at full size with the option off.
    ASSERT_EQ(d.QueryNumListVal(values, 0, 1), 0);
    EXPECT_EQ(values.size(), 52u * 16 + 1);
    EXPECT_FALSE(LogHas("Exception"));
}

} // namespace
