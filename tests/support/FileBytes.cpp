/*
 * Reads, writes and deletes through plain Win32 calls without reporting errors: a failed open
 * gives an empty string or leaves nothing written. The folder removal works depth first, because
 * RemoveDirectoryW takes only empty folders.
 */
#include "tests/support/FileBytes.h"

std::string ReadBytes(LPCWSTR pszPath)
{
    std::string bytes;
    // The share flags allow reading while another handle still has the file open for writing,
    // provided that handle shares reading.
    const HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD nRead = 0;
    while (ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr) && nRead > 0) bytes.append(buffer, nRead);
    CloseHandle(hFile);
    return bytes;
}

void WriteBytes(LPCWSTR pszPath, const std::string& bytes)
{
    const HANDLE hFile = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return;
    DWORD nWritten = 0;
    WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
    CloseHandle(hFile);
}

void DeleteFolderTree(LPCWSTR pszFolder)
{
    const std::wstring folder = pszFolder;
    WIN32_FIND_DATAW found = {};
    // Without the trailing backslash this would search C:\t* and match entries beside the folder.
    const HANDLE hFind = FindFirstFileW((folder + L"*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            DeleteFolderTree((folder + name + L"\\").c_str());
        else
            DeleteFileW((folder + name).c_str());
    } while (FindNextFileW(hFind, &found));
    // An open search keeps the folder in use, so it ends before the removal.
    FindClose(hFind);
    RemoveDirectoryW(folder.c_str());
}
