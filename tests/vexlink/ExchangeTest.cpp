// The real library, through its import library, against scripted peers on 127.0.0.1.
#include "vexlink/vexlink.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// An open wire-8 connection to a peer, closed at the end of the test.
class Link
{
public:
    // Keeps the first failure: the terminator is set only on an opened connection. Tests check
    // Result() before they use the id.
    explicit Link(const LoopbackPeer& peer, int term = VXL_TERM_LF)
    {
        m_result = VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), &m_id);
        if (m_result == VXL_OK)
            m_result = VxlSetTerm(m_id, term, 1);
    }
    ~Link()
    {
        // The id decides, not the result, so a connection whose terminator could not be set is
        // finished as well.
        if (m_id >= 0)
            VxlFinish(m_id);
    }
    int Id() const { return m_id; }
    int Result() const { return m_result; }

    int Receive(std::string* answer)
    {
        char buffer[8192];
        int count = 0;
        const int result = VxlReceive(m_id, buffer, sizeof buffer, &count);
        // The text is replaced on failure too, by as many bytes as the call reported; count starts
        // at 0 for a call that leaves it alone.
        answer->assign(buffer, count);
        return result;
    }

private:
    int m_id = -1;
    int m_result = VXL_OK;
};

// The -1 values mean that a call was not made or did not set its output; the tests expect
// dataResult -1 wherever the header failed.
struct BlockRead
{
    int headerResult = -1;
    int length = -1;
    int dataResult = -1;
    std::string bytes;
    bool end = false;
};

// Reads a block the way the drivers do: length + 1 bytes asked for, pieces until the end flag.
BlockRead ReadBlock(int id, int maxPiece = 0)
{
    BlockRead block;
    block.headerResult = VxlReceiveBlockHeader(id, &block.length);
    if (block.headerResult != VXL_OK)
        return block;
    // One byte more than the data, for the terminator that follows it.
    std::vector<char> buffer(block.length + 1);
    int position = 0;
    int end = 0;
    while (!end) {
        // With length 5 and maxPiece 2 there are 6 bytes to fetch; if each piece comes full, that
        // takes three calls of 2.
        int remaining = block.length + 1 - position;
        if (maxPiece > 0 && remaining > maxPiece)
            remaining = maxPiece;
        int read = 0;
        block.dataResult = VxlReceiveBlockData(id, buffer.data() + position, remaining, &read, &end);
        // An error ends the loop but keeps the bytes of the earlier successful calls; those of the
        // failing call are not counted.
        if (block.dataResult != VXL_OK)
            break;
        EXPECT_LE(read, remaining);
        position += read;
    }
    block.bytes.assign(buffer.data(), position);
    block.end = end != 0;
    return block;
}

TEST(Exchange, QueryAnswersAcrossTerminatorsAndSegments)
{
    struct Case
    {
        const char* name;
        int term;
        std::string commandOnWire;
        // Written one after another, so that an answer can reach the library in parts.
        std::vector<std::string> pieces;
        std::string answer;
    };
    const Case cases[] = {
        {"LF, one segment", VXL_TERM_LF, "*IDN?\n", {"VQ,VQ51,91K000001,F1.00\n"}, "VQ,VQ51,91K000001,F1.00\n"},
        {"LF, split in three segments", VXL_TERM_LF, "*IDN?\n", {"VQ,VQ5", "1,91K0000", "01,F1.00\n"},
         "VQ,VQ51,91K000001,F1.00\n"},
        {"LF, terminator alone in the last segment", VXL_TERM_LF, "*IDN?\n", {"1.5E+00", "\n"}, "1.5E+00\n"},
        {"CR LF", VXL_TERM_CRLF, "*IDN?\r\n", {"ANSWER\r", "\n"}, "ANSWER\r\n"},
        {"CR", VXL_TERM_CR, "*IDN?\r", {"ANSWER\r"}, "ANSWER\r"},
        {"empty answer", VXL_TERM_LF, "*IDN?\n", {"\n"}, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string received;
        LoopbackPeer peer([&](SOCKET s) {
            // Reads exactly the bytes of one message, whatever its terminator.
            char byte = 0;
            // The size is tested first, so no further recv waits once the message is complete:
            // "*IDN?\r\n" ends after 7 bytes.
            while (received.size() < c.commandOnWire.size() && recv(s, &byte, 1, 0) == 1)
                received += byte;
            LoopbackPeer::WritePieces(s, c.pieces, 20);
            // No second command comes; this read keeps the script from ending right after the
            // answer.
            LoopbackPeer::ReadLine(s);
        });
        // Declared after the peer and therefore destroyed before it: the connection closes while
        // the peer still exists. The other tests keep this order.
        Link link(peer, c.term);
        ASSERT_EQ(link.Result(), VXL_OK);
        EXPECT_EQ(VxlSetTimeout(link.Id(), 30), VXL_OK);
        ASSERT_EQ(VxlSend(link.Id(), "*IDN?"), VXL_OK);
        std::string answer;
        EXPECT_EQ(link.Receive(&answer), VXL_OK);
        EXPECT_EQ(answer, c.answer);
        // The peer has completed this text before it answers, so it is final once the answer has
        // arrived.
        EXPECT_EQ(received, c.commandOnWire);
    }
}

TEST(Exchange, AnswersStayInStepWithCommands)
{
    // The first answer comes with a stray second line, the third is too long for the buffer: the
    // answer after each still belongs to its own command.
    LoopbackPeer peer([](SOCKET s) {
        LoopbackPeer::ReadLine(s);
        LoopbackPeer::Write(s, "ONE\nSTRAY\n");
        Sleep(50);
        LoopbackPeer::ReadLine(s);
        LoopbackPeer::Write(s, "TWO\n");
        LoopbackPeer::ReadLine(s);
        LoopbackPeer::Write(s, std::string(100, 'x') + "\n");
        LoopbackPeer::ReadLine(s);
        LoopbackPeer::Write(s, "FOUR\n");
        LoopbackPeer::ReadLine(s);
    });
    Link link(peer);
    ASSERT_EQ(link.Result(), VXL_OK);
    std::string answer;
    ASSERT_EQ(VxlSend(link.Id(), "A?"), VXL_OK);
    EXPECT_EQ(link.Receive(&answer), VXL_OK);
    EXPECT_EQ(answer, "ONE\n");
    // STRAY is still unread at this point; it must be dropped, or it would be taken for the answer
    // to B?.
    ASSERT_EQ(VxlSend(link.Id(), "B?"), VXL_OK);
    EXPECT_EQ(link.Receive(&answer), VXL_OK);
    EXPECT_EQ(answer, "TWO\n");
    ASSERT_EQ(VxlSend(link.Id(), "C?"), VXL_OK);
    char small[16];
    int count = -1;
    // 101 bytes do not fit into 16. The rest of that line must not turn up as the answer to D?.
    EXPECT_EQ(VxlReceive(link.Id(), small, sizeof small, &count), VXL_ERR_OVERFLOW);
    EXPECT_EQ(VxlGetLastError(link.Id()), VXL_ERR_OVERFLOW);
    ASSERT_EQ(VxlSend(link.Id(), "D?"), VXL_OK);
    EXPECT_EQ(link.Receive(&answer), VXL_OK);
    EXPECT_EQ(answer, "FOUR\n");
}

TEST(Exchange, CommandWithLineBreakIsRefused)
{
    std::string received;
    // Set after received is filled; the test waits for it before it looks at the string, which the
    // peer's thread writes.
    std::atomic<bool> read{false};
    LoopbackPeer peer([&](SOCKET s) {
        received = LoopbackPeer::ReadLine(s);
        read = true;
    });
    Link link(peer);
    ASSERT_EQ(link.Result(), VXL_OK);
    EXPECT_EQ(VxlSend(link.Id(), ":HOLD 1\n*RST"), VXL_ERR_PARAM);
    // CR is refused as well, although this link ends its commands with LF.
    EXPECT_EQ(VxlSend(link.Id(), ":HOLD 1\r*RST"), VXL_ERR_PARAM);
    EXPECT_EQ(VxlSend(link.Id(), ":HOLD 1"), VXL_OK);
    LoopbackPeer::WaitFor(read);
    EXPECT_EQ(received, ":HOLD 1\n");
}

TEST(Exchange, TimeoutsEndTheOperation)
{
    // A peer that trickles one byte every 50 ms without a terminator: the whole answer must come
    // within the timeout, not each byte.
    std::atomic<bool> stop{false};
    LoopbackPeer peer([&](SOCKET s) {
        LoopbackPeer::ReadLine(s);
        while (!stop) {
            LoopbackPeer::Write(s, "x");
            Sleep(50);
        }
    });
    Link link(peer);
    ASSERT_EQ(link.Result(), VXL_OK);
    ASSERT_EQ(VxlSetTimeout(link.Id(), 5), VXL_OK);
    ASSERT_EQ(VxlSend(link.Id(), "*IDN?"), VXL_OK);
    std::string answer;
    EXPECT_EQ(link.Receive(&answer), VXL_ERR_TIMEOUT);
    EXPECT_EQ(VxlGetLastError(link.Id()), VXL_ERR_TIMEOUT);
    int length = 0;
    // What the peer sends is x, not the # that opens a block.
    EXPECT_EQ(VxlReceiveBlockHeader(link.Id(), &length), VXL_ERR_PROTOCOL);
    // Ends the peer's endless loop, without which its script would not return.
    stop = true;
}

TEST(Exchange, AnswerLateAfterTimeoutIsWholeOnTheNextReceive)
{
    // The rest of the answer comes once the first receive has given up, however slow the machine.
    std::atomic<bool> timedOut{false};
    LoopbackPeer peer([&](SOCKET s) {
        LoopbackPeer::ReadLine(s);
        LoopbackPeer::Write(s, "12.3");
        // The flag fixes the order: the second part is not sent before the first receive has timed
        // out.
        LoopbackPeer::WaitFor(timedOut);
        LoopbackPeer::Write(s, "45\n");
        LoopbackPeer::ReadLine(s);
    });
    Link link(peer);
    ASSERT_EQ(link.Result(), VXL_OK);
    ASSERT_EQ(VxlSetTimeout(link.Id(), 1), VXL_OK);
    ASSERT_EQ(VxlSend(link.Id(), ":NUM:VAL?"), VXL_OK);
    std::string answer;
    EXPECT_EQ(link.Receive(&answer), VXL_ERR_TIMEOUT);
    // The four bytes that came are not handed out, but they must not be lost either: the next
    // receive gives them joined with "45\n".
    EXPECT_EQ(answer, "");
    timedOut = true;
    // The first timeout was short to make the receive fail; the second gives the rest of the
    // answer more time.
    ASSERT_EQ(VxlSetTimeout(link.Id(), 20), VXL_OK);
    EXPECT_EQ(link.Receive(&answer), VXL_OK);
    EXPECT_EQ(answer, "12.345\n");
}

TEST(Exchange, DefiniteLengthBlocks)
{
    // Steps of 7 run through all 256 byte values before they repeat, so the data holds line feeds
    // (the first at index 38: 38 * 7 = 266, which is 10 in a byte), and a lost or shifted byte
    // shows in the comparison.
    const std::string data4k = [] {
        std::string d(4096, '\0');
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = static_cast<char>(i * 7);
        return d;
    }();
    struct Case
    {
        const char* name;
        std::vector<std::string> pieces;
        bool closeAfter;
        int maxPiece;
        int headerResult;
        // A failed header must set the length to 0; ReadBlock starts it at -1, so an untouched
        // output would be noticed.
        int length;
        int dataResult;
        std::string bytes;  // what the reader collected, terminator included
        bool end;
    };
    // The digit after # tells how many length digits follow: "#44096" has 4 and announces 4096
    // bytes, "#212" has 2 and announces 12. "#16" is followed by seven line feeds, six of data and
    // one terminator, so the end must come from the count. In the last case "abc" has to arrive
    // through a successful call before the X fails the next one.
    const Case cases[] = {
        {"4 kB in several segments", {"#44096" + data4k.substr(0, 1000), data4k.substr(1000, 2000),
                                      data4k.substr(3000) + "\n"}, false, 0, VXL_OK, 4096, VXL_OK, data4k + "\n", true},
        {"header split across segments", {"#", "21", "2abcdefghijkl\n"}, false, 0, VXL_OK, 12, VXL_OK,
         "abcdefghijkl\n", true},
        {"terminator bytes inside the data", {"#16\n\n\n\n\n\n\n"}, false, 0, VXL_OK, 6, VXL_OK, "\n\n\n\n\n\n\n", true},
        {"small requests get small pieces", {"#15abcde\n"}, false, 2, VXL_OK, 5, VXL_OK, "abcde\n", true},
        {"zero length", {"#10\n"}, false, 0, VXL_OK, 0, VXL_OK, "\n", true},
        {"no #", {"12345\n"}, false, 0, VXL_ERR_PROTOCOL, 0, -1, "", false},
        {"indefinite length", {"#0abcd\n"}, false, 0, VXL_ERR_PROTOCOL, 0, -1, "", false},
        {"letter among the length digits", {"#2a5abcde\n"}, false, 0, VXL_ERR_PROTOCOL, 0, -1, "", false},
        {"peer closes mid-block", {"#210abc"}, true, 0, VXL_OK, 10, VXL_ERR_CLOSED, "abc", false},
        {"peer closes inside the header", {"#41"}, true, 0, VXL_ERR_CLOSED, 0, -1, "", false},
        {"other byte where the terminator belongs", {"#13abcX\n"}, false, 0, VXL_OK, 3, VXL_ERR_PROTOCOL, "abc",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer([&](SOCKET s) {
            LoopbackPeer::ReadLine(s);
            LoopbackPeer::WritePieces(s, c.pieces, 20);
            // In the closing cases the script ends at once; otherwise this read holds it, so the
            // library does not meet a closed connection.
            if (!c.closeAfter)
                LoopbackPeer::ReadLine(s);
        });
        Link link(peer);
        ASSERT_EQ(link.Result(), VXL_OK);
        ASSERT_EQ(VxlSend(link.Id(), ":NUM:VAL?"), VXL_OK);
        // A maxPiece of 0 puts no limit on a request.
        const BlockRead block = ReadBlock(link.Id(), c.maxPiece);
        EXPECT_EQ(block.headerResult, c.headerResult);
        EXPECT_EQ(block.length, c.length);
        EXPECT_EQ(block.dataResult, c.dataResult);
        EXPECT_EQ(block.bytes, c.bytes);
        EXPECT_EQ(block.end, c.end);
    }
}

TEST(Exchange, BlockDataWithoutHeaderIsRefused)
{
    LoopbackPeer peer([](SOCKET s) { LoopbackPeer::ReadLine(s); });
    Link link(peer);
    ASSERT_EQ(link.Result(), VXL_OK);
    char buffer[8];
    // Both outputs start at -1 to show that the refused call itself sets them to 0.
    int read = -1;
    int end = -1;
    // A command was not even sent: the missing header alone must refuse the call, without waiting
    // for data.
    EXPECT_EQ(VxlReceiveBlockData(link.Id(), buffer, sizeof buffer, &read, &end), VXL_ERR_SEQUENCE);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(end, 0);
}

} // namespace
