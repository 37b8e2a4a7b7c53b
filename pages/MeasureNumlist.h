// The numeric list view: two panes of the split frame that show the harmonic analysis of the
// instrument the measurement views show, for the list function and element of its NUMERICLIST
// row. The head pane shows the PLL source, its frequency, the THD (or the fundamental phase
// angle) and the fundamental power factor; the item pane one row per order ("Total", 1 .. the
// highest order). The head pane runs the setup dialog and tells the item pane what to do.
#pragma once

#include <vector>

#include "core/ViewSetting.h"
#include "display/NumericListSetupDlg.h"
#include "pages/MeasureListView.h"

// What a pane reads from the shown instrument's driver and NUMERICLIST row. A function choice
// beyond the four the view knows counts as U, an element choice beyond element 3 as element 1;
// an element the instrument lacks is not present and shows no values.
struct NumlistChoice
{
    int m_nFunction = 0;         // 0 U, 1 I, 2 P, 3 PhiU and PhiI
    int m_nElement = 0;          // 0..2 elements 1..3
    bool m_bElementPresent = false;
    CString m_strElement;        // its name, "---------" when not present
    std::vector<CString> m_names;
    std::vector<CString> m_units;
};
NumlistChoice ReadNumlistChoice(CEquipment& driver, const NumericListSetting& row);

// The shared part of the two panes: the slot's row, the guard of a driver with the harmonics
// option.
template <class Base>
class CNumlistPane : public Base
{
public:
    using Base::Base;

protected:
    NumericListSetting& listRow(int nSlot);
    NumericListSetting& shownListRow() { return listRow(this->shownSlot()); }
    ListRowFields rowFields(int nSlot) override;
    int& changedWord() override { return shownListRow().m_bChanged; }
    void initializeText() override;
    // The shown slot's driver when it has the harmonics option; null otherwise (a failed lookup
    // logged).
    CEquipment* harmonicsDriver(LPCWSTR pszMethod) const;
    void copyFirstRow() override;
};

class CMeasureNumlistHead : public CNumlistPane<CMeasureSetupView<NumericListSetting, CNumericListSetupDlg>>
{
public:
    CMeasureNumlistHead();

protected:
    int& refitFlag() override;
    void createList() override;
    void updateItemList() override;
    void applySetting() override;
    void changeLanguage() override;
    NumericListSetting& shownRow() override { return shownListRow(); }
    void setRefitFlags(NumericListSetting& row) override;
    void notifyPartner(int nAction) override;
    // The pane's row of the splitter takes the height that shows the list's header and row whole,
    // whatever the font height and whether the columns need a scroll bar. Posted, since the pane
    // is sized from inside the splitter's own layout, which must not run again from there.
    void listLaidOut() override;
    bool onViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    void fitPaneHeight();

    static constexpr UINT kMessageFitPane = WM_APP + 1;
    bool m_bFitPosted = false;
};

class CMeasureNumlistItem : public CNumlistPane<CMeasureListView>
{
public:
    CMeasureNumlistItem();

    std::vector<CString> m_ColumnTitles;  // "Order" in the current language, "Hdf[%]"

protected:
    void initializeText() override;
    int& refitFlag() override;
    void createList() override;
    void updateItemList() override;
    void applySetting() override;
    void changeLanguage() override;
    bool onViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
};
