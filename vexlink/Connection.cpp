#include "vexlink/Connection.h"

#include "vexlink/vexlink.h"

#include <algorithm>
#include <cstring>

namespace vxl {

namespace {

// Longest command accepted, terminator excluded.
constexpr size_t kMaxCommand = 65536;
// Reads spent discarding stale input before a send: bounds the work a flooding peer can cause.
constexpr int kMaxDiscardReads = 64;

int Available(const Connection& c)
{
    return c.inEnd - c.inStart;
}

// Reads more bytes into the input buffer, moving what is kept to its front first. Every loop
// that waits for a byte passes here, so a peer that never stops sending cannot keep an
// operation running past its deadline, nor past VxlFinish from another thread.
int Fill(Connection& c, const Deadline& deadline)
{
    if (c.finishing)
        return VXL_ERR_CLOSED;
    if (deadline.Expired())
        return VXL_ERR_TIMEOUT;
    if (c.inStart > 0) {
        std::memmove(c.inBuffer, c.inBuffer + c.inStart, Available(c));
        c.inEnd -= c.inStart;
        c.inStart = 0;
    }
    int count = 0;
    const int result = c.ops->read(c, c.inBuffer + c.inEnd, Connection::kInSize - c.inEnd, &count, deadline);
    if (result == VXL_OK)
        c.inEnd += count;
    return result;
}

// Waits until at least `count` bytes are buffered.
int Need(Connection& c, int count, const Deadline& deadline)
{
    while (Available(c) < count) {
        const int result = Fill(c, deadline);
        if (result != VXL_OK)
            return result;
    }
    return VXL_OK;
}

// Drops input that no one read: what is buffered and what has already arrived (or, where the
// wire has its own way, what the instrument still holds).
void DiscardStale(Connection& c)
{
    c.inStart = c.inEnd = 0;
    c.blockPending = false;
    if (c.ops->discard) {
        c.ops->discard(c);
        return;
    }
    const Deadline now = Deadline::Now();
    int count = 0;
    for (int i = 0; i < kMaxDiscardReads; ++i) {
        if (c.ops->read(c, c.inBuffer, Connection::kInSize, &count, now) != VXL_OK || count == 0)
            break;
    }
}

// Consumes the rest of an answer too long for the caller, through its terminator.
int DiscardThroughTerminator(Connection& c, char last, const Deadline& deadline)
{
    for (;;) {
        const char* start = c.inBuffer + c.inStart;
        const void* found = std::memchr(start, last, Available(c));
        if (found) {
            c.inStart += static_cast<int>(static_cast<const char*>(found) - start) + 1;
            return VXL_OK;
        }
        c.inStart = c.inEnd;
        const int result = Fill(c, deadline);
        if (result != VXL_OK)
            return result;
    }
}

} // namespace

std::string TerminatorBytes(int term)
{
    switch (term) {
    case VXL_TERM_CR: return "\r";
    case VXL_TERM_LF: return "\n";
    case VXL_TERM_CRLF: return "\r\n";
    default: return "";
    }
}

int SendCommand(Connection& c, const char* command)
{
    const size_t length = strnlen(command, kMaxCommand + 1);
    if (length > kMaxCommand)
        return VXL_ERR_PARAM;
    // A line break inside the text would make the instrument run a second command.
    if (std::memchr(command, '\r', length) || std::memchr(command, '\n', length))
        return VXL_ERR_PARAM;
    if (!c.inStep || c.blockPending)
        DiscardStale(c);
    std::string message(command, length);
    message += TerminatorBytes(c.term);
    const int result = c.ops->send(c, message.data(), static_cast<int>(message.size()), c.OperationDeadline());
    c.inStep = result == VXL_OK;
    return result;
}

namespace {

// A partial answer stays buffered when time runs out, so a second call returns it whole or not at all.
int ReadAnswer(Connection& c, char* buffer, int size, int* count, const Deadline& deadline)
{
    *count = 0;
    c.blockPending = false;
    const char last = TerminatorBytes(c.term).back();
    int scanned = 0;
    for (;;) {
        const char* start = c.inBuffer + c.inStart;
        const int available = Available(c);
        const void* found = std::memchr(start + scanned, last, available - scanned);
        if (found) {
            const int length = static_cast<int>(static_cast<const char*>(found) - start) + 1;
            c.inStart += length;
            if (length > size)
                return VXL_ERR_OVERFLOW;
            std::memcpy(buffer, start, length);
            if (length < size)
                buffer[length] = '\0';
            *count = length;
            return VXL_OK;
        }
        scanned = available;
        if (available >= size || available == Connection::kInSize) {
            const int result = DiscardThroughTerminator(c, last, deadline);
            return result == VXL_OK ? VXL_ERR_OVERFLOW : result;
        }
        const int result = Fill(c, deadline);
        if (result != VXL_OK)
            return result;
    }
}

int ReadBlockHeader(Connection& c, int* length)
{
    *length = 0;
    c.blockPending = false;
    const Deadline deadline = c.OperationDeadline();
    int result = Need(c, 2, deadline);
    if (result != VXL_OK)
        return result;
    const char* p = c.inBuffer + c.inStart;
    // "#0" (indefinite length) has no length to trust: refused like any malformed header.
    if (p[0] != '#' || p[1] < '1' || p[1] > '9')
        return VXL_ERR_PROTOCOL;
    const int digits = p[1] - '0';
    result = Need(c, 2 + digits, deadline);
    if (result != VXL_OK)
        return result;
    p = c.inBuffer + c.inStart;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char digit = p[2 + i];
        if (digit < '0' || digit > '9')
            return VXL_ERR_PROTOCOL;
        value = value * 10 + (digit - '0');
    }
    c.inStart += 2 + digits;
    c.blockPending = true;
    c.blockRemaining = value;
    c.blockTermMatched = 0;
    *length = value;
    return VXL_OK;
}

// Hands out what has arrived of the block, never more than requested; after the last data byte
// the terminator is consumed (and stored while room is left) and the end flag set.
int ReadBlockData(Connection& c, char* buffer, int requested, int* read, int* end)
{
    *read = 0;
    *end = 0;
    if (!c.blockPending)
        return VXL_ERR_SEQUENCE;
    const Deadline deadline = c.OperationDeadline();
    int stored = 0;
    if (c.blockRemaining > 0 && requested > 0) {
        if (Available(c) == 0) {
            const int result = Fill(c, deadline);
            if (result != VXL_OK)
                return result;
        }
        stored = static_cast<int>(std::min<long long>({Available(c), requested, c.blockRemaining}));
        std::memcpy(buffer, c.inBuffer + c.inStart, stored);
        c.inStart += stored;
        c.blockRemaining -= stored;
    }
    *read = stored;
    if (c.blockRemaining > 0)
        return VXL_OK;
    const std::string term = TerminatorBytes(c.term);
    while (c.blockTermMatched < static_cast<int>(term.size())) {
        if (Available(c) == 0) {
            // Data handed out in this call is not put at risk by waiting for, or failing on, the
            // terminator: the next call does that.
            if (stored > 0)
                return VXL_OK;
            const int result = Fill(c, deadline);
            if (result != VXL_OK)
                return result;
        }
        const char byte = c.inBuffer[c.inStart];
        if (byte != term[c.blockTermMatched]) {
            if (stored > 0)
                return VXL_OK;
            c.blockPending = false;
            return VXL_ERR_PROTOCOL;
        }
        ++c.inStart;
        ++c.blockTermMatched;
        if (stored < requested)
            buffer[stored++] = byte;
        *read = stored;
    }
    c.blockPending = false;
    *end = 1;
    return VXL_OK;
}

// The exchange is in step when the last reception ended well and left nothing unread.
int Settle(Connection& c, int result)
{
    c.inStep = result == VXL_OK && Available(c) == 0;
    return result;
}

} // namespace

int ReceiveAnswer(Connection& c, char* buffer, int size, int* count, const Deadline& deadline)
{
    return Settle(c, ReadAnswer(c, buffer, size, count, deadline));
}

int ReceiveBlockHeader(Connection& c, int* length)
{
    return Settle(c, ReadBlockHeader(c, length));
}

int ReceiveBlockData(Connection& c, char* buffer, int requested, int* read, int* end)
{
    return Settle(c, ReadBlockData(c, buffer, requested, read, end));
}

} // namespace vxl
