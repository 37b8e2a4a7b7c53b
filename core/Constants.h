// Shared text constants: file-name parts, model names and the fixed lists that pages, views and
// dialogs show. Lists are indexed by the enumeration named beside them. Read-only after start-up,
// so any thread reads them without a lock.
#pragma once

#include "framework/String.h"

// Language files.
extern const CString kDefaultLanguageFiles[2];  // shipped defaults, in the order they are listed
extern const CString kLanguageNameEnglish;
extern const CString kLanguageNameCustom;
extern const CString kDefaultLanguageSign;

// Values stored beside the ini keys.
extern const CString kIniVersion;                // the only accepted file version
extern const CString kDefaultUser;               // SYSTEM User when missing
extern const CString kDefaultNumericFileName;    // NUMERIC FileName when missing
extern const CString kViewDefaultsFile;          // names no file: view settings read from it are the defaults

// File-name parts.
extern const CString kSettingFileExt;
extern const CString kEquipmentSettingName;
extern const CString kAutoFilePrefix;
extern const CString kScreenFilePrefix;
extern const CString kDemoFileExt;
extern const CString kCsvFileExt;
extern const CString kManualFileNames[6];        // opened as "%s_%s" with the language sign in front

// Instrument identities.
extern const CString kEquipmentModelNames[15];   // index EquipmentKind; 14 is the end mark
extern const CString kVQ16TypeCodes[2];          // found in the identification answer of a VQ16
extern const CString kVQ70TypeCodes[3];          // that of a VQ70 with 1, 2, 3 elements

// Fixed lists.
extern const CString kMeasureViewNames[7];       // index MeasureViewKind
extern const CString kAssistStepNames[6];        // index AssistStep
extern const CString kOnlineButtonTexts[2];      // 0 start, 1 stop
extern const CString kConnectKindNames[5];       // index ConnectKind
extern const CString kConnectStatusTexts[6];     // index = connection result of a driver
extern const CString kBaudRateTexts[4];          // index = baud index
extern const CString kNumericItemCounts[4];      // read as numbers
extern const CString kOnOffTexts[2];             // 0 off, 1 on
extern const CString kWaveTraceNames[6];         // trace c: element c / 2, voltage when c is even
extern const CString kNumericHeaderTexts[9];
extern const CString kHarmonicHeaderTexts[4];
extern const CString kHarmonicPhaseHeaderTexts[4];
extern const CString kOrderHeaderTexts[3];

// Single texts.
extern const CString kNoValueText;               // a measured value that is not a number
extern const CString kOrderTotalText;
extern const CString kOrderDcText;
extern const CString kSigmaText;                 // the sum element as shown
extern const CString kSigmaKeyword;              // the sum element as the instruments write it
extern const CString kHarmonicPfText;
extern const CString kHarmonicPhiText;
extern const CString kTimeFunctionName;
