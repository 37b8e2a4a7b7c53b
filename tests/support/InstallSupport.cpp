/*
 * Sets up and clears the folders of installer tests, and locates or uninstalls the package they
 * use. MakeTestFolder relies on RemoveTree and then CreateFolders, and both reach the disk through
 * longForm, as do the existence check and the copy.
 */
#include "tests/support/InstallSupport.h"

#include <msi.h>
#include <shlobj.h>

namespace {

const wchar_t kTestDriverProduct[] = L"{3F0A9C42-7B1E-4D6A-9E25-1C8B0D7A4E61}";
const wchar_t kTestDriverFile[] = L"\\ZQTUSB test driver\\readme.txt";

std::wstring longForm(const std::wstring& path)
{
    // With this prefix Windows takes the path literally, so it must be absolute, use backslashes
    // and contain no "..".
    return L"\\\\?\\" + path;
}

}  // namespace

std::wstring TestProgramFolder()
{
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath);
    return path.substr(0, path.rfind(L'\\') + 1);
}

bool PathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(longForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CreateFolders(const std::wstring& path)
{
    // The search starts after the drive root: for C:\a\b it finds index 4 and creates C:\a, and
    // the call after the loop creates C:\a\b. Creating a folder that exists fails harmlessly, so
    // success is judged by the final check alone.
    for (size_t nEnd = path.find(L'\\', 3); nEnd != std::wstring::npos; nEnd = path.find(L'\\', nEnd + 1))
        ::CreateDirectoryW(longForm(path.substr(0, nEnd)).c_str(), nullptr);
    ::CreateDirectoryW(longForm(path).c_str(), nullptr);
    return PathExists(path);
}

bool CopyTestFile(const std::wstring& from, const std::wstring& to)
{
    return ::CopyFileW(longForm(from).c_str(), longForm(to).c_str(), FALSE) != FALSE;
}

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    // The separator is added here, so the folder is passed without a trailing backslash.
    HANDLE hFind = ::FindFirstFileW(longForm(folder + L"\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileW(longForm(path).c_str());
        } while (::FindNextFileW(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(longForm(folder).c_str());
}

std::wstring MakeTestFolder(const std::wstring& name)
{
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    // The process number keeps test programs that run at the same time apart. Numbers are reused,
    // so a leftover folder of that name is cleared first.
    std::wstring folder = std::wstring(szTemp) + name + L" " + std::to_wstring(::GetCurrentProcessId());
    RemoveTree(folder);
    CreateFolders(folder);
    return folder;
}

std::wstring TestDriverPackage()
{
    return TestProgramFolder() + L"TestDriver.msi";
}

std::wstring InstalledTestDriverFile()
{
    wchar_t szProgramFiles[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, szProgramFiles);
    return std::wstring(szProgramFiles) + kTestDriverFile;
}

void RemoveTestDriver()
{
    // The UI level applies to the whole process, so the earlier one is restored afterwards. When
    // the product is not installed the request merely returns an error, which is ignored.
    INSTALLUILEVEL previous = ::MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
    ::MsiConfigureProductW(kTestDriverProduct, INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT);
    ::MsiSetInternalUI(previous, nullptr);
}

bool SixtyFourBitWindows()
{
    BOOL bWow64 = FALSE;
    return ::IsWow64Process(::GetCurrentProcess(), &bWow64) && bWow64;
}
