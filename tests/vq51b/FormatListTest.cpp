// Value formatting, the vocabulary lists and the variants' model facts, and the trend items.
#include <bit>
#include <limits>
#include <memory>

#include "VQ51FakeFixture.h"
#include "drivers/vq51/VQ51Variants.h"

namespace {

// The decimals come from the range and not from the value: 12.3456 shows as 12.35 on 300 V but as
// 12.346 on 15 V. For power the product counts, so 300 V x 5 A gives 1500 W and 1234.5 shows as
// 1.2345k. TIME is split into hours, minutes and seconds: 3725.5 is 3600 + 120 + 5.5, thus
// 1:02:05.50. The blank after a number stands where a prefix such as m or k would be.
TEST(VQ51FormatTest, ValuesTakeTheDigitsOfTheirRange)
{
    const float fInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        float fValue;
        int nRow;
        ValueFormatItem item;
        const wchar_t* pszText;
    };
    // The item carries the element second, then the voltage range, the current range and the
    // external flag. Both NaN cases are given by their bits, because a NaN equals nothing in a
    // comparison and only its bits tell the error marker from the others.
    static const Case cases[] = {
        {"Urms on 300 V", 123.456f, 1, {0, 0, 300.0f, 5.0f, 0}, L"123.46 "},
        {"Urms small on 300 V", 12.3456f, 1, {0, 0, 300.0f, 5.0f, 0}, L"12.35 "},
        {"Urms on 15 V", 12.3456f, 1, {0, 0, 15.0f, 5.0f, 0}, L"12.346 "},
        {"I on 5 mA", 0.0012345f, 7, {0, 0, 300.0f, 0.005f, 0}, L"1.2345m"},
        {"P on 300 V x 5 A", 1234.5f, 14, {0, 0, 300.0f, 5.0f, 0}, L"1.2345k"},
        {"TIME", 3725.5f, 28, {}, L"1:02:05.50"},
        {"TIME no data", 9.91e37f, 28, {}, L"---------"},
        {"TIME infinite", fInf, 28, {}, L"---O L---"},
        {"TIME beyond the clock", 1e30f, 28, {}, L"Error    "},
        {"no data", 9.91e37f, 1, {0, 0, 300.0f, 5.0f, 0}, L"---------"},
        {"overload", fInf, 1, {0, 0, 300.0f, 5.0f, 0}, L"---O L---"},
        {"error value", 9.9e37f, 1, {0, 0, 300.0f, 5.0f, 0}, L"Error    "},
        {"error marker", std::bit_cast<float>(0xFFFFFFFEu), 1, {0, 0, 300.0f, 5.0f, 0}, L"Error    "},
        {"other NaN", std::bit_cast<float>(0x7FC00001u), 1, {0, 0, 300.0f, 5.0f, 0}, L"---------"},
        {"over range", 1e11f, 29, {}, L"Error    "},
        {"Irange 5 mA", 0.005f, 13, {}, L"  5.0m"},
        {"Irange sensor 1.25 V", 1.25f, 13, {0, 0, 0, 0, 1}, L"1.250 "},
        {"PF", 0.5f, 17, {}, L"0.5000 "},
        {"Phi", -12.5f, 18, {}, L"-12.50 "},
        {"FreqU", 50.0f, 19, {}, L"50.000 "},
        {"position without a row", 1.0f, 47, {}, L"---------"},
        {"element out of the table", 123.456f, 1, {0, 9, 300.0f, 5.0f, 0}, L"123.46 "},
    };
    CEqVQ51 driver(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(driver.FormatValue(c.fValue, c.nRow, c.item, 0x20), CString(c.pszText));
    }
}

// The VQ51N has no class of its own here: it is a CEqVQ51 made with model code 4. Any number not
// listed gives the plain VQ51 with code 0.
std::unique_ptr<CEqVQ51> makeDriver(int nKind)
{
    switch (nKind) {
    case 1: return std::make_unique<CEqVQ51X>(1);
    case 2: return std::make_unique<CEqVQ57>(2);
    case 3: return std::make_unique<CEqVQ58>(3);
    default: return std::make_unique<CEqVQ51>(nKind == 4 ? 4 : 0);
    }
}

// Copies the names into strings, so that lists are compared by their text and not by pointers into
// the tables.
template <class List>
std::vector<CString> names(const List& list)
{
    std::vector<CString> texts;
    for (const auto& entry : list) texts.push_back(entry.m_pszName);
    return texts;
}

TEST(VQ51ListTest, ListsFollowModelElementsAndCrestFactor)
{
    struct Case
    {
        const char* name;
        int nKind;  // 0 VQ51, 1 VQ51X, 2 VQ57, 3 VQ58, 4 VQ51N
        int nCrestFactor;
        std::function<std::vector<CString>(CEqVQ51&)> list;
        std::vector<CString> expected;
    };
    // Turns a member function that fills a list into a callable that returns one. A call through a
    // member pointer still reaches the override of a variant when the function is virtual.
    auto strings = [](void (CEqVQ51::*pfn)(std::vector<CString>&)) {
        return [pfn](CEqVQ51& d) {
            std::vector<CString> list;
            (d.*pfn)(list);
            return list;
        };
    };
    auto elements = [](CEqVQ51& d) {
        std::vector<CString> list;
        d.GetElementList(list, 1);
        return list;
    };
    auto voltages = [](CEqVQ51& d) {
        std::vector<RangeEntry> entries;
        std::vector<int> rows;
        d.GetVoltageRangeList(entries, rows);
        return names(entries);
    };
    // The last argument asks for the sensor ranges. No case sets a sensor option, so the list is
    // expected to be empty.
    auto sensorCurrents = [](CEqVQ51& d) {
        std::vector<RangeEntry> entries;
        std::vector<int> rows;
        d.GetCurrentRangeList(entries, rows, 1);
        return names(entries);
    };
    auto display3 = [](CEqVQ51& d) {
        // Displays count from 0, so 3 is display 4. The local vector hides the function names
        // inside this lambda.
        std::vector<CString> names, units;
        d.GetDisplayItemList(names, units, 3, 0);
        return names;
    };
    auto math = [](CEqVQ51& d) {
        std::vector<MathRow> rows;
        int nCurrent = -1;
        d.GetMathList(rows, &nCurrent);
        std::vector<CString> listed;
        // Rows with a negative element are left out of the comparison.
        for (const MathRow& row : rows)
            if (row.m_nElement >= 0) listed.push_back(row.m_pszKeyword);
        return listed;
    };
    const Case cases[] = {
        {"VQ57 wiring", 2, 3, strings(&CEqVQ51::GetWiringList), {L"1P3W", L"3P3W"}},
        {"VQ58 wiring", 3, 3, strings(&CEqVQ51::GetWiringList), {L"1P3W", L"3P3W", L"3P4W", L"3V3A"}},
        {"VQ57 elements", 2, 3, elements, {L"1", L"3", L"SIGMA"}},
        {"VQ51 elements", 0, 3, elements, {L"1"}},
        {"VQ57 traces", 2, 3, strings(&CEqVQ51::GetTraceList), {L"U1", L"I1", L"U3", L"I3"}},
        {"VQ58 traces", 3, 3, strings(&CEqVQ51::GetTraceList), {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"}},
        {"setup files", 0, 3, strings(&CEqVQ51::GetFileList), {L"File1", L"File2", L"File3", L"File4"}},
        {"VQ51N rates", 4, 3, strings(&CEqVQ51::GetUpdateRateList),
         {L"100 mSec", L"250 mSec", L"500 mSec", L"1 Sec", L"2 Sec", L"5 Sec", L"10 Sec", L"20 Sec", L"Auto"}},
        {"voltages at crest 6", 0, 6, voltages, {L"7.5V", L"15V", L"30V", L"75V", L"150V", L"300V"}},
        {"sensor ranges without a sensor", 0, 3, sensorCurrents, {}},
        {"display 4 items", 0, 3, display3, {L"U", L"I", L"P", L"PF", L"FreqU", L"FreqI", L"Uthd", L"Ithd"}},
        {"VQ51 MATH", 0, 3, math, {L"CFU1", L"CFI1", L"ADD", L"SUB", L"MUL", L"DIV", L"DIVA", L"DIVB", L"AVW1"}},
        {"VQ57 MATH", 2, 3, math,
         {L"EFF", L"CFU1", L"CFI1", L"CFU3", L"CFI3", L"ADD", L"SUB", L"MUL", L"DIV", L"DIVA", L"DIVB", L"AVW1",
          L"AVW3", L"AVW4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEqVQ51> pDriver = makeDriver(c.nKind);
        // The crest factor has to be set before the list is made: 6 gives the voltages 7.5V to
        // 300V.
        pDriver->m_Utility.m_nCrestFactor = c.nCrestFactor;
        EXPECT_EQ(c.list(*pDriver), c.expected);
    }
}

// On the VQ57 the element list is 1, 3, SIGMA, so element index 2 sits at position 1 and position
// 1 leads back to 2. An element that is not fitted, or a position past the list, ends at the sum:
// index 1 gives position 2, and position 7 gives element 3.
TEST(VQ51ListTest, PositionsElementsAndRangeBoundsOfTheVariants)
{
    CEqVQ57 vq57(2);
    EXPECT_EQ(vq57.GetElementListIndex(2), 1);
    EXPECT_EQ(vq57.GetListIndexElement(1), 2);
    EXPECT_EQ(vq57.GetElementListIndex(1), 2);
    EXPECT_EQ(vq57.GetListIndexElement(7), 3);
    EXPECT_EQ(vq57.GetOrderIndex(L"Total"), 0);
    EXPECT_EQ(vq57.GetOrderIndex(L"50"), 50);
    // Orders run from Total (0) to 50; here a miss is -1, unlike the keyword lookups that give 0.
    EXPECT_EQ(vq57.GetOrderIndex(L"51"), -1);

    struct Case
    {
        const char* name;
        int nKind;
        int nMax;
        int nMin;
    };
    // The lowest direct range depends on the model: row 0 on the VQ51, row 7 on the VQ51X and row
    // 6 on the VQ57 and VQ58.
    static const Case cases[] = {{"VQ51", 0, 11, 0}, {"VQ51X", 1, 12, 7}, {"VQ57", 2, 11, 6}, {"VQ58", 3, 11, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEqVQ51> pDriver = makeDriver(c.nKind);
        pDriver->m_Utility.m_nCrestFactor = 3;
        EXPECT_EQ(pDriver->GetMaxCurrentRangeIndex(0), c.nMax);
        EXPECT_EQ(pDriver->GetMinCurrentRangeIndex(0), c.nMin);
    }
}

// Row 0 means "not found" on the VQ51 but is a real match on the VQ57, where 15 V is found there
// and an unknown voltage gives the last row, 5. A bare EXT has no value to match: the VQ58 then
// gives row 22, the last one of its sensor block, and the external flag is still 1.
TEST(VQ51ListTest, TextsMatchingNoRangeGiveRowZeroOrTheVariantsLastRange)
{
    struct Case
    {
        const char* name;
        int nKind;
        int nSensor;
        const wchar_t* pszText;
        int nMode;  // -1: voltage lookup
        int nRow;
        int nExternal;
    };
    static const Case cases[] = {
        {"VQ51 voltage unknown", 0, 0, L"1000", -1, 0, 0},
        {"VQ57 voltage unknown", 2, 0, L"1000", -1, 5, 0},
        {"VQ57 voltage first row", 2, 0, L"15.0E+00", -1, 0, 0},
        {"VQ57 voltage by number", 2, 0, L"300", -1, 4, 0},
        {"VQ51X current unknown", 1, 0, L"99", 0, 12, 0},
        {"VQ58 sensor text", 3, 1, L"EXT,2.5E+00", 9, 20, 1},
        {"text ends after EXT", 3, 1, L"EXT", 9, 22, 1},
        {"VQ51 text ends after EXT", 0, 1, L"EXT", 9, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEqVQ51> pDriver = makeDriver(c.nKind);
        pDriver->m_Utility.m_nCrestFactor = 3;
        pDriver->m_nSensorOption = c.nSensor;
        int nExternal = 0;
        // A negative mode only selects the voltage lookup and is never passed to the driver. That
        // lookup has no external flag, so the 0 set above remains.
        const int nRow = c.nMode < 0 ? pDriver->GetVoltageRangeIndex(c.pszText)
                                     : pDriver->GetCurrentRangeIndex(c.pszText, &nExternal, c.nMode);
        EXPECT_EQ(nRow, c.nRow);
        EXPECT_EQ(nExternal, c.nExternal);
    }
}

using TrendFakeTest = VQ51FakeTest;

// Channel t of the trend uses normal item 201 + t, so channels 0 and 5 become items 201 and 206.
// Channels with another ID send nothing.
TEST_F(TrendFakeTest, TrendChannelsOfTheSlotBecomeItems)
{
    TrendSetting& trend = m_pApp->m_ConfigData.m_ViewSetting.m_Trend;
    for (int t = 0; t < TREND_CHANNEL_COUNT; ++t) {
        trend.m_nVQID[t] = (t == 0 || t == 5) ? 1 : 0;
        trend.m_nFunction[t] = 14;
        trend.m_nElement[t] = t == 5 ? 2 : 0;  // element 3 is not fitted on a VQ51
    }
    // The second command shows what happens to the element that is not fitted: it is replaced by
    // element 1.
    EXPECT_EQ(m_driver.TrendToNumeric(1), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{":NUM:NORM:ITEM201 P,1,Total", ":NUM:NORM:ITEM206 P,1,Total"}));

    // The next send fails, which has to end in result 1 and a logged error.
    vxlfake::ForceResults("VxlSend", {1});
    EXPECT_EQ(m_driver.TrendToNumeric(1), 1);
    EXPECT_TRUE(LogHas("[CEqVQ51::TrendToNumeric]\t(Error      )\tException\t:NUM:NORM:ITEM Error\r\n"));
}

} // namespace
