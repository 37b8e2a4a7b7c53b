/*
 * Detects a second start through a named mutex and finds the first one's main window by walking
 * the top-level windows for a marker property.
 */
#include "shell/SingleInstance.h"

namespace
{
// The property's value only has to be non-zero.
HANDLE const kMarker = reinterpret_cast<HANDLE>(1);
}

bool CSingleInstance::Acquire(LPCWSTR pszName)
{
    Close();
    m_hMutex = CreateMutexW(nullptr, TRUE, pszName);
    // CreateMutexW also returns a handle when the mutex exists, so only the last error tells the
    // cases apart; it must be read before another call changes it.
    return m_hMutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

void CSingleInstance::Close()
{
    if (m_hMutex)
    {
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
}

HWND CSingleInstance::FindMarkedWindow(LPCWSTR pszName)
{
    for (HWND hWnd = GetWindow(GetDesktopWindow(), GW_CHILD); hWnd; hWnd = GetWindow(hWnd, GW_HWNDNEXT))
    {
        if (GetPropW(hWnd, pszName))
            return hWnd;
    }
    return nullptr;
}

void CSingleInstance::Activate(HWND hWnd)
{
    if (IsIconic(hWnd))
        ShowWindow(hWnd, SW_RESTORE);
    SetForegroundWindow(hWnd);
}

BOOL CSingleInstance::Mark(HWND hWnd, LPCWSTR pszName)
{
    return SetPropW(hWnd, pszName, kMarker);
}
