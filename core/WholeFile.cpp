/*
 * Writes a buffer to a freshly made temporary file beside the target, flushes it, and renames it
 * over the target as the last step. The temporary file shares the target's folder so that the
 * final move is a rename within one volume.
 */
#include "core/WholeFile.h"

#include <algorithm>

#include "framework/String.h"

namespace
{
constexpr DWORD kWriteChunk = 1 << 20;

// The folder part of a path, without the separator; "." for a bare name.
CString folderOf(const CString& strPath)
{
    const int nSeparator = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    if (nSeparator < 0)
        return L".";
    // For a separator at position 0 the root itself is kept: "\a.txt" gives "\", not an empty
    // folder.
    return nSeparator == 0 ? strPath.Left(1) : strPath.Left(nSeparator);
}

bool writeAll(HANDLE hFile, const void* pData, size_t nBytes)
{
    const BYTE* pNext = static_cast<const BYTE*>(pData);
    while (nBytes > 0)
    {
        const DWORD dwChunk = static_cast<DWORD>(std::min<size_t>(nBytes, kWriteChunk));
        DWORD dwWritten = 0;
        if (!WriteFile(hFile, pNext, dwChunk, &dwWritten, nullptr) || dwWritten != dwChunk)
            return false;
        pNext += dwChunk;
        nBytes -= dwChunk;
    }
    return FlushFileBuffers(hFile) != FALSE;
}
}

bool WriteWholeFile(LPCWSTR pszPath, const void* pData, size_t nBytes)
{
    wchar_t szTemporary[MAX_PATH] = {};
    // Made empty by the call, so that no other writer picks the same name.
    if (GetTempFileNameW(folderOf(pszPath), L"~vx", 0, szTemporary) == 0)
        return false;
    HANDLE hFile = CreateFileW(szTemporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool bDone = hFile != INVALID_HANDLE_VALUE && writeAll(hFile, pData, nBytes);
    // Taken before CloseHandle and DeleteFileW, which may change the last-error value;
    // SetLastError puts it back for the caller.
    DWORD dwError = GetLastError();
    // A failed close counts as a failed write, but its error does not replace an earlier one.
    if (hFile != INVALID_HANDLE_VALUE && !CloseHandle(hFile) && bDone)
    {
        bDone = false;
        dwError = GetLastError();
    }
    if (bDone && MoveFileExW(szTemporary, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (bDone)
        dwError = GetLastError();
    DeleteFileW(szTemporary);
    SetLastError(dwError);
    return false;
}
