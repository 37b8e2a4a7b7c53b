/*
 * Holds the texts that stand for numbered instrument choices, and a function that tells how much
 * of the VQ51 rate list applies to a model. A text's position is its number, so inserting or
 * swapping entries in one table shifts it against its partner table. The arrays are built at the
 * early start-up priority, ready for globals that use them during their own construction. The
 * header must stay included: without its extern declarations these const arrays would have
 * internal linkage.
 */
#include "core/Keywords.h"

#include "core/StartupOrder.h"

VX_BUILT_FIRST const CString kOnOffKeywords[2] = {L"OFF", L"ON"};
VX_BUILT_FIRST const CString kStatusFilterKeywords[4] = {L"RISE", L"FALL", L"BOTH", L"NEV"};
VX_BUILT_FIRST const CString kDataFormatKeywords[2] = {L"ASC", L"FLO"};
VX_BUILT_FIRST const CString kIntegStateKeywords[5] = {L"RES", L"STAR", L"STOP", L"ERR", L"TIM"};

VX_BUILT_FIRST const CString kMeasureModeKeywords[3] = {L"RMS", L"VME", L"DC"};
VX_BUILT_FIRST const CString kWiringKeywords[5] = {L"P1W2", L"P1W3", L"P3W3", L"P3W4", L"V3A3"};
VX_BUILT_FIRST const CString kSyncSourceKeywords[3] = {L"VOLT", L"CURR", L"OFF"};
// Index 3 is "1 Sec" here and 1.00E+00 in the VQ14 and VQ51 rate keywords; the last three entries
// have partners in the VQ51 table only.
VX_BUILT_FIRST const CString kUpdateRateLabels[9] = {
    L"100 mSec", L"250 mSec", L"500 mSec", L"1 Sec", L"2 Sec", L"5 Sec", L"10 Sec", L"20 Sec", L"Auto",
};
// "Exponetial" is shown and stored in this spelling.
VX_BUILT_FIRST const CString kAveragingTypeKeywords[2] = {L"LIN", L"EXP"};
VX_BUILT_FIRST const CString kAveragingTypeLabels[2] = {L"Linear", L"Exponetial"};
VX_BUILT_FIRST const CString kAveragingCountKeywords[4] = {L"8", L"16", L"32", L"64"};
VX_BUILT_FIRST const CString kThdFormulaKeywords[2] = {L"TOT", L"FUND"};
VX_BUILT_FIRST const CString kScalingKindKeywords[3] = {L"VT", L"CT", L"SFAC"};

VX_BUILT_FIRST const CString kVQ14UpdateRateKeywords[6] = {
    L"0.10E+00", L"0.25E+00", L"0.50E+00", L"1.00E+00", L"2.00E+00", L"5.00E+00",
};
VX_BUILT_FIRST const CString kVQ14SyncSourceLabels[3] = {L"V", L"A", L"OFF"};
VX_BUILT_FIRST const CString kVQ14MathArithmeticKeywords[6] = {L"ADD", L"SUB", L"MUL", L"DIV", L"DIVA", L"DIVB"};
VX_BUILT_FIRST const CString kVQ14MathAverageKeywords[4] = {L"W,1", L"W,2", L"W,3", L"W,SIGM"};
VX_BUILT_FIRST const CString kVQ14MathCrestFactorKeywords[6] = {L"V,1", L"A,1", L"V,2", L"A,2", L"V,3", L"A,3"};
VX_BUILT_FIRST const CString kVQ14MathTypeKeywords[4] = {L"EFF", L"CFAC", L"ARIT", L"AVER"};
VX_BUILT_FIRST const CString kVQ14ScalingKindKeywords[3] = {L"PT", L"CT", L"SFAC"};
VX_BUILT_FIRST const CString kVQ14DisplayModeKeywords[3] = {L"VAL", L"RANG", L"ESC"};
VX_BUILT_FIRST const CString kVQ14DisplayResolutionKeywords[2] = {L"HIGH", L"LOW"};
VX_BUILT_FIRST const CString kVQ14ThdFormulaKeywords[2] = {L"IEC", L"CSA"};

// Columns count per row, so an index from here does not fit kWiringKeywords: P1W3 is column 0 for
// two or three elements but index 1 there.
VX_BUILT_FIRST const CString kVQ51WiringKeywords[3][4] = {
    {L"P1W2", L"", L"", L""},
    {L"P1W3", L"P3W3", L"", L""},
    {L"P1W3", L"P3W3", L"P3W4", L"V3A3"},
};
VX_BUILT_FIRST const CString kVQ51WiringLabels[3][4] = {
    {L"1P2W", L"", L"", L""},
    {L"1P3W", L"3P3W", L"", L""},
    {L"1P3W", L"3P3W", L"3P4W", L"3V3A"},
};
VX_BUILT_FIRST const CString kVQ51UpdateRateKeywords[9] = {
    L"100.0E-03", L"250.0E-03", L"500.0E-03", L"1.00E+00", L"2.00E+00", L"5.00E+00",
    L"10.00E+00", L"20.00E+00", L"AUTO",
};
VX_BUILT_FIRST const CString kVQ51SyncSourceLabels[3] = {L"Voltage", L"Current", L"OFF"};
VX_BUILT_FIRST const CString kVQ51ThdFormulaLabels[2] = {L"1/Total", L"1/Fundamental"};
VX_BUILT_FIRST const CString kIntegModeKeywords[2] = {L"NORM", L"CONT"};

// Relies on VQ51N to VQ58N being consecutive in EquipmentKind (6 to 9). VQ57N (8) gives 9, up to
// "Auto"; VQ58 (5) gives 6, ending at "5 Sec", as does a kind outside the family.
int VQ51UpdateRateCount(EquipmentKind kind)
{
    return kind >= eEquipmentKind_VQ51N && kind <= eEquipmentKind_VQ58N ? 9 : 6;
}

// The second rate is 200 ms where kUpdateRateLabels has 250 ms, hence the separate labels.
VX_BUILT_FIRST const CString kVQ70UpdateRateKeywords[6] = {
    L"100.0E-03", L"200.0E-03", L"500.0E-03", L"1.0E+00", L"2.0E+00", L"5.0E+00",
};
VX_BUILT_FIRST const CString kVQ70UpdateRateLabels[6] = {
    L"100 mSec", L"200 mSec", L"500 mSec", L"1 Sec", L"2 Sec", L"5 Sec",
};
VX_BUILT_FIRST const CString kVQ70SyncSourceKeywords[4] = {L"U", L"I", L"EXT", L"NONE"};
VX_BUILT_FIRST const CString kVQ70SyncSourceLabels[4] = {L"U", L"I", L"Ext Clk", L"NONE"};
// The same index means another count in each row: 8 is index 0 in row 0 (LIN) but index 2 in row 1
// (EXP).
VX_BUILT_FIRST const CString kVQ70AveragingCountKeywords[2][7] = {
    {L"8", L"16", L"32", L"64", L"", L"", L""},
    {L"2", L"4", L"8", L"16", L"32", L"64", L""},
};
VX_BUILT_FIRST const CString kVQ70LineFilterKeywords[3] = {L"OFF", L"500.0E+00", L"5.5E+03"};
VX_BUILT_FIRST const CString kVQ70ThdFormulaLabels[2] = {L"Total", L"Fundamental"};
