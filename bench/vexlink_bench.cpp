// Round-trip cost of vexlink.dll beside a bare socket, against an instrument on 127.0.0.1: an
// "*IDN?"-sized query and a 4 kB definite-length block, each through vexlink and over a plain
// blocking socket (what the system's sockets cost alone). The four kinds take turns in rounds, so
// that a change in the machine's load falls on all of them alike; the figures are the median and
// 99th percentile per kind, the ratio of vexlink to the bare socket, and the CPU time this process
// spent per exchange (the Wine server's is not in it). For figures worth comparing, run it with
// the process and the Wine server on one core: bench/run-pinned.sh.
#include "vexlink/vexlink.h"

#include "tests/vexlink/LoopbackPeer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 20;
constexpr int kPerRound = 500;
constexpr int kWarmUp = 200;
const std::string kIdn = "VOLTARYX,VQ51,91K000001,F1.00\n";
const std::string kBlock = "#44096" + std::string(4096, '\x5A') + "\n";

// Answers whole lines as they come, reading in large pieces so that the peer costs little.
void Instrument(SOCKET s)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const int received = recv(s, buffer, sizeof buffer, 0);
        if (received <= 0)
            return;
        pending.append(buffer, received);
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            LoopbackPeer::Write(s, line == "*IDN?" ? kIdn : kBlock);
        }
    }
}

bool Query(int id)
{
    char answer[8192];
    int count = 0;
    return VxlSend(id, "*IDN?") == VXL_OK && VxlReceive(id, answer, sizeof answer, &count) == VXL_OK &&
           count == static_cast<int>(kIdn.size());
}

// Reads the block as the drivers do: header, then length + 1 bytes until the end flag.
bool Block(int id)
{
    static std::vector<char> data(4097);
    int length = 0;
    if (VxlSend(id, ":WAV:DATA?") != VXL_OK || VxlReceiveBlockHeader(id, &length) != VXL_OK || length != 4096)
        return false;
    int position = 0;
    int end = 0;
    while (!end) {
        int read = 0;
        if (VxlReceiveBlockData(id, data.data() + position, length + 1 - position, &read, &end) != VXL_OK)
            return false;
        position += read;
    }
    return position == length + 1;
}

// The same exchanges over a plain blocking socket, without vexlink; `id` is the socket. The
// answer's size is known, so the reader only counts bytes.
bool BareExchange(int id, const char* command, size_t answerSize)
{
    const SOCKET s = static_cast<SOCKET>(id);
    const int length = static_cast<int>(std::char_traits<char>::length(command));
    if (send(s, command, length, 0) != length)
        return false;
    static char answer[8192];
    size_t got = 0;
    while (got < answerSize) {
        const int received = recv(s, answer, sizeof answer, 0);
        if (received <= 0)
            return false;
        got += static_cast<size_t>(received);
    }
    return true;
}

bool BareQuery(int id) { return BareExchange(id, "*IDN?\n", kIdn.size()); }
bool BareBlock(int id) { return BareExchange(id, ":WAV:DATA?\n", kBlock.size()); }

SOCKET ConnectBare(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / frequency;
}

double CpuMicroseconds()
{
    FILETIME creation, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    auto value = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(value(kernel) + value(user)) / 10.0;
}

struct Kind
{
    const char* name;
    int id;
    bool (*exchange)(int);
    std::vector<double> times;
    double cpu = 0;

    double Median() const { return times[times.size() / 2]; }
    double P99() const { return times[times.size() * 99 / 100]; }
};

// One round of a kind; false when an exchange failed.
bool Measure(Kind& kind, int count)
{
    const double cpuBefore = CpuMicroseconds();
    for (int i = 0; i < count; ++i) {
        LARGE_INTEGER start, stop;
        QueryPerformanceCounter(&start);
        if (!kind.exchange(kind.id))
            return false;
        QueryPerformanceCounter(&stop);
        kind.times.push_back(Microseconds(start, stop));
    }
    kind.cpu += CpuMicroseconds() - cpuBefore;
    return true;
}

} // namespace

int main()
{
    LoopbackPeer peer(Instrument);
    int id = -1;
    if (VxlInitialize(VXL_WIRE_ETHER, peer.Address().c_str(), &id) != VXL_OK || VxlSetTerm(id, VXL_TERM_LF, 1) != VXL_OK ||
        VxlSetTimeout(id, 30) != VXL_OK) {
        std::printf("vexlink_bench: could not open the loopback instrument\n");
        return 1;
    }
    const SOCKET bare = ConnectBare(peer.Port());
    Kind kinds[] = {
        {"vexlink query *IDN?", id, Query, {}},
        {"bare socket query", static_cast<int>(bare), BareQuery, {}},
        {"vexlink 4 kB block", id, Block, {}},
        {"bare socket 4 kB block", static_cast<int>(bare), BareBlock, {}},
    };
    bool ok = bare != INVALID_SOCKET;
    for (Kind& kind : kinds) {
        ok = ok && Measure(kind, kWarmUp);
        kind.times.clear();
        kind.cpu = 0;
    }
    for (int round = 0; ok && round < kRounds; ++round) {
        for (Kind& kind : kinds)
            ok = ok && Measure(kind, kPerRound);
    }
    closesocket(bare);
    VxlFinish(id);
    if (!ok) {
        std::printf("vexlink_bench: an exchange failed\n");
        return 1;
    }
    std::printf("%d rounds of %d exchanges per kind, taking turns\n", kRounds, kPerRound);
    for (Kind& kind : kinds) {
        std::sort(kind.times.begin(), kind.times.end());
        std::printf("%-24s median %7.1f us  p99 %7.1f us  cpu %6.1f us per exchange\n", kind.name, kind.Median(),
                    kind.P99(), kind.cpu / static_cast<double>(kind.times.size()));
    }
    std::printf("vexlink / bare socket: query %.2f, 4 kB block %.2f (medians)\n", kinds[0].Median() / kinds[1].Median(),
                kinds[2].Median() / kinds[3].Median());
    return 0;
}
