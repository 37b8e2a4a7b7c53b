// The VQ70 driver through the real vexlink.dll against VQSim.exe on loopback, with one, two and
// three elements: identification and status set-up, a load that returns the state placed in the
// simulator, sets that change nothing, the range steps on the simulator, and blocks that carry the
// simulator's own values.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "core/Constants.h"
#include "core/Keywords.h"
#include "drivers/vq70/EqVQ70.h"
#include "drivers/vq70/VQ70Tables.h"
#include "tests/support/SimProcess.h"
#include "vexlink/vexlink.h"

namespace {

// Describes one simulated model to the typed tests: the name the simulator is started with and the
// facts the driver has to find out for itself. The tests compute their expected values from these
// constants.
struct OneElement
{
    static constexpr LPCWSTR kName = L"VQ70-481931";
    static constexpr int kElements = 1;
    static constexpr bool kOptions = true;  // "G5,EX1"
};

// The model without options, which makes the tests take their other branch: no harmonics group and
// no sensor steps.
struct TwoElements
{
    static constexpr LPCWSTR kName = L"VQ70-481942";
    static constexpr int kElements = 2;
    static constexpr bool kOptions = false;
};

struct ThreeElements
{
    static constexpr LPCWSTR kName = L"VQ70-481953";
    static constexpr int kElements = 3;
    static constexpr bool kOptions = true;
};

// Shared by the three model suites, which run one after the other. Each starts it under its own
// model name and stops it at the end.
SimProcess g_simulator;

// The whole answer line of a query, however long, without its terminator.
std::string RawQuery(int nId, const std::string& query)
{
    // Talks to the instrument past the driver, so a check does not depend on the code under test.
    // A failure comes back as a text in angle brackets, which then shows up in the failed
    // comparison.
    if (VxlSend(nId, query.c_str()) != 0) return "<send failed>";
    std::string answer(1 << 16, '\0');
    int nCount = 0;
    if (VxlReceive(nId, answer.data(), static_cast<int>(answer.size()), &nCount) != 0) return "<receive failed>";
    // The buffer was filled with zeros, so it has to be cut to the received length first.
    // Otherwise the loop that strips the line end would find a zero at the back and stop.
    answer.resize(nCount);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
}

// Splits at commas and converts each part. An empty text, an empty part or one of the failure
// texts of RawQuery makes std::stod throw, which fails the test instead of passing as a number.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    size_t nStart = 0;
    while (nStart <= text.size()) {
        const size_t nComma = text.find(',', nStart);
        // At the last part nComma is npos. The length is then far too large, and substr limits it
        // to the rest of the text.
        numbers.push_back(std::stod(text.substr(nStart, nComma - nStart)));
        if (nComma == std::string::npos) break;
        nStart = nComma + 1;
    }
    return numbers;
}

// The block values against the simulator's ASCII answer (4 decimals), then zeros to the end.
void ExpectSameValues(const std::vector<float>& block, const std::string& ascii, size_t nSize)
{
    const std::vector<double> numbers = Numbers(ascii);
    // Both sizes are checked before the loop, which indexes the block up to nSize. The ASCII
    // answer has to be strictly shorter, so at least one trailing zero is checked.
    ASSERT_EQ(block.size(), nSize);
    ASSERT_LT(numbers.size(), nSize);
    for (size_t i = 0; i < nSize; ++i) {
        SCOPED_TRACE(i);
        if (i >= numbers.size()) {
            EXPECT_EQ(block[i], 0.0f);
            continue;
        }
        // The tolerance grows with the value, since the text carries few digits: at 100 it is
        // about 0.01. The small constant keeps it above zero for values at or near 0.
        EXPECT_NEAR(block[i], numbers[i], std::fabs(numbers[i]) * 1e-4 + 1e-6);
    }
}

// Runs the simulator once per model but opens a new connection for each test. Because the process
// outlives a single test, SetUp has to reset the instrument, or settings placed by one test would
// reach the next.
template <class Model>
class VQ70SimTest : public DriverFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(g_simulator.Start(Model::kName)); }
    static void TearDownTestSuite() { g_simulator.Stop(); }

    // Open without identification, as a connect would set the answers up, from the settings *RST gives.
    void SetUp() override
    {
        DriverFixture::SetUp();
        UseSimulatorLogin();
        EquipmentRecord record = SimProcess::Record(eEquipmentKind_VQ70);
        // Leaves identification to the tests, which call Initialize themselves and check its
        // result.
        record.m_bOpenOnly = true;
        ASSERT_EQ(m_driver.EqConnect(record), 0);
        // Headers and long keywords are switched off before anything is read. The comparisons with
        // Raw expect bare answers such as "FALL", and the driver's parsing is tested with the same
        // short forms.
        ASSERT_EQ(m_driver.SetCommHeader(0), 0);
        ASSERT_EQ(m_driver.SetCommVerbose(0), 0);
        ASSERT_EQ(m_driver.SetInitialize(), 0);
        m_nId = m_driver.m_nDeviceId;
    }

    void TearDown() override
    {
        // The driver is disconnected before the base fixture is torn down, the reverse of the
        // order in SetUp.
        CEquipment::EqDisconnect(&m_driver, true);
        DriverFixture::TearDown();
    }

    std::string Raw(const std::string& query) { return RawQuery(m_nId, query); }
    // Puts the simulator into a state directly and reads its error queue at once, so a refused
    // command is reported by name here and not as a puzzling value later. The assertion leaves
    // only this function: the test goes on but counts as failed.
    void Place(const std::string& command)
    {
        SCOPED_TRACE(command);
        ASSERT_EQ(VxlSend(m_nId, command.c_str()), 0);
        ASSERT_EQ(Raw(":STAT:ERR?").substr(0, 1), "0");
    }

    CEqVQ70 m_driver;
    int m_nId = -1;
};

using Models = ::testing::Types<OneElement, TwoElements, ThreeElements>;
// Each test below is built once per model. The fixture is a template that depends on the model,
// which is why its members are reached through this->.
TYPED_TEST_SUITE(VQ70SimTest, Models);

TYPED_TEST(VQ70SimTest, InitializeFindsElementsAndOptionsAndSetsUpStatusReporting)
{
    ASSERT_EQ(this->m_driver.Initialize(1), 0);
    EXPECT_EQ(this->m_driver.GetElementCount(), TypeParam::kElements);
    EXPECT_EQ(this->m_driver.HasHarmonics(), TypeParam::kOptions);
    EXPECT_EQ(this->m_driver.m_nSensorOption, TypeParam::kOptions ? 1 : 0);
    // Read from the instrument itself, so this shows that the writes of Initialize arrived. The
    // message setting is sent as ON but reads back as 1.
    EXPECT_EQ(this->Raw(":STAT:EESE?"), "3");
    EXPECT_EQ(this->Raw(":STAT:FILT1?"), "FALL");
    EXPECT_EQ(this->Raw(":STAT:FILT2?"), "FALL");
    EXPECT_EQ(this->Raw(":STAT:QMES?"), "1");
    EXPECT_FALSE(this->LogHas("Exception"));
}

// Places a state in the simulator without the driver's help, loads it, and compares what the
// driver's Get functions return. Values depend on the element count where possible, so an answer
// taken from the wrong element is noticed.
TYPED_TEST(VQ70SimTest, LoadReturnsTheStatePlacedInTheSimulator)
{
    CEqVQ70& d = this->m_driver;
    // Has to come before Load, which uses the element count and the options found here to decide
    // what to ask.
    ASSERT_EQ(d.Initialize(1), 0);
    const int n = TypeParam::kElements;
    const std::string last = std::to_string(n);
    // The last wiring choice of the element count, and its bits.
    static const char* const kWirings[] = {"P1W2", "P3W3", "V3A3"};
    static const int kWiringBits[] = {0x1, 0x4, 0x10};
    // The elements are wrapped in std::string because the braced list needs a single type and some
    // entries are already built by concatenation. The averaging type stands before its count and
    // the crest factor before the ranges, as the meaning of the later value depends on the earlier
    // one.
    for (const std::string& command :
         {std::string(":INP:WIR ") + kWirings[n - 1], std::string("RATE 2.0E+00"), ":INP:SYNC:ELEM1 I" + last,
          std::string(":MEAS:MHOL ON"), std::string(":MEAS:AVER:STAT ON"), std::string(":MEAS:AVER:TYPE LIN"),
          std::string(":MEAS:AVER:COUN 32"), std::string(":INP:FILT:LINE:ELEM1 5.5E+03"),
          std::string(":INP:FILT:FREQ:ELEM1 ON"), std::string(":INP:SCAL:STAT:ELEM1 ON"), std::string(":STOR:INT 1,2,3"),
          std::string(":HARM:ORD 1,40"), std::string(":HARM:PLLS EXT"), std::string(":HARM:THD FUND"),
          std::string(":INP:CFAC 6"), std::string(":INP:CURR:RANG:ALL 2.5E+00"), std::string(":INP:VOLT:RANG:ALL 300.0E+00"),
          std::string(":NUM:NORM:NUM 3"), std::string(":NUM:NORM:ITEM1 URMS,1"), ":NUM:NORM:ITEM2 UK," + last + ",5",
          std::string(":NUM:NORM:ITEM3 TIME,1"), std::string(":NUM:LIST:NUM 2"), std::string(":NUM:LIST:ITEM2 IK,") + last})
        this->Place(command);
    // Each element and kind gets its own value: element 2 has 2.5, 2.25, 2.75 and 12. The
    // fractions are exact in binary, so the comparison further down needs no tolerance.
    for (int e = 1; e <= n; ++e) {
        const std::string element = ":ELEM" + std::to_string(e) + " ";
        this->Place(":INP:SCAL:VT" + element + std::to_string(e) + ".5");
        this->Place(":INP:SCAL:CT" + element + std::to_string(e) + ".25");
        this->Place(":INP:SCAL:SFAC" + element + std::to_string(e) + ".75");
        this->Place(":INP:CURR:SRAT" + element + std::to_string(10 + e));
    }
    ASSERT_EQ(d.Load(), 0);
    EXPECT_FALSE(this->LogHas("Exception"));

    SetupParam setup;
    setup.m_nMask = 0xFFFF;
    EXPECT_EQ(d.GetSetup(setup), 0);
    // 2.0E+00 is rate row 4, and the record also carries it in seconds, as checked in the next
    // statement.
    EXPECT_EQ((std::vector<int>{setup.m_nWiring, setup.m_nUpdateRate, setup.m_nSyncSource, setup.m_nMaxHold}),
              (std::vector<int>{kWiringBits[n - 1], 4, 1, 1}));
    EXPECT_EQ(setup.m_fUpdateInterval, 2.0f);
    AveragingParam averaging;
    averaging.m_nMask = 0xFFFF;
    d.GetAveraging(averaging);
    // LIN is type 0, and 32 is the third count of that type, index 2.
    EXPECT_EQ((std::vector<int>{averaging.m_nState, averaging.m_nType, averaging.m_nCount}), (std::vector<int>{1, 0, 2}));
    FilterParam filter;
    filter.m_nMask = 0xFFFF;
    d.GetFilter(filter);
    EXPECT_EQ(filter.m_nLineFilter + filter.m_nFreqFilter, 2);
    for (int e = 0; e < n; ++e) {
        for (int nKind = 0; nKind < CScalingGroup::eKindCount; ++nKind) {
            SCOPED_TRACE(e * 10 + nKind);
            ScalingParam scaling;
            // A scaling record has room for one value, so each read asks for a single one: the bit
            // of the kind, shifted left by the element index.
            scaling.m_nMask = eScaling_State | (CScalingGroup::kValueBits[nKind] << e);
            d.GetScaling(scaling);
            EXPECT_EQ(scaling.m_nState, 1);
            const double kExpected[] = {e + 1.5, e + 1.25, e + 1.75, 11.0 + e};
            EXPECT_EQ(scaling.m_dValue, kExpected[nKind]);
        }
    }
    MemoryParam memory;
    memory.m_nMask = 0xFFFF;
    d.GetMemory(memory);
    EXPECT_EQ((std::vector<int>{memory.m_nStoreState, memory.m_nHour, memory.m_nMinute, memory.m_nSecond}),
              (std::vector<int>{1, 1, 2, 3}));
    HarmonicsParam harmonics;
    harmonics.m_nMask = 0xFFFF;
    d.GetHarmonics(harmonics);
    // Without the harmonics option the group is not asked.
    const std::vector<int> harmonicsExpected = TypeParam::kOptions ? std::vector<int>{39, 2, 1} : std::vector<int>{0, 0, 0};
    EXPECT_EQ((std::vector<int>{harmonics.m_nOrder, harmonics.m_nPllSource, harmonics.m_nThd}), harmonicsExpected);
    UtilityParam utility;
    utility.m_nMask = 0xFFFF;
    d.GetUtility(utility);
    EXPECT_EQ(utility.m_nCrestFactor, 6);
    RangeParam range;
    range.m_nMask = 0x1F;
    d.GetRange(range);
    // Both rows belong to crest factor 6, which was placed before the ranges: 2.5 is current row
    // 20 and 300 is voltage row 15.
    EXPECT_EQ((std::vector<int>{range.m_nCurrentAuto, range.m_nCurrentExt, range.m_nCurrentRange, range.m_nVoltageAuto,
                                range.m_nVoltageRange}),
              (std::vector<int>{0, 0, 20, 0, 15}));
    EXPECT_EQ(range.m_strCurrentRange + L" " + range.m_strVoltageRange, L"2.5 300");

    const CEqVQ70::CNumeric& numeric = d.m_Numeric;
    EXPECT_EQ(numeric.m_nNormNum, 3);
    EXPECT_EQ(numeric.m_nListNum, 2);
    const NumericItem items[] = {numeric.m_NormItems[0], numeric.m_NormItems[1], numeric.m_NormItems[2],
                                 numeric.m_ListItems[1]};
    // Items placed without an order come back with order -1, the value the parser gives for TOT.
    // Only UK had one, and its 5 is stored as 4.
    const int expected[][3] = {{0, 0, -1}, {42, n - 1, 4}, {23, 0, -1}, {43, n - 1, -1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((std::vector<int>{items[i].m_nFunction, items[i].m_nElement, items[i].m_nOrder}),
                  (std::vector<int>(std::begin(expected[i]), std::end(expected[i]))));
    }

    // The lists follow the element count.
    std::vector<CString> wirings, traces;
    d.GetWiringList(wirings);
    d.GetTraceList(traces);
    EXPECT_EQ(wirings.size(), std::vector<size_t>({1, 3, 7})[n - 1]);
    EXPECT_EQ(traces.size(), static_cast<size_t>(2 * n));
}

// Each wiring choice the driver offers is one the instrument of that element count takes, and it
// reads back as the bits of its units.
TYPED_TEST(VQ70SimTest, WiringChoicesAreTheInstrumentsOwn)
{
    CEqVQ70& d = this->m_driver;
    ASSERT_EQ(d.Initialize(1), 0);
    // Spelled as in the driver's list and ordered like kWiringKeywords, so the position of a name
    // gives both its keyword and its bit.
    static const LPCWSTR kUnitNames[] = {L"1P2W", L"1P3W", L"3P3W", L"3P4W", L"3V3A"};
    std::vector<CString> choices;
    d.GetWiringList(choices);
    ASSERT_FALSE(choices.empty());
    for (const CString& strChoice : choices) {
        SCOPED_TRACE(ToAnsi(strChoice));
        std::string keywords;
        int nBits = 0;
        int nUnit = 0;
        // Takes the choice apart at its commas. After the last unit nStart is one past the length,
        // which ends the loop.
        for (int nStart = 0; nStart <= strChoice.GetLength(); ++nUnit) {
            int nComma = strChoice.Find(L',', nStart);
            if (nComma < 0) nComma = strChoice.GetLength();
            const CString strName = strChoice.Mid(nStart, nComma - nStart);
            const auto pName = std::find_if(std::begin(kUnitNames), std::end(kUnitNames),
                                            [&](LPCWSTR pszName) { return strName == pszName; });
            // Ends the test on an unknown name, because the index computed next would lie past the
            // end of the keyword table.
            ASSERT_NE(pName, std::end(kUnitNames));
            const int k = static_cast<int>(pName - std::begin(kUnitNames));
            keywords += (keywords.empty() ? "" : ",") + ToAnsi(kWiringKeywords[k]);
            // One byte per unit, as in the driver: "1P2W,3P3W" gives 1 << 0 and 1 << 10, together
            // 0x401.
            nBits |= 1 << (8 * nUnit + k);
            nStart = nComma + 1;
        }
        this->Place(":INP:WIR " + keywords);
        ASSERT_EQ(d.m_Setup.QueryWiring(&d, this->m_nId), 0);
        EXPECT_EQ(d.m_Setup.m_nWiring, nBits);
    }
}

// Fills a record for each group other than the range with all mask bits set, passes them all to
// the driver, and compares the instrument's answers before and after. The Set calls return 0
// although they change nothing.
TYPED_TEST(VQ70SimTest, SetsOtherThanTheRangeLeaveTheSimulatorAsItWas)
{
    CEqVQ70& d = this->m_driver;
    ASSERT_EQ(d.Initialize(1), 0);
    ASSERT_EQ(d.Load(), 0);
    const char* const kQueries[] = {":INP:WIR?", "RATE?", ":INP:SYNC:ELEM1?", ":MEAS:MHOL?", ":MEAS:AVER:STAT?",
                                    ":MEAS:AVER:TYPE?", ":MEAS:AVER:COUN?", ":INP:FILT:LINE:ELEM1?",
                                    ":INP:FILT:FREQ:ELEM1?", ":INP:SCAL:STAT:ELEM1?", ":INP:SCAL:VT:ELEM1?",
                                    ":STOR:INT?", ":INP:CFAC?", ":INP:CURR:AUTO?", ":INP:CURR:RANG:ELEM1?",
                                    ":INP:VOLT:AUTO?", ":INP:VOLT:RANG?", ":NUM:NORM:NUM?", ":NUM:LIST:NUM?"};
    // Asks in a fixed order, so two snapshots can be compared position by position.
    auto snapshot = [&] {
        std::vector<std::string> answers;
        for (const char* pszQuery : kQueries) answers.push_back(this->Raw(pszQuery));
        return answers;
    };
    const std::vector<std::string> before = snapshot();

    SetupParam setup;
    setup.m_nMask = 0xFFFFFFFF;
    setup.m_nWiring = setup.m_nUpdateRate = setup.m_nSyncSource = setup.m_nMaxHold = 2;
    AveragingParam averaging;
    averaging.m_nMask = 0xFFFFFFFF;
    averaging.m_nState = averaging.m_nCount = 1;
    averaging.m_nType = 0;
    FilterParam filter;
    filter.m_nMask = 0xFFFFFFFF;
    filter.m_nLineFilter = filter.m_nFreqFilter = 1;
    ScalingParam scaling;
    scaling.m_nMask = 0xFFFFFFFF;
    scaling.m_nState = 1;
    scaling.m_dValue = 7.0;
    DisplayParam display;
    display.m_nMask = 0xFFFFFFFF;
    MemoryParam memory;
    memory.m_nMask = 0xFFFFFFFF;
    memory.m_nHour = 5;
    HarmonicsParam harmonics;
    harmonics.m_nMask = 0xFFFFFFFF;
    harmonics.m_nOrder = 9;
    DAOutputParam da;
    da.m_nMask = 0xFFFFFFFF;
    UtilityParam utility;
    utility.m_nMask = 0xFFFFFFFF;
    utility.m_nCrestFactor = 6;
    NumericParam numeric;
    numeric.m_nMask = 0xFFFFFFFF;
    numeric.m_nCount = 4;
    IntegrateParam integrate;
    integrate.m_nMask = 0xFFFFFFFF;
    InputParam input;
    input.m_nMask = 0xFFFFFFFF;
    WaveParam wave;
    wave.m_nMask = 0xFFFFFFFF;
    const int results[] = {d.SetSetup(setup),   d.SetAveraging(averaging), d.SetFilter(filter),
                           d.SetScaling(scaling), d.SetDisplay(display, 1),  d.SetMemory(memory),
                           d.SetHarmonics(harmonics), d.SetDAOutput(da),    d.SetUtility(utility),
                           d.SetNumeric(numeric), d.SetIntegrate(integrate), d.SetInput(input),
                           d.SetWave(wave)};
    for (const int nResult : results) EXPECT_EQ(nResult, 0);
    EXPECT_EQ(snapshot(), before);
    // Nor does the cache take the records.
    EXPECT_EQ(d.m_Averaging.m_nType, 1);
    EXPECT_EQ(d.m_Utility.m_nCrestFactor, 3);
}

// Plays a chain of range steps at both crest factors and checks after each one the driver's row,
// the instrument's range text and that automatic range is off.
TYPED_TEST(VQ70SimTest, SetRangeLeavesTheSimulatorOnTheRowOfEachStep)
{
    CEqVQ70& d = this->m_driver;
    ASSERT_EQ(d.Initialize(1), 0);
    struct Step
    {
        const char* name;
        UINT nMask;
        int nWord[2];     // the record's word, by crest factor 3 and 6
        bool bSensor;     // only with the external sensor
        // A row of -1 means that the step does not concern this quantity and it is not checked.
        int nVoltage[2];  // the rows after the step
        int nCurrent[2];
    };
    // The order is part of the test, as each step starts where the one before it ended: voltage
    // row 2, up to 3, down to 2, then 7 and 0. Highest and lowest stay within the rows of the
    // input in use, 0 to 6 for direct current and 8 to 15 for the sensor at crest factor 3.
    // Changing the input selects the highest row of the new one, so "direct input" ends on 6 even
    // when the sensor steps were skipped.
    static const Step kSteps[] = {
        {"voltage row", eRange_Voltage, {2, 11}, false, {2, 11}, {-1, -1}},
        {"voltage up", eRange_VoltageUp, {0, 0}, false, {3, 12}, {-1, -1}},
        {"voltage down", eRange_VoltageDown, {0, 0}, false, {2, 11}, {-1, -1}},
        {"voltage highest", eRange_VoltageMax, {0, 0}, false, {7, 16}, {-1, -1}},
        {"voltage lowest", eRange_VoltageMin, {0, 0}, false, {0, 9}, {-1, -1}},
        {"current row", eRange_Current, {1, 19}, false, {-1, -1}, {1, 19}},
        {"current up", eRange_CurrentUp, {0, 0}, false, {-1, -1}, {2, 20}},
        {"current highest", eRange_CurrentMax, {0, 0}, false, {-1, -1}, {6, 23}},
        {"current down", eRange_CurrentDown, {0, 0}, false, {-1, -1}, {5, 22}},
        {"current lowest", eRange_CurrentMin, {0, 0}, false, {-1, -1}, {0, 17}},
        {"external sensor", eRange_CurrentExt, {1, 1}, true, {-1, -1}, {15, 32}},
        {"sensor lowest", eRange_CurrentMin, {0, 0}, true, {-1, -1}, {8, 25}},
        {"sensor up", eRange_CurrentUp, {0, 0}, true, {-1, -1}, {9, 26}},
        {"direct input", eRange_CurrentExt, {0, 0}, false, {-1, -1}, {6, 23}},
    };
    const std::string lastElement = std::to_string(TypeParam::kElements);
    for (const int nCrestFactor : {3, 6}) {
        SCOPED_TRACE(nCrestFactor);
        const int h = nCrestFactor == 6 ? 1 : 0;
        this->Place(":INP:CFAC " + std::to_string(nCrestFactor));
        // The crest factor was changed behind the driver's back. It is loaded first, because the
        // range load that follows uses it to find the rows.
        ASSERT_EQ(d.m_Utility.Load(&d, this->m_nId), 0);
        ASSERT_EQ(d.m_Range.Load(&d, this->m_nId), 0);
        for (const Step& step : kSteps) {
            if (step.bSensor && !TypeParam::kOptions) continue;
            SCOPED_TRACE(step.name);
            RangeParam param;
            param.m_nMask = step.nMask;
            // One word fills all three fields, and the mask decides which of them the driver looks
            // at.
            param.m_nVoltageRange = param.m_nCurrentRange = param.m_nCurrentExt = step.nWord[h];
            ASSERT_EQ(d.SetRange(param), 0);
            if (step.nVoltage[h] >= 0) {
                EXPECT_EQ(d.m_Range.m_nVoltageRange, step.nVoltage[h]);
                EXPECT_EQ(this->Raw(":INP:VOLT:RANG?"), ToAnsi(kVQ70RangeVoltage[step.nVoltage[h]].m_pszValue));
                EXPECT_EQ(this->Raw(":INP:VOLT:AUTO?"), "0");
            }
            if (step.nCurrent[h] >= 0) {
                EXPECT_EQ(d.m_Range.m_nCurrentRange, step.nCurrent[h]);
                // With the sensor the instrument puts EXT in front of the value, so the expected
                // text is built the same way.
                const std::string text = (d.m_Range.m_nCurrentExt == 1 ? "EXT," : "") +
                                         ToAnsi(kVQ70RangeCurrent[step.nCurrent[h]].m_pszValue);
                EXPECT_EQ(this->Raw(":INP:CURR:RANG:ELEM1?"), text);
                // The last element is asked as well, which shows that the range was set for all
                // elements and not just the first.
                EXPECT_EQ(this->Raw(":INP:CURR:RANG:ELEM" + lastElement + "?"), text);
                EXPECT_EQ(this->Raw(":INP:CURR:AUTO?"), "0");
            }
        }
    }

    // The range in use is read back only under automatic range.
    RangeParam refresh;
    refresh.m_nMask = eRange_VoltageRead | eRange_CurrentRead;
    // The steps above left both ranges fixed, so the request to read them back is turned down with
    // 2.
    EXPECT_EQ(d.SetRange(refresh), 2);
    RangeParam autos;
    autos.m_nMask = eRange_VoltageAuto | eRange_CurrentAuto;
    autos.m_nVoltageAuto = autos.m_nCurrentAuto = 1;
    ASSERT_EQ(d.SetRange(autos), 0);
    // Plants a row that the refresh has to replace. The rows it reads are then used as table
    // indexes and compared with the instrument's own answers.
    d.m_Range.m_nVoltageRange = d.m_Range.m_nCurrentRange = 33;
    EXPECT_EQ(d.SetRange(refresh), 0);
    EXPECT_EQ(this->Raw(":INP:VOLT:RANG?"), ToAnsi(kVQ70RangeVoltage[d.m_Range.m_nVoltageRange].m_pszValue));
    EXPECT_EQ(this->Raw(":INP:CURR:RANG:ELEM1?"), ToAnsi(kVQ70RangeCurrent[d.m_Range.m_nCurrentRange].m_pszValue));
    EXPECT_NE(d.m_Range.m_nCurrentRange, 33);
    EXPECT_FALSE(this->LogHas("Exception"));
}

// Reads numeric values, one list and the waveforms as blocks, then asks for the same data as text
// and compares the two.
TYPED_TEST(VQ70SimTest, BlocksUnderHoldCarryTheSimulatorsValues)
{
    CEqVQ70& d = this->m_driver;
    ASSERT_EQ(d.Initialize(1), 0);
    ASSERT_EQ(d.Load(), 0);
    ASSERT_EQ(d.InitializeSetting(), 0);
    // Hold has to be on before the first block is read, otherwise the values could move on between
    // the block and its text counterpart.
    ASSERT_EQ(d.SetHold(1), 0);
    ASSERT_EQ(d.SetNumericFormat(1), 0);
    ASSERT_EQ(d.SetWaveFormat(1), 0);

    std::vector<float> values;
    ASSERT_EQ(d.QueryNumVal(values), 0);
    std::vector<float> list;
    ASSERT_EQ(d.QueryNumListVal(list, 0, 1), 0);
    std::vector<std::vector<float>> waves;
    for (int nTrace = 0; nTrace < 2 * TypeParam::kElements; ++nTrace) {
        // The trace is selected before each wave query, which itself names none. There are two
        // traces per element.
        ASSERT_EQ(d.SetWaveTrace(nTrace), 0);
        waves.emplace_back();
        ASSERT_EQ(d.QueryWaveVal(waves.back()), 0);
    }

    // The format is switched past the driver, so this has to wait until all block queries are
    // done.
    this->Place(":NUM:FORM ASC");
    this->Place(":WAV:FORM ASC");
    // The sizes are those the driver delivers whatever the instrument filled: 256 here, 53 for the
    // list and 1003 for a wave. Positions beyond the text answer must be zero.
    ExpectSameValues(values, this->Raw(":NUM:NORM:VAL?"), 256);
    ExpectSameValues(list, this->Raw(":NUM:LIST:VAL? 1"), 53);
    for (int nTrace = 0; nTrace < 2 * TypeParam::kElements; ++nTrace) {
        SCOPED_TRACE(nTrace);
        this->Place(":WAV:TRAC " + ToAnsi(kWaveTraceNames[nTrace]));
        ExpectSameValues(waves[nTrace], this->Raw(":WAV:SEND?"), 1003);
    }
    EXPECT_FALSE(this->LogHas("Exception"));
}

} // namespace
