// The setting groups against the scripted fake: how answers fill the fields, what a set sends and
// how it verifies, the failure texts, and indexes refused before anything is sent.
#include <cmath>

#include "VQ51FakeFixture.h"
#include "drivers/vq51/VQ51Variants.h"

namespace {

using GroupsFakeTest = VQ51FakeTest;
using Op = std::function<int(CEqVQ51&)>;
using Field = std::function<int(CEqVQ51&)>;

// Each row scripts one answer, calls one query and compares one integer. Where a query fills
// several fields, the Field function packs them into decimal places. The queries return 0 for
// unknown words too, so the field value is what tells a match from a fallback.
TEST_F(GroupsFakeTest, QueriesTurnAnswersIntoFields)
{
    struct Case
    {
        const char* name;
        int nModelCode;
        // Written into the driver before the query, because the wiring words depend on it: P3W4 is
        // index 2 with three elements, and with one element it matches nothing and gives 0.
        int nElementCount;
        const char* pszCommand;
        const char* pszAnswer;
        Op query;
        Field field;
        int nExpected;
    };
    // DIV is also the beginning of DIVA and DIVB, so the rows check that the longer words are not
    // taken for the shorter one: 10, 11 and 12. An unknown word gives 0, the same index as EFF.
    const Op math = [](CEqVQ51& d) { return d.m_Setup.QueryMath(&d, d.m_nDeviceId); };
    const Field mathField = [](CEqVQ51& d) { return d.m_Setup.m_nMath; };
    const Op wiring = [](CEqVQ51& d) { return d.m_Setup.QueryWiring(&d, d.m_nDeviceId); };
    const Field wiringField = [](CEqVQ51& d) { return d.m_Setup.m_nWiring; };
    // AUTO is index 8 on an N edition, here model code 4. On a first edition, code 0, that word is
    // not available and the query gives 0.
    const Op rate = [](CEqVQ51& d) { return d.m_Setup.QueryUpdateRate(&d, d.m_nDeviceId); };
    const Field rateField = [](CEqVQ51& d) { return d.m_Setup.m_nUpdateRate; };
    // The answer is compared as text and not as a number: "64" is index 3, while "064" matches
    // nothing and gives 0.
    const Op count = [](CEqVQ51& d) { return d.m_Averaging.QueryCount(&d, d.m_nDeviceId); };
    const Field countField = [](CEqVQ51& d) { return d.m_Averaging.m_nCount; };
    const Op crest = [](CEqVQ51& d) { return d.m_Utility.QueryCrestFactor(&d, d.m_nDeviceId); };
    // The factor takes the tens and the A6 flag the units: the answer A6 gives factor 6 with the
    // flag set, so 61, and the answer 3 gives 30.
    const Field crestField = [](CEqVQ51& d) { return d.m_Utility.m_nCrestFactor * 10 + d.m_Utility.m_bA6; };
    const Op resolution = [](CEqVQ51& d) { return d.m_Display.QueryResolution(&d, d.m_nDeviceId); };
    const Field resolutionField = [](CEqVQ51& d) { return d.m_Display.m_nResolution; };
    // The answer "1,40" gives 39, one less than its upper order. A single number without its pair
    // gives 0.
    const Op order = [](CEqVQ51& d) { return d.m_Harmonics.QueryOrder(&d, d.m_nDeviceId); };
    const Field orderField = [](CEqVQ51& d) { return d.m_Harmonics.m_nOrder; };
    const Op thd = [](CEqVQ51& d) { return d.m_Harmonics.QueryThd(&d, d.m_nDeviceId); };
    const Field thdField = [](CEqVQ51& d) { return d.m_Harmonics.m_nThd; };
    const Op pll = [](CEqVQ51& d) { return d.m_Harmonics.QueryPllSource(&d, d.m_nDeviceId); };
    // The source takes the tens and the element, counted from 0, the units: I1 is source 1 and
    // element 0, so 10.
    const Field pllField = [](CEqVQ51& d) { return d.m_Harmonics.m_nPllSource * 10 + d.m_Harmonics.m_nPllElement; };
    const Op item3 = [](CEqVQ51& d) { return d.m_Display.QueryItem(&d, d.m_nDeviceId, 2, 0); };
    // Display index 2 is :DISP:NORM:ITEM3. "UPP,SIGMA" gives function 3 and element 3, which is
    // the sum, so 33; "WH" alone gives function 9 and element 0, so 90.
    const Field item3Field = [](CEqVQ51& d) { return d.m_Display.m_NormItem[2].m_nFunction * 10 + d.m_Display.m_NormItem[2].m_nElement; };
    const Op channel2 = [](CEqVQ51& d) { return d.m_DAOutput.QueryChannel(&d, d.m_nDeviceId, 1); };
    const Field channel2Field = [](CEqVQ51& d) {
        const CEqVQ51::CDAOutput::Channel& c = d.m_DAOutput.m_Channel[1];
        // Items run to two digits and carry into the hundreds: NONE is item 18, so channel index 1
        // gives 100 + 180 + 0 = 280. "AHM,SIGM" is item 14 on the sum, so 100 + 140 + 3 = 243.
        return c.m_nChannel * 100 + c.m_nItem * 10 + c.m_nElement;
    };
    const Op ratedTime = [](CEqVQ51& d) { return d.m_DAOutput.QueryRatedTime(&d, d.m_nDeviceId); };
    const Field ratedTimeField = [](CEqVQ51& d) {
        // The loop below seeds the seconds with 99. The answer "12,34" fills only the hour and the
        // minute, so the result is 120000 + 3400 + 99 = 123499.
        return d.m_DAOutput.m_nHour * 10000 + d.m_DAOutput.m_nMinute * 100 + d.m_DAOutput.m_nSecond;
    };
    const Op scaling = [](CEqVQ51& d) { return d.m_Scaling.QueryValue(&d, d.m_nDeviceId, 0, 1); };
    // Rounding keeps a product that falls just below a whole number from being cut down by the
    // cast; a ratio of 2.5 becomes 2500.
    const Field scalingField = [](CEqVQ51& d) { return static_cast<int>(std::lround(d.m_Scaling.m_dValue[0][1] * 1000)); };
    const Op currentRange = [](CEqVQ51& d) { return d.m_Range.QueryCurrentRange(&d, d.m_nDeviceId); };
    // The table row takes the tens and the sensor flag the units: "EXT,2.5E+00" is row 20 with the
    // flag, so 201, and "0.050E+00" is row 3 without it, so 30.
    const Field currentRangeField = [](CEqVQ51& d) { return d.m_Range.m_nCurrentRange * 10 + d.m_Range.m_nCurrentExt; };

    static const Case cases[] = {
        {"MATH DIVA over DIV", 0, 1, ":MATH?", "DIVA", math, mathField, 11},
        {"MATH DIVB over DIV", 0, 1, ":MATH?", "DIVB", math, mathField, 12},
        {"MATH DIV", 0, 1, ":MATH?", "DIV", math, mathField, 10},
        {"MATH AVW4", 0, 1, ":MATH?", "AVW4", math, mathField, 16},
        {"MATH EFF", 0, 1, ":MATH?", "EFF", math, mathField, 0},
        {"MATH unknown", 0, 1, ":MATH?", "XYZ", math, mathField, 0},
        {"wiring of another element count", 0, 1, ":INP:WIR?", "P3W4", wiring, wiringField, 0},
        {"wiring of three elements", 3, 3, ":INP:WIR?", "P3W4", wiring, wiringField, 2},
        {"AUTO rate on a first edition", 0, 1, ":RATE?", "AUTO", rate, rateField, 0},
        {"AUTO rate on an N edition", 4, 1, ":RATE?", "AUTO", rate, rateField, 8},
        {"20 s rate on an N edition", 4, 1, ":RATE?", "20.00E+00", rate, rateField, 7},
        {"count 64", 0, 1, ":MEAS:AVER:COUN?", "64", count, countField, 3},
        {"count compared exactly", 0, 1, ":MEAS:AVER:COUN?", "064", count, countField, 0},
        {"crest factor A6", 4, 1, ":INP:CFAC?", "A6", crest, crestField, 61},
        {"crest factor 3", 4, 1, ":INP:CFAC?", "3", crest, crestField, 30},
        {"resolution 5", 0, 1, ":SYST:RES?", "5", resolution, resolutionField, 0},
        {"resolution 4", 0, 1, ":SYST:RES?", "4", resolution, resolutionField, 1},
        {"order span", 0, 1, ":HARM:ORD?", "1,40", order, orderField, 39},
        {"order without its pair", 0, 1, ":HARM:ORD?", "40", order, orderField, 0},
        {"THD fundamental", 0, 1, ":HARM:THD?", "FUND", thd, thdField, 1},
        {"THD unknown word", 0, 1, ":HARM:THD?", "HALF", thd, thdField, 0},
        {"PLL current of element 1", 0, 1, ":HARM:PLLS?", "I1", pll, pllField, 10},
        {"display 3 item of the sum", 0, 1, ":DISP:NORM:ITEM3?", "UPP,SIGMA", item3, item3Field, 33},
        {"display 3 keyword alone", 0, 1, ":DISP:NORM:ITEM3?", "WH", item3, item3Field, 90},
        {"D/A channel off", 0, 1, ":AOUT:CHAN2?", "NONE", channel2, channel2Field, 100 + 180},
        {"D/A channel of the sum", 0, 1, ":AOUT:CHAN2?", "AHM,SIGM", channel2, channel2Field, 100 + 140 + 3},
        {"rated time missing its seconds", 0, 1, ":AOUT:IRT?", "12,34", ratedTime, ratedTimeField, 123499},
        {"CT ratio", 0, 1, ":INP:SCAL:CT:ELEM1?", "2.5E+000", scaling, scalingField, 2500},
        {"sensor range", 0, 1, ":INP:CURR:RANG?", "EXT,2.5E+00", currentRange, currentRangeField, 201},
        {"direct range", 0, 1, ":INP:CURR:RANG?", "0.050E+00", currentRange, currentRangeField, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEqVQ51 driver(c.nModelCode);
        // The local driver borrows the id of the fixture's open driver instead of opening one
        // itself, so it must let go of it at the end of the loop body.
        driver.m_nDeviceId = m_driver.m_nDeviceId;
        driver.m_nElementCount = c.nElementCount;
        // The options are switched on by hand. A D/A or sensor ratio query without its option
        // returns 0 without sending, and the row would then check a field that nothing had filled.
        driver.m_bHarmonicsOption = true;
        driver.m_nDAChannelCount = 4;
        driver.m_nSensorOption = 1;
        driver.m_Utility.m_nCrestFactor = 3;
        driver.m_DAOutput.m_nSecond = 99;
        vxlfake::OnceOnCommand(c.pszCommand, vxlfake::Text(std::string(c.pszAnswer) + "\n"));
        EXPECT_EQ(c.query(driver), 0);
        EXPECT_EQ(c.field(driver), c.nExpected);
        // Drops the borrowed id before the local driver goes out of scope, so that m_driver
        // remains its only holder.
        driver.m_nDeviceId = -1;
    }
}

// A set sends the field, asks for it back and stores the answer. If the answer differs from the
// request it throws "Setting Error", but by then the field holds the instrument's value: sync
// source 1 goes out as CURR, VOLT comes back, and the field ends at 0.
TEST_F(GroupsFakeTest, SetsSendTheFieldAndTakeWhatTheInstrumentReports)
{
    struct Case
    {
        const char* name;
        // Prepares the fields and options that the set reads. It runs after the loop's own
        // defaults, so a row can override them.
        std::function<void(CEqVQ51&)> store;
        Op set;
        // Commands and answers for the read-back; left empty where the set sends nothing or has no
        // read-back.
        std::vector<std::pair<std::string, std::string>> answers;
        // The full sequence, read-back included. One set can read back more than its own value: a
        // scaling set asks for the state and all three kinds, and the voltage auto set asks for
        // the range as well.
        std::vector<std::string> sent;
        // An empty text means that the set must not throw.
        const char* pszThrown;
        Field field;
        int nField;
    };
    // Scaling values go out with six decimals, so 1.23456789 is sent as 1.234568e+000, and the
    // answer 1.2346 counts as a difference. With m_bAllElements the command ends in ALL, yet the
    // read-back names the element. Crest factor 6 accepts the answer A6 and raises the flag.
    // Indexes are sent counted from 1: display 1 as ITEM2, panel 3 as :REC:PAN 4. A D/A channel
    // moved to MATH is sent without an element, so the stored element 1 reads back as 0 and
    // differs.
    static const Case cases[] = {
        {"max hold on", [](CEqVQ51& d) { d.m_Setup.m_nMaxHold = 1; },
         [](CEqVQ51& d) { return d.m_Setup.SetMaxHold(&d, d.m_nDeviceId); }, {{":MEAS:MHOL?", "1"}},
         {":MEAS:MHOL ON", ":MEAS:MHOL?"}, "", [](CEqVQ51& d) { return d.m_Setup.m_nMaxHold; }, 1},
        {"sync source kept by the instrument", [](CEqVQ51& d) { d.m_Setup.m_nSyncSource = 1; },
         [](CEqVQ51& d) { return d.m_Setup.SetSyncSource(&d, d.m_nDeviceId); }, {{":INP:SYNC?", "VOLT"}},
         {":INP:SYNC CURR", ":INP:SYNC?"}, "Setting Error", [](CEqVQ51& d) { return d.m_Setup.m_nSyncSource; }, 0},
        {"scaling value of every element", [](CEqVQ51& d) { d.m_Scaling.m_dValue[0][0] = 2.5; d.m_Scaling.m_bAllElements = 1; },
         [](CEqVQ51& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 0); },
         {{":INP:SCAL:STAT?", "0"}, {":INP:SCAL:VT:ELEM1?", "2.5E+00"}, {":INP:SCAL:CT:ELEM1?", "1"}, {":INP:SCAL:SFAC:ELEM1?", "1"}},
         {":INP:SCAL:VT:ALL 2.500000e+000", ":INP:SCAL:STAT?", ":INP:SCAL:VT:ELEM1?", ":INP:SCAL:CT:ELEM1?", ":INP:SCAL:SFAC:ELEM1?"}, "",
         [](CEqVQ51& d) { return static_cast<int>(std::lround(d.m_Scaling.m_dValue[0][0] * 10)); }, 25},
        {"scaling value rounded by the instrument", [](CEqVQ51& d) { d.m_Scaling.m_dValue[0][2] = 1.23456789; },
         [](CEqVQ51& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 2); },
         {{":INP:SCAL:STAT?", "0"}, {":INP:SCAL:VT:ELEM1?", "1"}, {":INP:SCAL:CT:ELEM1?", "1"}, {":INP:SCAL:SFAC:ELEM1?", "1.2346E+00"}},
         {":INP:SCAL:SFAC:ELEM1 1.234568e+000", ":INP:SCAL:STAT?", ":INP:SCAL:VT:ELEM1?", ":INP:SCAL:CT:ELEM1?", ":INP:SCAL:SFAC:ELEM1?"},
         "Setting Error", [](CEqVQ51& d) { return static_cast<int>(std::lround(d.m_Scaling.m_dValue[0][2] * 10000)); }, 12346},
        {"sensor ratio without a sensor", [](CEqVQ51& d) { d.m_Scaling.m_dValue[0][3] = 5.0; },
         [](CEqVQ51& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 3); }, {}, {}, "",
         [](CEqVQ51& d) { return static_cast<int>(d.m_Scaling.m_dValue[0][3]); }, 5},
        {"harmonic item read back in the mode sent", [](CEqVQ51& d) { d.m_bHarmonicsOption = true; d.m_Display.m_HarmItem[1] = {3, 0, 0}; },
         [](CEqVQ51& d) { return d.m_Display.SetItem(&d, d.m_nDeviceId, 1, 1); }, {{":DISP:HARM:ITEM2?", "UHDF,1"}},
         {":DISP:HARM:ITEM2 UHDF,1", ":DISP:HARM:ITEM2?"}, "", [](CEqVQ51& d) { return d.m_Display.m_HarmItem[1].m_nFunction; }, 3},
        {"normal item of the sum", [](CEqVQ51& d) { d.m_Display.m_NormItem[1] = {3, 3, 0}; },
         [](CEqVQ51& d) { return d.m_Display.SetItem(&d, d.m_nDeviceId, -1, 1); }, {{":DISP:NORM:ITEM2?", "LAMB,SIGMA"}},
         {":DISP:NORM:ITEM2 LAMB,SIGM", ":DISP:NORM:ITEM2?"}, "", [](CEqVQ51& d) { return d.m_Display.m_NormItem[1].m_nElement; }, 3},
        {"harmonic display reloads the group", [](CEqVQ51& d) { d.m_bHarmonicsOption = false; d.m_Display.m_nHarmDisplay = 1; },
         [](CEqVQ51& d) { return d.m_Display.SetHarmDisplay(&d, d.m_nDeviceId); }, {}, {}, "",
         [](CEqVQ51& d) { return d.m_Display.m_nHarmDisplay; }, 1},
        {"D/A channel to MATH keeps no element", [](CEqVQ51& d) { d.m_DAOutput.m_Channel[0] = {0, 15, 1}; },
         [](CEqVQ51& d) { return d.m_DAOutput.SetChannel(&d, d.m_nDeviceId, 0); }, {{":AOUT:CHAN1?", "MATH"}},
         {":AOUT:CHAN1 MATH", ":AOUT:CHAN1?"}, "Setting Error", [](CEqVQ51& d) { return d.m_DAOutput.m_Channel[0].m_nElement; }, 0},
        {"D/A preset none sends nothing", [](CEqVQ51& d) { d.m_DAOutput.m_nPreset = 2; },
         [](CEqVQ51& d) { return d.m_DAOutput.SetPreset(&d, d.m_nDeviceId); }, {}, {}, "",
         [](CEqVQ51& d) { return d.m_DAOutput.m_nPreset; }, 2},
        {"crest factor 6 reported as A6", [](CEqVQ51& d) { d.m_Utility.m_nCrestFactor = 6; },
         [](CEqVQ51& d) { return d.m_Utility.SetCrestFactor(&d, d.m_nDeviceId); }, {{":INP:CFAC?", "A6"}},
         {":INP:CFAC 6", ":INP:CFAC?"}, "", [](CEqVQ51& d) { return d.m_Utility.m_bA6; }, 1},
        {"sensor range", [](CEqVQ51& d) { d.m_nSensorOption = 1; d.m_Range.m_nCurrentExt = 1; d.m_Range.m_nCurrentRange = 20; },
         [](CEqVQ51& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); },
         {{":INP:CURR:RANG?", "EXT,2.5E+00"}, {":INP:CURR:AUTO?", "0"}},
         {":INP:CURR:RANG EXT,2.5E+00", ":INP:CURR:RANG?", ":INP:CURR:AUTO?"}, "",
         [](CEqVQ51& d) { return d.m_Range.m_nCurrentRange; }, 20},
        {"voltage auto then the range", [](CEqVQ51& d) { d.m_Range.m_nVoltageAuto = 1; },
         [](CEqVQ51& d) { return d.m_Range.SetVoltageAuto(&d, d.m_nDeviceId); },
         {{":INP:VOLT:AUTO?", "1"}, {":INP:VOLT:RANG?", "600.0E+00"}},
         {":INP:VOLT:AUTO ON", ":INP:VOLT:AUTO?", ":INP:VOLT:RANG?"}, "",
         [](CEqVQ51& d) { return d.m_Range.m_nVoltageRange; }, 5},
        {"recall panel has no read-back", [](CEqVQ51& d) { d.m_Memory.m_nPanel = 3; },
         [](CEqVQ51& d) { return d.m_Memory.SetRecallPanel(&d, d.m_nDeviceId); }, {}, {":REC:PAN 4"}, "",
         [](CEqVQ51& d) { return d.m_Memory.m_nPanel; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        CEqVQ51 driver(0);
        ASSERT_EQ(OpenOnFake(driver), 0);
        // The sensor ratio row relies on this default to send nothing; the sensor range row turns
        // the option on in its store function.
        driver.m_nSensorOption = 0;
        driver.m_nDAChannelCount = 4;
        driver.m_Utility.m_nCrestFactor = 3;
        // Must follow the three assignments above, or the sensor range row would lose the option
        // it has just stored.
        c.store(driver);
        for (const auto& [command, answer] : c.answers) Answer(command, answer);
        // Set after the open, so that Sent() holds only the traffic of the set itself.
        Mark();
        // The return value is dropped on purpose of the check: a failed set shows itself through
        // the text of its exception.
        EXPECT_EQ(Thrown([&] { c.set(driver); }), c.pszThrown);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(c.field(driver), c.nField);
    }
}

// The setters compare an index with its table and throw before any exchange. Most rows expect the
// text of the set command; the range group has its own text, "SetCurrentRange Index Error" or
// "SetVoltageRange Index Error".
TEST_F(GroupsFakeTest, IndexesOutsideTheirTablesAreRefusedBeforeSending)
{
    struct Case
    {
        const char* name;
        std::function<void(CEqVQ51&)> store;
        Op set;
        const char* pszThrown;
    };
    // Many rows sit one past the last good index: MATH has 0 to 16, averaging counts and panels 0
    // to 3, and D/A items end at 18, NONE. Element 3 is the sum, so the item row uses 4. Other
    // limits depend on state: wiring 1 is refused with one element, rate 8 outside an N edition,
    // D/A channel 4 when the option gives four, and function 8 on display 4. Current row 46 and
    // voltage row 14 close their tables and cannot be set, just like the numbers after them.
    static const Case cases[] = {
        {"input mode", [](CEqVQ51& d) { d.m_Setup.m_nInputMode = 3; }, [](CEqVQ51& d) { return d.m_Setup.SetInputMode(&d, d.m_nDeviceId); }, ":INP:MODE Error"},
        {"wiring beyond the element count's row", [](CEqVQ51& d) { d.m_Setup.m_nWiring = 1; }, [](CEqVQ51& d) { return d.m_Setup.SetWiring(&d, d.m_nDeviceId); }, ":INP:WIR Error"},
        {"N-edition rate on a first edition", [](CEqVQ51& d) { d.m_Setup.m_nUpdateRate = 8; }, [](CEqVQ51& d) { return d.m_Setup.SetUpdateRate(&d, d.m_nDeviceId); }, ":RATE Error"},
        {"negative MATH", [](CEqVQ51& d) { d.m_Setup.m_nMath = -1; }, [](CEqVQ51& d) { return d.m_Setup.SetMath(&d, d.m_nDeviceId); }, ":MATH Error"},
        {"MATH past the table", [](CEqVQ51& d) { d.m_Setup.m_nMath = 17; }, [](CEqVQ51& d) { return d.m_Setup.SetMath(&d, d.m_nDeviceId); }, ":MATH Error"},
        {"max hold 2", [](CEqVQ51& d) { d.m_Setup.m_nMaxHold = 2; }, [](CEqVQ51& d) { return d.m_Setup.SetMaxHold(&d, d.m_nDeviceId); }, ":MEAS:MHOL Error"},
        {"averaging count", [](CEqVQ51& d) { d.m_Averaging.m_nCount = 4; }, [](CEqVQ51& d) { return d.m_Averaging.SetCount(&d, d.m_nDeviceId); }, ":MEAS:AVER:COUN Error"},
        {"line filter", [](CEqVQ51& d) { d.m_Filter.m_nLineFilter = -1; }, [](CEqVQ51& d) { return d.m_Filter.SetLineFilter(&d, d.m_nDeviceId); }, ":INP:FILT:LINE Error"},
        {"scaling element", [](CEqVQ51&) {}, [](CEqVQ51& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 3, 0); }, ":INP:SCAL:xxx Error"},
        {"scaling kind", [](CEqVQ51&) {}, [](CEqVQ51& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 4); }, ":INP:SCAL:xxx Error"},
        {"display number", [](CEqVQ51&) {}, [](CEqVQ51& d) { return d.m_Display.SetItem(&d, d.m_nDeviceId, 0, 4); }, ":DISP:xxx:ITEM Error"},
        {"item not allowed on display 4", [](CEqVQ51& d) { d.m_Display.m_NormItem[3] = {8, 0, 0}; }, [](CEqVQ51& d) { return d.m_Display.SetItem(&d, d.m_nDeviceId, 0, 3); }, ":DISP:xxx:ITEM Error"},
        {"item element", [](CEqVQ51& d) { d.m_Display.m_NormItem[0] = {0, 4, 0}; }, [](CEqVQ51& d) { return d.m_Display.SetItem(&d, d.m_nDeviceId, 0, 0); }, ":DISP:xxx:ITEM Error"},
        {"recall panel", [](CEqVQ51& d) { d.m_Memory.m_nPanel = 4; }, [](CEqVQ51& d) { return d.m_Memory.SetRecallPanel(&d, d.m_nDeviceId); }, ":REC:PAN Error"},
        {"store panel", [](CEqVQ51& d) { d.m_Memory.m_nPanel = -1; }, [](CEqVQ51& d) { return d.m_Memory.SetStorePanel(&d, d.m_nDeviceId); }, ":STOR:PAN Error"},
        {"store state", [](CEqVQ51& d) { d.m_Memory.m_nStoreState = 2; }, [](CEqVQ51& d) { return d.m_Memory.SetStoreState(&d, d.m_nDeviceId); }, ":STOR:STAT Error"},
        {"PLL source", [](CEqVQ51& d) { d.m_Harmonics.m_nPllSource = 2; }, [](CEqVQ51& d) { return d.m_Harmonics.SetPllSource(&d, d.m_nDeviceId); }, ":HARM:PLLS Error"},
        {"PLL element", [](CEqVQ51& d) { d.m_Harmonics.m_nPllElement = 3; }, [](CEqVQ51& d) { return d.m_Harmonics.SetPllSource(&d, d.m_nDeviceId); }, ":HARM:PLLS Error"},
        {"THD formula", [](CEqVQ51& d) { d.m_Harmonics.m_nThd = 2; }, [](CEqVQ51& d) { return d.m_Harmonics.SetThd(&d, d.m_nDeviceId); }, ":HARM:THD Error"},
        {"D/A channel beyond the option", [](CEqVQ51&) {}, [](CEqVQ51& d) { return d.m_DAOutput.SetChannel(&d, d.m_nDeviceId, 4); }, ":AOUT:CHANx Error"},
        {"D/A item", [](CEqVQ51& d) { d.m_DAOutput.m_Channel[0] = {0, 19, 0}; }, [](CEqVQ51& d) { return d.m_DAOutput.SetChannel(&d, d.m_nDeviceId, 0); }, ":AOUT:CHANx Error"},
        {"crest factor", [](CEqVQ51& d) { d.m_Utility.m_nCrestFactor = 4; }, [](CEqVQ51& d) { return d.m_Utility.SetCrestFactor(&d, d.m_nDeviceId); }, ":INP:CFAC Error"},
        {"current end row", [](CEqVQ51& d) { d.m_Range.m_nCurrentRange = 46; }, [](CEqVQ51& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); }, "SetCurrentRange Index Error"},
        {"current past the table", [](CEqVQ51& d) { d.m_Range.m_nCurrentRange = 47; }, [](CEqVQ51& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); }, "SetCurrentRange Index Error"},
        {"negative current row", [](CEqVQ51& d) { d.m_Range.m_nCurrentRange = -1; }, [](CEqVQ51& d) { return d.m_Range.SetCurrentRange(&d, d.m_nDeviceId); }, "SetCurrentRange Index Error"},
        {"voltage end row", [](CEqVQ51& d) { d.m_Range.m_nVoltageRange = 14; }, [](CEqVQ51& d) { return d.m_Range.SetVoltageRange(&d, d.m_nDeviceId); }, "SetVoltageRange Index Error"},
        {"voltage past the table", [](CEqVQ51& d) { d.m_Range.m_nVoltageRange = 15; }, [](CEqVQ51& d) { return d.m_Range.SetVoltageRange(&d, d.m_nDeviceId); }, "SetVoltageRange Index Error"},
    };
    // Without these options the D/A and harmonics setters would return 0 before looking at the
    // index, and their rows would see no exception.
    m_driver.m_nDAChannelCount = 4;
    m_driver.m_bHarmonicsOption = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the fixture's driver, so a stored value stays in place for the rows after
        // it.
        c.store(m_driver);
        Mark();
        EXPECT_EQ(Thrown([&] { c.set(m_driver); }), c.pszThrown);
        // A refused index must leave the instrument untouched, so not even a read-back query may
        // go out.
        EXPECT_TRUE(Sent().empty());
    }
}

// A failed query throws its command followed by "? Error", a failed set the same without the
// question mark. Commands that carry a kind or a number share one fixed text: a failure of
// :INP:SCAL:SFAC:ELEM1? is reported as ":INP:SCAL:xxx? Error".
TEST_F(GroupsFakeTest, FailedExchangesThrowTheTextOfTheirRow)
{
    struct Case
    {
        const char* name;
        // True makes the send itself fail; false leaves the query without a scripted answer, which
        // fails it as well.
        bool bFailSend;
        Op op;
        const char* pszThrown;
    };
    // For a range, the text tells a failed send from a refused index: ":INP:VOLT:RANG Error" here
    // against "SetVoltageRange Index Error" in the test above. Other groups use one text for both,
    // such as ":STOR:STAT Error".
    static const Case cases[] = {
        {"wiring query", false, [](CEqVQ51& d) { return d.m_Setup.QueryWiring(&d, d.m_nDeviceId); }, ":INP:WIR? Error"},
        {"update rate set", true, [](CEqVQ51& d) { return d.m_Setup.SetUpdateRate(&d, d.m_nDeviceId); }, ":RATE Error"},
        {"averaging type query", false, [](CEqVQ51& d) { return d.m_Averaging.QueryType(&d, d.m_nDeviceId); }, ":MEAS:AVER:TYPE? Error"},
        {"scaling value query", false, [](CEqVQ51& d) { return d.m_Scaling.QueryValue(&d, d.m_nDeviceId, 0, 2); }, ":INP:SCAL:xxx? Error"},
        {"scaling value set", true, [](CEqVQ51& d) { return d.m_Scaling.SetValue(&d, d.m_nDeviceId, 0, 0); }, ":INP:SCAL:xxx Error"},
        {"display item query", false, [](CEqVQ51& d) { return d.m_Display.QueryItem(&d, d.m_nDeviceId, 0); }, ":DISP:xxx:ITEM? Error"},
        {"display item set", true, [](CEqVQ51& d) { return d.m_Display.SetItem(&d, d.m_nDeviceId, 0, 0); }, ":DISP:xxx:ITEM Error"},
        {"harmonic display order", false, [](CEqVQ51& d) { d.m_Display.m_nHarmDisplay = 1; return d.m_Display.QueryHarmOrder(&d, d.m_nDeviceId, 0); }, ":HARM:DISP:ORD? Error"},
        {"resolution set", true, [](CEqVQ51& d) { return d.m_Display.SetResolution(&d, d.m_nDeviceId); }, ":SYST:RES Error"},
        {"store state", true, [](CEqVQ51& d) { return d.m_Memory.SetStoreState(&d, d.m_nDeviceId); }, ":STOR:STAT Error"},
        {"store interval", true, [](CEqVQ51& d) { return d.m_Memory.SetStoreInterval(&d, d.m_nDeviceId); }, ":STOR:INT Error"},
        {"order set", true, [](CEqVQ51& d) { return d.m_Harmonics.SetOrder(&d, d.m_nDeviceId); }, ":HARM:ORD Error"},
        {"PLL source query", false, [](CEqVQ51& d) { return d.m_Harmonics.QueryPllSource(&d, d.m_nDeviceId); }, ":HARM:PLLS? Error"},
        {"D/A channel query", false, [](CEqVQ51& d) { return d.m_DAOutput.QueryChannel(&d, d.m_nDeviceId, 0); }, ":AOUT:CHANx? Error"},
        {"D/A rated time set", true, [](CEqVQ51& d) { return d.m_DAOutput.SetRatedTime(&d, d.m_nDeviceId); }, ":AOUT:IRT Error"},
        {"D/A preset", true, [](CEqVQ51& d) { return d.m_DAOutput.SetPreset(&d, d.m_nDeviceId); }, ":AOUT:PRES Error"},
        {"crest factor query", false, [](CEqVQ51& d) { return d.m_Utility.QueryCrestFactor(&d, d.m_nDeviceId); }, ":INP:CFAC? Error"},
        {"current range query", false, [](CEqVQ51& d) { return d.m_Range.QueryCurrentRange(&d, d.m_nDeviceId); }, ":INP:CURR:RANG? Error"},
        {"voltage range set", true, [](CEqVQ51& d) { return d.m_Range.SetVoltageRange(&d, d.m_nDeviceId); }, ":INP:VOLT:RANG Error"},
    };
    // The harmonics and D/A rows need their options to get as far as an exchange; without them the
    // calls return 0 and throw nothing.
    m_driver.m_nDAChannelCount = 4;
    m_driver.m_bHarmonicsOption = true;
    m_driver.m_Utility.m_nCrestFactor = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list holds one result, for the single send that a failing set gets to make.
        if (c.bFailSend) vxlfake::ForceResults("VxlSend", {VXL_ERR_IO});
        EXPECT_EQ(Thrown([&] { c.op(m_driver); }), c.pszThrown);
    }
}

// Unlike the MATH and THD queries, which turn an unknown word into 0, this one throws although the
// exchange itself succeeded, and it leaves the field alone. The source is seeded with 1 so that a
// fall back to 0 would show.
TEST_F(GroupsFakeTest, PllAnswerOutsideItsWordsIsAFailure)
{
    m_driver.m_bHarmonicsOption = true;
    m_driver.m_Harmonics.m_nPllSource = 1;
    Answer(":HARM:PLLS?", "U4");
    EXPECT_EQ(Thrown([&] { m_driver.m_Harmonics.QueryPllSource(&m_driver, m_driver.m_nDeviceId); }), ":HARM:PLLS? Error");
    EXPECT_EQ(m_driver.m_Harmonics.m_nPllSource, 1);
}

// A call to a group whose option is missing counts as a success without effect: it returns 0 and
// sends nothing. The order 7 stored here must survive that, while the D/A Load does change a
// field, the preset.
TEST_F(GroupsFakeTest, OptionalGroupsSendNothingWithoutTheirOption)
{
    m_driver.m_bHarmonicsOption = false;
    m_driver.m_nDAChannelCount = 0;
    m_driver.m_nSensorOption = 0;
    m_driver.m_Harmonics.m_nOrder = 7;
    // The harmonic display is left on, so that the missing option has to be what keeps its two
    // setters quiet.
    m_driver.m_Display.m_nHarmDisplay = 1;
    // Preset 2 sends nothing even with D/A channels present, so SetPreset is tried with 0, a value
    // that would otherwise go out.
    m_driver.m_DAOutput.m_nPreset = 0;
    CEqVQ51& d = m_driver;
    const int nId = d.m_nDeviceId;
    // Scaling kind 3 is the sensor ratio, the kind that depends on the sensor option; kinds 0 to 2
    // are sent without a sensor.
    const std::function<int()> ops[] = {
        [&] { return d.m_Harmonics.Load(&d, nId); },          [&] { return d.m_Harmonics.SetOrder(&d, nId); },
        [&] { return d.m_Harmonics.SetPllSource(&d, nId); },  [&] { return d.m_Harmonics.SetThd(&d, nId); },
        [&] { return d.m_Display.SetHarmDisplay(&d, nId); },  [&] { return d.m_Display.SetHarmOrder(&d, nId, 0); },
        [&] { return d.m_DAOutput.SetPreset(&d, nId); },      [&] { return d.m_DAOutput.SetRatedTime(&d, nId); },
        [&] { return d.m_DAOutput.SetChannel(&d, nId, 0); },  [&] { return d.m_DAOutput.QueryChannel(&d, nId, 0); },
        [&] { return d.m_Scaling.QueryValue(&d, nId, 0, 3); }, [&] { return d.m_Scaling.SetValue(&d, nId, 0, 3); },
        [&] { return d.m_Memory.Load(&d, nId); },
    };
    for (const auto& op : ops) EXPECT_EQ(op(), 0);
    // Kept out of the table because it sets the preset to 2, the value that sends nothing, and
    // SetPreset above has to run with 0.
    EXPECT_EQ(m_driver.m_DAOutput.Load(&d, nId), 0);
    EXPECT_EQ(m_driver.m_DAOutput.m_nPreset, 2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_driver.m_Harmonics.m_nOrder, 7);
}

// A group's Load stops at its first failed query. The input mode is answered and the wiring is
// not, so the setup Load logs the text, returns 1 and asks for neither rate nor MATH. It does not
// throw, so the averaging group can still load after it.
TEST_F(GroupsFakeTest, GroupLoadsLogTheirFailureAndKeepTheLaterFields)
{
    // Non-zero seeds, so that values left alone can be told from values reset to 0.
    m_driver.m_Setup.m_nUpdateRate = 4;
    m_driver.m_Setup.m_nMath = 9;
    Answer(":INP:MODE?", "DC");
    Answer(":MEAS:AVER:STAT?", "1");
    Answer(":MEAS:AVER:TYPE?", "LIN");
    Answer(":MEAS:AVER:COUN?", "32");
    EXPECT_EQ(m_driver.m_Setup.Load(&m_driver, m_driver.m_nDeviceId), 1);
    EXPECT_EQ(m_driver.m_Averaging.Load(&m_driver, m_driver.m_nDeviceId), 0);
    // DC is index 2. A field filled before the failure keeps its new value; nothing is rolled
    // back.
    EXPECT_EQ(m_driver.m_Setup.m_nInputMode, 2);
    EXPECT_EQ(m_driver.m_Setup.m_nUpdateRate, 4);
    EXPECT_EQ(m_driver.m_Setup.m_nMath, 9);
    EXPECT_EQ(m_driver.m_Averaging.m_nState, 1);
    EXPECT_EQ(m_driver.m_Averaging.m_nType, 0);
    // 32 is index 2 in the count table, one below the 64 of the query test.
    EXPECT_EQ(m_driver.m_Averaging.m_nCount, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":INP:MODE?", ":INP:WIR?", ":MEAS:AVER:STAT?", ":MEAS:AVER:TYPE?",
                                                ":MEAS:AVER:COUN?"}));
    EXPECT_TRUE(LogHas("[CEqVQ51::CSetup::Load]\t(Error      )\tException\t:INP:WIR? Error\r\n"));
}

// The measured range query asks for the auto state first. With auto off it returns 2, distinct
// from the 0 of a completed query, sends nothing more and leaves the stored range at 3.
TEST_F(GroupsFakeTest, MeasuredRangeIsAskedOnlyWhileAutoRangeIsOnAndQuietly)
{
    m_driver.m_Utility.m_nCrestFactor = 3;
    m_driver.m_nSensorOption = 2;
    m_driver.m_Range.m_nVoltageRange = 3;
    vxlfake::OnceOnCommand(":INP:VOLT:AUTO?", vxlfake::Text("0\n"));
    EXPECT_EQ(m_driver.m_Range.QueryVoltageMeasureRange(&m_driver, m_driver.m_nDeviceId), 2);
    EXPECT_EQ(m_driver.m_Range.m_nVoltageRange, 3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":INP:VOLT:AUTO?"}));

    Mark();
    Answer(":INP:CURR:AUTO?", "1");
    Answer(":INP:CURR:RANG?", "EXT,50.0E-03");
    Answer(":INP:CURR:MRANG?", "EXT,100.0E-03");
    // With auto on, three queries go out in a fixed order: the auto state, the set range and then
    // the measured range. All three need an answer here, and the sensor flag comes from the EXT
    // word.
    EXPECT_EQ(m_driver.m_Range.QueryCurrentMeasureRange(&m_driver, m_driver.m_nDeviceId), 0);
    EXPECT_EQ(m_driver.m_Range.m_nCurrentExt, 1);
    EXPECT_EQ(m_driver.m_Range.m_nCurrentRange, 15);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":INP:CURR:AUTO?", ":INP:CURR:RANG?", ":INP:CURR:MRANG?"}));
    // This exchange stays out of the log even though it took place, as the list of sent commands
    // above shows.
    EXPECT_FALSE(LogHas(":INP:CURR:MRANG?"));
}

// The display Load asks for the four normal items and the resolution. The harmonic display is not
// asked, so its seeded switch and item order stay as they were.
TEST_F(GroupsFakeTest, DisplayAndScalingLoadsReadWhatTheModelHas)
{
    Answer(":DISP:NORM:ITEM1?", "U,1");
    Answer(":DISP:NORM:ITEM2?", "I,1");
    Answer(":DISP:NORM:ITEM3?", "P,1");
    Answer(":DISP:NORM:ITEM4?", "LAMB,1");
    Answer(":SYST:RES?", "4");
    m_driver.m_Display.m_nHarmDisplay = 1;
    m_driver.m_Display.m_HarmItem[0] = {2, 1, 9};
    EXPECT_EQ(m_driver.m_Display.Load(&m_driver, m_driver.m_nDeviceId), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":DISP:NORM:ITEM1?", ":DISP:NORM:ITEM2?", ":DISP:NORM:ITEM3?",
                                                ":DISP:NORM:ITEM4?", ":SYST:RES?"}));
    // Function numbers belong to a display: 3 is LAMB on display 4, while the query test above has
    // 3 as UPP on display 3.
    EXPECT_EQ(m_driver.m_Display.m_NormItem[3].m_nFunction, 3);
    EXPECT_EQ(m_driver.m_Display.m_nHarmDisplay, 1);
    EXPECT_EQ(m_driver.m_Display.m_HarmItem[0].m_nOrder, 9);
    EXPECT_EQ(m_driver.m_Display.m_nResolution, 1);

    // Elements 1 and 3 of a two-element model, with the sensor ratio of an external sensor.
    CEqVQ57 vq57(2);
    // Borrowed from the fixture's driver as in the query test, and given up again on the last
    // line.
    vq57.m_nDeviceId = m_driver.m_nDeviceId;
    // A sensor option adds a fourth value per element, the ratio asked with :INP:CURR:SRAT.
    vq57.m_nSensorOption = 2;
    Answer(":INP:SCAL:STAT?", "1");
    // Each query is answered with its own element number, so a value filed under the wrong element
    // would show.
    for (const char* pszElement : {"1", "3"})
        for (const char* pszKind : {"SCAL:VT", "SCAL:CT", "SCAL:SFAC", "CURR:SRAT"})
            Answer(std::string(":INP:") + pszKind + ":ELEM" + pszElement + "?", pszElement);
    Mark();
    EXPECT_EQ(vq57.m_Scaling.Load(&vq57, vq57.m_nDeviceId), 0);
    // One state query and two elements with four values each make 1 + 2 * 4 = 9, so index 5 is the
    // first query of element 3.
    EXPECT_EQ(Sent().size(), 9u);
    EXPECT_EQ(Sent()[5], ":INP:SCAL:VT:ELEM3?");
    // Values are filed by element number less one and not by position: element 3 goes to row 2,
    // and row 1, for the absent element 2, stays at 0.
    EXPECT_EQ(vq57.m_Scaling.m_dValue[2][3], 3.0);
    EXPECT_EQ(vq57.m_Scaling.m_dValue[1][0], 0.0);
    vq57.m_nDeviceId = -1;
}

} // namespace
