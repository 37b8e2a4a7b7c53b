/*
 * Pins the constant texts and tables that the rest of the program reads by index: they must exist
 * before other globals are built, keep their exact spelling, and be filled as far as their counts
 * say. Most tests walk a table of cases, with SCOPED_TRACE naming the case that failed. The
 * expected texts are written out by hand, so a change to a constant shows up here first.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/IniNames.h"
#include "core/Keywords.h"

namespace {

// An ordinary global of another file, built the way the application object is: the constants it
// reads must already exist.
const CString g_strBuiltAtStartUp = kEquipmentModelNames[eEquipmentKind_VQ51] + L"|" + kSectionSystem + L"|" +
                                    kOnOffKeywords[1];

}  // namespace

// The language sets no order for building globals of different source files. Had the constants
// been built later than g_strBuiltAtStartUp, it would have read strings that did not exist yet;
// the joined text proves that all three were ready.
TEST(Constants, ExistBeforeOtherGlobalsAreBuilt)
{
    EXPECT_EQ(g_strBuiltAtStartUp, L"VQ51|SYSTEM|ON");
}

// Odd spellings such as "Fuction" and "Exponetial" are expected on purpose: they are the texts as
// stored, and a corrected key would no longer match the one in an existing file.
TEST(Constants, TextsThatStoredFilesAndScreensDependOn)
{
    struct Case
    {
        const char* name;
        // Refers to the constant itself, so the comparison reads the table entry and not a copy.
        const CString& actual;
        const wchar_t* expected;
    };
    static const Case kCases[] = {
        {"no instrument is the end mark", kEquipmentModelNames[eEquipmentKind_None], L"##END##"},
        {"last model", kEquipmentModelNames[eEquipmentKind_KR77], L"KR77"},
        {"first newer edition", kEquipmentModelNames[eEquipmentKind_VQ51N], L"VQ51N"},
        {"no interface", kConnectKindNames[eConnectKind_None], L"-----"},
        {"RS-232", kConnectKindNames[eConnectKind_Rs232], L"RS-232"},
        {"connection not tried", kConnectStatusTexts[0], L""},
        {"screenshot of the whole screen", kMeasureViewNames[eMeasureViewKind_All], L"All"},
        {"help step", kAssistStepNames[eAssistStep_Help], L"Help"},
        {"averaging label as stored", kAveragingTypeLabels[1], L"Exponetial"},
        {"function mode key as stored", kKeyFuctionMode, L"FuctionMode"},
        {"function column key as stored", kKeyFuctionColumFmt, L"FuctionColum%d"},
        {"numeric list function key as stored", kKeyFuction, L"Fuction"},
        {"file version", kIniVersion, L"1.00"},
        {"last placement key", kLayoutPlacementKeys[9], L"NormalPositionB"},
        {"harmonic header keeps its format", kHarmonicHeaderTexts[2], L"%sthd%s[%%]"},
        {"nine hyphens", kNoValueText, L"---------"},
        {"sum element on the wire", kSigmaKeyword, L"SIGM"},
        {"newer editions only", kVQ51UpdateRateKeywords[8], L"AUTO"},
        {"VQ14 rates in their own notation", kVQ14UpdateRateKeywords[0], L"0.10E+00"},
        {"VQ70 rates in their own notation", kVQ70UpdateRateKeywords[3], L"1.0E+00"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The count limits how far an index may run into the rate tables: 0 to 5 for the older kinds, 0 to
// 8 for those with nine rates.
TEST(Constants, NewerVQ51EditionsListNineUpdateRatesTheFirstSix)
{
    struct Case
    {
        EquipmentKind kind;
        int count;
    };
    static const Case kCases[] = {
        {eEquipmentKind_VQ51, 6},  {eEquipmentKind_VQ51X, 6},  {eEquipmentKind_VQ57, 6},  {eEquipmentKind_VQ58, 6},
        {eEquipmentKind_VQ51N, 9}, {eEquipmentKind_VQ51NX, 9}, {eEquipmentKind_VQ57N, 9}, {eEquipmentKind_VQ58N, 9},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(kEquipmentModelNames[c.kind].GetString());
        const int count = VQ51UpdateRateCount(c.kind);
        EXPECT_EQ(count, c.count);
        // Keywords and labels share one index, so each counted rate needs a text in both tables.
        for (int i = 0; i < count; ++i)
            EXPECT_FALSE(kVQ51UpdateRateKeywords[i].IsEmpty() || kUpdateRateLabels[i].IsEmpty()) << i;
        // The label table is common to all kinds, so the count alone decides the last entry: index
        // 8 is "Auto", index 5 is "5 Sec".
        EXPECT_EQ(kUpdateRateLabels[count - 1], c.count == 9 ? L"Auto" : L"5 Sec");
    }
}

// Readers can stop at the first empty text of a row. With width 4 and used 2, entries 0 and 1 must
// hold text and entries 2 and 3 must be empty.
TEST(Constants, ShortRowsOfPaddedTablesEndWithEmptyTexts)
{
    struct Case
    {
        const char* name;
        const CString* row;
        // Given by hand because a pointer to the row no longer knows its length; a larger value
        // than the real one would read past the row.
        int width;
        int used;
    };
    static const Case kCases[] = {
        {"VQ51 wiring, 1 element", kVQ51WiringKeywords[0], 4, 1},
        {"VQ51 wiring, 2 elements", kVQ51WiringKeywords[1], 4, 2},
        {"VQ51 wiring, 3 elements", kVQ51WiringKeywords[2], 4, 4},
        {"VQ51 wiring labels, 2 elements", kVQ51WiringLabels[1], 4, 2},
        {"VQ70 linear averaging", kVQ70AveragingCountKeywords[0], 7, 4},
        {"VQ70 exponential averaging", kVQ70AveragingCountKeywords[1], 7, 6},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.width; ++i)
            EXPECT_EQ(c.row[i].IsEmpty(), i >= c.used) << i;
    }
}
