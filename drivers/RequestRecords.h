// The request records of the setting groups: one plain record per group, owned by the caller.
// The first word is a mask: a getter fills only the fields whose bit is set, a setter changes and
// sends only those; some bits are actions. Bits no driver knows are ignored. Where several bits
// write one field, the fields are filled in record order and the last one wins.
#pragma once

#include <windows.h>

#include "framework/String.h"

enum SetupMask : UINT
{
    eSetup_MeasureMode = 0x1,
    eSetup_Wiring = 0x2,
    eSetup_UpdateRate = 0x4,   // also m_fUpdateInterval
    eSetup_SyncSource = 0x8,
    eSetup_Math = 0x10,
    eSetup_MathArith = 0x20,   // Get, VQ14 family
    eSetup_MathCfactor = 0x40, // Get, VQ14 family
    eSetup_MathAverage = 0x80, // Get, VQ14 family
    eSetup_MaxHold = 0x100,
};

struct SetupParam
{
    UINT m_nMask = 0;
    int m_nMeasureMode = 0;
    int m_nWiring = 0;
    int m_nUpdateRate = 0;
    float m_fUpdateInterval = 0.0f;  // seconds; 0.0 for the AUTO rate; the setter writes it back too
    int m_nSyncSource = 0;
    int m_nMathArith = 0;
    int m_nMathCfactor = 0;          // 2 x element for the voltage, 2 x element + 1 for the current
    int m_nMath = 0;
    int m_nMathAverage = 0;
    int m_nMaxHold = 0;
};

enum AveragingMask : UINT
{
    eAveraging_State = 0x1,
    eAveraging_Type = 0x2,
    eAveraging_Count = 0x4,
};

struct AveragingParam
{
    UINT m_nMask = 0;
    int m_nState = 0;
    int m_nType = 0;   // 0 linear, 1 exponential
    int m_nCount = 0;  // count index
};

enum FilterMask : UINT
{
    eFilter_Line = 0x1,
    eFilter_Freq = 0x2,
};

struct FilterParam
{
    UINT m_nMask = 0;
    int m_nLineFilter = 0;
    int m_nFreqFilter = 0;
};

// The value bits are shifted left by the element index 0..2; all of them read or write m_dValue.
enum ScalingMask : UINT
{
    eScaling_State = 0x1,
    eScaling_VTRatio = 0x10,
    eScaling_CTRatio = 0x100,
    eScaling_SFRatio = 0x1000,
    eScaling_SCRatio = 0x10000,
};

struct ScalingParam
{
    UINT m_nMask = 0;
    int m_nState = 0;
    double m_dValue = 0.0;
    BYTE m_bAllElements = 0;  // Set, with an element-1 value bit: the value goes to every element
};

// The item bits of display d (0..3) are shifted left by 3 x d.
enum DisplayMask : UINT
{
    eDisplay_Harmonics = 0x1,
    eDisplay_Function = 0x2,
    eDisplay_Element = 0x4,
    eDisplay_Order = 0x8,
    eDisplay_Mode = 0x2000,       // VQ14 family
    eDisplay_Resolution = 0x4000,
};

struct DisplayParam
{
    UINT m_nMask = 0;
    int m_nHarmonics = 0;
    int m_nFunction = 0;
    int m_nElement = 0;
    int m_nOrder = 0;
    int m_nMode = 0;
    int m_nResolution = 0;
};

enum MemoryMask : UINT
{
    eMemory_Panel = 0x1,       // Get: the current panel
    eMemory_Store = 0x2,       // Set: store the settings to panel m_nPanel
    eMemory_Recall = 0x4,      // Set: recall panel m_nPanel, then reload every group
    eMemory_StoreState = 0x8,
    eMemory_Hour = 0x10,       // Set: any interval bit sends all three words
    eMemory_Minute = 0x20,
    eMemory_Second = 0x40,
};

struct MemoryParam
{
    UINT m_nMask = 0;
    int m_nPanel = 0;  // 0-based: the "File%d" number minus 1
    int m_nStoreState = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
};

enum HarmonicsMask : UINT
{
    eHarmonics_Element = 0x1,
    eHarmonics_Order = 0x2,
    eHarmonics_PllSource = 0x4,  // source kind and element together
    eHarmonics_Thd = 0x8,
};

struct HarmonicsParam
{
    UINT m_nMask = 0;
    int m_nElement = 0;
    int m_nOrder = 0;
    int m_nPllSource = 0;
    int m_nPllElement = 0;
    int m_nThd = 0;
};

enum DAOutputMask : UINT
{
    eDAOutput_Preset = 0x1,     // Set
    eDAOutput_PresetAlt = 0x2,  // Set, acts as eDAOutput_Preset
    eDAOutput_Hour = 0x4,       // Set: any time bit sends all three words
    eDAOutput_Minute = 0x8,
    eDAOutput_Second = 0x10,
    eDAOutput_Item = 0x20,      // Set: function and element of channel m_nChannel in one command
    eDAOutput_Function = 0x40,  // Get
    eDAOutput_Element = 0x80,   // Get
};

struct DAOutputParam
{
    UINT m_nMask = 0;
    int m_nPreset = 0;  // 0 normal, 1 integration, 2 none read: nothing is sent
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    int m_nChannel = 0;  // input: 0-based D/A channel
    int m_nFunction = 0; // -1 = OFF
    int m_nElement = 0;
};

enum UtilityMask : UINT
{
    eUtility_CrestFactor = 0x1,
    eUtility_Initialize = 0x2,  // Set: initialise the instrument, then reload every group
};

struct UtilityParam
{
    UINT m_nMask = 0;
    int m_nCrestFactor = 0;  // 3 or 6
    BYTE m_bExpandMode = 0;  // VQ51 family: the "A6" crest-factor mode
    BYTE m_bNEdition = 0;    // Get, VQ51 family: 1 on the N editions
};

enum RangeMask : UINT
{
    eRange_Voltage = 0x1,
    eRange_VoltageAuto = 0x2,
    eRange_Current = 0x4,
    eRange_CurrentExt = 0x8,
    eRange_CurrentAuto = 0x10,
    eRange_VoltageMax = 0x100,    // Set actions on the cached range; 0x100 wins over 0x800
    eRange_VoltageUp = 0x200,     // up and down together cancel
    eRange_VoltageDown = 0x400,
    eRange_VoltageMin = 0x800,
    eRange_CurrentMax = 0x1000,
    eRange_CurrentUp = 0x2000,
    eRange_CurrentDown = 0x4000,
    eRange_CurrentMin = 0x8000,
    eRange_VoltageRead = 0x10000, // VQ51 family: read the range in use back
    eRange_CurrentRead = 0x20000,
};

struct RangeParam
{
    UINT m_nMask = 0;
    int m_nCurrentAuto = 0;
    int m_nCurrentExt = 0;
    int m_nCurrentRange = 0;   // row of the model's current range table
    int m_nVoltageAuto = 0;
    int m_nVoltageRange = 0;   // row of the model's voltage range table
    CString m_strCurrentRange; // Get: short text of the row
    CString m_strVoltageRange;
    int m_nCurrentUnit = 0;    // Get: 1 A, 3 mA, 4 V, 6 mV
    int m_nVoltageUnit = 0;
};

enum NumericMask : UINT
{
    eNumeric_NormalCount = 0x1,
    eNumeric_NormalItem = 0x2,
    eNumeric_ListCount = 0x4,
    eNumeric_ListItem = 0x8,
};

struct NumericParam
{
    UINT m_nMask = 0;
    int m_nCount = 0;
    int m_nIndex = 0;  // input: the item meant
    int m_nFunction = 0;
    int m_nElement = 0;
    int m_nOrder = 0;
};

enum IntegrateMask : UINT
{
    eIntegrate_Mode = 0x1,
    eIntegrate_Timer = 0x2,
    eIntegrate_Start = 0x4,  // Set actions, in this order after mode and timer
    eIntegrate_Stop = 0x8,
    eIntegrate_Reset = 0x10,
    eIntegrate_State = 0x20, // Get: asks the instrument first
};

struct IntegrateParam
{
    UINT m_nMask = 0;
    int m_nMode = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    int m_nState = 0;  // 0 reset, 1 running, 2 stopped, 3 error, 4 timer reached
};

enum InputMask : UINT
{
    eInput_RangeConfig = 0x1,
    eInput_VoltageEnable = 0x2,
    eInput_CurrentEnable = 0x4,
    eInput_ExtEnable = 0x8,
    eInput_VoltageJump = 0x10,
    eInput_CurrentJump = 0x20,
    eInput_ExtJump = 0x40,
};

struct InputParam
{
    UINT m_nMask = 0;
    int m_nRangeConfig = 0;
    int m_nVoltageEnable = 0;  // bit i = entry i of the matching range list
    int m_nCurrentEnable = 0;
    int m_nExtEnable = 0;
    int m_nVoltageJump = 0;
    int m_nCurrentJump = 0;
    int m_nExtJump = 0;
};

enum CommunicateMask : UINT
{
    eCommunicate_Dhcp = 0x1,
    eCommunicate_IpAddress = 0x2,
    eCommunicate_NetMask = 0x4,
    eCommunicate_Gateway = 0x8,
    eCommunicate_GpibAddress = 0x10,
    eCommunicate_BaudRate = 0x20,
    eCommunicate_All = 0x3F,
};

struct CommunicateParam
{
    UINT m_nMask = 0;
    int m_nDhcp = 0;
    int m_nIpAddress = 0;  // first dotted number in the most significant byte
    int m_nNetMask = 0;
    int m_nGateway = 0;
    int m_nGpibAddress = 0;
    int m_nBaudRate = 0;   // baud-rate index
};

enum WaveMask : UINT
{
    eWave_Observe = 0x1,
};

struct WaveParam
{
    UINT m_nMask = 0;
    int m_nObserve = 0;  // observation time; the getter asks the instrument each time
};
