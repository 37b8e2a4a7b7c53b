// A stand-in for the system's VISA library (built as visa32.dll beside vexlink_visa_tests): two
// USB instruments and one GPIB instrument that answer "*IDN?" and ":BLK?", and ":LATE?" only
// after a read has timed out waiting for it. Reads hand out at most four bytes each, as a device
// that sends short transfers would. A device clear empties what the instrument holds.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using ViStatus = std::int32_t;
using ViObject = std::uint32_t;

constexpr ViStatus kSuccess = 0;
constexpr ViStatus kErrorTimeout = static_cast<ViStatus>(0xBFFF0015);
constexpr ViStatus kErrorNotFound = static_cast<ViStatus>(0xBFFF0011);
constexpr ViStatus kErrorInvalidObject = static_cast<ViStatus>(0xBFFF000E);
constexpr ViObject kManager = 1;
constexpr ViObject kFindList = 2;
constexpr int kPiece = 4;

const std::vector<std::string> kResources = {
    "USB0::0x0B21::0x0025::91K000001::INSTR",
    "USB0::0x0B21::0x0025::91K000002::INSTR",
    "GPIB0::5::INSTR",
};

struct Session
{
    std::string resource;
    std::string output;   // what the instrument has still to send
    std::string late;     // what it sends once a read has given up on it
    std::uint16_t ren = 0xFFFF;
};

std::mutex g_lock;
std::map<ViObject, Session> g_sessions;
ViObject g_nextSession = 100;
std::vector<std::string> g_found;
size_t g_foundNext = 0;
std::uint16_t g_lastRen = 0xFFFF;
bool g_clearFails = false;
int g_clears = 0;

// The two expression forms vexlink uses: every USB instrument, or one by serial number.
bool Matches(const std::string& expression, const std::string& resource)
{
    if (expression == "USB?*INSTR")
        return resource.compare(0, 3, "USB") == 0;
    const std::string prefix = "USB?*";
    if (expression.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string tail = expression.substr(prefix.size());
    return resource.compare(0, 3, "USB") == 0 && resource.size() > tail.size() &&
           resource.compare(resource.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Answer(const Session& session, const std::string& command)
{
    if (command == "*IDN?\n")
        return "VQ,VQ51," + session.resource + ",F1.00\n";
    if (command == ":BLK?\n")
        return "#210abcdefghij\n";
    return "";
}

} // namespace

extern "C" {

ViStatus __stdcall viOpenDefaultRM(ViObject* manager)
{
    *manager = kManager;
    return kSuccess;
}

ViStatus __stdcall viFindRsrc(ViObject, const char* expression, ViObject* list, std::uint32_t* count, char* first)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_found.clear();
    for (const std::string& resource : kResources) {
        if (Matches(expression, resource))
            g_found.push_back(resource);
    }
    *count = static_cast<std::uint32_t>(g_found.size());
    if (g_found.empty())
        return kErrorNotFound;
    std::strcpy(first, g_found[0].c_str());
    g_foundNext = 1;
    *list = kFindList;
    return kSuccess;
}

ViStatus __stdcall viFindNext(ViObject, char* next)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_foundNext >= g_found.size())
        return kErrorNotFound;
    std::strcpy(next, g_found[g_foundNext++].c_str());
    return kSuccess;
}

ViStatus __stdcall viOpen(ViObject, const char* resource, std::uint32_t, std::uint32_t, ViObject* session)
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (const std::string& known : kResources) {
        if (known == resource) {
            *session = g_nextSession++;
            g_sessions[*session].resource = known;
            return kSuccess;
        }
    }
    return kErrorNotFound;
}

ViStatus __stdcall viClose(ViObject object)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_sessions.erase(object);
    return kSuccess;
}

ViStatus __stdcall viSetAttribute(ViObject, std::uint32_t, std::uint32_t)
{
    return kSuccess;
}

ViStatus __stdcall viWrite(ViObject object, const unsigned char* bytes, std::uint32_t count, std::uint32_t* sent)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_sessions.find(object);
    if (it == g_sessions.end())
        return kErrorInvalidObject;
    const std::string command(reinterpret_cast<const char*>(bytes), count);
    if (command == ":LATE?\n")
        it->second.late += "LATE\n";
    else
        it->second.output += Answer(it->second, command);
    *sent = count;
    return kSuccess;
}

ViStatus __stdcall viRead(ViObject object, unsigned char* bytes, std::uint32_t count, std::uint32_t* got)
{
    std::lock_guard<std::mutex> guard(g_lock);
    *got = 0;
    const auto it = g_sessions.find(object);
    if (it == g_sessions.end())
        return kErrorInvalidObject;
    std::string& output = it->second.output;
    if (output.empty()) {
        output = std::exchange(it->second.late, std::string());
        return kErrorTimeout;
    }
    const size_t size = std::min<size_t>({output.size(), static_cast<size_t>(count), static_cast<size_t>(kPiece)});
    std::memcpy(bytes, output.data(), size);
    output.erase(0, size);
    *got = static_cast<std::uint32_t>(size);
    return kSuccess;
}

ViStatus __stdcall viGpibControlREN(ViObject object, std::uint16_t mode)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_lastRen = mode;
    return g_sessions.count(object) ? kSuccess : kErrorInvalidObject;
}

ViStatus __stdcall viClear(ViObject object)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_sessions.find(object);
    if (it == g_sessions.end())
        return kErrorInvalidObject;
    ++g_clears;
    if (g_clearFails)
        return kErrorTimeout;
    it->second.output.clear();
    it->second.late.clear();
    return kSuccess;
}

// For the tests: device clears fail from now on (or work again), and how many were asked for.
void __stdcall FakeVisaFailClear(int fails)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_clearFails = fails != 0;
}

int __stdcall FakeVisaClears()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_clears;
}

// For the tests: the latest remote-enable mode asked for.
int __stdcall FakeVisaLastRen()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_lastRen;
}

} // extern "C"
