/*
 * Shows the configured numeric items as list rows with their value, maximum and minimum, and lets
 * the user choose how readings are saved and when saving stops. Settings live in one shared view
 * row: loadSetting copies it into the members, writeControls and readControls move members to and
 * from the dialog, and saveSetting checks them before writing the row back. Work arrives through
 * private messages in WindowProc, where updateData refreshes the readings and applySetting
 * rebuilds the list after a setup change. The stop timer is held twice, because the displayed
 * fields count down during measurement while the m_nValidStop members keep the configured time.
 */
#include "pages/AssistantMeasureNumeric.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "config/ViewRepair.h"
#include "core/Constants.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "display/DialogText.h"
#include "display/TimeFields.h"
#include "display/NumericSetupSheet.h"
#include "drivers/Equipment.h"
#include "framework/Archive.h"
#include "framework/DataExchange.h"
#include "framework/Exceptions.h"
#include "framework/Module.h"
#include "measure/Measure.h"
#include "pages/PageParts.h"
#include "pages/ViewValues.h"
#include "resources/controls/ControlsResource.h"
#include "resources/pages/NumericResource.h"
#include "resources/resource.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"
#include "shell/VoltaryxDoc.h"

// The view registered last. initializeEquipment sets it, and it is cleared in OnDestroy or the
// destructor, so it can be null.
CAssistantMeasureNumeric* g_pNumericView = nullptr;

namespace
{

const wchar_t kClassName[] = L"CAssistantMeasureNumeric";
constexpr UINT kMessageIntervalOutOfRange = 20003;
constexpr UINT kMessageStopTimerOutOfRange = 20004;
constexpr UINT kMessageResetIntegration = 603;
constexpr UINT kTitleText = 10030;
constexpr UINT_PTR kIconTimer = 1;
constexpr UINT_PTR kStopTimerTimer = 2;
constexpr UINT kStopTimerDelayMs = 10;
constexpr DWORD kAllColumns = 0xFFFFFFFF;
constexpr DWORD kElementColumnBit = 1u << 2;
constexpr DWORD kOrderColumnBit = 1u << 3;
// Bits 5, 6 and 7, handed to the list in initializeColumn.
constexpr DWORD kNumberColumns = 0xE0;

// Cell kinds of the nine columns.
const int kColumnKinds[NUMERIC_VIEW_COLUMNS] = {2, 10, 11, 13, 3, 15, 16, 17, 18};

// {control, MEASURE text}: rows of the list are the column titles in order, rows of the combos
// their entries.
const DialogTextRow kNumericTextTable[] = {
    {IDC_NUMERIC_COMMENT_LABEL, eLanguageGroup_Measure, 145},
    {IDC_NUMERIC_EXEC, eLanguageGroup_Measure, 120},
    {IDC_NUMERIC_SAVING, eLanguageGroup_Measure, 138},
    {IDC_NUMERIC_SAVING, eLanguageGroup_Measure, 139},
    {IDC_NUMERIC_SAVING, eLanguageGroup_Measure, 140},
    {IDC_NUMERIC_INTERVAL, eLanguageGroup_Measure, 142},
    {IDC_NUMERIC_INTERVAL, eLanguageGroup_Measure, 143},
    {IDC_NUMERIC_STOP_LABEL, eLanguageGroup_Measure, 144},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 121},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 122},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 123},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 124},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 125},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 126},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 127},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 128},
    {IDC_NUMERIC_LIST, eLanguageGroup_Measure, 129},
};

// The interval and stop-timer group, hidden in manual saving; and the manual-saving controls.
const int kTimerControls[] = {
    IDC_NUMERIC_INTERVAL,       IDC_NUMERIC_HOUR,          IDC_NUMERIC_MINUTE,         IDC_NUMERIC_SECOND,
    IDC_NUMERIC_SPIN_HOUR,      IDC_NUMERIC_SPIN_MINUTE,   IDC_NUMERIC_SPIN_SECOND,    IDC_NUMERIC_COLON1,
    IDC_NUMERIC_COLON2,         IDC_NUMERIC_STOP_LABEL,    IDC_NUMERIC_STOP_HOUR,      IDC_NUMERIC_STOP_MINUTE,
    IDC_NUMERIC_STOP_SECOND,    IDC_NUMERIC_SPIN_STOP_HOUR, IDC_NUMERIC_SPIN_STOP_MINUTE,
    IDC_NUMERIC_SPIN_STOP_SECOND, IDC_NUMERIC_STOP_COLON1, IDC_NUMERIC_STOP_COLON2,
};
const int kManualControls[] = {IDC_NUMERIC_EXEC, IDC_NUMERIC_STORE_NO, IDC_NUMERIC_COMMENT_LABEL,
                               IDC_NUMERIC_COMMENT};
// These need the custom interval choice as well as a saving mode, so enableControl treats them
// apart from the stop fields.
const int kIntervalEdits[] = {IDC_NUMERIC_HOUR, IDC_NUMERIC_MINUTE, IDC_NUMERIC_SECOND,
                              IDC_NUMERIC_SPIN_HOUR, IDC_NUMERIC_SPIN_MINUTE, IDC_NUMERIC_SPIN_SECOND};
// Enabled whenever a saving mode is selected outside measurement, whatever the interval choice.
const int kStopEdits[] = {IDC_NUMERIC_STOP_HOUR, IDC_NUMERIC_STOP_MINUTE, IDC_NUMERIC_STOP_SECOND,
                          IDC_NUMERIC_SPIN_STOP_HOUR, IDC_NUMERIC_SPIN_STOP_MINUTE, IDC_NUMERIC_SPIN_STOP_SECOND};

// The reading figures the diagnostic rows show in maintenance mode.
const wchar_t kIntervalRow[] = L"Uppeak";
const wchar_t kMaskRow[] = L"Umpeak";
const wchar_t kWaitRow[] = L"Ippeak";
const wchar_t kCurrentRangeFunction[] = L"Irange";
const wchar_t kExternalSensorUnit[] = L"V";

// Does no range check itself; callers compare the total with the limits. 1 h, 2 min, 5 s gives (60
// + 2) * 60 + 5 = 3725.
int secondsOf(int nHour, int nMinute, int nSecond)
{
    return (nHour * 60 + nMinute) * 60 + nSecond;
}

// The inverse of secondsOf for totals that are not negative: 3725 gives 3725 / 3600 = 1 h, 125 /
// 60 = 2 min and 3725 % 60 = 5 s.
void splitSeconds(int nSeconds, int& nHour, int& nMinute, int& nSecond)
{
    nHour = nSeconds / 3600;
    nMinute = nSeconds % 3600 / 60;
    nSecond = nSeconds % 60;
}

CString numberText(int nNumber)
{
    CString strText;
    strText.Format(L"%d", nNumber);
    return strText;
}

// A field of hours, minutes or seconds read without prompting: false when it is not a number in
// its range.
bool quietField(const CWnd& view, int nId, int nMax, int& nValue)
{
    // The field is read as unsigned, so a minus sign, an empty field or other text clears bNumber
    // instead of yielding a number.
    BOOL bNumber = FALSE;
    const UINT nRead = view.GetDlgItemInt(nId, &bNumber, FALSE);
    // nValue is left untouched on failure, so a caller can keep its previous value.
    if (!bNumber || nRead > static_cast<UINT>(nMax))
        return false;
    nValue = static_cast<int>(nRead);
    return true;
}

// The three fields from nFirst on as seconds; false when one cannot be read.
bool quietSeconds(const CWnd& view, int nHourId, int nMinuteId, int nSecondId, int& nSeconds)
{
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    // The total is written only after all three fields pass, so a half-typed time never reaches
    // nSeconds.
    if (!quietField(view, nHourId, kSavingTimeMaxHours, nHour) ||
        !quietField(view, nMinuteId, kTimeFieldMaxMinutes, nMinute) ||
        !quietField(view, nSecondId, kTimeFieldMaxMinutes, nSecond))
        return false;
    nSeconds = secondsOf(nHour, nMinute, nSecond);
    return true;
}

// LR_SHARED leaves ownership of the icon with the system: callers must not destroy the handle, and
// repeated loads of the same icon and size do not pile up.
HICON loadIcon(UINT nIcon, int nSize)
{
    return static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIcon), IMAGE_ICON, nSize, nSize, LR_SHARED));
}

} // namespace

// The setting is an index into a table of texts, not the count itself. The index is clamped to the
// table first, so a stray stored value still picks an existing entry, whose text is then parsed.
int NumericItemCount(int nItemIndex)
{
    const int nIndex = std::clamp(nItemIndex, 0, static_cast<int>(std::size(kNumericItemCounts)) - 1);
    return _wtoi(kNumericItemCounts[nIndex]);
}

// The order and number of these values are the stored format. LoadNumericViewRecord must read them
// in the same sequence, so a change here needs the matching change there.
void StoreNumericViewRecord(CArchive& ar, const ViewSetting& row)
{
    ar << row.m_nItems << row.m_nFont << row.m_nTextColor << row.m_nBackColor;
    for (int nWidth : row.m_nColWidth)
        ar << nWidth;
}

void LoadNumericViewRecord(CArchive& ar, ViewSetting& row)
{
    // Each word goes into the row as soon as it is read, so that a record cut short keeps what
    // came before the cut.
    ar >> row.m_nItems;
    // Repaired right after the read rather than at the end, because an exception from a later read
    // would skip a final repair and leave a bad index in the row.
    row.m_nItems = std::clamp(row.m_nItems, 0, static_cast<int>(std::size(kNumericItemCounts)) - 1);
    ar >> row.m_nFont;
    row.m_nFont = RepairViewFont(row.m_nFont);
    ar >> row.m_nTextColor >> row.m_nBackColor;
    for (int& nWidth : row.m_nColWidth)
        ar >> nWidth;
}

CAssistantMeasureNumeric::CAssistantMeasureNumeric() : CFormView(IDD_MEASURE_NUMERIC) {}

// Dereferences without a check, so the shell application object must exist before any method of
// this view runs.
CVoltaryxApp& CAssistantMeasureNumeric::app()
{
    return *VxGetShellApp();
}

ViewSetting& CAssistantMeasureNumeric::numericRow()
{
    return app().m_ConfigData.m_ViewSetting;
}

// Fetches the function, element and order configured for one item. They start at -1, so without a
// driver the result names no function, which fillRow recognises and shows as placeholders.
NumericParam CAssistantMeasureNumeric::readItem(CEquipment* pDriver, int nIndex)
{
    NumericParam item;
    item.m_nMask = eNumeric_NormalCount | eNumeric_NormalItem;
    item.m_nIndex = nIndex;
    item.m_nFunction = item.m_nElement = item.m_nOrder = -1;
    if (pDriver != nullptr)
        pDriver->GetNumeric(item);
    return item;
}

// The equipment map may hold more entries than the view has slots, so the size is capped at
// NUMERIC_VIEW_SLOTS.
int CAssistantMeasureNumeric::equipmentTableSize()
{
    return static_cast<int>(std::min<size_t>(app().m_ConfigData.m_mapEquipment.size(), NUMERIC_VIEW_SLOTS));
}

// Compares before clearing, so destroying an older view does not unregister a newer one that has
// since taken the pointer.
CAssistantMeasureNumeric::~CAssistantMeasureNumeric()
{
    if (g_pNumericView == this)
        g_pNumericView = nullptr;
}

BEGIN_MESSAGE_MAP(CAssistantMeasureNumeric, CFormView)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_COMMAND(ID_NUMERIC_DETAIL, &ThisClass::OnNumericDetail)
    ON_COMMAND(ID_NUMERIC_ITEM_SETTING, &ThisClass::OnNumericItemSetting)
    ON_CBN_SELCHANGE(IDC_NUMERIC_SAVING, &ThisClass::OnCbnSelchangeComboSaving)
    ON_CBN_SELCHANGE(IDC_NUMERIC_INTERVAL, &ThisClass::OnCbnSelchangeComboInterval)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_NUMERIC_HOUR, IDC_NUMERIC_SECOND, &ThisClass::OnEnChangeEditInterval)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_NUMERIC_STOP_HOUR, IDC_NUMERIC_STOP_SECOND, &ThisClass::OnEnChangeEditStopTimer)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_NUMERIC_HOUR, IDC_NUMERIC_SECOND, &ThisClass::OnEnKillfocusTimer)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_NUMERIC_STOP_HOUR, IDC_NUMERIC_STOP_SECOND, &ThisClass::OnEnKillfocusTimer)
    ON_BN_CLICKED(IDC_NUMERIC_EXEC, &ThisClass::OnBnClickedButtonExec)
END_MESSAGE_MAP()

void CAssistantMeasureNumeric::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NUMERIC_MENU, m_btnMenu);
    DDX_Control(pDX, IDC_NUMERIC_LIST, m_listItem);
    // The two choices are exchanged before the time fields. When a time field then fails, the
    // choice member already holds the new selection, which is why readChoice keeps the old one.
    DDX_CBIndex(pDX, IDC_NUMERIC_SAVING, m_nSavingMode);
    DDX_CBIndex(pDX, IDC_NUMERIC_INTERVAL, m_nIntervalMode);
    DDX_HourMinuteSecond(pDX, IDC_NUMERIC_HOUR, IDC_NUMERIC_MINUTE, IDC_NUMERIC_SECOND, m_nIntervalHour,
                         m_nIntervalMinute, m_nIntervalSecond, kSavingTimeMaxHours);
    DDX_HourMinuteSecond(pDX, IDC_NUMERIC_STOP_HOUR, IDC_NUMERIC_STOP_MINUTE, IDC_NUMERIC_STOP_SECOND, m_nStopHour,
                         m_nStopMinute, m_nStopSecond, kSavingTimeMaxHours);
    DDX_Text(pDX, IDC_NUMERIC_COMMENT, m_strComment);
    DDX_Text(pDX, IDC_NUMERIC_STORE_NO, m_nStoreNo);
}

// Setting an edit's text sends EN_CHANGE at once. m_bWriting makes those handlers return,
// otherwise the countdown written by updateData would be stored as the configured stop timer.
void CAssistantMeasureNumeric::writeControls()
{
    m_bWriting = true;
    UpdateData(FALSE);
    m_bWriting = false;
}

// False means a field could not be read or was out of range; members exchanged before the failing
// field may already have changed.
bool CAssistantMeasureNumeric::readControls()
{
    return UpdateData(TRUE) != FALSE;
}

// ---- Start ------------------------------------------------------------------------------------

void CAssistantMeasureNumeric::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Must precede initializeView: it fills the drop-downs, whose selections are set there, and
    // the column titles that initializeColumn inserts.
    initializeText();
    SetScaleToFitSize(GetTotalSize());
    m_btnMenu.m_pOwner = this;
    m_btnMenu.SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(loadIcon(IDI_NUMERIC_MENU, 16)));
    m_btnMenu.m_bHasMenu = m_btnMenu.m_menu.LoadMenu(IDR_MENU_NUMERIC_SETUP) != FALSE;
    if (auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame()))
    {
        // The frame gets the button's rectangle in this view's client coordinates, not in screen
        // coordinates.
        CRect rcButton;
        m_btnMenu.GetWindowRect(&rcButton);
        ScreenToClient(&rcButton);
        pFrame->m_rcMenuButton = rcButton;
    }
    initializeView();
}

// The order matters. The drivers are needed before rows can be filled, loadSetting must write the
// controls before enableControl and showControl read them back, and columns must exist before
// updateList sets cells. m_bInitialized stays false until then, so edit notifications during the
// build store nothing.
void CAssistantMeasureNumeric::initializeView()
{
    ViewSetting& row = numericRow();
    row.m_nChangeFlags = 0;
    row.m_bFontChanged = 0;
    initializeEquipment();
    initializeControl();
    loadSetting();
    enableControl();
    showControl();
    initializeColumn();
    updateList(-1);
    initializeSelectData();
    m_bInitialized = true;
    // Columns are first fitted to their content. A negative first width means that none are stored
    // yet, so the fitted widths are recorded; otherwise the stored widths replace them.
    m_listItem.AutoFitColumns(-1);
    if (row.m_nColWidth[0] < 0)
        readColumnWidth();
    else
        applyColumnWidth();
    writeControls();
}

void CAssistantMeasureNumeric::initializeEquipment()
{
    // All slots are reset up front because the next loop stops early; slots after the stop would
    // otherwise keep entries from a previous run.
    for (int nSlot = 0; nSlot < NUMERIC_VIEW_SLOTS; ++nSlot)
        m_EquipmentInfo[nSlot] = NumericEquipmentInfo();
    for (int nSlot = 0; nSlot < NUMERIC_VIEW_SLOTS; ++nSlot)
    {
        NumericEquipmentInfo& info = m_EquipmentInfo[nSlot];
        // Slots are filled without gaps: the first one lacking parameters or a driver ends the
        // scan, and those after it stay invalid, so slotDriver returns null for them.
        if (!app().m_ConfigData.GetEquipmentParam(nSlot, info.m_Equipment) || info.m_Equipment.m_pEquipment == nullptr)
            break;
        CEquipment* pDriver = info.m_Equipment.m_pEquipment;
        info.m_bValid = true;
        pDriver->GetFunctionList(info.m_vecFunction, NUMERIC_FUNCTION_CATEGORY);
        pDriver->GetElementList(info.m_vecElementName, TRUE);
        pDriver->GetOrderList(info.m_vecOrder, TRUE);
        // Only elements the driver reports are listed, by their number from 1. With elements 0 and
        // 2 present the list becomes "1", "3", so a position in it is not the element index.
        for (int nElement = 0; nElement < 3; ++nElement)
        {
            if (pDriver->HasElement(nElement))
                info.m_vecElementNumber.push_back(numberText(nElement + 1));
        }
    }
    g_pNumericView = this;
    // Defaults come first, so an update interval of 0.1 remains when slot 0 has no driver to ask.
    m_SetupParam = SetupParam();
    m_SetupParam.m_fUpdateInterval = 0.1f;
    if (CEquipment* pDriver = slotDriver(0))
    {
        m_SetupParam.m_nMask = 0xFFFF;
        pDriver->GetSetup(m_SetupParam);
    }
    readNumericItems();
}

void CAssistantMeasureNumeric::initializeControl()
{
    const DWORD dwStyle = m_listItem.GetExtendedStyle() & ~static_cast<DWORD>(LVS_EX_SUBITEMIMAGES);
    m_listItem.SetExtendedStyle(dwStyle | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    // The manual-saving controls share the row of the interval controls.
    CRect rcInterval;
    CRect rcExec;
    GetDlgItem(IDC_NUMERIC_INTERVAL)->GetWindowRect(&rcInterval);
    GetDlgItem(IDC_NUMERIC_EXEC)->GetWindowRect(&rcExec);
    // The vertical distance between the two rows, applied to each manual control so that their
    // arrangement is kept. With tops at 300 and 260 they move down by 40. A second run would find
    // a distance of 0 and move nothing.
    const int dy = rcInterval.top - rcExec.top;
    for (int nId : kManualControls)
    {
        CWnd* pControl = GetDlgItem(nId);
        CRect rc;
        pControl->GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.OffsetRect(0, dy);
        pControl->MoveWindow(&rc);
    }

    // A single entry with a step of 1 from second 0 switches off the default acceleration, so
    // holding a spin button keeps counting by ones.
    UDACCEL accel = {0, 1};
    const struct
    {
        int nId;
        int nMax;
    } kSpins[] = {
        {IDC_NUMERIC_SPIN_HOUR, kSavingTimeMaxHours},       {IDC_NUMERIC_SPIN_MINUTE, kTimeFieldMaxMinutes},
        {IDC_NUMERIC_SPIN_SECOND, kTimeFieldMaxMinutes},   {IDC_NUMERIC_SPIN_STOP_HOUR, kSavingTimeMaxHours},
        {IDC_NUMERIC_SPIN_STOP_MINUTE, kTimeFieldMaxMinutes}, {IDC_NUMERIC_SPIN_STOP_SECOND, kTimeFieldMaxMinutes},
    };
    for (const auto& spin : kSpins)
    {
        // The same limits apply to the typed fields in quietField and DoDataExchange, so a spin
        // button cannot reach a value they would refuse.
        SendDlgItemMessage(spin.nId, UDM_SETRANGE32, 0, spin.nMax);
        SendDlgItemMessage(spin.nId, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
}

void CAssistantMeasureNumeric::initializeText()
{
    // ResetContent also drops the current selection. A caller that runs this on a live view has to
    // read the controls before and write them after, as the language change does.
    auto* pSaving = static_cast<CComboBox*>(GetDlgItem(IDC_NUMERIC_SAVING));
    auto* pInterval = static_cast<CComboBox*>(GetDlgItem(IDC_NUMERIC_INTERVAL));
    pSaving->ResetContent();
    pInterval->ResetContent();
    // Starts from the built-in titles, giving each column a title before the translated texts are
    // applied.
    m_ColumnTitles.assign(std::begin(kNumericHeaderTexts), std::end(kNumericHeaderTexts));
    // The two drop-downs take their rows' texts as entries, in order.
    SetPageTexts(*this, kNumericTextTable, IDC_NUMERIC_LIST, m_ColumnTitles,
                 [pSaving, pInterval](UINT nControl, const CString& strText) {
                     CComboBox* pCombo = nControl == IDC_NUMERIC_SAVING     ? pSaving
                                         : nControl == IDC_NUMERIC_INTERVAL ? pInterval
                                                                            : nullptr;
                     if (pCombo)
                         pCombo->AddString(strText);
                     return pCombo != nullptr;
                 });
    if (auto* pDoc = dynamic_cast<CVoltaryxDoc*>(GetDocument()))
        pDoc->SetTitleText(kTitleText);
}

void CAssistantMeasureNumeric::initializeColumn()
{
    // DeleteColumn fails once no column is left, which ends the loop. The kinds are cleared along
    // with the columns because both are filled by the same index.
    while (m_listItem.DeleteColumn(0))
        ;
    m_listItem.m_arrColumnKind.clear();
    for (int nColumn = 0; nColumn < NUMERIC_VIEW_COLUMNS; ++nColumn)
    {
        // The width of 10 is provisional; initializeView fits the columns or applies stored widths
        // once the rows are filled.
        m_listItem.InsertColumn(nColumn, m_ColumnTitles[nColumn], LVCFMT_RIGHT, 10);
        m_listItem.m_arrColumnKind.push_back(kColumnKinds[nColumn]);
    }
    m_listItem.m_dwNumberColumns = kNumberColumns;
    m_listItem.m_bLockOrderForPfPhi = true;
}

// ---- Controls ---------------------------------------------------------------------------------

bool CAssistantMeasureNumeric::isMeasuring() const
{
    // Without a main frame the answer is no, which leaves the setup controls available.
    const CMainFrame* pFrame = app().GetMainFrame();
    return pFrame != nullptr && pFrame->m_nMeasureState == eMeasureState_Measuring;
}

void CAssistantMeasureNumeric::enableControl()
{
    // The saving and interval choices are taken from the controls as they stand now, not from the
    // members' last state. This overwrites other members too, including the shown stop time.
    readControls();
    const bool bMeasuring = isMeasuring();
    // Saving options can be changed only outside measurement, while the execute button below is
    // enabled only during it.
    const bool bSaving = !bMeasuring && m_nSavingMode != eNumericSaving_Off;
    GetDlgItem(IDC_NUMERIC_SAVING)->EnableWindow(!bMeasuring);
    GetDlgItem(IDC_NUMERIC_INTERVAL)->EnableWindow(bSaving);
    // For the fixed interval choices the time fields stay visible but cannot be edited.
    for (int nId : kIntervalEdits)
        GetDlgItem(nId)->EnableWindow(bSaving && m_nIntervalMode == NUMERIC_INTERVAL_CUSTOM);
    for (int nId : kStopEdits)
        GetDlgItem(nId)->EnableWindow(bSaving);
    GetDlgItem(IDC_NUMERIC_EXEC)->EnableWindow(bMeasuring);
}

// Both groups occupy the same place after initializeControl has moved the manual one, so exactly
// one of them is shown at a time.
void CAssistantMeasureNumeric::showControl()
{
    readControls();
    const bool bManual = m_nSavingMode == eNumericSaving_Manual;
    for (int nId : kTimerControls)
        GetDlgItem(nId)->ShowWindow(bManual ? SW_HIDE : SW_SHOW);
    for (int nId : kManualControls)
        GetDlgItem(nId)->ShowWindow(bManual ? SW_SHOW : SW_HIDE);
}

// The two choices are clamped because they select drop-down entries; the times are split as
// stored.
void CAssistantMeasureNumeric::loadSetting()
{
    const ViewSetting& row = numericRow();
    m_nSavingMode = std::clamp(row.m_nAutoSaving, static_cast<int>(eNumericSaving_Off), static_cast<int>(eNumericSaving_Manual));
    m_nIntervalMode = std::clamp(row.m_nSaveTiming, 0, NUMERIC_INTERVAL_CUSTOM);
    m_strComment = row.m_strComment;
    splitSeconds(row.m_nSaveInterval, m_nIntervalHour, m_nIntervalMinute, m_nIntervalSecond);
    splitSeconds(row.m_nStopTimer, m_nStopHour, m_nStopMinute, m_nStopSecond);
    // Keeps the configured stop time apart from the shown fields, which updateData overwrites with
    // the time remaining.
    m_nValidStopHour = m_nStopHour;
    m_nValidStopMinute = m_nStopMinute;
    m_nValidStopSecond = m_nStopSecond;
    writeControls();
}

// Everything is checked before the row is touched, so a refused value leaves the row's earlier
// settings whole. The interval must be in range even when saving is off. Failing range checks show
// a message, so callers that only want a silent test use quietSeconds instead.
bool CAssistantMeasureNumeric::saveSetting()
{
    if (!readControls())
        return false;
    const int nInterval = secondsOf(m_nIntervalHour, m_nIntervalMinute, m_nIntervalSecond);
    if (nInterval < kSavingTimeMinInterval || nInterval > kSavingTimeMaxSeconds)
    {
        app().ShowMessage(kMessageIntervalOutOfRange, MB_ICONERROR);
        return false;
    }
    // Taken from the valid copy, since the fields just read may show a countdown. There is no
    // lower limit: 0 stands for no stop time, as updateData treats it.
    const int nStop = secondsOf(m_nValidStopHour, m_nValidStopMinute, m_nValidStopSecond);
    if (nStop > kSavingTimeMaxSeconds)
    {
        app().ShowMessage(kMessageStopTimerOutOfRange, MB_ICONERROR);
        return false;
    }
    ViewSetting& row = numericRow();
    row.m_nAutoSaving = m_nSavingMode;
    row.m_nSaveTiming = m_nIntervalMode;
    row.m_strComment = m_strComment;
    row.m_nSaveInterval = nInterval;
    row.m_nStopTimer = nStop;
    // A new interval also restarts the next save time at one full interval.
    m_nNextSaveTime = nInterval;
    readColumnWidth();
    return true;
}

// Reads all controls, but on failure returns the given choice to its old value and writes the
// members back, so that drop-down and member agree again. nChoice must refer to a member that
// DoDataExchange fills.
void CAssistantMeasureNumeric::readChoice(int& nChoice)
{
    const int nOld = nChoice;
    if (!readControls())
    {
        nChoice = nOld;
        writeControls();
    }
}

// Also called directly by applySetting, so the store number restarts at 0 there too when manual
// saving is selected.
void CAssistantMeasureNumeric::OnCbnSelchangeComboSaving()
{
    readChoice(m_nSavingMode);
    enableControl();
    showControl();
    if (m_nSavingMode == eNumericSaving_Manual)
    {
        // Reset on entering manual saving; the write is needed because the controls were read just
        // before and still show the old number.
        m_nStoreNo = 0;
        writeControls();
    }
}

void CAssistantMeasureNumeric::OnCbnSelchangeComboInterval()
{
    readChoice(m_nIntervalMode);
    enableControl();
}

// While a field is typed into, a valid interval or stop timer is stored at once and nothing is
// said about one that is not: the check with its message comes when the field loses the focus
// and when measurement starts, so that typing "24" into the hours of 0:00:02 is not refused at
// the "2".
void CAssistantMeasureNumeric::OnEnChangeEditInterval(UINT)
{
    // Skips notifications caused by the view's own writes and those arriving before the setup is
    // complete.
    if (!m_bInitialized || m_bWriting)
        return;
    int nInterval = 0;
    if (!quietSeconds(*this, IDC_NUMERIC_HOUR, IDC_NUMERIC_MINUTE, IDC_NUMERIC_SECOND, nInterval) ||
        nInterval < kSavingTimeMinInterval || nInterval > kSavingTimeMaxSeconds)
        return;
    splitSeconds(nInterval, m_nIntervalHour, m_nIntervalMinute, m_nIntervalSecond);
    // The row is updated directly here, without saveSetting, because that would show a message in
    // the middle of typing.
    numericRow().m_nSaveInterval = nInterval;
    m_nNextSaveTime = nInterval;
}

void CAssistantMeasureNumeric::OnEnChangeEditStopTimer(UINT)
{
    if (!m_bInitialized || m_bWriting)
        return;
    int nStop = 0;
    if (!quietSeconds(*this, IDC_NUMERIC_STOP_HOUR, IDC_NUMERIC_STOP_MINUTE, IDC_NUMERIC_STOP_SECOND, nStop) ||
        nStop > kSavingTimeMaxSeconds)
        return;
    splitSeconds(nStop, m_nStopHour, m_nStopMinute, m_nStopSecond);
    // Text typed by the user becomes the configured stop time at once, so a later restore brings
    // back this value and not the one loaded.
    m_nValidStopHour = m_nStopHour;
    m_nValidStopMinute = m_nStopMinute;
    m_nValidStopSecond = m_nStopSecond;
    numericRow().m_nStopTimer = nStop;
}

// The strict check after editing: saveSetting validates and reports, and on refusal only the group
// that was left is put back from the row.
void CAssistantMeasureNumeric::OnEnKillfocusTimer(UINT nId)
{
    if (!m_bInitialized || m_bWriting)
        return;
    // Relies on the stop field identifiers being numerically above the interval ones; the message
    // map routes just these two ranges here.
    const bool bStop = nId >= IDC_NUMERIC_STOP_HOUR;
    // An unreadable field yields 0 here, but saveSetting then fails while reading the controls,
    // and the restore below replaces these values from the row.
    if (bStop)
    {
        // The stop timer as typed is what gets checked.
        m_nValidStopHour = static_cast<int>(GetDlgItemInt(IDC_NUMERIC_STOP_HOUR, nullptr, FALSE));
        m_nValidStopMinute = static_cast<int>(GetDlgItemInt(IDC_NUMERIC_STOP_MINUTE, nullptr, FALSE));
        m_nValidStopSecond = static_cast<int>(GetDlgItemInt(IDC_NUMERIC_STOP_SECOND, nullptr, FALSE));
    }
    if (saveSetting())
        return;
    // Back to the last valid values of the row.
    const ViewSetting& row = numericRow();
    if (bStop)
    {
        splitSeconds(row.m_nStopTimer, m_nStopHour, m_nStopMinute, m_nStopSecond);
        m_nValidStopHour = m_nStopHour;
        m_nValidStopMinute = m_nStopMinute;
        m_nValidStopSecond = m_nStopSecond;
    }
    else
    {
        splitSeconds(row.m_nSaveInterval, m_nIntervalHour, m_nIntervalMinute, m_nIntervalSecond);
    }
    writeControls();
}

void CAssistantMeasureNumeric::OnNumericDetail()
{
    // The page number has to be set before the sheet opens, because openSetupSheet passes it to
    // the sheet's constructor: 0 here, 1 for the item settings.
    app().m_nNumericSetupPage = 0;
    openSetupSheet();
}

void CAssistantMeasureNumeric::OnNumericItemSetting()
{
    app().m_nNumericSetupPage = 1;
    openSetupSheet();
}

void CAssistantMeasureNumeric::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Size messages can arrive while the window is being created, before DoDataExchange has
    // attached the list.
    if (m_listItem.GetSafeHwnd() == nullptr)
        return;
    CRect rcList;
    m_listItem.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Stretches the list to the right and bottom edges. In a client area smaller than the list's
    // origin the size becomes 0 instead of negative: with left at 10 and a client width of 4,
    // right stays at 10.
    rcList.right = std::max(rcList.left, rcClient.right);
    rcList.bottom = std::max(rcList.top, rcClient.bottom);
    m_listItem.MoveWindow(&rcList);
}

void CAssistantMeasureNumeric::OnDestroy()
{
    // Done first, while the child controls still exist and can be read. The result is ignored, so
    // with invalid fields the row keeps its last stored values.
    saveSetting();
    if (g_pNumericView == this)
        g_pNumericView = nullptr;
    CFormView::OnDestroy();
}

// Sets the large and the small icon separately, each loaded at the system's size for it.
void CAssistantMeasureNumeric::setFrameIcon(UINT nIcon)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    pFrame->SetIcon(loadIcon(nIcon, GetSystemMetrics(SM_CXICON)), TRUE);
    pFrame->SetIcon(loadIcon(nIcon, GetSystemMetrics(SM_CXSMICON)), FALSE);
}

// Both timers fire once: each is stopped before its work is done.
void CAssistantMeasureNumeric::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kIconTimer)
    {
        KillTimer(kIconTimer);
        setFrameIcon(IDR_MEASURE_NUMERIC);
    }
    else if (nIDEvent == kStopTimerTimer)
    {
        // Repeats the restore of stopMeasure a moment later, so a remaining time written in
        // between does not stay on display.
        KillTimer(kStopTimerTimer);
        m_nStopHour = m_nValidStopHour;
        m_nStopMinute = m_nValidStopMinute;
        m_nStopSecond = m_nValidStopSecond;
        writeControls();
    }
}

// ---- Private messages -------------------------------------------------------------------------

LRESULT CAssistantMeasureNumeric::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages handled here return without reaching the base class; the others fall through to it.
    switch (message)
    {
    // Answers 0 while integration runs. When it is stopped, the user has to agree to a reset,
    // which is carried out before 1 is returned. In other states the answer depends on whether the
    // fields can be read.
    case eMessage_QueryStepChange:
        switch (app().m_nIntegState.load())
        {
        case eIntegState_Running:
            return 0;
        case eIntegState_Stopped:
            if (app().ShowMessage(kMessageResetIntegration, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return 0;
            if (CMainFrame* pFrame = app().GetMainFrame())
                pFrame->OnResetIntegrate();
            return 1;
        default:
            return readControls() ? 1 : 0;
        }
    case eMessage_NotifyMeasureStart:
        return prepareMeasure() ? 1 : 0;
    case eMessage_MeasureStopped:
        stopMeasure();
        return 1;
    case eMessage_ChangeEquipment:
    case eMessage_CopyEquipmentSetting:
        return 1;
    case eMessage_ApplySetup:
        // The flags are collected before applySetting clears them in the row. openSetupSheet needs
        // the sum to know, on cancel, whether anything was applied and which changes to undo.
        m_nApplyFlags |= numericRow().m_nChangeFlags;
        applySetting(false);
        return 1;
    case eMessage_OpenSetupDialog:
        openSetupSheet();
        return 1;
    case eMessage_SaveViewScreen:
        saveScreen();
        return 1;
    case eMessage_UpdateData:
        updateData(static_cast<int>(wParam), static_cast<int>(lParam));
        return 1;
    case eMessage_StoreViewSetting:
        storeViewSetting(reinterpret_cast<CArchive*>(lParam));
        return 1;
    case eMessage_LoadViewSetting:
        loadViewSetting(reinterpret_cast<CArchive*>(lParam));
        return 1;
    case eMessage_ChangeLanguage:
    {
        // The selections and typed values are saved into the members first, because initializeText
        // empties the drop-downs; writeControls below restores them.
        readControls();
        initializeText();
        CHeaderCtrl* pHeader = m_listItem.GetHeaderCtrl();
        // Header items are matched to titles by index, which holds because initializeColumn
        // inserts them in that order.
        for (int nColumn = 0; pHeader != nullptr && nColumn < pHeader->GetItemCount(); ++nColumn)
        {
            HDITEMW item = {};
            item.mask = HDI_TEXT;
            item.pszText = const_cast<LPWSTR>(m_ColumnTitles[static_cast<size_t>(nColumn)].GetString());
            pHeader->SetItem(nColumn, &item);
        }
        writeControls();
        return 1;
    }
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}

// ---- The list -------------------------------------------------------------------------------

int CAssistantMeasureNumeric::itemCount() const
{
    return NumericItemCount(numericRow().m_nItems);
}

CEquipment* CAssistantMeasureNumeric::slotDriver(int nSlot) const
{
    // Null covers a slot outside the table as well as one without an instrument, so callers need
    // just one check.
    if (nSlot < 0 || nSlot >= NUMERIC_VIEW_SLOTS || !m_EquipmentInfo[nSlot].m_bValid)
        return nullptr;
    return m_EquipmentInfo[nSlot].m_Equipment.m_pEquipment;
}

// Recovers the slot from the text that fillRow put into the cell, counted from 1 there: "2" gives
// slot 1. The whole cell must be a number, so the placeholder text gives -1, as does a slot
// without a driver.
int CAssistantMeasureNumeric::rowSlot(int nRow)
{
    const CString strCell = m_listItem.GetItemText(nRow, eNumericColumn_VQID);
    wchar_t* pEnd = nullptr;
    const long nNumber = wcstol(strCell, &pEnd, 10);
    if (strCell.IsEmpty() || pEnd == nullptr || *pEnd != 0)
        return -1;
    const int nSlot = static_cast<int>(nNumber) - 1;
    return slotDriver(nSlot) != nullptr ? nSlot : -1;
}

// Points into the main frame's array. The caller does not own the result and must cope with null
// for a slot outside it.
CMeasure* CAssistantMeasureNumeric::measureOf(int nSlot) const
{
    CMainFrame* pFrame = app().GetMainFrame();
    if (pFrame == nullptr || nSlot < 0 || nSlot >= MEASURE_SLOT_COUNT)
        return nullptr;
    return &pFrame->m_Measure[nSlot];
}

// Writes the item's description and leaves the reading columns at the placeholder; updateData
// fills those later.
void CAssistantMeasureNumeric::fillRow(int nRow, bool bInsert, const RangeParam& range)
{
    const int nSlot = app().m_ConfigData.GetIndexMapValue(nRow);
    // Done first because the row has to exist before the other cells can be set; an existing row
    // keeps its number.
    if (bInsert)
        m_listItem.SetCellText(nRow, eNumericColumn_No, numberText(nRow + 1), kAllColumns);
    CEquipment* pDriver = slotDriver(nSlot);
    const NumericParam item = readItem(pDriver, nRow);
    // Names are looked up in the lists of slot 0 for rows of other slots too, whereas the item
    // itself comes from the row's own driver.
    const NumericEquipmentInfo& names = m_EquipmentInfo[0];
    const int nFunctions = static_cast<int>(names.m_vecFunction.size());
    // Rows without a driver, beyond the driver's item count or with an unknown function show
    // placeholders. The null test comes first, and the range test protects the lookup below.
    if (pDriver == nullptr || nRow >= item.m_nCount || item.m_nFunction < 0 || item.m_nFunction >= nFunctions)
    {
        for (int nColumn = eNumericColumn_Function; nColumn <= eNumericColumn_Units; ++nColumn)
            m_listItem.SetItemText(nRow, nColumn, kNoValueText);
        return;
    }
    const ItemRow& function = names.m_vecFunction[static_cast<size_t>(item.m_nFunction)];
    auto nameAt = [](const std::vector<CString>& names, int nIndex) {
        return nIndex >= 0 && nIndex < static_cast<int>(names.size()) ? names[static_cast<size_t>(nIndex)]
                                                                      : kNoValueText;
    };
    // Starts from the row's present bits and changes just the element and order ones, so other
    // bits kept there survive.
    DWORD dwEditable = static_cast<DWORD>(m_listItem.GetItemData(nRow));
    m_listItem.SetItemText(nRow, eNumericColumn_Function, function.m_pszName);
    if (function.m_nFlags & NUMERIC_NO_ELEMENT)
    {
        m_listItem.SetItemText(nRow, eNumericColumn_Element, kNoValueText);
        dwEditable &= ~kElementColumnBit;
    }
    else
    {
        // The element value is not a position in the name list; the driver translates it, and
        // nameAt turns a position outside the list into the placeholder.
        m_listItem.SetItemText(nRow, eNumericColumn_Element,
                               nameAt(names.m_vecElementName, pDriver->GetElementListIndex(item.m_nElement)));
        dwEditable |= kElementColumnBit;
    }
    if (function.m_nFlags & NUMERIC_HAS_ORDER)
    {
        m_listItem.SetItemText(nRow, eNumericColumn_Order, nameAt(names.m_vecOrder, item.m_nOrder));
        dwEditable |= kOrderColumnBit;
    }
    else
    {
        m_listItem.SetItemText(nRow, eNumericColumn_Order, kNoValueText);
        dwEditable &= ~kOrderColumnBit;
    }
    m_listItem.SetItemData(nRow, dwEditable);
    m_listItem.SetItemText(nRow, eNumericColumn_VQID, numberText(nSlot + 1));
    for (int nColumn = eNumericColumn_Data; nColumn <= eNumericColumn_Min; ++nColumn)
        m_listItem.SetItemText(nRow, nColumn, kNoValueText);
    // With the external setting at 1, the current range row shows volts in place of the function's
    // own unit.
    const bool bSensorRange = wcscmp(function.m_pszName, kCurrentRangeFunction) == 0 && range.m_nCurrentExt == 1;
    m_listItem.SetItemText(nRow, eNumericColumn_Units, bSensorRange ? kExternalSensorUnit : function.m_pszUnit);
}

// A negative row rebuilds the whole list; otherwise only the given row is refreshed in place and
// must already exist. Without a driver in slot 0 a full rebuild leaves the list empty.
void CAssistantMeasureNumeric::updateList(int nRow)
{
    if (nRow < 0)
        m_listItem.DeleteAllItems();
    CEquipment* pMaster = slotDriver(0);
    if (pMaster == nullptr)
        return;
    // Read once from slot 0 and shared by all rows, so the unit choice in fillRow does not ask the
    // driver again per row.
    RangeParam range;
    range.m_nMask = 0xFFFF;
    pMaster->GetRange(range);
    const int nCount = itemCount();
    for (int r = 0; r < nCount; ++r)
    {
        if (nRow >= 0 && r != nRow)
            continue;
        fillRow(r, nRow < 0, range);
    }
    const ViewSetting& row = numericRow();
    // The height sits in the upper 16 bits: 0x000C0001 gives 12. The cast to UINT keeps the shift
    // from dragging in a sign bit.
    m_listItem.SetFontHeight(static_cast<int>(static_cast<UINT>(row.m_nFont) >> 16));
    m_listItem.m_clrText = static_cast<COLORREF>(row.m_nTextColor);
    m_listItem.m_clrBack = static_cast<COLORREF>(row.m_nBackColor);
    m_listItem.Invalidate();
    // Columns are fitted again only after a font change, so widths the user has set survive other
    // updates. The flag must therefore still be set when this runs.
    if (row.m_bFontChanged == 1)
    {
        m_listItem.AutoFitColumns(-1);
        readColumnWidth();
    }
}

// ---- Readings -------------------------------------------------------------------------------

ValueFormatItem CAssistantMeasureNumeric::valueContext(const CMeasureData& reading, const CMeasure& measure,
                                                       int nRow) const
{
    // The item index travels in the context until formatValue uses it to read the item. Ranges
    // missing from the reading stay 0.
    ValueFormatItem context = {nRow, 0, 0.0f, 0.0f, 0};
    float fValue = 0.0f;
    // Within a range block, offset 2 supplies the range, taken without its sign, and offset 1 of
    // the current block supplies the external setting.
    if (ReadingValue(reading, measure.m_nPosVoltageRange, 2, fValue))
        context.m_fVoltageRange = std::fabs(fValue);
    if (ReadingValue(reading, measure.m_nPosCurrentRange, 2, fValue))
        context.m_fCurrentRange = std::fabs(fValue);
    if (ReadingValue(reading, measure.m_nPosCurrentRange, 1, fValue))
        context.m_nExternal = static_cast<int>(fValue);
    return context;
}

// The plain format is the fallback when the slot has no driver. The context is passed by value, so
// setting the element here does not affect the caller's copy.
CString CAssistantMeasureNumeric::formatValue(int nSlot, float fValue, ValueFormatItem context)
{
    CString strText = FormatMeasureValue(fValue, 5);
    if (CEquipment* pDriver = slotDriver(nSlot))
    {
        const NumericParam item = readItem(pDriver, context.m_nFunction);
        context.m_nElement = item.m_nElement;
        strText = pDriver->FormatValue(fValue, item.m_nFunction, context, NUMERIC_FUNCTION_CATEGORY);
    }
    return strText;
}

bool CAssistantMeasureNumeric::rowValue(int nRow, int nSlot, CString& strData, CString* pMax, CString* pMin)
{
    // Placeholders are set before anything can fail, so the outputs are usable even when the
    // result is false. The maximum and minimum pointers may be null if not wanted.
    strData = kNoValueText;
    if (pMax != nullptr)
        *pMax = kNoValueText;
    if (pMin != nullptr)
        *pMin = kNoValueText;
    const CMeasure* pMeasure = measureOf(nSlot);
    if (nSlot < 0 || pMeasure == nullptr || !pMeasure->m_bPrimeData)
        return false;
    const CMeasureData* pReading = NewestReading(*pMeasure);
    float fValue = 0.0f;
    // The item's value must be present even for the maintenance rows below, which then replace it
    // with other figures.
    if (pReading == nullptr || !ReadingValue(*pReading, pMeasure->m_nPosNumeric, nRow, fValue))
        return false;
    const ValueFormatItem context = valueContext(*pReading, *pMeasure, nRow);

    // In maintenance mode three functions, recognised by the name in their cell, show figures
    // about the reading itself instead of the measured value.
    if (app().m_ConfigData.m_bMaintenance)
    {
        const CString strFunction = m_listItem.GetItemText(nRow, eNumericColumn_Function);
        UINT nFigures[3] = {};
        bool bFigures = true;
        if (strFunction == kIntervalRow)
        {
            nFigures[0] = pReading->m_nWarningCount;
            nFigures[1] = pReading->m_nWarningCountMax;
            nFigures[2] = pReading->m_nWarningCountMin;
        }
        else if (strFunction == kMaskRow)
        {
            // Only two figures are set here, so the minimum column shows a formatted 0 rather than
            // a placeholder.
            nFigures[0] = static_cast<UINT>(pReading->m_nMaskCount);
            nFigures[1] = static_cast<UINT>(app().m_ConfigData.m_nWarningMask);
        }
        else if (strFunction == kWaitRow)
        {
            nFigures[0] = pReading->m_nWaitTime;
            nFigures[1] = pReading->m_nWaitTimeMax;
            nFigures[2] = pReading->m_nWaitTimeMin;
        }
        else
        {
            bFigures = false;
        }
        if (bFigures)
        {
            if (pMax != nullptr)
                *pMax = formatValue(nSlot, static_cast<float>(nFigures[1]), context);
            if (pMin != nullptr)
                *pMin = formatValue(nSlot, static_cast<float>(nFigures[2]), context);
            strData = formatValue(nSlot, static_cast<float>(nFigures[0]), context);
            return true;
        }
    }
    // The pair holds the maximum first and the minimum second. When no pair exists for the row,
    // both stay placeholders while the value is still shown.
    if (nRow < static_cast<int>(pMeasure->m_vecMinMax.size()))
    {
        const std::pair<float, float>& extremes = pMeasure->m_vecMinMax[static_cast<size_t>(nRow)];
        if (pMax != nullptr)
            *pMax = formatValue(nSlot, extremes.first, context);
        if (pMin != nullptr)
            *pMin = formatValue(nSlot, extremes.second, context);
    }
    strData = formatValue(nSlot, fValue, context);
    return true;
}

void CAssistantMeasureNumeric::updateData(int nElapsedMs, int nCount)
{
    // Picks up what the user has typed, such as the comment, so that the write after the countdown
    // does not replace it with old text.
    readControls();
    const ViewSetting& row = numericRow();
    // Whole seconds count: with a stop timer of 90 and 30500 ms elapsed, 90 - 30 = 60 remain. It
    // stops at 0, and an unset timer also gives 0.
    const int nRemaining = std::max(0, row.m_nStopTimer - nElapsedMs / 1000);
    splitSeconds(nRemaining, m_nStopHour, m_nStopMinute, m_nStopSecond);
    writeControls();

    // The configured count and the rows present can differ, for example when no driver was found
    // and the list is empty.
    const int nRows = std::min(itemCount(), m_listItem.GetItemCount());
    for (int r = 0; r < nRows; ++r)
    {
        CString strData;
        CString strMax;
        CString strMin;
        rowValue(r, rowSlot(r), strData, &strMax, &strMin);
        m_listItem.SetItemText(r, eNumericColumn_Data, strData);
        m_listItem.SetItemText(r, eNumericColumn_Max, strMax);
        m_listItem.SetItemText(r, eNumericColumn_Min, strMin);
    }
    // A remaining 0 is ambiguous, so the configured time decides: with 60 s set, saving ends at
    // 60000 ms, while with 0 set it goes on without limit.
    if (row.m_nAutoSaving == eNumericSaving_Auto && (nRemaining != 0 || row.m_nStopTimer == 0))
        autoSaveFile(nElapsedMs, nCount);
}

// Returns the controls to their state outside measurement; the main frame must already have left
// the measuring state, because enableControl asks it.
void CAssistantMeasureNumeric::stopMeasure()
{
    // Must come before the restore: it reads the controls and would overwrite the stop members
    // with the remaining time still on display.
    enableControl();
    m_nStopHour = m_nValidStopHour;
    m_nStopMinute = m_nValidStopMinute;
    m_nStopSecond = m_nValidStopSecond;
    m_listItem.m_bReadOnly = false;
    writeControls();
    SetTimer(kStopTimerTimer, kStopTimerDelayMs);
}

// ---- Setup sheet and stored settings ---------------------------------------------------------

void CAssistantMeasureNumeric::openSetupSheet()
{
    // The sheet does not open during measurement or with invalid fields. Saving first also brings
    // the row up to date for the backup below.
    if (isMeasuring() || !saveSetting())
        return;
    ViewSetting& row = numericRow();
    m_Backup = row;
    m_nApplyFlags = 0;
    CNumericSetupSheet sheet(this, static_cast<UINT>(app().m_nNumericSetupPage));
    // Closing with anything but cancel applies the row as edited. During the dialog, an apply
    // message may already have run applySetting several times.
    if (sheet.DoModal() != IDCANCEL)
    {
        applySetting(false);
        readNumericItems();
        return;
    }
    // Nothing was applied while the sheet was open, so the view still matches the settings it had
    // and needs no rebuild.
    if (m_nApplyFlags == 0)
        return;
    // Compared before the backup overwrites the row, since afterwards the two fonts would be equal
    // and the columns would not be fitted back to the old one.
    const bool bFontChanged = row.m_nFont != m_Backup.m_nFont;
    row = m_Backup;
    row.m_bFontChanged = bFontChanged ? 1 : 0;
    row.m_nChangeFlags = m_nApplyFlags;
    restoreNumericItems();
    // The items were restored just above, so applySetting is told not to apply item settings
    // again.
    applySetting(true);
    // If the font changed, updateList has fitted the columns and stored those widths in the row,
    // so the backed-up widths are copied in again before being applied.
    std::copy(std::begin(m_Backup.m_nColWidth), std::end(m_Backup.m_nColWidth), row.m_nColWidth);
    applyColumnWidth();
}

void CAssistantMeasureNumeric::applySetting(bool bKeepItems)
{
    CWaitCursor wait;
    loadSetting();
    // Called by hand because selecting a drop-down entry from code sends no selection
    // notification; it updates which controls are enabled and shown.
    OnCbnSelchangeComboSaving();
    if (!bKeepItems)
        applyItemSetting();
    updateList(-1);
    // Cleared last, as updateList still depends on the font flag; clearing earlier would skip the
    // fitting.
    ViewSetting& row = numericRow();
    row.m_nChangeFlags = 0;
    row.m_bFontChanged = 0;
    m_listItem.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CAssistantMeasureNumeric::readColumnWidth()
{
    CHeaderCtrl* pHeader = m_listItem.GetHeaderCtrl();
    if (pHeader == nullptr)
        return;
    ViewSetting& row = numericRow();
    // Limited to both the header and the row's array, so neither is read or written beyond its
    // end.
    const int nColumns = std::min(pHeader->GetItemCount(), VIEW_COLUMN_COUNT);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        row.m_nColWidth[nColumn] = m_listItem.GetColumnWidth(nColumn);
}

void CAssistantMeasureNumeric::applyColumnWidth()
{
    CHeaderCtrl* pHeader = m_listItem.GetHeaderCtrl();
    if (pHeader == nullptr)
        return;
    const ViewSetting& row = numericRow();
    const int nColumns = std::min(pHeader->GetItemCount(), VIEW_COLUMN_COUNT);
    // A negative width ends the loop, because it marks columns without a stored width; those keep
    // their present size.
    for (int nColumn = 0; nColumn < nColumns && row.m_nColWidth[nColumn] >= 0; ++nColumn)
        m_listItem.SetColumnWidth(nColumn, row.m_nColWidth[nColumn]);
}

void CAssistantMeasureNumeric::storeViewSetting(CArchive* pArchive)
{
    // Brings the row, column widths included, up to date. If the fields are refused, the row's
    // last values are stored instead.
    saveSetting();
    try
    {
        StoreNumericViewRecord(*pArchive, numericRow());
    }
    catch (CException* pError)
    {
        // The exception ends here, so the sender gets no sign of the failure through this call; it
        // must be released with Delete.
        pError->Delete();
    }
}

void CAssistantMeasureNumeric::loadViewSetting(CArchive* pArchive)
{
    try
    {
        LoadNumericViewRecord(*pArchive, numericRow());
    }
    catch (CException* pError)
    {
        pError->Delete();
        // The row may already hold part of the record, but the display is not rebuilt from it.
        return;
    }
    // Rebuilding the list does not use the stored widths, so they are applied separately
    // afterwards.
    applySetting(false);
    applyColumnWidth();
}

// Does nothing unless both the numeric view and the main frame exist; the capture covers the frame
// around the view and is started by the main frame.
void CAssistantMeasureNumeric::saveScreen()
{
    CView* pView = app().GetView(eAssistStep_Measure, eMeasureViewKind_Numeric);
    CMainFrame* pFrame = app().GetMainFrame();
    if (pView == nullptr || pFrame == nullptr)
        return;
    pFrame->StartSaveScreen(MeasureViewFrame(pView));
}
