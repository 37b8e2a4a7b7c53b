/*
 * Defines the texts that the program shows, compares or builds file names from. The lists are
 * reached by position, so inserting or reordering an entry changes what an existing index means,
 * and the enumeration or code that supplies the index has to move with it. Array sizes are
 * repeated in the header's declarations and must agree with them. Every definition carries
 * VX_BUILT_FIRST, and a new one should too.
 */
#include "core/Constants.h"

#include "core/StartupOrder.h"

VX_BUILT_FIRST const CString kDefaultLanguageFiles[2] = {L"English.lang", L"Japanese.lang"};
VX_BUILT_FIRST const CString kLanguageNameEnglish = L"English";
VX_BUILT_FIRST const CString kLanguageNameCustom = L"Custom";
VX_BUILT_FIRST const CString kDefaultLanguageSign = L"EN";

VX_BUILT_FIRST const CString kIniVersion = L"1.00";
VX_BUILT_FIRST const CString kViewDefaultsFile = L"dummy";
VX_BUILT_FIRST const CString kDefaultUser = L"operation";
VX_BUILT_FIRST const CString kDefaultNumericFileName = L"DEFAULT";

// A dot is not part of these extensions; a name built from one needs it added.
VX_BUILT_FIRST const CString kSettingFileExt = L"cfg";
VX_BUILT_FIRST const CString kEquipmentSettingName = L"EquipmentSetting";
VX_BUILT_FIRST const CString kAutoFilePrefix = L"Auto_";
VX_BUILT_FIRST const CString kScreenFilePrefix = L"Screen_";
VX_BUILT_FIRST const CString kDemoFileExt = L"demo";
VX_BUILT_FIRST const CString kCsvFileExt = L"CSV";
VX_BUILT_FIRST const CString kManualFileNames[6] = {
    L"VoltaryxLite Users Manual.pdf", L"VoltaryxLite Alterations.pdf", L"Getting Started Guide.pdf",
    L"Users Manual.pdf", L"Communication Interface.pdf", L"Demo Manual.pdf",
};

// The end mark is at index 14, so a new model goes in front of it and shifts it together with the
// enumeration.
VX_BUILT_FIRST const CString kEquipmentModelNames[15] = {
    L"VQ14", L"VQ16", L"VQ51", L"VQ51X", L"VQ57", L"VQ58", L"VQ51N", L"VQ51NX",
    L"VQ57N", L"VQ58N", L"VQ70", L"VQ90", L"VQ95", L"KR77", L"##END##",
};
VX_BUILT_FIRST const CString kVQ16TypeCodes[2] = {L"481617", L"481628"};
// Index plus one is the element count: 481942 at index 1 stands for two elements.
VX_BUILT_FIRST const CString kVQ70TypeCodes[3] = {L"481931", L"481942", L"481953"};

VX_BUILT_FIRST const CString kMeasureViewNames[7] = {
    L"Numeric", L"NumericList", L"NumericMatrix", L"Trend", L"Bar", L"Wave", L"All",
};
VX_BUILT_FIRST const CString kAssistStepNames[6] = {L"Connect", L"Setting", L"Measure", L"File", L"Help", L"Exit"};
VX_BUILT_FIRST const CString kOnlineButtonTexts[2] = {L"Start Online Connection", L"Stop Online Connection"};
VX_BUILT_FIRST const CString kConnectKindNames[5] = {L"USB-TMC", L"Ether", L"GPIB", L"RS-232", L"-----"};
VX_BUILT_FIRST const CString kConnectStatusTexts[6] = {
    L"", L"Success", L"Connect Error", L"Load Error", L"Save Error", L"Measure Error",
};
VX_BUILT_FIRST const CString kBaudRateTexts[4] = {L"9600", L"19200", L"38400", L"57600"};
VX_BUILT_FIRST const CString kNumericItemCounts[4] = {L"12", L"24", L"48", L"200"};
VX_BUILT_FIRST const CString kOnOffTexts[2] = {L"OFF", L"ON"};
// Trace 3 has element index 3 / 2 = 1 and is odd, which gives the current of the second element,
// I2.
VX_BUILT_FIRST const CString kWaveTraceNames[6] = {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"};
VX_BUILT_FIRST const CString kNumericHeaderTexts[9] = {
    L"No.", L"Function", L"Element", L"Order", L"VQID", L"Data", L"Max", L"Min", L"Units",
};
VX_BUILT_FIRST const CString kHarmonicHeaderTexts[4] = {L"PLL", L"Freq[Hz]", L"%sthd%s[%%]", L"PF%s(1)"};
// Index 2 takes one string here but two in kHarmonicHeaderTexts, so the format arguments depend on
// which list is in use.
VX_BUILT_FIRST const CString kHarmonicPhaseHeaderTexts[4] = {L"PLL", L"Freq[Hz]", L"Phi%s(1)[deg]", L"PF%s(1)"};
VX_BUILT_FIRST const CString kOrderHeaderTexts[3] = {L"Order", L"%s%s[%s]", L"Hdf[%]"};

VX_BUILT_FIRST const CString kNoValueText = L"---------";
VX_BUILT_FIRST const CString kOrderTotalText = L"Total";
VX_BUILT_FIRST const CString kOrderDcText = L"DC";
VX_BUILT_FIRST const CString kSigmaText = L"SIGMA";
// This is also the start of kSigmaText, so a search for it matches both spellings.
VX_BUILT_FIRST const CString kSigmaKeyword = L"SIGM";
VX_BUILT_FIRST const CString kHarmonicPfText = L"PF(k)";
VX_BUILT_FIRST const CString kHarmonicPhiText = L"Phi(k)";
VX_BUILT_FIRST const CString kTimeFunctionName = L"TIME";
