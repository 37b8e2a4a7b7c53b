/*
 * Turns a search request into a list of addresses. An Ethernet search reads its targets, port and
 * timeout from the settings on each call, probes the targets together through ProbeTcp and keeps
 * those that accepted. A USB search is handed to ListUsbInstruments. Nothing is kept between
 * calls.
 */
#include "vexlink/Search.h"

#include "vexlink/Address.h"
#include "vexlink/EtherTransport.h"
#include "vexlink/VisaTransport.h"
#include "vexlink/vexlink.h"

#include <windows.h>

namespace vxl {

namespace {

constexpr int kDefaultProbeTimeout = 5;
constexpr int kMaxProbeTimeout = 100;

// "vexlink.ini" in the folder of the module that holds this code.
std::wstring SettingsPath()
{
    HMODULE module = nullptr;
    // The address of this function selects the module that contains it, not the host program. The
    // reference count stays unchanged, so there is no handle to free.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&SettingsPath), &module);
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A truncated path returns MAX_PATH and becomes empty text; npos + 1 then wraps to 0 and the
    // bare file name is left.
    std::wstring text(path, length < MAX_PATH ? length : 0);
    return text.substr(0, text.find_last_of(L"\\/") + 1) + L"vexlink.ini";
}

std::vector<EtherAddress> ProbeTargets(const std::wstring& settings)
{
    std::vector<EtherAddress> targets;
    for (int i = 1; i <= VXL_LIST_MAX; ++i) {
        const std::wstring key = L"Probe" + std::to_wstring(i);
        wchar_t value[VXL_ADDRESS_SIZE] = {};
        const DWORD length = GetPrivateProfileStringW(L"Ethernet", key.c_str(), L"", value, VXL_ADDRESS_SIZE,
                                                      settings.c_str());
        if (length == 0)
            break;
        const std::string text(value, value + length);
        EtherAddress target;
        // A malformed entry is skipped without ending the list; only an empty or absent key does
        // that.
        if (ParseIpv4(text, &target.ip))
            targets.push_back(target);
    }
    if (targets.empty()) {
        EtherAddress loopback;
        loopback.ip = 0x7F000001;
        targets.push_back(loopback);
    }
    return targets;
}

std::string DottedText(std::uint32_t ip)
{
    return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
           std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
}

int SearchEther(int max, std::vector<std::string>* addresses)
{
    const std::wstring settings = SettingsPath();
    int timeout = static_cast<int>(
        GetPrivateProfileIntW(L"Ethernet", L"ProbeTimeout", kDefaultProbeTimeout, settings.c_str()));
    // Out-of-range values fall back to the default instead of being clamped: 500 becomes 5, not
    // 100.
    if (timeout < 1 || timeout > kMaxProbeTimeout)
        timeout = kDefaultProbeTimeout;
    int port = static_cast<int>(GetPrivateProfileIntW(L"Ethernet", L"ProbePort", kDefaultScpiPort, settings.c_str()));
    if (port < 1 || port > 65535)
        port = kDefaultScpiPort;
    std::vector<EtherAddress> targets = ProbeTargets(settings);
    for (EtherAddress& target : targets)
        target.port = port;
    const std::vector<bool> reachable = ProbeTcp(targets, timeout * VXL_TIMEOUT_UNIT_MS);
    // The order of `reachable` matches `targets`, so results keep the order of the settings; `max`
    // limits the list, not the probing.
    for (size_t i = 0; i < targets.size() && static_cast<int>(addresses->size()) < max; ++i) {
        if (reachable[i])
            addresses->push_back(DottedText(targets[i].ip));
    }
    return VXL_OK;
}

} // namespace

int SearchDevices(int wire, int max, std::vector<std::string>* addresses)
{
    addresses->clear();
    switch (wire) {
    case VXL_WIRE_ETHER: return SearchEther(max, addresses);
    case VXL_WIRE_USBTMC: return ListUsbInstruments(addresses, max);
    default: return VXL_ERR_WIRE;
    }
}

} // namespace vxl
