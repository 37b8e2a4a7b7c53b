// Round-trip times through vexlink.dll against an instrument on 127.0.0.1: an "*IDN?"-sized
// query and a 4 kB definite-length block, each 10,000 times. Prints median and 99th percentile,
// and for scale the same query over a bare blocking socket (what the system's sockets cost alone).
#include "vexlink/vexlink.h"

#include "tests/vexlink/LoopbackPeer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kExchanges = 10000;
constexpr int kWarmUp = 200;
const std::string kIdn = "VOLTARYX,VQ51,91K000001,F1.00\n";

// Answers whole lines as they come, reading in large pieces so that the peer costs little.
void Instrument(SOCKET s)
{
    const std::string block = "#44096" + std::string(4096, '\x5A') + "\n";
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
            LoopbackPeer::Write(s, line == "*IDN?" ? kIdn : block);
        }
    }
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool Query(int id)
{
    char answer[8192];
    int count = 0;
    return VxlSend(id, "*IDN?") == VXL_OK && VxlReceive(id, answer, sizeof answer, &count) == VXL_OK &&
           count == static_cast<int>(kIdn.size());
}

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

// The query over a plain blocking socket, without vexlink; `id` is the socket.
bool BareQuery(int id)
{
    const SOCKET s = static_cast<SOCKET>(id);
    if (send(s, "*IDN?\n", 6, 0) != 6)
        return false;
    char answer[256];
    size_t got = 0;
    while (got < kIdn.size()) {
        const int received = recv(s, answer, sizeof answer, 0);
        if (received <= 0)
            return false;
        got += static_cast<size_t>(received);
    }
    return true;
}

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

// Times each exchange; returns false when one failed.
bool Measure(const char* name, int id, bool (*exchange)(int))
{
    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    for (int i = 0; i < kWarmUp; ++i) {
        if (!exchange(id))
            return false;
    }
    std::vector<double> times;
    times.reserve(kExchanges);
    for (int i = 0; i < kExchanges; ++i) {
        QueryPerformanceCounter(&start);
        if (!exchange(id))
            return false;
        QueryPerformanceCounter(&stop);
        times.push_back(Seconds(start, stop, frequency) * 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-22s exchanges %d  median %8.1f us  p99 %8.1f us  max %8.1f us\n", name, kExchanges,
                times[times.size() / 2], times[times.size() * 99 / 100], times.back());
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
    const bool ok = Measure("query *IDN?", id, Query) && Measure("4 kB block", id, Block) &&
                    bare != INVALID_SOCKET && Measure("bare socket query", static_cast<int>(bare), BareQuery);
    closesocket(bare);
    VxlFinish(id);
    if (!ok)
        std::printf("vexlink_bench: an exchange failed\n");
    return ok ? 0 : 1;
}
