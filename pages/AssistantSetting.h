// The page of the Setting step: reads and changes every setting group of one connected
// instrument (the slot the application names for the Setting step) through its driver. Each
// control sends the one setting it changed; a refused setting is shown again as the driver holds
// it, so that the page always shows what the instrument holds. The range area at the top steps,
// chooses and configures the voltage and current ranges while the auto-range thread is paused.
//
// The assistant destroys the page whenever another step opens: it keeps no state between visits.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "controls/FloatEdit.h"
#include "controls/GroupBoxEx.h"
#include "controls/IconButton.h"
#include "controls/ListCtrlEx.h"
#include "controls/StaticIcon.h"
#include "display/DigitalWindow.h"
#include "drivers/DriverRows.h"
#include "drivers/RequestRecords.h"
#include "framework/CommonControls.h"
#include "framework/Controls.h"
#include "framework/FormView.h"
#include "framework/Gdi.h"
#include "framework/Menu.h"

class CEquipment;
class CVoltaryxApp;

// A range step of the buttons, in the order of their request bits.
enum RangeStep
{
    eRangeStep_Highest = 0,
    eRangeStep_Up = 1,
    eRangeStep_Down = 2,
    eRangeStep_Lowest = 3,
};

// What a step becomes under a range configuration.
struct ConfigRangeChoice
{
    enum Result
    {
        eSend,          // send the range nRange
        eStay,          // the allowed range found is the present one: nothing to send
        eNoneAllowed,   // the configuration allows no range of the list
    };
    Result nResult = eNoneAllowed;
    int nRange = 0;  // running index of the range row
};

// The allowed range a step lands on: the target position (clamped to the list), or the nearest
// allowed one, above it first when stepping up and below it first when stepping down. rows are
// the running indexes of the list in table order; bit i of dwAllowed allows row i.
ConfigRangeChoice ChooseConfigRange(const std::vector<int>& rows, int nPresent, DWORD dwAllowed, RangeStep step);

// The most entries a range menu offers: its commands are 10000 + i (voltage) and 10010 + i
// (current), so the voltage menu stops before the current block starts.
constexpr int kVoltageMenuMax = 10;
constexpr int kCurrentMenuMax = 20;
constexpr UINT kVoltageMenuFirst = 10000;
constexpr UINT kCurrentMenuFirst = 10010;

// The texts and item data of a D/A list row for the driver's function and element positions.
// A position outside its list shows "---" and locks the element cell, as "MATH" and "OFF" do.
struct DARowText
{
    CString strFunction;
    CString strElement;
    DWORD dwItemData = 0;
};
DARowText MakeDARowText(const std::vector<CString>& items, const std::vector<CString>& elements, int nFunction,
                        int nElementPosition);

// What decides which controls of the page are enabled.
struct SettingEnableFacts
{
    bool bElement2 = false;      // the instrument has element 2
    bool bElement3 = false;
    int nDisplayCount = 0;
    bool bHarmonics = false;
    bool bDAOutput = false;
    bool bExternalSensor = false;
    int nScalingAll[4] = {};     // Each (0) or All (1) of the VT, CT, scaling-factor, sensor rows
    int nDisplayMode = 0;        // 0 normal, 1 harmonics
    int nFunctionA = -1;         // selection of area A's function list
};
// Every control the page ever enables or disables, with its state for the facts.
std::vector<std::pair<int, bool>> SettingEnableStates(const SettingEnableFacts& facts);

class CAssistantSetting : public CFormView
{
public:
    // Construction
    CAssistantSetting();
    ~CAssistantSetting() override;

    // The pause of the auto-range thread around a range command: polled every 10 ms for at most
    // this long.
    static constexpr DWORD kAutoRangePauseMs = 2000;

    // Operations of the page
    void initializeText();
    void initializeControl(bool bKeepCrestFactor);
    void initializeControl_Function();
    void initializeControl_DAOutput();
    void enableControl();
    void changeEquipment(int nSlot);

    // Setting groups.
    void changeMeasureMode();
    void updateSetup(UINT nMask);
    void updateAveraging(UINT nMask);
    void updateFilter(UINT nMask);
    bool updateScaling(UINT nMask, bool bCheckOnly);
    bool updateMemory(UINT nMask);
    void updateHarmonics(UINT nMask);
    void updateUtility(UINT nMask);
    void resetSetup(CEquipment* pDriver);
    void resetAveraging(CEquipment* pDriver);
    void resetFilter(CEquipment* pDriver);
    void resetScaling(CEquipment* pDriver);
    void resetMemory(CEquipment* pDriver);
    void resetHarmonics(CEquipment* pDriver);
    void resetUtility(CEquipment* pDriver);

    // Display items and D/A output.
    void updateDisplay(UINT nMask);
    void resetDisplay(UINT nMask, CEquipment* pDriver);
    void updateDAOutput(UINT nMask, int nRow);
    void resetDAOutput(CEquipment* pDriver);

    // Ranges.
    void updateVoltageRange(UINT nMask, int nValue);
    void updateCurrentRange(UINT nMask, int nValue);
    bool checkVoltageConfigRange(RangeParam& request, int& nValue);
    bool checkCurrentConfigRange(RangeParam& request, int& nValue);
    void updateAutoRange();
    void resetRange(CEquipment* pDriver);
    void openRangeConfiguration(int nKind);
    // Fills the voltage or current range menu and the range values behind its entries; false
    // without a driver.
    bool buildRangeMenu(CMenu& menu, bool bCurrent);

    // Overridables
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Writing the members into the controls makes the edits report changes the user did not make:
    // m_bFilling tells the change handlers so.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE) override;

    // Handlers
    void OnBnClickedMeasureMode();
    void OnSelchangeWiring() { updateSetup(eSetup_Wiring); }
    void OnSelchangeUpdateRate() { updateSetup(eSetup_UpdateRate); }
    void OnSelchangeSync() { updateSetup(eSetup_SyncSource); }
    void OnSelchangeMath() { updateSetup(eSetup_Math); }
    void OnBnClickedMaxHold() { updateSetup(eSetup_MaxHold); }
    void OnBnClickedAveraging() { updateAveraging(eAveraging_State); }
    void OnSelchangeAvgType() { updateAveraging(eAveraging_Type); }
    void OnSelchangeAvgCount() { updateAveraging(eAveraging_Count); }
    void OnBnClickedLineFilter() { updateFilter(eFilter_Line); }
    void OnBnClickedFreqFilter() { updateFilter(eFilter_Freq); }
    void OnBnClickedScaling() { updateScaling(eScaling_State, false); }
    void OnScalingEditChange(UINT nID);
    void OnScalingEditKillFocus(UINT nID);
    void OnBnClickedScalingAll();
    void OnBnClickedSave();
    void OnBnClickedLoad();
    void OnSelchangeMaxOrder() { updateHarmonics(eHarmonics_Order); }
    void OnSelchangePll() { updateHarmonics(eHarmonics_PllSource); }
    void OnSelchangeThd() { updateHarmonics(eHarmonics_Thd); }
    void OnBnClickedCrestFactor(UINT nID);
    void OnBnClickedInitialize();
    void OnBnClickedDisplayMode();
    void OnSelchangeDisplay(UINT nID);
    void OnBnClickedResolution() { updateDisplay(eDisplay_Resolution); }
    void OnBnClickedPresetNormal();
    void OnBnClickedPresetIntegrate();
    void OnRatedTimeChange(UINT nID);
    void OnRatedTimeKillFocus(UINT nID);
    void OnBnClickedRangeStep(UINT nID);
    void OnBnClickedButtonMenu();
    void OnBnClickedButtonMenu2();
    void OnBnClickedCheckVolauto();
    void OnBnClickedCheckCurauto();
    void OnBnClickedCheckExtsensor();
    void OnBnClickedVoltageConfig() { openRangeConfiguration(1); }
    void OnBnClickedCurrentConfig() { openRangeConfiguration(2); }

    // Members, in the order the page keeps them.
    CDigitalWindow m_wndDigital[2];  // [0] voltage range, [1] current range
    int m_nEquipment = 0;
    std::vector<int> m_vecVoltageRange;
    std::vector<int> m_vecCurrentRange;
    int m_nScalingEdit = 12;         // the scaling edit changed since it got the focus; 12 none
    int m_bRatedTimeCommitted = 1;   // 0 while a rated-time change waits to be sent
    HBRUSH m_hCtlBrush = nullptr;
    BYTE m_bRatedTimeWarned = 0;
    BYTE m_bScalingWarned = 0;
    std::vector<CString> m_vecColumnTitle;
    BYTE m_bBusy = 0;                // Initialize Settings runs: mouse input is swallowed
    BYTE m_bFilling = 0;             // the members are being written into the controls
    CStaticIcon m_wndCaption[12];
    CGroupBoxEx m_grpFrame[15];
    CIconButton m_btnRange[10];

    int m_nMeasureMode = 0;
    int m_nMaxHold = 1;
    int m_nAveraging = 0;
    int m_nLineFilter = 0;
    int m_nFreqFilter = 0;
    int m_nScaling = 0;
    int m_nScalingAll[4] = {};
    int m_nDisplayMode = 0;
    int m_nResolution = 0;
    int m_nCrestFactor = 0;
    CString m_strVTRatio[3];
    CString m_strCTRatio[3];
    CString m_strScalingFactor[3];
    CString m_strSensorRatio[3];
    int m_bVoltageAuto = 0;
    int m_bExtSensor = 0;
    int m_bCurrentAuto = 0;
    int m_nRatedHour = 1;
    int m_nRatedMinute = 0;
    int m_nRatedSecond = 0;

    CComboBox m_cmbWiring;
    CComboBox m_cmbUpdateRate;
    CComboBox m_cmbSyncSrc;
    CComboBox m_cmbMath;
    CComboBox m_cmbAvgType;
    CComboBox m_cmbAvgCount;
    CComboBox m_cmbFunction[4];
    CComboBox m_cmbElement[4];
    CComboBox m_cmbOrder[4];  // only the first, area A's, is on the page
    CComboBox m_cmbFile;
    CComboBox m_cmbMaxOrder;
    CComboBox m_cmbPllSource;
    CComboBox m_cmbThdFormula;
    CListCtrlEx m_listDAOutput;
    CSpinButtonCtrl m_spinRated[3];
    CFloatEdit m_editScaling[12];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static CVoltaryxApp& app();
    // The shown slot's driver, or null after the log line naming the method.
    CEquipment* lookup(LPCWSTR pszMethod);
    // The same for the guarded operations: without a driver the user exception ends them.
    CEquipment* requireDriver(LPCWSTR pszMethod);
    // Runs an operation between the page's exception guards; false when it was ended by one.
    bool guarded(LPCWSTR pszMethod, const std::function<void()>& operation);

    // A group's re-read: its show operation between the exception guards, then the members
    // into the controls.
    void resetGroup(LPCWSTR pszMethod, void (CAssistantSetting::*pfnShow)(CEquipment*), CEquipment* pDriver);
    // The start of every setting change: the controls into the members and the driver.
    CEquipment* beginChange(LPCWSTR pszMethod);
    // Each group read from the driver into the members and lists.
    void showSetup(CEquipment* pDriver);
    void showAveraging(CEquipment* pDriver);
    void showFilter(CEquipment* pDriver);
    void showMemory(CEquipment* pDriver);
    void showHarmonics(CEquipment* pDriver);
    void showCrestFactor(CEquipment* pDriver);
    // The scaling state and the texts of the present elements, read from the driver.
    void readScaling(CEquipment* pDriver);
    // Selects the MATH entry of the driver's current position in list 1050.
    void selectMath(CEquipment* pDriver);
    void readDisplayArea(CEquipment* pDriver, int nArea);
    void readCrestFactor(const UtilityParam& utility);
    void layoutCrestFactor(bool bCF6A);
    // The readouts and the three range check boxes from the Range group.
    void showRange(const RangeParam& range);
    void showVoltageReadout(const RangeParam& range);
    void showCurrentReadout(const RangeParam& range);
    // Both range commands: the pause of the auto-range thread, the configuration check, the
    // send and the re-read.
    void updateRange(bool bCurrent, UINT nMask, int nValue);
    bool checkConfigRange(bool bCurrent, RangeParam& request, int& nValue);
    bool pauseAutoRange();
    void resumeAutoRange();
    void setRangeCheck(UINT nMask, LPCWSTR pszMethod);
    CString scalingText(int k) const;
    CString& scalingText(int k);
    // The D/A item names and the element names with sigma; either list empty ends the operation
    // (the user exception).
    void daLists(CEquipment* pDriver, std::vector<CString>& items, std::vector<CString>& elements);
    // Each channel's row from the driver: inserted, or the rows there rewritten.
    void showDARows(CEquipment* pDriver, bool bInsert);
    // Drops the mouse input queued for the page while it was busy.
    void swallowQueuedMouse();
};
