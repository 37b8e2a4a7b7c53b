// What the trend, bar and wave views share: a form whose hidden static 1163 marks the area of a
// stack of graph windows, the layout of that stack, the answers every measurement view gives to
// the frame (step change, language, screenshot, setup request, stored settings), and the stored
// settings record's fields exchanged in one routine for both directions.
#pragma once

#include <windows.h>

#include <vector>

#include "display/GraphWindow.h"
#include "framework/Archive.h"
#include "framework/FormView.h"

class CEquipment;

// The rectangles of nCount graph windows stacked in rcArea: each takes an equal share of its
// height (integer division) and leaves 3 pixels free below it.
std::vector<CRect> StackedGraphRects(const CRect& rcArea, int nCount);

class CMeasureGraphView : public CFormView
{
public:
    // The graph windows are created with the identifiers nGraphId + 0 .. + nGraphCount - 1.
    CMeasureGraphView(UINT nIDTemplate, int nViewKind, UINT nTitleText, UINT nGraphId, int nGraphCount);

    // Shows graph windows 0..nLast over the area of control 1163, hides the others (which keep
    // their traces and data).
    void layoutGraph(int nLast);
    // The screen capture of the view's child frame.
    void saveViewScreen();

    CGraphWindow m_Graph[GRAPH_WINDOW_MAX];
    const int m_nGraphCount;

protected:
    // The form's update, the title, scale-to-fit and the hidden graph windows.
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

    // The last graph window the view's settings show.
    virtual int lastGraph() = 0;
    virtual void OnBnClickedButtonSetup() = 0;
    // The stored settings record in the archive's direction; an archive error ends it by its
    // exception. After a load, even one cut short, the settings are repaired; only a whole
    // record is then applied (layout and drawing).
    virtual void exchangeViewSetting(CArchive& ar) = 0;
    virtual void repairLoadedSetting() = 0;
    virtual void applyLoadedSetting() = 0;

    // Whether the main frame measures continuously (no setup dialog then).
    static bool isMeasuring();
    // The view settings and the slot the measurement views show; null without a configuration
    // store or for a slot outside 0..3.
    static ViewSetting* shownViewSetting(int& nSlot);
    // One field of a stored record, in the archive's direction.
    template <class T>
    static void exchangeField(CArchive& ar, T& value)
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }

    const int m_nViewKind;
    const UINT m_nTitleText;

private:
    void setTitle();
    // Stores or loads the record; an archive error is dropped, and a load cut short is repaired
    // but not applied.
    void storeOrLoadViewSetting(CArchive* pArchive, bool bLoad);
    CRect graphArea();

    const UINT m_nGraphId;
    bool m_bGraphsCreated = false;
};
