// VQSim.exe under hostile input over loopback: one instrument takes lines of every malformed kind
// a peer can send, sockets closed halfway, floods of connections, logins that trickle and readers
// that never read. After each kind the simulator must answer "*IDN?" within a second, keep its
// handle count and memory flat, and the other instrument's update clock must run on (how many
// updates it gave is printed: on a busy machine its rate says little); at the end it must close
// as asked. Random inputs come from a seed that is printed: a fixed one, unless
// VX_FUZZ_SEED names another to reproduce a run.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulator/Eventually.h"
#include "tests/simulator/RawClient.h"
#include "tests/simulator/SimLink.h"
#include "tests/support/ProcessUsage.h"
#include "tests/support/SimProcess.h"

namespace {

constexpr unsigned kFixedSeed = 160611;
constexpr unsigned short kTarget = kSimPort;        // instrument 1 takes the abuse
constexpr unsigned short kWatched = kSimPort + 1;   // instrument 2 keeps its clock
constexpr DWORD kHandleSlack = 24;
constexpr size_t kMaxConnections = 8;  // what one instrument of the simulator admits at a time
constexpr SIZE_T kMemorySlack = 32u << 20;
const char kIdn[] = "VQSIM,VQ51,SIM91001,F1.02";

unsigned Seed()
{
    const char* text = std::getenv("VX_FUZZ_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : kFixedSeed;
}

// Counts the readings of the watched instrument, on a thread of its own.
class ClockWatch {
public:
    ClockWatch() : link_(kWatched)
    {
        link_.Send(":COMM:HEAD OFF;:STAT:FILT1 FALL;:RATE 100.0E-03");
        thread_ = std::thread([this] {
            while (!stop_)
                if (link_.NextUpdate()) ++updates_;
        });
    }
    ~ClockWatch()
    {
        stop_ = true;
        thread_.join();
    }
    bool Open() const { return link_.Open(); }
    unsigned Updates() const { return updates_; }

private:
    Link link_;
    std::atomic<bool> stop_{false};
    std::atomic<unsigned> updates_{0};
    std::thread thread_;
};

// What a hostile kind works with: the random source, and the well-behaved connection that tells
// whether the instrument still answers.
struct Context {
    std::mt19937& random;
    Link& probe;

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool ProbeAnswers() { return probe.Query("*IDN?") == kIdn; }
};

// Writes the bytes in pieces of random size, as a peer's segments may come.
void WriteInPieces(RawClient& client, const std::string& bytes, Context& context)
{
    for (size_t at = 0; at < bytes.size();) {
        const size_t piece = 1 + static_cast<size_t>(context.Pick(4096));
        if (!client.Write(bytes.substr(at, piece))) return;
        at += piece;
    }
}

std::string Repeated(const std::string& unit, size_t count)
{
    std::string line;
    for (size_t i = 0; i < count; ++i) line += unit;
    return line;
}

// Sends the lines on a logged-in connection and waits for the instrument to have done them.
void SendLines(const std::vector<std::string>& lines, Context& context)
{
    RawClient client(kTarget);
    ASSERT_TRUE(client.LoggedIn());
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\n";
    WriteInPieces(client, bytes + "*OPC?\n", context);
    EXPECT_TRUE(client.ReadUntil("1"));
}

void NonFiniteNumbers(Context& context)
{
    static const char* const kForms[] = {
        ":WAV:STAR %;:WAV:SEND?", ":WAV:END %;:WAV:SEND?", ":INP:SCAL:VT:ELEM1 %", ":NUM:PRIM? %",
        ":NUM:NORM:NUM %;:NUM:NORM:VAL?", ":INTEG:TIM %,0,0", ":RATE %", ":NUM:NORM:VAL? %", ":HARM:ORD 1,%",
        ":COMM:WAIT %", ":INP:CURR:RANG %", ":AOUT:IRT %,%,%",
    };
    static const char* const kNumbers[] = {
        "NAN", "-nan", "nan", "inf", "-INF", "INFINITY", "1E999", "-1E999", "1E308", "-0", "2147483648",
        "-2147483649", "4294967296", "1e-400", "0x10", "+-1", "1.5E+0000000000000000000000000000001",
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 120; ++i) {
        std::string line = kForms[context.Pick(static_cast<int>(std::size(kForms)))];
        for (size_t at = line.find('%'); at != std::string::npos; at = line.find('%'))
            line.replace(at, 1, kNumbers[context.Pick(static_cast<int>(std::size(kNumbers)))]);
        lines.push_back(line);
    }
    SendLines(lines, context);
}

void HugeLines(Context& context)
{
    // Each of these makes the instrument work hard or answer much; none may hold it for long.
    SendLines({":WAV:FORM ASC;" + Repeated(":WAV:SEND?;", 5500), Repeated("*RST;", 2000),
               Repeated(":INP:CFAC 3;", 5400), ":NUM:LIST:NUM 64;" + Repeated(":NUM:LIST:VAL?;", 2000),
               ":NUM:FORM ASC;" + Repeated(":NUM:PRIM? 7967;", 3000)},
              context);
    // A line beyond the longest program message ends the connection.
    RawClient endless(kTarget);
    ASSERT_TRUE(endless.LoggedIn());
    WriteInPieces(endless, std::string(70000, 'A'), context);
    EXPECT_TRUE(endless.ClosedByServer());
}

void DeepHeaders(Context& context)
{
    SendLines({":INP:CURR:AUTO ON" + Repeated(";CURR:AUTO ON", 5000), Repeated("A:B;", 16000),
               Repeated(":", 60000), "*IDN?;" + Repeated("X:", 30000) + "Y", Repeated("[INP]:", 10000),
               ":NUM:NORM:ITEM" + std::string(5000, '9') + " U,1"},
              context);
}

void BinaryGarbage(Context& context)
{
    RawClient client(kTarget);
    ASSERT_TRUE(client.LoggedIn());
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(context.Pick(256));
    WriteInPieces(client, bytes, context);
    // Whatever it made of the bytes, the connection either still takes a query or was closed.
    client.Write("\n*IDN?\n");
    const bool answered = client.ReadUntil(kIdn);
    EXPECT_TRUE(answered || client.ClosedByServer());

    // Garbage where the login line belongs.
    RawClient stranger(kTarget);
    stranger.ReadLine();
    WriteInPieces(stranger, bytes.substr(0, 200) + "\n", context);
    EXPECT_TRUE(stranger.ClosedByServer());
}

void UnterminatedQuotes(Context& context)
{
    static const char* const kPieces[] = {"\"", "'", ";", ",", ":INP:MODE ", "*IDN?", "RMS", " ", ":NUM:NORM:ITEM1 "};
    std::vector<std::string> lines = {":INP:MODE \"RMS", "*IDN?;\"", "'", ":DISP:NORM:ITEM1 \"U,1;*IDN?",
                                      "\"" + std::string(60000, 'q'), ";;;;'';\"\";", ":STAT:ERR?;'*IDN?"};
    for (int i = 0; i < 100; ++i) {
        std::string line;
        for (int p = context.Pick(40); p >= 0; --p) line += kPieces[context.Pick(static_cast<int>(std::size(kPieces)))];
        lines.push_back(line);
    }
    SendLines(lines, context);
}

void HalfClosedSockets(Context& context)
{
    {
        // Asks, stops sending, still reads: it gets its answer, then the instrument closes.
        RawClient client(kTarget);
        ASSERT_TRUE(client.LoggedIn());
        client.Write("*IDN?\n");
        shutdown(client.Socket(), SD_SEND);
        EXPECT_EQ(client.ReadLine(), std::string(kIdn) + "\n");
        EXPECT_TRUE(client.ClosedByServer());
    }
    {
        // Asks for a waveform and resets the connection at once.
        RawClient client(kTarget);
        ASSERT_TRUE(client.LoggedIn());
        client.Write(":WAV:FORM ASC;:WAV:SEND?;:WAV:SEND?\n");
        const LINGER abort{1, 0};
        setsockopt(client.Socket(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
    }
    for (int i = 0; i < 10; ++i) {
        // Gone before the greeting, or halfway through the login line.
        RawClient client(kTarget);
        if (context.Pick(2)) {
            client.ReadLine();
            client.Write("LOGIN anonymous 0011");
            shutdown(client.Socket(), SD_SEND);
        }
    }
}

void ManyConnections(Context& context)
{
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int i = 0; i < 200; ++i) flood.push_back(std::make_unique<RawClient>(kTarget, 2000));
    // The connections already open go on while the flood is held.
    EXPECT_TRUE(context.ProbeAnswers());
    int greeted = 0;
    for (auto& client : flood) greeted += client->ReadLine().compare(0, 10, "VXLOGIN 2 ") == 0;
    std::printf("  %d of %zu flooding connections were greeted\n", greeted, flood.size());
    EXPECT_LE(greeted, static_cast<int>(kMaxConnections));
}

void TricklingLogins(Context& context)
{
    // Six clients that send their login line a byte at a time, too slowly to finish it: the login
    // deadline closes them while they still trickle.
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<RawClient*> trickling;
    for (int i = 0; i < 6; ++i) {
        clients.push_back(std::make_unique<RawClient>(kTarget, kEventuallyBoundMs));
        clients.back()->ReadLine();
        trickling.push_back(clients.back().get());
    }
    Trickle trickle(trickling, 250);
    EXPECT_TRUE(Eventually([&] { return trickle.Steps() >= 3; }));
    EXPECT_TRUE(context.ProbeAnswers());
    int closed = 0;
    for (auto& client : clients) closed += client->ClosedByServer();
    EXPECT_EQ(closed, 6);
    EXPECT_FALSE(trickle.Over());
}

// Asks for 40 answers of nearly a megabyte each, more than the sockets hold, and never reads
// them. The answers cost the instrument little, so the sockets are full within moments.
std::unique_ptr<RawClient> NeverReader()
{
    auto client = std::make_unique<RawClient>(kTarget, 20000);
    EXPECT_TRUE(client->LoggedIn());
    for (int i = 0; i < 40; ++i)
        client->Write(":NUM:FORM ASC;:NUM:LIST:NUM 64;" + Repeated(":NUM:LIST:VAL?;", 25) + "\n");
    return client;
}

struct HostileKind {
    const char* name;
    std::function<void(Context&)> run;
};

}  // namespace

TEST(SimulatorUnderFuzz, SurvivesEveryKindOfHostileInputAndStaysResponsive)
{
    const unsigned seed = Seed();
    std::printf("VX_FUZZ_SEED=%u\n", seed);
    std::mt19937 random(seed);

    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51", 2));
    Link probe(kTarget);
    ASSERT_TRUE(probe.Open());
    probe.SetTimeout(10);  // "*IDN?" must be answered within a second
    auto watch = std::make_unique<ClockWatch>();
    ASSERT_TRUE(watch->Open());
    Context context{random, probe};
    ASSERT_TRUE(context.ProbeAnswers());
    const ProcessUsage baseline = ProcessUsage::Of(sim.Process());
    std::printf("baseline: %lu handles, %lu KiB private\n", baseline.handles, static_cast<unsigned long>(baseline.privateBytes >> 10));

    // Blocked on its send from the start; the instrument closes it when the send times out. It is
    // the target's second connection, after the probe.
    const size_t logStart = SimulatorLog().size();
    std::unique_ptr<RawClient> neverReader = NeverReader();
    const std::vector<HostileKind> kinds = {
        {"reader that never reads", [](Context&) {}},
        {"non-finite numbers", NonFiniteNumbers},
        {"huge lines", HugeLines},
        {"deep headers", DeepHeaders},
        {"binary garbage", BinaryGarbage},
        {"unterminated quotes", UnterminatedQuotes},
        {"half-closed sockets", HalfClosedSockets},
        {"many connections", ManyConnections},
        {"trickling logins", TricklingLogins},
    };
    for (const HostileKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const ULONGLONG start = GetTickCount64();
        const unsigned updatesBefore = watch->Updates();
        kind.run(context);
        EXPECT_TRUE(context.ProbeAnswers());

        const ULONGLONG elapsed = GetTickCount64() - start;
        const unsigned updates = watch->Updates() - updatesBefore;
        const unsigned updatesAfter = watch->Updates();
        EXPECT_TRUE(Eventually([&] { return watch->Updates() > updatesAfter; })) << "the other instrument's clock stopped";

        // Connections of the kind end and their threads are released.
        ProcessUsage usage;
        Eventually([&] {
            usage = ProcessUsage::Of(sim.Process());
            return usage.handles <= baseline.handles + kHandleSlack;
        });
        std::printf("%-24s %6llu ms  %3u updates  %4lu handles  %7lu KiB private\n", kind.name, elapsed, updates,
                    usage.handles, static_cast<unsigned long>(usage.privateBytes >> 10));
        EXPECT_LE(usage.handles, baseline.handles + kHandleSlack);
        EXPECT_LE(usage.privateBytes, baseline.privateBytes + kMemorySlack);
    }
    // Reading before the instrument gave up would let the send go on: the log tells when it did
    // (a log that started anew meanwhile is read from its start).
    EXPECT_TRUE(Eventually([&] {
        const std::string log = SimulatorLog();
        return log.find("instrument 1 #2: answer not taken", log.size() >= logStart ? logStart : 0) != std::string::npos;
    }));
    EXPECT_TRUE(neverReader->ClosedByServer());

    // Closing ends every connection, a reader blocked on a send included: once the instrument has
    // begun to answer, its answers fill the sockets long before they end.
    watch.reset();
    std::unique_ptr<RawClient> blocked = NeverReader();
    ASSERT_TRUE(Eventually([&] { return blocked->Waiting() > 0; }));
    EXPECT_EQ(sim.Stop(), 0u);
}
