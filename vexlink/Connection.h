// One open connection and the framing that every wire shares.
//
// Each wire is a byte stream behind a table of byte-level operations (TransportOps). What a
// message is, where an answer ends and how a definite-length block is read are the same on every
// wire, so they live here once, on top of the table:
//   - a message sent is the command text followed by the terminator;
//   - an answer ends with the last byte of the terminator, which stays part of the answer;
//   - a block is "#<n><n digits of length><length bytes>" followed by the terminator; its end
//     comes after the terminator;
//   - every operation finishes within the connection's timeout, counted from its start, however
//     slowly the bytes trickle in and however fast they pour; VxlFinish from another thread ends
//     it at the next byte or wait slice;
//   - before a message is sent after an exchange that did not end cleanly (a failure, a timeout,
//     an unfinished block, bytes left over), input nobody read is discarded, so the next answer
//     belongs to the next command. After a clean exchange nothing is looked for: on some Windows
//     layers looking at an idle socket costs more than a whole exchange.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace vxl {

// The end of one operation's time.
class Deadline
{
public:
    explicit Deadline(int milliseconds) : m_end(GetTickCount64() + static_cast<ULONGLONG>(milliseconds)) {}
    static Deadline Now() { return Deadline(0); }

    int Remaining() const
    {
        const ULONGLONG now = GetTickCount64();
        return now >= m_end ? 0 : static_cast<int>(m_end - now);
    }
    bool Expired() const { return Remaining() == 0; }

private:
    ULONGLONG m_end;
};

struct Connection;

// Waits on a wire are cut in slices of this length, so that a call blocked on a connection that
// another thread finishes gives up promptly (VXL_ERR_CLOSED) instead of waiting out its timeout.
constexpr int kWaitSliceMs = 50;

// The byte-level operations of one wire. Each returns VXL_OK or a VXL_ERR_ code.
struct TransportOps
{
    // Parses the address and opens the wire; on failure nothing stays open.
    int (*open)(Connection& connection, const char* address);
    // Sends every byte before the deadline.
    int (*send)(Connection& connection, const char* bytes, int count, const Deadline& deadline);
    // Reads at least one byte before the deadline, at most `size`; VXL_ERR_TIMEOUT when none came.
    // With a passed deadline it only takes what has already arrived.
    int (*read)(Connection& connection, char* bytes, int size, int* count, const Deadline& deadline);
    // Remote enable on wires that have it; nullptr where it means nothing.
    int (*setRemote)(Connection& connection, bool remote);
    // Applies the connection's terminator and end settings where the wire keeps them; may be nullptr.
    int (*configure)(Connection& connection);
    // Drops what the instrument sent and nobody read, on wires where reading with a passed
    // deadline cannot see it; nullptr: reading what has already arrived is enough.
    void (*discard)(Connection& connection);
    // Releases the wire.
    void (*close)(Connection& connection);
};

struct Connection
{
    explicit Connection(const TransportOps& transportOps) : ops(&transportOps) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const TransportOps* ops;
    std::mutex io;                    // one operation at a time on the wire
    std::atomic<int> lastError{0};    // result of the latest call on this id
    std::atomic<bool> finishing{false}; // set by VxlFinish from another thread: give up waiting
    int timeoutMs = 3000;
    int term = 2;                     // VXL_TERM_ code
    bool endIndicator = true;         // send END with the last byte (GPIB EOI, USB-TMC EOM)

    // Handles of the wire that owns this connection.
    SOCKET socket = INVALID_SOCKET;
    HANDLE socketEvent = nullptr;     // signalled when the overlapped transfer in progress ends
    HANDLE port = INVALID_HANDLE_VALUE;
    int serialPort = 0;               // the n of COMn
    std::uint32_t visaManager = 0;
    std::uint32_t visaSession = 0;

    // Received bytes not yet handed out: inBuffer[inStart, inEnd).
    static constexpr int kInSize = 65536;
    char inBuffer[kInSize];
    int inStart = 0;
    int inEnd = 0;

    // False after an exchange that failed or left input unread: the next send discards first.
    bool inStep = true;

    // Block in progress: data bytes still to deliver, then the terminator.
    bool blockPending = false;
    long long blockRemaining = 0;
    int blockTermMatched = 0;

    Deadline OperationDeadline() const { return Deadline(timeoutMs); }
};

// The terminator bytes of a VXL_TERM_ code ("" for an unknown code).
std::string TerminatorBytes(int term);

int SendCommand(Connection& connection, const char* command);
// One answer before the deadline (the operation's own, or that of a larger exchange such as the login).
int ReceiveAnswer(Connection& connection, char* buffer, int size, int* count, const Deadline& deadline);
int ReceiveBlockHeader(Connection& connection, int* length);
int ReceiveBlockData(Connection& connection, char* buffer, int requested, int* read, int* end);

} // namespace vxl
