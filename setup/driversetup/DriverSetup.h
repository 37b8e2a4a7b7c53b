#pragma once
// Setup: installs the instruments' USB driver package with the Windows Installer program and
// reports each step as a line on the standard output (seen only when it is redirected).
// Its exit code is the Windows Installer's, or the system's error when that could not be started.

#include <windows.h>

using GetSystemWow64DirectoryFn = UINT(WINAPI*)(LPWSTR lpBuffer, UINT uSize);

// TRUE on 64-bit Windows: the function exists and either gives a folder or fails for any reason
// but not being implemented (ERROR_CALL_NOT_IMPLEMENTED is what 32-bit Windows answers).
BOOL IsWow64Platform(GetSystemWow64DirectoryFn pfnGetSystemWow64Directory);

// The whole run: platform, package name, msiexec on it, its outcome. Returns the exit code.
int RunDriverSetup();
