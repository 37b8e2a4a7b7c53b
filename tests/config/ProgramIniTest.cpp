// The program ini: SYSTEM keys, the simulator login, and the EQUIPMENT sections as bytes.
#include "ConfigFixture.h"

#include "drivers/EquipmentRecord.h"

namespace
{
using ProgramIniTest = ConfigFixture;

// One row: an ini body and the state LoadSystem must leave. The rows are filled by position, so a
// field added in the middle shifts the values behind it.
struct SystemCase
{
    const char* name;
    const char* ini;  // SYSTEM section body; null: no program ini at all
    BOOL maintenance;
    BOOL startDemo;
    int searchOption;
    int logLevel;
    BOOL connectMsg;
    const wchar_t* simUser;
    const wchar_t* simPassword;
};

TEST_F(ProgramIniTest, LoadSystemReadsKeysByMode)
{
    // Rows differ from the defaults in a few keys. QORSTECH gives maintenance 0 while qorstech
    // gives 1, so the user name is compared with case. With maintenance on, StartDemo=1 turns
    // SearchOption=2 into 3; without it the 2 stays.
    static const SystemCase cases[] = {
        {"no ini", nullptr, 0, 0, 1, 5, 0, L"anonymous", L"40962851"},
        {"maintenance user in other case", "User=QORSTECH\nStartDemo=1\nSearchOption=2\n", 0, 0, 2, 5, 0,
         L"anonymous", L"40962851"},
        {"start demo ignored without maintenance", "StartDemo=1\nSearchOption=2\nLogLevel=2\n", 0, 0, 2, 2, 0,
         L"anonymous", L"40962851"},
        {"maintenance start demo forces simulator search", "User=qorstech\nStartDemo=1\nSearchOption=2\n", 1, 1,
         3, 5, 0, L"anonymous", L"40962851"},
        {"maintenance user is a setting", "User=service\nMaintenanceUser=service\n", 1, 0, 1, 5, 0, L"anonymous",
         L"40962851"},
        {"connect message keeps bit 0", "ConnectMsg=3\n", 0, 0, 1, 5, 1, L"anonymous", L"40962851"},
        {"simulator login from the ini", "SimUser=tester\nSimPassword=s3cret\n", 0, 0, 1, 5, 0, L"tester",
         L"s3cret"},
    };
    // The rows share one m_config, so LoadSystem must also put defaults back: LogLevel=2 in the
    // third row has to be 5 again in the fourth, whose ini has no such key.
    for (const SystemCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row with a null body relies on this delete; a file left behind would supply keys
        // where the defaults are to be seen.
        DeleteFileW(m_config.m_strIniPath);
        if (c.ini)
            WriteBytes(m_config.m_strIniPath, std::string("[SYSTEM]\n") + c.ini);
        m_config.LoadSystem();
        EXPECT_EQ(c.maintenance, m_config.m_bMaintenance);
        EXPECT_EQ(c.startDemo, m_config.m_bStartDemo);
        EXPECT_EQ(c.startDemo, m_config.m_bDemo);
        EXPECT_EQ(c.searchOption, m_config.m_nSearchOption);
        EXPECT_EQ(c.logLevel, m_config.m_nLogLevel);
        EXPECT_EQ(c.connectMsg, m_config.m_bConnectMsg);
        EXPECT_STREQ(c.simUser, m_config.m_strSimUser);
        EXPECT_STREQ(c.simPassword, m_config.m_strSimPassword);
        // No row has an EQUIPMENT section, so LoadSystem finds no instruments and reports that to
        // the application through m_bNoLastEquipment. The round trip below shows the opposite
        // value, 0, with two sections.
        EXPECT_TRUE(m_config.m_mapEquipment.empty());
        EXPECT_EQ(1, m_app.m_bNoLastEquipment);
    }
}

// Loads the committed program ini and saves it again: equipment sections and SYSTEM keys come
// back byte for byte, the simulator login and other installation keys untouched.
TEST_F(ProgramIniTest, ProgramIniRoundTripsExactly)
{
    const std::string original = ReadBytes(Fixture(L"program.ini"));
    // Stops here on an empty fixture, since comparing nothing with nothing at the end would prove
    // no round trip.
    ASSERT_FALSE(original.empty());
    WriteBytes(m_config.m_strIniPath, original);
    m_config.LoadSystem();
    EXPECT_EQ(0, m_app.m_bNoLastEquipment);
    ASSERT_EQ(2u, m_config.m_mapEquipment.size());
    // Given a default-constructed path, the save goes to m_strIniPath, the file read back below.
    // Both saves rewrite a file that already holds the content, so a changed key order, spacing or
    // line end shows up as a difference.
    m_config.SaveEquipment(CString());
    m_config.SaveSystem();
    EXPECT_EQ(original, ReadBytes(m_config.m_strIniPath));
}

struct LoadCase
{
    const char* name;
    const char* ini;
    size_t count;
};

TEST_F(ProgramIniTest, LoadEquipmentStopsAtFirstMissingOrEmptySection)
{
    // The count is that of the leading sections accepted, not of the valid ones. In the second row
    // EQUIPMENT3 is well formed, but Kind=4 in EQUIPMENT2 has ended the list, which leaves 1. The
    // last row shows Kind 0 to 3 accepted.
    static const LoadCase cases[] = {
        {"gap after the first", "[EQUIPMENT1]\nEqID=2\nKind=1\n[EQUIPMENT3]\nEqID=2\nKind=0\n", 1},
        {"Kind 4 ends the list", "[EQUIPMENT1]\nEqID=2\nKind=0\n[EQUIPMENT2]\nEqID=3\nKind=4\n[EQUIPMENT3]\nEqID=2\nKind=0\n", 1},
        {"EqID 14 ends the list", "[EQUIPMENT1]\nEqID=14\nKind=0\n", 0},
        {"all four", "[EQUIPMENT1]\nEqID=2\nKind=0\n[EQUIPMENT2]\nEqID=3\nKind=1\n[EQUIPMENT3]\nEqID=4\nKind=2\n"
                     "[EQUIPMENT4]\nEqID=5\nKind=3\n", 4},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString strPath = m_strFolder + L"equipment.cfg";
        WriteBytes(strPath, c.ini);
        // An explicit path is read in place of the program ini. Entries of the previous row must
        // be dropped first: the third row expects 0 after a row that loaded 1.
        m_config.LoadEquipment(strPath);
        EXPECT_EQ(c.count, m_config.m_mapEquipment.size());
    }
}

TEST_F(ProgramIniTest, LoadEquipmentConvertsAddressesAndIndices)
{
    WriteBytes(m_config.m_strIniPath, "[EQUIPMENT1]\nEqID=8\nKind=1\nEnable=0\nDHCP=5\nIP=127.0.0.1\nGpib=1\nPort=1\n"
                                      "[EQUIPMENT2]\nEqID=2\nKind=3\nIP=not.an.address\n");
    m_config.LoadEquipment(CString());
    EquipmentParam first;
    // Sections count from 1 and slots from 0, so EQUIPMENT1 is slot 0.
    ASSERT_TRUE(m_config.GetEquipmentParam(0, first));
    // The section says Enable=0, yet the loaded entry is enabled: a load does not take this key
    // over.
    EXPECT_EQ(1, first.m_bEnable);
    EXPECT_EQ(8, first.m_nEquipmentKind);
    // DHCP=5 is reduced to the flag value 1.
    EXPECT_EQ(1, first.m_bDhcp);
    EXPECT_EQ(0x7F000001u, first.m_dwIpAddress);
    // Gpib counts from 1 in the file and from 0 in memory, so Gpib=1 becomes index 0. Port is
    // taken as it stands: Port=1 stays 1.
    EXPECT_EQ(0, first.m_nGpibIndex);
    EXPECT_EQ(1, first.m_nComPortIndex);
    // Serial and model are missing from the section, so their defaults appear.
    EXPECT_STREQ(L"00000", first.m_strSerial);
    EXPECT_STREQ(L"VQxxxx", first.m_strModel);
    // Loading settings creates no driver object.
    EXPECT_EQ(nullptr, first.m_pEquipment);
    EquipmentParam second;
    ASSERT_TRUE(m_config.GetEquipmentParam(1, second));
    // Text that is no address gives INADDR_NONE, which has the same bits as 255.255.255.255.
    EXPECT_EQ(0xFFFFFFFFu, second.m_dwIpAddress);
}

// Sections are numbered over the enabled entries only, so a disabled entry between two enabled
// ones leaves no gap that would stop the next load.
TEST_F(ProgramIniTest, SaveEquipmentNumbersSectionsWithoutGaps)
{
    // Old sections directly behind the two about to be written. Left in place, they could carry
    // the next load on past the second entry.
    WriteBytes(m_config.m_strIniPath, "[EQUIPMENT3]\nEqID=9\nKind=0\n[EQUIPMENT4]\nEqID=9\nKind=0\n");
    const struct
    {
        UINT slot;
        bool valid;
        int kind;
        int connect;
        const wchar_t* serial;
    } entries[] = {
        {0, true, 2, 1, L"91A000001"},
        {1, false, 3, 0, L"91A000002"},
        {2, true, 4, 3, L"91A000003"},
    };
    for (const auto& e : entries)
    {
        EquipmentRecord record;
        record.m_bValid = e.valid;
        record.m_nEquipmentKind = e.kind;
        record.m_nConnectKind = e.connect;
        record.m_strSerial = e.serial;
        record.m_strModel = L"VQ51";
        record.m_dwIpAddress = 0x7F000001;
        record.m_nSimPort = 50001;
        record.m_nGpibIndex = 0;
        record.m_nComPortIndex = 1;
        record.m_nBaudRateIndex = 2;
        ASSERT_TRUE(m_config.SetEquipmentParam(e.slot, &record, false));
    }
    m_config.SaveEquipment(CString());
    // Compares the whole file, so the fate of the old sections counts as well as the new ones.
    EXPECT_EQ(ReadBytes(Fixture(L"equipment_saved.ini")), ReadBytes(m_config.m_strIniPath));

    m_config.LoadEquipment(CString());
    ASSERT_EQ(2u, m_config.m_mapEquipment.size());
    EXPECT_STREQ(L"91A000001", m_config.m_mapEquipment[0].m_strSerial);
    // Saved from slot 2, written as the second section and loaded into slot 1: a save and load can
    // move an instrument to another slot.
    EXPECT_STREQ(L"91A000003", m_config.m_mapEquipment[1].m_strSerial);
}

TEST_F(ProgramIniTest, ProfileNumbersReadAsCRuntimeConversion)
{
    WriteBytes(m_config.m_strIniPath, "[TREND]\nUpper=  1.5e+003xyz\nLower=abc\nSmall=0.1\n");
    // The blanks before the number and the xyz behind it are ignored, so 1.5e+003 reads as 1500.
    EXPECT_DOUBLE_EQ(1500.0, m_config.getProfileDouble(L"TREND", L"Upper", L"0", m_config.m_strIniPath));
    // The default stands in for a missing key, not for bad text: "abc" is present and converts to
    // 0, not 7.
    EXPECT_DOUBLE_EQ(0.0, m_config.getProfileDouble(L"TREND", L"Lower", L"7", m_config.m_strIniPath));
    EXPECT_DOUBLE_EQ(2.5, m_config.getProfileDouble(L"TREND", L"Missing", L"2.5", m_config.m_strIniPath));
    // Exact comparison: the result must be the very float nearest to 0.1.
    EXPECT_EQ(0.1f, m_config.getProfileFloat(L"TREND", L"Small", L"0", m_config.m_strIniPath));
}
}

namespace
{
TEST_F(ProgramIniTest, PathsFollowTheExecutableAndDataFoldersExist)
{
    m_config.InitializePath();
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strModule = szModule;
    // Left stops before the last dot, so C:\\a\\b.exe gives C:\\a\\b for the ini and mvl names.
    // The folder below keeps its backslash through the + 1.
    const CString strBase = strModule.Left(strModule.ReverseFind(L'.'));
    const CString strFolder = strModule.Left(strModule.ReverseFind(L'\\') + 1);
    EXPECT_STREQ(strFolder, m_config.m_strAppPath);
    EXPECT_STREQ(strBase + L".ini", m_config.m_strIniPath);
    EXPECT_STREQ(strBase + L".mvl", m_config.m_strLayoutPath);
    // DATA has no closing backslash, unlike the other folders, so code that appends a file name
    // must add one.
    EXPECT_STREQ(strFolder + L"DATA", m_config.m_strDataPath);
    EXPECT_STREQ(strFolder + L"LOG\\", m_config.m_strLogPath);
    EXPECT_STREQ(strFolder + L"Language\\", m_config.m_strLanguagePath);
    EXPECT_STREQ(strFolder + L"Manuals\\", m_config.m_strManualPath);
    EXPECT_STREQ(strFolder + L"SIMDATA\\", m_config.m_strSimDataPath);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(m_config.m_strDataPath));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(m_config.m_strLogPath));
}

// A manual of the selected language's sign, else the English one, else none.
TEST_F(ProgramIniTest, ManualFilesFallBackToEnglishThenNone)
{
    WriteBytes(m_config.m_strManualPath + L"JP_VoltaryxLite Users Manual.pdf", "%PDF");
    WriteBytes(m_config.m_strManualPath + L"EN_Users Manual.pdf", "%PDF");
    m_config.m_mapLanguage[0].m_strSign = L"JP";
    m_config.m_nLanguageSelected = 0;
    WriteBytes(m_strFolder + L"pages.lang", "[MANUAL]\nManualUsersMeasurePage=12\n");
    m_config.LoadManualPage(m_strFolder + L"pages.lang");
    // Index 0 has a JP file. Index 3 has just an EN file and falls back to it. Index 5 has neither
    // and stays empty.
    EXPECT_STREQ(L"JP_VoltaryxLite Users Manual.pdf", m_config.m_strManualFile[0]);
    EXPECT_STREQ(L"EN_Users Manual.pdf", m_config.m_strManualFile[3]);
    EXPECT_STREQ(L"", m_config.m_strManualFile[5]);
    // The key present in the file sets index 2; index 4 has no key and gets page 1.
    EXPECT_EQ(12, m_config.m_nManualPage[2]);
    EXPECT_EQ(1, m_config.m_nManualPage[4]);
}
}
