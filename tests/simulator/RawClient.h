// A plain socket client of the simulator's instruments, for tests that behave as no driver
// would: it logs in (or not) by hand and writes whatever bytes a test chooses. Receives give up
// after a timeout, so that no test waits for ever.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class RawClient {
public:
    static constexpr const char* kClientNonce = "00112233445566778899aabbccddeeff";

    explicit RawClient(unsigned short port, DWORD timeoutMs = 8000);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Starts Windows Sockets once for the test program.
    static bool StartSockets();

    bool Connected() const { return connected_; }
    SOCKET Socket() const { return socket_; }
    // False when the connection no longer takes bytes.
    bool Write(const std::string& bytes);

    // The next line with its "\n"; what came before the close or the timeout otherwise.
    std::string ReadLine();
    // Reads lines until one equals `line` (without "\n"); false when the connection ended first.
    bool ReadUntil(const std::string& line);
    // True when the server closed the connection (rather than the wait running out).
    bool ClosedByServer();
    // Bytes that have arrived and wait to be read; looking does not read them.
    unsigned long Waiting() const;

    // Logs in; returns the server's answer line.
    std::string Login(const std::string& password = "40962851");
    // Logs in and checks the server's proof.
    bool LoggedIn() { return ProofMatches(Login()); }
    bool ProofMatches(const std::string& answer) const;

private:
    SOCKET socket_ = INVALID_SOCKET;
    bool connected_ = false;
    std::string serverNonce_;
    std::string pending_;  // received, not yet taken as lines
};

// Login lines that never end: a byte to each client every step, on a thread of its own, until
// it is destroyed or the wait bound of Eventually.h has passed.
class Trickle {
public:
    Trickle(std::vector<RawClient*> clients, DWORD stepMs);
    ~Trickle();
    Trickle(const Trickle&) = delete;
    Trickle& operator=(const Trickle&) = delete;

    int Steps() const { return steps_; }
    // True when it stopped because the bound had passed.
    bool Over() const { return over_; }

private:
    std::atomic<bool> stop_{false}, over_{false};
    std::atomic<int> steps_{0};
    std::thread thread_;
};
