// The File page's list rules that need no window: the order of the listed setting files under
// each sort column and direction, and the texts of the list columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/AssistantFile.h"

namespace
{

// Fills only the first serial, whatever the equipment count says. The mismatch flag becomes the
// item mark, which is what the sort is expected to put last.
SettingFileInfo file(LPCWSTR pszName, LPCWSTR pszDate, int nEquipment, BYTE bApp, bool bMismatch,
                     LPCWSTR pszSerial = L"")
{
    SettingFileInfo info;
    info.m_strFileName = pszName;
    info.m_strDate = pszDate;
    info.m_nEquipmentNum = nEquipment;
    info.m_bAppSetting = bApp;
    info.m_strSerial[0] = pszSerial;
    info.m_nItemData = bMismatch ? SettingFileInfo::kMarkMismatch : SettingFileInfo::kMarkNormal;
    return info;
}

// The comparison takes its column and direction from two globals, so they are set before the sort
// and put back to 0 for the tests that follow. The list is passed by value, leaving the caller's
// order untouched. The sort must be stable, or files with equal keys could change places.
std::wstring sortedNames(std::vector<SettingFileInfo> files, int nColumn, int nOrder)
{
    g_nFileSortColumn = nColumn;
    g_nFileSortOrder = nOrder;
    std::stable_sort(files.begin(), files.end());
    g_nFileSortColumn = 0;
    g_nFileSortOrder = 0;
    std::wstring names;
    for (const SettingFileInfo& info : files)
        names += std::wstring(info.m_strFileName.GetString()) + L" ";
    return names;
}

TEST(FileListOrderTest, MismatchingFilesComeLastInEitherDirectionAndEqualKeysKeepTheirOrder)
{
    // In the folder's order; "bad" does not match the connected instruments.
    const std::vector<SettingFileInfo> files = {
        file(L"c", L"2026/01/02 10:00:00", 2, 1, false, L"S2"),
        file(L"bad", L"2026/01/01 09:00:00", 3, 0, true, L"S0"),
        file(L"a", L"2026/01/03 08:00:00", 1, 0, false, L"S1"),
        file(L"B", L"2026/01/02 10:00:00", 2, 1, false, L"S1"),
    };
    struct Case
    {
        const char* name;
        int nColumn;
        int nOrder;
        LPCWSTR pszOrder;
    };
    // "bad" has the earliest date, the lowest serial and the highest count, so by its keys alone
    // it would come first for date up, serials up and count down; the mark still puts it last. In
    // "date down", c and B share a date and stay in the folder's order behind a. By name, B (0x42)
    // precedes a (0x61).
    const Case kCases[] = {
        {"date up: equal dates keep the folder's order", 0, 0, L"c B a bad "},
        {"date down", 0, 1, L"a c B bad "},
        {"app setting up", 2, 0, L"a c B bad "},
        {"app setting down", 2, 1, L"c B a bad "},
        {"equipment count up", 3, 0, L"a c B bad "},
        {"equipment count down", 3, 1, L"c B a bad "},
        {"serials up", 4, 0, L"a B c bad "},
        {"file name up: ordinal, capitals first", 5, 0, L"B a c bad "},
        {"file name down", 5, 1, L"c a B bad "},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pszOrder, sortedNames(files, c.nColumn, c.nOrder));
    }
}

TEST(FileListOrderTest, ColumnsShowTheHeaderAsTheListDoes)
{
    SettingFileInfo info;
    info.m_strDate = L"2026/12/18 05:06:07";
    info.m_strComment = L"first\tsecond";
    info.m_strFileName = L"setting";
    info.m_bAppSetting = 1;
    // All four serials are filled, so the equipment count alone decides how many column 4 shows.
    for (int i = 0; i < 4; ++i)
        info.m_strSerial[i].Format(L"S%d", i + 1);
    EXPECT_EQ(L"2026/12/18 05:06:07", info.ColumnText(0));
    EXPECT_EQ(L"first second", info.ColumnText(1));
    EXPECT_EQ(L"*", info.ColumnText(2));
    EXPECT_EQ(L"setting", info.ColumnText(5));

    struct Case
    {
        int nEquipment;
        LPCWSTR pszStars;
        LPCWSTR pszSerials;
    };
    // A count of 5 exceeds the four serials: the stars vanish, while the serials stop at the
    // fourth.
    const Case kCases[] = {
        {0, L"", L""},
        {1, L"*", L"S1"},
        {3, L"***", L"S1;S2;S3"},
        {4, L"****", L"S1;S2;S3;S4"},
        {5, L"", L"S1;S2;S3;S4"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.nEquipment);
        info.m_nEquipmentNum = c.nEquipment;
        EXPECT_EQ(c.pszStars, info.ColumnText(3));
        EXPECT_EQ(c.pszSerials, info.ColumnText(4));
    }
    info.m_bAppSetting = 0;
    EXPECT_EQ(L"", info.ColumnText(2));
}

TEST(FileListOrderTest, FileTimesShowAsLocalCalendarTime)
{
    // The third field is the day of the week (5, Friday), which SystemTimeToFileTime ignores; the
    // day of the month is the 18 after it.
    SYSTEMTIME local = {2026, 12, 5, 18, 5, 6, 7, 0};
    FILETIME ftLocal = {};
    FILETIME ftUtc = {};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &ftLocal));
    // Going from local time to UTC first makes the expected text independent of the machine's time
    // zone. This call uses the daylight saving state of today, not of the December date, so
    // FormatFileTime has to convert back by the same rule.
    ASSERT_TRUE(LocalFileTimeToFileTime(&ftLocal, &ftUtc));
    EXPECT_EQ(L"2026/12/18 05:06:07", FormatFileTime(ftUtc));
}

} // namespace
