// A VQ58 whose instrument is its own cache: the tables, lists and value formatting are the real
// driver's, the numeric items are written into the cache without an exchange and noted, so that
// the numeric view can be driven without a simulator and a test can give it any items.
#pragma once

#include <vector>

#include "drivers/vq51/VQ51Variants.h"

class CMemoryVQ58 : public CEqVQ58
{
public:
    explicit CMemoryVQ58(bool bHarmonics = true, int nItemCount = 200);

    int SetNumeric(NumericParam& param) override;
    // Item n (from 0) as the instrument would hold it.
    void PutItem(int nIndex, int nFunction, int nElement, int nOrder);

    std::vector<NumericParam> m_writes;  // every SetNumeric, in order
};
