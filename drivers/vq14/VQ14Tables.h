// The constant tables of the VQ14 family (VQ14, VQ16): the display-function tables, the range
// tables with the bounds the range steps keep to, the wiring names and the update-rate values.
#pragma once

#include "drivers/DriverRows.h"

// Display masks of the function tables: the display areas 1..3 and the D/A-capable rows.
constexpr int kVQ14DisplayMasks[3] = {0x1, 0x2, 0x4};
constexpr int kVQ14DAMask = 0x10;

extern const ItemRow kVQ14FunctionTable[19];
extern const ItemRow kVQ14HarmFunctionTable[14];

// Each range table ends with one row that no lookup matches.
extern const RangeEntry kVQ14RangeCurrent[39];
extern const RangeEntry kVQ14RangeVoltage[15];
constexpr int kVQ14RangeCurrentRows = 38;  // without the end row
constexpr int kVQ14RangeVoltageRows = 14;

// The fixed rows a range may step between.
struct RangeBounds
{
    int m_nLowest;
    int m_nHighest;
};

// The range families of the bounds table: the direct current input, the sensor rows of sensor
// option 1 and 2, and the voltage input.
enum RangeFamily
{
    eRangeFamily_Direct,
    eRangeFamily_Sensor1,
    eRangeFamily_Sensor2,
    eRangeFamily_Voltage,
    eRangeFamilyCount,
};

// [crest-factor column: 0 for crest factor 3 and any other value, 1 for 6][family]
extern const RangeBounds kVQ14RangeBounds[2][eRangeFamilyCount];

// A wiring and the element count it needs.
struct WiringRow
{
    const wchar_t* m_pszName;
    int m_nLowestElements;
};

extern const WiringRow kVQ14WiringTable[5];
