// Vocabulary lists of the VQ14 family: what the user interface offers for this model, by element
// count, the cached harmonic display state and the crest factor (the range lists are beside the
// range group).
#include <iterator>

#include "core/Keywords.h"
#include "drivers/vq14/EqVQ14.h"
#include "drivers/vq14/VQ14Tables.h"

namespace {

// Only the first six entries of kUpdateRateLabels are offered, so the order of that table matters
// here.
constexpr int kUpdateRates = 6;

// N is deduced from the array, so a full list needs no count. A smaller nCount takes the leading
// entries; a larger one than N would read past the array. Entries are added after what the list
// already holds, as nothing here clears it.
template <size_t N>
void appendTexts(std::vector<CString>& list, const CString (&texts)[N], int nCount = static_cast<int>(N))
{
    list.insert(list.end(), std::begin(texts), std::begin(texts) + nCount);
}

} // namespace

void CEqVQ14::GetWiringList(std::vector<CString>& list)
{
    // With two elements, rows that need one or two are offered and a row that needs three is left
    // out.
    for (const WiringRow& row : kVQ14WiringTable)
        if (row.m_nLowestElements <= GetElementCount()) list.push_back(row.m_pszName);
}

void CEqVQ14::GetUpdateRateList(std::vector<CString>& list)
{
    appendTexts(list, kUpdateRateLabels, kUpdateRates);
}

void CEqVQ14::GetSyncSourceList(std::vector<CString>& list)
{
    appendTexts(list, kVQ14SyncSourceLabels);
}

void CEqVQ14::GetAveragingTypeList(std::vector<CString>& list)
{
    appendTexts(list, kAveragingTypeLabels);
}

void CEqVQ14::GetAveragingCountList(std::vector<CString>& list)
{
    appendTexts(list, kAveragingCountKeywords);
}

void CEqVQ14::GetThdList(std::vector<CString>& list)
{
    appendTexts(list, kVQ14ThdFormulaKeywords);
}

void CEqVQ14::GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int nDisplay, int nMask)
{
    int nSelect = nDisplay >= 0 && nDisplay < static_cast<int>(std::size(kVQ14DisplayMasks)) ? kVQ14DisplayMasks[nDisplay] : 0;
    // A mask from the caller replaces the area's mask and does not narrow it.
    if (nMask != 0) nSelect = nMask;
    // Uses the cached state, so the list follows the last harmonic state read or set, without
    // asking the instrument.
    const bool bHarmonic = m_Display.m_nHarmonics != 0;
    const ItemRow* pBegin = bHarmonic ? std::begin(kVQ14HarmFunctionTable) : std::begin(kVQ14FunctionTable);
    const ItemRow* pEnd = bHarmonic ? std::end(kVQ14HarmFunctionTable) : std::end(kVQ14FunctionTable);
    for (const ItemRow* pRow = pBegin; pRow != pEnd; ++pRow) {
        // A selection of 0 lists nothing here, whereas walkFunctions takes a mask of 0 as every
        // row.
        if (!(pRow->m_nFlags & nSelect)) continue;
        // Names and units are filled in step, so one index serves both lists.
        names.push_back(pRow->m_pszName);
        units.push_back(pRow->m_pszUnit);
    }
}

void CEqVQ14::GetElementList(std::vector<CString>& list, int)
{
    AppendElementNumbers(*this, list);
}

void CEqVQ14::GetFileList(std::vector<CString>& list)
{
    AppendFileNames(*this, list);
}

void CEqVQ14::GetOrderList(std::vector<CString>& list, int)
{
    // Starts at 1, so list position 0 is order 1, which matches the cached orders that are stored
    // less 1.
    for (int nOrder = 1; nOrder <= GetMaxHarmonicOrder(); ++nOrder) {
        CString strOrder;
        strOrder.Format(L"%d", nOrder);
        list.push_back(strOrder);
    }
}

// A voltage and a current trace per element.
void CEqVQ14::GetTraceList(std::vector<CString>& list)
{
    // Two elements give V1, A1, V2, A2: the voltage trace of element k is at offset 2 * (k - 1)
    // from where the list began, and its current trace follows directly.
    for (int k = 1; k <= GetElementCount(); ++k) {
        CString strTrace;
        strTrace.Format(L"V%d", k);
        list.push_back(strTrace);
        strTrace.Format(L"A%d", k);
        list.push_back(strTrace);
    }
}
