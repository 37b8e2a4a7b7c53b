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

// Waits for an overlapped transfer in slices, so that the deadline and VxlFinish from another
// thread are seen. One that must be given up is cancelled and its end awaited: a transfer that
// finished at that moment keeps its bytes, and no buffer is written after the call returns.
// (A pending overlapped transfer costs fewer trips to the system than readiness events, and
// than a socket in non-blocking mode, on some Windows layers.)
int Complete(const Connection& c, WSAOVERLAPPED& overlapped, DWORD* transferred, const Deadline& deadline)
{
    for (;;) {
        const int remaining = deadline.Remaining();
        const DWORD waited = WaitForSingleObject(overlapped.hEvent, remaining < kWaitSliceMs ? remaining : kWaitSliceMs);
        if (waited == WAIT_OBJECT_0)
            break;
        if (waited != WAIT_TIMEOUT || c.finishing || remaining <= kWaitSliceMs) {
            CancelIoEx(reinterpret_cast<HANDLE>(c.socket), &overlapped);
            DWORD flags = 0;
            if (WSAGetOverlappedResult(c.socket, &overlapped, transferred, TRUE, &flags) && *transferred > 0)
                return VXL_OK;
            *transferred = 0;
            if (waited != WAIT_TIMEOUT)
                return VXL_ERR_IO;
            return c.finishing ? VXL_ERR_CLOSED : VXL_ERR_TIMEOUT;
        }
    }
    DWORD flags = 0;
    if (!WSAGetOverlappedResult(c.socket, &overlapped, transferred, FALSE, &flags))
        return FromSocketError(WSAGetLastError());
    return VXL_OK;
}

// Starts one overlapped send or receive of up to `count` bytes and waits for it.
int Transfer(Connection& c, bool send, char* bytes, int count, DWORD* transferred, const Deadline& deadline)
{
    if (c.finishing)
        return VXL_ERR_CLOSED;
    WSABUF buffer{static_cast<ULONG>(count), bytes};
    WSAOVERLAPPED overlapped{};
    overlapped.hEvent = c.socketEvent;
    DWORD flags = 0;
    *transferred = 0;
    const int started = send ? WSASend(c.socket, &buffer, 1, transferred, 0, &overlapped, nullptr)
                             : WSARecv(c.socket, &buffer, 1, transferred, &flags, &overlapped, nullptr);
    if (started == 0)
        return VXL_OK;
    const int error = WSAGetLastError();
    return error == WSA_IO_PENDING ? Complete(c, overlapped, transferred, deadline) : FromSocketError(error);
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
    // Transfers are overlapped from here on; the socket goes back to blocking mode.
    u_long blocking = 0;
    WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT || ioctlsocket(s, FIONBIO, &blocking) != 0) {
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
        DWORD sent = 0;
        const int result = Transfer(c, true, const_cast<char*>(bytes), count, &sent, deadline);
        if (result != VXL_OK)
            return result;
        bytes += sent;
        count -= static_cast<int>(sent);
    }
    return VXL_OK;
}

int EtherRead(Connection& c, char* bytes, int size, int* count, const Deadline& deadline)
{
    DWORD received = 0;
    *count = 0;
    const int result = Transfer(c, false, bytes, size, &received, deadline);
    if (result != VXL_OK)
        return result;
    if (received == 0)
        return VXL_ERR_CLOSED;
    *count = static_cast<int>(received);
    return VXL_OK;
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
