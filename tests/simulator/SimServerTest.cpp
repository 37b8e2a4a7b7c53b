// The instrument's socket in process, on a port the system picks, with raw clients that behave
// well or badly: the login and its proof, the limits on connections, login time and lines, a
// connection that fails or never reads, threads released as connections end; and the log.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulator/SimServer.h"
#include "tests/simulator/Eventually.h"
#include "tests/simulator/RawClient.h"
#include "tests/support/ProcessUsage.h"

using namespace vqsim;

namespace {

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return std::wstring(folder) + name;
}

// More than the sockets of a connection can hold, whatever sizes the system gives them.
constexpr size_t kFloodBytes = 32u << 20;

// A server whose instrument echoes each line after "=", throws on "THROW" and "ALLOC", answers
// "BIG?" with a megabyte and "FLOOD?" with kFloodBytes, noting that it did.
struct Server {
    explicit Server(DWORD sendTimeoutMs = SimServer::kSendTimeoutMs)
        : log(TempPath(L"vqsim-server-test.log")),
          server(0, [this](std::string_view line) { return Execute(line); }, LoginSettings{}, log, true)
    {
        EXPECT_TRUE(RawClient::StartSockets());
        server.SetSendTimeout(sendTimeoutMs);
        EXPECT_TRUE(server.Start(0));
    }
    std::string Execute(std::string_view line)
    {
        if (line == "THROW") throw std::runtime_error("instrument failure");
        if (line == "ALLOC") throw std::bad_alloc();
        if (line == "BIG?") return std::string(1 << 20, 'x');
        if (line == "FLOOD?") {
            flooding = true;
            return std::string(kFloodBytes, 'x');
        }
        return "=" + std::string(line);
    }
    std::atomic<bool> flooding{false};  // from here on the connection is held in its send
    SimLog log;
    SimServer server;
};

TEST(SimServer, LoginProvesTheServerAndAnswersAFailureLate)
{
    Server s;
    RawClient good(s.server.Port());
    EXPECT_TRUE(good.LoggedIn());
    good.Write("*IDN?\n");
    EXPECT_EQ(good.ReadLine(), "=*IDN?\n");

    RawClient wrong(s.server.Port());
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(wrong.Login("40962852"), "DENIED\n");
    EXPECT_GE(GetTickCount64() - start, SimServer::kFailedLoginDelayMs - 100);
    EXPECT_TRUE(wrong.ClosedByServer());
}

TEST(SimServer, AFailingConnectionIsClosedAndTheOthersGoOn)
{
    Server s;
    for (const char* line : {"THROW\n", "ALLOC\n"}) {
        SCOPED_TRACE(line);
        RawClient failing(s.server.Port());
        ASSERT_TRUE(failing.LoggedIn());
        failing.Write(line);
        EXPECT_TRUE(failing.ClosedByServer());
    }
    RawClient next(s.server.Port());
    ASSERT_TRUE(next.LoggedIn());
    next.Write("*IDN?\n");
    EXPECT_EQ(next.ReadLine(), "=*IDN?\n");
}

TEST(SimServer, ConnectionsBeyondTheLimitAreClosedAtOnce)
{
    Server s;
    std::vector<std::unique_ptr<RawClient>> admitted;
    for (size_t i = 0; i < SimServer::kMaxConnections; ++i) {
        admitted.push_back(std::make_unique<RawClient>(s.server.Port()));
        EXPECT_EQ(admitted.back()->ReadLine().substr(0, 10), "VXLOGIN 2 ");
    }
    for (int i = 0; i < 3; ++i) {
        RawClient extra(s.server.Port(), 3000);
        EXPECT_TRUE(extra.ClosedByServer()) << i;
    }
    // A place that becomes free is given to the next connection, once the server has seen it go.
    admitted.front().reset();
    EXPECT_TRUE(Eventually([&] { return RawClient(s.server.Port(), 3000).ReadLine().substr(0, 10) == "VXLOGIN 2 "; }));
}

TEST(SimServer, TheLoginHasOneDeadlineAndAShortLine)
{
    Server s;
    // A client that trickles a byte at a time never finishes its login line: the deadline
    // counts from the greeting, not from the last byte, so it is closed while it still trickles.
    RawClient trickling(s.server.Port(), kEventuallyBoundMs);
    trickling.ReadLine();
    Trickle trickle({&trickling}, 200);
    RawClient longLine(s.server.Port());
    longLine.ReadLine();
    longLine.Write(std::string(300, 'L'));
    EXPECT_TRUE(longLine.ClosedByServer());
    EXPECT_TRUE(trickling.ClosedByServer());
    EXPECT_FALSE(trickle.Over());
}

TEST(SimServer, AnAnswerNotTakenInTimeClosesTheConnection)
{
    Server s(300);
    RawClient reader(s.server.Port());
    ASSERT_TRUE(reader.LoggedIn());
    reader.Write("FLOOD?\n");
    EXPECT_TRUE(Eventually([&] { return s.server.Connections() == 0; }));
    EXPECT_TRUE(reader.ClosedByServer());
}

TEST(SimServer, StopEndsAConnectionThatNeverReads)
{
    Server s;
    RawClient reader(s.server.Port());
    ASSERT_TRUE(reader.LoggedIn());
    reader.Write("FLOOD?\n");
    ASSERT_TRUE(Eventually([&] { return s.flooding.load(); }));
    s.server.Stop();
    EXPECT_TRUE(reader.ClosedByServer());
}

TEST(SimServer, EndedConnectionsReleaseTheirThreads)
{
    Server s;
    auto cycle = [&] {
        RawClient client(s.server.Port());
        client.Login();
    };
    // The first connection makes what the process keeps for all the later ones.
    cycle();
    const auto handles = [] { return ProcessUsage::Of(GetCurrentProcess()).handles; };
    const DWORD before = handles();
    ASSERT_GT(before, 0u);
    for (int i = 0; i < 40; ++i) cycle();
    EXPECT_TRUE(Eventually([&] { return handles() <= before + 5; })) << before << " handles before, " << handles() << " after";
}

TEST(SimLog, ReceivedBytesAreEscapedAndCut)
{
    EXPECT_EQ(SimLog::Printable(std::string("A\x01\r\n\\B\xFF", 7)), "A\\x01\\x0D\\x0A\\x5CB\\xFF");
    EXPECT_EQ(SimLog::Printable(std::string(300, 'a'), 4), "aaaa...<300 bytes>");
}

TEST(SimLog, TheFileStaysWithinItsLimit)
{
    const std::wstring path = TempPath(L"vqsim-limit-test.log");
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".old").c_str());
    SimLog log(path, 4096);
    for (int i = 0; i < 300; ++i) log.Write(std::string(100, 'x'));
    auto size = [](const std::wstring& file) {
        std::ifstream in(file.c_str(), std::ios::binary | std::ios::ate);
        return static_cast<long long>(in.tellg());
    };
    EXPECT_LE(size(path), 4096 + 200);
    EXPECT_GE(size(path + L".old"), 4096);
    EXPECT_LE(size(path + L".old"), 4096 + 200);
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".old").c_str());
}

}  // namespace
