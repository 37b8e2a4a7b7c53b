/*
 * Gives three classes their model facts and their own fallback for range lookups. A lookup runs
 * the CEqVQ51 version first, then hands the row it found to a helper, which asks the same driver
 * object for its range list and replaces a miss by that list's last row. The constructors set the
 * element count, and modelBit() gives each class a bit of its own: 2, 4 or 8.
 */
#include "drivers/vq51/VQ51Variants.h"

#include "drivers/vq51/VQ51Tables.h"

namespace {

// The row a text lookup found, or, when nothing matched, the last row of the listed ranges. Only
// the voltage table has a listed row 0, which is a match when its text equals the one looked up.
int voltageRowOrLast(CEqVQ51& driver, int nFound, const CString& strRange)
{
    std::vector<RangeEntry> entries;
    std::vector<int> rows;
    driver.GetVoltageRangeList(entries, rows);
    // A found row of 0 can be a match or a miss, so the text is compared with row 0 again, and
    // that only counts when the list starts with this row.
    const wchar_t* pszFirst = kVQ51RangeVoltage[0].m_pszValue;
    const bool bFirstMatches = !rows.empty() && rows.front() == 0 &&
                               (strRange == pszFirst || CEqVQ51::CompareValueText(strRange, pszFirst) == 0);
    // With listed rows 3, 4 and 5, a found 4 stays 4 and an unmatched 0 becomes 5; an empty list
    // leaves the 0.
    return nFound != 0 || bFirstMatches || rows.empty() ? nFound : rows.back();
}

int currentRowOrLast(CEqVQ51& driver, int nFound, int nExternal)
{
    std::vector<RangeEntry> entries;
    std::vector<int> rows;
    driver.GetCurrentRangeList(entries, rows, nExternal == 1 ? 1 : 0);
    return nFound != 0 || rows.empty() ? nFound : rows.back();
}

} // namespace

CEqVQ51X::CEqVQ51X(int nModelCode) : CEqVQ51(nModelCode)
{
    m_nModelCode = nModelCode;
    m_nElementCount = 1;
}

int CEqVQ51X::GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode)
{
    // pnExternal must not be null. It is read after the base lookup has had it, because the flag
    // decides which current list supplies the last row.
    const int nFound = CEqVQ51::GetCurrentRangeIndex(strRange, pnExternal, nMode);
    return currentRowOrLast(*this, nFound, *pnExternal);
}

int CEqVQ51X::GetVoltageRangeIndex(CString strRange)
{
    return voltageRowOrLast(*this, CEqVQ51::GetVoltageRangeIndex(strRange), strRange);
}

int CEqVQ51X::modelBit() const
{
    return 2;
}

CEqVQ57::CEqVQ57(int nModelCode) : CEqVQ51(nModelCode)
{
    m_nModelCode = nModelCode;
    m_nElementCount = 2;
}

// Element 2 is the one not fitted; the sum of the two fitted elements exists.
bool CEqVQ57::HasElement(int nElement)
{
    return nElement >= 0 && nElement <= 3 && nElement != 1;
}

int CEqVQ57::GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode)
{
    const int nFound = CEqVQ51::GetCurrentRangeIndex(strRange, pnExternal, nMode);
    return currentRowOrLast(*this, nFound, *pnExternal);
}

int CEqVQ57::GetVoltageRangeIndex(CString strRange)
{
    return voltageRowOrLast(*this, CEqVQ51::GetVoltageRangeIndex(strRange), strRange);
}

int CEqVQ57::modelBit() const
{
    return 4;
}

bool CEqVQ57::mathRowListed(int nRow)
{
    // nRow is used unchecked, so it must be a valid row of kVQ51MathTable.
    return kVQ51MathTable[nRow].m_nElement != 2;
}

CEqVQ58::CEqVQ58(int nModelCode) : CEqVQ51(nModelCode)
{
    m_nModelCode = nModelCode;
    m_nElementCount = 3;
}

bool CEqVQ58::HasElement(int nElement)
{
    // Names the CEquipment version directly, so the answer of CEqVQ51 is not consulted.
    return CEquipment::HasElement(nElement);
}

int CEqVQ58::GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode)
{
    const int nFound = CEqVQ51::GetCurrentRangeIndex(strRange, pnExternal, nMode);
    return currentRowOrLast(*this, nFound, *pnExternal);
}

int CEqVQ58::GetVoltageRangeIndex(CString strRange)
{
    return voltageRowOrLast(*this, CEqVQ51::GetVoltageRangeIndex(strRange), strRange);
}

int CEqVQ58::modelBit() const
{
    return 8;
}

bool CEqVQ58::mathRowListed(int)
{
    return true;
}
