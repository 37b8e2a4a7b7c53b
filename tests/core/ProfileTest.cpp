// Ini files written through a batch: the file the private-profile functions themselves would have
// written, in one write at the end, and files written whole through a temporary file.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "core/Profile.h"
#include "core/WholeFile.h"
#include "tests/support/BesideTest.h"
#include "tests/support/FileBytes.h"

namespace
{
struct Write
{
    LPCWSTR section;
    LPCWSTR key;    // null: the section goes
    LPCWSTR value;  // null: the key goes
};

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strFolder = BesideTest(L"profile\\");
        DeleteFolderTree(m_strFolder);
        CreateDirectoryW(m_strFolder, nullptr);
    }
    void TearDown() override { DeleteFolderTree(m_strFolder); }

    CString Path(LPCWSTR pszName) const { return m_strFolder + pszName; }

    // Files in the folder, so that a temporary file left behind shows.
    int FileCount() const
    {
        WIN32_FIND_DATAW found = {};
        HANDLE hFind = FindFirstFileW(m_strFolder + L"*", &found);
        int nFiles = 0;
        for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore; bMore = FindNextFileW(hFind, &found))
            nFiles += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        if (hFind != INVALID_HANDLE_VALUE)
            FindClose(hFind);
        return nFiles;
    }

    CString m_strFolder;
};

std::string nameOf(const std::string& bytes)
{
    return bytes.empty() ? "no file" : bytes.substr(0, 24);
}
}  // namespace

// The same writes, once key by key through the system's functions and once through a batch, give
// the same bytes, whatever shape the file had.
TEST_F(ProfileTest, BatchWritesWhatTheProfileFunctionsWrite)
{
    static const std::string kFiles[] = {
        "",
        "[SYSTEM]\r\nVersion=1.00\r\n",
        "; comment\r\n[A]\r\nx = 1\r\n\r\n  y=2\r\n[b]\nz=3\n[A]\r\nw=4\r\nnovalue\r\n[unterm\r\n=v\r\n",
        "top=1\r\n[ Spaced ]  trailing\r\nk = v1 = v2\r\n\tt\t=\t x \t\r\n[s]\r\nA=1\r\n\"q\"=\"2\"\r\n",
        std::string("\xEF\xBB\xBF[s]\r\na=\xC3\xA9\r\n"),
        std::string("\xFF\xFE[\0s\0]\0\r\0\n\0a\0=\0" "1\0\r\0\n\0", 22),
    };
    static const Write kWrites[] = {
        {L"a", L"X", L"changed"},     {L"A", L"new", L"  leading blanks"}, {L"b", nullptr, nullptr},
        {L"S", L"a", L"\x00E9t\x00E9"}, {L"s", L"b", L""},                     {L"fresh", L"k", L"v"},
        {L"A", L"novalue", L"now"},    {L"s", L"\"q\"", nullptr},             {L"spaced", L"t", L"y"},
        {L"gone", nullptr, nullptr},   {L"fresh", L"k2", L"v2"},               {L"SYSTEM", L"Version", L"1.00"},
    };
    for (const std::string& file : kFiles)
    {
        SCOPED_TRACE(nameOf(file));
        const CString strDirect = Path(L"direct.ini");
        const CString strBatch = Path(L"batch.ini");
        DeleteFileW(strDirect);
        DeleteFileW(strBatch);
        if (!file.empty())
        {
            WriteBytes(strDirect, file);
            WriteBytes(strBatch, file);
        }
        for (const Write& write : kWrites)
            WritePrivateProfileStringW(write.section, write.key, write.value, strDirect);
        {
            CProfileBatch batch(strBatch);
            for (const Write& write : kWrites)
                EXPECT_TRUE(ProfileSetText(write.section, write.key, write.value, strBatch));
            EXPECT_EQ(file, ReadBytes(strBatch)) << "written before the batch ended";
        }
        EXPECT_EQ(ReadBytes(strDirect), ReadBytes(strBatch));
        EXPECT_EQ(2, FileCount()) << "a temporary file is left";
    }
}

// Inside a batch the values it wrote read back at once, a removed section reads as missing, and
// keys it did not touch come from the file; a batch inside another of the same file joins it.
TEST_F(ProfileTest, ReadsInsideABatchSeeItsWrites)
{
    const CString strIni = Path(L"read.ini");
    WriteBytes(strIni, "[SYSTEM]\r\nConfigType=2\r\nComment=kept\r\n[OLD]\r\nk=1\r\n");
    {
        CProfileBatch batch(strIni);
        ProfileSetInt(L"system", L"ConfigType", ProfileGetInt(L"SYSTEM", L"ConfigType", 0, strIni) | 1, strIni);
        ProfileSetText(L"OLD", nullptr, nullptr, strIni);
        ProfileSetText(L"NEW", L"quoted", L"\"a b\"", strIni);
        ProfileSetText(L"NEW", L"empty", L"", strIni);
        {
            CProfileBatch inner(strIni);
            ProfileSetText(L"NEW", L"inner", L"x", strIni);
        }
        EXPECT_EQ(ReadBytes(strIni).find("inner"), std::string::npos) << "the inner batch wrote";
        EXPECT_EQ(3, ProfileGetInt(L"SYSTEM", L"configtype", 0, strIni));
        EXPECT_EQ(L"kept", std::wstring(ProfileGetText(L"SYSTEM", L"Comment", L"", strIni)));
        EXPECT_EQ(7, ProfileGetInt(L"OLD", L"k", 7, strIni));
        EXPECT_EQ(L"a b", std::wstring(ProfileGetText(L"NEW", L"quoted", L"", strIni)));
        EXPECT_EQ(5, ProfileGetInt(L"NEW", L"empty", 5, strIni));
        EXPECT_EQ(L"x", std::wstring(ProfileGetText(L"NEW", L"inner", L"", strIni)));
        EXPECT_EQ(L"a ", std::wstring(ProfileGetText(L"NEW", L"quoted", L"", strIni, 3)));
    }
    // The system's functions see the file the batch wrote.
    EXPECT_EQ(3, ProfileGetInt(L"SYSTEM", L"ConfigType", 0, strIni));
    EXPECT_EQ(L"x", std::wstring(ProfileGetText(L"NEW", L"inner", L"", strIni)));
    EXPECT_EQ(7, ProfileGetInt(L"OLD", L"k", 7, strIni));
}

// A file written whole keeps its old bytes until the new ones are complete: when the new file
// cannot take the name (another program holds the old one), the old bytes stay, the temporary
// file goes and the failure says why. A folder that does not exist is refused.
TEST_F(ProfileTest, WholeFileReplacesOrLeavesTheOldFile)
{
    const CString strFile = Path(L"data.csv");
    WriteBytes(strFile, "old bytes");
    ASSERT_TRUE(WriteWholeFile(strFile, "new", 3));
    EXPECT_EQ("new", ReadBytes(strFile));
    EXPECT_EQ(1, FileCount());

    HANDLE hHeld = CreateFileW(strFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(WriteWholeFile(strFile, "newer", 5));
    EXPECT_NE(ERROR_SUCCESS, GetLastError());
    CloseHandle(hHeld);
    EXPECT_EQ("new", ReadBytes(strFile));
    EXPECT_EQ(1, FileCount());

    EXPECT_FALSE(WriteWholeFile(Path(L"missing\\data.csv"), "x", 1));
    EXPECT_EQ(1, FileCount());
}

// A file that cannot be read is not replaced by what the batch alone knows: the writes go to the
// file key by key, as without a batch, and fail while the file is held.
TEST_F(ProfileTest, UnreadableFileIsNotReplaced)
{
    const CString strIni = Path(L"held.ini");
    WriteBytes(strIni, "[SYSTEM]\r\nVersion=1.00\r\n[FOREIGN]\r\nkeep=1\r\n");
    HANDLE hHeld = CreateFileW(strIni, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    {
        CProfileBatch batch(strIni);
        EXPECT_FALSE(ProfileSetText(L"SYSTEM", L"Version", L"1.00", strIni));
    }
    CloseHandle(hHeld);
    EXPECT_EQ("[SYSTEM]\r\nVersion=1.00\r\n[FOREIGN]\r\nkeep=1\r\n", ReadBytes(strIni));
}
