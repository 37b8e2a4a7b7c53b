// The constant tables of the VQ51 family: ranges, numeric functions, display and D/A items, MATH
// functions, bar-scale defaults and value formats. One copy serves every variant; a row that only
// some models have says so in its model mask (1 VQ51, 2 VQ51X, 4 VQ57, 8 VQ58).
#pragma once

#include "drivers/DriverRows.h"

// Flag bits of the function tables beyond the selection classes and groups.
constexpr int kNoElement = 0x80000;    // the item text carries no element
constexpr int kTakesOrder = 0x100000;  // the function is of one harmonic order

// Selection classes of the function and value-format tables.
constexpr int kClassNormalItem = 0x20;
constexpr int kClassListItem = 0x40;
constexpr int kClassListDistortion = 0x40000;
constexpr int kClassHarmonic = 0x4000 | 0x8000;

// Each range table ends with one row that no lookup matches.
extern const RangeEntry kVQ51RangeCurrent[47];
extern const RangeEntry kVQ51RangeVoltage[15];
constexpr int kVQ51RangeCurrentRows = 46;  // without the end row
constexpr int kVQ51RangeVoltageRows = 14;

extern const ItemRow kVQ51FunctionTable[58];
extern const ItemRow kVQ51ListFunctionTable[8];
// Flags are display masks: bit 1, 2, 4, 8 allow the item on display 1..4.
extern const ItemRow kVQ51DisplayItemTable[25];
extern const ItemRow kVQ51HarmDisplayItemTable[14];
extern const ItemRow kVQ51DAItemTable[19];
extern const MathRow kVQ51MathTable[17];
extern const BarScaleRow kVQ51BarScaleTable[5];

// One row of the value-format table: the formatter picks the rule by the format code.
struct ValueFormatRow
{
    const wchar_t* m_pszName;
    const wchar_t* m_pszUnit;
    int m_nFormat;  // 0 U/I, 2 phase, 3 percent, 4 PF/MATH, 5 frequency, 6 integrated, 7 U range,
                    // 8 I range, 9 integration time, 10 P, 11 S, 12 Q
    int m_nFlags;   // selection classes and the range bits below
};

constexpr int kUseVoltageRange = 0x200000;
constexpr int kUseCurrentRange = 0x400000;
constexpr int kFormatClass23 = 0x800000;
constexpr int kFormatClass24 = 0x1000000;

extern const ValueFormatRow kVQ51ValueFormatTable[69];
