/*
 * Splits the process command line, drops the program name and returns the exit code of
 * RunSimulator to Windows.
 */
#include <windows.h>
#include <shellapi.h>

#include "simulator/SimApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; argv && i < count; ++i) arguments.emplace_back(argv[i]);
    LocalFree(argv);
    return vqsim::RunSimulator(arguments);
}
