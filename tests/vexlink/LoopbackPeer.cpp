#include "LoopbackPeer.h"

#include <ws2tcpip.h>

namespace {

SOCKET ListenOnLoopback(int* port)
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(s, SOMAXCONN);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return s;
}

} // namespace

LoopbackPeer::LoopbackPeer(Session session) : m_session(std::move(session))
{
    m_listener = ListenOnLoopback(&m_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackPeer::~LoopbackPeer()
{
    // Under Wine closing a listening socket does not always wake a thread blocked in accept on
    // it, so the accept loop is woken by a connection of our own and told to stop.
    m_stopping = true;
    SOCKET wake = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(m_port));
    connect(wake, reinterpret_cast<sockaddr*>(&address), sizeof address);
    m_acceptor.join();
    closesocket(wake);
    closesocket(m_listener);
    {
        // Closing (not only shutting down) wakes a session still blocked in a receive, so a test
        // that failed halfway cannot hang here.
        std::lock_guard<std::mutex> guard(m_lock);
        for (SOCKET s : m_clients) {
            shutdown(s, SD_BOTH);
            closesocket(s);
        }
    }
    for (std::thread& t : m_sessions)
        t.join();
}

std::string LoopbackPeer::Address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

void LoopbackPeer::AcceptLoop()
{
    for (;;) {
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        if (m_stopping) {
            closesocket(client);
            return;
        }
        // A session never waits for ever on a client that went silent.
        const DWORD receiveTimeoutMs = 10000;
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&receiveTimeoutMs),
                   sizeof receiveTimeoutMs);
        BOOL noDelay = TRUE;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        std::lock_guard<std::mutex> guard(m_lock);
        m_clients.push_back(client);
        m_sessions.emplace_back([this, client] {
            m_session(client);
            shutdown(client, SD_SEND);  // the instrument ends the conversation
        });
    }
}

std::string LoopbackPeer::ReadLine(SOCKET s)
{
    std::string line;
    char c = 0;
    while (recv(s, &c, 1, 0) == 1) {
        line += c;
        if (c == '\n')
            break;
    }
    return line;
}

void LoopbackPeer::Write(SOCKET s, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const int sent = send(s, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
        if (sent <= 0)
            return;
        done += static_cast<size_t>(sent);
    }
}

void LoopbackPeer::WritePieces(SOCKET s, const std::vector<std::string>& pieces, int pauseMs)
{
    for (const std::string& piece : pieces) {
        Write(s, piece);
        Sleep(pauseMs);
    }
}

void LoopbackPeer::WaitFor(const std::atomic<bool>& flag)
{
    for (const ULONGLONG end = GetTickCount64() + 10000; !flag && GetTickCount64() < end;)
        Sleep(5);
}

int LoopbackPeer::ClosedPort()
{
    int port = 0;
    SOCKET s = ListenOnLoopback(&port);
    closesocket(s);
    return port;
}
