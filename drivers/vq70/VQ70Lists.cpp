// Vocabulary lists of the VQ70: what its choosers offer, in the order of the cached indices.
#include "drivers/vq70/EqVQ70.h"

#include <iterator>

#include "core/Keywords.h"
#include "drivers/vq70/VQ70Tables.h"

void CEqVQ70::GetWiringList(std::vector<CString>& list)
{
    const int nElements = GetElementCount();
    // Row nElements - 1 holds the choices, so a count outside 1..3 appends nothing. With two
    // elements, row 1 yields "1P2W,1P2W", "1P3W" and "3P3W"; the null padding behind them is
    // skipped, so the appended order matches the columns.
    if (nElements < 1 || nElements > static_cast<int>(std::size(kVQ70WiringChoices))) return;
    for (const wchar_t* pszChoice : kVQ70WiringChoices[nElements - 1])
        if (pszChoice) list.push_back(pszChoice);
}

void CEqVQ70::GetUpdateRateList(std::vector<CString>& list)
{
    AppendTexts(list, kVQ70UpdateRateLabels);
}

void CEqVQ70::GetSyncSourceList(std::vector<CString>& list)
{
    AppendTexts(list, kVQ70SyncSourceLabels);
}

void CEqVQ70::GetAveragingTypeList(std::vector<CString>& list)
{
    AppendTexts(list, kAveragingTypeLabels);
}

// The counts of the cached type, up to the first empty place of its row.
void CEqVQ70::GetAveragingCountList(std::vector<CString>& list)
{
    const int nType = m_Averaging.m_nType;
    // The type serves as a row number, so one outside the table appends nothing instead of reading
    // past its end.
    if (nType < 0 || nType >= static_cast<int>(std::size(kVQ70AveragingCountKeywords))) return;
    for (const CString& strCount : kVQ70AveragingCountKeywords[nType]) {
        if (strCount.IsEmpty()) return;
        list.push_back(strCount);
    }
}

// Every row: the caller picks by the category bits.
void CEqVQ70::GetFunctionList(std::vector<ItemRow>& rows, int)
{
    // Rows go in whole and in table order, so in a vector that starts empty the position is the
    // function index.
    rows.insert(rows.end(), std::begin(kVQ70FunctionTable), std::end(kVQ70FunctionTable));
}

void CEqVQ70::GetBarItemList(std::vector<CString>& names, std::vector<CString>& units)
{
    // Both vectors grow by one in each pass, so a name and its unit share a position. PF has an
    // empty unit, which is still pushed to keep the two level.
    for (const BarScaleRow& row : kVQ70BarScaleTable) {
        names.push_back(row.m_szName);
        units.push_back(row.m_szUnit);
    }
}

void CEqVQ70::GetBarScaleDefault(std::vector<BarScaleRow>& rows)
{
    rows.insert(rows.end(), std::begin(kVQ70BarScaleTable), std::end(kVQ70BarScaleTable));
}

void CEqVQ70::GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int, int)
{
    // The order is that of GetFunctionList, so the name at position n belongs to function index n.
    // Both integer arguments are ignored.
    for (const ItemRow& row : kVQ70FunctionTable) {
        names.push_back(row.m_pszName);
        units.push_back(row.m_pszUnit);
    }
}

void CEqVQ70::GetElementList(std::vector<CString>& list, int)
{
    AppendElementNumbers(*this, list);
}

void CEqVQ70::GetOrderList(std::vector<CString>& list, int)
{
    AppendOrderNumbers(*this, list);
}

void CEqVQ70::GetFileList(std::vector<CString>& list)
{
    AppendFileNames(*this, list);
}

void CEqVQ70::GetTraceList(std::vector<CString>& list)
{
    AppendTraceNames(*this, list);
}

void CEqVQ70::GetThdList(std::vector<CString>& list)
{
    AppendTexts(list, kVQ70ThdFormulaLabels);
}
