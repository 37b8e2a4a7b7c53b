// Enumerations shared by every subsystem of the program.
#pragma once

// Instrument model; also the index of kEquipmentModelNames.
enum EquipmentKind
{
    eEquipmentKind_VQ14 = 0,
    eEquipmentKind_VQ16 = 1,
    eEquipmentKind_VQ51 = 2,
    eEquipmentKind_VQ51X = 3,
    eEquipmentKind_VQ57 = 4,
    eEquipmentKind_VQ58 = 5,
    eEquipmentKind_VQ51N = 6,
    eEquipmentKind_VQ51NX = 7,
    eEquipmentKind_VQ57N = 8,
    eEquipmentKind_VQ58N = 9,
    eEquipmentKind_VQ70 = 10,
    eEquipmentKind_VQ90 = 11,
    eEquipmentKind_VQ95 = 12,
    eEquipmentKind_KR77 = 13,
    eEquipmentKind_None = 14,
};

// Interface an instrument is reached through; also the index of kConnectKindNames.
enum ConnectKind
{
    eConnectKind_Usb = 0,
    eConnectKind_Ether = 1,
    eConnectKind_Gpib = 2,
    eConnectKind_Rs232 = 3,
    eConnectKind_None = 4,
};

// Measurement view; also the index of kMeasureViewNames and the document template number minus 200.
enum MeasureViewKind
{
    eMeasureViewKind_Numeric = 0,
    eMeasureViewKind_NumericList = 1,
    eMeasureViewKind_NumericMatrix = 2,
    eMeasureViewKind_Trend = 3,
    eMeasureViewKind_Bar = 4,
    eMeasureViewKind_Wave = 5,
    eMeasureViewKind_All = 6,  // the whole screen, for screenshots
};
// The views proper (All is none), and a mask with every one's bit.
constexpr int MEASURE_VIEW_KIND_COUNT = 6;
constexpr int kAllMeasureViewKinds = (1 << MEASURE_VIEW_KIND_COUNT) - 1;

// What the main frame's measurement does.
enum MeasureState
{
    eMeasureState_Idle = 0,
    eMeasureState_Measuring = 1,
    eMeasureState_Stopping = 2,
    eMeasureState_Single = 3,
};

// Integration state of the program: the frame's 0, 4 and 5, and 6 when a running integration
// reached its timer.
enum IntegState
{
    eIntegState_Reset = 0,
    eIntegState_Running = 4,
    eIntegState_Stopped = 5,
    eIntegState_TimerReached = 6,
};

// Step of the assistant; also the index of kAssistStepNames.
enum AssistStep
{
    eAssistStep_Connect = 0,
    eAssistStep_Setting = 1,
    eAssistStep_Measure = 2,
    eAssistStep_File = 3,
    eAssistStep_Help = 4,
    eAssistStep_Exit = 5,
};

// Level of a log line; also the index of kLogLevelNames.
enum LogLevel
{
    eLogLevel_Information = 0,
    eLogLevel_Warning = 1,
    eLogLevel_Error = 2,
    eLogLevel_Fatal = 3,
    eLogLevel_Debug = 4,
};

// Text group of the language tables; also the index of kLanguageGroupNames (a section of a language file).
enum LanguageGroup
{
    eLanguageGroup_Window = 0,
    eLanguageGroup_Assist = 1,
    eLanguageGroup_Connect = 2,
    eLanguageGroup_Setting = 3,
    eLanguageGroup_Measure = 4,
    eLanguageGroup_Toolbar = 5,
    eLanguageGroup_SetupMenu = 6,
    eLanguageGroup_SaveMenu = 7,
    eLanguageGroup_Integration = 8,
    eLanguageGroup_File = 9,
    eLanguageGroup_Exit = 10,
    eLanguageGroup_Help = 11,
    eLanguageGroup_HelpMenu = 12,
    eLanguageGroup_Button = 13,
    eLanguageGroup_Message = 14,
    eLanguageGroup_Language = 15,
    eLanguageGroup_System = 16,
    eLanguageGroup_Manual = 17,
    eLanguageGroup_Demo = 18,
};
