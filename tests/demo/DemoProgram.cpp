/*
 * Lays out a program folder whose ini asks for demo mode, and lists a folder's files for the tests
 * to compare.
 */
#include "DemoProgram.h"

#include <algorithm>

#include "tests/support/BesideTest.h"
#include "tests/support/FileBytes.h"

DemoProgram::DemoProgram(LPCWSTR pszName)
    : ProgramFolder(VX_DEMO_RUN_DIR, pszName, VX_PROGRAM_EXE, VX_VEXLINK_DLL, VX_LANGUAGE_BUILD_DIR)
{
    CopyFileW(BesideTest(L"VQSim.exe"), Path(L"VQSim.exe"), FALSE);
    CreateDirectoryW(Path(L"SIMDATA"), nullptr);
    WriteBytes(Ini(), "[SYSTEM]\r\nVersion=1.00\r\nUser=qorstech\r\nStartDemo=1\r\n");
}

std::vector<std::wstring> FolderFiles(const CString& strFolder, LPCWSTR pszPattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(strFolder + L"\\" + pszPattern, &found);
    // No match gives an empty list, with no search handle to close.
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    // Orders by character code, whatever order the file system gives: "[x].demo", "a.demo",
    // "~$demodata0.fdt".
    std::sort(names.begin(), names.end());
    return names;
}
