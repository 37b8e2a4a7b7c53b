// Demo packages: the writer against the fixture package byte for byte, the round trip through the
// start dialog's unpacking, damaged packages beside sound ones, and the working files.
#include <cstring>

#include "DemoFixture.h"
#include "core/DemoPackage.h"
#include "drivers/vq51/VQ51Tables.h"
#include "shell/DemoStartDlg.h"
#include "tests/support/FileBytes.h"

namespace
{
// Where the fields of the fixture package lie: three strings of 24, 24 and 4 bytes, four numbers,
// the record block from 68 (the first record's count at 76, the end mark at 148), the icon block's
// length at 152 and the settings block's at 1310.
constexpr size_t kTextNoAt = 52;
constexpr size_t kFormatAt = 56;
constexpr size_t kCountAt = 60;
constexpr size_t kKindAt = 64;
constexpr size_t kRecordCountAt = 76;
constexpr size_t kEndMarkAt = 148;
constexpr size_t kIconBlockAt = 152;
constexpr size_t kPackageSize = 1368;

template <typename T>
std::string patched(std::string bytes, size_t nAt, T value)
{
    std::memcpy(bytes.data() + nAt, &value, sizeof(value));
    return bytes;
}

class DemoPackageTest : public DemoFixture
{
protected:
    static std::string expectedPackage() { return ReadBytes(Fixture(L"expected.demo")); }
};
}  // namespace

// The writer copies the complete records only (the stray word and the record cut short by the end
// of the source are left out), ends them with the end mark, and writes an empty text as FF FE FF 00.
TEST_F(DemoPackageTest, WriterPacksCompleteRecordsAndBothFiles)
{
    CopySources(L"src");
    const DemoEntry entry = SourceEntry(L"a.demo");
    ASSERT_TRUE(entry.WritePackage());
    const std::string package = ReadBytes(entry.m_strPackageFile);
    EXPECT_EQ(kPackageSize, package.size());
    EXPECT_EQ(expectedPackage(), package);
    EXPECT_EQ(std::string("\xFF\xFE\xFF\x00", 4), package.substr(48, 4));
    EXPECT_EQ(std::vector<std::wstring>{L"a.demo"}, DemoFiles());
}

// Unpacked, a package gives back its fields, the records with the end mark, and both files byte
// for byte; packed again from the working files it is the same package.
TEST_F(DemoPackageTest, UnpackedPackagePacksBackToTheSameBytes)
{
    CopySources(L"src");
    ASSERT_TRUE(SourceEntry(L"a.demo", 7).WritePackage());

    DemoEntry read;
    ASSERT_TRUE(CDemoStartDlg::unpackPackage(m_strDemoFolder, 0, DemoPath(L"a.demo"), read));
    EXPECT_STREQ(L"source.fdt", read.m_strDataFile);
    EXPECT_STREQ(L"source.ico", read.m_strIconFile);
    EXPECT_STREQ(L"", read.m_strText);
    EXPECT_EQ(7, read.m_nTextNo);
    EXPECT_EQ(2, read.m_nFormat);
    EXPECT_EQ(3, read.m_nEquipmentCount);
    EXPECT_EQ(2, read.m_nEquipmentKind);
    EXPECT_STREQ(DemoPath(L"~$demodata0.fdt"), read.m_strWorkData);
    EXPECT_NE(nullptr, read.m_hIcon);
    DestroyIcon(read.m_hIcon);
    EXPECT_EQ(ReadBytes(Fixture(L"expected_work.fdt")), ReadBytes(DemoPath(L"~$demodata0.fdt")));
    EXPECT_EQ(ReadBytes(Fixture(L"source.ico")), ReadBytes(DemoPath(L"~$demodata0.ico")));
    EXPECT_EQ(ReadBytes(Fixture(L"source.ini")), ReadBytes(DemoPath(L"~$demodata0.ini")));

    const CString strAgain = m_strFolder + L"again\\";
    CreateDirectoryW(strAgain, nullptr);
    for (LPCWSTR pszExtension : {L"fdt", L"ico", L"ini"})
        CopyFileW(DemoPath(L"~$demodata0.") + pszExtension, strAgain + L"source." + pszExtension, FALSE);
    SetCurrentDirectoryW(strAgain);
    DemoEntry again = read;
    again.m_strPackageFile = DemoPath(L"b.demo");
    ASSERT_TRUE(again.WritePackage());
    EXPECT_EQ(ReadBytes(DemoPath(L"a.demo")), ReadBytes(DemoPath(L"b.demo")));
}

// The shipped recording runs on fixed ranges that hold its signal (230 V, a load below 4.2 A): its
// settings copy gives them to the replay, so that the range readouts and the wave scales of the
// demo fit the values replayed.
// The settings copy is a setting file as the program writes them: the program's reader takes only
// the version "1.00".
TEST_F(DemoPackageTest, ShippedRecordingIsASettingFileWithRangesThatHoldItsSignal)
{
    DemoEntry read;
    ASSERT_TRUE(CDemoStartDlg::unpackPackage(m_strDemoFolder, 0, VX_DEMO_PACKAGE, read));
    const CString strSettings = DemoPath(L"~$demodata0.ini");
    wchar_t szVersion[16] = {};
    GetPrivateProfileStringW(L"SYSTEM", L"Version", L"(none)", szVersion, 16, strSettings);
    EXPECT_STREQ(L"1.00", szVersion);
    auto key = [&](LPCWSTR pszKey) { return GetPrivateProfileIntW(L"EQRANGE1", pszKey, -1, strSettings); };
    EXPECT_EQ(0, key(L"VoltageAuto"));
    EXPECT_EQ(0, key(L"CurrentAuto"));
    const int nVoltage = key(L"Voltage");
    const int nCurrent = key(L"Current");
    ASSERT_TRUE(nVoltage >= 0 && nVoltage < kVQ51RangeVoltageRows) << nVoltage;
    ASSERT_TRUE(nCurrent >= 0 && nCurrent < kVQ51RangeCurrentRows) << nCurrent;
    EXPECT_STREQ(L"300V", kVQ51RangeVoltage[nVoltage].m_pszName);
    EXPECT_STREQ(L"5A", kVQ51RangeCurrent[nCurrent].m_pszName);
    DestroyIcon(read.m_hIcon);
}

// Each damage is refused without a crash: the start dialog's scan skips the package and keeps the
// sound one beside it, which takes ordinal 0; the edit dialog's header reading refuses only what
// lies in the header.
TEST_F(DemoPackageTest, DamagedPackagesAreSkippedAndTheOthersKept)
{
    CopySources(L"src");
    const std::string sound = expectedPackage();
    ASSERT_EQ(kPackageSize, sound.size());
    std::string hugeString("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10);
    hugeString += std::string("\x00\x00\x00\x00\x00\x01\x00\x00", 8);
    static const struct
    {
        const char* name;
        std::string bytes;
        bool bHeaderReadable;
    } cases[] = {
        {"cut in the header", sound.substr(0, 60), false},
        {"cut in the record block", sound.substr(0, 130), true},
        {"cut in the icon block", sound.substr(0, 700), true},
        {"cut in the settings block", sound.substr(0, kPackageSize - 10), true},
        {"text number 100", patched(sound, kTextNoAt, 100), false},
        {"text number -1", patched(sound, kTextNoAt, -1), false},
        {"format 3", patched(sound, kFormatAt, 3), false},
        {"no instrument", patched(sound, kCountAt, 0), false},
        {"five instruments", patched(sound, kCountAt, 5), false},
        {"model kind 7", patched(sound, kKindAt, 7), false},
        {"model kind -2", patched(sound, kKindAt, -2), false},
        {"string length of 64 bits beyond the file", hugeString + sound.substr(24), false},
        {"record count beyond the file", patched(sound, kRecordCountAt, 0x40000000u), true},
        {"icon block length beyond the file", patched(sound, kIconBlockAt, 0x8000000000000000ull), true},
        {"end mark missing", patched(sound, kEndMarkAt, 0x44444444u), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const std::wstring& strName : DemoFiles())
            DeleteFileW(DemoPath(strName.c_str()));
        // The damaged package first in the folder's order, so that it would use up ordinal 0.
        WriteBytes(DemoPath(L"a.demo"), c.bytes);
        WriteBytes(DemoPath(L"z.demo"), sound);

        std::vector<DemoEntry> entries;
        CDemoStartDlg::scanDemoFolder(m_strDemoFolder, entries);
        ASSERT_EQ(1u, entries.size());
        EXPECT_STREQ(DemoPath(L"z.demo"), entries[0].m_strPackageFile);
        EXPECT_STREQ(DemoPath(L"~$demodata0.fdt"), entries[0].m_strWorkData);
        EXPECT_EQ(ReadBytes(Fixture(L"expected_work.fdt")), ReadBytes(entries[0].m_strWorkData));
        DestroyIcon(entries[0].m_hIcon);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(DemoPath(L"~$demodata1.fdt")));

        DemoEntry header;
        header.m_nEquipmentKind = 3;
        EXPECT_EQ(c.bHeaderReadable, header.ReadHeader(DemoPath(L"a.demo")));
        if (!c.bHeaderReadable)
        {
            EXPECT_EQ(3, header.m_nEquipmentKind);
        }
    }
}

// A package is written whole or not at all: a source that cannot be read, or a number out of its
// range, leaves the old package as it was and no temporary file behind.
TEST_F(DemoPackageTest, FailedWriteKeepsTheOldPackage)
{
    CopySources(L"src");
    ASSERT_TRUE(SourceEntry(L"a.demo").WritePackage());
    const std::string old = ReadBytes(DemoPath(L"a.demo"));

    DemoEntry noIcon = SourceEntry(L"a.demo", 4);
    noIcon.m_strIconFile = L"missing.ico";
    DemoEntry noSettings = SourceEntry(L"a.demo", 4);
    DeleteFileW(L"source.ini");
    DemoEntry badKind = SourceEntry(L"a.demo", 4);
    badKind.m_nEquipmentKind = 4;
    DemoEntry badText = SourceEntry(L"a.demo", 100);
    for (const DemoEntry* pEntry : {&noIcon, &noSettings, &badKind, &badText})
    {
        EXPECT_FALSE(pEntry->WritePackage());
        EXPECT_EQ(old, ReadBytes(DemoPath(L"a.demo")));
        EXPECT_EQ(std::vector<std::wstring>{L"a.demo"}, DemoFiles());
    }
}

// The scan takes "*.demo" names that begin neither with "." nor with "[", lists the entries by
// text number, and gives each package the ordinal in which the folder met it; deleting the working
// files leaves the packages.
TEST_F(DemoPackageTest, ScanOrdersByTextNumberAndWorkingFilesGoAtExit)
{
    CopySources(L"src");
    for (const auto& [pszName, nTextNo] : {std::pair{L"b.demo", 5}, {L"a.demo", 2}, {L".hidden.demo", 0},
                                           {L"[x].demo", 1}})
        ASSERT_TRUE(SourceEntry(pszName, nTextNo).WritePackage());

    std::vector<DemoEntry> entries;
    CDemoStartDlg::scanDemoFolder(m_strDemoFolder, entries);
    ASSERT_EQ(2u, entries.size());
    EXPECT_STREQ(DemoPath(L"a.demo"), entries[0].m_strPackageFile);
    EXPECT_EQ(2, entries[0].m_nTextNo);
    EXPECT_STREQ(DemoPath(L"b.demo"), entries[1].m_strPackageFile);
    EXPECT_EQ(5, entries[1].m_nTextNo);
    EXPECT_STRNE(entries[0].m_strWorkData, entries[1].m_strWorkData);
    for (DemoEntry& entry : entries)
        DestroyIcon(entry.m_hIcon);

    const std::vector<std::wstring> withWorkingFiles = {
        L".hidden.demo",     L"[x].demo",         L"a.demo",           L"b.demo",
        L"~$demodata0.fdt", L"~$demodata0.ico", L"~$demodata0.ini", L"~$demodata1.fdt",
        L"~$demodata1.ico", L"~$demodata1.ini"};
    EXPECT_EQ(withWorkingFiles, DemoFiles());
    CDemoStartDlg::DeleteWorkingFiles(m_strDemoFolder);
    EXPECT_EQ((std::vector<std::wstring>{L".hidden.demo", L"[x].demo", L"a.demo", L"b.demo"}), DemoFiles());

    // A folder without packages leaves the list as it was.
    for (LPCWSTR pszName : {L"a.demo", L"b.demo"})
        DeleteFileW(DemoPath(pszName));
    entries.resize(1);
    CDemoStartDlg::scanDemoFolder(m_strDemoFolder, entries);
    EXPECT_EQ(1u, entries.size());
}
