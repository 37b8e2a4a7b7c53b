// The instrument's socket on 127.0.0.1: every connection first passes the login exchange of
// vexlink/Login.h (greeting, login line, "OK <proof>" or "DENIED"), then sends LF-terminated
// program messages and receives the answers, each ended by LF.
//
// Whatever a peer does, the instrument goes on:
// - at most kMaxConnections connections at a time; more are closed at once;
// - the whole login has one deadline and a short line; a failed login is answered late;
// - a line longer than 64 KiB, an answer the peer does not take within the send timeout, or a
//   failure inside a connection (an exception) closes that connection alone;
// - threads of ended connections are released as they end; stopping ends every connection.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "simulator/SimLog.h"
#include "vexlink/Login.h"

namespace vqsim {

class Channel;

struct LoginSettings {
    std::string user = kVxlShippedUser;
    std::string password = kVxlShippedPassword;
};

// The accepted user and password: "[Login] User=, Password=" of the ini file, the shipped values
// where the file or a key is absent.
LoginSettings ReadLoginSettings(const std::wstring& iniPath);

class SimServer {
public:
    // The instrument's answer to one received line (terminator removed); empty for none.
    using Executor = std::function<std::string(std::string_view line)>;

    static constexpr size_t kMaxConnections = 8;
    static constexpr DWORD kLoginTimeoutMs = 5000;
    static constexpr DWORD kFailedLoginDelayMs = 1000;
    static constexpr DWORD kSendTimeoutMs = 10000;

    // `number` is the instrument's (0-based), for the log.
    SimServer(int number, Executor execute, LoginSettings login, SimLog& log, bool logExchanges);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port the system picks) and serves connections on
    // threads of its own. False when the port cannot be had.
    bool Start(unsigned short port);
    unsigned short Port() const { return port_; }
    // Ends every connection and the listening; returns when all threads have ended.
    void Stop();

    // Connections past the login.
    int Connections() const { return connections_; }

    // What a peer is given to take an answer: kSendTimeoutMs unless set otherwise before Start.
    void SetSendTimeout(DWORD milliseconds) { sendTimeoutMs_ = milliseconds; }

private:
    struct Worker {
        std::thread thread;
        SOCKET socket = INVALID_SOCKET;
        bool done = false;
    };

    void AcceptLoop();
    void Admit(SOCKET client, int id);
    void Reap();
    void Serve(Worker& worker, int id);
    void Converse(SOCKET socket, const std::string& name);
    bool Login(Channel& channel, const std::string& name);
    std::string Name(int id) const;

    const int number_;
    const Executor execute_;
    const LoginSettings login_;
    SimLog& log_;
    const bool logExchanges_;
    DWORD sendTimeoutMs_ = kSendTimeoutMs;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    HANDLE stopEvent_ = nullptr;  // set by Stop: every wait of a connection ends
    std::thread acceptor_;
    std::mutex mutex_;
    std::list<Worker> workers_;
    unsigned refused_ = 0;  // connections refused since the last one admitted
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace vqsim
