// Setting groups whose cache and bodies are the same on several models. A model's nested group
// derives from one of these and adds what is its own (its Load, its commands); the bodies here
// take any driver and its connection id and throw CVqException with their failure text.
#pragma once

#include <windows.h>

#include <vector>

#include "drivers/DriverHelpers.h"
#include "drivers/DriverRows.h"
#include "drivers/RequestRecords.h"
#include "framework/String.h"

class CEquipment;

// The stored setting panels and the store interval.
class CMemoryGroup
{
public:
    // Panel m_nPanel (0-based, below the driver's file count) is numbered from 1 on the instrument.
    int SetRecallPanel(CEquipment* pDriver, int nDeviceId);
    int SetStorePanel(CEquipment* pDriver, int nDeviceId);
    int SetStoreState(CEquipment* pDriver, int nDeviceId);
    int SetStoreInterval(CEquipment* pDriver, int nDeviceId);
    // "h,m,s"; the fields the answer does not reach keep their values.
    int QueryStoreInterval(CEquipment* pDriver, int nDeviceId);
    // The requested fields of the record.
    void CopyTo(MemoryParam& param) const;

    int m_nPanel = 0;
    int m_nStoreState = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
};

// The scaling state and, per element, the VT (PT) ratio, the CT ratio, the scaling factor, the
// current-sensor ratio and a spare.
class CScalingGroup
{
public:
    enum { eElementCount = 3, eValueCount = 5, eKindCount = 4 };

    // The value bits of each kind for element 1; element e is that bit shifted left by e.
    static const UINT kValueBits[eKindCount];

    CScalingGroup();

    // The state, and one value: where several value bits are set, the last in the order of the
    // kinds, then the elements, wins.
    void CopyTo(ScalingParam& param) const;

    // The model's SetScaling: stores the state and each value the record asks for and sends it
    // through the model's group (Group: its SetState and SetValue) as soon as it is stored, the
    // state first, then the values by kind and element. The first failure ends it; it is logged
    // as the driver's and gives 1.
    template <class Group, class Driver>
    static int SendRequested(LPCWSTR pszClass, Group& group, const ScalingParam& param, Driver* pDriver, int nDeviceId);

    // Hook: what else the record says about a value the model's group is about to send; this
    // group takes nothing but the value.
    void TakeValueRequest(const ScalingParam&, int /*nElement*/) {}

    int m_nState;
    double m_dValue[eElementCount][eValueCount];  // [element index][kind]
};

template <class Group, class Driver>
int CScalingGroup::SendRequested(LPCWSTR pszClass, Group& group, const ScalingParam& param, Driver* pDriver,
                                 int nDeviceId)
{
    return RunLogged(pszClass, L"SetScaling", [&] {
        if (param.m_nMask & eScaling_State) {
            group.m_nState = param.m_nState;
            group.SetState(pDriver, nDeviceId);
        }
        for (int nKind = 0; nKind < eKindCount; ++nKind) {
            for (int nElement = 0; nElement < eElementCount; ++nElement) {
                if (!(param.m_nMask & (kValueBits[nKind] << nElement))) continue;
                group.m_dValue[nElement][nKind] = param.m_dValue;
                group.TakeValueRequest(param, nElement);
                group.SetValue(pDriver, nDeviceId, nElement, nKind);
            }
        }
        return 0;
    });
}

// The D/A output: preset, rated integration time and the channels.
class CDAOutputGroup
{
public:
    enum { eChannelCount = 12 };
    struct Channel
    {
        int m_nChannel;  // 0-based
        int m_nItem;     // row of the model's D/A item table
        int m_nElement;
    };

    // The time words, and the item and element of the channel the record names: a channel
    // outside 0..11 throws "GetDAOutput Channel Error" before anything is filled.
    void CopyTo(DAOutputParam& param) const;

    int m_nPreset = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    Channel m_Channel[eChannelCount] = {};
};

// Automatic range, the range rows of the voltage and current input, and whether the current range
// is one of the external sensor's.
class CRangeGroup
{
public:
    // ":INP:CURR:AUTO?" and ":INP:VOLT:AUTO?" into the auto flags.
    int QueryCurrentAuto(CEquipment* pDriver, int nDeviceId);
    int QueryVoltageAuto(CEquipment* pDriver, int nDeviceId);
    // The requested fields, with the short text and unit of the cached rows of the model's
    // tables; a cached row outside its table throws "GetRange Index Error".
    void CopyTo(RangeParam& param, const RangeEntry* pCurrentTable, int nCurrentRows, const RangeEntry* pVoltageTable,
                int nVoltageRows) const;

    int m_nCurrentAuto = 0;
    int m_nCurrentExt = 0;
    int m_nCurrentRange = 0;
    int m_nVoltageAuto = 0;
    int m_nVoltageRange = 0;
};

// The normal and list items whose values the numeric blocks return, and their counts.
class CNumericGroup
{
public:
    enum { eNormalItemCount = 255, eListItemCount = 64 };

    CNumericGroup();

    // ":NUM:NORM:NUM" and ":NUM:LIST:NUM" with the cached counts.
    int SetNormNum(CEquipment* pDriver, int nDeviceId);
    int SetListNum(CEquipment* pDriver, int nDeviceId);
    // A count the instrument answered, held to the size of the item array it indexes; a count
    // outside is logged as the group's.
    static int ClampCount(int nCount, int nLimit, LPCWSTR pszClass, LPCWSTR pszMethod);

    int m_nNormNum = 0;
    int m_nListNum = 0;
    std::vector<NumericItem> m_NormItems;  // item n is entry n - 1
    std::vector<NumericItem> m_ListItems;
};

// The lists that every model with elements builds alike.
// The texts of a table up to nCount, leaving out its empty places.
template <size_t N>
void AppendTexts(std::vector<CString>& list, const CString (&texts)[N], int nCount = static_cast<int>(N))
{
    for (int i = 0; i < nCount && i < static_cast<int>(N); ++i)
        if (!texts[i].IsEmpty()) list.push_back(texts[i]);
}
// "1" .. "N" for the driver's N elements.
void AppendElementNumbers(CEquipment& driver, std::vector<CString>& list);
// "1" .. "N" for the driver's highest harmonic order N.
void AppendOrderNumbers(CEquipment& driver, std::vector<CString>& list);
// "File1" .. "FileN" for the driver's N setup files.
void AppendFileNames(CEquipment& driver, std::vector<CString>& list);
// "U<n>", "I<n>" for each of the driver's elements: the first N element places that are fitted.
void AppendTraceNames(CEquipment& driver, std::vector<CString>& list);
