/*
 * Holds the constant data that the VQ70 driver looks up by position, with no logic of its own.
 * Cached range and function numbers are row positions, and the block bounds of the range group are
 * row numbers too, so inserting or moving a row changes what they mean. A range's value text works
 * both ways: it is put into the set command and parsed to match an answer. The flag bits decide
 * which rows a lookup may take, and the end rows, with flags of 0, fail every such mask test.
 */
#include "drivers/vq70/VQ70Tables.h"

// Rows 0..16 hold at crest factor 3, rows 17..33 at 6; in each half the direct ranges, AUTO, the
// external-sensor ranges and the sensor's AUTO (which carries no AUTO flag).
const RangeEntry kVQ70RangeCurrent[] = {
    {0, 0, L"500mA", L"500.0E-03", L"500", 0.5f, 3, 1, 0x1},
    {1, 1, L"1A", L"1.0E+00", L"1", 1.0f, 1, 1, 0x1},
    {2, 2, L"2A", L"2.0E+00", L"2", 2.0f, 1, 1, 0x1},
    {3, 3, L"5A", L"5.0E+00", L"5", 5.0f, 1, 1, 0x1},
    {4, 4, L"10A", L"10.0E+00", L"10", 10.0f, 1, 1, 0x1},
    {5, 5, L"20A", L"20.0E+00", L"20", 20.0f, 1, 1, 0x1},
    {6, 6, L"40A", L"40.0E+00", L"40", 40.0f, 1, 1, 0x1},
    {7, 7, L"AUTO", L"AUTO", L"AUTO", 40.0f, 1, 1, 0x81},
    {8, 0, L"Ext 50mV", L"50.0E-03", L"50", 0.05f, 6, 1, 0x11},
    {9, 1, L"Ext 100mV", L"100.0E-03", L"100", 0.1f, 6, 1, 0x11},
    {10, 2, L"Ext 200mV", L"200.0E-03", L"200", 0.2f, 6, 1, 0x11},
    {11, 3, L"Ext 500mV", L"500.0E-03", L"500", 0.5f, 6, 1, 0x11},
    {12, 4, L"Ext 1V", L"1.0E+00", L"1", 1.0f, 4, 1, 0x11},
    {13, 5, L"Ext 2V", L"2.0E+00", L"2", 2.0f, 4, 1, 0x11},
    {14, 6, L"Ext 5V", L"5.0E+00", L"5", 5.0f, 4, 1, 0x11},
    {15, 7, L"Ext 10V", L"10.0E+00", L"10", 10.0f, 4, 1, 0x11},
    {16, 8, L"AUTO", L"AUTO", L"AUTO", 10.0f, 4, 1, 0x11},
    {17, 0, L"250mA", L"250.0E-03", L"250", 0.25f, 3, 1, 0x2},
    {18, 1, L"500mA", L"500.0E-03", L"500", 0.5f, 3, 1, 0x2},
    {19, 2, L"1A", L"1.0E+00", L"1", 1.0f, 1, 1, 0x2},
    {20, 3, L"2.5A", L"2.5E+00", L"2.5", 2.5f, 1, 1, 0x2},
    {21, 4, L"5A", L"5.0E+00", L"5", 5.0f, 1, 1, 0x2},
    {22, 5, L"10A", L"10.0E+00", L"10", 10.0f, 1, 1, 0x2},
    {23, 6, L"20A", L"20.0E+00", L"20", 20.0f, 1, 1, 0x2},
    {24, 7, L"AUTO", L"AUTO", L"AUTO", 20.0f, 1, 1, 0x82},
    {25, 0, L"Ext 25mV", L"25.0E-03", L"25", 0.025f, 6, 1, 0x12},
    {26, 1, L"Ext 50mV", L"50.0E-03", L"50", 0.05f, 6, 1, 0x12},
    {27, 2, L"Ext 100mV", L"100.0E-03", L"100", 0.1f, 6, 1, 0x12},
    {28, 3, L"Ext 250mV", L"250.0E-03", L"250", 0.25f, 6, 1, 0x12},
    {29, 4, L"Ext 500mV", L"500.0E-03", L"500", 0.5f, 6, 1, 0x12},
    {30, 5, L"Ext 1V", L"1.0E+00", L"1", 1.0f, 4, 1, 0x12},
    {31, 6, L"Ext 2.5V", L"2.5E+00", L"2.5", 2.5f, 4, 1, 0x12},
    {32, 7, L"Ext 5V", L"5.0E+00", L"5", 5.0f, 4, 1, 0x12},
    {33, 8, L"AUTO", L"AUTO", L"AUTO", 5.0f, 4, 1, 0x12},
    {34, 0, L"", L"", L"", 0.0f, 1, 0, 0x0},
};

// The AUTO rows are shown with this name.
const RangeEntry kVQ70RangeVoltage[] = {
    {0, 0, L"15V", L"15.0E+00", L"15", 15.0f, 4, 0xF, 0x1},
    {1, 1, L"30V", L"30.0E+00", L"30", 30.0f, 4, 0xF, 0x1},
    {2, 2, L"60V", L"60.0E+00", L"60", 60.0f, 4, 0xF, 0x1},
    {3, 3, L"100V", L"100.0E+00", L"100", 100.0f, 4, 0xF, 0x1},
    {4, 4, L"150V", L"150.0E+00", L"150", 150.0f, 4, 0xF, 0x1},
    {5, 5, L"300V", L"300.0E+00", L"300", 300.0f, 4, 0xF, 0x1},
    {6, 6, L"600V", L"600.0E+00", L"600", 600.0f, 4, 0xF, 0x1},
    {7, 7, L"1000V", L"1.0E+03", L"1000", 1000.0f, 4, 0xF, 0x1},
    {8, 8, L"AUTO)", L"AUTO", L"AUTO", 1000.0f, 4, 0xF, 0x81},
    {9, 0, L"7.5V", L"7.5E+00", L"7.5", 7.5f, 4, 0xF, 0x2},
    {10, 1, L"15V", L"15.0E+00", L"15", 15.0f, 4, 0xF, 0x2},
    {11, 2, L"30V", L"30.0E+00", L"30", 30.0f, 4, 0xF, 0x2},
    {12, 3, L"50V", L"50.0E+00", L"50", 50.0f, 4, 0xF, 0x2},
    {13, 4, L"75V", L"75.0E+00", L"75", 75.0f, 4, 0xF, 0x2},
    {14, 5, L"150V", L"150.0E+00", L"150", 150.0f, 4, 0xF, 0x2},
    {15, 6, L"300V", L"300.0E+00", L"300", 300.0f, 4, 0xF, 0x2},
    {16, 7, L"500V", L"500.0E+00", L"500", 500.0f, 4, 0xF, 0x2},
    {17, 8, L"AUTO)", L"AUTO", L"AUTO", 500.0f, 4, 0xF, 0x82},
    {18, 0, L"", L"", L"", 0.0f, 4, 0, 0x0},
};

// Rows with this value carry only the normal bit, 0x20, so a test for the harmonic or the delta
// bit passes them over.
constexpr int N = kVQ70NormalFunction;
// Both bits are set, 0x20 | 0x40 = 0x60, so a row such as U(k) is found by a test for the normal
// bit as well as by one for the harmonic bit. A comparison for equality with either single bit
// would miss it; callers have to mask.
constexpr int H = kVQ70NormalFunction | kVQ70HarmonicFunction;
// Here the sum is 0x20 | 0x80 = 0xA0: the four DeltaFunc rows at the end of the table answer to
// the normal and the delta bit, but not to the harmonic one.
constexpr int D = kVQ70NormalFunction | kVQ70DeltaFunction;

// The row is the function index of the numeric items.
const ItemRow kVQ70FunctionTable[] = {
    {L"Urms", L"URMS", L"V", N},          {L"Umn", L"UMN", L"V", N},
    {L"Udc", L"UDC", L"V", N},            {L"Urmn", L"URMN", L"V", N},
    {L"Uac", L"UAC", L"V", N},            {L"Irms", L"IRMS", L"A", N},
    {L"Imn", L"IMN", L"A", N},            {L"Idc", L"IDC", L"A", N},
    {L"Irmn", L"IRMN", L"A", N},          {L"Iac", L"IAC", L"A", N},
    {L"P", L"P", L"W", N},                {L"S", L"S", L"VA", N},
    {L"Q", L"Q", L"var", N},              {L"PF", L"LAMB", L"", N},
    {L"Phi", L"PHI", L"deg", N},          {L"FreqU", L"FU", L"Hz", N},
    {L"FreqI", L"FI", L"Hz", N},          {L"Uppeak", L"UPP", L"V", N},
    {L"Umpeak", L"UMP", L"V", N},         {L"Ippeak", L"IPP", L"A", N},
    {L"Impeak", L"IMP", L"A", N},         {L"CfU", L"CFU", L"", N},
    {L"CfI", L"CFI", L"", N},             {L"Time", L"TIME", L"", N},
    {L"WP", L"WH", L"Wh", N},             {L"WPp", L"WHP", L"Wh", N},
    {L"WPm", L"WHM", L"Wh", N},           {L"q", L"AH", L"Ah", N},
    {L"qp", L"AHP", L"Ah", N},            {L"qm", L"AHM", L"Ah", N},
    {L"WS", L"WS", L"VAh", N},            {L"WQ", L"WQ", L"varh", N},
    {L"Eta1", L"ETA1", L"%", N},          {L"Eta2", L"ETA2", L"%", N},
    {L"F1", L"F1", L"W", N},              {L"F2", L"F2", L"V", N},
    {L"F3", L"F3", L"A", N},              {L"F4", L"F4", L"W", N},
    {L"F5", L"F5", L"V", N},              {L"F6", L"F6", L"V", N},
    {L"F7", L"F7", L"A", N},              {L"F8", L"F8", L"A", N},
    {L"U(k)", L"UK", L"V", H},            {L"I(k)", L"IK", L"A", H},
    {L"P(k)", L"PK", L"W", H},            {L"S(k)", L"SK", L"VA", H},
    {L"Q(k)", L"QK", L"var", H},          {L"PF(k)", L"LAMBDAK", L"", H},
    {L"Phi(k)", L"PHIK", L"deg", H},      {L"PhiU(k)", L"PHIU", L"deg", H},
    {L"PhiI(k)", L"PHII", L"deg", H},     {L"Uhdf(k)", L"UHDF", L"%", H},
    {L"Ihdf(k)", L"IHDF", L"%", H},       {L"Phdf(k)", L"PHDF", L"%", H},
    {L"Uthd", L"UTHD", L"%", H},          {L"Ithd", L"ITHD", L"%", H},
    {L"Pthd", L"PTHD", L"%", H},          {L"PhiUi_Uj", L"PHI_U1U2", L"deg", H},
    {L"PhiUi_Uk", L"PHI_U1U3", L"deg", H}, {L"PhiUi_Ii", L"PHI_U1I1", L"deg", H},
    {L"PhiUi_Ij", L"PHI_U1I2", L"deg", H}, {L"PhiUi_Ik", L"PHI_U1I3", L"deg", H},
    {L"DeltaFunc1", L"DELTA1", L"V", D},  {L"DeltaFunc2", L"DELTA2", L"V", D},
    {L"DeltaFunc3", L"DELTA3", L"V", D},  {L"DeltaFunc4", L"DELTA4", L"V", D},
};

// GetBarItemList takes names and units from these rows and GetBarScaleDefault copies the rows
// whole. Both walk the table from its start, so entry 3 is PF in either result. Reordering the
// rows moves both lists together, but shifts the meaning of any bar item number kept elsewhere.
const BarScaleRow kVQ70BarScaleTable[] = {
    {0.1, 1000.0, L"U", L"V", 0},      {0.1, 1.0, L"I", L"A", 0},         {0.01, 100.0, L"P", L"W", 0},
    {-1.0, 1.0, L"PF", L"", 1},        {0.0, 360.0, L"PhiU", L"deg", 1}, {0.0, 360.0, L"PhiI", L"deg", 1},
};

// Places without a text are filled with null by the language: six in the first row, four in the
// second, none in the third. In each choice the units add up to the row's element count, as in
// "1P2W,3P3W" with one element and then two. The column is the position GetWiringList hands out,
// so texts have to stay packed to the left, and an eighth choice needs a wider array here and in
// the header.
const wchar_t* const kVQ70WiringChoices[3][7] = {
    {L"1P2W"},
    {L"1P2W,1P2W", L"1P3W", L"3P3W"},
    {L"1P2W,1P2W,1P2W", L"1P2W,1P3W", L"1P2W,3P3W", L"1P3W,1P2W", L"3P3W,1P2W", L"3P4W", L"3V3A"},
};
