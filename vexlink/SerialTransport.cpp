#include "vexlink/SerialTransport.h"

#include "vexlink/Address.h"
#include "vexlink/vexlink.h"

#include <mutex>
#include <set>
#include <string>

namespace vxl {

namespace {

const BYTE kParity[] = {NOPARITY, ODDPARITY, EVENPARITY};

// Ports this process has open. Windows refuses a second open of a port, but not every system
// that runs this library does, and two connections on one port would mix their answers.
std::mutex g_portsLock;
std::set<int> g_openPorts;

bool ClaimPort(int port)
{
    std::lock_guard<std::mutex> guard(g_portsLock);
    return g_openPorts.insert(port).second;
}

void ReleasePort(int port)
{
    std::lock_guard<std::mutex> guard(g_portsLock);
    g_openPorts.erase(port);
}

bool Configure(HANDLE port, const SerialAddress& address)
{
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port, &dcb))
        return false;
    dcb.BaudRate = static_cast<DWORD>(address.baud);
    dcb.ByteSize = 8;
    dcb.StopBits = ONESTOPBIT;
    dcb.Parity = kParity[address.parity];
    dcb.fParity = address.parity != 0;
    dcb.fBinary = TRUE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fOutxCtsFlow = address.handshake == 2;
    dcb.fRtsControl = address.handshake == 2 ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fOutX = dcb.fInX = address.handshake == 1;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    return SetCommState(port, &dcb) != 0;
}

// Read timeouts that return what has arrived at once, or wait up to `milliseconds` for the
// first byte; the write timeout ends a blocked send.
bool SetTimeouts(HANDLE port, int milliseconds)
{
    COMMTIMEOUTS timeouts = {};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = milliseconds > 0 ? MAXDWORD : 0;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(milliseconds);
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(milliseconds);
    return SetCommTimeouts(port, &timeouts) != 0;
}

int SerialOpen(Connection& c, const char* address)
{
    SerialAddress parsed;
    if (!ParseSerialAddress(address, &parsed))
        return VXL_ERR_ADDRESS;
    if (!ClaimPort(parsed.port))
        return VXL_ERR_CONNECT;
    const std::wstring name = L"\\\\.\\COM" + std::to_wstring(parsed.port);
    HANDLE port = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port != INVALID_HANDLE_VALUE && !Configure(port, parsed)) {
        CloseHandle(port);
        port = INVALID_HANDLE_VALUE;
    }
    if (port == INVALID_HANDLE_VALUE) {
        ReleasePort(parsed.port);
        return VXL_ERR_CONNECT;
    }
    PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
    c.port = port;
    c.serialPort = parsed.port;
    return VXL_OK;
}

// In slices of the wait, so that a device holding the line (CTS low) keeps VxlFinish from another
// thread waiting no longer than one slice.
int SerialSend(Connection& c, const char* bytes, int count, const Deadline& deadline)
{
    while (count > 0) {
        if (c.finishing)
            return VXL_ERR_CLOSED;
        const int remaining = deadline.Remaining();
        if (remaining == 0)
            return VXL_ERR_TIMEOUT;
        DWORD written = 0;
        if (!SetTimeouts(c.port, remaining < kWaitSliceMs ? remaining : kWaitSliceMs) ||
            !WriteFile(c.port, bytes, count, &written, nullptr))
            return VXL_ERR_IO;
        bytes += written;
        count -= static_cast<int>(written);
    }
    return VXL_OK;
}

int SerialRead(Connection& c, char* bytes, int size, int* count, const Deadline& deadline)
{
    *count = 0;
    do {
        if (c.finishing)
            return VXL_ERR_CLOSED;
        const int remaining = deadline.Remaining();
        DWORD received = 0;
        if (!SetTimeouts(c.port, remaining < kWaitSliceMs ? remaining : kWaitSliceMs) ||
            !ReadFile(c.port, bytes, size, &received, nullptr))
            return VXL_ERR_IO;
        if (received > 0) {
            *count = static_cast<int>(received);
            return VXL_OK;
        }
    } while (!deadline.Expired());
    return VXL_ERR_TIMEOUT;
}

void SerialClose(Connection& c)
{
    CloseHandle(c.port);
    c.port = INVALID_HANDLE_VALUE;
    ReleasePort(c.serialPort);
}

} // namespace

const TransportOps kSerialOps = {SerialOpen, SerialSend, SerialRead, nullptr, nullptr, nullptr, SerialClose};

} // namespace vxl
