// The exported functions: argument checks, the table of open ids, and the wire table.
//
// Ids are handed out in increasing order and not reused while the counter has not wrapped, so a
// stale id does not reach a newer connection. A connection is shared by the table and the calls
// using it: finishing an id removes it from the table at once, makes a call blocked on it give up,
// and closes the wire when that call has let go; the memory goes when the last user does.
#include "vexlink/vexlink.h"

#include "vexlink/Address.h"
#include "vexlink/Connection.h"
#include "vexlink/EtherTransport.h"
#include "vexlink/Search.h"
#include "vexlink/SerialTransport.h"
#include "vexlink/VisaTransport.h"

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace {

using vxl::Connection;

struct Wire
{
    int code;
    const vxl::TransportOps* ops;
};

const Wire kWires[] = {
    {VXL_WIRE_GPIB, &vxl::kGpibOps},         {VXL_WIRE_RS232, &vxl::kSerialOps},
    {VXL_WIRE_ETHER_LOGIN, &vxl::kEtherLoginOps}, {VXL_WIRE_USBTMC, &vxl::kUsbOps},
    {VXL_WIRE_ETHER, &vxl::kEtherOps},
};

constexpr size_t kMaxOpen = 256;

std::mutex g_tableLock;
std::map<int, std::shared_ptr<Connection>> g_table;
int g_nextId = 0;

// The last result of a call that named no open id (a failed open, an unknown id, a search).
thread_local int t_lastError = VXL_OK;

int NoIdResult(int result)
{
    t_lastError = result;
    return result;
}

// Turns anything thrown below into a result: nothing leaves the library as an exception.
template <typename Body>
int Guarded(Body body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return VXL_ERR_RESOURCES;
    } catch (...) {
        return VXL_ERR_IO;
    }
}

std::shared_ptr<Connection> Find(int id)
{
    std::lock_guard<std::mutex> guard(g_tableLock);
    const auto it = g_table.find(id);
    return it == g_table.end() ? nullptr : it->second;
}

std::shared_ptr<Connection> Take(int id)
{
    std::lock_guard<std::mutex> guard(g_tableLock);
    const auto it = g_table.find(id);
    if (it == g_table.end())
        return nullptr;
    std::shared_ptr<Connection> connection = it->second;
    g_table.erase(it);
    return connection;
}

int Insert(std::shared_ptr<Connection> connection)
{
    std::lock_guard<std::mutex> guard(g_tableLock);
    if (g_table.size() >= kMaxOpen)
        return -1;
    while (g_table.count(g_nextId))
        g_nextId = g_nextId == INT_MAX ? 0 : g_nextId + 1;
    const int id = g_nextId;
    g_nextId = g_nextId == INT_MAX ? 0 : g_nextId + 1;
    g_table.emplace(id, std::move(connection));
    return id;
}

// Runs one operation on an open id, alone on its wire, and keeps its result as the id's last error.
template <typename Operation>
int WithConnection(int id, Operation operation)
{
    return Guarded([&] {
        const std::shared_ptr<Connection> connection = Find(id);
        if (!connection)
            return NoIdResult(VXL_ERR_BAD_ID);
        std::lock_guard<std::mutex> guard(connection->io);
        // Finished by another thread while this call waited for the wire.
        const int result = connection->ops ? operation(*connection) : VXL_ERR_BAD_ID;
        connection->lastError = result;
        return result;
    });
}

// Copies a text into a caller's buffer of `size` bytes, NUL included.
int CopyOut(const std::string& text, char* buffer, int size)
{
    if (static_cast<int>(text.size()) >= size)
        return VXL_ERR_OVERFLOW;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return VXL_OK;
}

} // namespace

extern "C" {

int VXLAPI VxlInitialize(int wire, const char* address, int* id)
{
    return NoIdResult(Guarded([&] {
        if (!id)
            return VXL_ERR_PARAM;
        *id = -1;
        if (!address)
            return VXL_ERR_PARAM;
        const vxl::TransportOps* ops = nullptr;
        for (const Wire& row : kWires) {
            if (row.code == wire)
                ops = row.ops;
        }
        if (!ops)
            return VXL_ERR_WIRE;
        auto connection = std::make_shared<Connection>(*ops);
        const int result = ops->open(*connection, address);
        if (result != VXL_OK)
            return result;
        const int newId = Insert(connection);
        if (newId < 0) {
            ops->close(*connection);
            return VXL_ERR_TOO_MANY;
        }
        *id = newId;
        return VXL_OK;
    }));
}

int VXLAPI VxlFinish(int id)
{
    return Guarded([&] {
        const std::shared_ptr<Connection> connection = Take(id);
        if (!connection)
            return NoIdResult(VXL_ERR_BAD_ID);
        connection->finishing = true;
        std::lock_guard<std::mutex> guard(connection->io);
        connection->ops->close(*connection);
        connection->ops = nullptr;
        return NoIdResult(VXL_OK);
    });
}

int VXLAPI VxlSetTerm(int id, int term, int eoi)
{
    return WithConnection(id, [&](Connection& c) {
        if (vxl::TerminatorBytes(term).empty() || (eoi != 0 && eoi != 1))
            return VXL_ERR_PARAM;
        c.term = term;
        c.endIndicator = eoi == 1;
        return c.ops->configure ? c.ops->configure(c) : VXL_OK;
    });
}

int VXLAPI VxlSetTimeout(int id, int timeout)
{
    return WithConnection(id, [&](Connection& c) {
        if (timeout < 1 || timeout > VXL_TIMEOUT_MAX)
            return VXL_ERR_PARAM;
        c.timeoutMs = timeout * VXL_TIMEOUT_UNIT_MS;
        return VXL_OK;
    });
}

int VXLAPI VxlSetRen(int id, int remote)
{
    return WithConnection(id, [&](Connection& c) {
        if (remote != 0 && remote != 1)
            return VXL_ERR_PARAM;
        return c.ops->setRemote ? c.ops->setRemote(c, remote == 1) : VXL_OK;
    });
}

int VXLAPI VxlSend(int id, const char* command)
{
    return WithConnection(id, [&](Connection& c) { return command ? vxl::SendCommand(c, command) : VXL_ERR_PARAM; });
}

int VXLAPI VxlReceive(int id, char* buffer, int size, int* count)
{
    if (count)
        *count = 0;
    return WithConnection(id, [&](Connection& c) {
        if (!buffer || size <= 0 || !count)
            return VXL_ERR_PARAM;
        return vxl::ReceiveAnswer(c, buffer, size, count, c.OperationDeadline());
    });
}

int VXLAPI VxlReceiveBlockHeader(int id, int* length)
{
    if (length)
        *length = 0;
    return WithConnection(id, [&](Connection& c) {
        return length ? vxl::ReceiveBlockHeader(c, length) : VXL_ERR_PARAM;
    });
}

int VXLAPI VxlReceiveBlockData(int id, char* buffer, int requested, int* read, int* end)
{
    if (read)
        *read = 0;
    if (end)
        *end = 0;
    return WithConnection(id, [&](Connection& c) {
        if (!read || !end || requested < 0 || (requested > 0 && !buffer))
            return VXL_ERR_PARAM;
        return vxl::ReceiveBlockData(c, buffer, requested, read, end);
    });
}

int VXLAPI VxlSearchDevices(int wire, char (*list)[VXL_ADDRESS_SIZE], int max, int* count, void* reserved)
{
    if (count)
        *count = 0;
    return NoIdResult(Guarded([&] {
        if (!list || !count || max < 0)
            return VXL_ERR_PARAM;
        std::vector<std::string> addresses;
        const int result = vxl::SearchDevices(wire, max < VXL_LIST_MAX ? max : VXL_LIST_MAX, &addresses);
        for (const std::string& address : addresses) {
            char* entry = list[*count];
            std::memset(entry, 0, VXL_ADDRESS_SIZE);
            if (CopyOut(address, entry, VXL_ADDRESS_SIZE) == VXL_OK)
                ++*count;
        }
        return result;
    }));
}

int VXLAPI VxlGetLastError(int id)
{
    return Guarded([&] {
        const std::shared_ptr<Connection> connection = Find(id);
        return connection ? connection->lastError.load() : t_lastError;
    });
}

int VXLAPI VxlEncodeSerialNumber(char* address, int size, const char* serial)
{
    return NoIdResult(Guarded([&] {
        std::string text;
        if (!address || size <= 0 || !serial)
            return VXL_ERR_PARAM;
        if (!vxl::EncodeSerialNumber(serial, &text))
            return VXL_ERR_ADDRESS;
        return CopyOut(text, address, size);
    }));
}

int VXLAPI VxlDecodeSerialNumber(char* serial, int size, const char* address)
{
    return NoIdResult(Guarded([&] {
        std::string text;
        if (!serial || size <= 0 || !address)
            return VXL_ERR_PARAM;
        if (!vxl::DecodeSerialNumber(address, &text))
            return VXL_ERR_ADDRESS;
        return CopyOut(text, serial, size);
    }));
}

} // extern "C"
