/*
 * Replaces the driver's numeric item write with a store into its own cache, keeping a log of the
 * requests.
 */
#include "tests/numeric/MemoryVQ58.h"

namespace
{
constexpr int kModelCodeVQ58 = 3;
}

CMemoryVQ58::CMemoryVQ58(bool bHarmonics, int nItemCount) : CEqVQ58(kModelCodeVQ58)
{
    m_bHarmonicsOption = bHarmonics;
    m_Numeric.m_nNormNum = nItemCount;
    m_Numeric.m_NormItems.assign(CNumeric::eNormalItemCount, NumericItem{0, 0, 0});
}

int CMemoryVQ58::SetNumeric(NumericParam& param)
{
    m_writes.push_back(param);
    // Every request is logged above, but only one with the item bit and an index inside the table
    // changes an item.
    if ((param.m_nMask & eNumeric_NormalItem) && param.m_nIndex >= 0 &&
        param.m_nIndex < static_cast<int>(m_Numeric.m_NormItems.size()))
        PutItem(param.m_nIndex, param.m_nFunction, param.m_nElement, param.m_nOrder);
    return 0;
}

// The index must already lie within the table.
void CMemoryVQ58::PutItem(int nIndex, int nFunction, int nElement, int nOrder)
{
    m_Numeric.m_NormItems[static_cast<size_t>(nIndex)] = NumericItem{nFunction, nElement, nOrder};
}
