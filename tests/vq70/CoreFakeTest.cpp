// The VQ70 core and its setting groups against the scripted fake: identification of elements and
// options (again on a second identification), the status set-up, the load of every group with the
// conversions of its answers, and what a failure or an out-of-range answer leaves behind.
#include <cmath>
#include <functional>

#include "VQ70FakeFixture.h"
#include "drivers/DriverHelpers.h"

namespace {

using CoreFakeTest = VQ70FakeTest;

// Scripts the seven queries Initialize sends. Only the three texts that decide the outcome are
// parameters. The others are fixed, and the test expects them back as saved values: 17 stays 17,
// RISE becomes 0 and NEV becomes 3.
void AnswerIdentity(const std::string& idn, const std::string& options, const std::string& queueMessages)
{
    Answer("*IDN?", idn);
    Answer("*OPT?", options);
    // The value has to differ from the 3 that Initialize writes to the same register. Otherwise
    // the saved-value check could not tell the state found from the state set.
    Answer(":STAT:EESE?", "17");
    Answer(":STAT:FILT1?", "RISE");
    Answer(":STAT:FILT2?", "NEV");
    Answer(":STAT:QMES?", queueMessages);
    Answer(":STAT:ERR?", "0,\"No error\"");
}

// Walks one driver through three instruments. The second has fewer elements and no options, so
// harmonics or a sensor number left over from the first would show up as a failure.
TEST_F(CoreFakeTest, InitializeTakesElementsAndOptionsAfreshAndSetsUpStatusReporting)
{
    struct Case
    {
        const char* name;
        const char* pszIdn;
        const char* pszOptions;
        const char* pszQueueMessages;
        int nElements;
        bool bHarmonics;
        int nSensor;
        bool bQueueMessagesOn;  // ":STAT:QMES ON" sent
    };
    // One driver in turn: each identification starts from the constructor's facts.
    static const Case cases[] = {
        {"three elements, two sensors", "MAKER,481953,S1,1.00", "EX1,G5,EX3", "0", 3, true, 3, true},
        {"two elements, no option", "MAKER,481942,S1,1.00", "", "1", 2, false, 0, false},
        {"no type code", "MAKER,VQ70,S1,1.00", "EX2", "1", 1, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AnswerIdentity(c.pszIdn, c.pszOptions, c.pszQueueMessages);
        // Sent() lists what went out after this mark, so the expected list below starts with the
        // first command of Initialize.
        Mark();
        EXPECT_EQ(m_driver.Initialize(1), 0);
        EXPECT_EQ(m_driver.GetElementCount(), c.nElements);
        EXPECT_EQ(m_driver.HasHarmonics(), c.bHarmonics);
        EXPECT_EQ(m_driver.m_nSensorOption, c.nSensor);
        EXPECT_EQ(m_driver.HasExternalSensor(), c.nSensor != 0);
        // The order matters: the four status queries come before the first write, because a query
        // sent later would return the driver's own values and the saved ones would be lost.
        std::vector<std::string> expected = {"*IDN?", "*OPT?", ":STAT:EESE?", ":STAT:FILT1?", ":STAT:FILT2?",
                                             ":STAT:QMES?", ":STAT:EESE 3", ":STAT:FILT1 FALL", ":STAT:FILT2 FALL"};
        // The message setting is written only if the instrument answered "0". With "1" it is
        // already on and no command goes out.
        if (c.bQueueMessagesOn) expected.push_back(":STAT:QMES ON");
        expected.insert(expected.end(), {":STAT:ERR?", "*CLS"});
        EXPECT_EQ(Sent(), expected);
        // The filter states are saved as keyword indexes, not texts, while the enable register is
        // saved as its plain number.
        EXPECT_EQ(m_driver.m_nSavedEese, 17);
        EXPECT_EQ(m_driver.m_nSavedFilt1, 0);
        EXPECT_EQ(m_driver.m_nSavedFilt2, 3);
    }
}

// The scripted answers stop after the enable register, so the first filter query fails.
// Identification comes earlier in the sequence, which is why the element count and the harmonics
// flag are valid although Initialize returns 1.
TEST_F(CoreFakeTest, AFailedStatusQueryEndsInitializeWithTheModelFactsSet)
{
    Restart();
    Answer("*IDN?", "MAKER,481942,S1,1.00");
    Answer("*OPT?", "G5");
    Answer(":STAT:EESE?", "0");
    EXPECT_EQ(m_driver.Initialize(1), 1);
    // The list ends at the failed query: no status write was sent, so the instrument keeps its own
    // reporting set-up.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"*IDN?", "*OPT?", ":STAT:EESE?", ":STAT:FILT1?"}));
    EXPECT_EQ(m_driver.GetElementCount(), 2);
    EXPECT_TRUE(m_driver.HasHarmonics());
    EXPECT_TRUE(LogHas("[CEqVQ70::Initialize]\t(Error      )\tException\t:STAT:FILT1? Error\r\n"));
}

// The answers of an instrument with two elements, the harmonics option and the sensor.
void AnswerLoad(int nNormItems)
{
    // Each unit takes one byte of the wiring word and each keyword one bit in it. P1W2 is bit 0 of
    // the first byte and P3W3 is bit 2 of the second, together 0x001 + 0x400 = 0x401.
    Answer(":INP:WIR?", "P1W2,P3W3");
    Answer("RATE?", "200.0E-03");
    Answer(":INP:SYNC:ELEM1?", "I2");
    Answer(":MEAS:MHOL?", "1");
    Answer(":MEAS:AVER:STAT?", "1");
    Answer(":MEAS:AVER:TYPE?", "EXP");
    // The stored count is an index that depends on the averaging type: 64 is 5 under EXP but 3
    // under LIN. The type therefore has to be read first.
    Answer(":MEAS:AVER:COUN?", "64");
    Answer(":INP:FILT:LINE:ELEM1?", "500.0E+00");
    Answer(":INP:FILT:FREQ:ELEM1?", "1");
    Answer(":INP:SCAL:STAT:ELEM1?", "1");
    // Answers are ready for three elements although the test sets two. A query for the third would
    // succeed and overwrite the value planted there, so a loop running too far is noticed.
    for (int e = 1; e <= 3; ++e) {
        for (const char* pszKind : {"VT", "CT", "SFAC"})
            Answer(":INP:SCAL:" + std::string(pszKind) + ":ELEM" + std::to_string(e) + "?", std::to_string(e) + ".5E+00");
        Answer(":INP:CURR:SRAT:ELEM" + std::to_string(e) + "?", "2.5E+01");
    }
    Answer(":STOR:INT?", "1,2,3");
    Answer(":HARM:ORD?", "1,50");
    Answer(":HARM:PLLS?", "I2");
    Answer(":HARM:THD?", "FUND");
    // The crest factor has to be known before the ranges are read, because it selects the half of
    // the range tables in which the answers are looked up.
    Answer(":INP:CFAC?", "6");
    Answer(":INP:CURR:AUTO?", "0");
    Answer(":INP:CURR:RANG:ELEM1?", "EXT,5.0E+00");
    Answer(":INP:VOLT:AUTO?", "1");
    Answer(":INP:VOLT:RANG?", "7.5E+00");
    Answer(":NUM:NORM:NUM?", std::to_string(nNormItems));
    Answer(":NUM:NORM:ITEM1?", "URMS,1,TOT");
    Answer(":NUM:NORM:ITEM2?", "UK,2,5");
    Answer(":NUM:LIST:NUM?", "1");
    Answer(":NUM:LIST:ITEM1?", "PHIU,2,TOT");
}

// Checks a complete load twice over: first the exact order of the queries, then the field each
// answer ends in.
TEST_F(CoreFakeTest, LoadReadsEveryGroupInOrder)
{
    // The model facts are set by hand in place of an Initialize. They decide how many elements are
    // asked and whether the harmonics queries are sent.
    m_driver.m_nElementCount = 2;
    m_driver.m_bHarmonicsOption = true;
    m_driver.m_nSensorOption = 1;
    m_driver.m_Scaling.m_dValue[2][0] = 7.0;
    AnswerLoad(2);
    EXPECT_EQ(m_driver.Load(), 0);
    const std::vector<std::string> expected = {
        ":INP:WIR?", "RATE?", ":INP:SYNC:ELEM1?", ":MEAS:MHOL?", ":MEAS:AVER:STAT?", ":MEAS:AVER:TYPE?",
        ":MEAS:AVER:COUN?", ":INP:FILT:LINE:ELEM1?", ":INP:FILT:FREQ:ELEM1?", ":INP:SCAL:STAT:ELEM1?",
        ":INP:SCAL:VT:ELEM1?", ":INP:SCAL:CT:ELEM1?", ":INP:SCAL:SFAC:ELEM1?", ":INP:CURR:SRAT:ELEM1?",
        ":INP:SCAL:VT:ELEM2?", ":INP:SCAL:CT:ELEM2?", ":INP:SCAL:SFAC:ELEM2?", ":INP:CURR:SRAT:ELEM2?",
        ":STOR:INT?", ":HARM:ORD?", ":HARM:PLLS?", ":HARM:THD?", ":INP:CFAC?", ":INP:CURR:AUTO?",
        ":INP:CURR:RANG:ELEM1?", ":INP:VOLT:AUTO?", ":INP:VOLT:RANG?", ":NUM:NORM:NUM?", ":NUM:NORM:ITEM1?",
        ":NUM:NORM:ITEM2?", ":NUM:LIST:NUM?", ":NUM:LIST:ITEM1?"};
    EXPECT_EQ(Sent(), expected);

    const CEqVQ70& d = m_driver;
    EXPECT_EQ(d.m_Setup.m_nWiring, 0x401);
    EXPECT_EQ(d.m_Setup.m_nUpdateRate, 1);
    EXPECT_EQ(d.m_Setup.m_nSyncSource, 1);
    EXPECT_EQ(d.m_Setup.m_nMaxHold, 1);
    EXPECT_EQ(d.m_Averaging.m_nState, 1);
    EXPECT_EQ(d.m_Averaging.m_nType, 1);
    EXPECT_EQ(d.m_Averaging.m_nCount, 5);
    EXPECT_EQ(d.m_Filter.m_nLineFilter, 1);
    EXPECT_EQ(d.m_Filter.m_nFreqFilter, 1);
    EXPECT_EQ(d.m_Scaling.m_nState, 1);
    EXPECT_EQ(d.m_Scaling.m_dValue[1][2], 2.5);
    // The second index is the kind: 0 to 2 for VT, CT and SFAC, 3 for the sensor ratio, whose
    // answer was 2.5E+01.
    EXPECT_EQ(d.m_Scaling.m_dValue[1][3], 25.0);
    EXPECT_EQ(d.m_Scaling.m_dValue[2][0], 7.0);  // no third element: kept
    EXPECT_EQ(d.m_Memory.m_nStoreState, 1);
    // Packs the three parts into one number, so that 1, 2 and 3 in the right places give 123 and a
    // swap gives something else.
    EXPECT_EQ(d.m_Memory.m_nHour * 100 + d.m_Memory.m_nMinute * 10 + d.m_Memory.m_nSecond, 123);
    EXPECT_EQ(d.m_Harmonics.m_nLowOrder, 1);
    // The upper order is stored one lower than the instrument's number, 50 as 49, while the lower
    // order keeps its value. The PLL element below also stays as answered.
    EXPECT_EQ(d.m_Harmonics.m_nOrder, 49);
    EXPECT_EQ(d.m_Harmonics.m_nPllSource, 1);
    EXPECT_EQ(d.m_Harmonics.m_nPllElement, 2);
    EXPECT_EQ(d.m_Harmonics.m_nThd, 1);
    EXPECT_EQ(d.m_Utility.m_nCrestFactor, 6);
    EXPECT_EQ(d.m_Range.m_nCurrentExt, 1);
    // 5.0E+00 behind EXT is looked up among the sensor rows for crest factor 6, which gives row
    // 32.
    EXPECT_EQ(d.m_Range.m_nCurrentRange, 32);
    EXPECT_EQ(d.m_Range.m_nVoltageAuto, 1);
    EXPECT_EQ(d.m_Range.m_nVoltageRange, 9);
    EXPECT_EQ(d.m_Numeric.m_nNormNum, 2);
    const NumericItem items[] = {d.m_Numeric.m_NormItems[0], d.m_Numeric.m_NormItems[1], d.m_Numeric.m_ListItems[0]};
    // Function index, element and order, the last two counted from zero. TOT becomes order -1, so
    // "UK,2,5" is {42, 1, 4} and "PHIU,2,TOT" is {49, 1, -1}.
    const int expectedItems[][3] = {{0, 0, -1}, {42, 1, 4}, {49, 1, -1}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((std::vector<int>{items[i].m_nFunction, items[i].m_nElement, items[i].m_nOrder}),
                  (std::vector<int>{expectedItems[i][0], expectedItems[i][1], expectedItems[i][2]}));
    EXPECT_FALSE(LogHas("Exception"));

    // Set up afterwards, the instrument returns all 255 items; Save has nothing to put back.
    Mark();
    EXPECT_EQ(m_driver.InitializeSetting(), 0);
    EXPECT_EQ(m_driver.Save(), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":NUM:NORM:NUM 255"}));
    EXPECT_EQ(m_driver.m_Numeric.m_nNormNum, 255);
}

// A failing group does not stop the others, and Load still returns 0, so the log is the only sign
// a caller gets. Fields that were not read keep their earlier values, here the update rate of 4.
TEST_F(CoreFakeTest, AFailedGroupIsLoggedAndTheNextGroupsStillLoad)
{
    m_driver.m_Setup.m_nUpdateRate = 4;
    Answer(":MEAS:AVER:STAT?", "1");
    Answer(":MEAS:AVER:TYPE?", "LIN");
    Answer(":MEAS:AVER:COUN?", "64");
    Answer(":INP:CFAC?", "3");
    EXPECT_EQ(m_driver.Load(), 0);
    EXPECT_EQ(m_driver.m_Setup.m_nUpdateRate, 4);
    EXPECT_EQ(m_driver.m_Averaging.m_nCount, 3);
    EXPECT_EQ(m_driver.m_Utility.m_nCrestFactor, 3);
    const std::string log = LogText();
    for (const char* pszLine : {"[CEqVQ70::CSetup::Load]\t(Error      )\tException\t:INP:WIR? Error\r\n",
                                "[CEqVQ70::CFilter::Load]\t(Error      )\tException\t:INP:FILT:LINE:ELEM1? Error\r\n",
                                "[CEqVQ70::CScaling::Load]", "[CEqVQ70::CMemory::Load]", "[CEqVQ70::CRange::Load]",
                                "[CEqVQ70::CNumeric::Load]"})
        EXPECT_NE(log.find(pszLine), std::string::npos) << pszLine;
    // Without the harmonics option nothing of that group is asked.
    EXPECT_EQ(log.find("CHarmonics"), std::string::npos);
}

// Runs one query at a time with odd and regular answers. Each case names the query to run and a
// function that boils the affected fields down to one int for comparison.
TEST_F(CoreFakeTest, AnswersBecomeFields)
{
    using Query = std::function<void(CEqVQ70&)>;
    using Field = std::function<int(const CEqVQ70&)>;
    struct Case
    {
        const char* name;
        const char* pszCommand;
        const char* pszAnswer;
        Query query;
        Field field;
        int nExpected;
    };
    const Query wiring = [](CEqVQ70& d) { d.m_Setup.QueryWiring(&d, d.m_nDeviceId); };
    const Field wiringField = [](const CEqVQ70& d) { return d.m_Setup.m_nWiring; };
    const Query rate = [](CEqVQ70& d) { QuerySettingRow(d.m_Setup, &d, d.m_nDeviceId, CEqVQ70::CSetup::kRows[0]); };
    const Field rateField = [](const CEqVQ70& d) { return d.m_Setup.m_nUpdateRate; };
    const Query sync = [](CEqVQ70& d) { d.m_Setup.QuerySyncSource(&d, d.m_nDeviceId); };
    const Field syncField = [](const CEqVQ70& d) { return d.m_Setup.m_nSyncSource; };
    const Query pll = [](CEqVQ70& d) { d.m_Harmonics.QueryPllSource(&d, d.m_nDeviceId); };
    // Source and element share one number: 12 means source 1 with element 2, and 3 means source 0
    // with element 3.
    const Field pllField = [](const CEqVQ70& d) { return d.m_Harmonics.m_nPllSource * 10 + d.m_Harmonics.m_nPllElement; };
    // The line filter is checked through the group's whole Load, which also asks for the frequency
    // filter. That second answer is scripted anew before each case.
    const Query filter = [](CEqVQ70& d) { d.m_Filter.Load(&d, d.m_nDeviceId); };
    const Field filterField = [](const CEqVQ70& d) { return d.m_Filter.m_nLineFilter; };
    const Query order = [](CEqVQ70& d) { d.m_Harmonics.QueryOrder(&d, d.m_nDeviceId); };
    const Field orderField = [](const CEqVQ70& d) { return d.m_Harmonics.m_nOrder; };
    const Query current = [](CEqVQ70& d) { d.m_Range.QueryCurrentRange(&d, d.m_nDeviceId); };
    // The row counts tens and the sensor flag units, so 111 is row 11 with the sensor and 1 is row
    // 0 with the sensor.
    const Field currentField = [](const CEqVQ70& d) { return d.m_Range.m_nCurrentRange * 10 + d.m_Range.m_nCurrentExt; };
    const Query voltage = [](CEqVQ70& d) { d.m_Range.QueryVoltageRange(&d, d.m_nDeviceId); };
    const Field voltageField = [](const CEqVQ70& d) { return d.m_Range.m_nVoltageRange; };
    const Query crest6 = [](CEqVQ70& d) { d.m_Utility.m_nCrestFactor = 6; };
    // Numbers are matched as text: "1.0E+00" is rate row 3, but "1.00E+00" matches nothing and
    // falls back to row 0. An unknown wiring unit sets no bit yet uses up its byte, so "XXX,P1W3"
    // gives 0x200.
    static const Case cases[] = {
        {"wiring of one unit", ":INP:WIR?", "P3W4", wiring, wiringField, 0x8},
        {"unknown unit still counts", ":INP:WIR?", "XXX,P1W3", wiring, wiringField, 0x200},
        {"units past the fourth are left out", ":INP:WIR?", "P1W2,P1W2,P1W2,P1W2,V3A3,P3W4", wiring, wiringField,
         0x01010101},
        {"rate 1 s", "RATE?", "1.0E+00", rate, rateField, 3},
        {"rate in other digits", "RATE?", "1.00E+00", rate, rateField, 0},
        {"sync external", ":INP:SYNC:ELEM1?", "EXT", sync, syncField, 2},
        {"sync current", ":INP:SYNC:ELEM1?", "I1", sync, syncField, 1},
        {"PLL without element keeps it", ":HARM:PLLS?", "U", pll, pllField, 3},
        {"PLL none", ":HARM:PLLS?", "NONE", pll, pllField, 33},
        {"PLL current 2", ":HARM:PLLS?", "I2", pll, pllField, 12},
        {"line filter off", ":INP:FILT:LINE:ELEM1?", "OFF", filter, filterField, 0},
        {"line filter 5.5 kHz", ":INP:FILT:LINE:ELEM1?", "5.5E+03", filter, filterField, 1},
        {"order span without its end", ":HARM:ORD?", "1", order, orderField, 9},
        {"direct 500 mA", ":INP:CURR:RANG:ELEM1?", "500.0E-03", current, currentField, 0},
        {"sensor 500 mV", ":INP:CURR:RANG:ELEM1?", "EXT,500.0E-03", current, currentField, 111},
        {"EXT and nothing after it", ":INP:CURR:RANG:ELEM1?", "EXT", current, currentField, 1},
        {"EXT and a comma", ":INP:CURR:RANG:ELEM1?", "EXT,", current, currentField, 1},
        {"7.5 V at crest factor 3", ":INP:VOLT:RANG?", "7.5E+00", voltage, voltageField, 0},
        {"1000 V", ":INP:VOLT:RANG?", "1.0E+03", voltage, voltageField, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting values are set again for each case, since the driver is shared. The PLL
        // element and the order must survive an incomplete answer, while the current row 5 must
        // give way to 0 when nothing follows EXT.
        m_driver.m_nSensorOption = 1;
        m_driver.m_Harmonics.m_nPllSource = 3;
        m_driver.m_Harmonics.m_nPllElement = 3;
        m_driver.m_Harmonics.m_nOrder = 9;
        m_driver.m_Range.m_nCurrentRange = 5;
        Answer(":INP:FILT:FREQ:ELEM1?", "0");
        vxlfake::OnceOnCommand(c.pszCommand, vxlfake::Text(std::string(c.pszAnswer) + "\n"));
        c.query(m_driver);
        EXPECT_EQ(c.field(m_driver), c.nExpected);
    }
    // Crest factor 6 takes the rows of its half.
    crest6(m_driver);
    // The same text gave row 0 under crest factor 3 in the cases above.
    vxlfake::OnceOnCommand(":INP:VOLT:RANG?", vxlfake::Text("7.5E+00\n"));
    voltage(m_driver);
    EXPECT_EQ(m_driver.m_Range.m_nVoltageRange, 9);
}

// A count from the instrument is limited to the 255 and 64 entries of the item arrays before it
// drives the loops that fill them. A negative count becomes 0.
TEST_F(CoreFakeTest, ItemCountsBeyondTheArraysAreHeldToThemAndLogged)
{
    struct Case
    {
        const char* name;
        const char* pszNormNum;
        const char* pszListNum;
        int nNormItems;
        int nListItems;
    };
    static const Case cases[] = {
        {"above", "300", "100", 255, 64},
        {"negative", "-3", "-1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Answer(":NUM:NORM:NUM?", c.pszNormNum);
        Answer(":NUM:LIST:NUM?", c.pszListNum);
        for (int i = 1; i <= 255; ++i) Answer(":NUM:NORM:ITEM" + std::to_string(i) + "?", "P,1");
        for (int i = 1; i <= 64; ++i) Answer(":NUM:LIST:ITEM" + std::to_string(i) + "?", "S,1");
        Mark();
        EXPECT_EQ(m_driver.m_Numeric.Load(&m_driver, m_driver.m_nDeviceId), 0);
        EXPECT_EQ(m_driver.m_Numeric.m_nNormNum, c.nNormItems);
        EXPECT_EQ(m_driver.m_Numeric.m_nListNum, c.nListItems);
        // Two count queries plus one query per accepted item: 2 + 255 + 64 = 321 in the first case
        // and just 2 in the second.
        EXPECT_EQ(Sent().size(), static_cast<size_t>(2 + c.nNormItems + c.nListItems));
        EXPECT_TRUE(LogHas(std::string("[CEqVQ70::CNumeric::QueryNormNum]\t(Warning    )\tFail\tCount ") + c.pszNormNum));
    }
    // The last entries still hold P and S from the first case, because a count of zero loads no
    // item and clears none.
    EXPECT_EQ(m_driver.m_Numeric.m_NormItems[254].m_nFunction, 10);
    EXPECT_EQ(m_driver.m_Numeric.m_ListItems[63].m_nFunction, 11);
}

// A missing part gives 0, and so does an unknown function name, which makes it look like URMS. An
// element that is present but not a number gives -1, and anything after the order is ignored.
TEST_F(CoreFakeTest, ItemTextsBecomeFunctionElementAndOrder)
{
    struct Case
    {
        const char* pszAnswer;
        int nFunction, nElement, nOrder;
    };
    static const Case cases[] = {
        {"URMS,1", 0, 0, 0},      {"URMS,1,TOT", 0, 0, -1}, {"UK,2,5", 42, 1, 4},   {"NOSUCH,3,2", 0, 2, 1},
        {"DELTA4,1,7,9", 65, 0, 6}, {"", 0, 0, 0},            {"PHI_U1I3,X", 61, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszAnswer);
        // Starting from 9, a value no case expects, shows that all three outputs are written even
        // for an empty text.
        int nFunction = 9, nElement = 9, nOrder = 9;
        CEqVQ70::ParseNumericItem(c.pszAnswer, &nFunction, &nElement, &nOrder);
        EXPECT_EQ((std::vector<int>{nFunction, nElement, nOrder}), (std::vector<int>{c.nFunction, c.nElement, c.nOrder}));
    }
    // The second argument narrows the search: UK has index 42 in the cases above but is not found
    // here and gives 0, while DELTA1 is found.
    EXPECT_EQ(CEqVQ70::GetFunctionIndex(L"UK", 0x80), 0);
    EXPECT_EQ(CEqVQ70::GetFunctionIndex(L"DELTA1", 0x80), 62);
}

} // namespace
