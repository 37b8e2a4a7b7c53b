#include "simulator/SimServer.h"

#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>

#include "vexlink/Login.h"

namespace vqsim {

namespace {

constexpr size_t kMaxLine = 65536;          // a longer line is no program message: the peer is dropped
constexpr DWORD kLoginTimeoutMs = 10000;

bool SendAll(SOCKET socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const int n = send(socket, bytes.data() + sent, static_cast<int>(std::min<size_t>(bytes.size() - sent, 1 << 20)), 0);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads up to the next LF into `line` (CR before it removed), keeping what follows in `pending`.
bool ReadLine(SOCKET socket, std::string& pending, std::string& line)
{
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (pending.size() > kMaxLine) return false;
        char buffer[4096];
        const int n = recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<size_t>(n));
    }
}

// What the log shows of an answer: the text, or the size of a data block.
std::string Shown(const std::string& answer)
{
    if (answer.size() > 200 || answer.find('#') != std::string::npos)
        return answer.substr(0, std::min<size_t>(answer.find('#'), 60)) + "<" + std::to_string(answer.size()) + " bytes>";
    return answer;
}

std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (; *text; ++text) narrow += static_cast<char>(*text < 0x80 ? *text : '?');
    return narrow;
}

}  // namespace

LoginSettings ReadLoginSettings(const std::wstring& iniPath)
{
    LoginSettings settings;
    wchar_t user[128] = {}, password[128] = {};
    GetPrivateProfileStringW(L"Login", L"User", L"anonymous", user, 128, iniPath.c_str());
    GetPrivateProfileStringW(L"Login", L"Password", L"40962851", password, 128, iniPath.c_str());
    settings.user = Narrow(user);
    settings.password = Narrow(password);
    return settings;
}

SimServer::SimServer(Instrument& instrument, LoginSettings login, SimLog& log, bool logExchanges)
    : instrument_(instrument), login_(std::move(login)), log_(log), logExchanges_(logExchanges)
{
}

SimServer::~SimServer() { Stop(); }

bool SimServer::Start(unsigned short port)
{
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener_ == INVALID_SOCKET) return false;
    BOOL exclusive = TRUE;
    setsockopt(listener_, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0) {
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return false;
    }
    acceptor_ = std::thread(&SimServer::AcceptLoop, this);
    return true;
}

void SimServer::Stop()
{
    stopping_ = true;
    if (listener_ != INVALID_SOCKET) {
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
    }
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (SOCKET client : clients_) shutdown(client, SD_BOTH);
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void SimServer::AcceptLoop()
{
    int next = 0;
    while (!stopping_) {
        const SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) break;
        BOOL noDelay = TRUE;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        std::lock_guard<std::mutex> lock(mutex_);
        clients_.push_back(client);
        workers_.emplace_back(&SimServer::Serve, this, client, ++next);
    }
}

bool SimServer::Login(SOCKET socket, std::string& pending)
{
    const std::string nonce = VxlMakeNonce();
    if (!SendAll(socket, "VXLOGIN 1 " + nonce + "\n")) return false;
    DWORD timeout = kLoginTimeoutMs;
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    std::string line;
    const bool accepted = ReadLine(socket, pending, line) && VxlLoginMatches(line, nonce, login_.user, login_.password);
    timeout = 0;
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    // The login line carries a digest of the password; only the outcome is logged.
    log_.Write("instrument " + std::to_string(instrument_.Number() + 1) + ": login " + (accepted ? "accepted" : "refused"));
    SendAll(socket, accepted ? "OK\n" : "DENIED\n");
    return accepted;
}

void SimServer::Serve(SOCKET socket, int id)
{
    const std::string name = "instrument " + std::to_string(instrument_.Number() + 1) + " #" + std::to_string(id);
    std::string pending;
    if (Login(socket, pending)) {
        ++connections_;
        std::string line;
        while (!stopping_ && ReadLine(socket, pending, line)) {
            const std::string answer = instrument_.Execute(line);
            if (logExchanges_) log_.Write(name + " <- " + line + (answer.empty() ? "" : "  -> " + Shown(answer)));
            if (!answer.empty() && !SendAll(socket, answer + "\n")) break;
        }
        --connections_;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    clients_.remove(socket);
    closesocket(socket);
}

}  // namespace vqsim
