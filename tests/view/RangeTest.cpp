// Full-scale range values of the shown instrument, from its newest reading or from its driver.
#include "ViewFixture.h"

#include "measure/Measure.h"

namespace {

// Selects which of the two getters a case calls.
enum RangeKind
{
    eVoltage,
    eCurrent,
};

// The driver's current range number is looked up in the first column and the sixth is the
// full-scale value: number 5 gives 30.0f.
const RangeEntry kVoltageRanges[] = {
    {4, 0, L"15V", L"15", L"15", 15.0f, 4, 0, 0},
    {5, 1, L"30V", L"30", L"30", 30.0f, 4, 0, 0},
};
const RangeEntry kCurrentRanges[] = {
    {10, 0, L"1A", L"1", L"1", 1.0f, 1, 0, 0},
    {12, 1, L"5A", L"5", L"5", 5.0f, 1, 0, 0},
};
// Used in place of the current ranges when m_nCurrentExt is set. The full scale is in volts here
// and becomes a current only through the sensor ratio.
const RangeEntry kSensorRanges[] = {
    {30, 0, L"50mV", L"0.05", L"50", 0.05f, 6, 0, 0x10},
    {31, 1, L"500mV", L"0.5", L"500", 0.5f, 6, 0, 0x10},
};

class RangeTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The global slot table points into this fixture, so a reading added to m_measures is what
        // the getters find.
        for (int s = 0; s < MEASURE_SLOT_COUNT; ++s)
            g_pMeasureSlots[s] = &m_measures[s];
    }
    void TearDown() override
    {
        // Taken by reference so that the global entries themselves are cleared. The objects they
        // point to die with the fixture, and a pointer left behind would dangle in the next test.
        for (CMeasure*& pMeasure : g_pMeasureSlots)
            pMeasure = nullptr;
        ViewFixture::TearDown();
    }

    // The lists are copied into the driver, so a case may empty one without touching the
    // constants.
    FakeDriver* AddRangeDriver(UINT nSlot)
    {
        FakeDriver* pDriver = AddDriver(nSlot);
        pDriver->m_voltageRanges.assign(std::begin(kVoltageRanges), std::end(kVoltageRanges));
        pDriver->m_currentRanges.assign(std::begin(kCurrentRanges), std::end(kCurrentRanges));
        pDriver->m_sensorRanges.assign(std::begin(kSensorRanges), std::end(kSensorRanges));
        return pDriver;
    }

    CMeasure m_measures[MEASURE_SLOT_COUNT];
};

// A VQ51-family reading: voltage range block at 0, current range block at 3.
void AddReading(CMeasure& measure, std::vector<float> values)
{
    // With these positions the voltage range value is at index 2, the sensor flag at index 4 and
    // the current range value at index 5. The newest reading is the one at the back.
    measure.m_nPosVoltageRange = 0;
    measure.m_nPosCurrentRange = 3;
    CMeasureData record;
    record.m_vecValue = std::move(values);
    measure.m_dqHistory.push_back(std::move(record));
}

}  // namespace

TEST_F(RangeTest, FullScaleValues)
{
    struct Case
    {
        const char* name;
        RangeKind kind;
        int element;
        void (*prepare)(FakeDriver& driver, CMeasure& measure);
        bool written;
        float value;
    };
    // A usable newest reading wins over the driver's range; the driver answers only when the
    // reading is absent, flagged off, without block positions or too short.
    static const Case kCases[] = {
        {"voltage of the newest reading, scaled", eVoltage, 0,
         [](FakeDriver& d, CMeasure& m) {
             AddReading(m, {1, 1, 600, 0, 0, 1});
             // The older 600 must be ignored and the sign dropped: 15 times the ratio 2 is 30.
             AddReading(m, {1, 1, -15.0f, 0, 0, 1});
             d.m_nScalingState = 1;
             d.m_dScaling[0][0] = 2.0;
         },
         true, 30.0f},
        {"voltage of the reading, scaling off", eVoltage, 1,
         [](FakeDriver& d, CMeasure& m) {
             // The ratio is set but scaling is not switched on, so it must not be applied.
             AddReading(m, {1, 1, 15.0f, 0, 0, 1});
             d.m_dScaling[0][1] = 2.0;
         },
         true, 15.0f},
        {"VT ratio of the element asked for", eVoltage, 2,
         [](FakeDriver& d, CMeasure& m) {
             // The second index of m_dScaling is the element: 15 times 3 is 45, while element 0's
             // ratio would give 30.
             AddReading(m, {1, 1, 15.0f, 0, 0, 1});
             d.m_nScalingState = 1;
             d.m_dScaling[0][0] = 2.0;
             d.m_dScaling[0][2] = 3.0;
         },
         true, 45.0f},
        {"sensor current of the reading", eCurrent, 0,
         [](FakeDriver& d, CMeasure& m) {
             // The flag 1.0 marks a sensor input: 0.05 V is 50 mV, and 50 divided by the ratio 10
             // gives 5.
             AddReading(m, {1, 1, 15, 0, 1.0f, 0.05f});
             d.m_dScaling[3][0] = 10.0;
         },
         true, 5.0f},
        {"driver current range, scaled", eCurrent, 0,
         [](FakeDriver& d, CMeasure&) {
             d.m_range.m_nCurrentRange = 12;
             d.m_nScalingState = 1;
             d.m_dScaling[1][0] = 10.0;
         },
         true, 50.0f},
        {"driver sensor range, scaled", eCurrent, 1,
         [](FakeDriver& d, CMeasure&) {
             // 0.5 V is 500 mV; divided by the sensor ratio 100 that is 5, and the current ratio
             // 10 makes it 50.
             d.m_range.m_nCurrentExt = 1;
             d.m_range.m_nCurrentRange = 31;
             d.m_nScalingState = 1;
             d.m_dScaling[1][1] = 10.0;
             d.m_dScaling[3][1] = 100.0;
         },
         true, 50.0f},
        {"driver range not listed: the first entry", eVoltage, 0,
         [](FakeDriver& d, CMeasure&) { d.m_range.m_nVoltageRange = 9; }, true, 15.0f},
        {"driver range listed", eVoltage, 0, [](FakeDriver& d, CMeasure&) { d.m_range.m_nVoltageRange = 5; }, true,
         30.0f},
        {"no data flag: the driver", eVoltage, 0,
         [](FakeDriver& d, CMeasure& m) {
             AddReading(m, {1, 1, 600, 0, 0, 1});
             m.m_bPrimeData = 0;
             d.m_range.m_nVoltageRange = 5;
         },
         true, 30.0f},
        {"no block positions for the model: the driver", eCurrent, 0,
         [](FakeDriver& d, CMeasure& m) {
             // The 20 at index 5 would be the answer if the missing position were overlooked.
             AddReading(m, {1, 1, 600, 0, 0, 20});
             m.m_nPosCurrentRange = MEASURE_NO_POSITION;
             d.m_range.m_nCurrentRange = 12;
         },
         true, 5.0f},
        {"reading shorter than the block: the driver", eCurrent, 0,
         [](FakeDriver& d, CMeasure& m) {
             // Five values end just before index 5, where the current range value would be.
             AddReading(m, {1, 1, 600, 0, 0});
             d.m_range.m_nCurrentRange = 12;
         },
         true, 5.0f},
        {"empty range list", eVoltage, 0, [](FakeDriver& d, CMeasure&) { d.m_voltageRanges.clear(); }, false, 0.0f},
        {"empty sensor range list", eCurrent, 0,
         [](FakeDriver& d, CMeasure&) {
             // The plain current list stays filled, so a false result also shows that it is not
             // used as a substitute.
             d.m_range.m_nCurrentExt = 1;
             d.m_sensorRanges.clear();
         },
         false, 0.0f},
        {"sensor ratio 0 of a sensor reading", eCurrent, 0,
         [](FakeDriver&, CMeasure& m) { AddReading(m, {1, 1, 15, 0, 1.0f, 0.05f}); }, false, 0.0f},
        {"sensor ratio 0 without the sensor input", eCurrent, 0,
         [](FakeDriver&, CMeasure& m) { AddReading(m, {1, 1, 15, 0, 0.0f, 5.0f}); }, true, 5.0f},
        {"element outside the three", eVoltage, 3, [](FakeDriver&, CMeasure&) {}, false, 0.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The cases change driver and reading at will, so each starts from an empty equipment
        // table and a cleared slot.
        m_config.ClearEquipmentParam();
        CMeasure& measure = m_measures[1];
        measure.ClearMeasureData();
        measure.m_bPrimeData = true;
        // Cases that add no reading keep these positions; AddReading sets its own.
        measure.m_nPosVoltageRange = measure.m_nPosCurrentRange = MEASURE_NO_POSITION;
        m_app.m_nMeasureEquipment = 1;
        c.prepare(*AddRangeDriver(1), m_measures[1]);
        // No case expects -1, so it shows whether a failed getter left the output alone.
        float value = -1.0f;
        const bool written = c.kind == eVoltage ? m_config.GetVoltageRangeValue(c.element, &value)
                                                : m_config.GetCurrentRangeValue(c.element, &value, nullptr);
        EXPECT_EQ(written, c.written);
        EXPECT_FLOAT_EQ(value, c.written ? c.value : -1.0f);
    }
}

TEST_F(RangeTest, ScalingFactorGoesOutOnlyWhenAsked)
{
    FakeDriver* pDriver = AddRangeDriver(0);
    pDriver->m_dScaling[2][2] = 1.0 / 3.0;
    float value = 0.0f;
    double factor = -1.0;
    ASSERT_TRUE(m_config.GetCurrentRangeValue(2, &value, &factor));
    // The factor comes back narrowed to single precision, so it equals 1.0f / 3.0f and not the 1.0
    // / 3.0 stored in the driver. The comparison is exact on purpose.
    EXPECT_EQ(factor, static_cast<double>(1.0f / 3.0f));
    EXPECT_TRUE(m_config.GetCurrentRangeValue(2, &value, nullptr));
}

TEST_F(RangeTest, NothingWithoutAnInstrumentDriver)
{
    struct Case
    {
        const char* name;
        bool entry;
    };
    static const Case kCases[] = {{"no entry for the slot", false}, {"entry without a driver", true}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_config.ClearEquipmentParam();
        // Slot 0 has a working driver while slot 2 is the shown one, so an answer taken from
        // another slot would be noticed.
        AddRangeDriver(0);
        if (c.entry)
            AddEmptyEntry(2);
        m_app.m_nMeasureEquipment = 2;
        float value = -1.0f;
        double factor = -1.0;
        EXPECT_FALSE(m_config.GetVoltageRangeValue(0, &value));
        EXPECT_FALSE(m_config.GetCurrentRangeValue(0, &value, &factor));
        EXPECT_EQ(value, -1.0f);
        EXPECT_EQ(factor, -1.0);
    }
}
