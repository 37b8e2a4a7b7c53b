// RS-232 against a scripted instrument on a pseudo-terminal mapped to a COM port of the Wine
// prefix; the test "vexlink_serial" (with-serial-instrument.sh) sets that up and names the port in VXL_TEST_COM.
#include "vexlink/vexlink.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class Serial : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* port = std::getenv("VXL_TEST_COM");
        if (!port) {
            GTEST_SKIP() << "no COM port mapped to a pseudo-terminal (the vexlink_serial test maps one)";
        }
        // 38400 bit/s (code 5), no parity, RTS/CTS: the form the drivers open.
        m_address = std::string(port) + ",5,0,2";
        Open(m_address);
    }
    void TearDown() override
    {
        if (m_id >= 0) {
            EXPECT_EQ(VxlFinish(m_id), VXL_OK);
        }
    }

    void Open(const std::string& address)
    {
        ASSERT_EQ(VxlInitialize(VXL_WIRE_RS232, address.c_str(), &m_id), VXL_OK);
        ASSERT_EQ(VxlSetTerm(m_id, VXL_TERM_LF, 1), VXL_OK);
        ASSERT_EQ(VxlSetTimeout(m_id, 10), VXL_OK);
    }
    void Finish()
    {
        EXPECT_EQ(VxlFinish(m_id), VXL_OK);
        m_id = -1;
    }

    std::string Query(const char* command, int* result)
    {
        char buffer[256];
        int count = 0;
        *result = VxlSend(m_id, command);
        if (*result == VXL_OK)
            *result = VxlReceive(m_id, buffer, sizeof buffer, &count);
        return std::string(buffer, count);
    }

    std::string m_address;
    int m_id = -1;
};

TEST_F(Serial, QueriesAnswerOverThePort)
{
    struct Case
    {
        const char* command;
        int result;
        const char* answer;
    };
    const Case cases[] = {
        {"*IDN?", VXL_OK, "VQ,VQ51,SERIAL01,F1.00\n"},
        {":INP:MODE?", VXL_OK, "=:INP:MODE?\n"},
        {":QUIET?", VXL_ERR_TIMEOUT, ""},
        {"*IDN?", VXL_OK, "VQ,VQ51,SERIAL01,F1.00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        int result = -1;
        EXPECT_EQ(Query(c.command, &result), c.answer);
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(VxlSetRen(m_id, 1), VXL_OK);
}

TEST_F(Serial, BlockOverThePort)
{
    ASSERT_EQ(VxlSend(m_id, ":BLK?"), VXL_OK);
    int length = 0;
    ASSERT_EQ(VxlReceiveBlockHeader(m_id, &length), VXL_OK);
    ASSERT_EQ(length, 5);
    char data[6];
    int position = 0;
    int end = 0;
    while (!end) {
        int read = 0;
        ASSERT_EQ(VxlReceiveBlockData(m_id, data + position, 6 - position, &read, &end), VXL_OK);
        position += read;
    }
    EXPECT_EQ(std::string(data, position), "abcde\n");
}

TEST_F(Serial, PortInUseIsNotOpenedTwice)
{
    int second = -1;
    EXPECT_EQ(VxlInitialize(VXL_WIRE_RS232, m_address.c_str(), &second), VXL_ERR_CONNECT);
    EXPECT_EQ(second, -1);
}

// The device holds up what the port sends: it sends XOFF, which the port heeds while it is opened
// for XON/XOFF (a pseudo-terminal has no CTS line to hold). A send then waits from its first byte
// on, and finishing must end that wait. Opened as the drivers open it, the port sends again and
// nothing of the held send reaches the device, so the cases after this one find it as before.
TEST_F(Serial, FinishEndsASendTheDeviceHoldsUp)
{
    const std::string xonXoff = m_address.substr(0, m_address.rfind(',') + 1) + "1";
    std::atomic<int> result{VXL_ERR_BAD_ID};
    // A sender that had not reached the port when the id was finished finds the id gone: the case
    // then runs again, as it was meant.
    for (int attempt = 0; attempt < 3 && result == VXL_ERR_BAD_ID; ++attempt) {
        SCOPED_TRACE(attempt);
        Finish();
        Open(xonXoff);
        int answered = -1;
        ASSERT_EQ(Query(":HOLD", &answered), "HELD\n");
        ASSERT_EQ(VxlSetTimeout(m_id, 600), VXL_OK);
        std::atomic<bool> sending{false};
        std::thread sender([&, id = m_id] {
            sending = true;
            result = VxlSend(id, ":LEAK?");
        });
        LoopbackPeer::WaitFor(sending);
        const ULONGLONG start = GetTickCount64();
        Finish();
        sender.join();
        EXPECT_LT(GetTickCount64() - start, 10000u);  // not the minute of the timeout
        Open(m_address);
    }
    EXPECT_EQ(result, VXL_ERR_CLOSED);
    int answered = -1;
    EXPECT_EQ(Query("*IDN?", &answered), "VQ,VQ51,SERIAL01,F1.00\n");
    EXPECT_EQ(answered, VXL_OK);
}

} // namespace
