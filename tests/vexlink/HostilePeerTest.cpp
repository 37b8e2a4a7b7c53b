// vexlink against peers on 127.0.0.1 that misbehave: greetings that are no greetings, answers that
// never end, block headers that lie, answers out of step. Every call returns within its timeout
// with the code its case names, and the exchange after it is in step again. The random rounds
// come from a seed that is printed: a fixed one, unless VX_FUZZ_SEED names another.
#include "vexlink/Login.h"
#include "vexlink/vexlink.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kFixedSeed = 160611;
constexpr int kTimeoutUnits = 3;           // 300 ms for the exchanges of a round
constexpr ULONGLONG kTimeoutMs = 300;
constexpr ULONGLONG kOpenTimeoutMs = 3000; // what a new connection has
constexpr ULONGLONG kSlackMs = 5000;       // what a busy machine may add to a timeout

// Waits until the socket takes more bytes, or a short while; false when it is gone.
bool WaitWritable(SOCKET s)
{
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    timeval slice{0, 50 * 1000};
    return select(0, nullptr, &writable, &failed, &slice) >= 0 && !FD_ISSET(s, &failed);
}

// Writes `piece` again and again until told to stop or the connection is gone. The socket is
// made non-blocking and every wait is a short one that looks at `stop`: under Wine a blocking
// send into a full connection is not always woken when either end closes, and the session's
// thread would then hold the peer's destructor for ever.
void Flood(SOCKET s, const std::string& piece, const std::atomic<bool>& stop)
{
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    size_t offset = 0;
    while (!stop) {
        const int sent = send(s, piece.data() + offset, static_cast<int>(piece.size() - offset), 0);
        if (sent > 0) {
            offset = (offset + static_cast<size_t>(sent)) % piece.size();
            continue;
        }
        if (sent == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !WaitWritable(s))
            return;
    }
}

// Keeps the connection full: large pieces, faster than any reader drains it.
void Pour(SOCKET s, char byte, const std::atomic<bool>& stop)
{
    const int sendBuffer = 8 << 20;
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer), sizeof sendBuffer);
    Flood(s, std::string(1 << 20, byte), stop);
}

// Runs a call; a failure when it took longer than `limitMs` and the slack.
int Within(ULONGLONG limitMs, const std::function<int()>& call)
{
    const ULONGLONG start = GetTickCount64();
    const int result = call();
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_LE(took, limitMs + kSlackMs) << "the call took " << took << " ms";
    return result;
}

int Receive(int id, int size, std::string* answer)
{
    std::vector<char> buffer(size);
    int count = 0;
    const int result = VxlReceive(id, buffer.data(), size, &count);
    answer->assign(buffer.data(), count);
    return result;
}

// Reads a block as the drivers do; the result of the first call that failed, else VXL_OK.
int ReceiveBlock(int id)
{
    int length = 0;
    int result = VxlReceiveBlockHeader(id, &length);
    if (result != VXL_OK)
        return result;
    std::vector<char> data(length + 1);
    for (int position = 0, end = 0; !end;) {
        int read = 0;
        result = VxlReceiveBlockData(id, data.data() + position, length + 1 - position, &read, &end);
        if (result != VXL_OK)
            return result;
        position += read;
    }
    return VXL_OK;
}

int OpenEther(const LoopbackPeer& peer, int* id)
{
    const int result = VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), id);
    if (result == VXL_OK)
        VxlSetTimeout(*id, kTimeoutUnits);
    return result;
}

// A peer that answers the first command with bytes that never end, and an open connection to it.
struct PouringPeer
{
    PouringPeer()
        : peer([this](SOCKET s) {
              LoopbackPeer::ReadLine(s);
              Pour(s, 'x', stop);
          })
    {
        EXPECT_EQ(OpenEther(peer, &id), VXL_OK);
    }
    ~PouringPeer() { stop = true; }

    std::atomic<bool> stop{false};
    LoopbackPeer peer;
    int id = -1;
};

TEST(HostilePeer, AnAnswerThatNeverEndsEndsAtTheDeadline)
{
    PouringPeer pouring;
    const int id = pouring.id;
    ASSERT_EQ(VxlSend(id, "*IDN?"), VXL_OK);
    // Buffers shorter than, about as long as and longer than what the library holds at once.
    for (const int size : {16, 8192, 70000}) {
        SCOPED_TRACE(size);
        std::string answer;
        EXPECT_EQ(Within(kTimeoutMs, [&] { return Receive(id, size, &answer); }), VXL_ERR_TIMEOUT);
        EXPECT_EQ(answer, "");
    }
    // The send after it drops a bounded amount of the flood, and returns in time too.
    EXPECT_EQ(Within(kTimeoutMs, [&] { return VxlSend(id, "*IDN?"); }), VXL_OK);
    EXPECT_EQ(VxlFinish(id), VXL_OK);
}

TEST(HostilePeer, FinishEndsACallThatAPeerKeepsBusy)
{
    PouringPeer pouring;
    const int id = pouring.id;
    ASSERT_EQ(VxlSetTimeout(id, 600), VXL_OK);
    ASSERT_EQ(VxlSend(id, "*IDN?"), VXL_OK);
    std::atomic<int> result{-1};
    std::thread reader([&] {
        std::string answer;
        result = Receive(id, 8192, &answer);
    });
    Sleep(300);
    EXPECT_EQ(Within(0, [&] {
        const int finished = VxlFinish(id);
        reader.join();
        return finished;
    }), VXL_OK);
    // On a machine so busy that the reader had not begun, its call finds the id gone.
    EXPECT_TRUE(result == VXL_ERR_CLOSED || result == VXL_ERR_BAD_ID) << result;
}

TEST(HostilePeer, GreetingsThatAreNoGreetings)
{
    const std::string greeting = VxlGreetingLine(std::string(32, 'a')) + "\n";
    struct Case
    {
        const char* name;
        std::function<void(SOCKET, const std::atomic<bool>&)> peer;
        int result;
    };
    const Case cases[] = {
        {"bytes without end", [](SOCKET s, const std::atomic<bool>& stop) { Pour(s, 'V', stop); }, VXL_ERR_TIMEOUT},
        {"lines without end", [](SOCKET s, const std::atomic<bool>& stop) { Flood(s, "VXLOGIN\n", stop); },
         VXL_ERR_LOGIN},
        {"a line too long", [](SOCKET s, const std::atomic<bool>&) { LoopbackPeer::Write(s, std::string(300, 'V') + "\n"); },
         VXL_ERR_LOGIN},
        {"binary", [](SOCKET s, const std::atomic<bool>&) { LoopbackPeer::Write(s, std::string("\0\xff\x01\n", 4)); },
         VXL_ERR_LOGIN},
        {"silence", [](SOCKET, const std::atomic<bool>&) {}, VXL_ERR_TIMEOUT},
        {"close at once", [](SOCKET s, const std::atomic<bool>&) { shutdown(s, SD_SEND); }, VXL_ERR_LOGIN},
        {"greeting, then silence", [&](SOCKET s, const std::atomic<bool>&) { LoopbackPeer::Write(s, greeting); },
         VXL_ERR_TIMEOUT},
        {"greeting, then bytes without end",
         [&](SOCKET s, const std::atomic<bool>& stop) {
             LoopbackPeer::Write(s, greeting);
             LoopbackPeer::ReadLine(s);
             Pour(s, 'O', stop);
         },
         VXL_ERR_TIMEOUT},
        {"greeting, then OK without proof",
         [&](SOCKET s, const std::atomic<bool>&) {
             LoopbackPeer::Write(s, greeting);
             LoopbackPeer::ReadLine(s);
             LoopbackPeer::Write(s, "OK\n");
         },
         VXL_ERR_LOGIN},
        {"greeting, then close",
         [&](SOCKET s, const std::atomic<bool>&) {
             LoopbackPeer::Write(s, greeting);
             LoopbackPeer::ReadLine(s);
             shutdown(s, SD_SEND);
         },
         VXL_ERR_LOGIN},
    };
    // All at once: the slow cases share their three seconds.
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<LoopbackPeer>> peers;
    for (const Case& c : cases) {
        peers.push_back(std::make_unique<LoopbackPeer>([&](SOCKET s) {
            c.peer(s, stop);
            while (!stop)
                Sleep(20);
        }));
    }
    std::vector<int> results(std::size(cases), -1);
    std::vector<std::thread> clients;
    for (size_t i = 0; i < std::size(cases); ++i) {
        clients.emplace_back([&, i] {
            int id = -1;
            const std::string address = peers[i]->Address() + ",anonymous,40962851";
            results[i] = Within(kOpenTimeoutMs, [&] { return VxlInitialize(VXL_WIRE_ETHER_LOGIN, address.c_str(), &id); });
        });
    }
    for (std::thread& client : clients)
        client.join();
    stop = true;
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(results[i], cases[i].result) << cases[i].name;
}

// One round of the random part: what the peer does to the first command and what the client
// then expects. The misbehaviour may go on past the client's timeout; the next exchange starts
// when it is over, so that late bytes are stale input and never an answer still on its way.
struct Round
{
    const char* name;
    bool block;                        // the client reads a block, else an answer
    std::set<int> results;             // what the first exchange may return
    std::function<void(SOCKET)> peer;  // the peer's answer to the first command
};

std::string RandomBytes(std::mt19937& random, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    return bytes;
}

Round MakeRound(std::mt19937& random)
{
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    switch (pick(8)) {
    case 0: {
        std::string stray;
        for (int i = pick(5); i >= 0; --i)
            stray += RandomBytes(random, pick(40)) + "\n";
        return {"answer with stray lines", false, {VXL_OK}, [stray](SOCKET s) { LoopbackPeer::Write(s, "A1\n" + stray); }};
    }
    case 1:
        return {"answer too late", false, {VXL_ERR_TIMEOUT}, [](SOCKET s) {
                    Sleep(1000);
                    LoopbackPeer::Write(s, "A1\n");
                }};
    case 2:
        // Longer than the client's timeout, and little enough that it never fills the connection.
        return {"answer without end", false, {VXL_ERR_TIMEOUT}, [](SOCKET s) {
                    LoopbackPeer::WritePieces(s, std::vector<std::string>(400, std::string(256, 'x')), 2);
                }};
    case 3: {
        static const char* const kHeads[] = {"", "#", "#0", "#A", "12", "#2x", "#9", "#5123", "\n#1"};
        const std::string header = std::string(kHeads[pick(static_cast<int>(std::size(kHeads)))]) +
                                   RandomBytes(random, pick(20)) + "\n";
        return {"block with a bad header", true, {VXL_ERR_PROTOCOL, VXL_ERR_TIMEOUT, VXL_OK},
                [header](SOCKET s) { LoopbackPeer::Write(s, header); }};
    }
    case 4:
        return {"block shorter than its length", true, {VXL_ERR_TIMEOUT},
                [](SOCKET s) { LoopbackPeer::Write(s, "#210abc\n"); }};
    case 5:
        return {"block without its terminator", true, {VXL_ERR_PROTOCOL},
                [](SOCKET s) { LoopbackPeer::Write(s, "#13abcX\n"); }};
    case 6:
        return {"answer twice", false, {VXL_OK}, [](SOCKET s) { LoopbackPeer::Write(s, "A1\nA1\n"); }};
    default: {
        const std::string garbage = RandomBytes(random, 1 + pick(20000));
        return {"binary garbage", false, {VXL_OK, VXL_ERR_OVERFLOW, VXL_ERR_TIMEOUT},
                [garbage](SOCKET s) { LoopbackPeer::Write(s, garbage); }};
    }
    }
}

TEST(HostilePeer, RandomMisbehaviourNeverBreaksTheExchangeAfterIt)
{
    const char* text = std::getenv("VX_FUZZ_SEED");
    const unsigned seed = text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : kFixedSeed;
    std::printf("VX_FUZZ_SEED=%u\n", seed);
    std::mt19937 random(seed);
    for (int i = 0; i < 24; ++i) {
        const Round round = MakeRound(random);
        SCOPED_TRACE(std::to_string(i) + ": " + round.name);
        std::atomic<bool> misbehaved{false};
        LoopbackPeer peer([&](SOCKET s) {
            LoopbackPeer::ReadLine(s);
            round.peer(s);
            misbehaved = true;
            LoopbackPeer::ReadLine(s);
            LoopbackPeer::Write(s, "A2\n");
            LoopbackPeer::ReadLine(s);
        });
        int id = -1;
        ASSERT_EQ(OpenEther(peer, &id), VXL_OK);
        ASSERT_EQ(Within(kTimeoutMs, [&] { return VxlSend(id, "Q1?"); }), VXL_OK);
        std::string answer;
        const int first = Within(kTimeoutMs * 2, [&] { return round.block ? ReceiveBlock(id) : Receive(id, 8192, &answer); });
        EXPECT_TRUE(round.results.count(first)) << "first exchange: " << first;
        LoopbackPeer::WaitFor(misbehaved);
        EXPECT_EQ(Within(kTimeoutMs, [&] { return VxlSend(id, "Q2?"); }), VXL_OK);
        EXPECT_EQ(Within(kTimeoutMs, [&] { return Receive(id, 8192, &answer); }), VXL_OK);
        EXPECT_EQ(answer, "A2\n");
        EXPECT_EQ(VxlFinish(id), VXL_OK);
    }
}

} // namespace
