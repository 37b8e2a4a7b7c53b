#include "simulator/SimServer.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <utility>

#include "vexlink/Login.h"

namespace vqsim {

namespace {

constexpr size_t kMaxLine = 65536;       // a longer line is no program message: the peer is dropped
constexpr size_t kMaxLoginLine = 256;    // "LOGIN", a user of up to 64 characters, nonce and digest
constexpr DWORD kSliceMs = 100;          // waits are cut in slices to notice that the server stops
constexpr size_t kMaxSendPiece = 1 << 16;

ULONGLONG After(DWORD milliseconds) { return GetTickCount64() + milliseconds; }

// What the log shows of an answer: the text, or the size of a data block.
std::string Shown(const std::string& answer)
{
    const size_t block = answer.find('#');
    if (block == std::string::npos) return SimLog::Printable(answer);
    return SimLog::Printable(std::string_view(answer).substr(0, std::min<size_t>(block, 60))) + "<" +
           std::to_string(answer.size()) + " bytes>";
}

std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (; *text; ++text) narrow += static_cast<char>(*text < 0x80 ? *text : '?');
    return narrow;
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

// One connection's socket (non-blocking) and the bytes received but not yet taken as lines.
class Channel {
public:
    Channel(SOCKET socket, const std::atomic<bool>& stopping) : socket_(socket), stopping_(stopping) {}

    // Reads up to the next LF into `line` (CR before it removed). False when the peer closed or
    // failed, the line grew beyond `maxLine`, the deadline (0: none) passed or the server stops.
    bool ReadLine(std::string& line, size_t maxLine, ULONGLONG deadline)
    {
        size_t scanned = 0;
        for (;;) {
            const size_t end = pending_.find('\n', scanned);
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            scanned = pending_.size();
            if (pending_.size() > maxLine) return false;
            char buffer[4096];
            const int n = recv(socket_, buffer, sizeof buffer, 0);
            if (n > 0) {
                pending_.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !Wait(false, deadline)) return false;
        }
    }

    // Sends every byte before the deadline; false when the peer does not take them in time.
    bool Send(const std::string& bytes, ULONGLONG deadline)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const int n = send(socket_, bytes.data() + sent, static_cast<int>(std::min(bytes.size() - sent, kMaxSendPiece)), 0);
            if (n > 0) {
                sent += static_cast<size_t>(n);
                continue;
            }
            if (WSAGetLastError() != WSAEWOULDBLOCK || !Wait(true, deadline)) return false;
        }
        return true;
    }

private:
    bool Wait(bool write, ULONGLONG deadline)
    {
        for (;;) {
            if (stopping_) return false;
            ULONGLONG slice = kSliceMs;
            if (deadline) {
                const ULONGLONG now = GetTickCount64();
                if (now >= deadline) return false;
                slice = std::min(slice, deadline - now);
            }
            fd_set ready, failed;
            FD_ZERO(&ready);
            FD_ZERO(&failed);
            FD_SET(socket_, &ready);
            FD_SET(socket_, &failed);
            timeval tv{0, static_cast<long>(slice * 1000)};
            const int n = select(0, write ? nullptr : &ready, write ? &ready : nullptr, &failed, &tv);
            if (n < 0 || FD_ISSET(socket_, &failed)) return false;
            if (n > 0) return true;
        }
    }

    const SOCKET socket_;
    const std::atomic<bool>& stopping_;
    std::string pending_;
};

LoginSettings ReadLoginSettings(const std::wstring& iniPath)
{
    LoginSettings settings;
    wchar_t user[128] = {}, password[128] = {};
    GetPrivateProfileStringW(L"Login", L"User", Widen(settings.user).c_str(), user, 128, iniPath.c_str());
    GetPrivateProfileStringW(L"Login", L"Password", Widen(settings.password).c_str(), password, 128, iniPath.c_str());
    settings.user = Narrow(user);
    settings.password = Narrow(password);
    return settings;
}

SimServer::SimServer(int number, Executor execute, LoginSettings login, SimLog& log, bool logExchanges)
    : number_(number), execute_(std::move(execute)), login_(std::move(login)), log_(log), logExchanges_(logExchanges),
      stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

SimServer::~SimServer()
{
    Stop();
    if (stopEvent_) CloseHandle(stopEvent_);
}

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
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, SOMAXCONN) != 0) {
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return false;
    }
    int size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread(&SimServer::AcceptLoop, this);
    return true;
}

void SimServer::Stop()
{
    stopping_ = true;
    if (stopEvent_) SetEvent(stopEvent_);
    if (acceptor_.joinable()) acceptor_.join();
    if (listener_ != INVALID_SOCKET) {
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Worker& worker : workers_)
            if (worker.socket != INVALID_SOCKET) shutdown(worker.socket, SD_BOTH);
    }
    // No thread adds workers any more; each ends within one wait slice.
    for (Worker& worker : workers_) worker.thread.join();
    workers_.clear();
}

std::string SimServer::Name(int id) const
{
    return "instrument " + std::to_string(number_ + 1) + " #" + std::to_string(id);
}

// The listening socket is looked at in slices, so that ended connections are released soon and
// stopping does not depend on closing the socket waking an accept.
void SimServer::AcceptLoop()
{
    int next = 0;
    while (!stopping_) {
        Reap();
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener_, &readable);
        timeval tv{0, static_cast<long>(kSliceMs * 1000)};
        if (select(0, &readable, nullptr, nullptr, &tv) <= 0) continue;
        const SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) {
            // Out of sockets, for instance: wait before the next try rather than spin.
            WaitForSingleObject(stopEvent_, kSliceMs);
            continue;
        }
        Admit(client, ++next);
    }
    Reap();
}

void SimServer::Admit(SOCKET client, int id)
{
    u_long nonBlocking = 1;
    ioctlsocket(client, FIONBIO, &nonBlocking);
    BOOL noDelay = TRUE;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    std::lock_guard<std::mutex> lock(mutex_);
    if (workers_.size() >= kMaxConnections) {
        closesocket(client);
        // A flood is logged once at its start and once with its size when it is over.
        if (refused_++ == 0) log_.Write(Name(id) + ": refused, " + std::to_string(kMaxConnections) + " connections are open");
        return;
    }
    if (refused_ > 0) log_.Write("instrument " + std::to_string(number_ + 1) + ": " + std::to_string(std::exchange(refused_, 0)) + " connections refused");
    Worker& worker = workers_.emplace_back();
    worker.socket = client;
    try {
        worker.thread = std::thread(&SimServer::Serve, this, std::ref(worker), id);
    } catch (const std::exception& error) {
        workers_.pop_back();
        closesocket(client);
        log_.Write(Name(id) + ": refused, no thread: " + error.what());
    }
}

void SimServer::Reap()
{
    std::list<Worker> ended;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            const auto next = std::next(it);
            if (it->done) ended.splice(ended.end(), workers_, it);
            it = next;
        }
    }
    for (Worker& worker : ended) worker.thread.join();
}

void SimServer::Serve(Worker& worker, int id)
{
    try {
        Converse(worker.socket, Name(id));
    } catch (const std::exception& error) {
        // A connection that fails is closed; the instrument and its other connections go on.
        try {
            log_.Write(Name(id) + ": closed after a failure: " + error.what());
        } catch (...) {
            // Nothing is left to report with.
        }
    } catch (...) {
        try {
            log_.Write(Name(id) + ": closed after a failure");
        } catch (...) {
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    closesocket(worker.socket);
    worker.socket = INVALID_SOCKET;
    worker.done = true;
}

void SimServer::Converse(SOCKET socket, const std::string& name)
{
    Channel channel(socket, stopping_);
    if (!Login(channel, name)) return;
    ++connections_;
    struct Count {
        std::atomic<int>& n;
        ~Count() { --n; }
    } count{connections_};
    std::string line;
    while (channel.ReadLine(line, kMaxLine, 0)) {
        const std::string answer = execute_(line);
        if (logExchanges_)
            log_.Write(name + " <- " + SimLog::Printable(line) + (answer.empty() ? "" : "  -> " + Shown(answer)));
        if (!answer.empty() && !channel.Send(answer + "\n", After(sendTimeoutMs_))) {
            if (!stopping_) log_.Write(name + ": answer not taken, connection closed");
            return;
        }
    }
}

bool SimServer::Login(Channel& channel, const std::string& name)
{
    const ULONGLONG deadline = After(kLoginTimeoutMs);
    const std::string nonce = VxlMakeNonce();
    if (!channel.Send(VxlGreetingLine(nonce) + "\n", deadline)) return false;
    std::string line, clientNonce;
    if (!channel.ReadLine(line, kMaxLoginLine, deadline)) {
        log_.Write(name + ": no login line");
        return false;
    }
    // The login line carries a digest of the password; only the outcome is logged.
    const bool accepted = VxlLoginMatches(line, nonce, login_.user, login_.password, &clientNonce);
    log_.Write(name + ": login " + (accepted ? "accepted" : "refused"));
    if (!accepted) {
        // Each refused guess costs its sender time; with the connection limit guesses stay few.
        WaitForSingleObject(stopEvent_, kFailedLoginDelayMs);
        channel.Send("DENIED\n", After(kLoginTimeoutMs));
        return false;
    }
    return channel.Send(VxlProofLine(nonce, clientNonce, login_.user, login_.password) + "\n", deadline);
}

}  // namespace vqsim
