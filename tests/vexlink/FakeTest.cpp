// The scripted stand-in does what driver tests will rely on. It is linked into its own program
// (vexlink_fake_tests), since it defines the same functions as the DLL.
#include "vexlink/VxlFake.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a freshly reset fake and one open Ethernet id in `m_id`.
class Fake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The script and the call record are reached through free functions, so they outlive a
        // single test and have to be cleared here. Reset comes before the open: the first test
        // expects VxlInitialize as the first recorded call.
        vxlfake::Reset();
        ASSERT_EQ(VxlInitialize(VXL_WIRE_ETHER, "10.0.0.5", &m_id), VXL_OK);
    }
    int m_id = -1;
};

TEST_F(Fake, AnswersByRuleAndRecordsCalls)
{
    vxlfake::OnCommand("*IDN?", vxlfake::Text("VQ,VQ51,1,F1.00\n"));
    // The one-time answer is registered after the standing rule and still wins once; the second
    // "*IDN?" falls back to the standing rule.
    vxlfake::OnceOnCommand("*IDN?", vxlfake::Text("FIRST\n"));
    char buffer[64];
    int count = 0;
    for (const char* expected : {"FIRST\n", "VQ,VQ51,1,F1.00\n"}) {
        ASSERT_EQ(VxlSend(m_id, "*IDN?"), VXL_OK);
        ASSERT_EQ(VxlReceive(m_id, buffer, sizeof buffer, &count), VXL_OK);
        EXPECT_EQ(std::string(buffer, count), expected);
    }
    // A command without a rule is still accepted and recorded; only the receive after it fails,
    // with a timeout.
    ASSERT_EQ(VxlSend(m_id, ":UNKNOWN?"), VXL_OK);
    EXPECT_EQ(VxlReceive(m_id, buffer, sizeof buffer, &count), VXL_ERR_TIMEOUT);
    EXPECT_EQ(vxlfake::Sent(), (std::vector<std::string>{"*IDN?", "*IDN?", ":UNKNOWN?"}));
    const std::vector<vxlfake::Call> calls = vxlfake::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().function, "VxlInitialize");
    EXPECT_EQ(calls.front().a, VXL_WIRE_ETHER);
    EXPECT_EQ(calls.front().text, "10.0.0.5");
    EXPECT_EQ(calls.front().id, m_id);
}

TEST_F(Fake, ForcedResultsPerAttempt)
{
    // One forced result is used up per call. The list holds three, so the fourth send is back to
    // the normal VXL_OK.
    vxlfake::ForceResults("VxlSend", {VXL_ERR_IO, VXL_ERR_TIMEOUT, VXL_OK});
    vxlfake::SetLastError(VXL_ERR_CLOSED);
    EXPECT_EQ(VxlSend(m_id, ":HOLD 1"), VXL_ERR_IO);
    EXPECT_EQ(VxlSend(m_id, ":HOLD 1"), VXL_ERR_TIMEOUT);
    EXPECT_EQ(VxlSend(m_id, ":HOLD 1"), VXL_OK);
    EXPECT_EQ(VxlSend(m_id, ":HOLD 1"), VXL_OK);
    EXPECT_EQ(VxlGetLastError(m_id), VXL_ERR_CLOSED);
}

TEST_F(Fake, BlocksInChosenPiecesAndShortBlocks)
{
    struct Case
    {
        const char* name;
        vxlfake::Reply reply;
        int length;
        std::vector<int> pieceSizes;
    };
    // The expected pieces count the terminator: 12 data bytes + 1 = 13 = 5 + 8, the short block
    // gives 8 + 1 = 9, and an empty block gives just 1. With no piece sizes chosen, the rest
    // arrives in one read.
    const Case cases[] = {
        {"12 bytes in two pieces", vxlfake::Block("abcdefghijkl", {5, 8}), 12, {5, 8}},
        {"announced 12, only 8 come", vxlfake::Block("abcdefgh", {}, 12), 12, {9}},
        {"zero length", vxlfake::Block("", {}, 0), 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::OnceOnCommand(":NUM:VAL?", c.reply);
        ASSERT_EQ(VxlSend(m_id, ":NUM:VAL?"), VXL_OK);
        int length = -1;
        ASSERT_EQ(VxlReceiveBlockHeader(m_id, &length), VXL_OK);
        EXPECT_EQ(length, c.length);
        std::vector<char> buffer(length + 1);
        std::vector<int> pieces;
        int position = 0;
        int end = 0;
        // The end flag closes the loop, not the byte count: the short block stops after 9 of the
        // 13 bytes there is room for.
        while (!end) {
            int read = 0;
            ASSERT_EQ(VxlReceiveBlockData(m_id, buffer.data() + position, length + 1 - position, &read, &end), VXL_OK);
            pieces.push_back(read);
            position += read;
        }
        EXPECT_EQ(pieces, c.pieceSizes);
    }
}

TEST_F(Fake, SearchListsAndSerialNumbers)
{
    vxlfake::SetSearchList(VXL_WIRE_USBTMC, {"FAKEUSB::91K000001", "FAKEUSB::91K000002"});
    char list[VXL_LIST_MAX][VXL_ADDRESS_SIZE];
    int count = 0;
    ASSERT_EQ(VxlSearchDevices(VXL_WIRE_USBTMC, list, VXL_LIST_MAX, &count, nullptr), VXL_OK);
    ASSERT_EQ(count, 2);
    char serial[256];
    // Decoding keeps what follows "::", and encoding the serial number must give back the listed
    // address.
    ASSERT_EQ(VxlDecodeSerialNumber(serial, sizeof serial, list[1]), VXL_OK);
    EXPECT_STREQ(serial, "91K000002");
    char address[256];
    ASSERT_EQ(VxlEncodeSerialNumber(address, sizeof address, "91K000002"), VXL_OK);
    EXPECT_STREQ(address, list[1]);
}

} // namespace
