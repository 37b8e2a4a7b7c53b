// select() on every probe socket at once needs more room than the default set size.
#define FD_SETSIZE 256

#include "vexlink/EtherTransport.h"

#include "vexlink/Login.h"
#include "vexlink/vexlink.h"

#include <ws2tcpip.h>

#include <algorithm>

namespace vxl {

namespace {

bool StartSockets()
{
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

timeval ToTimeval(int milliseconds)
{
    timeval tv;
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    return tv;
}

int FromSocketError(int error)
{
    switch (error) {
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
    case WSAENOTCONN:
        return VXL_ERR_CLOSED;
    default:
        return VXL_ERR_IO;
    }
}

// Waits until the socket's event reports something to read or write, the deadline passes or the
// id is finished. (An event wakes up much sooner than select under some Windows layers.)
int WaitSocket(const Connection& c, const Deadline& deadline)
{
    for (;;) {
        if (c.finishing)
            return VXL_ERR_CLOSED;
        const int remaining = deadline.Remaining();
        const DWORD waited = WaitForSingleObject(c.socketEvent, remaining < kWaitSliceMs ? remaining : kWaitSliceMs);
        if (waited == WAIT_OBJECT_0) {
            WSANETWORKEVENTS events;
            WSAEnumNetworkEvents(c.socket, c.socketEvent, &events);
            return VXL_OK;
        }
        if (waited != WAIT_TIMEOUT)
            return VXL_ERR_IO;
        if (remaining <= kWaitSliceMs)
            return VXL_ERR_TIMEOUT;
    }
}

// A non-blocking socket whose connect has been started; INVALID_SOCKET when that failed at once.
SOCKET StartConnect(const EtherAddress& address, bool* connected)
{
    *connected = false;
    if (!StartSockets())
        return INVALID_SOCKET;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return s;
    u_long nonBlocking = 1;
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<u_short>(address.port));
    peer.sin_addr.s_addr = htonl(address.ip);
    if (ioctlsocket(s, FIONBIO, &nonBlocking) == 0) {
        if (connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) {
            *connected = true;
            return s;
        }
        if (WSAGetLastError() == WSAEWOULDBLOCK)
            return s;
    }
    closesocket(s);
    return INVALID_SOCKET;
}

bool ConnectSucceeded(SOCKET s)
{
    int error = 0;
    int size = sizeof error;
    return getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

int ConnectTcp(Connection& c, const EtherAddress& address, const Deadline& deadline)
{
    bool connected = false;
    SOCKET s = StartConnect(address, &connected);
    if (s == INVALID_SOCKET)
        return VXL_ERR_CONNECT;
    if (!connected) {
        // A refused connect shows in the exception set, an accepted one in the write set.
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval tv = ToTimeval(deadline.Remaining());
        if (select(0, nullptr, &writable, &failed, &tv) != 1 || !FD_ISSET(s, &writable) || !ConnectSucceeded(s)) {
            closesocket(s);
            return VXL_ERR_CONNECT;
        }
    }
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT || WSAEventSelect(s, event, FD_READ | FD_WRITE | FD_CLOSE) != 0) {
        if (event != WSA_INVALID_EVENT)
            WSACloseEvent(event);
        closesocket(s);
        return VXL_ERR_RESOURCES;
    }
    c.socket = s;
    c.socketEvent = event;
    return VXL_OK;
}

int EtherOpen(Connection& c, const char* address)
{
    EtherAddress parsed;
    if (!ParseEtherAddress(address, &parsed))
        return VXL_ERR_ADDRESS;
    return ConnectTcp(c, parsed, c.OperationDeadline());
}

int EtherSend(Connection& c, const char* bytes, int count, const Deadline& deadline)
{
    while (count > 0) {
        const int sent = send(c.socket, bytes, count, 0);
        if (sent > 0) {
            bytes += sent;
            count -= sent;
            continue;
        }
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK)
            return FromSocketError(error);
        const int result = WaitSocket(c, deadline);
        if (result != VXL_OK)
            return result;
    }
    return VXL_OK;
}

int EtherRead(Connection& c, char* bytes, int size, int* count, const Deadline& deadline)
{
    *count = 0;
    for (;;) {
        const int received = recv(c.socket, bytes, size, 0);
        if (received > 0) {
            *count = received;
            return VXL_OK;
        }
        if (received == 0)
            return VXL_ERR_CLOSED;
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK)
            return FromSocketError(error);
        const int result = WaitSocket(c, deadline);
        if (result != VXL_OK)
            return result;
    }
}

void EtherClose(Connection& c)
{
    closesocket(c.socket);
    WSACloseEvent(c.socketEvent);
    c.socket = INVALID_SOCKET;
    c.socketEvent = nullptr;
}

// Reads one line of the login exchange ("\n"-terminated, short) into `line`, terminator removed.
int ReadLoginLine(Connection& c, std::string* line, const Deadline& deadline)
{
    char buffer[128];
    int count = 0;
    const int result = ReceiveAnswer(c, buffer, sizeof buffer, &count, deadline);
    if (result == VXL_ERR_TIMEOUT)
        return result;
    if (result != VXL_OK)
        return VXL_ERR_LOGIN;
    line->assign(buffer, count - 1);
    return VXL_OK;
}

int Login(Connection& c, const LoginAddress& address, const Deadline& deadline)
{
    std::string line;
    int result = ReadLoginLine(c, &line, deadline);
    if (result != VXL_OK)
        return result;
    const std::string serverNonce = line.substr(std::min(line.size(), VxlGreetingLine("").size()));
    if (!VxlIsNonce(serverNonce) || line != VxlGreetingLine(serverNonce))
        return VXL_ERR_LOGIN;
    const std::string clientNonce = VxlMakeNonce();
    const std::string answer = VxlLoginLine(serverNonce, clientNonce, address.user, address.password) + "\n";
    result = EtherSend(c, answer.data(), static_cast<int>(answer.size()), deadline);
    if (result != VXL_OK)
        return result;
    result = ReadLoginLine(c, &line, deadline);
    if (result != VXL_OK)
        return result;
    // Whoever answers on the port must prove that it knows the password too.
    return VxlProofMatches(line, serverNonce, clientNonce, address.user, address.password) ? VXL_OK : VXL_ERR_LOGIN;
}

// The parsed address of a login, whose password is wiped however the open ends.
struct LoginSecret
{
    LoginSecret() = default;
    LoginSecret(const LoginSecret&) = delete;
    LoginSecret& operator=(const LoginSecret&) = delete;
    ~LoginSecret() { SecureZeroMemory(address.password.data(), address.password.size()); }

    LoginAddress address;
};

// Closes the socket of an open that did not complete, on failures and exceptions alike.
class OpenGuard
{
public:
    explicit OpenGuard(Connection& c) : m_connection(c) {}
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;
    ~OpenGuard()
    {
        if (!m_kept)
            EtherClose(m_connection);
    }
    int Keep(int result)
    {
        m_kept = result == VXL_OK;
        return result;
    }

private:
    Connection& m_connection;
    bool m_kept = false;
};

// Connect, greeting, login line and answer share one deadline: the timeout in force at open.
int EtherLoginOpen(Connection& c, const char* address)
{
    LoginSecret secret;
    if (!ParseLoginAddress(address, &secret.address))
        return VXL_ERR_ADDRESS;
    const Deadline deadline = c.OperationDeadline();
    const int result = ConnectTcp(c, secret.address.ether, deadline);
    if (result != VXL_OK)
        return result;
    OpenGuard guard(c);
    return guard.Keep(Login(c, secret.address, deadline));
}

} // namespace

const TransportOps kEtherOps = {EtherOpen, EtherSend, EtherRead, nullptr, nullptr, nullptr, EtherClose};
const TransportOps kEtherLoginOps = {EtherLoginOpen, EtherSend, EtherRead, nullptr, nullptr, nullptr, EtherClose};

std::vector<bool> ProbeTcp(const std::vector<EtherAddress>& targets, int timeoutMs)
{
    std::vector<bool> reachable(targets.size(), false);
    std::vector<SOCKET> pending(targets.size(), INVALID_SOCKET);
    for (size_t i = 0; i < targets.size() && i < FD_SETSIZE; ++i) {
        bool connected = false;
        pending[i] = StartConnect(targets[i], &connected);
        if (connected) {
            reachable[i] = true;
            closesocket(pending[i]);
            pending[i] = INVALID_SOCKET;
        }
    }
    const Deadline deadline(timeoutMs);
    for (;;) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        for (SOCKET s : pending) {
            if (s != INVALID_SOCKET) {
                FD_SET(s, &writable);
                FD_SET(s, &failed);
            }
        }
        if (writable.fd_count == 0)
            break;
        timeval tv = ToTimeval(deadline.Remaining());
        if (select(0, nullptr, &writable, &failed, &tv) <= 0)
            break;
        for (size_t i = 0; i < pending.size(); ++i) {
            SOCKET s = pending[i];
            if (s == INVALID_SOCKET || (!FD_ISSET(s, &writable) && !FD_ISSET(s, &failed)))
                continue;
            reachable[i] = FD_ISSET(s, &writable) && ConnectSucceeded(s);
            closesocket(s);
            pending[i] = INVALID_SOCKET;
        }
    }
    for (SOCKET s : pending) {
        if (s != INVALID_SOCKET)
            closesocket(s);
    }
    return reachable;
}

} // namespace vxl
