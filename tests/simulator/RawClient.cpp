/*
 * Speaks to a simulator over a blocking loopback socket, byte for byte, so that a test controls
 * exactly what is sent. Received bytes collect in one buffer, from which lines are cut; an empty
 * line result means that nothing more came. Login reads the greeting first and keeps its nonce,
 * which the later proof check needs. A second class writes through such clients from its own
 * thread.
 */
#include "tests/simulator/RawClient.h"

#include "tests/simulator/Eventually.h"
#include "vexlink/Login.h"

#include <utility>

bool RawClient::StartSockets()
{
    // The static initialiser runs once, even with several threads; later calls return the first
    // result.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

RawClient::RawClient(unsigned short port, DWORD timeoutMs)
{
    StartSockets();
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawClient::~RawClient() { closesocket(socket_); }

bool RawClient::Write(const std::string& bytes)
{
    // send may take only part of the bytes, so the loop goes on from where it stopped.
    size_t done = 0;
    while (done < bytes.size()) {
        const int sent = send(socket_, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
        if (sent <= 0) return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

std::string RawClient::ReadLine()
{
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[65536];
        const int n = recv(socket_, buffer, sizeof buffer, 0);
        // Hands over an unfinished line and empties the buffer, so the next call cannot return it
        // again.
        if (n <= 0) return std::exchange(pending_, std::string());
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

bool RawClient::ReadUntil(const std::string& line)
{
    for (std::string got = ReadLine(); !got.empty(); got = ReadLine())
        if (got == line + "\n") return true;
    return false;
}

bool RawClient::ClosedByServer()
{
    pending_.clear();
    char buffer[65536];
    for (;;) {
        const int n = recv(socket_, buffer, sizeof buffer, 0);
        if (n > 0) continue;
        // Zero is an orderly close; a reset counts as closed too, and only a timeout does not.
        return n == 0 || WSAGetLastError() != WSAETIMEDOUT;
    }
}

unsigned long RawClient::Waiting() const
{
    u_long bytes = 0;
    return ioctlsocket(socket_, FIONREAD, &bytes) == 0 ? bytes : 0;
}

std::string RawClient::Login(const std::string& password)
{
    const std::string greeting = ReadLine();
    // Drops the 10-character prefix and the final "\n": a greeting of 43 characters leaves a nonce
    // of 32.
    serverNonce_ = greeting.size() > 11 ? greeting.substr(10, greeting.size() - 11) : "";
    Write(VxlLoginLine(serverNonce_, kClientNonce, "anonymous", password) + "\n");
    return ReadLine();
}

bool RawClient::ProofMatches(const std::string& answer) const
{
    return VxlProofMatches(answer, serverNonce_, kClientNonce, "anonymous", "40962851");
}

// The thread uses the clients by pointer, so they must outlive this object.
Trickle::Trickle(std::vector<RawClient*> clients, DWORD stepMs)
    : thread_([this, clients, stepMs] {
          for (DWORD waited = 0; !stop_; waited += stepMs, ++steps_) {
              if (waited >= kEventuallyBoundMs) {
                  over_ = true;
                  return;
              }
              for (RawClient* client : clients) client->Write("L");
              Sleep(stepMs);
          }
      })
{
}

Trickle::~Trickle()
{
    stop_ = true;
    thread_.join();
}
