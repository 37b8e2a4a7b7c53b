#include "setup/driversetup/DriverSetup.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Formats like the Windows C runtime (%s is a wide string) and writes one line at once, so the
// lines keep their order beside whatever the Windows Installer itself writes.
void writeLine(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list argsCount;
    va_copy(argsCount, args);
    int nLength = _vscwprintf(pszFormat, argsCount);
    va_end(argsCount);
    if (nLength > 0) {
        std::wstring line(nLength, L'\0');
        _vsnwprintf(line.data(), nLength, pszFormat, args);
        std::fputws(line.c_str(), stdout);
        std::fflush(stdout);
    }
    va_end(args);
}

// The error line of a failed call, when the system has a message text for the error.
void writeErrorLine(LPCWSTR pszCall, DWORD dwError)
{
    LPWSTR pszMessage = nullptr;
    DWORD dwLength = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&pszMessage), 0, nullptr);
    if (dwLength != 0 && pszMessage != nullptr) {
        writeLine(L"ERROR: %s: 0x%X: %s\n", pszCall, dwError, pszMessage);
        ::LocalFree(pszMessage);
    }
}

std::wstring currentDirectory()
{
    DWORD dwSize = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(dwSize, L'\0');
    DWORD dwLength = ::GetCurrentDirectoryW(dwSize, folder.data());
    folder.resize(dwLength < dwSize ? dwLength : 0);
    return folder;
}

// The system's own msiexec.exe: named by its full path, so that no msiexec.exe lying beside
// Setup or in the current folder runs in its place.
std::wstring systemMsiexec()
{
    UINT uSize = ::GetSystemDirectoryW(nullptr, 0);
    std::wstring path(uSize, L'\0');
    UINT uLength = ::GetSystemDirectoryW(path.data(), uSize);
    path.resize(uLength < uSize ? uLength : 0);
    return path + L"\\msiexec.exe";
}

}  // namespace

BOOL IsWow64Platform(GetSystemWow64DirectoryFn pfnGetSystemWow64Directory)
{
    if (pfnGetSystemWow64Directory == nullptr)
        return FALSE;
    wchar_t szFolder[MAX_PATH] = {};
    if (pfnGetSystemWow64Directory(szFolder, MAX_PATH) != 0)
        return TRUE;
    return ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
}

int RunDriverSetup()
{
    writeLine(L"Running dpinst depending on the underlying platform\n");

    GetSystemWow64DirectoryFn pfnGetSystemWow64Directory = nullptr;
    if (HMODULE hKernel = ::GetModuleHandleW(L"kernel32.dll"))
        pfnGetSystemWow64Directory = reinterpret_cast<GetSystemWow64DirectoryFn>(
            reinterpret_cast<void*>(::GetProcAddress(hKernel, "GetSystemWow64DirectoryW")));
    LPCWSTR pszPackage = L"zqtusb.msi";
    if (IsWow64Platform(pfnGetSystemWow64Directory)) {
        pszPackage = L"zqtusb64.msi";
        writeLine(L"We are on a 64 bit OS.\n");
    } else {
        writeLine(L"We are on a 32 bit OS.\n");
    }

    // Built at its full length: a cut command would leave the package path's quote open.
    std::wstring command = L"msiexec /i \"" + currentDirectory() + L"\\" + pszPackage + L"\"";
    std::wstring application = systemMsiexec();
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (::CreateProcessW(application.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                         &pi)) {
        writeLine(L"CreateProcess succeeded\n");
    } else {
        DWORD dwError = ::GetLastError();
        writeErrorLine(L"CreateProcess()", dwError);
        writeLine(L"No process created\n");
        return static_cast<int>(dwError);
    }

    if (::WaitForSingleObject(pi.hProcess, INFINITE) == WAIT_OBJECT_0)
        writeLine(L"Process finished.\n");
    else
        writeErrorLine(L"WaitForSingleObject", ::GetLastError());

    DWORD dwExitCode = 0;
    if (::GetExitCodeProcess(pi.hProcess, &dwExitCode)) {
        writeLine(L"Process exit code = 0x%X\n", dwExitCode);
    } else {
        dwExitCode = ::GetLastError();
        writeErrorLine(L"GetExitCodeProcess()", dwExitCode);
    }

    DWORD dwThreadExitCode = 0;
    ::GetExitCodeThread(pi.hThread, &dwThreadExitCode);
    writeLine(L"Thread exit code = 0x%X\n", dwThreadExitCode);

    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    return static_cast<int>(dwExitCode);
}
