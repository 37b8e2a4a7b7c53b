// Group access through the request records against the scripted fake: the MATH list positions,
// the setters' order and reloads, the range actions over the bounds table, the refusals of rows,
// channels and sensor actions, and the vocabulary lists.
#include "VQ14FakeFixture.h"
#include "drivers/vq14/VQ14Tables.h"

namespace {

using AccessFakeTest = VQ14FakeTest;

// SetSetup takes m_nMath as an index into a list that depends on the model, and sends the type
// first and then its target; the efficiency has no target. The VQ14 list holds two crest factor
// entries (0 and 1), six arithmetic ones (2 to 7) and one average (8). Position 3 means V,3 with
// model code 1 but V,2 with code 2, and the average of element 3 moves from 12 to 15, because
// element 2 adds three entries: V, A and its average.
TEST_F(AccessFakeTest, AMathListPositionSetsTypeAndTarget)
{
    struct Case
    {
        const char* name;
        bool bVQ16;
        int nModelCode;
        int nPosition;
        std::vector<std::string> sent;
        int nType;  // what GetSetup gives back afterwards
    };
    // A position outside the list is not an error: SetSetup answers 0, sends nothing and the type
    // stays 0. The efficiency also gives back 0, so only the sent commands tell these cases apart.
    static const Case cases[] = {
        {"VQ14 first entry", false, 0, 0, {":MATH:TYPE CFAC", ":MATH:CFAC V,1"}, 1},
        {"VQ14 current crest factor", false, 0, 1, {":MATH:TYPE CFAC", ":MATH:CFAC A,1"}, 1},
        {"VQ14 first arithmetic", false, 0, 2, {":MATH:TYPE ARIT", ":MATH:ARIT ADD"}, 2},
        {"VQ14 last arithmetic", false, 0, 7, {":MATH:TYPE ARIT", ":MATH:ARIT DIVB"}, 2},
        {"VQ14 average", false, 0, 8, {":MATH:TYPE AVER", ":MATH:AVER W,1"}, 3},
        {"VQ14 past the list", false, 0, 9, {}, 0},
        {"481617 efficiency", true, 1, 0, {":MATH:TYPE EFF"}, 0},
        {"481617 element 1", true, 1, 2, {":MATH:TYPE CFAC", ":MATH:CFAC A,1"}, 1},
        {"481617 skips element 2", true, 1, 3, {":MATH:TYPE CFAC", ":MATH:CFAC V,3"}, 1},
        {"481617 average of element 3", true, 1, 12, {":MATH:TYPE AVER", ":MATH:AVER W,3"}, 3},
        {"481617 past the list", true, 1, 13, {}, 0},
        {"481628 element 2", true, 2, 3, {":MATH:TYPE CFAC", ":MATH:CFAC V,2"}, 1},
        {"481628 average of element 3", true, 2, 15, {":MATH:TYPE AVER", ":MATH:AVER W,3"}, 3},
        {"negative position", true, 2, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEqVQ14 vq14;
        CEqVQ16 vq16;
        CEqVQ14& driver = c.bVQ16 ? vq16 : vq14;
        driver.m_nModelCode = c.nModelCode;
        // The local driver borrows the device the fixture has open, so its commands land in the
        // same fake and Sent() sees them.
        driver.m_nDeviceId = m_driver.m_nDeviceId;
        Mark();
        SetupParam param;
        param.m_nMask = eSetup_Math;
        param.m_nMath = c.nPosition;
        EXPECT_EQ(driver.SetSetup(param), 0);
        EXPECT_EQ(Sent(), c.sent);
        // A fresh record, so the value can only come from the driver. What comes back is the type
        // and not a position to set again: the average at position 8 reads as 3, which as a
        // position is an arithmetic entry.
        SetupParam read;
        read.m_nMask = eSetup_Math;
        EXPECT_EQ(driver.GetSetup(read), 0);
        EXPECT_EQ(read.m_nMath, c.nType);
        // Gives up the borrowed id before the local drivers go out of scope, leaving m_driver as
        // its one holder. The checks above are EXPECTs, which do not leave the loop body, so this
        // line is reached after a mismatch too.
        driver.m_nDeviceId = -1;
    }
}

// One mask can ask for several settings. The setter works through them in its own fixed order,
// sends each one as it goes, and leaves at the first that fails.
TEST_F(AccessFakeTest, SettersSendTheirBitsInOrderAndStopAtTheFirstFailure)
{
    SetupParam setup;
    setup.m_nMask = 0x1FF;
    setup.m_nMeasureMode = 2;
    setup.m_nUpdateRate = 1;
    // Position 4 is the third arithmetic entry, since two crest factor entries come first, and so
    // gives MUL below.
    setup.m_nMath = 4;
    setup.m_nMaxHold = 1;
    EXPECT_EQ(m_driver.SetSetup(setup), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":CONF:MODE DC", ":CONF:WIR P1W2", ":SAMP:RATE 0.25E+00S",
                                                ":CONF:SYNC VOLT", ":MATH:TYPE ARIT", ":MATH:ARIT MUL",
                                                ":CONF:MHOL:STAT ON"}));
    // SetSetup also writes into the caller's record: nothing here assigns the interval, and 0.25
    // matches the rate just sent for row 1.
    EXPECT_FLOAT_EQ(setup.m_fUpdateInterval, 0.25f);

    Mark();
    AveragingParam averaging;
    // Type and count share one command, so each bit sends the whole pair. The type goes out with
    // the count still held, giving EXP,8; the count then follows as row 3, giving EXP,64.
    averaging.m_nMask = eAveraging_Type | eAveraging_Count;
    averaging.m_nType = 1;
    averaging.m_nCount = 3;
    EXPECT_EQ(m_driver.SetAveraging(averaging), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":CONF:AVER:TYPE EXP,8", ":CONF:AVER:TYPE EXP,64"}));

    // The wiring is refused: the bits after it are neither stored nor sent.
    Mark();
    CEqVQ16 vq16;
    vq16.m_nDeviceId = m_driver.m_nDeviceId;
    setup.m_nMask = eSetup_MeasureMode | eSetup_Wiring | eSetup_SyncSource;
    setup.m_nMeasureMode = 1;
    // The VQ16 wiring list has five entries, rows 0 to 4, so 5 is the first row outside it.
    setup.m_nWiring = 5;
    setup.m_nSyncSource = 1;
    // The failed request is not rolled back: the mode before the wiring has already gone out, and
    // the answer is 1 for the request as a whole.
    EXPECT_EQ(vq16.SetSetup(setup), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":CONF:MODE VME"}));
    EXPECT_EQ(vq16.m_Setup.m_nWiring, 5);  // a setter stores before it sends
    EXPECT_EQ(vq16.m_Setup.m_nSyncSource, 0);
    EXPECT_TRUE(LogHas("[CEqVQ14::SetSetup]\t(Error      )\tException\t:CONF:WIR Error\r\n"));
    vq16.m_nDeviceId = -1;
}

// Function, element and order take three mask bits per display, so a shift by 3 addresses display
// 2 and a shift by 9 display 4. The harmonic state has to be switched before the functions,
// because it decides which list a function number is looked up in: 4 is VTHD in display 2's
// harmonic list.
TEST_F(AccessFakeTest, DisplayItemsFollowTheHarmonicStateAndDisplayFourIsNone)
{
    GiveOptions(m_driver);
    Answer(":HARM:STAT?", "1");
    DisplayParam set;
    set.m_nMask = eDisplay_Harmonics | (eDisplay_Function << 3) | (eDisplay_Function << 9) | eDisplay_Mode;
    set.m_nHarmonics = 1;
    set.m_nFunction = 4;
    set.m_nMode = 1;
    EXPECT_EQ(m_driver.SetDisplay(set, 0), 0);
    const std::vector<std::string> sent = Sent();
    // Guards front() and the end() - 2 below. What is sent between the first command and the last
    // two is left open on purpose; only the order around it is fixed.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), ":HARM:STAT ON");
    // These two being neighbours shows that the function bit of display 4, which lies between them
    // in the mask, sent nothing.
    EXPECT_EQ(std::vector<std::string>(sent.end() - 2, sent.end()),
              (std::vector<std::string>{":DISP2:FUNC VTHD", ":DISP1:MODE RANG"}));

    DisplayParam get;
    get.m_nMask = eDisplay_Function << 3;
    EXPECT_EQ(m_driver.GetDisplay(get, 0), 0);
    EXPECT_EQ(get.m_nFunction, 4);
    // Display 4 is answered rather than refused: the call gives 0 and each of the three fields
    // reads -1.
    get.m_nMask = (eDisplay_Function | eDisplay_Element | eDisplay_Order) << 9;
    EXPECT_EQ(m_driver.GetDisplay(get, 1), 0);
    EXPECT_EQ(get.m_nFunction, -1);
    EXPECT_EQ(get.m_nElement, -1);
    EXPECT_EQ(get.m_nOrder, -1);
}

// These three requests can change many settings of the instrument at once, so the cached state is
// read again after them. The reload shows as :CONF:MODE?, the first query of Load, right behind
// the command.
TEST_F(AccessFakeTest, RecallCrestFactorAndInitialiseReloadTheDriver)
{
    struct Case
    {
        const char* name;
        std::function<int(CEqVQ14&)> set;
        const char* pszCommand;
    };
    // Panels count from 0 in the record and from 1 on the wire, so 2 becomes PAN 3. The crest
    // factor is passed as its value, not as a row.
    const Case cases[] = {
        {"recall", [](CEqVQ14& d) { MemoryParam p; p.m_nMask = eMemory_Recall; p.m_nPanel = 2; return d.SetMemory(p); },
         ":REC:PAN 3"},
        {"crest factor", [](CEqVQ14& d) { UtilityParam p; p.m_nMask = eUtility_CrestFactor; p.m_nCrestFactor = 6;
                                          return d.SetUtility(p); },
         ":CONF:CFAC 6"},
        {"initialise", [](CEqVQ14& d) { UtilityParam p; p.m_nMask = eUtility_Initialize; return d.SetUtility(p); },
         "*RST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(":CONF:MODE?", "DC");
        // Starts from a mode other than the scripted DC, which is 2, so the check at the end
        // passes only if the answer was really read and stored.
        m_driver.m_Setup.m_nMode = 0;
        Mark();
        EXPECT_EQ(c.set(m_driver), 0);
        const std::vector<std::string> sent = Sent();
        // Both entries are indexed below, so a shorter list has to end the test here.
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0], c.pszCommand);
        EXPECT_EQ(sent[1], ":CONF:MODE?");
        EXPECT_EQ(m_driver.m_Setup.m_nMode, 2);
    }
    // A recall that could not be sent reads nothing.
    Mark();
    // The fake lists a command even when its send is forced to fail, so :REC:PAN 1 still appears
    // in Sent(); the missing :CONF:MODE? behind it is what shows that no reload took place.
    vxlfake::ForceResults("VxlSend", {VXL_ERR_IO});
    MemoryParam recall;
    recall.m_nMask = eMemory_Recall;
    EXPECT_EQ(m_driver.SetMemory(recall), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":REC:PAN 1"}));
}

// The actions of SetRange on the cached state: each lands on the row the bounds of its crest factor
// and input give.
TEST_F(AccessFakeTest, RangeActionsWalkTheBoundsTable)
{
    struct Case
    {
        const char* name;
        int nCrestFactor;
        int nSensor;
        int nCurrentExt;
        int nVoltageRow;
        int nCurrentRow;
        UINT nMask;
        int nVoltageExpected;
        int nCurrentExpected;
    };
    // The expected rows outline the table. Voltage uses rows 0 to 5 for crest factor 3 and 7 to 12
    // for 6. Direct current uses 0 to 11 and 19 to 30. For the sensor, crest factor 3 has 13 to 15
    // with option 2 and 16 to 18 with option 1, while the highest rows for crest factor 6 are 34
    // and 37. A step at a bound stays there, as 12 does on voltage up, and still answers 0.
    static const Case cases[] = {
        {"highest voltage, crest factor 3", 3, 1, 0, 2, 0, eRange_VoltageMax, 5, 0},
        {"lowest voltage, crest factor 6", 6, 1, 0, 10, 0, eRange_VoltageMin, 7, 0},
        {"max wins over min", 6, 1, 0, 10, 0, eRange_VoltageMax | eRange_VoltageMin, 12, 0},
        {"voltage up", 3, 1, 0, 2, 0, eRange_VoltageUp, 3, 0},
        {"voltage down at the lowest row", 3, 1, 0, 0, 0, eRange_VoltageDown, 0, 0},
        {"voltage up at the highest row", 6, 1, 0, 12, 0, eRange_VoltageUp, 12, 0},
        {"up and down cancel", 3, 1, 0, 3, 0, eRange_VoltageUp | eRange_VoltageDown, 3, 0},
        {"highest direct current, crest factor 6", 6, 1, 0, 0, 20, eRange_CurrentMax, 0, 30},
        {"lowest sensor row of option 1", 3, 1, 1, 0, 17, eRange_CurrentMin, 0, 16},
        {"highest sensor row of option 2, crest factor 6", 6, 2, 1, 0, 33, eRange_CurrentMax, 0, 34},
        {"current down within option 2", 3, 2, 1, 0, 14, eRange_CurrentDown, 0, 13},
        {"current up past option 1's rows", 6, 1, 1, 0, 37, eRange_CurrentUp, 0, 37},
        {"to the sensor: its highest row", 3, 2, 0, 0, 3, eRange_CurrentExt, 0, 15},
        {"crest factor 4 uses crest factor 3's rows", 4, 1, 0, 0, 0, eRange_CurrentMax, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty fake and a new driver, so no answer or cached row carries over
        // from the case before.
        vxlfake::Reset();
        CEqVQ14 driver;
        ASSERT_EQ(OpenOnFake(driver), 0);
        // A range is sent only after the auto state has been asked for, so both queries need an
        // answer; 0 means auto is off.
        Answer(":CONF:VOLT:AUTO?", "0");
        Answer(":CONF:CURR:AUTO?", "0");
        driver.m_nSensorOption = c.nSensor;
        driver.m_Utility.m_nCrestFactor = c.nCrestFactor;
        driver.m_Range.m_nCurrentExt = c.nCurrentExt;
        driver.m_Range.m_nVoltageRange = c.nVoltageRow;
        driver.m_Range.m_nCurrentRange = c.nCurrentRow;
        RangeParam param;
        param.m_nMask = c.nMask;
        // Counts only when the mask holds eRange_CurrentExt. The highest direct current case
        // carries this 1 too, yet ends on direct row 30 and not on a sensor row.
        param.m_nCurrentExt = 1;
        EXPECT_EQ(driver.SetRange(param), 0);
        EXPECT_EQ(driver.m_Range.m_nVoltageRange, c.nVoltageExpected);
        EXPECT_EQ(driver.m_Range.m_nCurrentRange, c.nCurrentExpected);
    }
}

TEST_F(AccessFakeTest, RangeEdgeCases)
{
    Answer(":CONF:VOLT:AUTO?", "1");
    Answer(":CONF:CURR:AUTO?", "0");
    m_driver.m_Utility.m_nCrestFactor = 3;
    m_driver.m_nSensorOption = 1;

    // A step past the highest row has switched auto off and sends no range.
    m_driver.m_Range.m_nVoltageAuto = 1;
    // Row 5 is the highest for crest factor 3, so the step has nowhere to go, but leaving auto
    // comes before that is found out.
    m_driver.m_Range.m_nVoltageRange = 5;
    RangeParam param;
    param.m_nMask = eRange_VoltageUp;
    EXPECT_EQ(m_driver.SetRange(param), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":CONF:VOLT:AUTO OFF"}));
    EXPECT_EQ(m_driver.m_Range.m_nVoltageAuto, 0);

    // The record's row follows the sensor step, so it wins.
    Mark();
    // With option 1 and crest factor 3 the change to the sensor first picks its highest row, 18,
    // sent as EXT,10.0. The row of the record is handled after it and sends EXT,2.5 for row 16. In
    // the other order row 18 would be the final one.
    param.m_nMask = eRange_CurrentExt | eRange_Current;
    param.m_nCurrentExt = 1;
    param.m_nCurrentRange = 16;
    EXPECT_EQ(m_driver.SetRange(param), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":CONF:CURR:AUTO?", ":CONF:CURR:RANG EXT,10.0E+00", ":CONF:CURR:AUTO?",
                                                ":CONF:CURR:RANG EXT,2.5E+00"}));

    RangeParam get;
    get.m_nMask = eRange_Current | eRange_CurrentExt;
    EXPECT_EQ(m_driver.GetRange(get), 0);
    EXPECT_EQ(get.m_nCurrentRange, 16);
    EXPECT_EQ(get.m_strCurrentRange, CString(L"2.5"));
    EXPECT_EQ(get.m_nCurrentUnit, 4);
    EXPECT_EQ(get.m_nCurrentExt, 1);
}

// Rows outside the tables, channels outside the twelve items and sensor actions without a
// sensor: refused before anything is stored or sent, logged, answered with 1.
TEST_F(AccessFakeTest, OutOfTableRequestsAreRefusedUnsentAndUnstored)
{
    struct Case
    {
        const char* name;
        int nSensor;
        int nCurrentExt;
        std::function<int(CEqVQ14&)> request;
        const char* pszLogged;
    };
    // Builds a request to run later. The inner lambda copies the arguments, because those of the
    // outer one are gone by the time the case calls it.
    const auto range = [](UINT nMask, int nVoltage, int nCurrent, int nExt) {
        return [=](CEqVQ14& d) {
            RangeParam p;
            p.m_nMask = nMask;
            p.m_nVoltageRange = nVoltage;
            p.m_nCurrentRange = nCurrent;
            p.m_nCurrentExt = nExt;
            return d.SetRange(p);
        };
    };
    // Voltage row 14, current row 38 and channel 12 are the first values past the end. The max,
    // min and step cases start with the sensor already selected in the cached state while the
    // option is 0, so the refusal must look at the option and not just at the selection.
    const Case cases[] = {
        {"voltage end row", 1, 0, range(eRange_Voltage, 14, 0, 0), "SetRange]\t(Error      )\tException\tSetVoltageRange Index Error"},
        {"negative voltage row", 1, 0, range(eRange_Voltage, -1, 0, 0), "SetVoltageRange Index Error"},
        {"current end row", 1, 0, range(eRange_Current, 0, 38, 0), "SetCurrentRange Index Error"},
        {"to the sensor without one", 0, 0, range(eRange_CurrentExt, 0, 0, 1), "SetRange Sensor Error"},
        {"sensor max without a sensor", 0, 1, range(eRange_CurrentMax, 0, 0, 0), "SetRange Sensor Error"},
        {"sensor min without a sensor", 0, 1, range(eRange_CurrentMin, 0, 0, 0), "SetRange Sensor Error"},
        {"sensor step without a sensor", 0, 1, range(eRange_CurrentUp, 0, 0, 0), "SetRange Sensor Error"},
        {"D/A channel 12", 1, 0,
         [](CEqVQ14& d) {
             DAOutputParam p;
             // The hour is not tied to a channel, yet it is refused together with the item: the
             // channel is checked before any part of the request is carried out.
             p.m_nMask = eDAOutput_Hour | eDAOutput_Item;
             p.m_nChannel = 12;
             p.m_nHour = 5;
             return d.SetDAOutput(p);
         },
         "SetDAOutput]\t(Error      )\tException\tSetDAOutput Channel Error"},
        {"D/A channel -1", 1, 0,
         [](CEqVQ14& d) {
             DAOutputParam p;
             p.m_nMask = eDAOutput_Item;
             p.m_nChannel = -1;
             return d.SetDAOutput(p);
         },
         "SetDAOutput Channel Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveOptions(m_driver);
        // Set after GiveOptions, so that the sensor option of the case is the one that stands.
        m_driver.m_nSensorOption = c.nSensor;
        m_driver.m_Range = CEqVQ14::CRange{};
        m_driver.m_Range.m_nCurrentExt = c.nCurrentExt;
        // The seeded rows 3 and 2 and the hour 0 differ from the values the cases ask for, so a
        // value stored by mistake would show.
        m_driver.m_Range.m_nCurrentRange = 3;
        m_driver.m_Range.m_nVoltageRange = 2;
        m_driver.m_DAOutput.m_nHour = 0;
        Mark();
        EXPECT_EQ(c.request(m_driver), 1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(LogHas(c.pszLogged));
        EXPECT_EQ(m_driver.m_Range.m_nCurrentExt, c.nCurrentExt);
        EXPECT_EQ(m_driver.m_Range.m_nCurrentRange, 3);
        EXPECT_EQ(m_driver.m_Range.m_nVoltageRange, 2);
        EXPECT_EQ(m_driver.m_DAOutput.m_nHour, 0);
    }

    // A getter with a channel outside the items fills nothing.
    DAOutputParam get;
    get.m_nMask = eDAOutput_Hour | eDAOutput_Function;
    get.m_nChannel = 12;
    // 77 is a marker: it survives only if the getter leaves before filling any field, the hour
    // included, though that belongs to no channel.
    get.m_nHour = 77;
    get.m_nFunction = 77;
    EXPECT_EQ(m_driver.GetDAOutput(get), 1);
    EXPECT_EQ(get.m_nHour, 77);
    EXPECT_EQ(get.m_nFunction, 77);
    EXPECT_TRUE(LogHas("[CEqVQ14::GetDAOutput]\t(Error      )\tException\tGetDAOutput Channel Error"));
}

TEST_F(AccessFakeTest, ListsFollowModelCrestFactorSensorAndHarmonicState)
{
    // Returns the table row numbers of the list, and checks on the way that each row has its
    // entry.
    auto rows = [](CEqVQ14& d, bool bVoltage) {
        std::vector<RangeEntry> entries;
        std::vector<int> list;
        if (bVoltage)
            d.GetVoltageRangeList(entries, list);
        else
            d.GetCurrentRangeList(entries, list, 0);
        EXPECT_EQ(entries.size(), list.size());
        return list;
    };
    auto span = [](int nFirst, int nLast) {
        std::vector<int> list;
        for (int i = nFirst; i <= nLast; ++i) list.push_back(i);
        return list;
    };
    CEqVQ14& d = m_driver;
    d.m_Utility.m_nCrestFactor = 6;
    EXPECT_EQ(rows(d, false), span(19, 30));
    EXPECT_EQ(rows(d, true), span(7, 12));
    d.m_Utility.m_nCrestFactor = 3;
    d.m_nSensorOption = 2;
    d.m_Range.m_nCurrentExt = 1;
    EXPECT_EQ(rows(d, false), span(13, 15));
    // The lists are stricter than the range actions: crest factor 4 has no rows to offer here,
    // while SetRange falls back to the rows of crest factor 3.
    d.m_Utility.m_nCrestFactor = 4;
    EXPECT_TRUE(rows(d, false).empty());
    EXPECT_TRUE(rows(d, true).empty());

    auto items = [&](int nDisplay, int nMask) {
        std::vector<CString> names, units;
        d.GetDisplayItemList(names, units, nDisplay, nMask);
        EXPECT_EQ(names.size(), units.size());
        return names;
    };
    EXPECT_EQ(items(0, 0), (std::vector<CString>{L"V", L"A", L"W", L"VA", L"var", L"TIME"}));
    EXPECT_EQ(items(5, kVQ14DAMask).size(), 18u);
    // With harmonics on, the D/A list is empty and a display has its own function list. Displays
    // count from 0 here, so 3 is display 4, which has none.
    d.m_Display.m_nHarmonics = 1;
    EXPECT_TRUE(items(0, kVQ14DAMask).empty());
    EXPECT_EQ(items(2, 0), (std::vector<CString>{L"V", L"A", L"W", L"VHz", L"AHz"}));
    EXPECT_TRUE(items(3, 0).empty());

    // A new VQ16 has model code 1, whose math list passes over element 2; the trace and element
    // lists below still name all three elements.
    CEqVQ16 vq16;
    auto list = [](std::function<void(std::vector<CString>&)> get) {
        std::vector<CString> texts;
        get(texts);
        return texts;
    };
    EXPECT_EQ(list([&](auto& l) { vq16.GetTraceList(l); }),
              (std::vector<CString>{L"V1", L"A1", L"V2", L"A2", L"V3", L"A3"}));
    EXPECT_EQ(list([&](auto& l) { d.GetWiringList(l); }), (std::vector<CString>{L"1P2W"}));
    EXPECT_EQ(list([&](auto& l) { vq16.GetWiringList(l); }).size(), 5u);
    EXPECT_EQ(list([&](auto& l) { vq16.GetElementList(l, 1); }), (std::vector<CString>{L"1", L"2", L"3"}));
    EXPECT_EQ(list([&](auto& l) { d.GetFileList(l); }), (std::vector<CString>{L"File1", L"File2", L"File3", L"File4"}));
    EXPECT_EQ(list([&](auto& l) { d.GetOrderList(l, 1); }).back(), CString(L"50"));
    EXPECT_EQ(list([&](auto& l) { d.GetUpdateRateList(l); }).back(), CString(L"5 Sec"));
    EXPECT_EQ(list([&](auto& l) { d.GetSyncSourceList(l); }), (std::vector<CString>{L"V", L"A", L"OFF"}));
    EXPECT_EQ(list([&](auto& l) { d.GetAveragingTypeList(l); }), (std::vector<CString>{L"Linear", L"Exponetial"}));
    EXPECT_EQ(list([&](auto& l) { d.GetThdList(l); }), (std::vector<CString>{L"IEC", L"CSA"}));
}

} // namespace
