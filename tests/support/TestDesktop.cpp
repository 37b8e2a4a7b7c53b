/*
 * Keeps the handle of the created desktop in one variable, so that threads started later can move
 * onto the same desktop.
 */
#include "tests/support/TestDesktop.h"

#include <string>

namespace {

HDESK g_hDesktop = nullptr;

} // namespace

bool UseOwnDesktop()
{
    const std::wstring name = L"VxTests-" + std::to_wstring(::GetCurrentProcessId());
    g_hDesktop = ::CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return g_hDesktop != nullptr && ::SetThreadDesktop(g_hDesktop);
}

void JoinOwnDesktop()
{
    if (g_hDesktop != nullptr)
        ::SetThreadDesktop(g_hDesktop);
}
