// Lookups between the keywords the instrument sends or expects and the row indexes the driver and
// the user interface keep, and the text of a numeric item.
#include <iterator>

#include "core/VqException.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Group.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Translates between instrument keywords and table indexes, and builds or takes apart the
// comma-separated text of one numeric item. Outside the D/A table, the keyword searches count just
// the rows their mask allows, so an index they return belongs to that mask and table.
// formatNumericItem turns an item into command text and throws CVqException when it can't,
// isSendableNormItem runs it as a test, and parseNumericItem goes the other way for query answers.
constexpr int kDAItemMask = 0x10;

// A mask of 0 allows every row.
bool isAllowed(int nFlags, int nMask)
{
    return nMask == 0 || (nFlags & nMask) != 0;
}

template <size_t N>
int findAllowed(const ItemRow (&table)[N], int nMask, const CString& strKeyword)
{
    // Counts allowed rows, not table rows: with row flags 1, 2, 1 and mask 1, the third row has
    // position 1. A keyword that is not found gives 0, the same as the first allowed row.
    int nPosition = 0;
    for (const ItemRow& row : table) {
        if (!isAllowed(row.m_nFlags, nMask)) continue;
        if (strKeyword == row.m_pszKeyword) return nPosition;
        ++nPosition;
    }
    return 0;
}

// The list items of both list classes form one table: an item set with the distortion-factor
// class must be found again when its answer is read back with the list class.
int listMask(int nMask)
{
    // Either bit selects both, so 0x40000 becomes 0x40040. Zero sends the callers to the normal
    // function table.
    return (nMask & (kClassListItem | kClassListDistortion)) ? kClassListItem | kClassListDistortion : 0;
}

} // namespace

int CEqVQ51::findDisplayItemIndex(int nMask, const CString& strKeyword, bool bHarmonic)
{
    // The mask is compared as a whole, so 0x10 joined with another bit goes on to the display
    // tables. D/A rows are not filtered: the index is the table row, and bHarmonic has no effect.
    if (nMask == kDAItemMask) {
        for (int i = 0; i < static_cast<int>(std::size(kVQ51DAItemTable)); ++i)
            if (strKeyword == kVQ51DAItemTable[i].m_pszKeyword) return i;
        return 0;
    }
    return bHarmonic ? findAllowed(kVQ51HarmDisplayItemTable, nMask, strKeyword)
                     : findAllowed(kVQ51DisplayItemTable, nMask, strKeyword);
}

// Walks the allowed rows the way findAllowed counts them, so nMask and bHarmonic must be those the
// index was found with. A negative index, or one past the last allowed row, gives an empty string.
CString CEqVQ51::getDisplayItemKeyword(int nMask, int nIndex, bool bHarmonic)
{
    const ItemRow* pBegin = bHarmonic ? std::begin(kVQ51HarmDisplayItemTable) : std::begin(kVQ51DisplayItemTable);
    const ItemRow* pEnd = bHarmonic ? std::end(kVQ51HarmDisplayItemTable) : std::end(kVQ51DisplayItemTable);
    int nPosition = 0;
    for (const ItemRow* pRow = pBegin; pRow != pEnd; ++pRow) {
        if (!isAllowed(pRow->m_nFlags, nMask)) continue;
        if (nPosition == nIndex) return pRow->m_pszKeyword;
        ++nPosition;
    }
    return CString();
}

int CEqVQ51::findFunctionIndex(int nMask, const CString& strKeyword)
{
    if (listMask(nMask) != 0) return findAllowed(kVQ51ListFunctionTable, listMask(nMask), strKeyword);
    return findAllowed(kVQ51FunctionTable, nMask, strKeyword);
}

// nFunction is a row of the whole table, and nMask only decides which table. Outside it the result
// is empty and *pbNoElement keeps its old value, so the caller sets it first.
CString CEqVQ51::getFunctionKeyword(int nFunction, int nMask, bool* pbNoElement)
{
    const bool bList = listMask(nMask) != 0;
    const int nRows = bList ? static_cast<int>(std::size(kVQ51ListFunctionTable))
                            : static_cast<int>(std::size(kVQ51FunctionTable));
    if (nFunction < 0 || nFunction >= nRows) return CString();
    const ItemRow& row = bList ? kVQ51ListFunctionTable[nFunction] : kVQ51FunctionTable[nFunction];
    *pbNoElement = (row.m_nFlags & kNoElement) != 0;
    return row.m_pszKeyword;
}

CString CEqVQ51::formatNumericItem(int nElement, int nFunction, int nOrder, int nMask)
{
    // An item that names no function, element or order of the tables is never sent.
    const LPCWSTR pszFailure = listMask(nMask) != 0 ? L":NUM:LIST:ITEM Error" : L":NUM:NORM:ITEM Error";
    std::vector<CString> orders;
    GetOrderList(orders, 1);
    bool bNoElement = false;
    const CString strKeyword = getFunctionKeyword(nFunction, nMask, &bNoElement);
    // An order of -1 passes and means no order part. The upper limit of the order is checked even
    // for a function without an element.
    if (strKeyword.IsEmpty() || nOrder >= static_cast<int>(orders.size()) || (!bNoElement && nElement < 0))
        throw CVqException(pszFailure);
    if (bNoElement) return strKeyword;

    CString strElement;
    // Elements count from 0: 0 to 2 are sent as 1 to 3, and 3 or more as SIGMA.
    if (nElement >= 3)
        strElement = L"SIGMA";
    else
        strElement.Format(L"%d", nElement + 1);
    CString strItem;
    if (nOrder >= 0 && strKeyword != L"LAMB" && strKeyword != L"PHI")
        strItem.Format(L"%s,%s,%s", strKeyword, strElement, orders[nOrder]);
    else
        strItem.Format(L"%s,%s", strKeyword, strElement);
    return strItem;
}

// Formats the item just to see whether formatNumericItem throws; nothing is sent.
bool CEqVQ51::isSendableNormItem(const NumericItem& item)
{
    try {
        formatNumericItem(item.m_nElement, item.m_nFunction, item.m_nOrder, kClassNormalItem);
        return true;
    } catch (const CVqException&) {
        return false;
    }
}

CEqVQ51::NumericItem CEqVQ51::parseNumericItem(const CString& strAnswer, int nMask)
{
    // NONE keeps both indexes at -1, while an unknown function keyword ends up with function 0.
    NumericItem item = {-1, -1, 0};
    if (strAnswer == L"NONE") return item;

    std::vector<CString> parts;
    int nStart = 0;
    for (int nComma; (nComma = strAnswer.Find(L',', nStart)) >= 0; nStart = nComma + 1)
        parts.push_back(strAnswer.Mid(nStart, nComma - nStart));
    // The text after the last comma is added here, so parts[0] exists even for an empty answer.
    parts.push_back(strAnswer.Mid(nStart));

    item.m_nFunction = findFunctionIndex(nMask, parts[0]);
    if (parts.size() > 1) item.m_nElement = ParseItemElement(parts[1]);
    if (parts.size() > 2) ParseWireInteger(parts[2], item.m_nOrder);
    // These answers get element 0; with -1, QueryNormItem would treat the slot as empty.
    if (parts[0] == L"MATH" || parts[0] == L"TIME" || parts[0] == L"URAN" || parts[0] == L"IRAN") {
        item.m_nElement = 0;
        item.m_nOrder = 0;
    }
    return item;
}
