// What a process holds, for tests that check it stays flat: its handles (from the system's
// handle table, which every Windows layer this runs on fills) and its private memory.
#pragma once

#include <windows.h>

struct ProcessUsage {
    DWORD handles = 0;
    SIZE_T privateBytes = 0;

    static ProcessUsage Of(HANDLE process);
};
