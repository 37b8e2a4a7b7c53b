// Copied as msiexec.exe into the folder Setup runs in: when it runs, it leaves a file there and
// ends with a code of its own, and the test fails.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    HANDLE hFile = ::CreateFileW(L"planted-msiexec-ran", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(hFile);
    return 0x77;
}
