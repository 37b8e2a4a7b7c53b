// The numeric view: up to 200 numeric items of the connected instruments, one row each (number,
// function, element, order, instrument, newest value, maximum and minimum of the run, unit), and
// above them the controls that save the values into CSV files (off, at every update or a custom
// interval until a stop timer, or one row per "Exec" with a comment).
//
// The view keeps the vocabularies of every instrument slot (the cells use those of slot 0 for all
// rows), the items of every instrument as last read, and the state of the run's CSV files. Items
// are laid out from the setup sheet's item page or edited in place in the list; each write also
// records the item's instrument in the configuration store's item map, which gives the rows their
// instrument. A row whose instrument cell names no instrument with a driver serves none: its
// values read "---------" and edits of it are ignored.
#pragma once

#include <functional>
#include <vector>

#include "controls/MenuButton.h"
#include "controls/SetupListCtrl.h"
#include "core/EquipmentParam.h"
#include "core/ViewSetting.h"
#include "drivers/DriverRows.h"
#include "drivers/RequestRecords.h"
#include "framework/Controls.h"
#include "framework/FormView.h"

class CArchive;
class CVoltaryxApp;
class CEquipment;
class CMeasure;
class CMeasureData;

constexpr int NUMERIC_VIEW_SLOTS = 4;
constexpr int NUMERIC_VIEW_COLUMNS = 9;

// The columns of the item list.
enum NumericColumn
{
    eNumericColumn_No,
    eNumericColumn_Function,
    eNumericColumn_Element,
    eNumericColumn_Order,
    eNumericColumn_VQID,
    eNumericColumn_Data,
    eNumericColumn_Max,
    eNumericColumn_Min,
    eNumericColumn_Units,
};

// The saving modes of the NUMERIC row and the view's combo.
enum NumericSaving
{
    eNumericSaving_Off = 0,
    eNumericSaving_Auto = 1,
    eNumericSaving_Manual = 2,
};
constexpr int NUMERIC_INTERVAL_CUSTOM = 1;  // interval mode: a row per custom interval

// Category bits of the normal numeric functions.
constexpr int NUMERIC_FUNCTION_CATEGORY = 0x20;
constexpr int NUMERIC_NO_ELEMENT = 0x80000;
constexpr int NUMERIC_HAS_ORDER = 0x100000;

// The vocabularies of one instrument slot.
struct NumericEquipmentInfo
{
    bool m_bValid = false;               // the slot has an instrument with a driver
    EquipmentParam m_Equipment;          // its entry; the driver is the view's way to it
    std::vector<ItemRow> m_vecFunction;  // normal numeric functions (category 0x20)
    std::vector<CString> m_vecElementName;    // "1".. with "SIGMA"
    std::vector<CString> m_vecElementNumber;  // "1", "2", "3" of the elements present
    std::vector<CString> m_vecOrder;          // "Total" first
};

// The number of rows an item-count index gives (12, 24, 48, 200); an index outside 0..3 counts as
// the nearest one.
int NumericItemCount(int nItemIndex);

// The stored record of the view (14 little-endian words): item count index, font, text colour,
// background colour and the ten column widths. Loading clamps the item count index to 0..3 and
// repairs an older font value; the other words are taken as they are.
void StoreNumericViewRecord(CArchive& ar, const ViewSetting& row);
void LoadNumericViewRecord(CArchive& ar, ViewSetting& row);

class CAssistantMeasureNumeric : public CFormView
{
public:
    // Construction
    CAssistantMeasureNumeric();
    ~CAssistantMeasureNumeric() override;

    // Operations of the view
    void initializeView();
    void initializeEquipment();
    void initializeControl();
    void initializeColumn();
    void initializeText();
    void enableControl();
    void showControl();
    void loadSetting();
    bool saveSetting();
    // Rebuilds every row (-1) or refreshes one.
    void updateList(int nRow);
    void updateData(int nElapsedMs, int nCount);
    void openSetupSheet();
    void applySetting(bool bKeepItems);
    void readColumnWidth();
    void applyColumnWidth();
    void storeViewSetting(CArchive* pArchive);
    void loadViewSetting(CArchive* pArchive);
    void saveScreen();
    void stopMeasure();
    // The value text of an item of slot nSlot in a reading's context (the element filled here).
    CString formatValue(int nSlot, float fValue, ValueFormatItem context);

    // CSV saving (AssistantMeasureNumericSave.cpp)
    bool prepareMeasure();
    void autoSaveFile(int nElapsedMs, int nCount);
    CString headerLine();
    bool checkExistingFile(const CString& strFolder, const CString& strName);

    // Items of the instruments (AssistantMeasureNumericItems.cpp)
    void applyItemSetting();
    void readNumericItems();
    void restoreNumericItems();
    void initializeSelectData();
    static void listNotify(CSetupListCtrl* pList, UINT nMessage, WPARAM wParam, LPARAM lParam);

    // What a row shows and serves
    // The slot a row serves by its instrument cell, -1 when the cell names no slot with a driver.
    int rowSlot(int nRow);
    // The driver of a valid slot, else null.
    CEquipment* slotDriver(int nSlot) const;
    // The value text of row nRow from a slot's newest reading: the item's value, or the reading
    // figures of the diagnostic rows in maintenance mode. False, with kNoValueText, when the slot
    // has no reading that holds the item. pMax and pMin, when given, get the run's maximum and
    // minimum texts (kNoValueText without one).
    bool rowValue(int nRow, int nSlot, CString& strData, CString* pMax, CString* pMin);

    // Overridables
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers
    void OnNumericDetail();
    void OnNumericItemSetting();
    void OnCbnSelchangeComboSaving();
    void OnCbnSelchangeComboInterval();
    void OnEnChangeEditInterval(UINT nId);
    void OnEnChangeEditStopTimer(UINT nId);
    void OnEnKillfocusTimer(UINT nId);
    void OnBnClickedButtonExec();

    NumericEquipmentInfo m_EquipmentInfo[NUMERIC_VIEW_SLOTS];
    std::vector<NumericParam> m_NumericItems[NUMERIC_VIEW_SLOTS];
    std::vector<CString> m_ColumnTitles;
    SetupParam m_SetupParam;
    ViewSetting m_Backup;
    int m_nApplyFlags = 0;

    // Exchanged with the controls.
    int m_nSavingMode = 0;
    int m_nIntervalMode = 0;
    int m_nIntervalHour = 0;
    int m_nIntervalMinute = 0;
    int m_nIntervalSecond = 2;
    int m_nStopHour = 0;
    int m_nStopMinute = 0;
    int m_nStopSecond = 0;
    int m_nValidStopHour = 0;
    int m_nValidStopMinute = 0;
    int m_nValidStopSecond = 0;
    CString m_strComment;
    int m_nStoreNo = 0;

    // The run's CSV files.
    CString m_strFilePath;
    CString m_strBasePath;
    SYSTEMTIME m_tmStart = {};
    int m_nNextSaveTime = 0;

    bool m_bInitialized = false;
    bool m_bWriting = false;  // the view writes its controls: their change notices are its own
    CMenuButton m_btnMenu;
    CSetupListCtrl m_listItem;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

    // The application object and the NUMERIC row.
    static CVoltaryxApp& app();
    static ViewSetting& numericRow();
    // Normal item nIndex of a driver with the item count (function, element, order -1 at or past
    // the count); all -1 without a driver.
    static NumericParam readItem(CEquipment* pDriver, int nIndex);
    // The number of instrument slots of the equipment table the views walk (at most four).
    static int equipmentTableSize();

private:
    // The item count of the NUMERIC row as rows.
    int itemCount() const;
    // The measurement object of a slot, null without a main frame.
    CMeasure* measureOf(int nSlot) const;
    bool isMeasuring() const;
    // The value context of a slot's newest reading for row nRow.
    ValueFormatItem valueContext(const CMeasureData& reading, const CMeasure& measure, int nRow) const;
    bool readControls();
    void writeControls();
    // Reads the controls; a choice whose reading failed goes back to what it was.
    void readChoice(int& nChoice);
    // Calls fn for every slot of the equipment table that has a driver.
    void forEachDriver(const std::function<void(int, CEquipment*)>& fn) const;
    void setFrameIcon(UINT nIcon);
    // The cells of a row from the instrument's item.
    void fillRow(int nRow, bool bInsert, const RangeParam& range);
};

// The numeric view that is open, for the list's callback; null when none is.
extern CAssistantMeasureNumeric* g_pNumericView;
