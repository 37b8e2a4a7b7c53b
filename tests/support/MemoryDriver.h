// A driver whose instrument is a set of records in memory: every Get hands out the fields the
// test put there, every Set is written down as one line ("SetSetup 0x11f 1 2 3 4 5 6") and can
// be refused. It lets the setting-file code be checked call by call without an instrument.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "drivers/DriverRows.h"
#include "drivers/SharedGroups.h"
#include "drivers/StubDrivers.h"

class MemoryDriver : public CEqStub
{
public:
    MemoryDriver();

    int GetSetup(SetupParam& param) override;
    int GetAveraging(AveragingParam& param) override;
    int GetFilter(FilterParam& param) override;
    int GetScaling(ScalingParam& param) override;
    int GetDisplay(DisplayParam& param, int nItemSet) override;
    int GetMemory(MemoryParam& param) override;
    int GetHarmonics(HarmonicsParam& param) override;
    int GetDAOutput(DAOutputParam& param) override;
    int GetUtility(UtilityParam& param) override;
    int GetRange(RangeParam& param) override;
    int GetNumeric(NumericParam& param) override;
    int GetIntegrate(IntegrateParam& param) override;
    int GetInput(InputParam& param) override;
    int GetWave(WaveParam& param) override;

    int SetSetup(SetupParam& param) override;
    int SetAveraging(AveragingParam& param) override;
    int SetFilter(FilterParam& param) override;
    int SetScaling(ScalingParam& param) override;
    int SetDisplay(DisplayParam& param, int nItemSet) override;
    int SetMemory(MemoryParam& param) override;
    int SetHarmonics(HarmonicsParam& param) override;
    int SetDAOutput(DAOutputParam& param) override;
    int SetUtility(UtilityParam& param) override;
    int SetRange(RangeParam& param) override;
    int SetNumeric(NumericParam& param) override;
    int SetIntegrate(IntegrateParam& param) override;
    int SetInput(InputParam& param) override;
    int SetWave(WaveParam& param) override;

    int TrendToNumeric(int nSlot) override;
    bool HasElement(int nElement) override { return nElement < m_nElements; }
    int GetDAChannelCount() override { return static_cast<int>(m_da.size()); }

    SetupParam m_setup;
    AveragingParam m_averaging;
    FilterParam m_filter;
    int m_nScalingState = 0;
    double m_scaling[CScalingGroup::eKindCount][CScalingGroup::eElementCount] = {};  // VT, CT, SF, SC of elements 1..3
    DisplayParam m_display;
    int m_items[2][4][3] = {};                 // item set, display, function/element/order
    MemoryParam m_memory;
    HarmonicsParam m_harmonics;
    DAOutputParam m_daTime;
    std::vector<std::array<int, 2>> m_da;      // function, element per channel
    UtilityParam m_utility;
    RangeParam m_range;
    InputParam m_input;
    IntegrateParam m_integrate;                // m_nState answers the state query
    WaveParam m_wave;
    std::vector<NumericItem> m_normal;         // normal numeric items
    std::vector<NumericItem> m_list;           // numeric list items
    int m_nElements = 3;

    std::vector<std::string> m_calls;          // every Set, and the trend copy
    int m_nRefuseCall = -1;                    // index in m_calls of the Set that fails

private:
    int record(const char* pszName, UINT nMask, const std::vector<int>& fields, const char* pszExtra = "");
};
