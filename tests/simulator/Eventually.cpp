/*
 * Polls on the caller's own thread, sleeping between looks.
 */
#include "tests/simulator/Eventually.h"

bool Eventually(const std::function<bool()>& condition, DWORD boundMs)
{
    constexpr DWORD kLookEveryMs = 20;
    for (const ULONGLONG end = GetTickCount64() + boundMs;; Sleep(kLookEveryMs)) {
        // Tested before the clock, so a bound of 0 still looks once.
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
    }
}
