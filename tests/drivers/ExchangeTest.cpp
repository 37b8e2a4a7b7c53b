// Commands, answers and binary blocks through the exchange layer, against the scripted fake:
// retries and the retry notice, answer trimming, block framing and hostile block headers.
#include <cstring>
#include <functional>

#include "FakeFixture.h"

namespace {

// Big-endian IEEE 754 singles, as the instruments send them.
std::string BigEndianFloats(std::initializer_list<float> values)
{
    // Shifting from the high byte down gives the same byte order on any host. For example 1.0f has
    // the bits 0x3F800000 and is sent as 3F 80 00 00.
    std::string bytes;
    for (const float value : values) {
        UINT32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
    }
    return bytes;
}

using ExchangeTest = OpenDriverTest;

// Follows an answer from the wire to the caller's string, the driver's buffer and the log. All
// three must show the text without its terminator.
TEST_F(ExchangeTest, AnswersLoseTheirTerminatorAndAreLoggedWithTheSerial)
{
    struct Case
    {
        const char* name;
        const char* pszReply;
        const wchar_t* pszAnswer;
    };
    // The last character is cut whatever it is, so a lone "X" becomes empty just as a lone line
    // feed would. An empty answer stays empty and still counts as success.
    static const Case cases[] = {
        {"line", "1.5E+00\n", L"1.5E+00"},
        {"one character", "X", L""},
        {"empty", "", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::OnceOnCommand(":RATE?", vxlfake::Text(c.pszReply));
        // Starts with old text to prove that an empty answer overwrites the caller's string.
        CString strAnswer = L"stale";
        EXPECT_EQ(CEquipment::Query(&m_driver, m_driver.m_nDeviceId, L":RATE?", strAnswer), 0);
        EXPECT_EQ(strAnswer, c.pszAnswer);
        EXPECT_STREQ(m_driver.m_szBuffer, c.pszAnswer);
    }
    const std::string log = LogText();
    EXPECT_NE(log.find("SN77[CEquipment::SendData]\t(Information)\tVxlSend\t:RATE?\r\n"), std::string::npos);
    EXPECT_NE(log.find("SN77[CEquipment::ReceiveAsciiData]\t(Information)\tVxlReceive\t1.5E+00\r\n"), std::string::npos);

    EXPECT_EQ(CEquipment::Set(&m_driver, m_driver.m_nDeviceId, L":HOLD ON"), 0);
    EXPECT_EQ(SentSince(m_nMark).back(), ":HOLD ON");
    // The buffer is shared by both directions: after a query it holds the answer, after a Set the
    // command just sent.
    EXPECT_STREQ(m_driver.m_szBuffer, L":HOLD ON");
}

// The quiet flag outlasts a Set but is cleared by the next query. The clearing has to come after
// the answer is read, since neither the query nor its answer may show up in the log.
TEST_F(ExchangeTest, QuietExchangesWriteNoTrafficLinesAndQueryEndsTheQuiet)
{
    vxlfake::OnCommand(":SECRET?", vxlfake::Text("42\n"));
    m_driver.m_bQuiet = 1;
    EXPECT_EQ(CEquipment::Set(&m_driver, m_driver.m_nDeviceId, L":QUIET"), 0);
    EXPECT_TRUE(m_driver.m_bQuiet);
    CString strAnswer;
    DWORD dwElapsed = 99;
    EXPECT_EQ(CEquipment::QueryEx(&m_driver, m_driver.m_nDeviceId, L":SECRET?", strAnswer, &dwElapsed), 0);
    EXPECT_EQ(strAnswer, L"42");
    EXPECT_FALSE(m_driver.m_bQuiet);
    const std::string log = LogText();
    EXPECT_EQ(log.find(":QUIET"), std::string::npos);
    EXPECT_EQ(log.find(":SECRET?"), std::string::npos);
    EXPECT_EQ(log.find("\t42\r\n"), std::string::npos);
}

// Runs the exchange functions against refused sends and a missing answer. Only an exchange that
// finally fails posts a notice to the main window, and the notice carries the number of attempts
// made.
TEST_F(ExchangeTest, FailedExchangesRetryThenNotifyTheMainWindow)
{
    struct Case
    {
        const char* name;
        BYTE bRetry;
        std::function<int(CEqStub&)> exchange;
        // Results for successive VxlSend calls, where 0 means accepted. Once the list is used up,
        // sends behave normally again.
        std::vector<int> sendResults;
        int nResult;
        size_t nSends;
        std::vector<LPARAM> notices;
        const char* pszLog;  // the failure line, or nothing on success
    };
    const auto query = [](CEqStub& driver) {
        CString strAnswer;
        return CEquipment::Query(&driver, driver.m_nDeviceId, L":RATE?", strAnswer);
    };
    const auto queryEx = [](CEqStub& driver) {
        CString strAnswer;
        // Preset to a nonzero value to show that a failed timed query reports 0 rather than
        // leaving the caller's variable alone.
        DWORD dwElapsed = 77;
        const int nResult = CEquipment::QueryEx(&driver, driver.m_nDeviceId, L":RATE?", strAnswer, &dwElapsed);
        EXPECT_EQ(dwElapsed, 0u);
        return nResult;
    };
    const auto set = [](CEqStub& driver) { return CEquipment::Set(&driver, driver.m_nDeviceId, L":RATE 1"); };
    // No answer is scripted for this command, so the send succeeds and the receive fails.
    const auto silent = [](CEqStub& driver) {
        CString strAnswer;
        return CEquipment::Query(&driver, driver.m_nDeviceId, L":NOANSWER?", strAnswer);
    };
    // Retry flag 0 allows one attempt and flag 1 allows ten. With {9, 9, 0} the third send is
    // accepted, giving three sends and no notice. In the last row the command goes out once and
    // only the receive is repeated, so one send stands beside a notice of 10.
    const Case cases[] = {
        {"one attempt during a search", 0, query, {9}, 1, 1, {1}, "[CEquipment::Query]\t(Error      )\tException\tQuery : SendData Error"},
        {"succeeds at the third attempt", 1, set, {9, 9, 0}, 0, 3, {}, nullptr},
        {"ten attempts", 1, set, std::vector<int>(10, 9), 1, 10, {10}, "[CEquipment::Set]\t(Error      )\tException\tSet : SendData Error"},
        {"timed query", 0, queryEx, {9}, 1, 1, {1}, "[CEquipment::QueryEx]\t(Error      )\tException\tQueryEx : SendData Error"},
        {"no answer", 1, silent, {}, 1, 1, {10}, "[CEquipment::Query]\t(Error      )\tException\tReceiveAsciiData : VxlReceive Error"},
    };
    vxlfake::OnCommand(":RATE?", vxlfake::Text("1\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bSendRetry = c.bRetry;
        const size_t nMark = CallMark();
        vxlfake::ForceResults("VxlSend", c.sendResults);
        EXPECT_EQ(c.exchange(m_driver), c.nResult);
        EXPECT_EQ(CallsOf("VxlSend", nMark).size(), c.nSends);
        // Reading the notices also empties the queue, so the next case starts with none.
        EXPECT_EQ(RetryNotices(), c.notices);
        const std::string log = LogText();
        if (c.pszLog) {
            EXPECT_NE(log.find(c.pszLog), std::string::npos);
        }
    }
    const std::string log = LogText();
    EXPECT_NE(log.find("SN77[CEquipment::SendData]\t(Debug      )\tVxlSend Retry(1)\t\r\n"), std::string::npos);
    EXPECT_NE(log.find("SN77[CEquipment::SendData]\t(Debug      )\tVxlSend Retry(10)\t\r\n"), std::string::npos);
    EXPECT_NE(log.find("[CEquipment::SendData]\t(Debug      )\tError\tVxlGetLastError("), std::string::npos);
    // The receive loop logs its retries with the same "VxlSend Retry" wording as the send loop,
    // and only the function name in front tells them apart.
    EXPECT_NE(log.find("[CEquipment::ReceiveAsciiData]\t(Information)\tVxlSend Retry(10)\t\r\n"), std::string::npos);
}

// A shortened command could mean something else to the instrument, so one that does not fit is
// refused before anything is sent. The limit is 8191 characters: the colon plus 8190 letters
// passes, and one letter more fails.
TEST_F(ExchangeTest, ACommandBeyondTheBufferIsRefusedNotCut)
{
    const CString strFits = L":" + CString(std::wstring(8190, L'A').c_str());
    const CString strTooLong = strFits + L"B";
    struct Case
    {
        const char* name;
        // Only refers to the strings declared above, which must therefore outlive the table.
        const CString& strCommand;
        int nResult;
    };
    const Case cases[] = {{"8191 characters", strFits, 0}, {"8192 characters", strTooLong, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t nMark = CallMark();
        EXPECT_EQ(CEquipment::Set(&m_driver, m_driver.m_nDeviceId, c.strCommand), c.nResult);
        const std::vector<std::string> sent = SentSince(m_nMark);
        EXPECT_EQ(CallsOf("VxlSend", nMark).size(), c.nResult == 0 ? 1u : 0u);
        if (c.nResult == 0) {
            EXPECT_EQ(sent.back(), ToAnsi(c.strCommand));
        }
    }
    // The refusal is logged and returned as a failure, but unlike a failed send it posts no retry
    // notice.
    EXPECT_TRUE(RetryNotices().empty());
    EXPECT_NE(LogText().find("[CEquipment::Set]\t(Error      )\tException\tSet : SendData Error"), std::string::npos);
}

// A block is handed over only if its header is plausible and all the announced bytes arrive. On
// failure the caller's values are zeroed, so no part of a broken block can pass for data.
TEST_F(ExchangeTest, BlocksAreReadWholeOrRefused)
{
    struct Case
    {
        const char* name;
        vxlfake::Reply reply;
        size_t nValues;
        // Zero means no limit. A limit of 8 bytes yields two floats of 4 bytes each.
        int nMaxBytes;
        int nResult;
        std::vector<float> expected;
        const char* pszFailure;  // the ReceiveBin failure, or nothing
    };
    const std::string twelve = BigEndianFloats({1.0f, -2.5f, 1.0e-3f});
    // The braces after the data give the sizes of the pieces delivered, and the last argument
    // replaces the announced length. The short block announces 12 bytes and holds 8, and {4, 0}
    // delivers four bytes and then nothing.
    const Case cases[] = {
        {"two pieces", vxlfake::Block(twelve, {5, 7}), 3, 0, 0, {1.0f, -2.5f, 1.0e-3f}, nullptr},
        {"caller takes two values", vxlfake::Block(twelve), 2, 0, 0, {1.0f, -2.5f}, nullptr},
        {"byte limit", vxlfake::Block(twelve), 3, 8, 0, {1.0f, -2.5f, 7.0f}, nullptr},
        {"caller takes nothing", vxlfake::Block(twelve), 0, 0, 0, {}, nullptr},
        {"zero length", vxlfake::Block("", {}, 0), 3, 0, 1, {0, 0, 0}, "VxlReceiveBlockHeader Length Error"},
        {"absurd length", vxlfake::Block(twelve, {}, 400000000), 3, 0, 1, {0, 0, 0},
         "VxlReceiveBlockHeader Length Error"},
        {"short block", vxlfake::Block(BigEndianFloats({1.0f, 2.0f}), {}, 12), 3, 0, 1, {0, 0, 0},
         "VxlReceiveBlockData Error"},
        {"peer stops sending", vxlfake::Block(twelve, {4, 0}), 3, 0, 1, {0, 0, 0}, "VxlReceiveBlockData Error"},
        {"no block", vxlfake::Text("0\n"), 3, 0, 1, {0, 0, 0}, "VxlReceiveBlockHeader Error"},
    };
    g_bSendRetry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::OnceOnCommand(":NUM:NORM:VAL?", c.reply);
        // The value 7 marks entries that were not written. It survives in the third place when the
        // byte limit stops after two values, whereas a failure replaces it with 0.
        std::vector<float> values(c.nValues, 7.0f);
        EXPECT_EQ(CEquipment::GetBin(&m_driver, L":NUM:NORM:VAL?", values, c.nMaxBytes), c.nResult);
        EXPECT_EQ(values, c.expected);
        const std::string log = LogText();
        if (c.pszFailure) {
            EXPECT_NE(log.find(std::string("[CEquipment::ReceiveBin]\t(Error      )\tException\tReceiveBin : ") +
                               c.pszFailure + "\r\n"),
                      std::string::npos);
            EXPECT_NE(log.find("[CEquipment::GetBin]\t(Error      )\tException\tGetBin : GetBin Error"),
                      std::string::npos);
            // With retries off a failed block counts as one attempt. Reading the notice here also
            // removes it before the next case.
            EXPECT_EQ(RetryNotices(), std::vector<LPARAM>{1});
        }
    }
    // The first read asks for 13 bytes, one more than the 12 of data, and gets 5. The second
    // starts at position 5, asks for the remaining 8 and gets 7, which completes the data.
    const std::string log = LogText();
    EXPECT_NE(log.find("[CEquipment::ReceiveBin]\t(Debug      )\tVxlReceiveBlockData\tBufPos=0 RequestSize=13 ReadSize=5 End=0"),
              std::string::npos);
    EXPECT_NE(log.find("BufPos=5 RequestSize=8 ReadSize=7 End=0"), std::string::npos);
    EXPECT_NE(log.find("[CEquipment::ReceiveBin]\t(Debug      )\tConvert End\t\r\n"), std::string::npos);
    EXPECT_NE(log.find("[CEquipment::ReceiveBin]\t(Debug      )\tError\tVxlGetLastError("), std::string::npos);
}

TEST_F(ExchangeTest, BlockReadRetriesWithZeroedValues)
{
    // The one-time reply is used before the standing one, so the first attempt meets a zero-length
    // block and the second a good one.
    vxlfake::OnceOnCommand(":WAV:SEND?", vxlfake::Block("", {}, 0));
    vxlfake::OnCommand(":WAV:SEND?", vxlfake::Block(BigEndianFloats({3.0f, 4.0f})));
    std::vector<float> values(2, 9.0f);
    EXPECT_EQ(CEquipment::GetBin(&m_driver, L":WAV:SEND?", values, 0), 0);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 4.0f}));
    // A block retry repeats the whole exchange including the command, unlike a text query, which
    // only repeats the receive when an answer is missing.
    EXPECT_EQ(SentSince(m_nMark), (std::vector<std::string>{":WAV:SEND?", ":WAV:SEND?"}));
    EXPECT_TRUE(LogHas("[CEquipment::GetBin]\t(Debug      )\tVxlSend Retry(1)\t\r\n"));
    EXPECT_TRUE(RetryNotices().empty());
}

} // namespace
