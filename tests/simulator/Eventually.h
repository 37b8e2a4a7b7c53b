// Waits for what another thread or process brings about: the condition is looked at again and
// again until it holds or the bound has passed. The bound is generous, for a busy machine; only
// a failing test waits it out.
#pragma once

#include <windows.h>

#include <functional>

constexpr DWORD kEventuallyBoundMs = 30000;

// True as soon as the condition holds; false when it still does not after the bound.
bool Eventually(const std::function<bool()>& condition, DWORD boundMs = kEventuallyBoundMs);
