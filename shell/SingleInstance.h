// One running program per executable name: a named mutex tells a second start that the program
// runs, and a window property of the same name marks the main window it brings to the front.
#pragma once

#include <windows.h>

class CSingleInstance
{
public:
    // Construction
    CSingleInstance() = default;
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;
    ~CSingleInstance() { Close(); }

    // Operations
    // Creates the mutex, owned by this thread; true when no program of this name held it yet.
    bool Acquire(LPCWSTR pszName);
    void Close();
    HANDLE GetHandle() const { return m_hMutex; }

    // The first top-level window that carries the property pszName, or null.
    static HWND FindMarkedWindow(LPCWSTR pszName);
    // Restores the window when it is minimised and brings it to the front.
    static void Activate(HWND hWnd);
    // Marks hWnd as the window a later start looks for.
    static BOOL Mark(HWND hWnd, LPCWSTR pszName);

private:
    HANDLE m_hMutex = nullptr;
};
