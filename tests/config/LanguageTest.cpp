// Language files, the text map and the language list.
#include "ConfigFixture.h"

#include "core/LanguageTable.h"

namespace
{
class LanguageTest : public ConfigFixture
{
protected:
    CString languageFile(LPCWSTR pszName) const { return m_config.m_strLanguagePath + pszName; }

    // A minimal language file: its SYSTEM header and any further lines.
    void writeLanguage(LPCWSTR pszName, int nDefault, const std::wstring& name, const std::wstring& sign,
                       const std::wstring& body = std::wstring())
    {
        WriteUnicodeFile(languageFile(pszName), L"[SYSTEM]\nLanguageDefault=" + std::to_wstring(nDefault) +
                                                    L"\nLanguage=" + name + L"\nLanguageSign=" + sign + L"\n" + body);
    }
};

// A load fills the whole text table even when the file cannot be read, so callers can ask for
// texts after a failed load. The header-only file reaches the same result by having no text keys
// at all.
TEST_F(LanguageTest, MissingTextsFallBackToBuiltInDefaults)
{
    writeLanguage(L"Header.lang", 1, L"English", L"EN");
    const struct
    {
        const char* name;
        CString path;
        bool result;
    } cases[] = {
        {"header only file", languageFile(L"Header.lang"), true},
        {"missing file", languageFile(L"Missing.lang"), false},
        {"empty path", CString(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, m_config.LoadLanguageFile(c.path, FALSE));
        EXPECT_EQ(static_cast<size_t>(LANGUAGE_TEXT_ROW_COUNT), m_config.m_mapLanguageText.size());
        for (const LanguageTextRow& row : kLanguageTextTable)
            ASSERT_STREQ(row.m_pszDefault, m_config.GetLanguageText(row.m_nGroup, row.m_nId)) << row.m_nId;
        // The same id 13 occurs in two groups with different texts, so an id alone does not
        // identify a text; group and id form the key together.
        EXPECT_STREQ(L"Connect", m_config.GetLanguageText(eLanguageGroup_Connect, 13));
        EXPECT_STREQ(L"Exit", m_config.GetLanguageText(eLanguageGroup_Exit, 13));
        EXPECT_STREQ(L"", m_config.GetLanguageText(eLanguageGroup_Setting, 30));
        EXPECT_EQ(1, m_config.m_nManualPage[0]);
    }
    EXPECT_TRUE(m_config.LoadLanguageFile(languageFile(L"Header.lang"), TRUE));
}

// Every text written by the program comes back from its own file unchanged; line breaks of any
// form come back as line feeds, since a raw CR would end the ini line.
TEST_F(LanguageTest, SavedFileReadsBackEveryText)
{
    writeLanguage(L"Header.lang", 1, L"English", L"EN");
    m_config.LoadLanguageFile(languageFile(L"Header.lang"), FALSE);
    // Every row gets its own number in front of its default text, so a text that comes back under
    // the wrong key is noticed. The two characters outside the ANSI range would be damaged if the
    // file were not written as UTF-16.
    int nRow = 0;
    for (auto& [key, text] : m_config.m_mapLanguageText)
        text.m_strText.Format(L"\x65E5\x672C %d %s", nRow++, text.m_strDefault.GetString());

    // Not every text survives unchanged: a backslash followed by n is stored like an escape and
    // comes back as a line feed. Other backslashes, as in C:\dir, stay as they are. Outer blanks
    // and outer quotes are covered because the profile functions strip both from a plain value.
    static const struct
    {
        const char* name;
        const wchar_t* written;
        const wchar_t* read;
    } cases[] = {
        {"line feed", L"one\ntwo", L"one\ntwo"},
        {"CR LF", L"one\r\ntwo", L"one\ntwo"},
        {"lone CR", L"one\rtwo\r", L"one\ntwo\n"},
        {"tab", L"a\tb", L"a\tb"},
        {"backslash space and spaced quote", L"x \\ y \" z", L"x \\ y \" z"},
        {"escaped line feed text", L"a\\nb", L"a\nb"},
        {"plain quotes and backslash", L"\"C:\\dir\"", L"\"C:\\dir\""},
        {"outer blanks", L"  padded  ", L"  padded  "},
    };
    // The eight cases take the message ids 304 to 311. They replace the numbered texts written by
    // the loop above, so this has to come after it.
    const int nFirstMessage = 304;
    for (size_t i = 0; i < std::size(cases); ++i)
        m_config.m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_Message, nFirstMessage + static_cast<int>(i))]
            .m_strText = cases[i].written;
    m_config.m_nManualPage[2] = 42;
    // A copy is needed because the load below fills the same map again.
    const auto expected = m_config.m_mapLanguageText;

    const CString strPath = languageFile(L"User.lang");
    ASSERT_TRUE(m_config.SaveLanguageFile(strPath));
    const std::string bytes = ReadBytes(strPath);
    ASSERT_GE(bytes.size(), 2u);
    // The profile functions treat an ini file as Unicode only when it starts with this mark.
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    EXPECT_EQ(std::string::npos, bytes.find(std::string("o\0\r\0t\0", 6)));

    // Reset after saving, so the 42 found below can only have come from the file.
    m_config.m_nManualPage[2] = 0;
    // The result does not tell whether the load worked: it is false for this saved file although
    // the page and the texts are read. Files marked LanguageDefault=1 give true.
    EXPECT_FALSE(m_config.LoadLanguageFile(strPath, FALSE));
    EXPECT_EQ(42, m_config.m_nManualPage[2]);
    for (const auto& [key, text] : expected)
    {
        // The key holds the group in its upper 16 bits and the id in the lower 16.
        const auto group = static_cast<LanguageGroup>(key >> 16);
        const int nId = static_cast<int>(key & 0xFFFF);
        // Message 306 gives case 2. Texts of other groups get -1, and message ids outside the
        // cases fall outside the range too; both are compared with the text as it was written.
        const int nCase = group == eLanguageGroup_Message ? nId - nFirstMessage : -1;
        if (nCase >= 0 && nCase < static_cast<int>(std::size(cases)))
        {
            SCOPED_TRACE(cases[nCase].name);
            EXPECT_STREQ(cases[nCase].read, m_config.GetLanguageText(group, nId));
        }
        else
        {
            ASSERT_STREQ(text.m_strText, m_config.GetLanguageText(group, nId)) << nId;
        }
    }
}

// Title 3 is left out on purpose, so title 4 must not be read although the file has it. The help
// menu key is built from the language name without its spaces: "Alpha Beta" is looked up as
// HelpMenuChangeLanguageAlphaBeta.
TEST_F(LanguageTest, DemoTitlesStopAtFirstGapAndMenuKeysDropSpaces)
{
    writeLanguage(L"Alpha Beta.lang", 1, L"Alpha Beta", L"AB",
                  L"[DEMO]\nDemoItemTitle1=\"First\\tdemo\"\nDemoItemTitle2=Second\nDemoItemTitle4=Fourth\n"
                  L"[HELPMENU]\nHelpMenuChangeLanguageAlphaBeta=\"&Alpha menu\"\n");
    // The list is built before the load because the menu keys depend on the language names in it.
    m_config.EnumLanguageFile();
    // One file gives two entries, since the custom entry follows the listed languages. Command ids
    // count along with the position, so the custom entry has ID_LANGUAGE_BASE + 1 here.
    ASSERT_EQ(2u, m_config.m_mapLanguage.size());
    EXPECT_STREQ(L"Alpha Beta", m_config.m_mapLanguage[0].m_strName);
    EXPECT_EQ(ID_LANGUAGE_BASE + 1, m_config.m_mapLanguage[1].m_nCommandId);
    m_config.LoadLanguageFile(languageFile(L"Alpha Beta.lang"), FALSE);
    EXPECT_STREQ(L"First\tdemo", m_config.GetLanguageText(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 1));
    EXPECT_STREQ(L"Second", m_config.GetLanguageText(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 2));
    EXPECT_STREQ(L"", m_config.GetLanguageText(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 4));
    EXPECT_STREQ(L"&Alpha menu", m_config.GetLanguageText(eLanguageGroup_HelpMenu, LANGUAGE_MENU_FIRST_ID));
    // The file has no key for the custom entry, so its menu text falls back to the built-in one.
    EXPECT_STREQ(L"Custom", m_config.GetLanguageText(eLanguageGroup_HelpMenu, LANGUAGE_MENU_FIRST_ID + 1));

    m_config.m_nLanguageSelected = 0;
    const CString strPath = languageFile(L"Saved.lang");
    ASSERT_TRUE(m_config.SaveLanguageFile(strPath));
    // Saving must use the same space-free key as loading, and must turn the tab back into its
    // two-character escape.
    EXPECT_TRUE(HasUnicodeLine(strPath, L"HelpMenuChangeLanguageAlphaBeta=\"&Alpha menu\""));
    EXPECT_TRUE(HasUnicodeLine(strPath, L"DemoItemTitle1=\"First\\tdemo\""));
    // Saving must not disturb the titles in memory or fill the gap at 3.
    EXPECT_STREQ(L"Second", m_config.GetLanguageText(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 2));
    EXPECT_STREQ(L"", m_config.GetLanguageText(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 3));
}

// A file marked LanguageDefault=1 cannot be overwritten by a save; comparing its bytes shows that
// it was not even partly written. A refused or failed save keeps the edited text in memory, so it
// can still be saved under another name.
TEST_F(LanguageTest, SaveRefusesDefaultFilesAndReportsWriteFailures)
{
    writeLanguage(L"English.lang", 1, L"English", L"EN");
    const std::string original = ReadBytes(languageFile(L"English.lang"));
    m_config.LoadLanguageFile(languageFile(L"English.lang"), FALSE);
    const LanguageTextKey key = MakeLanguageTextKey(eLanguageGroup_Button, 295);
    m_config.m_mapLanguageText[key].m_strText = L"Edited";

    EXPECT_FALSE(m_config.SaveLanguageFile(languageFile(L"English.lang")));
    EXPECT_EQ(original, ReadBytes(languageFile(L"English.lang")));
    // The folder does not exist, so here it is the writing itself that fails.
    EXPECT_FALSE(m_config.SaveLanguageFile(m_strFolder + L"NoSuchFolder\\User.lang"));
    EXPECT_STREQ(L"Edited", m_config.GetLanguageText(eLanguageGroup_Button, 295));

    const CString strUser = languageFile(L"User.lang");
    ASSERT_TRUE(m_config.SaveLanguageFile(strUser));
    // The saved file counts as a user file, so the result is false with TRUE as the second
    // argument too.
    EXPECT_FALSE(m_config.LoadLanguageFile(strUser, TRUE));
    EXPECT_STREQ(L"Edited", m_config.GetLanguageText(eLanguageGroup_Button, 295));
}

// One start of the program: what its ini holds beforehand and which entry and file must be in
// force afterwards.
struct SelectCase
{
    const char* name;
    const wchar_t* storedFile;  // program ini LanguageFile, below the test folder
    const wchar_t* selectedName;
    int selected;
    const wchar_t* file;        // m_strLanguageFile afterwards, below the Language folder
};

TEST_F(LanguageTest, StartUpSelectionFallsBackToFirstEntry)
{
    writeLanguage(L"English.lang", 1, L"English", L"EN");
    writeLanguage(L"Japanese.lang", 1, L"Japanese", L"JP");
    writeLanguage(L"User.lang", 0, L"Mine", L"MY");
    // Placed beside the Language folder and not in it, so the file exists and is marked as a
    // default file but does not get into the list.
    WriteUnicodeFile(m_strFolder + L"Gone.lang", L"[SYSTEM]\nLanguageDefault=1\nLanguage=Gone\n");
    // English and Japanese take positions 0 and 1. User.lang has LanguageDefault=0, so it gets no
    // position under its own name but is reached through the custom entry at position 2.
    static const SelectCase cases[] = {
        {"nothing stored", L"", L"", 0, L"English.lang"},
        {"default file stored", L"Language\\Japanese.lang", L"Japanese", 1, L"Japanese.lang"},
        {"user file becomes the custom entry", L"Language\\User.lang", L"Custom", 2, L"User.lang"},
        {"default file no longer listed", L"Gone.lang", L"Gone", 0, L"English.lang"},
    };
    for (const SelectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the choice stored by one case would still be in force in the next, and the
        // first case needs no ini at all.
        DeleteFileW(m_config.m_strIniPath);
        if (*c.storedFile)
        {
            WritePrivateProfileStringW(L"SYSTEM", L"LanguageFile", m_strFolder + c.storedFile, m_config.m_strIniPath);
            WritePrivateProfileStringW(L"SYSTEM", L"LanguageSelected", c.selectedName, m_config.m_strIniPath);
        }
        m_config.EnumLanguageFile();
        ASSERT_EQ(3u, m_config.m_mapLanguage.size());
        // 0x411 is the Japanese locale; on such a system the position is not compared.
        if (GetSystemDefaultLCID() != 0x411)
        {
            EXPECT_EQ(c.selected, m_config.m_nLanguageSelected);
        }
        EXPECT_STREQ(languageFile(c.file), m_config.m_strLanguageFile);
        EXPECT_EQ(ID_LANGUAGE_BASE + 2, m_config.m_mapLanguage[2].m_nCommandId);
        EXPECT_STREQ(L"Custom", m_config.m_mapLanguage[2].m_strName);
        // File names are compared without regard to case, as the file system does.
        EXPECT_EQ(0, m_config.FindLanguage(languageFile(L"ENGLISH.LANG")));
    }
}

// With no language files the program still has to start: the list stays empty, position 0 refers
// to no entry, and the texts come from the built-in table.
TEST_F(LanguageTest, EmptyFolderGivesNoListAndDefaults)
{
    m_config.LoadSystem();
    EXPECT_TRUE(m_config.m_mapLanguage.empty());
    EXPECT_EQ(0, m_config.m_nLanguageSelected);
    EXPECT_STREQ(L"Connect", m_config.GetLanguageText(eLanguageGroup_Connect, 13));
    m_config.SaveSystem();
    // SaveSystem has to cope with a selected position that has no entry. ProfileText gives an
    // empty text for a missing key as well as for an empty value, so either passes.
    EXPECT_STREQ(L"", ProfileText(L"SYSTEM", L"LanguageSelected", m_config.m_strIniPath));
}

// A setting file may come from anyone: only a .lang name inside the Language folder is loaded,
// and a sign that is not a plain word never reaches a manual file name.
TEST_F(LanguageTest, SettingFileSelectsOnlyLanguageFolderFiles)
{
    // Two files share the name Team.lang but have different button texts, so the text shown tells
    // which was loaded: "Team OK" from the Language folder, "Outside" from the folder above.
    writeLanguage(L"English.lang", 1, L"English", L"EN");
    writeLanguage(L"Team.lang", 0, L"Team", L"..\\..\\x", L"[BUTTON]\nButtonOK=\"Team OK\"\n");
    WriteUnicodeFile(m_strFolder + L"Team.lang", L"[SYSTEM]\nLanguageDefault=0\n[BUTTON]\nButtonOK=\"Outside\"\n");
    m_config.EnumLanguageFile();
    m_config.SelectLanguage();

    // The cases share one m_config and their order matters: the first two must leave English in
    // force, and only the last one changes the language. The checks after the loop rely on that
    // final state.
    static const struct
    {
        const char* name;
        CString stored;
        const wchar_t* buttonOk;
    } cases[] = {
        {"not a language file", m_strFolder + L"VoltaryxLite.ini", L"OK"},
        {"device path", L"\\\\.\\COM1", L"OK"},
        {"outside folder resolved inside", m_strFolder + L"Team.lang", L"Team OK"},
    };
    const CString strSetting = m_strFolder + L"setting.cfg";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WritePrivateProfileStringW(L"SYSTEM", L"LanguageFile", c.stored, strSetting);
        // Only the file name of a stored path counts. The path of the last case points outside,
        // but its name Team.lang is found in the Language folder and that file is loaded.
        m_config.LoadLanguageSelect(strSetting);
        EXPECT_STREQ(c.buttonOk, m_config.GetLanguageText(eLanguageGroup_Button, 295));
    }
    EXPECT_STREQ(languageFile(L"Team.lang"), m_config.m_strLanguageFile);
    // The custom entry has the highest position, so it is the last one in the ordered map.
    const LanguageInfo& custom = m_config.m_mapLanguage.rbegin()->second;
    // The sign in Team.lang contains path parts, so EN stands in the entry instead.
    EXPECT_STREQ(L"EN", custom.m_strSign);
    EXPECT_STREQ(languageFile(L"Team.lang"), custom.m_strFile);
}
}

// A user's language file kept outside the Language folder stays the current language when a
// setting file names a file of that name that the folder does not hold; the program ini keeps it.
TEST_F(LanguageTest, SettingFileNamingAnAbsentFileKeepsTheCurrentLanguage)
{
    writeLanguage(L"English.lang", 1, L"English", L"EN");
    const CString strUserFile = m_strFolder + L"Mine.lang";
    WriteUnicodeFile(strUserFile, L"[SYSTEM]\nLanguageDefault=0\n[BUTTON]\nButtonOK=\"Mine OK\"\n");
    m_config.EnumLanguageFile();
    // Registering comes before FindLanguage, which needs an entry for the file, and SelectLanguage
    // comes last because it loads what the two members name.
    m_config.RegisterLanguageFile(strUserFile);
    m_config.m_strLanguageFile = strUserFile;
    m_config.m_nLanguageSelected = m_config.FindLanguage(strUserFile);
    m_config.SelectLanguage();
    ASSERT_STREQ(L"Mine OK", m_config.GetLanguageText(eLanguageGroup_Button, 295));

    const CString strSetting = m_strFolder + L"setting.cfg";
    // The stored path is the very file in use, but the lookup goes to the Language folder, which
    // has no Mine.lang. The current file and its texts must therefore stay as they are.
    WritePrivateProfileStringW(L"SYSTEM", L"LanguageFile", strUserFile, strSetting);
    m_config.LoadLanguageSelect(strSetting);

    EXPECT_STREQ(strUserFile, m_config.m_strLanguageFile);
    EXPECT_STREQ(L"Mine OK", m_config.GetLanguageText(eLanguageGroup_Button, 295));
    m_config.SaveSystem();
    // The program's own ini keeps the full path, unlike a setting file, where only the name is
    // used.
    EXPECT_STREQ(strUserFile, ProfileText(L"SYSTEM", L"LanguageFile", m_config.m_strIniPath));
}
