/*
 * Holds one process-wide resource module handle in an atomic, resolving a null to the executable's
 * module on reading.
 */
#include "framework/Module.h"

#include <atomic>

namespace {

std::atomic<HINSTANCE> g_hResource{nullptr};

}  // namespace

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE h = g_hResource.load();
    return h != nullptr ? h : ::GetModuleHandleW(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    g_hResource.store(hResource);
}
