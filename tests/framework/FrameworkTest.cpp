/*
 * Supplies each file test with its own folder and with direct Win32 file access. SetUp creates the
 * folder, PathOf builds names inside it, and TearDown deletes the files and then the folder. A
 * test can call WriteBytes before the code it checks and ReadBytes after it.
 */
#include "FrameworkTest.h"

void PrintTo(const CString& str, std::ostream* os)
{
    // The first call only measures. With an explicit length the count has no terminator, so an
    // empty string gives 0 and prints as "".
    int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string utf8(nBytes > 0 ? nBytes : 0, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), utf8.data(), nBytes, nullptr, nullptr);
    *os << '"' << utf8 << '"';
}

void TempFolderTest::SetUp()
{
    wchar_t szTemp[MAX_PATH];
    ASSERT_NE(::GetTempPathW(MAX_PATH, szTemp), 0u);
    // The counter separates folders within a process and the process ID separates test runs side
    // by side.
    static LONG s_nFolders = 0;
    m_strFolder.Format(L"%svxfw_%lu_%ld", szTemp, ::GetCurrentProcessId(), ::InterlockedIncrement(&s_nFolders));
    ASSERT_TRUE(::CreateDirectoryW(m_strFolder, nullptr));
}

void TempFolderTest::TearDown()
{
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileW(m_strFolder + L"\\*", &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        // The listing includes "." and "..", on which DeleteFileW just fails.
        do {
            ::DeleteFileW(PathOf(data.cFileName));
        } while (::FindNextFileW(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(m_strFolder);
}

CString TempFolderTest::PathOf(LPCWSTR pszName) const
{
    return m_strFolder + L"\\" + pszName;
}

std::string ReadBytes(LPCWSTR pszPath)
{
    HANDLE hFile = ::CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return "<absent>";
    std::string bytes(::GetFileSize(hFile, nullptr), '\0');
    DWORD dwRead = 0;
    ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr);
    ::CloseHandle(hFile);
    bytes.resize(dwRead);
    return bytes;
}

void WriteBytes(LPCWSTR pszPath, const std::string& bytes)
{
    HANDLE hFile = ::CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
    ASSERT_EQ(dwWritten, bytes.size());
}
