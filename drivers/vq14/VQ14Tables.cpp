/*
 * Holds the constant data the VQ14 drivers look up: display functions with their masks, current
 * and voltage ranges, the rows a range may step between, and the elements each wiring needs. The
 * tables depend on each other, because kVQ14RangeBounds stores row numbers of the two range
 * tables, so inserting or moving a range row means correcting the bounds as well. The header
 * declares every array with a fixed size, so a new row also changes the size there and, for the
 * ranges, the row-count constant.
 */
#include "drivers/vq14/VQ14Tables.h"

// Mask bits: 1, 2, 4 the display areas, 0x10 D/A-capable, 0x20 every row but the order.
const ItemRow kVQ14FunctionTable[] = {
    {L"V", L"V", L"V", 0x37},       {L"A", L"A", L"A", 0x37},       {L"W", L"W", L"W", 0x37},
    {L"VA", L"VA", L"VA", 0x31},    {L"var", L"VAR", L"var", 0x31}, {L"PF", L"PF", L"", 0x32},
    {L"deg", L"DEGR", L"", 0x32},   {L"VHz", L"VHZ", L"Hz", 0x34},  {L"AHz", L"AHZ", L"Hz", 0x34},
    {L"Wh", L"WH", L"Wh", 0x34},    {L"Wh+", L"WHP", L"Wh", 0x34},  {L"WH-", L"WHM", L"Wh", 0x34},
    {L"Ah", L"AH", L"Ah", 0x34},    {L"Ah+", L"AHP", L"Ah", 0x34},  {L"Ah-", L"AHM", L"Ah", 0x34},
    {L"Vpk", L"VPK", L"V", 0x34},   {L"Apk", L"APK", L"A", 0x34},   {L"TIME", L"TIME", L"", 0x21},
    {L"MATH", L"MATH", L"", 0x34},
};

// No row here has bit 0x10, so kVQ14DAMask selects nothing from this table. 0x27 is 0x20 + 4 + 2 +
// 1, which puts V, A and W in all three display areas, while 0x22 limits a row to the second.
// Order has only 0x01, so a search with 0x20 passes over it.
const ItemRow kVQ14HarmFunctionTable[] = {
    {L"V", L"V", L"V", 0x27},         {L"A", L"A", L"A", 0x27},         {L"W", L"W", L"W", 0x27},
    {L"PF", L"PF", L"", 0x22},        {L"VHz", L"VHZ", L"Hz", 0x24},    {L"AHz", L"AHZ", L"Hz", 0x24},
    {L"VTHD", L"VTHD", L"%", 0x22},   {L"ATHD", L"ATHD", L"%", 0x22},   {L"VCON", L"VCON", L"%", 0x22},
    {L"ACON", L"ACON", L"%", 0x22},   {L"WCON", L"WCON", L"%", 0x22},   {L"Vdeg", L"VDEG", L"", 0x22},
    {L"Adeg", L"ADEG", L"", 0x22},    {L"Order", L"ORD", L"", 0x01},
};

// The first column repeats the row number; the second restarts at 0 in each block. Flag 0x01 marks
// the crest factor 3 rows and 0x02 the crest factor 6 rows, whose ranges are half as large: row 0
// is 5 mA, row 19 is 2.5 mA. Texts repeat across the halves, "5 mA" being row 0 and row 20, so a
// lookup needs the crest factor bit too. AUTO adds 0x80 and carries the value of the largest
// direct range, so 20 A fits both row 11 and row 12.
const RangeEntry kVQ14RangeCurrent[] = {
    {0, 0, L"5 mA", L"0.005E+00", L"5", 0.005f, 3, 1, 0x01},
    {1, 1, L"10 mA", L"0.010E+00", L"10", 0.01f, 3, 1, 0x01},
    {2, 2, L"20 mA", L"0.020E+00", L"20", 0.02f, 3, 1, 0x01},
    {3, 3, L"50 mA", L"0.050E+00", L"50", 0.05f, 3, 1, 0x01},
    {4, 4, L"100mA", L"0.100E+00", L"100", 0.1f, 3, 1, 0x01},
    {5, 5, L"200mA", L"0.200E+00", L"200", 0.2f, 3, 1, 0x01},
    {6, 6, L"0.5A", L"0.500E+00", L"0.5", 0.5f, 1, 1, 0x01},
    {7, 7, L"1A", L"1.000E+00", L"1", 1.0f, 1, 1, 0x01},
    {8, 8, L"2A", L"2.000E+00", L"2", 2.0f, 1, 1, 0x01},
    {9, 9, L"5A", L"5.000E+00", L"5", 5.0f, 1, 1, 0x01},
    {10, 10, L"10A", L"10.000E+00", L"10", 10.0f, 1, 1, 0x01},
    {11, 11, L"20A", L"20.000E+00", L"20", 20.0f, 1, 1, 0x01},
    {12, 12, L"AUTO", L"AUTO", L"AUTO", 20.0f, 1, 1, 0x81},
    {13, 0, L"Ext 50mV", L"50.0E-03", L"50", 0.05f, 6, 1, 0x21},
    {14, 1, L"Ext 100mV", L"100.0E-03", L"100", 0.1f, 6, 1, 0x21},
    {15, 2, L"Ext 200mV", L"200.0E-03", L"200", 0.2f, 6, 1, 0x21},
    {16, 0, L"Ext 2.5V", L"2.5E+00", L"2.5", 2.5f, 4, 1, 0x11},
    {17, 1, L"Ext 5V", L"5.0E+00", L"5", 5.0f, 4, 1, 0x11},
    {18, 2, L"Ext 10V", L"10.0E+00", L"10", 10.0f, 4, 1, 0x11},
    {19, 0, L"2.5 mA", L"2.5E-03", L"2.5", 0.0025f, 3, 1, 0x02},
    {20, 1, L"5 mA", L"0.005E+00", L"5", 0.005f, 3, 1, 0x02},
    {21, 2, L"10 mA", L"0.010E+00", L"10", 0.01f, 3, 1, 0x02},
    {22, 3, L"25 mA", L"0.025E+00", L"25", 0.025f, 3, 1, 0x02},
    {23, 4, L"50 mA", L"0.050E+00", L"50", 0.05f, 3, 1, 0x02},
    {24, 5, L"100 mA", L"0.100E+00", L"100", 0.1f, 3, 1, 0x02},
    {25, 6, L"250 mA", L"0.250E+00", L"250", 0.25f, 3, 1, 0x02},
    {26, 7, L"0.5A", L"0.5E+00", L"0.5", 0.5f, 1, 1, 0x02},
    {27, 8, L"1A", L"1.0E+00", L"1", 1.0f, 1, 1, 0x02},
    {28, 9, L"2.5A", L"2.5E+00", L"2.5", 2.5f, 1, 1, 0x02},
    {29, 10, L"5A", L"5.0E+00", L"5", 5.0f, 1, 1, 0x02},
    {30, 11, L"10A", L"10.0E+00", L"10", 10.0f, 1, 1, 0x02},
    {31, 12, L"AUTO", L"AUTO", L"AUTO", 10.0f, 1, 1, 0x82},
    {32, 0, L"Ext 25mV", L"25.0E-03", L"25", 0.025f, 6, 1, 0x22},
    {33, 1, L"Ext 50mV", L"50.0E-03", L"50", 0.05f, 6, 1, 0x22},
    {34, 2, L"Ext 100mV", L"100.0E-03", L"100", 0.1f, 6, 1, 0x22},
    {35, 0, L"Ext 1.25V", L"1.25E+00", L"1.25", 1.25f, 4, 1, 0x12},
    {36, 1, L"Ext 2.5V", L"2.5E+00", L"2.5", 2.5f, 4, 1, 0x12},
    {37, 2, L"Ext 5V", L"5.0E+00", L"5", 5.0f, 4, 1, 0x12},
    {38, 0, L"", L"", L"", 0.0f, 1, 0, 0x0},  // end row: no lookup matches it
};

// Both AUTO rows are named "AUTO)": the name is shown as it stands.
const RangeEntry kVQ14RangeVoltage[] = {
    {0, 0, L"15 V", L"15.0E+00", L"15", 15.0f, 4, 15, 0x01},
    {1, 1, L"30 V", L"30.0E+00", L"30", 30.0f, 4, 15, 0x01},
    {2, 2, L"60 V", L"60.0E+00", L"60", 60.0f, 4, 15, 0x01},
    {3, 3, L"150 V", L"150.0E+00", L"150", 150.0f, 4, 15, 0x01},
    {4, 4, L"300 V", L"300.0E+00", L"300", 300.0f, 4, 15, 0x01},
    {5, 5, L"600 V", L"600.0E+00", L"600", 600.0f, 4, 15, 0x01},
    {6, 6, L"AUTO)", L"AUTO", L"AUTO", 600.0f, 4, 15, 0x81},
    {7, 0, L"7.5 V", L"7.5E+00", L"7.5", 7.5f, 4, 15, 0x02},
    {8, 1, L"15 V", L"15.0E+00", L"15", 15.0f, 4, 15, 0x02},
    {9, 2, L"30 V", L"30.0E+00", L"30", 30.0f, 4, 15, 0x02},
    {10, 3, L"75 V", L"75.0E+00", L"75", 75.0f, 4, 15, 0x02},
    {11, 4, L"150 V", L"150.0E+00", L"150", 150.0f, 4, 15, 0x02},
    {12, 5, L"300 V", L"300.0E+00", L"300", 300.0f, 4, 15, 0x02},
    {13, 6, L"AUTO)", L"AUTO", L"AUTO", 300.0f, 4, 15, 0x82},
    {14, 0, L"", L"", L"", 0.0f, 4, 0, 0x0},  // end row: no lookup matches it
};

// Both bounds are inclusive row numbers: the first three columns point into the current table, the
// last into the voltage table. The AUTO rows 12 and 31, and 6 and 13 for voltage, lie outside the
// bounds. Columns follow RangeFamily, so sensor option 1 comes before option 2 although its rows
// come later. Crest factor 6 with option 1 gives {35, 37}, from Ext 1.25V to Ext 5V.
const RangeBounds kVQ14RangeBounds[2][eRangeFamilyCount] = {
    {{0, 11}, {16, 18}, {13, 15}, {0, 5}},     // crest factor 3
    {{19, 30}, {35, 37}, {32, 34}, {7, 12}},   // crest factor 6
};

// The number is a minimum: two elements are enough for the first three wirings, while 3P4W and
// 3V3A need three.
const WiringRow kVQ14WiringTable[] = {
    {L"1P2W", 1}, {L"1P3W", 2}, {L"3P3W", 2}, {L"3P4W", 3}, {L"3V3A", 3},
};
