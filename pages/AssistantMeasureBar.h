// The bar view: the harmonic content of the instrument the measurement views show, as up to three
// stacked bar graphs, each one function (U, I, P or a phase angle) of one element over a range of
// harmonic orders. It works on the shown instrument's bar row, which the bar setup dialog edits;
// the graph windows draw the bars, scales and order labels from that row.
//
// A function or element outside the driver's tables draws no bars; a reading without the
// harmonic block (position unset, or the reading too short) leaves the bars as they were.
#pragma once

#include "core/ViewSetting.h"
#include "pages/MeasureGraphView.h"

class CAssistantMeasureBar : public CMeasureGraphView
{
public:
    CAssistantMeasureBar();

    // The number of bar graphs switched on; 1 when none is.
    int getGraphCount();
    // Logarithmic Y scales for U, I and P, linear for the phase angles.
    void resetScaleType();
    // The switched-on entries into the first windows, each with its default scale and the
    // newest harmonic block of its function and element.
    void updateGraph();
    void changeEquipment();
    void OnBnClickedButtonSetup() override;

    int m_bApplied = 0;  // settings were applied from the open setup dialog

protected:
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int lastGraph() override { return getGraphCount() - 1; }
    void exchangeViewSetting(CArchive& ar) override;
    void repairLoadedSetting() override;
    void applyLoadedSetting() override;

private:
    // The shown instrument's bar row; null without a configuration store.
    static BarSetting* shownRow();
    // Layout and drawing after the row changed, and the row's Changed word cleared.
    void takeOverChange();
};
