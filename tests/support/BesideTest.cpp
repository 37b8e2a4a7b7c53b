/*
 * Builds a path by swapping the running program's file name for another.
 */
#include "tests/support/BesideTest.h"

CString BesideTest(LPCWSTR pszName)
{
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strPath(szModule);
    return strPath.Left(strPath.ReverseFind(L'\\') + 1) + pszName;
}
