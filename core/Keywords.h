// Instrument keywords that the drivers send and compare, with the labels their list operations
// return. A keyword table and its label table share one index. Tables whose rows differ in length
// are padded with empty texts; a list stops or skips at an empty text.
#pragma once

#include "core/Types.h"
#include "framework/String.h"

// Every driver.
extern const CString kOnOffKeywords[2];           // 0 off, 1 on
extern const CString kStatusFilterKeywords[4];    // transition filters of the status registers
extern const CString kDataFormatKeywords[2];      // numeric and waveform data formats
extern const CString kIntegStateKeywords[5];      // answers of the integration state query

// Shared by more than one family.
extern const CString kMeasureModeKeywords[3];     // VQ14 family measure mode, VQ51 family input mode
extern const CString kWiringKeywords[5];          // VQ14 family, VQ70
extern const CString kSyncSourceKeywords[3];      // VQ14 and VQ51 families
extern const CString kUpdateRateLabels[9];        // VQ14 family: first six; VQ51 family: see VQ51UpdateRateCount
extern const CString kAveragingTypeKeywords[2];   // every family
extern const CString kAveragingTypeLabels[2];
extern const CString kAveragingCountKeywords[4];  // VQ14 and VQ51 families; also their labels
extern const CString kThdFormulaKeywords[2];      // VQ51 family, VQ70
extern const CString kScalingKindKeywords[3];     // VQ51 family, VQ70 (per element)

// VQ14 family (VQ14, VQ16).
extern const CString kVQ14UpdateRateKeywords[6];
extern const CString kVQ14SyncSourceLabels[3];
extern const CString kVQ14MathArithmeticKeywords[6];
extern const CString kVQ14MathAverageKeywords[4];
extern const CString kVQ14MathCrestFactorKeywords[6];
extern const CString kVQ14MathTypeKeywords[4];
extern const CString kVQ14ScalingKindKeywords[3];  // per element
extern const CString kVQ14DisplayModeKeywords[3];
extern const CString kVQ14DisplayResolutionKeywords[2];
extern const CString kVQ14ThdFormulaKeywords[2];   // also the labels

// VQ51 family (VQ51, VQ51X, VQ57, VQ58 and their newer editions).
extern const CString kVQ51WiringKeywords[3][4];    // row = element count - 1
extern const CString kVQ51WiringLabels[3][4];
extern const CString kVQ51UpdateRateKeywords[9];
extern const CString kVQ51SyncSourceLabels[3];
extern const CString kVQ51ThdFormulaLabels[2];
extern const CString kIntegModeKeywords[2];

// Number of update rates a VQ51-family model offers: the newer editions add three.
int VQ51UpdateRateCount(EquipmentKind kind);

// VQ70.
extern const CString kVQ70UpdateRateKeywords[6];
extern const CString kVQ70UpdateRateLabels[6];
extern const CString kVQ70SyncSourceKeywords[4];   // synchronisation and PLL source
extern const CString kVQ70SyncSourceLabels[4];
extern const CString kVQ70AveragingCountKeywords[2][7];  // row = averaging type; also the labels
extern const CString kVQ70LineFilterKeywords[3];
extern const CString kVQ70ThdFormulaLabels[2];
