// View settings in the program ini and in setting files: every key with its default, the
// repairs of values a hand-edited or foreign file may hold, and the item lists.
#include "ViewFixture.h"

#include <string>

#include "core/Profile.h"

namespace {

// What slot 0 of the equipment table holds. The allowed elements and functions depend on it.
enum SlotZero
{
    eNoDriver,
    eThreeElements,
    eOneElementNoHarmonics,
};

class ViewSettingTest : public ViewFixture
{
protected:
    // Puts the chosen driver into slot 0 and then fills the table up to nEquipmentCount entries
    // with ones that have no driver. With eThreeElements and 4, slot 0 has the driver and slots 1
    // to 3 are bare; with eNoDriver and 0 the table stays empty.
    void Prepare(SlotZero slotZero, int nEquipmentCount)
    {
        if (slotZero != eNoDriver)
        {
            FakeDriver* pDriver = AddDriver(0);
            if (slotZero == eOneElementNoHarmonics)
            {
                pDriver->m_nElements = 1;
                pDriver->m_bHarmonics = false;
            }
        }
        for (int s = 0; s < nEquipmentCount; ++s)
        {
            // Leaves the driver's entry in slot 0 as it is.
            if (!m_config.m_mapEquipment.count(s))
                AddEmptyEntry(s);
        }
    }

    // A setting file holding the given sections after a valid SYSTEM section.
    CString SettingFile(LPCWSTR pszName, const char* pszSections)
    {
        const CString strPath = Path(pszName);
        // The version has to match the program's, or the load is refused before the sections under
        // test are read.
        WriteText(strPath, (std::string("[SYSTEM]\nVersion=1.00\n") + pszSections).c_str());
        return strPath;
    }
};

std::wstring Int(int nValue) { return std::to_wstring(nValue); }

}  // namespace

TEST_F(ViewSettingTest, DefaultsMatchTheStoredFormsAndRoundTrip)
{
    // The tests load the name dummy to set everything back to its defaults.
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    m_config.SaveViewSetting(Path(L"defaults.cfg"));
    // An empty path stands for the program ini. It has a stored form of its own because the item
    // lists are left out of it.
    m_config.SaveViewSetting(L"");
    // The comparison is byte for byte, so a renamed key, another key order or a changed number
    // format fails here.
    ExpectSameFile(Path(L"defaults.cfg"), Fixture(L"defaults.cfg"));
    ExpectSameFile(m_config.m_strIniPath, Fixture(L"defaults.ini"));

    struct Case
    {
        const char* name;
        CString source;
    };
    const Case kCases[] = {
        {"setting file", Fixture(L"defaults.cfg")},
        {"program ini", Fixture(L"defaults.ini")},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // A fresh object, so that a key the load misses cannot be covered up by a value already in
        // m_config.
        CConfigData other;
        other.m_strIniPath = Path(L"other.ini");
        other.m_strLayoutPath = Path(L"other.mvl");
        // The data folder is the default of the folder settings and ends up in the saved file, so
        // it has to be the same in both objects.
        other.m_strDataPath = m_config.m_strDataPath;
        other.m_strVersion = L"1.00";
        // The load works on a copy in the test folder and leaves the stored file alone.
        CopyFileW(c.source, Path(L"copy.cfg"), FALSE);
        ASSERT_TRUE(other.LoadViewSetting(Path(L"copy.cfg")));
        other.SaveViewSetting(Path(L"again.cfg"));
        // Both sources have to give the full setting file, also the program ini, which has no item
        // lists: they are filled in on saving.
        ExpectSameFile(Path(L"again.cfg"), Fixture(L"defaults.cfg"));
        // Saving keeps what it finds in an existing file, so a leftover from the first source
        // could hide a key the second one failed to write.
        DeleteFileW(Path(L"again.cfg"));
    }
}

TEST_F(ViewSettingTest, ChangedValuesOfEveryKindRoundTrip)
{
    // The values below are only valid with this table: the element bits need the three-element
    // driver, and instrument 3 needs a fourth entry.
    Prepare(eThreeElements, 4);
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    // Refers to the member itself, so after the loads below it shows the loaded values.
    ViewSetting& view = m_config.m_ViewSetting;
    view.m_nItems = 3;
    // The folder has to exist, because a setting file with a missing one loads as the data folder.
    view.m_strSavePath = Path(L"Data");
    view.m_strFileName = L"Run 7";
    view.m_strComment = L"line one";
    view.m_nSaveTiming = 1;
    view.m_nSaveInterval = 60;
    // Bits 0 and 2, elements the driver in slot 0 has.
    view.m_nElement = 0x5;
    // The last of the 255 rows, with a negative number, to cover the end of the list and the sign.
    view.m_vecListNormal[254].m_nValue[3] = -4;
    view.m_vecListHarmonics[0] = {{1, 2, 3, 4}};
    view.m_NumericList[3].m_nColWidth[9] = 77;
    view.m_Wave[1].m_nWindows = 2;
    view.m_Wave[1].m_nWindow[5] = 2;
    view.m_Wave[1].m_dUpper[5] = 123.456;
    view.m_Wave[1].m_fVZoom[0] = 2.5f;
    view.m_Trend.m_nFunction[13] = 2;
    // The highest slot number that four entries allow.
    view.m_Trend.m_nVQID[6] = 3;
    view.m_Trend.m_dLower[2] = -0.125;
    // Inside the bar limits: the start is not above 40 and the end is more than 9 orders away, so
    // loading has no reason to repair the pair.
    view.m_Bar[2].m_nStartOrder = 11;
    view.m_Bar[2].m_nEndOrder = 25;
    m_config.m_FileSetup.m_strLocation = Path(L"Data");
    // A value in an ini file ends with its line, so this break has to be stored in another form
    // and come back.
    m_config.m_FileSetup.m_strComment = L"two\r\nlines";
    m_config.SaveViewSetting(Path(L"changed.cfg"));

    // The defaults in between wipe the changed values; whatever is found afterwards was read from
    // the file.
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    ASSERT_TRUE(m_config.LoadViewSetting(Path(L"changed.cfg")));
    m_config.SaveViewSetting(Path(L"again.cfg"));
    // Comparing the two files covers every stored key, also those that the checks below do not
    // name.
    ExpectSameFile(Path(L"again.cfg"), Path(L"changed.cfg"));
    EXPECT_EQ(Text(view.m_strFileName), L"Run 7");
    EXPECT_EQ(view.m_nSaveInterval, 60);
    EXPECT_EQ(view.m_vecListHarmonics[0].m_nValue[3], 4);
    EXPECT_DOUBLE_EQ(view.m_Wave[1].m_dUpper[5], 123.456);
    EXPECT_EQ(view.m_Trend.m_nVQID[6], 3);
    EXPECT_EQ(view.m_Bar[2].m_nEndOrder, 25);
    EXPECT_EQ(Text(m_config.m_FileSetup.m_strLocation), Text(Path(L"Data")));
}

TEST_F(ViewSettingTest, EveryValueOutOfRangeLoadsAsDefaults)
{
    // The smallest instrument rejects the most: a single element, no harmonics and only two slots.
    Prepare(eOneElementNoHarmonics, 2);
    ASSERT_TRUE(m_config.LoadViewSetting(Fixture(L"out_of_range.cfg")));
    m_config.SaveViewSetting(Path(L"loaded.cfg"));
    // The stored defaults were saved without any instrument, so the repaired values have to be the
    // same ones and must not depend on the driver.
    ExpectSameFile(Path(L"loaded.cfg"), Fixture(L"defaults.cfg"));
}

// Each case writes a few keys, loads them and reads back one setting or a related pair. Some rules
// convert instead of rejecting: a font number without a point size gets 10 in the high word, so 2
// becomes 655362, while 786435 already holds 12 points and index 3 and stays. A save interval
// below 2 becomes 2, and an UpdateRate with one number instead of two falls back to 0,2 as a
// whole.
TEST_F(ViewSettingTest, ReadingRules)
{
    struct Case
    {
        const char* name;
        // Decides which elements and functions pass. Element=15 shrinks to 1 with one element and
        // to 0 without a driver. Trend function 3 stays with harmonics; without them row 4 gets
        // its own default, 15. Rows have different defaults, which is why a rejected function in
        // row 2 gives 7 instead.
        SlotZero slotZero;
        // Instrument numbers run from 0 to one below this count. With two entries VQID5=1 stays,
        // while 2 and 3 become 0.
        int equipmentCount;
        // Numbering in the file starts at one and in memory at zero: BAR4 is m_Bar[3] and VQID5 is
        // m_nVQID[4]. The first section of a kind has no number, so BAR is m_Bar[0].
        const char* sections;
        // The lambdas capture nothing and so convert to this plain function pointer.
        std::wstring (*read)(const CConfigData&);
        // Counts and positions go to the nearest limit: Items=9 gives 3, StartPosition=500 gives
        // 200 and 0 gives 1. Window counts are stored one lower than the number of windows, so the
        // trend limit 5 means six. A window number is checked against the limited count: with
        // Windows=9, window 5 stays and window 6 becomes 0.
        std::wstring expected;
    };
    // The bar orders show several repairs working together. 45 and 30 are swapped. An end of 5 is
    // too low and becomes 50. 40 and 45 lie too close, so the end moves to 40 + 9 = 49. A start of
    // 41 is too high and becomes 0. A start of -1 counts as too large and becomes 50, and the swap
    // with the end of 20 then gives 20,50, so the swap has to come after the limit check. A
    // missing end order in NUMERIC takes the start order instead of a fixed default.
    static const Case kCases[] = {
        {"old font index gets its points", eNoDriver, 0, "[NUMERIC]\nFont=2\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nFont); }, Int(10 << 16 | 2)},
        {"font with points stays", eNoDriver, 0, "[NUMERICLIST3]\nFont=786435\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_NumericList[2].m_nFont); }, Int(12 << 16 | 3)},
        {"save interval of 1 becomes 2", eNoDriver, 0, "[NUMERIC]\nUpdateRate=1,1\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nSaveTiming) + L"," + Int(c.m_ViewSetting.m_nSaveInterval); },
         L"1,2"},
        {"one number alone", eNoDriver, 0, "[NUMERIC]\nUpdateRate=7\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nSaveTiming) + L"," + Int(c.m_ViewSetting.m_nSaveInterval); },
         L"0,2"},
        {"negative interval becomes 2", eNoDriver, 0, "[NUMERIC]\nUpdateRate=1,-5\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nSaveInterval); }, L"2"},
        {"numeric item count held to the four choices", eNoDriver, 0, "[NUMERIC]\nItems=9\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nItems); }, L"3"},
        {"negative numeric item count", eNoDriver, 0, "[NUMERIC]\nItems=-2\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nItems); }, L"0"},
        {"start position held to the items", eNoDriver, 0, "[NUMERIC]\nStartPosition=500\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nStartPosition); }, L"200"},
        {"start position below the first item", eNoDriver, 0, "[NUMERIC]\nStartPosition=0\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nStartPosition); }, L"1"},
        {"missing end order takes the start order", eNoDriver, 0, "[NUMERIC]\nStartOrder=7\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nEndOrder); }, L"7"},
        {"bar orders swapped", eNoDriver, 0, "[BAR]\nStartOrder=45\nEndOrder=30\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[0].m_nStartOrder) + L"," + Int(c.m_ViewSetting.m_Bar[0].m_nEndOrder); },
         L"30,45"},
        {"bar end order too low", eNoDriver, 0, "[BAR2]\nStartOrder=0\nEndOrder=5\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[1].m_nStartOrder) + L"," + Int(c.m_ViewSetting.m_Bar[1].m_nEndOrder); },
         L"0,50"},
        {"bar span too short", eNoDriver, 0, "[BAR]\nStartOrder=40\nEndOrder=45\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[0].m_nStartOrder) + L"," + Int(c.m_ViewSetting.m_Bar[0].m_nEndOrder); },
         L"40,49"},
        {"bar start order too high", eNoDriver, 0, "[BAR4]\nStartOrder=41\nEndOrder=50\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[3].m_nStartOrder) + L"," + Int(c.m_ViewSetting.m_Bar[3].m_nEndOrder); },
         L"0,50"},
        {"negative bar order counts as too large", eNoDriver, 0, "[BAR]\nStartOrder=-1\nEndOrder=20\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[0].m_nStartOrder) + L"," + Int(c.m_ViewSetting.m_Bar[0].m_nEndOrder); },
         L"20,50"},
        {"trend instrument beyond the table", eThreeElements, 2, "[TREND]\nVQID5=3\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nVQID[4]); }, L"0"},
        {"trend instrument inside the table", eThreeElements, 2, "[TREND]\nVQID5=1\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nVQID[4]); }, L"1"},
        {"wave instrument beyond the table", eNoDriver, 2, "[WAVE3]\nVQID2=2\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Wave[2].m_nVQID[1]); }, L"0"},
        {"wave channel of a missing element is off with defaults", eOneElementNoHarmonics, 1,
         "[WAVE]\nCh3=1\nUpper3=5.000\nColor3=7\n",
         [](const CConfigData& c) {
             // Channel 3 is the first that a one-element instrument lacks. Not only the switch is
             // reset: the limit 5 and the color 7 from the file give way to the defaults 1 and
             // 0xFF00FF as well.
             const WaveSetting& w = c.m_ViewSetting.m_Wave[0];
             return Int(w.m_bOn[2]) + L"," + Int(static_cast<int>(w.m_dUpper[2])) + L"," + Int(w.m_nColor[2]);
         },
         L"0,1," + Int(0xFF00FF)},
        {"wave channel of a present element", eOneElementNoHarmonics, 1, "[WAVE]\nCh2=0\nUpper2=5.000\n",
         [](const CConfigData& c) {
             // Channel 2 still belongs to the single element, so the file's values stay, even
             // though it is switched off.
             const WaveSetting& w = c.m_ViewSetting.m_Wave[0];
             return Int(w.m_bOn[1]) + L"," + Int(static_cast<int>(w.m_dUpper[1]));
         },
         L"0,5"},
        {"wave window beyond the windows", eNoDriver, 0, "[WAVE]\nWindows=1\nWindow4=2\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Wave[0].m_nWindow[3]); }, L"0"},
        {"trend window inside the windows", eNoDriver, 0, "[TREND]\nWindows=5\nWindow14=5\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nWindow[13]); }, L"5"},
        {"trend window of more than six windows", eNoDriver, 0, "[TREND]\nWindows=9\nWindow1=6\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nWindow[0]); }, L"0"},
        {"negative wave windows become one window", eNoDriver, 0, "[WAVE2]\nWindows=-1\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Wave[1].m_nWindows); }, L"0"},
        {"trend windows held to six", eNoDriver, 0, "[TREND]\nWindows=9\nWindow2=5\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nWindows) + L"," + Int(c.m_ViewSetting.m_Trend.m_nWindow[1]); },
         L"5,5"},
        {"numeric elements the instrument lacks", eOneElementNoHarmonics, 1, "[NUMERIC]\nElement=15\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nElement); }, L"1"},
        {"numeric elements without an instrument", eNoDriver, 0, "[NUMERIC]\nElement=15\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_nElement); }, L"0"},
        {"list element the instrument lacks", eOneElementNoHarmonics, 1, "[NUMERICLIST2]\nElement=6\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_NumericList[1].m_nElement); }, L"1"},
        {"list function beyond the list", eNoDriver, 0, "[NUMERICLIST]\nFuction=16\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_NumericList[0].m_nFunction); }, L"1"},
        {"list phase function", eNoDriver, 0, "[NUMERICLIST]\nFuction=8\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_NumericList[0].m_nFunction); }, L"8"},
        {"harmonic trend function without harmonics", eOneElementNoHarmonics, 1, "[TREND]\nFunction4=3\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nFunction[3]); }, L"15"},
        {"harmonic trend function with harmonics", eThreeElements, 1, "[TREND]\nFunction4=3\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nFunction[3]); }, L"3"},
        {"trend function beyond the list with harmonics", eThreeElements, 1, "[TREND]\nFunction2=4\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nFunction[1]); }, L"7"},
        {"trend element the instrument lacks", eOneElementNoHarmonics, 1, "[TREND]\nElement3=2\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Trend.m_nElement[2]); }, L"0"},
        {"bar function beyond the bar items", eThreeElements, 1, "[BAR]\nFunction3=5\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[0].m_nFunction[2]); }, L"2"},
        {"negative bar function without an instrument", eNoDriver, 0, "[BAR2]\nFunction1=-1\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[1].m_nFunction[0]); }, L"0"},
        {"bar element the instrument lacks", eOneElementNoHarmonics, 1, "[BAR]\nElement2=1\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Bar[0].m_nElement[1]); }, L"0"},
        {"file name leading elsewhere", eNoDriver, 0, "[NUMERIC]\nFileName=..\\..\\Windows\\evil\n",
         [](const CConfigData& c) { return Text(c.m_ViewSetting.m_strFileName); }, L"DEFAULT"},
        {"file name with a drive", eNoDriver, 0, "[NUMERIC]\nFileName=C:evil\n",
         [](const CConfigData& c) { return Text(c.m_ViewSetting.m_strFileName); }, L"DEFAULT"},
        {"plain file name", eNoDriver, 0, "[NUMERIC]\nFileName=Run 1.x\n",
         [](const CConfigData& c) { return Text(c.m_ViewSetting.m_strFileName); }, L"Run 1.x"},
        {"save folder that does not exist", eNoDriver, 0, "[NUMERIC]\nSavePath=C:\\no\\such\\folder\n",
         [](const CConfigData& c) { return Text(c.m_ViewSetting.m_strSavePath); }, L"C:\\VoltaryxLite\\Data"},
        {"file page folder that does not exist", eNoDriver, 0, "[FILESETUP]\nLocation=\\\\host\\share\\x\n",
         [](const CConfigData& c) { return Text(c.m_FileSetup.m_strLocation); }, L"C:\\VoltaryxLite\\Data"},
        {"bool reads any nonzero as 1", eNoDriver, 0, "[WAVE4]\nAutoRange=-3\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_Wave[3].m_bAutoRange); }, L"1"},
        {"item row that is no four numbers", eNoDriver, 0, "[NUMERIC]\nListNormalItem2=1,2,3\n",
         [](const CConfigData& c) { return Int(c.m_ViewSetting.m_vecListNormal[1].m_nValue[0]); }, L"0"},
        {"comment taken as stored", eNoDriver, 0, "[NUMERIC]\nComment=a\tb\n",
         [](const CConfigData& c) { return Text(c.m_ViewSetting.m_strComment); }, L"a\tb"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Removes the entries of the previous case; Prepare only adds to the table and would
        // otherwise leave its driver in slot 0.
        m_config.ClearEquipmentParam();
        Prepare(c.slotZero, c.equipmentCount);
        // A bad value is repaired and never makes the load fail, so the load has to succeed in
        // each case.
        ASSERT_TRUE(m_config.LoadViewSetting(SettingFile(L"case.cfg", c.sections)));
        EXPECT_EQ(c.read(m_config), c.expected);
    }
}

TEST_F(ViewSettingTest, ExistingFoldersAreKept)
{
    const CString strFolder = Path(L"Data");
    CString strSections;
    strSections.Format(L"[NUMERIC]\r\nSavePath=%s\r\n[FILESETUP]\r\nLocation=%s\r\n", strFolder.GetString(),
                       strFolder.GetString());
    // The folder is only known at run time, so the text is built here, with the CR LF that
    // WriteText would otherwise add.
    WriteBytes(Path(L"folders.cfg"), "[SYSTEM]\r\nVersion=1.00\r\n" + ToAnsi(strSections));
    ASSERT_TRUE(m_config.LoadViewSetting(Path(L"folders.cfg")));
    // The counterpart of the missing folders above: an existing one must not be replaced by the
    // data folder.
    EXPECT_EQ(Text(m_config.m_ViewSetting.m_strSavePath), Text(strFolder));
    EXPECT_EQ(Text(m_config.m_FileSetup.m_strLocation), Text(strFolder));
}

// A folder missing while the program starts (a drive not yet attached) stays the user's choice in
// the program ini; only its use falls back to the data folder. Setting files are repaired (above).
TEST_F(ViewSettingTest, ProgramIniKeepsMissingFoldersAndTheirUseFallsBack)
{
    // Needs a machine without these folders on drive Q.
    WriteText(m_config.m_strIniPath,
              "[SYSTEM]\nVersion=1.00\n[NUMERIC]\nSavePath=Q:\\Runs\n[FILESETUP]\nLocation=Q:\\Settings\n");
    ASSERT_TRUE(m_config.LoadViewSetting(L""));
    EXPECT_EQ(Text(m_config.m_ViewSetting.m_strSavePath), L"Q:\\Runs");
    EXPECT_EQ(Text(m_config.m_FileSetup.m_strLocation), L"Q:\\Settings");

    // The save must write the missing folders back unchanged, or the choice would be lost the next
    // time the program ends without the drive.
    m_config.SaveViewSetting(L"");
    EXPECT_EQ(Text(ProfileGetText(L"NUMERIC", L"SavePath", L"", m_config.m_strIniPath)), L"Q:\\Runs");
    EXPECT_EQ(Text(ProfileGetText(L"FILESETUP", L"Location", L"", m_config.m_strIniPath)), L"Q:\\Settings");

    // The fallback returns the data folder for a missing or an empty path and leaves the setting
    // itself alone; an existing folder comes back unchanged.
    EXPECT_EQ(Text(m_config.UsableFolder(m_config.m_ViewSetting.m_strSavePath)), Text(m_config.m_strDataPath));
    EXPECT_EQ(Text(m_config.UsableFolder(L"")), Text(m_config.m_strDataPath));
    EXPECT_EQ(Text(m_config.UsableFolder(Path(L"Data"))), Text(Path(L"Data")));
}

TEST_F(ViewSettingTest, OtherVersionLoadsNothingAndSays501)
{
    // A load limits this value to 0 to 3, so a 9 that is still there afterwards shows that the
    // refused file changed nothing.
    m_config.m_ViewSetting.m_nItems = 9;
    WriteText(Path(L"v2.cfg"), "[SYSTEM]\nVersion=2.00\n[NUMERIC]\nItems=1\n");
    EXPECT_FALSE(m_config.LoadViewSetting(Path(L"v2.cfg")));
    EXPECT_EQ(m_config.m_ViewSetting.m_nItems, 9);
    // Exactly one box; its text is not compared.
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(ViewSettingTest, ItemListsOnlyInSettingFiles)
{
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    ViewSetting& view = m_config.m_ViewSetting;
    // Three rows are far fewer than the 255 a setting file holds, so both leaving the lists alone
    // and filling them up can be seen in the size.
    view.m_vecListNormal.assign(3, NumericListItem{{1, 2, 3, 4}});
    view.m_vecListHarmonics.assign(3, NumericListItem{{5, 6, 7, 8}});

    m_config.SaveViewSetting(L"");
    // The program ini has no list keys, and loading it must leave the lists in memory as they are
    // instead of emptying or filling them.
    ASSERT_TRUE(m_config.LoadViewSetting(L""));
    EXPECT_EQ(view.m_vecListNormal.size(), 3u);
    EXPECT_EQ(view.m_vecListHarmonics.size(), 3u);
    wchar_t szValue[32] = {};
    // A length of 0 with an empty default means that no row was written.
    EXPECT_EQ(GetPrivateProfileStringW(L"NUMERIC", L"ListNormalItem1", L"", szValue, 32, m_config.m_strIniPath), 0u);

    m_config.SaveViewSetting(Path(L"lists.cfg"));
    // Saving a setting file also extends the lists in memory to 255 rows.
    EXPECT_EQ(view.m_vecListNormal.size(), 255u);
    EXPECT_EQ(view.m_vecListHarmonics.size(), 255u);
    GetPrivateProfileStringW(L"NUMERIC", L"ListHarmonicsItem3", L"", szValue, 32, Path(L"lists.cfg"));
    // The third row is the last one assigned above and has to keep its numbers.
    EXPECT_EQ(std::wstring(szValue), L"5,6,7,8");
    GetPrivateProfileStringW(L"NUMERIC", L"ListNormalItem255", L"", szValue, 32, Path(L"lists.cfg"));
    // Added rows are four zeros.
    EXPECT_EQ(std::wstring(szValue), L"0,0,0,0");
}

// Saving sets bit 0 and keeps the bits already in the file: 2 becomes 3. The second save must
// leave 3 as it is, where adding 1 instead of setting the bit would give 4.
TEST_F(ViewSettingTest, ConfigTypeKeepsOtherBitsAndSetsItsOwnOnce)
{
    WriteText(Path(L"type.cfg"), "[SYSTEM]\nVersion=1.00\nConfigType=2\n");
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    m_config.SaveViewSetting(Path(L"type.cfg"));
    m_config.SaveViewSetting(Path(L"type.cfg"));
    EXPECT_EQ(GetPrivateProfileIntW(L"SYSTEM", L"ConfigType", 0, Path(L"type.cfg")), 3u);
}

TEST_F(ViewSettingTest, FilePageAutoNamingOtherThanOneIsStoredAsOff)
{
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    // Only 1 counts as on here, unlike the AutoRange key above, where any nonzero number reads as
    // 1.
    m_config.m_FileSetup.m_bAutoNaming = 2;
    m_config.SaveViewSetting(Path(L"naming.cfg"));
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(GetPrivateProfileIntW(L"FILESETUP", L"AutoNaming", 9, Path(L"naming.cfg")), 0u);
    ASSERT_TRUE(m_config.LoadViewSetting(Path(L"naming.cfg")));
    EXPECT_EQ(m_config.m_FileSetup.m_bAutoNaming, 0);
}

TEST_F(ViewSettingTest, TrendChannelsGoToEveryConfiguredInstrument)
{
    FakeDriver* pFirst = AddDriver(0);
    // An entry without a driver between the other two has to be passed over without ending the
    // round.
    AddEmptyEntry(1);
    FakeDriver* pThird = AddDriver(2);
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    // Each driver is called once per load and is given its own slot number, so the third slot gets
    // 2 although it holds only the second driver.
    EXPECT_EQ(pFirst->m_trendSlots, std::vector<int>{0});
    EXPECT_EQ(pThird->m_trendSlots, std::vector<int>{2});
}
