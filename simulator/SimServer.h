// The instrument's socket on 127.0.0.1: every connection first passes the login exchange
// ("VXLOGIN 1 <nonce>", "LOGIN <user> <digest>", "OK" or "DENIED"), then sends LF-terminated
// program messages and receives the answers, each ended by LF.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/Instrument.h"
#include "simulator/SimLog.h"

namespace vqsim {

struct LoginSettings {
    std::string user = "anonymous";
    std::string password = "40962851";
};

// The accepted user and password: "[Login] User=, Password=" of the ini file, the shipped values
// where the file or a key is absent.
LoginSettings ReadLoginSettings(const std::wstring& iniPath);

class SimServer {
public:
    SimServer(Instrument& instrument, LoginSettings login, SimLog& log, bool logExchanges);
    ~SimServer();

    // Listens on 127.0.0.1:port and serves connections on threads of its own. False when the
    // port cannot be had.
    bool Start(unsigned short port);
    void Stop();

    int Connections() const { return connections_; }

private:
    void AcceptLoop();
    void Serve(SOCKET socket, int id);
    bool Login(SOCKET socket, std::string& pending);

    Instrument& instrument_;
    const LoginSettings login_;
    SimLog& log_;
    const bool logExchanges_;
    SOCKET listener_ = INVALID_SOCKET;
    std::thread acceptor_;
    std::mutex mutex_;
    std::list<SOCKET> clients_;
    std::list<std::thread> workers_;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace vqsim
