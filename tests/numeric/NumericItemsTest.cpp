// The numeric items the view lays out on the instruments from the item page's choices, and the
// edit of one list row, with instruments in memory whose writes are noted.
#include <windows.h>

#include <commctrl.h>

#include "core/PrivateMessages.h"
#include "tests/numeric/NumericFixture.h"

namespace
{

struct Write
{
    int nSlot;
    int nIndex;
    int nFunction;
    int nElement;
    int nOrder;
};

class NumericItemsTest : public NumericFixture
{
protected:
    // The item page's choices: functions by row mask, elements (0 = those the instrument has),
    // orders (bFromTo with the range), instruments, start position.
    void Choose(const int (&functionColumns)[NUMERIC_COLUMN_COUNT], int nElements, bool bOrderRange, int nFrom,
                int nTo, int nInstruments, int nStart)
    {
        ViewSetting& row = Row();
        row.m_nFunctionMode = 0x10001;
        std::copy(std::begin(functionColumns), std::end(functionColumns), row.m_nFunctionColumn);
        row.m_bElementMode = nElements != 0;
        row.m_nElement = nElements;
        row.m_bOrderMode = bOrderRange;
        row.m_nStartOrder = nFrom;
        row.m_nEndOrder = nTo;
        row.m_bVQIDMode = TRUE;
        row.m_nVQID = nInstruments;
        row.m_nStartPosition = nStart;
        row.m_nChangeFlags = ViewSetting::eChanged_Items;
        for (int s = 0; s < 2; ++s)
            Memory(s)->m_writes.clear();
        View()->applySetting(false);
    }
    // The item writes of both instruments, slot 0's first.
    std::vector<Write> Writes() const
    {
        std::vector<Write> writes;
        for (int s = 0; s < 2; ++s)
        {
            for (const NumericParam& p : Memory(s)->m_writes)
                writes.push_back({s, p.m_nIndex, p.m_nFunction, p.m_nElement, p.m_nOrder});
        }
        std::sort(writes.begin(), writes.end(), [](const Write& a, const Write& b) { return a.nIndex < b.nIndex; });
        return writes;
    }
    // An in-place edit of row nRow that put the texts into its cells.
    void Edit(int nRow, LPCWSTR pszFunction, LPCWSTR pszElement, LPCWSTR pszOrder)
    {
        CSetupListCtrl& list = View()->m_listItem;
        list.SetItemText(nRow, eNumericColumn_Function, pszFunction);
        list.SetItemText(nRow, eNumericColumn_Element, pszElement);
        list.SetItemText(nRow, eNumericColumn_Order, pszOrder);
        LVITEMW item = {};
        item.iItem = nRow;
        item.iSubItem = eNumericColumn_Element;
        list.m_pfnNotify(&list, eMessage_ListEditEnd, 0, reinterpret_cast<LPARAM>(&item));
    }
};

void expectWrites(const std::vector<Write>& expected, const std::vector<Write>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].nSlot, actual[i].nSlot);
        EXPECT_EQ(expected[i].nIndex, actual[i].nIndex);
        EXPECT_EQ(expected[i].nFunction, actual[i].nFunction);
        EXPECT_EQ(expected[i].nElement, actual[i].nElement);
        EXPECT_EQ(expected[i].nOrder, actual[i].nOrder);
    }
}

TEST_F(NumericItemsTest, ItemsAreLaidOutFunctionByFunctionElementOrderAndInstrument)
{
    OpenWithMemory(2);
    // Start 199, the whole first row, element 1, one instrument: nothing past item 200.
    Choose({0x7F, 0, 0, 0, 0, 0, 0, 0}, 0x1, false, 0, 0, 0x1, 199);
    expectWrites({{0, 198, 0, 0, 0}, {0, 199, 1, 0, 0}}, Writes());

    // U and I of element 1 on both instruments: the map reads 0, 1, 0, 1.
    Choose({0x1, 0x1, 0, 0, 0, 0, 0, 0}, 0x1, false, 0, 0, 0x3, 10);
    expectWrites({{0, 9, 0, 0, 0}, {1, 10, 0, 0, 0}, {0, 11, 7, 0, 0}, {1, 12, 7, 0, 0}}, Writes());
    for (int i = 9; i < 13; ++i)
        EXPECT_EQ((i - 9) % 2, Config().GetIndexMapValue(i)) << i;
    EXPECT_EQ(L"2", Cell(10, eNumericColumn_VQID));
    EXPECT_EQ(L"I", Cell(11, eNumericColumn_Function));

    // U(k) from "Total" to "3" on the elements the instrument has: never on sigma.
    Choose({0, 0, 0, 0, 0, 0x1, 0, 0}, 0, true, 0, 3, 0x1, 1);
    std::vector<Write> expected;
    for (int e = 0; e < 3; ++e)
        for (int o = 0; o <= 3; ++o)
            expected.push_back({0, static_cast<int>(expected.size()), 35, e, o});
    expectWrites(expected, Writes());

    // PF(k) and Phi(k): order "1" only, and none when the range leaves it out.
    Choose({0, 0, 0, 0, 0, 0x18, 0, 0}, 0xF, false, 0, 0, 0x1, 1);
    expectWrites({{0, 0, 38, 0, 1}, {0, 1, 38, 1, 1}, {0, 2, 38, 2, 1},
                  {0, 3, 39, 0, 1}, {0, 4, 39, 1, 1}, {0, 5, 39, 2, 1}}, Writes());
    Choose({0, 0, 0, 0, 0, 0x18, 0, 0}, 0xF, true, 2, 5, 0x1, 1);
    EXPECT_TRUE(Writes().empty());

    // Urange, MATH and TIME: one item per instrument on element 1, whatever the elements.
    Choose({0x40, 0, 0, 0x40, 0x1, 0, 0, 0}, 0xE, false, 0, 0, 0x3, 1);
    expectWrites({{0, 0, 6, 0, 0}, {1, 1, 6, 0, 0}, {0, 2, 27, 0, 0}, {1, 3, 27, 0, 0},
                  {0, 4, 28, 0, 0}, {1, 5, 28, 0, 0}}, Writes());
}

TEST_F(NumericItemsTest, StartPositionsOutsideTheListAreHeldToIt)
{
    OpenWithMemory(2);
    Choose({0x3, 0, 0, 0, 0, 0, 0, 0}, 0x1, false, 0, 0, 0x1, 0);
    expectWrites({{0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}}, Writes());
    Choose({0x3, 0, 0, 0, 0, 0, 0, 0}, 0x1, false, 0, 0, 0x1, 500);
    expectWrites({{0, 199, 0, 0, 0}}, Writes());
}

TEST_F(NumericItemsTest, WithoutHarmonicsOnInstrumentOneNoHarmonicItemIsLaidOut)
{
    OpenWithMemory(2, false);
    Choose({0x1, 0, 0, 0, 0, 0x1, 0x1, 0x3}, 0x1, false, 0, 0, 0x3, 1);
    expectWrites({{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}}, Writes());
}

TEST_F(NumericItemsTest, AnEditedRowIsWrittenToItsInstrument)
{
    OpenWithMemory(2);
    Memory(1)->PutItem(0, 35, 0, 2);
    Config().m_mapNumericItemEquipment[0] = 1;
    Config().m_mapNumericItemEquipment[5] = 3;  // no instrument there
    View()->updateList(-1);
    ASSERT_EQ(L"2", Cell(0, eNumericColumn_VQID));

    static const struct
    {
        const char* pszName;
        LPCWSTR pszFunction, pszElement, pszOrder;
        int nFunction, nElement, nOrder;
    } kCases[] = {
        {"element to SIGMA", L"U(k)", L"SIGMA", L"2", 35, 3, 2},
        {"element 3 and order 5", L"U(k)", L"3", L"5", 35, 2, 5},
        {"a cell without element or order", L"Urange", L"---------", L"---------", 6, 0, 0},
        {"an order the instrument lacks", L"P(k)", L"1", L"77", 37, 0, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        Memory(1)->m_writes.clear();
        Edit(0, c.pszFunction, c.pszElement, c.pszOrder);
        expectWrites({{1, 0, c.nFunction, c.nElement, c.nOrder}}, Writes());
        EXPECT_EQ(1, Config().GetIndexMapValue(0));
        EXPECT_EQ(L"---------", Cell(0, eNumericColumn_Data));
    }
    EXPECT_EQ(L"P(k)", Cell(0, eNumericColumn_Function));
    EXPECT_EQ(L"Total", Cell(0, eNumericColumn_Order)) << "the row shows what the instrument holds";

    Memory(0)->m_writes.clear();
    Memory(1)->m_writes.clear();
    Edit(5, L"U", L"1", L"---------");
    Edit(1, L"NoSuchFunction", L"1", L"---------");
    EXPECT_TRUE(Writes().empty()) << "a row of no instrument and an unknown function are ignored";
}

} // namespace
