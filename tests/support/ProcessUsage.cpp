/*
 * Counts a process's entries in the system-wide handle table and reads its committed memory from
 * the process status API. A part that cannot be read stays 0.
 */
#include "tests/support/ProcessUsage.h"

#include <psapi.h>

#include <vector>

namespace {

// One entry of the system handle table (information class 16), as documented.
struct HandleEntry {
    USHORT processId;
    USHORT creatorBackTraceIndex;
    UCHAR objectTypeIndex;
    UCHAR handleAttributes;
    USHORT handleValue;
    PVOID object;
    ULONG grantedAccess;
};

struct HandleTable {
    ULONG count;
    HandleEntry entries[1];
};

constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

DWORD CountHandles(DWORD processId)
{
    const auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return 0;
    std::vector<char> buffer(1 << 20);
    ULONG length = 0;
    LONG status = 0;
    // The table's size is not known beforehand and changes while processes run, so the buffer
    // doubles from 1 MB to 2 MB, 4 MB and so on until the table fits.
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length)) ==
           kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0) return 0;
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    DWORD count = 0;
    // The entries hold 16-bit process ids, so the id is cut to that width first; each match adds
    // 1.
    for (ULONG i = 0; i < table->count; ++i)
        count += table->entries[i].processId == static_cast<USHORT>(processId);
    return count;
}

}  // namespace

ProcessUsage ProcessUsage::Of(HANDLE process)
{
    ProcessUsage usage;
    usage.handles = CountHandles(GetProcessId(process));
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // On failure privateBytes keeps the 0 from its initializer.
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) usage.privateBytes = counters.PagefileUsage;
    return usage;
}
