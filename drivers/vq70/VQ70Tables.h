// The constant tables of the VQ70: ranges, numeric functions, bar-scale defaults and the wiring
// choices by element count.
#pragma once

#include "drivers/DriverRows.h"

// Each range table ends with one row that no lookup matches and no set sends.
extern const RangeEntry kVQ70RangeCurrent[35];
extern const RangeEntry kVQ70RangeVoltage[19];
constexpr int kVQ70RangeCurrentRows = 34;  // without the end row
constexpr int kVQ70RangeVoltageRows = 18;

// Category bits of the function table.
constexpr int kVQ70NormalFunction = 0x20;
constexpr int kVQ70HarmonicFunction = 0x40;
constexpr int kVQ70DeltaFunction = 0x80;

extern const ItemRow kVQ70FunctionTable[66];
extern const BarScaleRow kVQ70BarScaleTable[6];

// A wiring choice names the wiring of each of its units in element order, joined by ",".
extern const wchar_t* const kVQ70WiringChoices[3][7];  // row = element count - 1; padded with null
