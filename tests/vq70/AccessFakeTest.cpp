// The VQ70's range steps, data commands, blocks, request records and lists against the scripted
// fake: what each request sends and leaves in the cache, the rows and indexes refused before
// anything is stored or sent, and the sizes of the blocks.
#include <functional>

#include "VQ70FakeFixture.h"
#include "drivers/vq70/VQ70Tables.h"

namespace {

using AccessFakeTest = VQ70FakeTest;

TEST_F(AccessFakeTest, SetRangeWalksItsStepsOnTheCrestFactorsHalf)
{
    // One call of SetRange: the cache and answers before it, the request, then the exact commands,
    // the result and the cache after it.
    struct Case
    {
        const char* name;
        int nCrestFactor;
        int nCurrentRow, nCurrentExt, nVoltageRow;  // the cache before
        const char* pszAuto;                        // what both auto queries answer
        UINT nMask;
        int nWord;                                  // the record's row, flag or auto word
        std::vector<std::string> sent;
        // 0 is done, 1 a refused row or flag, and 2 a request for the range in use while ranging
        // is not automatic, where the set row is already the answer.
        int nResult;
        int nCurrentAfter, nCurrentExtAfter, nVoltageAfter;
    };
    // At crest factor 3 voltage ends at row 7, direct currents fill rows 0 to 6, row 7 is AUTO and
    // the sensor starts at row 8. A step past an end keeps the row: down from 0 or from 8 sends
    // nothing, up from 7 only ends automatic ranging. Steps add up before one range is sent: up
    // and down from row 3 send row 3 again, and the sensor with one up goes to its 5 V row 14 and
    // then to 15. Lowest is applied before highest, so highest wins.
    static const Case cases[] = {
        {"voltage up at the highest row", 3, 0, 0, 7, "1", eRange_VoltageUp, 0, {":INP:VOLT:AUTO OFF"}, 0, 0, 0, 7},
        {"voltage up", 6, 0, 0, 12, "0", eRange_VoltageUp, 0,
         {":INP:VOLT:AUTO?", ":INP:VOLT:RANG:ALL 75.0E+00"}, 0, 0, 0, 13},
        {"up and down cancel", 3, 0, 0, 3, "0", eRange_VoltageUp | eRange_VoltageDown, 0,
         {":INP:VOLT:AUTO?", ":INP:VOLT:RANG:ALL 100.0E+00"}, 0, 0, 0, 3},
        {"current down below row 0", 3, 0, 0, 0, "0", eRange_CurrentDown, 0, {}, 0, 0, 0, 0},
        {"below row 0 the range in use is still asked", 3, 0, 0, 0, "0", eRange_CurrentDown | eRange_CurrentRead, 0,
         {":INP:CURR:AUTO?"}, 2, 0, 0, 0},
        {"current down out of the sensor block", 3, 8, 1, 0, "0", eRange_CurrentDown, 0, {}, 0, 8, 1, 0},
        {"sensor at crest factor 6", 6, 0, 0, 0, "0", eRange_CurrentExt, 1,
         {":INP:CURR:AUTO?", ":INP:CURR:RANG:ALL EXT,5.0E+00"}, 0, 32, 1, 0},
        {"sensor then one up", 3, 0, 0, 0, "0", eRange_CurrentExt | eRange_CurrentUp, 1,
         {":INP:CURR:AUTO?", ":INP:CURR:RANG:ALL EXT,10.0E+00"}, 0, 15, 1, 0},
        {"direct input again", 3, 12, 1, 0, "1", eRange_CurrentExt, 0,
         {":INP:CURR:AUTO?", ":INP:CURR:AUTO OFF", ":INP:CURR:RANG:ALL 40.0E+00"}, 0, 6, 0, 0},
        {"lowest current of the sensor", 6, 30, 1, 0, "1", eRange_CurrentMin, 0,
         {":INP:CURR:AUTO OFF", ":INP:CURR:AUTO?", ":INP:CURR:AUTO OFF", ":INP:CURR:RANG:ALL EXT,25.0E-03"}, 0, 25, 1, 0},
        {"highest voltage wins over lowest", 6, 0, 0, 12, "0", eRange_VoltageMax | eRange_VoltageMin, 0,
         {":INP:VOLT:AUTO?", ":INP:VOLT:RANG:ALL 500.0E+00"}, 0, 0, 0, 16},
        {"a current row", 3, 0, 0, 0, "0", eRange_Current, 3, {":INP:CURR:AUTO?", ":INP:CURR:RANG:ALL 5.0E+00"}, 0,
         3, 0, 0},
        {"the AUTO row", 3, 0, 0, 0, "0", eRange_Current, 7, {":INP:CURR:AUTO?", ":INP:CURR:RANG:ALL AUTO"}, 0, 7, 0,
         0},
        {"the end row of the current table", 3, 5, 0, 0, "0", eRange_Current, 34, {}, 1, 5, 0, 0},
        {"a negative current row", 3, 5, 0, 0, "0", eRange_Current, -1, {}, 1, 5, 0, 0},
        {"the end row of the voltage table", 3, 0, 0, 4, "0", eRange_Voltage, 18, {}, 1, 0, 0, 4},
        {"voltage auto on", 3, 0, 0, 4, "0", eRange_VoltageAuto, 1, {":INP:VOLT:AUTO ON"}, 0, 0, 0, 4},
        {"voltage auto 2", 3, 0, 0, 4, "0", eRange_VoltageAuto, 2, {}, 1, 0, 0, 4},
        {"range in use while automatic", 3, 0, 0, 4, "1", eRange_VoltageRead | eRange_CurrentRead, 0,
         {":INP:VOLT:AUTO?", ":INP:VOLT:RANG?", ":INP:CURR:AUTO?", ":INP:CURR:RANG:ELEM1?"}, 0, 3, 0, 5},
        {"range in use while fixed", 3, 0, 0, 4, "0", eRange_VoltageRead, 0, {":INP:VOLT:AUTO?"}, 2, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The sensor rows are offered only with a sensor fitted, and several cases move into them.
        m_driver.m_nSensorOption = 1;
        m_driver.m_Utility.m_nCrestFactor = c.nCrestFactor;
        CEqVQ70::CRange& range = m_driver.m_Range;
        // A new group object, so that no word the previous case changed is left behind.
        range = CEqVQ70::CRange{};
        range.m_nCurrentRange = c.nCurrentRow;
        range.m_nCurrentExt = c.nCurrentExt;
        range.m_nVoltageRange = c.nVoltageRow;
        // The cached flags agree with what the instrument will answer: the text "1" gives 1 for
        // both.
        range.m_nVoltageAuto = range.m_nCurrentAuto = c.pszAuto[0] - '0';
        Answer(":INP:VOLT:AUTO?", c.pszAuto);
        Answer(":INP:CURR:AUTO?", c.pszAuto);
        // The ranges in use, for the case that refreshes both: 300 V is voltage row 5 and 5 A is
        // current row 3.
        Answer(":INP:VOLT:RANG?", "300.0E+00");
        Answer(":INP:CURR:RANG:ELEM1?", "5.0E+00");
        RangeParam param;
        param.m_nMask = c.nMask;
        // Four fields get the same number because the mask decides which of them is read. For
        // eRange_Current with 3, only the current row counts.
        param.m_nCurrentExt = param.m_nCurrentRange = param.m_nVoltageRange = param.m_nVoltageAuto = c.nWord;
        EXPECT_EQ(m_driver.SetRange(param), c.nResult);
        EXPECT_EQ(Sent(), c.sent);
        // Refused requests list the starting rows here, which shows that the check comes before
        // the cache is written.
        EXPECT_EQ((std::vector<int>{range.m_nCurrentRange, range.m_nCurrentExt, range.m_nVoltageRange}),
                  (std::vector<int>{c.nCurrentAfter, c.nCurrentExtAfter, c.nVoltageAfter}));
    }
}

TEST_F(AccessFakeTest, RangeFailuresAreLoggedAndTheCacheKeepsItsTable)
{
    // An index that did reach the cache is refused after the auto query and before any range.
    m_driver.m_Range.m_nCurrentRange = 35;
    // Automatic ranging is reported on, so it has been switched off by the time the index is
    // refused.
    Answer(":INP:CURR:AUTO?", "1");
    EXPECT_EQ(Thrown([&] { m_driver.m_Range.SetCurrentRange(&m_driver, m_driver.m_nDeviceId); }),
              "SetCurrentRange Index Error");
    EXPECT_EQ(Sent(), (std::vector<std::string>{":INP:CURR:AUTO?", ":INP:CURR:AUTO OFF"}));
    RangeParam get;
    get.m_nMask = eRange_Current;
    // The same bad row cannot be turned into a text and unit either, so reading it gives 1.
    EXPECT_EQ(m_driver.GetRange(get), 1);

    // A refresh whose exchange fails gives 1.
    Restart();
    RangeParam refresh;
    // After Restart no answer is scripted for the auto query. The exchange itself fails, which
    // gives 1 and not the 2 of a fixed range.
    refresh.m_nMask = eRange_CurrentRead;
    EXPECT_EQ(m_driver.SetRange(refresh), 1);
    EXPECT_TRUE(LogHas("[CEqVQ70::SetRange]\t(Error      )\tException\t:INP:CURR:AUTO? Error\r\n"));

    // Text and unit come from the table row and not from the instrument: current row 11 is "500"
    // with unit 6, voltage row 12 is "50" with unit 4.
    m_driver.m_Range.m_nCurrentRange = 11;
    m_driver.m_Range.m_nVoltageRange = 12;
    get.m_nMask = 0x1F;
    EXPECT_EQ(m_driver.GetRange(get), 0);
    EXPECT_EQ(get.m_strCurrentRange, L"500");
    EXPECT_EQ(get.m_nCurrentUnit, 6);
    EXPECT_EQ(get.m_strVoltageRange, L"50");
    EXPECT_EQ(get.m_nVoltageUnit, 4);
}

TEST_F(AccessFakeTest, DataCommandsAndBlocksHaveTheirSizes)
{
    // The cached count, not the length of the block, decides how many values are returned.
    m_driver.m_Numeric.m_nNormNum = 255;
    std::vector<float> floats(255, 1.5f);
    vxlfake::OnCommand(":NUM:NORM:VAL?", vxlfake::Block(FloatBlock(floats)));
    std::vector<float> values;
    EXPECT_EQ(m_driver.QueryNumVal(values), 0);
    // The count plus one. The block has 255 floats, so the last place has no data and stays 0.
    ASSERT_EQ(values.size(), 256u);
    EXPECT_EQ(values[254], 1.5f);
    EXPECT_EQ(values[255], 0.0f);

    m_driver.m_Numeric.m_nNormNum = 0;
    EXPECT_EQ(m_driver.QueryNumVal(values), 0);
    // Even a count of 0 leaves the one extra place.
    EXPECT_EQ(values.size(), 1u);

    // The block is longer than needed: one item takes 52 values plus the extra one, so 53 of the
    // 60 floats are kept. Here the last place does get data, 2.0 and not 0.
    vxlfake::OnCommand(":NUM:LIST:VAL? 1", vxlfake::Block(FloatBlock(std::vector<float>(60, 2.0f))));
    Mark();
    EXPECT_EQ(m_driver.QueryNumListVal(values, 0, 1), 0);
    EXPECT_EQ(values, std::vector<float>(53, 2.0f));
    // The list count goes out before the values are asked for, and list 0 of the call is number 1
    // in the command.
    EXPECT_EQ(Sent(), (std::vector<std::string>{":NUM:LIST:NUM 1", ":NUM:LIST:VAL? 1"}));

    Mark();
    // Traces count from 0 as U1, I1, U2, I2, U3, I3, so 3 is I2 and 6, used below, is the first
    // one outside.
    EXPECT_EQ(m_driver.SetWaveTrace(3), 0);
    EXPECT_EQ(m_driver.SetNumericFormat(1), 0);
    EXPECT_EQ(m_driver.SetHold(1), 0);
    EXPECT_EQ(m_driver.SetWaveHold(0), 0);
    EXPECT_EQ(m_driver.SetWaveFormat(0), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":WAV:TRAC I2", ":NUM:FORM FLO", ":HOLD 1", ":WAV:HOLD 0", ":WAV:FORM ASC"}));

    // A format or trace outside its list is refused without sending.
    Mark();
    EXPECT_EQ(m_driver.SetNumericFormat(2), 1);
    EXPECT_EQ(m_driver.SetWaveFormat(-1), 1);
    EXPECT_EQ(m_driver.SetWaveTrace(6), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(LogHas("[CEqVQ70::SetWaveTrace]\t(Error      )\tException\t:WAV:TRAC Error\r\n"));
}

TEST_F(AccessFakeTest, FailedBlocksLeaveNoValues)
{
    // Filled beforehand so that clearing can be seen. No answer is scripted for the waveform, so
    // the read fails and must not leave old values that look like new ones.
    std::vector<float> values(5, 1.0f);
    EXPECT_EQ(m_driver.QueryWaveVal(values), 1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(LogHas("[CEquipment::QueryWaveVal]\t(Error      )\tException\t:WAV:SEND? Error\r\n"));

    // The list count that could not be sent stops the value query; the cache holds the count.
    values.assign(5, 1.0f);
    // Fails the first send, which is the list count.
    vxlfake::ForceResults("VxlSend", {1});
    Mark();
    EXPECT_EQ(m_driver.QueryNumListVal(values, 2, 4), 1);
    // A send that fails is recorded too, so the single entry proves that the value query was never
    // tried.
    EXPECT_EQ(Sent(), (std::vector<std::string>{":NUM:LIST:NUM 4"}));
    // The failure comes before the block read, so this time the vector keeps its five old values.
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(m_driver.m_Numeric.m_nListNum, 4);
    EXPECT_TRUE(LogHas("[CEquipment::QueryNumListVal]\t(Error      )\tException\t:NUM:LIST:NUM Error\r\n"));
}

TEST_F(AccessFakeTest, RecordsTakeTheWordsTheMaskAsksFor)
{
    CEqVQ70& d = m_driver;
    d.m_Setup.m_nUpdateRate = 1;
    d.m_Setup.m_nWiring = 0x401;
    SetupParam setup;
    setup.m_nMask = eSetup_UpdateRate;
    // A value the cache does not hold. It must survive, because the mask asks for the update rate
    // alone.
    setup.m_nWiring = 77;
    EXPECT_EQ(d.GetSetup(setup), 0);
    EXPECT_EQ(setup.m_nUpdateRate, 1);
    // The interval follows from the rate index: 0 is 100 ms and 1 is 200 ms.
    EXPECT_EQ(setup.m_fUpdateInterval, 0.2f);
    EXPECT_EQ(setup.m_nWiring, 77);

    d.m_Scaling.m_dValue[1][0] = 2.0;
    d.m_Scaling.m_dValue[0][1] = 3.0;
    ScalingParam scaling;
    // The record has one m_dValue, so a mask that names two ratios still gives a single number,
    // here the 3.0 of m_dValue[0][1].
    scaling.m_nMask = (eScaling_VTRatio << 1) | eScaling_CTRatio;
    d.GetScaling(scaling);
    EXPECT_EQ(scaling.m_dValue, 3.0);

    d.m_Harmonics.m_nOrder = 49;
    HarmonicsParam harmonics;
    harmonics.m_nMask = eHarmonics_Order;
    d.GetHarmonics(harmonics);
    EXPECT_EQ(harmonics.m_nOrder, 49);

    d.m_Display.m_Items[1][1] = {5, 1, 2};
    DisplayParam display;
    // Shifted mask bits reach an entry other than the first. The record is not a plain copy of it:
    // m_nOrder comes back as -1, a number the entry does not contain.
    display.m_nMask = (eDisplay_Function << 3) | (eDisplay_Order << 9);
    d.GetDisplay(display, 0);
    EXPECT_EQ(display.m_nFunction, 5);
    EXPECT_EQ(display.m_nOrder, -1);

    // Index 11 is the last of the twelve channels. Its second and third numbers are the function
    // and the element.
    d.m_DAOutput.m_Channel[11] = {11, 4, 2};
    d.m_DAOutput.m_nHour = 8;
    DAOutputParam da;
    da.m_nMask = eDAOutput_Hour | eDAOutput_Function | eDAOutput_Element;
    da.m_nChannel = 11;
    EXPECT_EQ(d.GetDAOutput(da), 0);
    EXPECT_EQ((std::vector<int>{da.m_nHour, da.m_nFunction, da.m_nElement}), (std::vector<int>{8, 4, 2}));
    // A channel outside the twelve fills nothing.
    for (const int nChannel : {12, -1}) {
        DAOutputParam outside;
        outside.m_nMask = eDAOutput_Hour | eDAOutput_Function;
        outside.m_nChannel = nChannel;
        EXPECT_EQ(d.GetDAOutput(outside), 1);
        // The hour belongs to no channel, yet it stays 0 as well: the channel is checked before
        // any word is filled.
        EXPECT_EQ(outside.m_nHour + outside.m_nFunction, 0);
    }
    EXPECT_TRUE(LogHas("[CEqVQ70::GetDAOutput]\t(Error      )\tException\tGetDAOutput Channel Error\r\n"));

    // The other groups cannot be changed on this model: nothing is sent or stored.
    AveragingParam averaging;
    // Every bit is set, so a word that could be changed would be.
    averaging.m_nMask = 0xFFFF;
    averaging.m_nType = 1;
    MemoryParam memory;
    memory.m_nMask = 0xFFFF;
    // Success is reported although nothing happens; the cached type stays 0 and does not take the
    // 1 of the record.
    EXPECT_EQ(d.SetAveraging(averaging), 0);
    EXPECT_EQ(d.SetMemory(memory), 0);
    EXPECT_EQ(d.m_Averaging.m_nType, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AccessFakeTest, ListsFollowTheElementsOptionsAndCrestFactor)
{
    using Lister = std::function<std::vector<CString>(CEqVQ70&)>;
    // Turns a list method that fills a vector into a Lister that returns one, so that all cases
    // share one form.
    auto strings = [](void (CEqVQ70::*pfn)(std::vector<CString>&)) {
        // The method pointer is captured by value because the Lister outlives this call.
        return Lister([pfn](CEqVQ70& d) {
            std::vector<CString> list;
            (d.*pfn)(list);
            return list;
        });
    };
    // Returns the table rows as texts, so that range lists can be compared in the same way as the
    // others.
    auto ranges = [](bool bVoltage) {
        return Lister([bVoltage](CEqVQ70& d) {
            std::vector<RangeEntry> entries;
            std::vector<int> rows;
            if (bVoltage)
                d.GetVoltageRangeList(entries, rows);
            else
                d.GetCurrentRangeList(entries, rows, 0);
            std::vector<CString> list;
            for (size_t i = 0; i < rows.size(); ++i) {
                CString strRow;
                strRow.Format(L"%d", rows[i]);
                list.push_back(strRow);
                // Entries and rows run in parallel: position i of both must mean the same table
                // row.
                EXPECT_EQ(entries[i].m_nIndex, rows[i]);
            }
            return list;
        });
    };
    // GetElementList takes a second argument and does not fit the helper for plain list methods.
    const Lister elements = [](CEqVQ70& d) {
        std::vector<CString> list;
        d.GetElementList(list, 1);
        return list;
    };
    struct Case
    {
        const char* name;
        int nElements;
        int nCrestFactor;
        int nSensor;
        int nCurrentExt;
        Lister list;
        std::vector<CString> expected;
    };
    // Range lists hold the rows of one crest factor and one input. At 3 the direct currents are
    // rows 0 to 6 and sensor 1 has rows 8 to 16, with the AUTO row 7 in neither. Sensor option 2
    // at crest factor 3, and crest factor 4, have no rows, which gives an empty list and no error.
    const Case cases[] = {
        {"one element's wiring", 1, 3, 0, 0, strings(&CEqVQ70::GetWiringList), {L"1P2W"}},
        {"two elements' wiring", 2, 3, 0, 0, strings(&CEqVQ70::GetWiringList), {L"1P2W,1P2W", L"1P3W", L"3P3W"}},
        {"three elements' wiring", 3, 3, 0, 0, strings(&CEqVQ70::GetWiringList),
         {L"1P2W,1P2W,1P2W", L"1P2W,1P3W", L"1P2W,3P3W", L"1P3W,1P2W", L"3P3W,1P2W", L"3P4W", L"3V3A"}},
        {"two elements", 2, 3, 0, 0, elements, {L"1", L"2"}},
        {"two elements' traces", 2, 3, 0, 0, strings(&CEqVQ70::GetTraceList), {L"U1", L"I1", L"U2", L"I2"}},
        {"three elements' traces", 3, 3, 0, 0, strings(&CEqVQ70::GetTraceList),
         {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"}},
        {"files", 1, 3, 0, 0, strings(&CEqVQ70::GetFileList), {L"File1", L"File2", L"File3", L"File4"}},
        {"rates", 1, 3, 0, 0, strings(&CEqVQ70::GetUpdateRateList),
         {L"100 mSec", L"200 mSec", L"500 mSec", L"1 Sec", L"2 Sec", L"5 Sec"}},
        {"sync sources", 1, 3, 0, 0, strings(&CEqVQ70::GetSyncSourceList), {L"U", L"I", L"Ext Clk", L"NONE"}},
        {"THD", 1, 3, 0, 0, strings(&CEqVQ70::GetThdList), {L"Total", L"Fundamental"}},
        {"voltages at crest factor 6", 1, 6, 0, 0, ranges(true),
         {L"9", L"10", L"11", L"12", L"13", L"14", L"15", L"16"}},
        {"direct currents at crest factor 3", 1, 3, 1, 0, ranges(false), {L"0", L"1", L"2", L"3", L"4", L"5", L"6"}},
        {"sensor 1 at crest factor 3", 1, 3, 1, 1, ranges(false),
         {L"8", L"9", L"10", L"11", L"12", L"13", L"14", L"15", L"16"}},
        {"sensor 2 at crest factor 3", 1, 3, 2, 1, ranges(false), {}},
        {"no row at another crest factor", 1, 4, 1, 0, ranges(false), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver without a connection is enough, since the lists are built from the fields
        // set here and not from the instrument.
        CEqVQ70 driver;
        driver.m_nElementCount = c.nElements;
        driver.m_Utility.m_nCrestFactor = c.nCrestFactor;
        driver.m_nSensorOption = c.nSensor;
        driver.m_Range.m_nCurrentExt = c.nCurrentExt;
        EXPECT_EQ(c.list(driver), c.expected);
    }

    CEqVQ70 d;
    std::vector<CString> list;
    // With this averaging type the counts are the powers of two from 2 to 64.
    d.m_Averaging.m_nType = 1;
    d.GetAveragingCountList(list);
    EXPECT_EQ(list, (std::vector<CString>{L"2", L"4", L"8", L"16", L"32", L"64"}));
    // Emptied so that the size below counts the orders alone.
    list.clear();
    d.GetOrderList(list, 1);
    ASSERT_EQ(list.size(), 50u);
    // Joins the first and last text: "1" and "50" make "150".
    EXPECT_EQ(list.front() + list.back(), L"150");
    std::vector<ItemRow> rows;
    d.GetFunctionList(rows, 0x20);
    EXPECT_EQ(rows.size(), 66u);
    std::vector<CString> names, units;
    d.GetDisplayItemList(names, units, 0, 0);
    EXPECT_EQ(names.size(), 66u);
    // Checks a name and its unit at the same index. PF(k) has no unit, so nothing follows the bar,
    // but its empty text still keeps the two lists in step.
    EXPECT_EQ(names[47] + L"|" + units[47], L"PF(k)|");
    names.clear();
    units.clear();
    d.GetBarItemList(names, units);
    EXPECT_EQ(names, (std::vector<CString>{L"U", L"I", L"P", L"PF", L"PhiU", L"PhiI"}));
}

} // namespace
