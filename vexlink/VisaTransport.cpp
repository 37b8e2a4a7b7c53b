/*
 * Drives USB-TMC and GPIB instruments through function pointers taken from the VISA library at run
 * time. Opening a connection loads the library, opens a resource manager and then a session, and
 * stores both handles in the Connection; the send, read, discard and configure functions work on
 * that session until VisaClose releases both. The two wires differ only in how they turn an
 * address into a resource name. ListUsbInstruments uses a resource manager of its own, closed
 * before it returns.
 */
#include "vexlink/VisaTransport.h"

#include "vexlink/Address.h"
#include "vexlink/vexlink.h"

#include <cstdint>
#include <mutex>

namespace vxl {

namespace {

// The types, values and entry points of the VISA C API on 32-bit Windows.
using ViStatus = std::int32_t;
using ViObject = std::uint32_t;

// VISA statuses are signed and failures have the top bit set, so the cast makes these values
// negative and a test against 0 tells failure from success.
constexpr ViStatus kViErrorTimeout = static_cast<ViStatus>(0xBFFF0015);
constexpr ViStatus kViErrorNotFound = static_cast<ViStatus>(0xBFFF0011);
constexpr std::uint32_t kViAttrSendEndEn = 0x3FFF0016;
constexpr std::uint32_t kViAttrTmoValue = 0x3FFF001A;
constexpr std::uint32_t kViAttrTermcharEn = 0x3FFF0038;
constexpr std::uint16_t kViRenAssertAddress = 3;
constexpr std::uint16_t kViRenAddressGtl = 6;
// VISA gets no size for the buffers that viFindRsrc and viFindNext fill, so a buffer passed to
// them must have this full length.
constexpr int kViFindBufferSize = 256;
// Reads spent draining stale input where no device clear is available.
constexpr int kMaxDrainReads = 64;

// Filled by LoadVisa. Once that has returned a table, every pointer except `clear` is set. The
// __stdcall convention must match the library's exports, since a mismatch would corrupt the stack
// on 32-bit Windows.
struct VisaApi
{
    ViStatus(__stdcall* openDefaultRM)(ViObject* manager);
    ViStatus(__stdcall* open)(ViObject manager, const char* resource, std::uint32_t mode, std::uint32_t timeout,
                              ViObject* session);
    ViStatus(__stdcall* close)(ViObject object);
    ViStatus(__stdcall* setAttribute)(ViObject object, std::uint32_t attribute, std::uint32_t value);
    ViStatus(__stdcall* read)(ViObject session, unsigned char* bytes, std::uint32_t count, std::uint32_t* got);
    ViStatus(__stdcall* write)(ViObject session, const unsigned char* bytes, std::uint32_t count,
                               std::uint32_t* sent);
    ViStatus(__stdcall* findRsrc)(ViObject manager, const char* expression, ViObject* list, std::uint32_t* count,
                                  char* first);
    ViStatus(__stdcall* findNext)(ViObject list, char* next);
    ViStatus(__stdcall* gpibControlREN)(ViObject session, std::uint16_t mode);
    ViStatus(__stdcall* clear)(ViObject session);  // optional: nullptr when the library lacks it
};

template <typename Function>
bool Bind(HMODULE module, const char* name, Function* slot)
{
    // A missing export stores nullptr in the slot as well as returning false, which is how the
    // optional `clear` ends up null.
    const FARPROC proc = GetProcAddress(module, name);
    *slot = reinterpret_cast<Function>(reinterpret_cast<void*>(proc));
    return proc != nullptr;
}

// The library stays loaded once found: open sessions keep calling into it.
const VisaApi* LoadVisa()
{
    // The lock covers loading only, not the calls made through the table. The table is static, so
    // the returned pointer stays valid, and it is not written again once `loaded` is true.
    static std::mutex lock;
    static VisaApi api;
    static bool loaded = false;
    std::lock_guard<std::mutex> guard(lock);
    if (loaded)
        return &api;
    HMODULE module = LoadLibraryW(L"visa32.dll");
    if (!module)
        return nullptr;
    // The chain stops at the first missing export. `loaded` then stays false and the module is
    // freed, so the next call starts over with LoadLibraryW.
    loaded = Bind(module, "viOpenDefaultRM", &api.openDefaultRM) && Bind(module, "viOpen", &api.open) &&
             Bind(module, "viClose", &api.close) && Bind(module, "viSetAttribute", &api.setAttribute) &&
             Bind(module, "viRead", &api.read) && Bind(module, "viWrite", &api.write) &&
             Bind(module, "viFindRsrc", &api.findRsrc) && Bind(module, "viFindNext", &api.findNext) &&
             Bind(module, "viGpibControlREN", &api.gpibControlREN);
    if (loaded)
        Bind(module, "viClear", &api.clear);
    else
        FreeLibrary(module);
    return loaded ? &api : nullptr;
}

int FromVisa(ViStatus status)
{
    // Positive statuses are completion codes, such as a read that stopped because its buffer was
    // full, and count as success.
    if (status >= 0)
        return VXL_OK;
    return status == kViErrorTimeout ? VXL_ERR_TIMEOUT : VXL_ERR_VISA;
}

// A search expression must name exactly one instrument.
bool FindOne(const VisaApi& api, ViObject manager, const std::string& expression, std::string* resource)
{
    ViObject list = 0;
    std::uint32_t count = 0;
    char found[kViFindBufferSize] = {};
    if (api.findRsrc(manager, expression.c_str(), &list, &count, found) < 0)
        return false;
    // The find list is a VISA object of its own and must be closed even when the number of matches
    // is wrong.
    api.close(list);
    // OpenResource passes the same string as `expression` and `resource`, so `expression` must not
    // be read after this assignment.
    resource->assign(found);
    return count == 1;
}

// Loads the library and opens a resource manager session.
int OpenManager(const VisaApi** api, ViObject* manager)
{
    *api = LoadVisa();
    if (!*api)
        return VXL_ERR_NO_VISA;
    // When this fails there is no manager to close, so callers return at once.
    return (*api)->openDefaultRM(manager) < 0 ? VXL_ERR_VISA : VXL_OK;
}

int OpenResource(Connection& c, std::string resource)
{
    const VisaApi* api = nullptr;
    ViObject manager = 0;
    const int result = OpenManager(&api, &manager);
    if (result != VXL_OK)
        return result;
    ViObject session = 0;
    const bool pattern = resource.find_first_of("?*") != std::string::npos;
    // A pattern is first replaced by the name of its single match; no match, or two, fails like an
    // instrument that cannot be opened. The connection's handles are written only after both opens
    // succeed, so on failure closing the manager is enough.
    if ((pattern && !FindOne(*api, manager, resource, &resource)) ||
        api->open(manager, resource.c_str(), 0, static_cast<std::uint32_t>(c.timeoutMs), &session) < 0) {
        api->close(manager);
        return VXL_ERR_CONNECT;
    }
    c.visaManager = manager;
    c.visaSession = session;
    // With the termination character enabled, a byte of binary block data equal to it would end a
    // read early.
    api->setAttribute(session, kViAttrTermcharEn, 0);
    api->setAttribute(session, kViAttrSendEndEn, c.endIndicator ? 1 : 0);
    return VXL_OK;
}

int UsbOpen(Connection& c, const char* address)
{
    const std::string resource = address;
    // The length of 10 is 3 for "USB" plus 7 for "::INSTR". It keeps the two from overlapping and
    // size() - 7 from wrapping around on a short address.
    if (resource.compare(0, 3, "USB") != 0 || resource.size() < 10 ||
        resource.compare(resource.size() - 7, 7, "::INSTR") != 0)
        return VXL_ERR_ADDRESS;
    return OpenResource(c, resource);
}

int GpibOpen(Connection& c, const char* address)
{
    int primary = 0;
    if (!ParseGpibAddress(address, &primary))
        return VXL_ERR_ADDRESS;
    // Address "7" becomes "GPIB0::7::INSTR"; only board 0 is reachable.
    return OpenResource(c, "GPIB0::" + std::to_string(primary) + "::INSTR");
}

int VisaSend(Connection& c, const char* bytes, int count, const Deadline& deadline)
{
    // LoadVisa cannot return nullptr here: an open session means that the library was loaded, and
    // it is not unloaded afterwards.
    const VisaApi* api = LoadVisa();
    while (count > 0) {
        if (deadline.Expired())
            return VXL_ERR_TIMEOUT;
        std::uint32_t sent = 0;
        // Set again before each write, so that several partial writes share one deadline instead
        // of each getting the full time.
        api->setAttribute(c.visaSession, kViAttrTmoValue, static_cast<std::uint32_t>(deadline.Remaining()));
        const int result = FromVisa(
            api->write(c.visaSession, reinterpret_cast<const unsigned char*>(bytes), static_cast<std::uint32_t>(count),
                       &sent));
        if (result != VXL_OK)
            return result;
        bytes += sent;
        count -= static_cast<int>(sent);
    }
    return VXL_OK;
}

// VISA cannot look without waiting, so with a passed deadline nothing is read.
int VisaRead(Connection& c, char* bytes, int size, int* count, const Deadline& deadline)
{
    const VisaApi* api = LoadVisa();
    *count = 0;
    while (!deadline.Expired()) {
        std::uint32_t got = 0;
        api->setAttribute(c.visaSession, kViAttrTmoValue, static_cast<std::uint32_t>(deadline.Remaining()));
        const int result = FromVisa(
            api->read(c.visaSession, reinterpret_cast<unsigned char*>(bytes), static_cast<std::uint32_t>(size), &got));
        if (result != VXL_OK)
            return result;
        // A successful read of no bytes is not an answer; the loop tries again with the time that
        // is left.
        if (got > 0) {
            *count = static_cast<int>(got);
            return VXL_OK;
        }
    }
    return VXL_ERR_TIMEOUT;
}

// An answer that came too late for its exchange is still with the instrument or the library, and
// VISA cannot look without waiting: a device clear empties the instrument's output queue; where
// the library has none or it fails, what comes within a short wait is read and dropped, a bounded
// number of times.
void VisaDiscard(Connection& c)
{
    const VisaApi* api = LoadVisa();
    // A null `clear` and a failed clear both lead to the reads below.
    if (api->clear && api->clear(c.visaSession) >= 0)
        return;
    api->setAttribute(c.visaSession, kViAttrTmoValue, kWaitSliceMs);
    for (int i = 0; i < kMaxDrainReads; ++i) {
        std::uint32_t got = 0;
        // inBuffer serves as scratch space, so its earlier contents are lost. A timeout is the
        // normal way out, as it shows that nothing more is coming; the limit on reads stops an
        // instrument that keeps talking.
        if (api->read(c.visaSession, reinterpret_cast<unsigned char*>(c.inBuffer), Connection::kInSize, &got) < 0 ||
            got == 0)
            break;
    }
}

int VisaSetRemote(Connection& c, bool remote)
{
    return FromVisa(LoadVisa()->gpibControlREN(c.visaSession, remote ? kViRenAssertAddress : kViRenAddressGtl));
}

int VisaConfigure(Connection& c)
{
    // Repeats what OpenResource set at opening, for an endIndicator changed since then.
    return FromVisa(LoadVisa()->setAttribute(c.visaSession, kViAttrSendEndEn, c.endIndicator ? 1 : 0));
}

void VisaClose(Connection& c)
{
    const VisaApi* api = LoadVisa();
    // The session goes before its manager, because closing a resource manager also closes the
    // sessions opened through it.
    api->close(c.visaSession);
    api->close(c.visaManager);
    c.visaSession = c.visaManager = 0;
}

} // namespace

const TransportOps kUsbOps = {UsbOpen, VisaSend, VisaRead, VisaSetRemote, VisaConfigure, VisaDiscard, VisaClose};
const TransportOps kGpibOps = {GpibOpen, VisaSend, VisaRead, VisaSetRemote, VisaConfigure, VisaDiscard, VisaClose};

int ListUsbInstruments(std::vector<std::string>* resources, int max)
{
    resources->clear();
    const VisaApi* api = nullptr;
    ViObject manager = 0;
    const int opened = OpenManager(&api, &manager);
    if (opened != VXL_OK)
        return opened;
    ViObject list = 0;
    std::uint32_t count = 0;
    char found[kViFindBufferSize] = {};
    const ViStatus status = api->findRsrc(manager, "USB?*INSTR", &list, &count, found);
    // No match is an ordinary outcome for a listing: VXL_OK with an empty list.
    int result = status == kViErrorNotFound ? VXL_OK : FromVisa(status);
    if (status >= 0) {
        for (std::uint32_t i = 0; i < count && static_cast<int>(resources->size()) < max; ++i) {
            // viFindRsrc has already put the first match in `found`, so viFindNext is called from
            // the second on. If it fails, the names gathered so far are kept and the result is
            // still VXL_OK.
            if (i > 0 && api->findNext(list, found) < 0)
                break;
            resources->push_back(found);
        }
        api->close(list);
    }
    api->close(manager);
    return result;
}

} // namespace vxl
