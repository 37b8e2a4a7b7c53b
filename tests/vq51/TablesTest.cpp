// The lookups over the VQ51 tables and the range-index operations: no instrument is needed.
#include <gtest/gtest.h>

#include "Thrown.h"

#include "drivers/vq51/EqVQ51.h"
#include "drivers/vq51/VQ51Tables.h"
#include "drivers/vq51/VQ51Variants.h"

namespace {

// A row that carries its own subscript as index lets a lookup result be used directly on the whole
// table. If a row is inserted without renumbering the later ones, the loops fail at the first row
// that moved.
TEST(VQ51Tables, EveryRowSitsAtItsIndexAndTheEndRowsMatchNothing)
{
    for (int i = 0; i < kVQ51RangeCurrentRows; ++i) EXPECT_EQ(kVQ51RangeCurrent[i].m_nIndex, i);
    for (int i = 0; i < kVQ51RangeVoltageRows; ++i) EXPECT_EQ(kVQ51RangeVoltage[i].m_nIndex, i);
    // The row count is used as a subscript here: the arrays hold one end row after the counted
    // ones, at 46 for the currents and 14 for the voltages.
    const RangeEntry& current = kVQ51RangeCurrent[kVQ51RangeCurrentRows];
    const RangeEntry& voltage = kVQ51RangeVoltage[kVQ51RangeVoltageRows];
    EXPECT_EQ(current.m_nIndex, 46);
    // The OR is 0 only when both fields are 0, so the end row belongs to no model and carries no
    // flag.
    EXPECT_EQ(current.m_nModel | current.m_nFlags, 0);
    EXPECT_EQ(current.m_nUnit, 1);
    EXPECT_EQ(voltage.m_nIndex, 14);
    EXPECT_EQ(voltage.m_nModel | voltage.m_nFlags, 0);
    EXPECT_EQ(voltage.m_nUnit, 4);
    EXPECT_STREQ(kVQ51FunctionTable[28].m_pszKeyword, L"TIME");
    EXPECT_STREQ(kVQ51ValueFormatTable[68].m_pszName, L"PF");
}

// Positions count within the rows the mask selects, so they differ from class to class: ITHD is 24
// with display mask 0 but 1 in function class 0x20000. A miss gives 0, not a negative number, so a
// caller cannot tell it from the first position.
TEST(VQ51Tables, DisplayAndFunctionLookups)
{
    struct Case
    {
        const char* name;
        int nMask;
        const wchar_t* pszKeyword;
        // Read only by the display lookups; the function cases carry false as a filler.
        bool bHarmonic;
        int nExpected;
    };
    static const Case displayCases[] = {
        {"PF on display 2", 2, L"LAMB", false, 3},
        {"PF not on display 1", 1, L"LAMB", false, 0},
        {"D/A off", 16, L"NONE", false, 18},
        {"order only on harmonic display 1", 1, L"ORD", true, 3},
        {"order not on harmonic display 2", 2, L"ORD", true, 0},
        {"every row with mask 0", 0, L"ITHD", false, 24},
    };
    for (const Case& c : displayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CEqVQ51::findDisplayItemIndex(c.nMask, c.pszKeyword, c.bHarmonic), c.nExpected);
    }
    EXPECT_EQ(CEqVQ51::getDisplayItemKeyword(8, 3, false), L"LAMB");
    // A position past the selected rows, or a negative one, gives an empty keyword.
    EXPECT_EQ(CEqVQ51::getDisplayItemKeyword(8, 9, false), L"");
    EXPECT_EQ(CEqVQ51::getDisplayItemKeyword(8, -1, false), L"");

    static const Case functionCases[] = {
        {"normal item", 0x20, L"URMS", false, 1},
        {"list item", 0x40, L"PHII", false, 4},
        // A distortion-factor list item is found again whichever list class reads it back.
        {"distortion list item read with the list class", 0x40, L"UHDF", false, 5},
        {"distortion list item with its own class", 0x40000, L"PHDF", false, 7},
        {"further selection class", 0x20000, L"ITHD", false, 1},
        {"not in the table", 0x20, L"XYZ", false, 0},
    };
    for (const Case& c : functionCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CEqVQ51::findFunctionIndex(c.nMask, c.pszKeyword), c.nExpected);
    }
    bool bNoElement = false;
    EXPECT_EQ(CEqVQ51::getFunctionKeyword(28, 0x20, &bNoElement), L"TIME");
    EXPECT_TRUE(bNoElement);
    EXPECT_EQ(CEqVQ51::getFunctionKeyword(6, 0x40000, &bNoElement), L"IHDF");
    EXPECT_FALSE(bNoElement);
    // The call before left the flag false. It is set to true here so that the check below notices
    // a lookup that clears it for a position without a row.
    bNoElement = true;
    EXPECT_EQ(CEqVQ51::getFunctionKeyword(58, 0x20, &bNoElement), L"");
    EXPECT_TRUE(bNoElement);
}

// Elements count from 0 in the program and from 1 in the command: element 1 with function 35 and
// order 7 becomes "UK,2,7". Element 3 is the sum and is written SIGMA, and order 0 is written
// Total. A function that takes no order or no element drops that part, whatever number is passed.
TEST(VQ51Tables, ItemTexts)
{
    struct Case
    {
        const char* name;
        int nElement, nFunction, nOrder, nMask;
        const wchar_t* pszText;
    };
    static const Case cases[] = {
        {"order total", 0, 1, 0, 0x20, L"URMS,1,Total"},
        {"power factor takes no order", 0, 17, 5, 0x20, L"LAMB,1"},
        {"harmonic order", 1, 35, 7, 0x20, L"UK,2,7"},
        {"no element", 2, 28, 0, 0x20, L"TIME"},
        {"sum of the elements", 3, 14, 0, 0x20, L"P,SIGMA,Total"},
        {"list item", 0, 5, -1, 0x40000, L"UHDF,1"},
    };
    CEqVQ51 driver(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(driver.formatNumericItem(c.nElement, c.nFunction, c.nOrder, c.nMask), c.pszText);
    }

    // Items outside the tables are never turned into a command.
    static const Case refused[] = {
        {"order beyond the order list", 0, 35, 51, 0x20, L":NUM:NORM:ITEM Error"},
        {"function beyond the table", 0, 58, 0, 0x20, L":NUM:NORM:ITEM Error"},
        {"negative function", 0, -1, 0, 0x20, L":NUM:NORM:ITEM Error"},
        {"negative element", -1, 0, 0, 0x20, L":NUM:NORM:ITEM Error"},
        {"list function beyond the list table", 0, 8, -1, 0x40, L":NUM:LIST:ITEM Error"},
    };
    // Here the text is the expected exception message. Thrown returns an empty string when nothing
    // is thrown, so an item that is accepted by mistake fails the comparison too. Order 51 is the
    // first one refused, since the order list ends at 50.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Thrown([&] { driver.formatNumericItem(c.nElement, c.nFunction, c.nOrder, c.nMask); }),
                  ToAnsi(c.pszText));
    }
}

// The way back from an answer to indexes: "UK,1,3" gives function 35, element 0 and order 3. SIGM,
// the short form of what is sent as SIGMA, is understood as element 3. An order that is missing
// and the word Total both give 0.
TEST(VQ51Tables, ItemAnswersParse)
{
    struct Case
    {
        const wchar_t* pszAnswer;
        int nMask;
        int nFunction, nElement, nOrder;
    };
    // An element left out gives -1 for U but 0 for TIME, which has no element at all. IRAN also
    // reports element 0, although its answer ends in 3.
    static const Case cases[] = {
        {L"NONE", 0x20, -1, -1, 0},
        {L"UK,1,3", 0x20, 35, 0, 3},
        {L"TIME", 0x20, 28, 0, 0},
        {L"P,SIGM", 0x20, 14, 3, 0},
        {L"URMS,2,Total", 0x20, 1, 1, 0},
        {L"IRAN,3", 0x20, 13, 0, 0},
        {L"U", 0x20, 0, -1, 0},
        {L"IHDF,1", 0x40, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToAnsi(c.pszAnswer));
        const CEqVQ51::NumericItem item = CEqVQ51::parseNumericItem(c.pszAnswer, c.nMask);
        EXPECT_EQ(item.m_nFunction, c.nFunction);
        EXPECT_EQ(item.m_nElement, c.nElement);
        EXPECT_EQ(item.m_nOrder, c.nOrder);
    }
}

// Range rows by text and value: crest factor, sensor option and the model decide which rows take
// part; an index found is the row of the whole table.
TEST(VQ51Tables, RangeLookupsByTextAndValue)
{
    struct Case
    {
        const char* name;
        int nCrestFactor;
        int nSensorOption;
        const wchar_t* pszText;
        int nMode;
        int nRow;
        int nExternal;
    };
    // Mode 0 looks among the direct ranges and mode 1 among the sensor ranges, while mode 9 lets a
    // leading EXT in the text decide. The external flag follows that choice even when no row
    // matches: "EXT,25.0E-03" with sensor option 1 gives row 0 and flag 1.
    static const Case cases[] = {
        {"sensor text with mode 9", 3, 2, L"EXT,50.0E-03", 9, 14, 1},
        {"sensor text without mode 9", 3, 2, L"EXT,50.0E-03", 0, 0, 0},
        {"numeric equality", 6, 0, L"5.0E-03", 0, 24, 0},
        {"textual form", 3, 0, L"20.000E+00", 0, 11, 0},
        {"40A is not a VQ51 range", 3, 0, L"40.000E+00", 0, 0, 0},
        {"AUTO never matches", 3, 0, L"AUTO", 9, 0, 0},
        {"EX1 sensor row", 6, 1, L"EXT,1.25E+00", 9, 43, 1},
        {"sensor row of the other option", 6, 1, L"EXT,25.0E-03", 9, 0, 1},
        {"explicit external mode", 3, 1, L"5.0E+00", 1, 21, 1},
        {"unknown crest factor", 4, 2, L"0.100E+00", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEqVQ51 driver(0);
        driver.m_Utility.m_nCrestFactor = c.nCrestFactor;
        driver.m_nSensorOption = c.nSensorOption;
        // No lookup yields -5, so the check below also proves that the flag was written.
        int nExternal = -5;
        EXPECT_EQ(driver.GetCurrentRangeIndex(c.pszText, &nExternal, c.nMode), c.nRow);
        EXPECT_EQ(nExternal, c.nExternal);
    }

    CEqVQ51 driver(0);
    driver.m_Utility.m_nCrestFactor = 6;
    driver.m_nSensorOption = 2;
    int nExternal = -5;
    // At crest factor 6 the value 0.25 exists both as a direct range and as a sensor range, so the
    // mode alone decides between row 29 and row 40.
    EXPECT_EQ(driver.GetCurrentRangeIndexFromValue(0.25f, &nExternal, 0), 29);
    EXPECT_EQ(nExternal, 0);
    EXPECT_EQ(driver.GetCurrentRangeIndexFromValue(0.25f, &nExternal, 1), 40);
    EXPECT_EQ(nExternal, 1);
    EXPECT_EQ(driver.GetVoltageRangeIndex(L"300.0E+00"), 12);
    EXPECT_EQ(driver.GetVoltageRangeIndex(L"AUTO"), 0);
    EXPECT_EQ(driver.GetVoltageRangeIndexFromValue(7.5f), 7);
    driver.m_Utility.m_nCrestFactor = 3;
    EXPECT_EQ(driver.GetVoltageRangeIndex(L"3.0E+02"), 4);
    EXPECT_EQ(driver.GetVoltageRangeIndexFromValue(7.5f), 0);
    // A crest factor of 0 matches no voltage row in this lookup, whereas the range bounds treat an
    // unknown crest factor as 6.
    driver.m_Utility.m_nCrestFactor = 0;
    EXPECT_EQ(driver.GetVoltageRangeIndex(L"300.0E+00"), 0);

    // The texts are compared as numbers, so different spellings of 0.005 are equal. The result is
    // -1, 0 or 1 for less, equal or greater.
    EXPECT_EQ(CEqVQ51::CompareValueText(L"0.005E+00", L"5.0E-03"), 0);
    EXPECT_EQ(CEqVQ51::CompareValueText(L"0.005E+00", L"5.0E-003"), 0);
    EXPECT_EQ(CEqVQ51::CompareValueText(L"1", L"2"), -1);
    EXPECT_EQ(CEqVQ51::CompareValueText(L"2", L"1"), 1);
}

TEST(VQ51Tables, RangeBoundsOfTheModelAndCrestFactor)
{
    struct Case
    {
        const char* name;
        int nCrestFactor;
        int nSensorOption;
        int nExternal;
        int nMin, nMax;
    };
    // The bounds are rows of the whole table. At crest factor 3 the direct ranges are rows 0 to
    // 11; at crest factor 6 they start again at 23. The sensor ranges of each option form blocks
    // of their own.
    static const Case cases[] = {
        {"direct, crest factor 3", 3, 1, 0, 0, 11},
        {"direct, crest factor 6", 6, 1, 0, 23, 34},
        {"EX2 sensor, crest factor 3", 3, 2, 1, 14, 19},
        {"EX1 sensor, crest factor 6", 6, 1, 1, 43, 45},
        {"unknown crest factor counts as 6", 0, 0, 0, 23, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEqVQ51 driver(0);
        driver.m_Utility.m_nCrestFactor = c.nCrestFactor;
        driver.m_nSensorOption = c.nSensorOption;
        EXPECT_EQ(driver.GetMinCurrentRangeIndex(c.nExternal), c.nMin);
        EXPECT_EQ(driver.GetMaxCurrentRangeIndex(c.nExternal), c.nMax);
    }
    CEqVQ51 driver(0);
    driver.m_Utility.m_nCrestFactor = 6;
    EXPECT_EQ(driver.GetMinVoltageRangeIndex(), 7);
    EXPECT_EQ(driver.GetMaxVoltageRangeIndex(), 12);

    // With the range configuration on, only the configured ranges count.
    driver.m_Utility.m_nCrestFactor = 3;
    driver.m_Input.m_nRangeConfig = 1;
    // 1 A is row 7 and 5 A is row 9, so these two texts become the lowest and the highest row.
    driver.m_Input.m_CurrentConfig = {L"1.000E+00", L"5.000E+00"};
    EXPECT_EQ(driver.GetMinCurrentRangeIndex(0), 7);
    EXPECT_EQ(driver.GetMaxCurrentRangeIndex(0), 9);
    driver.m_Input.m_CurrentConfig = {L"999"};
    // When no configured text matches a row, the maximum lies below the minimum. A loop from 0 to
    // -1 then runs zero times, and a caller must not use either number as a row.
    EXPECT_EQ(driver.GetMinCurrentRangeIndex(0), 0);
    EXPECT_EQ(driver.GetMaxCurrentRangeIndex(0), -1);
    // The configured list is still there but is ignored while the switch is 0, so the maximum
    // returns to row 11.
    driver.m_Input.m_nRangeConfig = 0;
    EXPECT_EQ(driver.GetMaxCurrentRangeIndex(0), 11);
}

// Both models search the same table but accept different rows of it. Row 12 on the VQ51X is
// therefore ambiguous: 40A really matches it, while 0.5A merely ends there because nothing
// matched.
TEST(VQ51Tables, EachModelSeesItsOwnRanges)
{
    struct Case
    {
        const char* name;
        int nCrestFactor;
        const wchar_t* pszText;
        int nVQ51, nVQ51X;
    };
    // A text that matches no row of the model gives row 0 on the VQ51, but the last row its
    // variants walked: 40A at crest factor 3 and 20A at crest factor 6 on the VQ51X.
    static const Case cases[] = {
        {"0.5A of crest factor 3, not a VQ51X range", 3, L"0.500E+00", 6, 12},
        {"40A, not a VQ51 range", 3, L"40.000E+00", 0, 12},
        {"20A of crest factor 6, not a VQ51 range", 6, L"20.0E+00", 0, 35},
        {"2.5mA, not a VQ51X range", 6, L"2.5E-03", 23, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEqVQ51 vq51(0);
        CEqVQ51X vq51x(1);
        int nExternal = 0;
        vq51.m_Utility.m_nCrestFactor = vq51x.m_Utility.m_nCrestFactor = c.nCrestFactor;
        EXPECT_EQ(vq51.GetCurrentRangeIndex(c.pszText, &nExternal, 0), c.nVQ51);
        EXPECT_EQ(vq51x.GetCurrentRangeIndex(c.pszText, &nExternal, 0), c.nVQ51X);
    }
    CEqVQ51X vq51x(5);
    vq51x.m_Utility.m_nCrestFactor = 3;
    // The VQ51X leaves out row 6 (0.5A) and adds row 12 (40A) at crest factor 3.
    EXPECT_EQ(vq51x.GetMinCurrentRangeIndex(0), 7);
    EXPECT_EQ(vq51x.GetMaxCurrentRangeIndex(0), 12);
}

} // namespace
