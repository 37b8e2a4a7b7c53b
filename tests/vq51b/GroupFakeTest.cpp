// The numeric, integration, input, communication and wave groups against the scripted fake:
// what each sends, how answers fill the cache, the failure texts and the repairs.
#include <algorithm>
#include <string>

#include "VQ51FakeFixture.h"

namespace {

// Every group method takes the driver and the device id, so the fixture supplies both as d() and
// id instead of each test reading them from m_driver.
class GroupFakeTest : public VQ51FakeTest
{
protected:
    void SetUp() override
    {
        VQ51FakeTest::SetUp();
        // The numeric list commands and the wave observation send nothing while this option is
        // off. The tests therefore start with it on, and two of them switch it off at their end.
        m_driver.m_bHarmonicsOption = true;
        // Copied once, after the base SetUp: a test that changed m_nDeviceId later would still
        // pass the old id.
        id = m_driver.m_nDeviceId;
    }

    CEqVQ51* d() { return &m_driver; }
    int id = -1;
};

std::string itemQuery(int n)
{
    return ":NUM:NORM:ITEM" + std::to_string(n) + "?";
}

TEST_F(GroupFakeTest, NumericLoadReplacesInvalidItemsAndKeepsTheSavedCopyOnFailure)
{
    // The count of 7 does not stand. Load answers it by sending 255 and then reads all 255 items,
    // which is why the queries below are scripted up to item 255.
    Answer(":NUM:NORM:NUM?", "7");
    // Item 7 alone has no valid content. Load must not store NONE for it, but send the item the
    // cache holds, here "U,1,Total".
    for (int n = 1; n <= 255; ++n) Answer(itemQuery(n), n == 7 ? "NONE" : "URMS,1,TOT");
    Answer(":NUM:LIST:NUM?", "99");
    for (int n = 1; n <= 64; ++n) Answer(":NUM:LIST:ITEM" + std::to_string(n) + "?", "PHIU,1");

    CEqVQ51::CNumeric& numeric = m_driver.m_Numeric;
    EXPECT_EQ(numeric.Load(d(), id), 0);
    const std::vector<std::string> sent = Sent();
    // Stops the test before sent[0] to sent[2] are indexed in a list that is too short.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], ":NUM:NORM:NUM?");
    EXPECT_EQ(sent[1], ":NUM:NORM:NUM 255");
    EXPECT_EQ(sent[2], ":NUM:NORM:ITEM1?");
    EXPECT_EQ(numeric.m_nNormNum, 255);
    EXPECT_EQ(numeric.m_NormItems[0].m_nFunction, 1);  // URMS
    EXPECT_EQ(numeric.m_NormItems[6].m_nFunction, 0);  // item 7 was sent from the cache instead
    // Only the presence of the repair is checked, not its place among the item queries.
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":NUM:NORM:ITEM7 U,1,Total"), sent.end());
    EXPECT_EQ(numeric.m_SavedNormItems.size(), 255u);
    // A count beyond the 64 list items is held to them.
    EXPECT_EQ(numeric.m_nListNum, 64);
    EXPECT_TRUE(LogHas("Count 99 outside 0..64"));
    EXPECT_EQ(sent.back(), ":NUM:LIST:ITEM64?");

    // A full read that breaks off at item 100 keeps the earlier saved copy.
    std::vector<int> results(100, 0);  // items 1..99 and the set of item 7
    // The first hundred sends succeed: 99 item queries plus the repair of item 7. The 101st send
    // is the query of item 100, and its 1 makes it fail.
    results.push_back(1);
    vxlfake::ForceResults("VxlSend", results);
    // Function 14 marks both entries as not yet read. Item 99 at index 98 then turns into 1, while
    // item 100 at index 99 keeps its 14, so items read before the failure stay in the cache.
    numeric.m_NormItems[98] = numeric.m_NormItems[99] = CEqVQ51::NumericItem{14, 0, 0};
    // Three entries is a size no full read would leave. If the broken read replaced the saved
    // copy, the size would change.
    numeric.m_SavedNormItems.resize(3);
    // Item number 0 stands for all items, while the thrown text carries no item number.
    EXPECT_EQ(Thrown([&] { numeric.QueryNormItem(d(), id, 0); }), ":NUM:NORM:ITEM? Error");
    EXPECT_EQ(numeric.m_NormItems[98].m_nFunction, 1);
    EXPECT_EQ(numeric.m_NormItems[99].m_nFunction, 14);
    EXPECT_EQ(numeric.m_SavedNormItems.size(), 3u);
}

TEST_F(GroupFakeTest, NumericItemNumbersAndTheSavedCopy)
{
    CEqVQ51::CNumeric& numeric = m_driver.m_Numeric;
    struct Case
    {
        const char* name;
        std::function<int()> op;
        // The text Thrown gives back; an empty one means that nothing was thrown.
        const char* pszThrown;
    };
    // Number 0 passes the check and, on this fresh driver, sends nothing. 256 and 65 are the first
    // numbers above the limits of 255 normal and 64 list items, and are refused before any send.
    const Case cases[] = {
        {"normal item 0", [&] { return numeric.SetNormItem(d(), id, 0); }, ""},
        {"normal item 256", [&] { return numeric.SetNormItem(d(), id, 256); }, ":NUM:NORM:ITEM Number Error"},
        {"query item 256", [&] { return numeric.QueryNormItem(d(), id, 256); }, ":NUM:NORM:ITEM? Number Error"},
        {"list item 0", [&] { return numeric.SetListItem(d(), id, 0, 0x40); }, ""},
        {"list item 65", [&] { return numeric.SetListItem(d(), id, 65, 0x40); }, ":NUM:LIST:ITEM Number Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        EXPECT_EQ(Thrown([&] { c.op(); }), c.pszThrown);
        EXPECT_TRUE(Sent().empty());
    }

    // Without a complete saved copy nothing goes back; with one, every item does.
    numeric.m_nNormNum = 255;
    // The count says 255 but the saved copy is still empty. RestoreNormItems reports success and
    // leaves the instrument alone rather than sending part of the items.
    Mark();
    EXPECT_EQ(numeric.RestoreNormItems(d(), id), 0);
    EXPECT_TRUE(Sent().empty());
    // The three numbers are function, element and order: 14 goes out as P, 3 as SIGMA and order 0
    // as Total.
    numeric.m_SavedNormItems.assign(255, CEqVQ51::NumericItem{14, 3, 0});
    EXPECT_EQ(numeric.RestoreNormItems(d(), id), 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 255u);
    EXPECT_EQ(sent[0], ":NUM:NORM:ITEM1 P,SIGMA,Total");
    EXPECT_EQ(sent[254], ":NUM:NORM:ITEM255 P,SIGMA,Total");

    // Without the harmonics option the list commands send nothing.
    m_driver.m_bHarmonicsOption = false;
    Mark();
    // With a count of 5 there would be something to send, so the silence below comes from the
    // option.
    numeric.m_nListNum = 5;
    EXPECT_EQ(numeric.SetListNum(d(), id), 0);
    // Item 65 threw above with the option on. Here it returns 0, so the option is tested before
    // the item number.
    EXPECT_EQ(numeric.SetListItem(d(), id, 65, 0x40), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GroupFakeTest, IntegrationStartDrainsTheErrorQueueAndReportsAnErrorAfterwards)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> errors;  // successive answers of ":STAT:ERR?"
        // Draining stops at the first answer that begins with 0, or after ten queries.
        size_t nQueriesBeforeStart;
        int nResult;
    };
    // Each list holds one answer more than nQueriesBeforeStart, for the query that follows the
    // start. In "never empty", ten answers are drained, the start is sent all the same, and the
    // eleventh gives the result 1.
    static const Case cases[] = {
        {"empty queue", {"0,\"No error\"", "0,\"No error\""}, 1, 0},
        {"never empty", std::vector<std::string>(11, "-221,\"Settings conflict\""), 10, 1},
        {"error after start", {"0", "-221,\"Settings conflict\""}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each answer serves one query, in the order given. A case that used fewer than it queued
        // would leave answers behind for the next case.
        for (const std::string& error : c.errors) vxlfake::OnceOnCommand(":STAT:ERR?", vxlfake::Text(error + "\n"));
        Mark();
        EXPECT_EQ(m_driver.m_Integrate.SetIntegStart(d(), id), c.nResult);
        std::vector<std::string> expected(c.nQueriesBeforeStart, ":STAT:ERR?");
        expected.push_back(":INTEG:STAR");
        expected.push_back(":STAT:ERR?");
        EXPECT_EQ(Sent(), expected);
    }
    EXPECT_TRUE(LogHas("[CEqVQ51::CIntegrate::SetIntegStart]\t(Debug      )\tQueryStatusError\t-221,\"Settings conflict\""));

    // A timer answer with two numbers keeps the seconds; an unknown mode or state gives 0.
    CEqVQ51::CIntegrate& integ = m_driver.m_Integrate;
    // Values the answers do not contain, so a kept word and a reset word can be told apart. "5,
    // 30" fills hour and minute and leaves 42, while NORMAL and RUN are not known words and turn 1
    // and 3 into 0.
    integ.m_nTimerSecond = 42;
    integ.m_nMode = 1;
    integ.m_nState = 3;
    Answer(":INTEG:TIM?", "5, 30");
    Answer(":INTEG:MODE?", "NORMAL");
    Answer(":INTEG:STAT?", "RUN");
    EXPECT_EQ(integ.Load(d(), id), 0);
    EXPECT_EQ(integ.QueryIntegState(d(), id), 0);
    EXPECT_EQ((std::vector<int>{integ.m_nMode, integ.m_nTimerHour, integ.m_nTimerMinute, integ.m_nTimerSecond,
                                integ.m_nState}),
              (std::vector<int>{0, 5, 30, 42, 0}));
    integ.m_nMode = 2;
    EXPECT_EQ(Thrown([&] { integ.SetIntegMode(d(), id); }), ":INTEG:MODE Error");
}

TEST_F(GroupFakeTest, InputListsJumpsAndTheExternalSensorOption)
{
    m_driver.m_Utility.m_nCrestFactor = 3;
    Answer(":INP:RCON?", "1");
    // The empty field between the commas is kept as an empty text, so the list has three entries
    // and goes back with both commas.
    Answer(":INP:VOLT:CONF?", "15.0E+00,,300.0E+00");
    // ALL is held as an empty list, and SetConfig turns an empty list into ALL again.
    Answer(":INP:CURR:CONF?", "ALL");
    Answer(":INP:CURR:EXTS:CONF?", "50.0E-03");
    Answer(":INP:VOLT:POJ?", "OFF");
    Answer(":INP:CURR:POJ?", "5.000E+00");
    Answer(":INP:CURR:EXTS:POJ?", "100.0E-03");
    CEqVQ51::CInput& input = m_driver.m_Input;
    // Without a sensor Load sends five queries; with one it adds the configuration and the jump of
    // the external sensor. Option 2 comes last because the checks after the loop need the sensor
    // jump it reads.
    for (int nSensor : {0, 2}) {
        SCOPED_TRACE(nSensor);
        m_driver.m_nSensorOption = nSensor;
        Mark();
        EXPECT_EQ(input.Load(d(), id), 0);
        EXPECT_EQ(Sent().size(), nSensor ? 7u : 5u);
    }
    EXPECT_EQ(input.m_nRangeConfig, 1);
    EXPECT_EQ(input.m_VoltageConfig, (std::vector<CString>{L"15.0E+00", L"", L"300.0E+00"}));
    EXPECT_TRUE(input.m_CurrentConfig.empty());
    // OFF is held as -1. The other two are rows of one current table, 9 a direct range and 15 a
    // sensor range.
    EXPECT_EQ((std::vector<int>{input.m_nVoltageJump, input.m_nCurrentJump, input.m_nExSensorJump}),
              (std::vector<int>{-1, 9, 15}));

    Mark();
    for (int i = 0; i < CEqVQ51::CInput::eKindCount; ++i)
        input.SetJump(d(), id, static_cast<CEqVQ51::CInput::RangeKind>(i));
    input.SetConfig(d(), id, CEqVQ51::CInput::eVoltage);
    input.SetConfig(d(), id, CEqVQ51::CInput::eCurrent);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":INP:VOLT:POJ OFF", ":INP:CURR:POJ 5.000E+00", ":INP:CURR:EXTS:POJ 100.0E-03",
                                                ":INP:VOLT:CONF 15.0E+00,,300.0E+00", ":INP:CURR:CONF ALL"}));

    // A jump is a fixed range of its kind: nothing else is sent.
    struct Case
    {
        const char* name;
        CEqVQ51::CInput::RangeKind eKind;
        int nRow;
        const char* pszThrown;
    };
    // -1 means OFF and is legal, so -2 is the first bad negative row. Rows 14 and 9 exist in the
    // current table but belong to the other kind: a direct jump may not point to a sensor row, nor
    // a sensor jump to a direct one.
    static const Case cases[] = {
        {"voltage end row", CEqVQ51::CInput::eVoltage, 14, "SetVoltageJump Index Error"},
        {"voltage AUTO row", CEqVQ51::CInput::eVoltage, 6, "SetVoltageJump Index Error"},
        {"voltage -2", CEqVQ51::CInput::eVoltage, -2, "SetVoltageJump Index Error"},
        {"current end row", CEqVQ51::CInput::eCurrent, 46, "SetCurrentJump Index Error"},
        {"current row 47", CEqVQ51::CInput::eCurrent, 47, "SetCurrentJump Index Error"},
        {"current sensor row", CEqVQ51::CInput::eCurrent, 14, "SetCurrentJump Index Error"},
        {"sensor direct row", CEqVQ51::CInput::eExSensor, 9, "SetExSensorJump Index Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // kKinds holds a pointer to each kind's jump member. Writing through it puts a bad row
        // straight into the cache, where SetJump has to catch it.
        input.*CEqVQ51::CInput::kKinds[c.eKind].m_pJump = c.nRow;
        Mark();
        EXPECT_EQ(Thrown([&] { input.SetJump(d(), id, c.eKind); }), c.pszThrown);
        EXPECT_TRUE(Sent().empty());
    }
    vxlfake::ForceResults("VxlSend", {1});
    EXPECT_EQ(Thrown([&] { input.QueryRangeConfig(d(), id); }), ":INP:RCONF? Error");
}

TEST_F(GroupFakeTest, CommunicationFollowsTheOptionsAndRepairsGpibAndBaudRate)
{
    CEqVQ51::CCommunication& comm = m_driver.m_Communication;
    // Stale values, to show that Load clears the words of interfaces that are not fitted instead
    // of leaving them.
    comm.m_nDhcp = comm.m_nIpAddress = comm.m_nGpibAddress = comm.m_nBaudrate = 3;
    m_driver.m_strOption = L"G5,EX1";
    EXPECT_EQ(comm.Load(d(), id), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(comm.m_nDhcp + comm.m_nIpAddress + comm.m_nGpibAddress + comm.m_nBaudrate, 0);

    m_driver.m_strOption = L"C1,C2,C7";
    Answer(":SYST:COMM:ETH:DHCP?", "1");
    // The address comes with its command header in front, and is read as if the header were not
    // there.
    Answer(":SYST:COMM:ETH:IPAD?", ":SYST:COMM:ETH:IPAD 192,168,1,20");
    Answer(":SYST:COMM:ETH:NETM?", "255,255,255,0");
    // Only two of four numbers arrive. The missing ones count as 0, which gives 0x0A000000.
    Answer(":SYST:COMM:ETH:GAT?", "10,0");
    // Address 0 is not accepted: Load sends address 1 in its place. In the same way 4800 baud is
    // replaced by 9600.
    Answer(":SYST:COMM:GPIB:ADDR?", "0");
    Answer(":SYST:COMM:RS232:BAUD?", "4800");
    Mark();
    EXPECT_EQ(comm.Load(d(), id), 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 11u);
    // The first five commands are the four Ethernet queries and the GPIB query, so the comparison
    // starts at the first repair.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 5, sent.end()),
              (std::vector<std::string>{":SYST:COMM:GPIB:ADDR 1", ":SYST:COMM:RS232:BAUD?", ":SYST:COMM:RS232:BAUD 9600",
                                        ":SYST:COMM:RS232:FORM NO_8_1", ":SYST:COMM:RS232:HAND CTS_RTS",
                                        ":SYST:COMM:RS232:TERM LF"}));
    EXPECT_EQ(comm.m_nDhcp, 1);
    // The first number takes the highest byte: 192, 168, 1, 20 become C0, A8, 01, 14. As an int
    // this is negative, hence the cast to UINT.
    EXPECT_EQ(static_cast<UINT>(comm.m_nIpAddress), 0xC0A80114u);
    EXPECT_EQ(static_cast<UINT>(comm.m_nNetMask), 0xFFFFFF00u);
    EXPECT_EQ(static_cast<UINT>(comm.m_nGateway), 0x0A000000u);
    // Both words are indexes and not the values sent: 0 stands for address 1 here and for 9600
    // baud below.
    EXPECT_EQ(comm.m_nGpibAddress, 0);
    EXPECT_EQ(comm.m_nBaudrate, 0);

    Mark();
    comm.SetAddress(d(), id, CEqVQ51::CCommunication::eIpAddress);
    EXPECT_EQ(Sent(), std::vector<std::string>{":SYST:COMM:ETH:IPAD 192,168,1,20"});
    comm.m_nBaudrate = 4;
    EXPECT_EQ(Thrown([&] { comm.SetBaudrate(d(), id); }), ":SYST:COMM:RS232:BAUD Error");
}

TEST_F(GroupFakeTest, WaveObservationNeedsTheHarmonicsOption)
{
    CEqVQ51::CWave& wave = m_driver.m_Wave;
    Answer(":WAV:OBS?", "500");
    EXPECT_EQ(wave.Load(d(), id), 0);
    EXPECT_EQ(wave.m_nObserve, 500);
    EXPECT_TRUE(LogHas("[CWave::QueryObserve]\t(Debug      )\tValue\t500\r\n"));

    m_driver.m_bHarmonicsOption = false;
    // A value the instrument did not answer. It survives the query, so with the option off the
    // cache is not reset either, and both calls still return 0.
    wave.m_nObserve = 7;
    Mark();
    EXPECT_EQ(wave.QueryObserve(d(), id), 0);
    EXPECT_EQ(wave.SetObserve(d(), id), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(wave.m_nObserve, 7);
}

} // namespace
