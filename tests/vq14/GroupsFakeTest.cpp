// The setting groups against the scripted fake: how answers fill the fields, what a set sends
// (nothing is read back), indexes outside their tables refused unsent, and what each load asks
// with and without the options.
#include "VQ14FakeFixture.h"

namespace {

using GroupsFakeTest = VQ14FakeTest;
using Op = std::function<int(CEqVQ14&)>;
using Field = std::function<double(const CEqVQ14&)>;
using Store = std::function<void(CEqVQ14&)>;

// Each row scripts one answer, runs one query on a new driver and reads one number back out of the
// cache. These drivers are not opened here: they borrow the device id of the fixture's m_driver,
// so a field holds what the driver was built with, what the case presets, or what the query
// stored.
TEST_F(GroupsFakeTest, QueriesTurnAnswersIntoFields)
{
    // The first three numbers are inputs to the parsing as much as the answer is. The same text
    // EXT,5.0E+00 becomes row 17 with sensor option 1 and row 0 with sensor option 2.
    struct Case
    {
        const char* name;
        int nCrestFactor;
        int nSensor;
        int nHarmonics;  // the cached harmonic display state
        // Must match what the query sends to the letter, since the answer is registered under this
        // text.
        const char* pszCommand;
        const char* pszAnswer;
        Op query;
        Field field;
        double dExpected;
    };
    using D = CEqVQ14;
    const Op mode = [](D& d) { return d.m_Setup.QueryMode(&d, d.m_nDeviceId); };
    // Keywords are compared whole and with case: VME gives 1, while vme and VMEAN both end at 0,
    // the index that RMS has as well.
    const Field modeField = [](const D& d) { return d.m_Setup.m_nMode; };
    const Op rate = [](D& d) { return d.m_Setup.QueryUpdateRate(&d, d.m_nDeviceId); };
    const Field rateField = [](const D& d) { return d.m_Setup.m_nUpdateRate; };
    const Op hold = [](D& d) { return d.m_Setup.QueryMaxHold(&d, d.m_nDeviceId); };
    const Field holdField = [](const D& d) { return d.m_Setup.m_nMaxHold; };
    const Op averaging = [](D& d) { return d.m_Averaging.QueryType(&d, d.m_nDeviceId); };
    // Two fields are packed into one number so that a row needs a single expected value. EXP,64
    // gives type 1 and count 3, hence 13; EXP without a count gives 10, so a missing second part
    // leaves count 0.
    const Field averagingField = [](const D& d) { return d.m_Averaging.m_nType * 10 + d.m_Averaging.m_nCount; };
    const Op area2 = [](D& d) { return d.m_Display.QueryFunction(&d, d.m_nDeviceId, 1); };
    const Field area2Normal = [](const D& d) { return d.m_Display.m_NormItem[1].m_nFunction; };
    const Op area1 = [](D& d) { return d.m_Display.QueryFunction(&d, d.m_nDeviceId, 0); };
    // A function is an index into the list of its own display, not a number shared by the
    // displays. PF is not in the normal list of display 1 and so ends at 0.
    const Field area1Normal = [](const D& d) { return d.m_Display.m_NormItem[0].m_nFunction; };
    // The cached harmonic state decides which item array a function answer goes to. ORD is looked
    // up in the harmonic list of display 1, where it is row 3, and is stored in m_HarmItem instead
    // of m_NormItem.
    const Field area1Harmonic = [](const D& d) { return d.m_Display.m_HarmItem[0].m_nFunction; };
    const Op element1 = [](D& d) { return d.m_Display.QueryElement(&d, d.m_nDeviceId, 0); };
    // The instrument counts elements from 1 and the cache from 0, so the answer 1 is stored as 0.
    const Field element1Field = [](const D& d) { return d.m_Display.m_NormItem[0].m_nElement; };
    const Op pll = [](D& d) { return d.m_Harmonics.QueryPllSource(&d, d.m_nDeviceId); };
    // Source in the tens and zero-based element in the units: A,1 is source 1 and element 0, which
    // makes 10.
    const Field pllField = [](const D& d) { return d.m_Harmonics.m_nPllSource * 10 + d.m_Harmonics.m_nPllElement; };
    const Op thd = [](D& d) { return d.m_Harmonics.QueryThd(&d, d.m_nDeviceId); };
    const Field thdField = [](const D& d) { return d.m_Harmonics.m_nThd; };
    const Op channel3 = [](D& d) { return d.m_DAOutput.QueryChannel(&d, d.m_nDeviceId, 2); };
    const Field channel3Field = [](const D& d) {
        const CEqVQ14::CDAOutput::Channel& c = d.m_DAOutput.m_Channel[2];
        // Channel, item and element in one number. OFF stores -1 for both item and element, so
        // channel index 2 gives 200 - 10 - 1 = 189. MATH,1 is item 17 and element 0, 200 + 170 =
        // 370. TIME has no D/A row and falls back to item 0.
        return c.m_nChannel * 100 + c.m_nItem * 10 + c.m_nElement;
    };
    const Op current = [](D& d) { return d.m_Range.QueryCurrentRange(&d, d.m_nDeviceId); };
    // The row times ten plus the external sensor flag. EXT,5.0E+00 gives 171, row 17 with the flag
    // set; with the other sensor option no row fits, so the row is 0 while the flag is still 1.
    const Field currentField = [](const D& d) { return d.m_Range.m_nCurrentRange * 10 + d.m_Range.m_nCurrentExt; };
    const Op voltage = [](D& d) { return d.m_Range.QueryVoltageRange(&d, d.m_nDeviceId); };
    // The rows of both crest factors share one table. AUTO is row 6, just after the rows of crest
    // factor 3, and 300 V at crest factor 6 is row 12.
    const Field voltageField = [](const D& d) { return d.m_Range.m_nVoltageRange; };
    const Op scaling = [](D& d) { return d.m_Scaling.QueryValue(&d, d.m_nDeviceId, 0, 1); };
    // The first index is the element from 0, the second the kind of factor: 0 is PT, 1 is CT and 3
    // is the sensor scaling. QueryValue takes them in the same order.
    const Field scalingField = [](const D& d) { return d.m_Scaling.m_dValue[0][1]; };
    const Op interval = [](D& d) { return d.m_Memory.QueryStoreInterval(&d, d.m_nDeviceId); };
    const Field intervalField = [](const D& d) {
        // Hour, minute and second as decimal pairs. The answer 1,2 has no seconds, so the preset
        // 99 has to survive and the result is 1 * 10000 + 2 * 100 + 99 = 10299.
        return d.m_Memory.m_nHour * 10000 + d.m_Memory.m_nMinute * 100 + d.m_Memory.m_nSecond;
    };
    const Op order = [](D& d) { return d.m_Harmonics.QueryDisplayOrder(&d, d.m_nDeviceId); };
    // Orders are stored from 0 too, so the answer 5 is kept as 4.
    const Field orderField = [](const D& d) { return d.m_Harmonics.m_nDisplayOrder; };

    // Being static, the table is built once, and it holds its own copies of the std::function
    // objects above, so it does not depend on the locals after that. The columns are name, crest
    // factor, sensor option, harmonic state, command, answer, query, field and expected value.
    static const Case cases[] = {
        {"mode VME", 3, 1, 0, ":CONF:MODE?", "VME", mode, modeField, 1},
        {"mode compared exactly", 3, 1, 0, ":CONF:MODE?", "vme", mode, modeField, 0},
        {"mode in its long form", 3, 1, 0, ":CONF:MODE?", "VMEAN", mode, modeField, 0},
        {"update rate of 5 s", 3, 1, 0, ":SAMP:RATE?", "5.00E+00", rate, rateField, 5},
        {"max hold on", 3, 1, 0, ":CONF:MHOL:STAT?", "1", hold, holdField, 1},
        {"averaging type and count", 3, 1, 0, ":CONF:AVER:TYPE?", "EXP,64", averaging, averagingField, 13},
        {"averaging type alone", 3, 1, 0, ":CONF:AVER:TYPE?", "EXP", averaging, averagingField, 10},
        {"display 2 phase angle", 3, 1, 0, ":DISP2:FUNC?", "DEGR", area2, area2Normal, 4},
        {"power factor is not on display 1", 3, 1, 0, ":DISP1:FUNC?", "PF", area1, area1Normal, 0},
        {"order on the harmonic display 1", 3, 1, 1, ":DISP1:FUNC?", "ORD", area1, area1Harmonic, 3},
        {"display element", 3, 1, 0, ":DISP1:ELEM?", "1", element1, element1Field, 0},
        {"PLL current of element 1", 3, 1, 0, ":HARM:SYNC?", "A,1", pll, pllField, 10},
        {"THD CSA", 3, 1, 0, ":HARM:THD?", "CSA", thd, thdField, 1},
        {"THD unknown", 3, 1, 0, ":HARM:THD?", "TOT", thd, thdField, 0},
        {"D/A channel off", 3, 1, 0, ":AOUT:CHAN3?", "OFF", channel3, channel3Field, 200 - 10 - 1},
        {"D/A channel of MATH", 3, 1, 0, ":AOUT:CHAN3?", "MATH,1", channel3, channel3Field, 200 + 170},
        {"D/A channel of TIME, which is no D/A item", 3, 1, 0, ":AOUT:CHAN3?", "TIME,1", channel3, channel3Field, 200},
        {"sensor range of option 1", 3, 1, 0, ":CONF:CURR:RANG?", "EXT,5.0E+00", current, currentField, 171},
        {"sensor range of the other option", 3, 2, 0, ":CONF:CURR:RANG?", "EXT,5.0E+00", current, currentField, 1},
        {"direct range at crest factor 6", 6, 1, 0, ":CONF:CURR:RANG?", "0.005E+00", current, currentField, 200},
        {"direct range at crest factor 4", 4, 1, 0, ":CONF:CURR:RANG?", "0.005E+00", current, currentField, 0},
        {"voltage AUTO", 3, 1, 0, ":CONF:VOLT:RANG?", "AUTO", voltage, voltageField, 6},
        {"voltage at crest factor 6", 6, 1, 0, ":CONF:VOLT:RANG?", "300.0E+00", voltage, voltageField, 12},
        {"CT ratio", 3, 1, 0, ":CONF:SCAL:CT:ELEM1?", "2.5E+000", scaling, scalingField, 2.5},
        {"store interval without seconds", 3, 1, 0, ":STOR:INT?", "1,2", interval, intervalField, 10299},
        {"harmonic display order", 3, 1, 0, ":HARM:DISP:ORD?", "5", order, orderField, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEqVQ14 driver;
        driver.m_nDeviceId = m_driver.m_nDeviceId;
        GiveOptions(driver);
        // Assigned after GiveOptions so that the sensor option of the case has the last word,
        // whatever the helper sets.
        driver.m_nSensorOption = c.nSensor;
        driver.m_Utility.m_nCrestFactor = c.nCrestFactor;
        driver.m_Display.m_nHarmonics = c.nHarmonics;
        // A value that no row sends, so that a query which overwrites the seconds without having
        // received any shows up in the interval case.
        driver.m_Memory.m_nSecond = 99;
        // Registered for this one case only. The line feed ends the answer as an instrument's
        // reply would, and must not disturb the keyword comparison.
        vxlfake::OnceOnCommand(c.pszCommand, vxlfake::Text(std::string(c.pszAnswer) + "\n"));
        EXPECT_EQ(c.query(driver), 0);
        // Comparing doubles for equality is sound here: the expected values are whole numbers or
        // 2.5, which a double holds exactly.
        EXPECT_EQ(c.field(driver), c.dExpected);
        // Gives up the borrowed id before this driver is destroyed, so that the id stays with
        // m_driver, which the next case borrows it from again.
        driver.m_nDeviceId = -1;
    }
}

// A set method takes no value: the caller writes the cache field first and the method turns it
// into a command. Each row therefore pairs a store with a set and lists the complete traffic that
// the set causes.
TEST_F(GroupsFakeTest, SetsSendTheCachedFieldAndReadNothingBack)
{
    struct Case
    {
        const char* name;
        Store store;
        Op set;
        // Replies to the questions a set asks before it decides what to send. Only the two range
        // rows need them, since these sets first ask whether auto range is on.
        std::vector<std::pair<std::string, std::string>> answers;
        // The whole list in order, compared for equality: a query sent after the command to
        // confirm it would make the case fail.
        std::vector<std::string> sent;
    };
    using D = CEqVQ14;
    // Zero-based fields go out counted from 1: order index 6 is sent as 7 and panel index 3 as 4.
    // A count of 2 is sent as 32 together with the type, here the untouched LIN, because both
    // share one command. The factors are written with a three-digit exponent. For ranges, an auto
    // state of 1 brings an AUTO OFF ahead of the sensor range.
    const Case cases[] = {
        {"update rate with its unit", [](D& d) { d.m_Setup.m_nUpdateRate = 5; },
         [](D& d) { return d.m_Setup.SetUpdateRate(&d, d.m_nDeviceId); }, {}, {":SAMP:RATE 5.00E+00S"}},
        {"max hold on", [](D& d) { d.m_Setup.m_nMaxHold = 1; },
         [](D& d) { return d.m_Setup.SetMaxHold(&d, d.m_nDeviceId); }, {}, {":CONF:MHOL:STAT ON"}},
        {"MATH average", [](D& d) { d.m_Setup.m_nMathAverage = 3; },
         [](D& d) { return d.m_Setup.SetMathAverage(&d, d.m_nDeviceId); }, {}, {":MATH:AVER W,SIGM"}},
        {"averaging type and count", [](D& d) { d.m_Averaging.m_nCount = 2; },
         [](D& d) { return d.m_Averaging.SetType(&d, d.m_nDeviceId); }, {}, {":CONF:AVER:TYPE LIN,32"}},
        {"frequency filter", [](D& d) { d.m_Filter.m_nFreqFilter = 1; },
         [](D& d) { return d.m_Filter.SetFreqFilter(&d, d.m_nDeviceId); }, {}, {":CONF:FILT ON"}},
        {"display 3 function", [](D& d) { d.m_Display.m_NormItem[2].m_nFunction = 3; },
         [](D& d) { return d.m_Display.SetFunction(&d, d.m_nDeviceId, 2); }, {}, {":DISP3:FUNC VHZ"}},
        {"display 1 element", [](D& d) { d.m_Display.m_NormItem[0].m_nElement = 0; },
         [](D& d) { return d.m_Display.SetElement(&d, d.m_nDeviceId, 0); }, {}, {":DISP1:ELEM 1"}},
        {"display mode", [](D& d) { d.m_Display.m_nMode = 2; },
         [](D& d) { return d.m_Display.SetMode(&d, d.m_nDeviceId); }, {}, {":DISP1:MODE ESC"}},
        {"display resolution", [](D& d) { d.m_Display.m_nResolution = 1; },
         [](D& d) { return d.m_Display.SetResolution(&d, d.m_nDeviceId); }, {}, {":DISP1:RES LOW"}},
        {"harmonic order of display 2", [](D& d) { d.m_Display.m_nHarmonics = 1; d.m_Display.m_HarmItem[1].m_nOrder = 6; },
         [](D& d) { return d.m_Display.SetHarmOrder(&d, d.m_nDeviceId, 1); }, {}, {":HARM:DISP:ORD 7"}},
        {"PT ratio", [](D& d) { d.m_Scaling.m_dValue[0][0] = 2.5; },
         [](D& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 0); }, {}, {":CONF:SCAL:PT:ELEM1 2.500000e+000"}},
        {"sensor scaling", [](D& d) { d.m_Scaling.m_dValue[0][3] = 10.0; },
         [](D& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 3); }, {}, {":CONF:CURR:ESC:ELEM1 1.000000e+001"}},
        {"PLL source", [](D& d) { d.m_Harmonics.m_nPllSource = 1; },
         [](D& d) { return d.m_Harmonics.SetPllSource(&d, d.m_nDeviceId); }, {}, {":HARM:SYNC A,1"}},
        {"D/A channel off", [](D& d) { d.m_DAOutput.m_Channel[2] = {2, -1, -1}; },
         [](D& d) { return d.m_DAOutput.SetChannel(&d, d.m_nDeviceId, 2); }, {}, {":AOUT:CHAN3 OFF"}},
        {"D/A channel of MATH", [](D& d) { d.m_DAOutput.m_Channel[1] = {1, 17, 0}; },
         [](D& d) { return d.m_DAOutput.SetChannel(&d, d.m_nDeviceId, 1); }, {}, {":AOUT:CHAN2 MATH,1"}},
        {"rated time", [](D& d) { d.m_DAOutput.m_nHour = 1; d.m_DAOutput.m_nMinute = 2; d.m_DAOutput.m_nSecond = 3; },
         [](D& d) { return d.m_DAOutput.SetRatedTime(&d, d.m_nDeviceId); }, {}, {":AOUT:IRT 1,2,3"}},
        {"store panel", [](D& d) { d.m_Memory.m_nPanel = 3; },
         [](D& d) { return d.m_Memory.SetStorePanel(&d, d.m_nDeviceId); }, {}, {":STOR:PAN 4"}},
        {"crest factor", [](D& d) { d.m_Utility.m_nCrestFactor = 6; },
         [](D& d) { return d.m_Utility.SetCrestFactor(&d, d.m_nDeviceId); }, {}, {":CONF:CFAC 6"}},
        {"voltage AUTO row with auto off", [](D& d) { d.m_Range.m_nVoltageRange = 6; },
         [](D& d) { return d.m_Range.SetVoltageRange(&d, d.m_nDeviceId); }, {{":CONF:VOLT:AUTO?", "0"}},
         {":CONF:VOLT:AUTO?", ":CONF:VOLT:RANG AUTO"}},
        {"sensor range switches auto off", [](D& d) { d.m_Range.m_nCurrentRange = 17; d.m_Range.m_nCurrentExt = 1; },
         [](D& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); }, {{":CONF:CURR:AUTO?", "1"}},
         {":CONF:CURR:AUTO?", ":CONF:CURR:AUTO OFF", ":CONF:CURR:RANG EXT,5.0E+00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the script of the previous case, so that an auto range answer given for one row
        // cannot serve another.
        vxlfake::Reset();
        CEqVQ14 driver;
        GiveOptions(driver);
        ASSERT_EQ(OpenOnFake(driver), 0);
        for (const auto& [command, answer] : c.answers) Answer(command, answer);
        // The store follows the opening, so the case's value stands whatever the opening leaves in
        // the cache.
        c.store(driver);
        // Placed directly before the set, which keeps the traffic of the opening out of the list
        // compared below.
        Mark();
        EXPECT_EQ(c.set(driver), 0);
        EXPECT_EQ(Sent(), c.sent);
    }
}

// Normal and harmonic displays have separate function lists, so after a switch the cached
// functions of the other list may be out of date. SetHarmonics therefore asks for the state and
// then for the display items.
TEST_F(GroupsFakeTest, SwitchingHarmonicsReadsTheDisplayAgain)
{
    GiveOptions(m_driver);
    // The state is asked for again after it was set, and this answer has to say on for the ORD
    // below to be looked up in the harmonic list.
    Answer(":HARM:STAT?", "1");
    Answer(":DISP1:FUNC?", "ORD");
    m_driver.m_Display.m_nHarmonics = 1;
    EXPECT_EQ(m_driver.m_Display.SetHarmonics(&m_driver, m_driver.m_nDeviceId), 0);
    const std::vector<std::string> sent = Sent();
    // Stops the test when fewer than three commands went out, because begin() + 3 would then point
    // past the end.
    ASSERT_GE(sent.size(), 3u);
    // Only the start of the sequence is fixed, and further display queries may follow it. The
    // inner parentheses keep the commas of the braced list from being taken as separators of macro
    // arguments.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
              (std::vector<std::string>{":HARM:STAT ON", ":HARM:STAT?", ":DISP1:FUNC?"}));
    EXPECT_EQ(m_driver.m_Display.m_HarmItem[0].m_nFunction, 3);
}

// A value outside its table never reaches the instrument, where it would be an empty or an
// undefined keyword.
TEST_F(GroupsFakeTest, IndexesOutsideTheirTablesAreRefusedUnsent)
{
    struct Case
    {
        const char* name;
        Store store;
        Op set;
        // The text of the expected exception. It names the command with a lower-case x in place of
        // the display or channel number, or names the method for the two ranges.
        const char* pszThrown;
        std::vector<std::string> sent;  // what goes before the refusal
    };
    using D = CEqVQ14;
    // Most rows take the first index past a table or a negative one, which fixes the table's size:
    // functions 0 to 5 on the normal display 1 but 0 to 3 on the harmonic one, D/A items 0 to 17,
    // panels 0 to 3. The range rows still ask for the auto state, as that question comes before
    // the row is checked.
    const Case cases[] = {
        {"input mode 3", [](D& d) { d.m_Setup.m_nMode = 3; }, [](D& d) { return d.m_Setup.SetMode(&d, d.m_nDeviceId); },
         ":CONF:MODE Error", {}},
        {"update rate -1", [](D& d) { d.m_Setup.m_nUpdateRate = -1; },
         [](D& d) { return d.m_Setup.SetUpdateRate(&d, d.m_nDeviceId); }, ":SAMP:RATE Error", {}},
        {"max hold 2", [](D& d) { d.m_Setup.m_nMaxHold = 2; },
         [](D& d) { return d.m_Setup.SetMaxHold(&d, d.m_nDeviceId); }, ":CONF:MHOL:STAT Error", {}},
        {"averaging count 4", [](D& d) { d.m_Averaging.m_nCount = 4; },
         [](D& d) { return d.m_Averaging.SetType(&d, d.m_nDeviceId); }, ":CONF:AVER:TYPE Error", {}},
        {"harmonic state 2", [](D& d) { d.m_Display.m_nHarmonics = 2; },
         [](D& d) { return d.m_Display.SetHarmonics(&d, d.m_nDeviceId); }, ":HARM:STAT Error", {}},
        {"function past display 1's normal list", [](D& d) { d.m_Display.m_NormItem[0].m_nFunction = 6; },
         [](D& d) { return d.m_Display.SetFunction(&d, d.m_nDeviceId, 0); }, ":DISPx:FUNC Error", {}},
        {"function past display 1's harmonic list",
         [](D& d) { d.m_Display.m_nHarmonics = 1; d.m_Display.m_HarmItem[0].m_nFunction = 4; },
         [](D& d) { return d.m_Display.SetFunction(&d, d.m_nDeviceId, 0); }, ":DISPx:FUNC Error", {}},
        {"negative function", [](D& d) { d.m_Display.m_NormItem[2].m_nFunction = -1; },
         [](D& d) { return d.m_Display.SetFunction(&d, d.m_nDeviceId, 2); }, ":DISPx:FUNC Error", {}},
        {"display mode 3", [](D& d) { d.m_Display.m_nMode = 3; },
         [](D& d) { return d.m_Display.SetMode(&d, d.m_nDeviceId); }, ":DISPx:MODE Error", {}},
        {"PLL source 2", [](D& d) { d.m_Harmonics.m_nPllSource = 2; },
         [](D& d) { return d.m_Harmonics.SetPllSource(&d, d.m_nDeviceId); }, ":HARM:SYNC Error", {}},
        {"PLL element 2 on one element", [](D& d) { d.m_Harmonics.m_nPllElement = 1; },
         [](D& d) { return d.m_Harmonics.SetPllSource(&d, d.m_nDeviceId); }, ":HARM:SYNC Error", {}},
        {"THD formula 2", [](D& d) { d.m_Harmonics.m_nThd = 2; },
         [](D& d) { return d.m_Harmonics.SetThd(&d, d.m_nDeviceId); }, ":HARM:THD Error", {}},
        {"D/A item past the D/A rows", [](D& d) { d.m_DAOutput.m_Channel[0] = {0, 18, 0}; },
         [](D& d) { return d.m_DAOutput.SetChannel(&d, d.m_nDeviceId, 0); }, ":AOUT:CHANx Error", {}},
        {"store state 2", [](D& d) { d.m_Memory.m_nStoreState = 2; },
         [](D& d) { return d.m_Memory.SetStoreState(&d, d.m_nDeviceId); }, ":STOR:STAT Error", {}},
        {"panel 5", [](D& d) { d.m_Memory.m_nPanel = 4; },
         [](D& d) { return d.m_Memory.SetRecallPanel(&d, d.m_nDeviceId); }, ":REC:PAN Error", {}},
        {"voltage end row", [](D& d) { d.m_Range.m_nVoltageRange = 14; },
         [](D& d) { return d.m_Range.SetVoltageRange(&d, d.m_nDeviceId); }, "SetVoltageRange Index Error",
         {":CONF:VOLT:AUTO?"}},
        {"current end row", [](D& d) { d.m_Range.m_nCurrentRange = 38; },
         [](D& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); }, "SetCurrentRange Index Error",
         {":CONF:CURR:AUTO?"}},
        {"negative current row", [](D& d) { d.m_Range.m_nCurrentRange = -1; },
         [](D& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); }, "SetCurrentRange Index Error",
         {":CONF:CURR:AUTO?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        CEqVQ14 driver;
        GiveOptions(driver);
        ASSERT_EQ(OpenOnFake(driver), 0);
        // Auto range is reported off, so the range cases send no AUTO OFF before they are refused.
        Answer(":CONF:VOLT:AUTO?", "0");
        Answer(":CONF:CURR:AUTO?", "0");
        c.store(driver);
        Mark();
        // The refusal is an exception and not an error code, so the return value of the set is
        // dropped.
        EXPECT_EQ(Thrown([&] { c.set(driver); }), c.pszThrown);
        // For most rows the list is empty, which shows that the check runs before any part of the
        // command is sent.
        EXPECT_EQ(Sent(), c.sent);
    }
}

// Shows that a load leaves out what the options do not cover, and that the fields it skips keep
// their values. GiveOptions is not called here, so a case has just the options it sets itself.
TEST_F(GroupsFakeTest, LoadsAskWhatTheOptionsAllow)
{
    struct Case
    {
        const char* name;
        Store options;
        Op load;
        std::vector<std::string> sent;
        Field read;  // a field the load fills, and its value
        double dRead;
    };
    using D = CEqVQ14;
    const Op scaling = [](D& d) { return d.m_Scaling.Load(&d, d.m_nDeviceId); };
    const Op display = [](D& d) { return d.m_Display.Load(&d, d.m_nDeviceId); };
    const Op harmonics = [](D& d) { return d.m_Harmonics.Load(&d, d.m_nDeviceId); };
    const Op daOutput = [](D& d) { return d.m_DAOutput.Load(&d, d.m_nDeviceId); };
    // Function and element of each display in turn, then mode and resolution, which are asked for
    // display 1 alone. Without the harmonics option neither the harmonic state nor the order is
    // asked for.
    const std::vector<std::string> displayItems = {":DISP1:FUNC?", ":DISP1:ELEM?", ":DISP2:FUNC?", ":DISP2:ELEM?",
                                                   ":DISP3:FUNC?", ":DISP3:ELEM?", ":DISP1:MODE?", ":DISP1:RES?"};
    // Element 1's sensor scaling. It stays at the preset 7 when no sensor is fitted and becomes
    // the scripted 1 when one is.
    const Field sensorScaling = [](const D& d) { return d.m_Scaling.m_dValue[0][3]; };
    // With empty lists the expected value is one the load must leave alone, such as the THD
    // formula preset to 1 below. With the comparator, four channels are asked for after the rated
    // time, and the last one gets channel index 3.
    const Case cases[] = {
        {"scaling without a sensor", [](D&) {}, scaling,
         {":CONF:SCAL:STAT?", ":CONF:SCAL:PT:ELEM1?", ":CONF:SCAL:CT:ELEM1?", ":CONF:SCAL:SFAC:ELEM1?"},
         sensorScaling, 7},
        {"scaling with a sensor", [](D& d) { d.m_nSensorOption = 2; }, scaling,
         {":CONF:SCAL:STAT?", ":CONF:SCAL:PT:ELEM1?", ":CONF:SCAL:CT:ELEM1?", ":CONF:SCAL:SFAC:ELEM1?",
          ":CONF:CURR:ESC:ELEM1?"},
         sensorScaling, 1},
        {"display without harmonics", [](D&) {}, display, displayItems,
         [](const D& d) { return d.m_Display.m_NormItem[2].m_nFunction; }, 2},
        {"harmonics without the option", [](D&) {}, harmonics, {},
         [](const D& d) { return d.m_Harmonics.m_nThd; }, 1},
        {"D/A output without an option", [](D&) {}, daOutput, {},
         [](const D& d) { return d.m_DAOutput.m_nPreset; }, 2},
        {"D/A output with the comparator", [](D& d) { d.m_bComparatorOption = true; d.m_nDAChannelCount = 4; },
         daOutput, {":AOUT:IRT?", ":AOUT:CHAN1?", ":AOUT:CHAN2?", ":AOUT:CHAN3?", ":AOUT:CHAN4?"},
         [](const D& d) { return d.m_DAOutput.m_Channel[3].m_nChannel; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        // Every query named in the cases gets an answer, also those the case must not ask. A load
        // that asks too much then fails on the list of sent commands and not on a missing reply.
        for (const char* pszQuery : {":CONF:SCAL:STAT?", ":CONF:SCAL:PT:ELEM1?", ":CONF:SCAL:CT:ELEM1?",
                                     ":CONF:SCAL:SFAC:ELEM1?", ":CONF:CURR:ESC:ELEM1?", ":AOUT:IRT?", ":DISP1:MODE?",
                                     ":DISP1:RES?"})
            Answer(pszQuery, "1");
        for (const char* pszQuery : {":DISP1:FUNC?", ":DISP2:FUNC?", ":DISP3:FUNC?"}) Answer(pszQuery, "W");
        for (const char* pszQuery : {":DISP1:ELEM?", ":DISP2:ELEM?", ":DISP3:ELEM?"}) Answer(pszQuery, "1");
        for (const char* pszQuery : {":AOUT:CHAN1?", ":AOUT:CHAN2?", ":AOUT:CHAN3?", ":AOUT:CHAN4?"}) Answer(pszQuery, "V,1");
        CEqVQ14 driver;
        ASSERT_EQ(OpenOnFake(driver), 0);
        // Preset to values that tell a skipped load from one that ran: the scripted answers would
        // give a sensor scaling of 1, not 7.
        driver.m_Harmonics.m_nThd = 1;
        driver.m_Scaling.m_dValue[0][3] = 7;
        // Applied after the opening, so that nothing read while opening can replace the options of
        // the case.
        c.options(driver);
        Mark();
        EXPECT_EQ(c.load(driver), 0);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(c.read(driver), c.dRead);
    }
}

} // namespace
