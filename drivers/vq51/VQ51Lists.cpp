// Vocabulary lists: what the instrument offers, filtered by model, options, fitted elements and
// crest factor, so that no page or dialog hard-codes it.
#include "drivers/vq51/EqVQ51.h"

#include "core/Constants.h"
#include "core/Keywords.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Fills the caller's vectors with the choices the instrument offers, mostly from constant tables
// filtered by model, options, fitted elements and crest factor. Because filtering shifts
// positions, some getters also return table rows, and GetElementListIndex and GetListIndexElement
// convert between elements and list positions. The loops here append without clearing, so a caller
// that wants a fresh list must pass an empty one. The crest factor, math function and display mode
// come from the driver's current settings.
constexpr int kElementSlots = 3;
constexpr int kSensorFlags = RangeFlag_EX1 | RangeFlag_EX2;
constexpr int kDAItemMask = 0x10;

} // namespace

void CEqVQ51::GetWiringList(std::vector<CString>& list)
{
    // The element count less one selects the label set; a count outside 1 to 3 adds nothing.
    if (m_nElementCount >= 1 && m_nElementCount <= kElementSlots) AppendTexts(list, kVQ51WiringLabels[m_nElementCount - 1]);
}

void CEqVQ51::GetUpdateRateList(std::vector<CString>& list)
{
    AppendTexts(list, kUpdateRateLabels, isNEdition() ? 9 : 6);
}

void CEqVQ51::GetSyncSourceList(std::vector<CString>& list)
{
    AppendTexts(list, kVQ51SyncSourceLabels);
}

void CEqVQ51::GetMathList(std::vector<MathRow>& rows, int* pnCurrent)
{
    // A function the model cannot compute keeps its place as an empty row, so that a list
    // position stays a row of the MATH table.
    for (int i = 0; i < static_cast<int>(std::size(kVQ51MathTable)); ++i)
        rows.push_back(mathRowListed(i) ? kVQ51MathTable[i] : MathRow{L"", L"", -1});
    if (pnCurrent) *pnCurrent = m_Setup.m_nMath;
}

bool CEqVQ51::mathRowListed(int nRow)
{
    const int nElement = kVQ51MathTable[nRow].m_nElement;
    // Row 0 is never listed, and other rows only when their element is 0 or 1.
    return nRow != 0 && (nElement == 0 || nElement == 1);
}

void CEqVQ51::GetAveragingTypeList(std::vector<CString>& list)
{
    AppendTexts(list, kAveragingTypeLabels);
}

void CEqVQ51::GetAveragingCountList(std::vector<CString>& list)
{
    AppendTexts(list, kAveragingCountKeywords);
}

void CEqVQ51::GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask)
{
    // The list flag switches to a table of its own, where rows are chosen by mask alone; the
    // harmonics option is considered only for the ordinary table below.
    if (nCategoryMask & kClassListItem) {
        for (const ItemRow& row : kVQ51ListFunctionTable)
            if (row.m_nFlags & nCategoryMask) rows.push_back(row);
        return;
    }
    for (const ItemRow& row : kVQ51FunctionTable)
        if ((row.m_nFlags & nCategoryMask) && (HasHarmonics() || !(row.m_nFlags & kClassHarmonic))) rows.push_back(row);
}

void CEqVQ51::GetBarItemList(std::vector<CString>& names, std::vector<CString>& units)
{
    for (const BarScaleRow& row : kVQ51BarScaleTable) {
        names.push_back(row.m_szName);
        units.push_back(row.m_szUnit);
    }
}

void CEqVQ51::GetBarScaleDefault(std::vector<BarScaleRow>& rows)
{
    rows.insert(rows.end(), std::begin(kVQ51BarScaleTable), std::end(kVQ51BarScaleTable));
}

void CEqVQ51::GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int nDisplay, int nMask)
{
    // A nonzero nMask overrides nDisplay. Otherwise displays 0 to 3 map to bits 1, 2, 4 and 8, so
    // display 2 tests bit 4, and any other display gives 0, which matches no row.
    const int nBit = nMask != 0 ? nMask : (nDisplay >= 0 && nDisplay < 4 ? 1 << nDisplay : 0);
    auto append = [&](const ItemRow* pBegin, const ItemRow* pEnd, bool bAll) {
        for (const ItemRow* pRow = pBegin; pRow != pEnd; ++pRow) {
            if (!bAll && !(pRow->m_nFlags & nBit)) continue;
            names.push_back(pRow->m_pszName);
            units.push_back(pRow->m_pszUnit);
        }
    };
    // Only a mask of exactly 0x10 selects this table, and its rows are then taken without a flag
    // test. A display number cannot produce that value.
    if (nBit == kDAItemMask)
        append(std::begin(kVQ51DAItemTable), std::end(kVQ51DAItemTable), true);
    else if (m_Display.m_nHarmDisplay != 0)
        append(std::begin(kVQ51HarmDisplayItemTable), std::end(kVQ51HarmDisplayItemTable), false);
    else
        append(std::begin(kVQ51DisplayItemTable), std::end(kVQ51DisplayItemTable), false);
}

void CEqVQ51::GetElementList(std::vector<CString>& list, int nWithSum)
{
    for (int e = 0; e < kElementSlots; ++e) {
        if (!HasElement(e)) continue;
        CString strElement;
        strElement.Format(L"%d", e + 1);
        list.push_back(strElement);
    }
    // The sum comes last, and only with more than one element. GetElementListIndex and
    // GetListIndexElement rely on that place.
    if (nWithSum && m_nElementCount > 1) list.push_back(kSigmaText);
}

// Counts the fitted elements before the one asked for. With elements 1 and 3 fitted, element index
// 2 is at position 1; an index that is not fitted gets position 2, as the sum does.
int CEqVQ51::GetElementListIndex(int nElement)
{
    int nPosition = 0;
    for (int e = 0; e < kElementSlots; ++e) {
        if (!HasElement(e)) continue;
        if (e == nElement) return nPosition;
        ++nPosition;
    }
    return nPosition;  // the place of the sum
}

// The reverse of GetElementListIndex: with elements 1 and 3 fitted, position 1 gives element index
// 2 and position 2 gives 3. Any position past the fitted elements, or a negative one, also counts
// as the sum.
int CEqVQ51::GetListIndexElement(int nPosition)
{
    int nSeen = 0;
    for (int e = 0; e < kElementSlots; ++e) {
        if (!HasElement(e)) continue;
        if (nSeen++ == nPosition) return e;
    }
    return 3;  // the sum of the elements
}

void CEqVQ51::GetOrderList(std::vector<CString>& list, int nWithTotal)
{
    if (nWithTotal) list.push_back(kOrderTotalText);
    AppendOrderNumbers(*this, list);
}

int CEqVQ51::GetOrderIndex(CString strOrder)
{
    std::vector<CString> list;
    // The list is built with the total in front, so the total has index 0 and the numbered orders
    // follow. Text that is not in the list gives -1.
    GetOrderList(list, 1);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == strOrder) return static_cast<int>(i);
    return -1;
}

void CEqVQ51::GetFileList(std::vector<CString>& list)
{
    AppendFileNames(*this, list);
}

void CEqVQ51::GetTraceList(std::vector<CString>& list)
{
    AppendTraceNames(*this, list);
}

void CEqVQ51::GetThdList(std::vector<CString>& list)
{
    AppendTexts(list, kVQ51ThdFormulaLabels);
}

void CEqVQ51::GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows)
{
    for (int i = 0; i < kVQ51RangeVoltageRows; ++i) {
        const RangeEntry& row = kVQ51RangeVoltage[i];
        if (!listedRange(row) || (row.m_nFlags & kSensorFlags)) continue;
        entries.push_back(row);
        // Row i of the table is returned beside the entry, because skipped rows make the list
        // position differ from the table index.
        rows.push_back(i);
    }
}

void CEqVQ51::GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal)
{
    // The sensor option picks which external ranges are listed. With any option other than 1 or 2
    // the mask is 0 and an external request lists nothing.
    const int nSensorMask = m_nSensorOption == 1 ? RangeFlag_EX1 : m_nSensorOption == 2 ? RangeFlag_EX2 : 0;
    for (int i = 0; i < kVQ51RangeCurrentRows; ++i) {
        const RangeEntry& row = kVQ51RangeCurrent[i];
        if (!listedRange(row)) continue;
        if (nExternal ? !(row.m_nFlags & nSensorMask) : (row.m_nFlags & kSensorFlags) != 0) continue;
        entries.push_back(row);
        rows.push_back(i);
    }
}

// A range of this model and crest factor other than AUTO.
bool CEqVQ51::listedRange(const RangeEntry& row)
{
    // A crest factor other than 3 or 6 gives mask 0, so both range lists come back without new
    // entries.
    const int nCrestMask = m_Utility.m_nCrestFactor == 3 ? RangeFlag_CF3 : m_Utility.m_nCrestFactor == 6 ? RangeFlag_CF6 : 0;
    return (row.m_nModel & modelBit()) && (row.m_nFlags & nCrestMask) && !(row.m_nFlags & RangeFlag_Auto);
}
