/*
 * Turns a kind number into a new driver object through a table of creator functions, with the kind
 * as the index.
 */
#include "config/EquipmentFactory.h"

#include "core/Types.h"
#include "drivers/StubDrivers.h"
#include "drivers/vq14/EqVQ14.h"
#include "drivers/vq51/VQ51Variants.h"
#include "drivers/vq70/EqVQ70.h"

namespace
{
using Creator = CEquipment* (*)();

// Index = EquipmentKind.
const Creator kCreators[eEquipmentKind_None] = {
    []() -> CEquipment* { return new CEqVQ14; },
    []() -> CEquipment* { return new CEqVQ16; },
    []() -> CEquipment* { return new CEqVQ51(0); },  // VQ51
    []() -> CEquipment* { return new CEqVQ51X(1); },  // VQ51X
    []() -> CEquipment* { return new CEqVQ57(2); },  // VQ57
    []() -> CEquipment* { return new CEqVQ58(3); },  // VQ58
    []() -> CEquipment* { return new CEqVQ51(4); },  // VQ51N
    []() -> CEquipment* { return new CEqVQ51X(5); },  // VQ51NX
    []() -> CEquipment* { return new CEqVQ57(6); },  // VQ57N
    []() -> CEquipment* { return new CEqVQ58(7); },  // VQ58N
    []() -> CEquipment* { return new CEqVQ70; },
    []() -> CEquipment* { return new CEqVQ90; },
    []() -> CEquipment* { return new CEqVQ95; },
    []() -> CEquipment* { return new CEqKR77; },
};
}

CEquipment* CreateEquipment(int nEquipmentKind)
{
    // eEquipmentKind_None is also the table's length, so this test keeps the index inside
    // kCreators.
    if (nEquipmentKind < 0 || nEquipmentKind >= eEquipmentKind_None)
        return nullptr;
    // Kind 6 runs the seventh entry and gives CEqVQ51(4). The object comes from plain new, so the
    // caller must delete it.
    return kCreators[nEquipmentKind]();
}
