// Section and key names of every ini-style file the program reads and writes. A reader and the
// writer of a format use the same constant, so a name is spelt identically on both sides.
// A name ending in Fmt holds a "%d" for a number. Some stored names are misspelt ("Fuction",
// "FuctionMode", "FuctionColum%d"); existing files use these spellings, so they must stay.
#pragma once

#include "framework/String.h"

// Program ini.
extern const CString kSectionSystem;
extern const CString kSectionDebug;
extern const CString kSectionEquipment;          // followed by the instrument number 1..4
extern const CString kKeyUser;
extern const CString kKeyVersion;
extern const CString kKeyLogLevel;
extern const CString kKeyConnectMsg;
extern const CString kKeyCreateBinary;
extern const CString kKeyStartDemo;
extern const CString kKeyMeasureWarningRange;
extern const CString kKeyMeasureWarningMessage;
extern const CString kKeyMeasureWarningMessageMask;
extern const CString kKeyGetWaveDataTime;
extern const CString kKeySearchOption;
extern const CString kKeyLanguageFile;
extern const CString kKeyLanguageSelected;
extern const CString kKeyGetWaveType;
extern const CString kKeyEqID;
extern const CString kKeyKind;
extern const CString kKeyEnable;
extern const CString kKeySerial;
extern const CString kKeyModel;
extern const CString kKeyDHCP;
extern const CString kKeyIP;
extern const CString kKeyGpib;
extern const CString kKeyPort;
extern const CString kKeyBaudRate;
extern const CString kKeySimPort;

// Window layout sections.
extern const CString kSectionViewLayoutFmt;
extern const CString kKeyState;
extern const CString kLayoutPlacementKeys[10];   // the window placement words, in stored order
extern const CString kKeyHideView;
extern const CString kLayoutSplitKeys[4];        // first pane x, y; second pane x, y

// Instrument setting file.
extern const CString kKeyConfigType;
extern const CString kKeyEquipmentNum;
extern const CString kKeyComment;
extern const CString kSectionNumericVqid;
extern const CString kSectionTrendVqid;
extern const CString kKeyItemsFmt;
// Per-instrument sections, each followed by the instrument number.
extern const CString kSectionEqVersion;
extern const CString kSectionEqMeasureMode;
extern const CString kSectionEqSetup;
extern const CString kSectionEqAveraging;
extern const CString kSectionEqFilter;
extern const CString kSectionEqScaling;
extern const CString kSectionEqDisplay;
extern const CString kSectionEqMemory;
extern const CString kSectionEqHarmonics;
extern const CString kSectionEqDAOutput;
extern const CString kSectionEqUtility;
extern const CString kSectionEqRange;
extern const CString kSectionEqIntegration;
extern const CString kSectionEqWave;
extern const CString kSectionEqNumeric;
extern const CString kSectionEqNumericList;
extern const CString kKeyEqModel;
extern const CString kKeyEqSerial;
extern const CString kKeyFirmware;
extern const CString kKeyOption;

// View settings.
extern const CString kSectionNumeric;
extern const CString kSectionNumericList;
extern const CString kSectionNumericMatrix;
extern const CString kSectionWave;
extern const CString kSectionTrend;
extern const CString kSectionBar;
extern const CString kSectionFileSetup;
extern const CString kKeyItems;
extern const CString kKeyFont;
extern const CString kKeyTextColor;
extern const CString kKeyBackColor;
extern const CString kKeySavePath;
extern const CString kKeyFileName;
extern const CString kKeyLineCount;
extern const CString kKeyAutoNaming;
extern const CString kKeyAutoSaving;
extern const CString kKeyUpdateRate;
extern const CString kKeyStopTimer;
extern const CString kKeyFuctionMode;
extern const CString kKeyFuctionColumFmt;
extern const CString kKeyElementMode;
extern const CString kKeyElement;
extern const CString kKeyOrderMode;
extern const CString kKeyStartOrder;
extern const CString kKeyEndOrder;
extern const CString kKeyVQIDMode;
extern const CString kKeyVQID;
extern const CString kKeyStartPosition;
extern const CString kKeyColWidthFmt;
extern const CString kKeyListNormalItemFmt;
extern const CString kKeyListHarmonicsItemFmt;
extern const CString kKeyFuction;
extern const CString kKeyAutoRange;
extern const CString kKeyWindows;
extern const CString kKeyGraticule;
extern const CString kKeyYScale;
extern const CString kKeyChFmt;
extern const CString kKeyVQIDFmt;
extern const CString kKeyUpperFmt;
extern const CString kKeyLowerFmt;
extern const CString kKeyPositionFmt;
extern const CString kKeyColorFmt;
extern const CString kKeyWindowFmt;
extern const CString kKeyVZoomFmt;
extern const CString kKeyTraceFmt;
extern const CString kKeyFunctionFmt;
extern const CString kKeyElementFmt;
extern const CString kKeyOrderFmt;
extern const CString kKeyYScaleTypeFmt;
extern const CString kKeyLocation;
extern const CString kKeyColumnWidthFmt;
