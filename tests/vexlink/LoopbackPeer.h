// A scripted instrument on 127.0.0.1 for the tests: listens on an ephemeral port and runs the
// session function for every connection it accepts, each on its own thread.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackPeer
{
public:
    using Session = std::function<void(SOCKET)>;

    explicit LoopbackPeer(Session session);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int Port() const { return m_port; }
    // "127.0.0.1:<port>", the wire-8 address of this peer.
    std::string Address() const;

    // Session helpers. ReadLine returns the line with its "\n", or what came before the close.
    static std::string ReadLine(SOCKET s);
    static void Write(SOCKET s, const std::string& bytes);
    // Sends the pieces apart, so that they arrive in separate segments.
    static void WritePieces(SOCKET s, const std::vector<std::string>& pieces, int pauseMs);

    // Waits until the other side (a session, or the test) sets `flag`; at most 10 s, so that a
    // side that failed halfway cannot hold the test.
    static void WaitFor(const std::atomic<bool>& flag);

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort();

private:
    void AcceptLoop();

    Session m_session;
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<SOCKET> m_clients;
    std::vector<std::thread> m_sessions;
};
