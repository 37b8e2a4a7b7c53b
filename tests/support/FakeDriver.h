// A driver whose answers the test chooses: the lists, ranges and scaling that the view settings,
// the range helpers, the graphs and the setup dialogs ask of an instrument. Its lists look like a
// three-element VQ51 with harmonics until a test changes them.
#pragma once

#include <array>
#include <vector>

#include "drivers/Equipment.h"

class FakeDriver : public CEquipment
{
public:
    FakeDriver();

    int m_nElements = 3;
    bool m_bHarmonics = true;
    int m_nMaxOrder = 50;
    std::vector<ItemRow> m_functions;
    std::vector<CString> m_barNames;
    std::vector<CString> m_barUnits;
    std::vector<BarScaleRow> m_barScales;
    std::vector<int> m_trendSlots;  // TrendToNumeric calls
    std::vector<std::array<int, 4>> m_trendParams;  // ResetTrendParam calls: trace, function, element, order
    RangeParam m_range;
    SetupParam m_setup;
    std::vector<RangeEntry> m_voltageRanges;
    std::vector<RangeEntry> m_currentRanges;
    std::vector<RangeEntry> m_sensorRanges;
    int m_nScalingState = 0;
    double m_dScaling[4][3] = {};  // VT ratio, CT ratio, scaling factor, sensor ratio per element

    bool HasElement(int nElement) override { return nElement >= 0 && nElement < m_nElements; }
    bool HasHarmonics() override { return m_bHarmonics; }
    void GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask) override;
    void GetBarItemList(std::vector<CString>& names, std::vector<CString>& units) override;
    void GetBarScaleDefault(std::vector<BarScaleRow>& rows) override;
    // "1".."3" of the present elements, then "SIGMA" when asked and there are several.
    void GetElementList(std::vector<CString>& list, int nWithSum) override;
    int GetListIndexElement(int nPosition) override { return nPosition; }
    int GetElementListIndex(int nElement) override { return nElement; }
    // "Total" first when asked, then "1" .. m_nMaxOrder.
    void GetOrderList(std::vector<CString>& list, int nWithTotal) override;
    int TrendToNumeric(int nSlot) override;
    int ResetTrendParam(int nTrace, int nFunction, int nElementPosition, int nOrder) override;
    int GetSetup(SetupParam& param) override;
    int GetRange(RangeParam& param) override;
    int GetScaling(ScalingParam& param) override;
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override;
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal) override;
};
