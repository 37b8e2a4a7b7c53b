// Calls with unknown or closed ids, missing or short buffers, and from several threads at once.
#include "vexlink/vexlink.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A named call that takes the id last, so one table can be run against several ids, or many faulty
// calls against one id.
struct IdCall
{
    const char* name;
    std::function<int(int id)> call;
};

// Every per-id function, with arguments that would be valid for an open id.
std::vector<IdCall> IdCalls()
{
    // Static, because the lambdas below use these without capturing them and run after this
    // function has returned.
    static char buffer[64];
    static int value = 0;
    static int end = 0;
    return {
        {"VxlFinish", [](int id) { return VxlFinish(id); }},
        {"VxlSetTerm", [](int id) { return VxlSetTerm(id, VXL_TERM_LF, 1); }},
        {"VxlSetTimeout", [](int id) { return VxlSetTimeout(id, 30); }},
        {"VxlSetRen", [](int id) { return VxlSetRen(id, 1); }},
        {"VxlSend", [](int id) { return VxlSend(id, "*IDN?"); }},
        {"VxlReceive", [](int id) { return VxlReceive(id, buffer, sizeof buffer, &value); }},
        {"VxlReceiveBlockHeader", [](int id) { return VxlReceiveBlockHeader(id, &value); }},
        {"VxlReceiveBlockData", [](int id) { return VxlReceiveBlockData(id, buffer, sizeof buffer, &value, &end); }},
    };
}

TEST(Safety, UnknownAndClosedIdsAreRefused)
{
    // The session sits in ReadLine until the client closes, so the peer does not end the
    // connection first.
    LoopbackPeer peer([](SOCKET s) { LoopbackPeer::ReadLine(s); });
    int closedId = -1;
    ASSERT_EQ(VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), &closedId), VXL_OK);
    ASSERT_EQ(VxlFinish(closedId), VXL_OK);
    // A negative id, one that was not handed out here, and one that was valid until just now. No
    // new connection is opened in between, so the closed id cannot have been given out again.
    for (int id : {-1, 123456, closedId}) {
        for (const IdCall& c : IdCalls()) {
            SCOPED_TRACE(std::string(c.name) + " with id " + std::to_string(id));
            EXPECT_EQ(c.call(id), VXL_ERR_BAD_ID);
            // Asking for the last error of such an id gives the same code, not VXL_OK.
            EXPECT_EQ(VxlGetLastError(id), VXL_ERR_BAD_ID);
        }
    }
}

TEST(Safety, MissingArgumentsAndCodesOutOfRange)
{
    LoopbackPeer peer([](SOCKET s) { LoopbackPeer::ReadLine(s); });
    int id = -1;
    ASSERT_EQ(VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), &id), VXL_OK);
    char buffer[16];
    int value = 0;
    int end = 0;
    // The lambdas refer to the locals above, which is fine as the table is used only within this
    // test. The range cases sit right at the edges, such as VXL_TIMEOUT_MAX + 1.
    const IdCall cases[] = {
        {"send NULL", [](int i) { return VxlSend(i, nullptr); }},
        {"receive NULL buffer", [&](int i) { return VxlReceive(i, nullptr, 16, &value); }},
        {"receive zero size", [&](int i) { return VxlReceive(i, buffer, 0, &value); }},
        {"receive NULL count", [&](int i) { return VxlReceive(i, buffer, sizeof buffer, nullptr); }},
        {"header NULL length", [](int i) { return VxlReceiveBlockHeader(i, nullptr); }},
        {"data NULL buffer", [&](int i) { return VxlReceiveBlockData(i, nullptr, 4, &value, &end); }},
        {"data negative size", [&](int i) { return VxlReceiveBlockData(i, buffer, -1, &value, &end); }},
        {"data NULL end", [&](int i) { return VxlReceiveBlockData(i, buffer, 4, &value, nullptr); }},
        {"terminator code 0", [](int i) { return VxlSetTerm(i, 0, 1); }},
        {"terminator code 4", [](int i) { return VxlSetTerm(i, 4, 1); }},
        {"end flag 2", [](int i) { return VxlSetTerm(i, VXL_TERM_LF, 2); }},
        {"timeout 0", [](int i) { return VxlSetTimeout(i, 0); }},
        {"timeout above the limit", [](int i) { return VxlSetTimeout(i, VXL_TIMEOUT_MAX + 1); }},
        {"remote 2", [](int i) { return VxlSetRen(i, 2); }},
    };
    // The cases share one open id: a refused argument must not close it, or the next case would
    // get VXL_ERR_BAD_ID.
    for (const IdCall& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(id), VXL_ERR_PARAM);
        EXPECT_EQ(VxlGetLastError(id), VXL_ERR_PARAM);
    }
    // Remote enable means nothing on Ethernet, and succeeds.
    EXPECT_EQ(VxlSetRen(id, 1), VXL_OK);
    // The last case left VXL_ERR_PARAM behind, so this shows that a successful call resets the
    // last error.
    EXPECT_EQ(VxlGetLastError(id), VXL_OK);
    EXPECT_EQ(VxlFinish(id), VXL_OK);
    // Neither a valid result nor -1 to begin with, so the check shows that a failed open writes -1
    // to the id.
    int refused = 7;
    EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER, nullptr, &refused), VXL_ERR_PARAM);
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), nullptr), VXL_ERR_PARAM);
}

TEST(Safety, FinishWakesACallBlockedOnTheSameId)
{
    std::atomic<bool> done{false};
    // The peer stays silent and keeps the connection open. If the session returned at once, its
    // shutdown would wake the reader, and the test would prove nothing about VxlFinish.
    LoopbackPeer peer([&](SOCKET) {
        LoopbackPeer::WaitFor(done);
    });
    int id = -1;
    ASSERT_EQ(VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), &id), VXL_OK);
    // 600 units are 60 s, far longer than the test runs, so the receive cannot end by its own
    // timeout.
    ASSERT_EQ(VxlSetTimeout(id, 600), VXL_OK);
    std::atomic<int> result{-1};
    std::thread reader([&] {
        char buffer[64];
        int count = 0;
        result = VxlReceive(id, buffer, sizeof buffer, &count);
    });
    // Gives the reader time to block in its receive. If it starts later still, it finds the id
    // gone, which the checks below accept too; that is why they name no exact code.
    Sleep(200);
    EXPECT_EQ(VxlFinish(id), VXL_OK);
    reader.join();
    EXPECT_NE(result, VXL_OK);
    EXPECT_NE(result, VXL_ERR_TIMEOUT);
    EXPECT_EQ(VxlSend(id, "*IDN?"), VXL_ERR_BAD_ID);
    // Releases the session, so that the peer's destructor can join it without waiting out the 10 s
    // limit of WaitFor.
    done = true;
}

TEST(Safety, ManyThreadsOpenExchangeAndClose)
{
    // Echoes each line behind a "=": "Q3_7" comes back as "=Q3_7\n". ReadLine returns an empty
    // string once the client has closed, and that ends the session.
    LoopbackPeer peer([](SOCKET s) {
        for (std::string line = LoopbackPeer::ReadLine(s); !line.empty(); line = LoopbackPeer::ReadLine(s))
            LoopbackPeer::Write(s, "=" + line);
    });
    // The workers count failures here instead of asserting, since an ASSERT in a lambda would
    // leave only that lambda, not the test.
    std::atomic<int> failures{0};
    std::atomic<bool> running{true};
    // A thread that finishes and uses ids it does not own, while the others work.
    std::thread intruder([&] {
        while (running) {
            for (int id = 0; id < 64; ++id) {
                char buffer[8];
                int count = 0;
                // The results are ignored: these calls only make id lookups run alongside the
                // workers' opens and closes.
                VxlReceive(id + 100000, buffer, sizeof buffer, &count);
                VxlFinish(id + 100000);
            }
            Sleep(1);
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        // `t` is captured by value because the loop goes on changing it while the threads run.
        workers.emplace_back([&, t] {
            for (int round = 0; round < 25; ++round) {
                int id = -1;
                if (VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), &id) != VXL_OK) {
                    ++failures;
                    // Without an id there is nothing to exchange or finish, so the round counts as
                    // one failure.
                    continue;
                }
                // Differs for each thread and round, so an answer delivered to the wrong
                // connection fails the comparison.
                const std::string command = "Q" + std::to_string(t) + "_" + std::to_string(round);
                char buffer[64];
                int count = 0;
                if (VxlSend(id, command.c_str()) != VXL_OK || VxlReceive(id, buffer, sizeof buffer, &count) != VXL_OK ||
                    std::string(buffer, count) != "=" + command + "\n")
                    ++failures;
                if (VxlFinish(id) != VXL_OK)
                    ++failures;
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    // Cleared only after the workers have been joined, so the intruder is active during their
    // whole run.
    running = false;
    intruder.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
