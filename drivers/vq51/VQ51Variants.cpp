#include "drivers/vq51/VQ51Variants.h"

#include "drivers/vq51/VQ51Tables.h"

CEqVQ51X::CEqVQ51X(int nModelCode) : CEqVQ51(nModelCode)
{
    m_nModelCode = nModelCode;
    m_nElementCount = 1;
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

int CEqVQ57::modelBit() const
{
    return 4;
}

bool CEqVQ57::mathRowListed(int nRow)
{
    return kVQ51MathTable[nRow].m_nElement != 2;
}

CEqVQ58::CEqVQ58(int nModelCode) : CEqVQ51(nModelCode)
{
    m_nModelCode = nModelCode;
    m_nElementCount = 3;
}

bool CEqVQ58::HasElement(int nElement)
{
    return CEquipment::HasElement(nElement);
}

int CEqVQ58::modelBit() const
{
    return 8;
}

bool CEqVQ58::mathRowListed(int)
{
    return true;
}
