// The Setting page's decisions that need no window: where a range step lands under a range
// configuration, and what a D/A row shows for the positions the driver reports.
#include <gtest/gtest.h>

#include "pages/AssistantSetting.h"

TEST(SettingRulesTest, ConfiguredRangeStepLandsOnAnAllowedRange)
{
    // Five ranges with running indexes 10..14 (positions 0..4).
    const std::vector<int> rows = {10, 11, 12, 13, 14};
    using R = ConfigRangeChoice;
    struct Case
    {
        const char* name;
        // Bit n stands for position n in rows, not for the running index: 0b01010 allows positions
        // 1 and 3, which are ranges 11 and 13.
        DWORD dwAllowed;
        int nPresent;
        RangeStep step;
        R::Result nResult;
        // Compared only when the result is eSend, so the 0 in the other rows is a filler.
        int nRange;
    };
    // From 11 under 0b01010, up passes barred position 2 and lands on 13, while down finds
    // position 0 barred and stays. A full mask at the top still gives eSend with the present range
    // 14, not eStay.
    const Case kCases[] = {
        {"up skips a range not allowed", 0b01010, 11, eRangeStep_Up, R::eSend, 13},
        {"highest falls back below", 0b01010, 11, eRangeStep_Highest, R::eSend, 13},
        {"down finds only the present range", 0b01010, 11, eRangeStep_Down, R::eStay, 0},
        {"lowest finds only the present range", 0b01010, 11, eRangeStep_Lowest, R::eStay, 0},
        {"nothing allowed", 0, 11, eRangeStep_Up, R::eNoneAllowed, 0},
        {"allowed target is sent", 0b11111, 12, eRangeStep_Up, R::eSend, 13},
        {"up at the top stays in the list", 0b11111, 14, eRangeStep_Up, R::eSend, 14},
        {"present range not in the list", 0b00001, 99, eRangeStep_Down, R::eSend, 10},
        {"down with only a higher range", 0b10000, 12, eRangeStep_Down, R::eSend, 14},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const ConfigRangeChoice choice = ChooseConfigRange(rows, c.nPresent, c.dwAllowed, c.step);
        EXPECT_EQ(c.nResult, choice.nResult);
        if (c.nResult == R::eSend)
        {
            EXPECT_EQ(c.nRange, choice.nRange);
        }
    }
    // With no ranges at all, set mask bits count for nothing.
    EXPECT_EQ(R::eNoneAllowed, ChooseConfigRange({}, 0, 0xFF, eRangeStep_Up).nResult);
}

TEST(SettingRulesTest, DARowShowsDashesForPositionsOutsideTheLists)
{
    const std::vector<CString> items = {L"U", L"I", L"MATH", L"OFF"};
    const std::vector<CString> elements = {L"1", L"3", L"SIGMA"};
    struct Case
    {
        const char* name;
        int nFunction;
        int nElement;
        LPCWSTR pszFunction;
        LPCWSTR pszElement;
        // 0 where the row shows an element, 4 wherever the element is dashes.
        DWORD dwData;
    };
    // The element depends on the item first: OFF with the valid element 1 still shows dashes.
    // Positions 4 and 3 are one past the end of the four items and three elements.
    const Case kCases[] = {
        {"item and element", 1, 2, L"I", L"SIGMA", 0},
        {"MATH has no element", 2, 0, L"MATH", L"---", 4},
        {"OFF has no element", 3, 1, L"OFF", L"---", 4},
        {"function beyond the list", 4, 0, L"---", L"---", 4},
        {"negative function", -1, 0, L"---", L"---", 4},
        {"element beyond the list", 0, 3, L"U", L"---", 4},
        {"negative element", 0, -1, L"U", L"---", 4},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const DARowText row = MakeDARowText(items, elements, c.nFunction, c.nElement);
        // CString's comparison makes this a check of the text, not of pointers.
        EXPECT_EQ(c.pszFunction, row.strFunction);
        EXPECT_EQ(c.pszElement, row.strElement);
        EXPECT_EQ(c.dwData, row.dwItemData);
    }
}
