// The numeric items of the instruments as the numeric view lays them out: from the item page of
// the setup sheet, by an edit of a list row, and back to what they were when the sheet is
// cancelled after an Apply. Every write records the item's instrument in the item map.
#include <algorithm>

#include "core/Constants.h"
#include "core/PrivateMessages.h"
#include "display/NumericItemTable.h"
#include "drivers/Equipment.h"
#include "framework/CmdTarget.h"
#include "pages/AssistantMeasureNumeric.h"
#include "shell/VoltaryxApp.h"

namespace
{

// Elements are numbered from 0: 0 to 2 stand for elements 1 to 3, and 3 is sigma, so kElementCount
// covers all four.
constexpr int kSigmaElement = 3;
constexpr int kElementCount = 4;
constexpr int kFirstHarmonicEntry = 35;  // U(k): the harmonic entries of rows 5 and 6 have no sigma
constexpr int kLastPerElementHarmonic = 44;
constexpr int kPfEntry = 38;
constexpr int kPhiEntry = 39;
constexpr int kOnlyOrder = 1;
constexpr UINT kHarmonicBitsShift = 16;
constexpr int kLowWord = 0xFFFF;

// The items whose value is one per instrument, whatever the elements chosen.
bool perElement(const NumericItemRow& entry)
{
    for (LPCWSTR pszName : {L"Urange", L"Irange", L"MATH", L"TIME"})
    {
        if (wcscmp(entry.m_pszName, pszName) == 0)
            return false;
    }
    return true;
}

// Whether the setup sheet chose the entry at position nPosition of its item row.
bool chosen(const ViewSetting& row, const NumericItemRow& entry, int nPosition)
{
    // One word packs two modes: the low 16 bits serve the item rows before the first harmonic one,
    // the high 16 bits the rest. With 0x00010000 the ordinary rows have mode 0 and the harmonic
    // rows mode 1. The shift is done unsigned so that a set top bit isn't smeared into the result.
    const int nMode = entry.m_nRow < NUMERIC_FIRST_HARMONIC_ROW ? (row.m_nFunctionMode & kLowWord)
                                                                 : (static_cast<UINT>(row.m_nFunctionMode) >> kHarmonicBitsShift);
    // Mode 0 takes every entry of the row; any other value leaves the choice to the bit mask
    // below.
    if (nMode == 0)
        return true;
    // Bit n of the row's mask chooses position n: 0x5 takes positions 0 and 2. The test against 32
    // keeps the shift within the int, so a later position is not chosen in this mode.
    return nPosition < 32 && (row.m_nFunctionColumn[entry.m_nRow] & (1 << nPosition)) != 0;
}

} // namespace

// Walks the item table and nests elements, orders and slots inside each entry, so the slot changes
// fastest. With start position 11, two slots, no slot mask and one function without orders on
// elements 1 and 2, items 10 and 11 get element 1 of slots 0 and 1, and items 12 and 13 element 2.
// Slot 0 decides for all slots which elements, orders and harmonics exist.
void CAssistantMeasureNumeric::applyItemSetting()
{
    ViewSetting& row = numericRow();
    CEquipment* pMaster = slotDriver(0);
    if ((row.m_nChangeFlags & ViewSetting::eChanged_Items) == 0 || pMaster == nullptr)
        return;
    const NumericEquipmentInfo& names = m_EquipmentInfo[0];
    const bool bHarmonics = pMaster->HasHarmonics();
    const int nSlots = equipmentTableSize();
    // A start position outside 1..200 would write item -1 or none at all.
    int nItem = std::clamp(row.m_nStartPosition, 1, NUMERIC_VIEW_ITEMS) - 1;
    int nPosition = 0;
    int nItemRow = -1;
    for (const NumericItemRow& entry : kNumericItemTable)
    {
        // The position restarts whenever the row number changes, so the entries of one item row
        // must stay together in the table.
        if (entry.m_nRow != nItemRow)
        {
            nItemRow = entry.m_nRow;
            nPosition = 0;
        }
        // Counted before any entry is skipped, because the mask bits refer to places in the table
        // and not to the entries that remain.
        const int nThisPosition = nPosition++;
        if (entry.m_nRow >= NUMERIC_FIRST_HARMONIC_ROW && !bHarmonics)
            continue;
        if (!chosen(row, entry, nThisPosition))
            continue;
        const bool bPerElement = perElement(entry);
        // The table index also indexes slot 0's function list. An entry beyond that list counts as
        // a function without orders.
        const bool bHarmonicFunction =
            entry.m_nIndex < static_cast<int>(names.m_vecFunction.size()) &&
            (names.m_vecFunction[static_cast<size_t>(entry.m_nIndex)].m_nFlags & NUMERIC_HAS_ORDER) != 0;
        // A function without orders still gets one pass, with order 0.
        const int nOrders = bHarmonicFunction ? static_cast<int>(names.m_vecOrder.size()) : 1;
        for (int e = 0; e < (bPerElement ? kElementCount : 1); ++e)
        {
            // Without element mode the elements slot 0 has are taken; with it the mask alone
            // decides, so 0x9 gives element 1 and sigma.
            if (bPerElement && ((!row.m_bElementMode && !pMaster->HasElement(e)) ||
                                (row.m_bElementMode && (row.m_nElement & (1 << e)) == 0)))
                continue;
            for (int o = 0; o < nOrders; ++o)
            {
                if (bHarmonicFunction)
                {
                    // Both ends of the order range are included, and they are indexes into the
                    // order list, where 0 is "Total".
                    if (row.m_bOrderMode && (o < row.m_nStartOrder || o > row.m_nEndOrder))
                        continue;
                    if (entry.m_nIndex >= kFirstHarmonicEntry && entry.m_nIndex <= kLastPerElementHarmonic &&
                        e == kSigmaElement)
                        continue;
                    // These two entries are laid out for order 1 only, so an order range that
                    // leaves out 1 gives no item for them.
                    if ((entry.m_nIndex == kPfEntry || entry.m_nIndex == kPhiEntry) && o != kOnlyOrder)
                        continue;
                }
                for (int s = 0; s < nSlots; ++s)
                {
                    if (row.m_bVQIDMode && (row.m_nVQID & (1 << s)) == 0)
                        continue;
                    CEquipment* pDriver = slotDriver(s);
                    // Once the last item number is used, the loops run on without writing, and the
                    // rest of the choice is dropped.
                    if (pDriver == nullptr || nItem >= NUMERIC_VIEW_ITEMS)
                        continue;
                    NumericParam item;
                    item.m_nMask = eNumeric_NormalItem;
                    item.m_nIndex = nItem;
                    item.m_nFunction = entry.m_nIndex;
                    item.m_nElement = e;
                    item.m_nOrder = o;
                    // Item numbers are shared by all slots: number nItem is written to this slot's
                    // driver alone, and the map entry tells the row which instrument to ask.
                    pDriver->SetNumeric(item);
                    app().m_ConfigData.m_mapNumericItemEquipment[nItem] = s;
                    ++nItem;
                }
            }
        }
    }
}

// Slots are visited in rising order, and fn runs before this returns, so callers may capture
// locals by reference.
void CAssistantMeasureNumeric::forEachDriver(const std::function<void(int, CEquipment*)>& fn) const
{
    const int nSlots = equipmentTableSize();
    for (int s = 0; s < nSlots; ++s)
    {
        if (CEquipment* pDriver = slotDriver(s))
            fn(s, pDriver);
    }
}

// Takes the snapshot that restoreNumericItems writes back, so it has to run before the items are
// changed. Each list is cleared first, which keeps item i at index i on a repeated call.
void CAssistantMeasureNumeric::readNumericItems()
{
    CWaitCursor wait;
    forEachDriver([this](int s, CEquipment* pDriver) {
        m_NumericItems[s].clear();
        for (int i = 0; i < NUMERIC_VIEW_ITEMS; ++i)
            m_NumericItems[s].push_back(readItem(pDriver, i));
    });
}

void CAssistantMeasureNumeric::restoreNumericItems()
{
    CWaitCursor wait;
    forEachDriver([this](int s, CEquipment* pDriver) {
        // Each item is taken by value, so setting the mask leaves the snapshot as it was read. A
        // slot whose items were never read has an empty list and gets no writes.
        for (NumericParam item : m_NumericItems[s])
        {
            item.m_nMask = eNumeric_NormalItem;
            pDriver->SetNumeric(item);
        }
    });
}

// Fills the choices offered when a cell is edited: kind 3 holds instrument numbers, 10 functions,
// 11 and 12 element names and numbers, 13 orders. The kinds are emptied first, or a second call
// would list every choice twice.
void CAssistantMeasureNumeric::initializeSelectData()
{
    const NumericEquipmentInfo& names = m_EquipmentInfo[0];
    for (int nKind : {3, 10, 11, 12, 13})
        m_listItem.ResetSelectData(nKind);
    // At least the number 1 is offered, even when the equipment table is empty.
    const int nInstruments = std::max(1, equipmentTableSize());
    for (int n = 1; n <= nInstruments; ++n)
    {
        CString strNumber;
        strNumber.Format(L"%d", n);
        m_listItem.AddSelectData(3, strNumber);
    }
    for (const ItemRow& function : names.m_vecFunction)
        m_listItem.AddSelectData(10, function.m_pszName);
    for (const CString& strName : names.m_vecElementName)
        m_listItem.AddSelectData(11, strName);
    for (const CString& strNumber : names.m_vecElementNumber)
        m_listItem.AddSelectData(12, strNumber);
    for (const CString& strOrder : names.m_vecOrder)
        m_listItem.AddSelectData(13, strOrder);
    m_listItem.m_pfnNotify = &CAssistantMeasureNumeric::listNotify;
}

// Turns a finished cell edit into an item write. The callback is static and gets no view, so it
// finds the open one through g_pNumericView and drops notices from other lists.
void CAssistantMeasureNumeric::listNotify(CSetupListCtrl* pList, UINT nMessage, WPARAM, LPARAM lParam)
{
    CAssistantMeasureNumeric* pView = g_pNumericView;
    if (nMessage != eMessage_ListEditEnd || pView == nullptr || lParam == 0 || pList != &pView->m_listItem)
        return;
    const int nRow = reinterpret_cast<const LVITEMW*>(lParam)->iItem;
    if (nRow < 0 || nRow >= pList->GetItemCount())
        return;
    // The slot comes from the row's own instrument cell, so the item goes to the instrument the
    // row names and not to slot 0.
    const int nSlot = pView->rowSlot(nRow);
    CEquipment* pDriver = pView->slotDriver(nSlot);
    if (pDriver == nullptr)
        return;
    NumericParam item;
    item.m_nMask = eNumeric_NormalItem;
    item.m_nIndex = nRow;
    const CString strFunction = pList->GetItemText(nRow, eNumericColumn_Function);
    // The function is found by its exact text; a name the table lacks ends the edit without a
    // write.
    const auto entry = std::find_if(std::begin(kNumericItemTable), std::end(kNumericItemTable),
                                    [&](const NumericItemRow& row) { return strFunction == row.m_pszName; });
    if (entry == std::end(kNumericItemTable))
        return;
    item.m_nFunction = entry->m_nIndex;
    // An element or order the row does not show (its cell reads "---------") is sent as element 1
    // and the order "Total", never as -1.
    const CString strElement = pList->GetItemText(nRow, eNumericColumn_Element);
    if (strElement == kSigmaText)
        item.m_nElement = kSigmaElement;
    else
        item.m_nElement = std::clamp(_wtoi(strElement) - 1, 0, kSigmaElement);
    // The order text is looked up in the row's own driver, and a negative result becomes 0.
    item.m_nOrder = std::max(0, pDriver->GetOrderIndex(pList->GetItemText(nRow, eNumericColumn_Order)));
    pDriver->SetNumeric(item);
    pDriver->GetNumeric(item);
    // Recorded before the row is refreshed, since the map gives the row its instrument.
    app().m_ConfigData.m_mapNumericItemEquipment[nRow] = nSlot;
    pView->updateList(nRow);
    // The value, maximum and minimum shown belong to the former item, so they are blanked. The
    // loop relies on these three columns being neighbours in the enum.
    for (int nColumn = eNumericColumn_Data; nColumn <= eNumericColumn_Min; ++nColumn)
        pList->SetItemText(nRow, nColumn, kNoValueText);
}
