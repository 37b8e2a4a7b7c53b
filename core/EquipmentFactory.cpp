#include "core/EquipmentFactory.h"

#include "core/Types.h"
#include "drivers/StubDrivers.h"

namespace
{
// Models whose own driver is not built yet get the stand-in driver, which still carries the
// model code a VQ51-family driver is constructed with (its kind minus eEquipmentKind_VQ51).
CEquipment* createVQ51StandIn(int nModelCode)
{
    auto* pDriver = new CEqStub;
    pDriver->m_nModelCode = nModelCode;
    return pDriver;
}

using Creator = CEquipment* (*)();

// Index = EquipmentKind.
const Creator kCreators[eEquipmentKind_None] = {
    []() -> CEquipment* { return new CEqStub; },  // VQ14
    []() -> CEquipment* { return new CEqStub; },  // VQ16
    [] { return createVQ51StandIn(0); },  // VQ51
    [] { return createVQ51StandIn(1); },  // VQ51X
    [] { return createVQ51StandIn(2); },  // VQ57
    [] { return createVQ51StandIn(3); },  // VQ58
    [] { return createVQ51StandIn(4); },  // VQ51N
    [] { return createVQ51StandIn(5); },  // VQ51NX
    [] { return createVQ51StandIn(6); },  // VQ57N
    [] { return createVQ51StandIn(7); },  // VQ58N
    []() -> CEquipment* { return new CEqStub; },  // VQ70
    []() -> CEquipment* { return new CEqVQ90; },
    []() -> CEquipment* { return new CEqVQ95; },
    []() -> CEquipment* { return new CEqKR77; },
};
}

CEquipment* CreateEquipment(int nEquipmentKind)
{
    if (nEquipmentKind < 0 || nEquipmentKind >= eEquipmentKind_None)
        return nullptr;
    return kCreators[nEquipmentKind]();
}
