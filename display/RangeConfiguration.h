// The range configuration of an instrument of the VQ51 family: which voltage, direct-input and
// external-sensor current ranges the instrument may use, and the range each of them jumps to on a
// peak over. It reads the Input group when it opens and OK writes it back.
#pragma once

#include <vector>

#include "controls/GroupBoxEx.h"
#include "controls/ListCtrlEx.h"
#include "drivers/DriverRows.h"
#include "drivers/RequestRecords.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"

class CEquipment;

class CRangeConfiguration : public CDialog
{
public:
    // The three range lists.
    enum RangeList
    {
        eList_Voltage = 0,
        eList_Current = 1,  // direct input
        eList_Sensor = 2,   // external sensor
        eList_Count = 3,
    };

    // nFocusList: 1 the voltage list, 2 the direct-input list, 3 the external-sensor list gets the
    // keyboard focus once the dialog shows.
    explicit CRangeConfiguration(int nFocusList, CWnd* pParent = nullptr);

    int m_nFocusList;
    InputParam m_input;
    UtilityParam m_utility;
    int m_nEquipmentKind = -1;  // no instrument looked up yet
    std::vector<RangeEntry> m_ranges[eList_Count];
    DWORD m_dwAllRanges[eList_Count] = {};
    // The direct-input range that protects against overcurrent ("1A" at crest factor 3, "0.5A"
    // at 6); 0 when the list has none.
    DWORD m_dwProtectedRange = 0;
    int m_bRangeConfig = 0;
    CListCtrlEx m_lists[eList_Count];
    CComboBox m_jumpLists[eList_Count];
    CGroupBoxEx m_grpVoltage;
    CGroupBoxEx m_grpCurrent;

    // The message it posts itself once it has started, to put the focus on its list.
    static constexpr UINT kMessageFocusList = WM_USER + 100;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedRangeConfig();
    void OnBnClickedButtonDefault();
    void OnBnClickedOk();
    void OnJumpChanged(UINT nID);
    LRESULT OnListCheckChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnListEditEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusList(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void initializeText();
    void getRangeList();
    void initializeRangeList(int nList);
    void enableControls();
    // Takes a list's check marks as its range mask unless that empties the list or drops the
    // protected range; then shows the stored masks and jumps again.
    void updatePeakOverJumpList(int nList);
    void rebuildJumpList(int nList);
    void showSetting(int nList);
    int& rangeMask(int nList);
    int& jumpRange(int nList);
    CEquipment* lookup(LPCWSTR pszMethod);
};
