#include "core/Profile.h"

#include <vector>

CString ProfileGetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath, int nChars)
{
    std::vector<wchar_t> buffer(nChars, L'\0');
    GetPrivateProfileStringW(pszSection, pszKey, pszDefault, buffer.data(), nChars, pszPath);
    return CString(buffer.data());
}

int ProfileGetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszPath)
{
    return static_cast<int>(GetPrivateProfileIntW(pszSection, pszKey, nDefault, pszPath));
}

bool ProfileSetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue, LPCWSTR pszPath)
{
    return WritePrivateProfileStringW(pszSection, pszKey, pszValue, pszPath) != FALSE;
}

bool ProfileSetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nValue, LPCWSTR pszPath)
{
    CString strValue;
    strValue.Format(L"%d", nValue);
    return ProfileSetText(pszSection, pszKey, strValue, pszPath);
}

bool FileCanBeRead(LPCWSTR pszPath)
{
    HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(hFile);
    return true;
}
