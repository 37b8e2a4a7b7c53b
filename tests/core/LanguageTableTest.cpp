/*
 * Checks the built-in language table against the rules that looking up a text depends on. A text
 * is found by a key made of group and id, while its name in a language file depends on the id
 * alone, so both mappings must be unique. RowsByKey indexes the table for the tests that look up
 * by key; the others walk the raw arrays to check names and row order. The constants for row,
 * group and key counts are checked along the way.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/LanguageTable.h"

namespace {

// Every default text by its (group, id) key, as the language loader files them.
std::map<LanguageTextKey, const LanguageTextRow*> RowsByKey()
{
    // The values point into the constant table, so a test can check by address which row a key
    // leads to.
    std::map<LanguageTextKey, const LanguageTextRow*> rows;
    // emplace keeps the first row for a key and ignores a later one, so a repeated key leaves the
    // map smaller than the table.
    for (const LanguageTextRow& row : kLanguageTextTable)
        rows.emplace(MakeLanguageTextKey(row.m_nGroup, row.m_nId), &row);
    return rows;
}

}  // namespace

TEST(LanguageTable, EveryRowHasItsOwnKeyAndANamedId)
{
    const auto rows = RowsByKey();
    EXPECT_EQ(rows.size(), static_cast<size_t>(LANGUAGE_TEXT_ROW_COUNT));  // no (group, id) twice

    // Ids are gathered apart from the groups, because the same id may appear in several of them.
    std::set<int> ids;
    for (const LanguageTextRow& row : kLanguageTextTable)
    {
        SCOPED_TRACE(row.m_nId);
        // Together the three assertions limit the ids to 13 to 350, 352 and 353. That makes 338 +
        // 2 = 340 possible values, so finding 340 different ids below proves that none is left
        // out.
        ASSERT_GE(row.m_nId, 13);
        ASSERT_LE(row.m_nId, 353);
        ASSERT_NE(row.m_nId, 351);  // the demo item prefix has no text of its own
        EXPECT_NE(row.m_nGroup, eLanguageGroup_System);
        EXPECT_NE(row.m_nGroup, eLanguageGroup_Manual);
        EXPECT_NE(std::wstring(row.m_pszDefault), L"");
        // Compares addresses, so a second row with the same key fails here under its own id, not
        // just in the total above.
        EXPECT_EQ(rows.at(MakeLanguageTextKey(row.m_nGroup, row.m_nId)), &row);
        ids.insert(row.m_nId);
    }
    // Ids 13..350, 352 and 353 are all used; only 13 (Title) is shared between groups.
    EXPECT_EQ(ids.size(), 340u);
    // The group fills the upper 16 bits and the id the lower 16: group 18 is 0x0012 and id 350 is
    // 0x015E.
    EXPECT_EQ(MakeLanguageTextKey(eLanguageGroup_Demo, 350), 0x0012015Eu);
}

// Goes through all ids from 0, including those below 13 that have no default text, since their
// names are used as keys as well.
TEST(LanguageTable, KeyNamesAreUniqueSoEachNameLeadsBackToItsId)
{
    std::map<std::wstring, int> idByName;
    for (int id = 0; id < LANGUAGE_KEY_COUNT; ++id)
    {
        SCOPED_TRACE(id);
        // Must stop the test on null, because the next line builds a wstring from the pointer.
        ASSERT_NE(kLanguageKeyNames[id], nullptr);
        EXPECT_NE(std::wstring(kLanguageKeyNames[id]), L"");
        idByName.emplace(kLanguageKeyNames[id], id);
    }
    // A name used twice is dropped by emplace, so the map would have fewer entries than there are
    // ids.
    EXPECT_EQ(idByName.size(), static_cast<size_t>(LANGUAGE_KEY_COUNT));
    for (int id = 0; id < LANGUAGE_KEY_COUNT; ++id)
        EXPECT_EQ(idByName.at(kLanguageKeyNames[id]), id);
}

// The table is sorted in blocks, one per group, in the order of kTableOrder and not of the group
// values. System and Manual are left out of that order because they have no rows.
TEST(LanguageTable, RowsPerGroupFollowTheGroupOrder)
{
    // Indexed by the group's value. The counts add up to 345: 339 ids used once, plus id 13, which
    // six groups use for their title.
    static const int kRowsPerGroup[LANGUAGE_GROUP_COUNT] = {6, 6, 27, 69, 97, 21, 10, 8, 5, 18, 1, 1, 9, 9, 47, 9, 0, 0, 2};
    static const LanguageGroup kTableOrder[] = {
        eLanguageGroup_Window, eLanguageGroup_Assist, eLanguageGroup_Connect, eLanguageGroup_Setting,
        eLanguageGroup_Measure, eLanguageGroup_Toolbar, eLanguageGroup_SetupMenu, eLanguageGroup_SaveMenu,
        eLanguageGroup_Integration, eLanguageGroup_File, eLanguageGroup_Exit, eLanguageGroup_Help,
        eLanguageGroup_HelpMenu, eLanguageGroup_Button, eLanguageGroup_Message, eLanguageGroup_Language,
        eLanguageGroup_Demo,
    };
    int row = 0;
    for (LanguageGroup group : kTableOrder)
    {
        SCOPED_TRACE(kLanguageGroupNames[group]);
        // row runs on from group to group without a reset. One missing or extra row would shift
        // all that follow, so the test stops at the first mismatch.
        for (int n = 0; n < kRowsPerGroup[group]; ++n, ++row)
            ASSERT_EQ(kLanguageTextTable[row].m_nGroup, group) << "row " << row;
    }
    // Nothing may follow the last block; rows after the Demo group would make the table longer
    // than the sum.
    EXPECT_EQ(row, LANGUAGE_TEXT_ROW_COUNT);
}

// Spot checks of exact names and texts, above all those with misspellings, accelerators, line
// feeds or format places, where a well-meant correction would change what language files and
// callers see.
TEST(LanguageTable, NamesAndTextsAsTheLanguageFilesUseThem)
{
    struct Case
    {
        const char* name;
        LanguageGroup group;
        int id;
        const wchar_t* key;
        const wchar_t* text;  // null: the pair has no text
    };
    static const Case kCases[] = {
        {"title of the Connect page", eLanguageGroup_Connect, 13, L"Title", L"Connect"},
        {"title of the Setting page", eLanguageGroup_Setting, 13, L"Title", L"Setting"},
        {"title of the Measure page", eLanguageGroup_Measure, 13, L"Title", L"Measure"},
        {"title of the File page", eLanguageGroup_File, 13, L"Title", L"File"},
        {"title of the Exit page", eLanguageGroup_Exit, 13, L"Title", L"Exit"},
        {"title of Help", eLanguageGroup_Help, 13, L"Title", L"Help"},
        {"no title in WINDOW", eLanguageGroup_Window, 13, L"Title", nullptr},
        {"device search asked under SETTING", eLanguageGroup_Setting, 30, L"ConnectDeviceSearch", nullptr},
        {"device search", eLanguageGroup_Connect, 30, L"ConnectDeviceSearch", L"Device Search"},
        {"first row", eLanguageGroup_Window, 14, L"WindowNumeric", L"Numeric"},
        {"misspelt key", eLanguageGroup_Setting, 112, L"SettingExtSennsor", L"Ext Sensor"},
        {"misspelt key", eLanguageGroup_Measure, 176, L"NummatrixtText", L"Text"},
        {"accelerator and apostrophe", eLanguageGroup_HelpMenu, 278, L"HelpMenuAlterationsManual",
         L"Al&terations of User's Manual"},
        {"language menu prefix", eLanguageGroup_HelpMenu, 284, L"HelpMenuChangeLanguage", L"&Change Language"},
        {"LANGUAGE rows follow MESSAGE", eLanguageGroup_Language, 294, L"LanguageHeadCurrent", L"Current"},
        {"button ids after the language ids", eLanguageGroup_Button, 295, L"ButtonOK", L"OK"},
        {"line feeds", eLanguageGroup_Message, 305, L"MessageInfo_EqSetting",
         L"Equipment setting information will be change.\nDo you want to execute?"},
        {"backslash-space and a spaced double quote", eLanguageGroup_Message, 326,
         L"MessageError_FilenameCharactor",
         L"The next letter is not usable for a file name.\n\\ / : * ? \" < > |"},
        {"space before a line feed", eLanguageGroup_Message, 344, L"MessageError_EquipmentConnection",
         L"The VQ communication error occurred. \nIt will turn to offline."},
        {"empty lines", eLanguageGroup_Message, 347, L"MessageError_DataContinuity",
         L"Could not get measure data continuously.\n\nPlease check\n Whether PLL source synchronization was "
         L"achieved. \n Whether there are other applications run.\n Whether there are other applications run in "
         L"background that could be stoped.\n\nContinue with this measurement?"},
        {"quoted command", eLanguageGroup_Message, 348, L"MessageError_EmulateMode",
         L"VQ50N can't be connected because compatibility command mode.\n<Setup Steps>\n1.Set Original Mode.\n"
         L"(To Set, press key \"Interface-Command-Type=VQ50N\" .)"},
        {"last row", eLanguageGroup_Demo, 350, L"DemoExit", L"Exit VoltaryxLite"},
        {"message after the demo keys", eLanguageGroup_Message, 352, L"MessageError_RangeConfigRefused",
         L"The instrument did not accept the range configuration.\nThe settings it holds are shown."},
        {"message with a place", eLanguageGroup_Message, 353, L"MessageError_IntegrateRefused",
         L"The integration setting was not accepted by instrument %s."},
        {"SYSTEM header key", eLanguageGroup_System, 2, L"LanguageSign", nullptr},
        {"MANUAL page key", eLanguageGroup_Manual, 12, L"ManualUsersExitPage", nullptr},
        {"demo item prefix", eLanguageGroup_Demo, 351, L"DemoItemTitle", nullptr},
    };
    const auto rows = RowsByKey();
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The name depends on the id only, so it is checked even for pairs without a text, such as
        // id 30 under Setting.
        EXPECT_STREQ(kLanguageKeyNames[c.id], c.key);
        const auto found = rows.find(MakeLanguageTextKey(c.group, c.id));
        // A null text demands that the pair is absent: id 13 is a title under Connect but has no
        // row under Window. In the other branch a missing row is compared as "(absent)", so the
        // failure is reported without following the end iterator.
        if (c.text == nullptr)
            EXPECT_TRUE(found == rows.end());
        else
            EXPECT_STREQ(found != rows.end() ? found->second->m_pszDefault : L"(absent)", c.text);
    }
}
