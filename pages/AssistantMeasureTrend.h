// The trend view: up to 14 measured items (the instruments' numeric items 201 to 214) over the
// last 100 updates, in up to six stacked graph windows. One trend row serves every instrument;
// each trace names the instrument that computes it. Every data notice appends the newest value of
// every trace to its queue in the window that draws it.
//
// A trace whose instrument has no reading, or whose reading lacks the item (position unset,
// reading too short), appends the instruments' no-data value 9.91E+37, which the automatic scale
// ignores. Its ranges are the master instrument's then, never another trace's.
#pragma once

#include <utility>
#include <vector>

#include "core/EquipmentParam.h"
#include "core/ViewSetting.h"
#include "drivers/DriverRows.h"
#include "pages/MeasureGraphView.h"

class CMeasure;

// What the view keeps of one instrument slot, read once when it opens.
struct TrendEquipment
{
    bool m_bValid = false;  // the slot has an instrument with a driver
    EquipmentParam m_Param;
    std::vector<ItemRow> m_Functions;
    std::vector<CString> m_Elements;
    std::vector<CString> m_Orders;
};

// The ranges a trace's scale texts are formatted with.
struct TrendRanges
{
    float m_fVoltage = 0.0f;
    float m_fCurrent = 0.0f;
    int m_nExternal = 0;
};

// The master's ranges from its Range group: the listed range whose table row is the set one,
// 0 when the set row is not listed.
TrendRanges TrendDefaultRanges(CEquipment* pDriver);

class CAssistantMeasureTrend : public CMeasureGraphView
{
public:
    static constexpr size_t kQueueLength = 100;
    static constexpr float kNoData = 9.91e37f;

    CAssistantMeasureTrend();

    void loadEquipmentList();
    // bNewData: a data notice; one point is appended to every trace.
    void updateGraph(bool bNewData);
    // A continuous start, or a state other than the last, empties the trend.
    void clearTrendData(int nState);
    void OnBnClickedButtonSetup() override;

    std::vector<std::pair<float, float>> m_MinMax;  // (maximum, minimum) per trace since the reset
    int m_nMeasureState = 0;
    int m_bApplied = 0;
    TrendEquipment m_Equipment[VIEW_SLOT_COUNT];

protected:
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int lastGraph() override;
    void exchangeViewSetting(CArchive& ar) override;
    void repairLoadedSetting() override;
    void applyLoadedSetting() override;

private:
    static TrendSetting* trendRow();
    // The value trace i plots from its instrument's reading; false when the reading lacks it.
    bool traceValue(int nTrace, int nSlot, const CMeasure& measure, const CMeasureData& record, float& fValue) const;
};
