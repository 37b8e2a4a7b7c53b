// The driver core against the scripted fake: Initialize with options, status filters and the
// integration state, the numeric, trend and list items, the trend item reset and Save.
#include "VQ51FakeFixture.h"

namespace {

using CoreFakeTest = VQ51FakeTest;

// The commands sent, without the hold command that Initialize leaves to the group access.
std::vector<std::string> WithoutHold(const std::vector<std::string>& sent)
{
    std::vector<std::string> kept;
    // Position 0 pins the search to the start, so a command that merely contains :HOLD further in
    // is kept.
    for (const std::string& command : sent)
        if (command.rfind(":HOLD", 0) != 0) kept.push_back(command);
    return kept;
}

std::vector<std::string> Headers(const std::vector<std::string>& sent)
{
    std::vector<std::string> headers;
    // Cuts at the first space: ":NUM:NORM:NUM 255" becomes ":NUM:NORM:NUM". A query such as *OPT?
    // has no space, so find returns npos and substr keeps it whole.
    for (const std::string& command : sent) headers.push_back(command.substr(0, command.find(' ')));
    return headers;
}

// Each row opens its own driver on a reset fake and compares the whole command sequence of
// Initialize(1). The old status settings are queried before the new ones are written, so the saved
// fields hold the instrument's answers and not the values just sent.
TEST_F(CoreFakeTest, InitializeReadsOptionsSetsTheStatusFiltersAndResetsIntegration)
{
    struct Case
    {
        const char* name;
        const char* pszOptions;
        const char* pszQueueMessages;
        // Answers to successive :INTEG:STAT? queries; a running integration needs two, because the
        // driver stops it and asks again.
        std::vector<const char*> integStates;
        int nSensor;
        bool bHarmonics;
        int nDAChannels;
        const char* pszFilt2;  // answered; an answer that names no filter keeps the saved one (1)
        int nSavedFilt2;
        std::vector<std::string> tail;  // after the status queries and the filters
    };
    // The integration states end differently: STAR is stopped, asked again and then reset, STOP is
    // only reset, and RES needs nothing more. Among the options, EX1 and EX2 give sensor 1 and 2,
    // EX3 gives 0, and DA12 gives 12 channels.
    static const Case cases[] = {
        {"running integration, queue messages off", "C1,C7,EX2,G5", "0", {"STAR", "STOP"}, 2, true, 0, "BOTH", 2,
         {":STAT:QMES ON", ":STAT:ERR?", "*CLS", ":INTEG:STAT?", ":INTEG:STOP", ":INTEG:STAT?", ":INTEG:RES"}},
        {"reset integration, queue messages on", "C2,EX1,DA12", "1", {"RES"}, 1, false, 12, "RISE", 0,
         {":STAT:ERR?", "*CLS", ":INTEG:STAT?"}},
        {"stopped integration, unknown sensor", "EX3,DA4", "1", {"STOP"}, 0, false, 4, "SOMETIMES", 1,
         {":STAT:ERR?", "*CLS", ":INTEG:STAT?", ":INTEG:RES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        Answer("*IDN?", "VQ,VQ51N,S123,1.01");
        Answer("*OPT?", c.pszOptions);
        Answer(":STAT:EESE?", "5");
        Answer(":STAT:FILT1?", "NEV");
        Answer(":STAT:FILT2?", c.pszFilt2);
        Answer(":STAT:QMES?", c.pszQueueMessages);
        Answer(":STAT:ERR?", "0,\"No error\"");
        // One-shot answers are used up in the order they were queued, so the second query can
        // report STOP after the first reported STAR.
        for (const char* pszState : c.integStates) vxlfake::OnceOnCommand(":INTEG:STAT?", vxlfake::Text(std::string(pszState) + "\n"));
        CEqVQ51 driver(4);
        ASSERT_EQ(OpenOnFake(driver), 0);
        // Non-zero values in a normal and a list slot make it visible that Initialize(1) clears
        // them.
        driver.m_Numeric.m_NormItems[4] = {1, 2, 3};
        driver.m_Numeric.m_ListItems[63] = {4, 5, 6};
        // Seeded so that the answer SOMETIMES, which names no filter, has a known value to leave
        // in place.
        driver.m_nSavedFilt2 = 1;
        Mark();
        EXPECT_EQ(driver.Initialize(1), 0);
        std::vector<std::string> expected = {"*IDN?", "*OPT?", ":STAT:EESE?", ":STAT:FILT1?", ":STAT:FILT2?", ":STAT:QMES?",
                                             ":STAT:EESE 3", ":STAT:FILT1 FALL", ":STAT:FILT2 FALL"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(WithoutHold(Sent()), expected);
        EXPECT_EQ(driver.m_nSavedEese, 5);
        EXPECT_EQ(driver.m_nSavedFilt1, 3);
        EXPECT_EQ(driver.m_nSavedFilt2, c.nSavedFilt2);
        EXPECT_EQ(driver.m_nSensorOption, c.nSensor);
        EXPECT_EQ(driver.HasHarmonics(), c.bHarmonics);
        EXPECT_EQ(driver.GetDAChannelCount(), c.nDAChannels);
        EXPECT_EQ(driver.m_Utility.m_bNEdition, 1);
        EXPECT_EQ(driver.m_Numeric.m_NormItems[4].m_nOrder, 0);
        EXPECT_EQ(driver.m_Numeric.m_ListItems[63].m_nFunction, 0);
    }
}

// No answer is scripted for :STAT:FILT1?, so that query fails; Initialize returns 1 and sends
// nothing further, which leaves the status settings unwritten.
TEST_F(CoreFakeTest, InitializeStopsAtAFailedStatusQueryAndKeepsItemsWithoutReset)
{
    Answer("*IDN?", "VQ,VQ51,S123,1.01");
    Answer("*OPT?", "G5");
    Answer(":STAT:EESE?", "0");
    m_driver.m_Numeric.m_NormItems[4] = {1, 2, 3};
    EXPECT_EQ(m_driver.Initialize(0), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"*IDN?", "*OPT?", ":STAT:EESE?", ":STAT:FILT1?"}));
    EXPECT_TRUE(LogHas("[CEqVQ51::Initialize]\t(Error      )\tException\t:STAT:FILT1? Error\r\n"));
    // Initialize(0) leaves the seeded item alone, where Initialize(1) in the test above set its
    // order to 0.
    EXPECT_EQ(m_driver.m_Numeric.m_NormItems[4].m_nOrder, 3);
    EXPECT_EQ(m_driver.m_Utility.m_bNEdition, 0);
}

TEST_F(CoreFakeTest, InitializeSettingPlacesTrendTimeAndListItems)
{
    struct Case
    {
        const char* name;
        bool bHarmonics;
        // Eight :NUM:LIST:ITEM commands plus the closing :NUM:LIST:NUM make nine.
        size_t nListCommands;
    };
    static const Case cases[] = {{"without harmonics", false, 0}, {"with harmonics", true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver.m_bHarmonicsOption = c.bHarmonics;
        TrendSetting& trend = m_pApp->m_ConfigData.m_ViewSetting.m_Trend;
        trend.m_nFunction[3] = 14;
        trend.m_nElement[3] = 2;  // no such element on a VQ51
        trend.m_nOrder[3] = 0;
        Mark();
        EXPECT_EQ(m_driver.InitializeSetting(), 0);
        std::vector<std::string> expected = {":NUM:NORM:NUM"};
        // Fifteen trend items follow the item count, so the list commands begin at index 16 and
        // list item 6 is at 16 + 5.
        for (int n = 201; n <= 215; ++n) expected.push_back(":NUM:NORM:ITEM" + std::to_string(n));
        std::vector<std::string> headers = Headers(Sent());
        ASSERT_EQ(headers.size(), expected.size() + c.nListCommands);
        EXPECT_EQ(std::vector<std::string>(headers.begin(), headers.begin() + expected.size()), expected);
        EXPECT_EQ(Sent()[0], ":NUM:NORM:NUM 255");
        EXPECT_EQ(Sent()[15], ":NUM:NORM:ITEM215 TIME");
        // Trend channel 3 lands in item 201 + 3 = 204. As element 2 does not exist here, element 1
        // is sent and the cache holds index 0.
        EXPECT_EQ(Sent()[4], ":NUM:NORM:ITEM204 P,1,Total");
        if (c.bHarmonics) {
            EXPECT_EQ(Sent()[16 + 5], ":NUM:LIST:ITEM6 UHDF,1");
            EXPECT_EQ(Sent().back(), ":NUM:LIST:NUM 8");
        }
        EXPECT_EQ(m_driver.m_nTrendItemTop, 201);
        // The list layout is cached in both rows, even when no list command was sent.
        EXPECT_EQ(m_driver.m_Numeric.m_nListNum, 8);
        EXPECT_EQ(m_driver.m_Numeric.m_ListItems[7].m_nFunction, 7);
        EXPECT_EQ(m_driver.m_Numeric.m_ListItems[7].m_nOrder, -1);
        EXPECT_EQ(m_driver.m_Numeric.m_NormItems[203].m_nElement, 0);
        EXPECT_EQ(m_driver.m_Numeric.m_NormItems[214].m_nFunction, 28);
    }
}

// The bad function in channel 0 and the bad order in channel 6 drop items 201 and 201 + 6 = 207.
// The other thirteen are still sent, and the call still returns 0.
TEST_F(CoreFakeTest, InitializeSettingSkipsOnlyATrendChannelItCannotFormat)
{
    m_driver.m_bHarmonicsOption = true;
    TrendSetting& trend = m_pApp->m_ConfigData.m_ViewSetting.m_Trend;
    trend.m_nFunction[0] = 999;  // no such function
    trend.m_nFunction[6] = 14;
    trend.m_nOrder[6] = 999;     // no such order
    m_driver.m_Numeric.m_NormItems[200] = {1, 0, 0};
    EXPECT_EQ(m_driver.InitializeSetting(), 0);
    std::vector<std::string> items;
    // ":NUM:NORM:ITEM" has 14 characters, so substr(14) leaves just the item number.
    for (const std::string& header : Headers(Sent()))
        if (header.rfind(":NUM:NORM:ITEM", 0) == 0) items.push_back(header.substr(14));
    std::vector<std::string> expected;
    for (int n = 202; n <= 215; ++n)
        if (n != 207) expected.push_back(std::to_string(n));
    EXPECT_EQ(items, expected);
    EXPECT_EQ(Sent().back(), ":NUM:LIST:NUM 8");
    EXPECT_EQ(m_driver.m_Numeric.m_NormItems[200].m_nFunction, 1);  // the cache keeps what the instrument has
    EXPECT_TRUE(LogHas("Trend Item201 skipped"));
    EXPECT_TRUE(LogHas("Trend Item207 skipped"));
}

// Trend channel n is item 201 + n and cache slot 200 + n, but only once InitializeSetting has
// placed the trend items; before that the reset returns 1 without sending.
TEST_F(CoreFakeTest, TrendItemResetWaitsForTheTrendItems)
{
    EXPECT_EQ(m_driver.ResetTrendParam(0, 1, 0, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_driver.InitializeSetting(), 0);
    Mark();
    EXPECT_EQ(m_driver.ResetTrendParam(2, 1, 0, 0), 0);
    EXPECT_EQ(Headers(Sent()), (std::vector<std::string>{":NUM:NORM:ITEM203"}));
    EXPECT_EQ(m_driver.m_Numeric.m_NormItems[202].m_nFunction, 1);
    Mark();
    // Channel 14 would be item 215, which holds TIME, so it is refused like a negative channel.
    EXPECT_EQ(m_driver.ResetTrendParam(14, 1, 0, 0), 1);
    EXPECT_EQ(m_driver.ResetTrendParam(-1, 1, 0, 0), 1);
    EXPECT_TRUE(Sent().empty());
}

// A copy of 3 items against a count of 255 is not written, yet Save returns 0 and leaves a log
// line. The timeout is set to 10 once in both rows.
TEST_F(CoreFakeTest, SaveWritesBackOnlyACompleteSavedLayout)
{
    struct Case
    {
        const char* name;
        size_t nSaved;
        size_t nSent;
    };
    static const Case cases[] = {{"incomplete copy: nothing", 3, 0}, {"complete copy: every item in order", 255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver.m_Numeric.m_nNormNum = 255;
        m_driver.m_Numeric.m_SavedNormItems.assign(c.nSaved, CEqVQ51::NumericItem{0, 0, 0});
        Mark();
        EXPECT_EQ(m_driver.Save(), 0);
        std::vector<std::string> expected;
        for (size_t n = 1; n <= c.nSent; ++n) expected.push_back(":NUM:NORM:ITEM" + std::to_string(n));
        EXPECT_EQ(Headers(Sent()), expected);
        if (c.nSent) {
            EXPECT_EQ(Sent()[0], ":NUM:NORM:ITEM1 U,1,Total");
        }
        const std::vector<vxlfake::Call> timeouts = CallsOf("VxlSetTimeout", m_nMark);
        ASSERT_EQ(timeouts.size(), 1u);
        EXPECT_EQ(timeouts[0].a, 10);
    }
    EXPECT_TRUE(LogHas("Saved items incomplete"));
}

TEST_F(CoreFakeTest, ModelFactsAndObservationRange)
{
    struct Case
    {
        int nModelCode;
        int nMaximum;
    };
    static const Case cases[] = {{0, 5000}, {2, 5000}, {4, 20000}, {6, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nModelCode);
        CEqVQ51 driver(c.nModelCode);
        int nMinimum = 0, nMaximum = 0;
        driver.GetWaveObserveRange(&nMinimum, &nMaximum);
        EXPECT_EQ(nMinimum, 10);
        EXPECT_EQ(nMaximum, c.nMaximum);
        EXPECT_EQ(driver.GetElementCount(), 1);
        EXPECT_EQ(driver.GetMaxHarmonicOrder(), 50);
        EXPECT_EQ(driver.GetDisplayCount(), 4);
        EXPECT_EQ(driver.GetFileCount(), 4);
        // The driver is only constructed here, so no option answer has been read and both option
        // checks are false.
        EXPECT_FALSE(driver.HasDAOutput());
        EXPECT_FALSE(driver.HasExternalSensor());
        EXPECT_TRUE(driver.HasElement(0));
        EXPECT_FALSE(driver.HasElement(1));
    }
}

} // namespace
