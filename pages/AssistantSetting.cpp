/*
 * Binds the controls of the setting page to its members, fills them from the driver of one slot
 * and routes messages and menu commands. The tables at the top pair control ids with array
 * positions, so their order must match the member arrays. Data flows from the driver into the
 * members and lists, then through UpdateData(FALSE) into the controls; user input returns through
 * UpdateData(TRUE). The driver is looked up anew by m_nEquipment for each operation, so a slot
 * change only needs that index and a refill. Driver reads run inside guarded(), which turns
 * framework exceptions into a log line and a false result.
 */
#include "pages/AssistantSetting.h"

#include <algorithm>
#include <iterator>

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "display/TimeFields.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "framework/Exceptions.h"
#include "measure/AutoRangeThread.h"
#include "pages/AssistantSettingTables.h"
#include "pages/PageParts.h"
#include "resources/display/DisplayResource.h"
#include "resources/pages/SettingResource.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"

namespace
{

constexpr COLORREF kSettingColor = RGB(137, 202, 159);
constexpr COLORREF kDetailColor = RGB(200, 225, 159);
// Used for the range frames and again in OnCtlColor, so the controls inside the range area blend
// into the frame behind them.
constexpr COLORREF kRangeColor = RGB(154, 192, 234);
// Limits the hour field alone, for both the spin button and the data exchange; the total time has
// its own limit, kRatedSecondsMax, checked when the step changes.
constexpr int kRatedHourMax = 10000;
constexpr UINT kMouseLast = 0x20E;  // the last mouse message, the horizontal wheel

// {frame, style, colour (-1 the button face), bold caption}
struct FrameRow
{
    int nId;
    int nStyle;
    COLORREF clrFrame;
    bool bBold;
};
// RGB() leaves the top byte zero, so this all-ones value cannot collide with a real colour.
// OnInitialUpdate replaces it with the system's button face colour.
constexpr COLORREF kFace = static_cast<COLORREF>(-1);
// Row i describes m_grpFrame[i]: DoDataExchange attaches by this index and OnInitialUpdate styles
// by it.
const FrameRow kFrames[] = {
    {IDC_SET_GROUP_MODE, 4, kFace, false},         {IDC_SET_GROUP_SETTING, 3, kSettingColor, false},
    {IDC_SET_GROUP_DETAIL, 3, kDetailColor, false}, {IDC_SET_GROUP_SETUP, 3, kFace, false},
    {IDC_SET_GROUP_AVERAGING, 3, kFace, false},    {IDC_SET_GROUP_FILTER, 3, kFace, false},
    {IDC_SET_GROUP_SCALING, 3, kFace, false},      {IDC_SET_GROUP_DISPLAY, 3, kFace, false},
    {IDC_SET_GROUP_MEMORY, 3, kFace, false},       {IDC_SET_GROUP_HARMONICS, 3, kFace, false},
    {IDC_SET_GROUP_DA, 3, kFace, false},           {IDC_SET_GROUP_UTILITY, 3, kFace, false},
    {IDC_SET_GROUP_RANGE, 2, kRangeColor, false},  {IDC_SET_GROUP_VOLTAGE, 3, kRangeColor, true},
    {IDC_SET_GROUP_CURRENT, 3, kRangeColor, true},
};
// m_grpFrame is declared with 15 elements and the loops run over this table, so a row added here
// needs a larger array too.
static_assert(std::size(kFrames) == 15);

// {button, icon}
const int kRangeButtons[][2] = {
    {IDC_SET_VOLTAGE_MAX, IDI_RANGE_MAX},  {IDC_SET_VOLTAGE_UP, IDI_RANGE_UP},   {IDC_SET_VOLTAGE_DOWN, IDI_RANGE_DOWN},
    {IDC_SET_VOLTAGE_MIN, IDI_RANGE_MIN},  {IDC_SET_VOLTAGE_MENU, IDI_RANGE_MENU}, {IDC_SET_CURRENT_MAX, IDI_RANGE_MAX},
    {IDC_SET_CURRENT_UP, IDI_RANGE_UP},    {IDC_SET_CURRENT_DOWN, IDI_RANGE_DOWN}, {IDC_SET_CURRENT_MIN, IDI_RANGE_MIN},
    {IDC_SET_CURRENT_MENU, IDI_RANGE_MENU},
};

// The controls of the range area painted on its blue; the labels among them in white.
const int kRangeAreaControls[] = {
    IDC_SET_VOLTAGE_MAX,  IDC_SET_VOLTAGE_UP,      IDC_SET_VOLTAGE_DOWN,      IDC_SET_VOLTAGE_MIN,
    IDC_SET_VOLTAGE_MENU, IDC_SET_CURRENT_MAX,     IDC_SET_CURRENT_UP,        IDC_SET_CURRENT_DOWN,
    IDC_SET_CURRENT_MIN,  IDC_SET_CURRENT_MENU,    IDC_SET_VOLTAGE_AUTO,      IDC_SET_EXT_SENSOR,
    IDC_SET_CURRENT_AUTO, IDC_SET_VOLTAGE_AUTO_TEXT, IDC_SET_EXT_SENSOR_TEXT, IDC_SET_CURRENT_AUTO_TEXT,
    IDC_SET_VOLTAGE_CONFIG, IDC_SET_CURRENT_CONFIG,
};
// Each id here must also stand in kRangeAreaControls, because OnCtlColor leaves before the text
// colour for ids outside that list.
const int kWhiteLabels[] = {IDC_SET_VOLTAGE_AUTO_TEXT, IDC_SET_EXT_SENSOR_TEXT, IDC_SET_CURRENT_AUTO_TEXT};

const int kFunctionLists[] = {IDC_SET_FUNCTION_A, IDC_SET_FUNCTION_B, IDC_SET_FUNCTION_C, IDC_SET_FUNCTION_D};
const int kElementLists[] = {IDC_SET_ELEMENT_A, IDC_SET_ELEMENT_B, IDC_SET_ELEMENT_C, IDC_SET_ELEMENT_D};
const int kRatedEdits[] = {IDC_SET_RATED_HOUR, IDC_SET_RATED_MINUTE, IDC_SET_RATED_SECOND};
const int kRatedSpins[] = {IDC_SET_RATED_HOUR_SPIN, IDC_SET_RATED_MINUTE_SPIN, IDC_SET_RATED_SECOND_SPIN};
// The first radio button of each group, which is what DDX_Radio expects; the member then holds 0
// for Each and 1 for All.
const int kScalingAllRadios[] = {IDC_SET_VT_EACH, IDC_SET_CT_EACH, IDC_SET_SF_EACH, IDC_SET_SC_EACH};

// The glyphs of both readouts, and their indicator lamps.
const GlyphTable kGlyphs = {{L'0', 177}, {L'1', 178}, {L'2', 179}, {L'3', 180}, {L'4', 181}, {L'5', 182},
                            {L'6', 183}, {L'7', 184}, {L'8', 185}, {L'9', 186}, {L'.', IDB_DIGIT_POINT}};
// Indicator tables are keyed by small state numbers rather than by characters; the voltage readout
// has the one lamp, the current readout one per unit.
const GlyphTable kVoltageLamp = {{1, IDB_LETTER_V}};
const GlyphTable kCurrentUnits = {{1, IDB_LAMP_A},  {2, IDB_LAMP_KA}, {3, IDB_LAMP_MA},
                                  {4, IDB_LAMP_V},  {5, IDB_LAMP_KV}, {6, IDB_LAMP_MV}};

} // namespace

// Several entries use ON_CONTROL_RANGE with one id as both ends, which lets the shared handler
// receive the id of the clicked button. The true ranges, such as IDC_SET_VT1 to IDC_SET_SC3 or
// IDC_SET_FUNCTION_A to IDC_SET_ELEMENT_D, cover every id between their ends, so renumbering the
// resource ids can drop controls from a range or bring strangers into it.
BEGIN_MESSAGE_MAP(CAssistantSetting, CFormView)
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_SET_RADIO_RMS, &CAssistantSetting::OnBnClickedMeasureMode)
    ON_BN_CLICKED(IDC_SET_RADIO_MEAN, &CAssistantSetting::OnBnClickedMeasureMode)
    ON_BN_CLICKED(IDC_SET_RADIO_DC, &CAssistantSetting::OnBnClickedMeasureMode)
    ON_CBN_SELCHANGE(IDC_SET_WIRING, &CAssistantSetting::OnSelchangeWiring)
    ON_CBN_SELCHANGE(IDC_SET_UPDATE_RATE, &CAssistantSetting::OnSelchangeUpdateRate)
    ON_CBN_SELCHANGE(IDC_SET_SYNC, &CAssistantSetting::OnSelchangeSync)
    ON_CBN_SELCHANGE(IDC_SET_MATH, &CAssistantSetting::OnSelchangeMath)
    ON_BN_CLICKED(IDC_SET_MAX_HOLD_OFF, &CAssistantSetting::OnBnClickedMaxHold)
    ON_BN_CLICKED(IDC_SET_MAX_HOLD_ON, &CAssistantSetting::OnBnClickedMaxHold)
    ON_BN_CLICKED(IDC_SET_AVERAGING_OFF, &CAssistantSetting::OnBnClickedAveraging)
    ON_BN_CLICKED(IDC_SET_AVERAGING_ON, &CAssistantSetting::OnBnClickedAveraging)
    ON_CBN_SELCHANGE(IDC_SET_AVG_TYPE, &CAssistantSetting::OnSelchangeAvgType)
    ON_CBN_SELCHANGE(IDC_SET_AVG_COUNT, &CAssistantSetting::OnSelchangeAvgCount)
    ON_BN_CLICKED(IDC_SET_LINE_FILTER_OFF, &CAssistantSetting::OnBnClickedLineFilter)
    ON_BN_CLICKED(IDC_SET_LINE_FILTER_ON, &CAssistantSetting::OnBnClickedLineFilter)
    ON_BN_CLICKED(IDC_SET_FREQ_FILTER_OFF, &CAssistantSetting::OnBnClickedFreqFilter)
    ON_BN_CLICKED(IDC_SET_FREQ_FILTER_ON, &CAssistantSetting::OnBnClickedFreqFilter)
    ON_BN_CLICKED(IDC_SET_SCALING_OFF, &CAssistantSetting::OnBnClickedScaling)
    ON_BN_CLICKED(IDC_SET_SCALING_ON, &CAssistantSetting::OnBnClickedScaling)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_SET_VT1, IDC_SET_SC3, &CAssistantSetting::OnScalingEditChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SET_VT1, IDC_SET_SC3, &CAssistantSetting::OnScalingEditKillFocus)
    ON_BN_CLICKED(IDC_SET_VT_EACH, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_VT_ALL, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_CT_EACH, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_CT_ALL, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_SF_EACH, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_SF_ALL, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_SC_EACH, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_SC_ALL, &CAssistantSetting::OnBnClickedScalingAll)
    ON_BN_CLICKED(IDC_SET_SAVE, &CAssistantSetting::OnBnClickedSave)
    ON_BN_CLICKED(IDC_SET_LOAD, &CAssistantSetting::OnBnClickedLoad)
    ON_CBN_SELCHANGE(IDC_SET_MAX_ORDER, &CAssistantSetting::OnSelchangeMaxOrder)
    ON_CBN_SELCHANGE(IDC_SET_PLL, &CAssistantSetting::OnSelchangePll)
    ON_CBN_SELCHANGE(IDC_SET_THD, &CAssistantSetting::OnSelchangeThd)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_CF3, IDC_SET_CF3, &CAssistantSetting::OnBnClickedCrestFactor)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_CF6, IDC_SET_CF6, &CAssistantSetting::OnBnClickedCrestFactor)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_CF6A, IDC_SET_CF6A, &CAssistantSetting::OnBnClickedCrestFactor)
    ON_BN_CLICKED(IDC_SET_INITIALIZE, &CAssistantSetting::OnBnClickedInitialize)
    ON_BN_CLICKED(IDC_SET_DISPLAY_NORMAL, &CAssistantSetting::OnBnClickedDisplayMode)
    ON_BN_CLICKED(IDC_SET_DISPLAY_HARMONICS, &CAssistantSetting::OnBnClickedDisplayMode)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SET_FUNCTION_A, IDC_SET_ELEMENT_D, &CAssistantSetting::OnSelchangeDisplay)
    ON_BN_CLICKED(IDC_SET_RESOLUTION_HIGH, &CAssistantSetting::OnBnClickedResolution)
    ON_BN_CLICKED(IDC_SET_RESOLUTION_LOW, &CAssistantSetting::OnBnClickedResolution)
    ON_BN_CLICKED(IDC_SET_PRESET_NORMAL, &CAssistantSetting::OnBnClickedPresetNormal)
    ON_BN_CLICKED(IDC_SET_PRESET_INTEGRATE, &CAssistantSetting::OnBnClickedPresetIntegrate)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_SET_RATED_HOUR, IDC_SET_RATED_SECOND, &CAssistantSetting::OnRatedTimeChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SET_RATED_HOUR, IDC_SET_RATED_SECOND, &CAssistantSetting::OnRatedTimeKillFocus)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_VOLTAGE_MAX, IDC_SET_VOLTAGE_MAX, &CAssistantSetting::OnBnClickedRangeStep)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_VOLTAGE_UP, IDC_SET_VOLTAGE_UP, &CAssistantSetting::OnBnClickedRangeStep)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_VOLTAGE_DOWN, IDC_SET_VOLTAGE_DOWN, &CAssistantSetting::OnBnClickedRangeStep)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_VOLTAGE_MIN, IDC_SET_VOLTAGE_MIN, &CAssistantSetting::OnBnClickedRangeStep)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_CURRENT_MAX, IDC_SET_CURRENT_MAX, &CAssistantSetting::OnBnClickedRangeStep)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SET_CURRENT_UP, IDC_SET_CURRENT_MIN, &CAssistantSetting::OnBnClickedRangeStep)
    ON_BN_CLICKED(IDC_SET_VOLTAGE_MENU, &CAssistantSetting::OnBnClickedButtonMenu)
    ON_BN_CLICKED(IDC_SET_CURRENT_MENU, &CAssistantSetting::OnBnClickedButtonMenu2)
    ON_BN_CLICKED(IDC_SET_VOLTAGE_AUTO, &CAssistantSetting::OnBnClickedCheckVolauto)
    ON_BN_CLICKED(IDC_SET_CURRENT_AUTO, &CAssistantSetting::OnBnClickedCheckCurauto)
    ON_BN_CLICKED(IDC_SET_EXT_SENSOR, &CAssistantSetting::OnBnClickedCheckExtsensor)
    ON_BN_CLICKED(IDC_SET_VOLTAGE_CONFIG, &CAssistantSetting::OnBnClickedVoltageConfig)
    ON_BN_CLICKED(IDC_SET_CURRENT_CONFIG, &CAssistantSetting::OnBnClickedCurrentConfig)
END_MESSAGE_MAP()

CAssistantSetting::CAssistantSetting() : CFormView(IDD_ASSISTANT_SETTING)
{
    // Only the starting slot comes from the application; eMessage_ChangeEquipment replaces it
    // later through changeEquipment.
    m_nEquipment = app().m_nSettingEquipment;
    // The number of titles fixes the number of columns, since OnInitialUpdate inserts one column
    // per entry. Columns 1 and 2 are the ones that later get selection lists.
    m_vecColumnTitle = {L"Ch", L"Function", L"Element"};
}

CAssistantSetting::~CAssistantSetting()
{
    // OnCtlColor leaves its latest brush here, because the system still paints with it after the
    // handler has returned.
    if (m_hCtlBrush != nullptr)
        ::DeleteObject(m_hCtlBrush);
}

CVoltaryxApp& CAssistantSetting::app()
{
    return *VxGetShellApp();
}

CEquipment* CAssistantSetting::lookup(LPCWSTR pszMethod)
{
    return LookupEquipment(m_nEquipment, kSettingClassName, pszMethod);
}

// Call it only inside guarded(), which catches the user exception. Code that wants to handle a
// lacking driver itself uses lookup() or beginChange() and tests for null.
CEquipment* CAssistantSetting::requireDriver(LPCWSTR pszMethod)
{
    CEquipment* pDriver = lookup(pszMethod);
    if (!pDriver)
        AfxThrowUserException();
    return pDriver;
}

void CAssistantSetting::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    // In these loops the table position is also the member position, so the table and the array
    // must keep the same order and length.
    for (size_t i = 0; i < std::size(kSettingCaptionTable); ++i)
        DDX_Control(pDX, kSettingCaptionTable[i].nStatic, m_wndCaption[i]);
    for (size_t i = 0; i < std::size(kFrames); ++i)
        DDX_Control(pDX, kFrames[i].nId, m_grpFrame[i]);
    for (size_t i = 0; i < std::size(kRangeButtons); ++i)
        DDX_Control(pDX, kRangeButtons[i][0], m_btnRange[i]);
    DDX_Control(pDX, IDC_SET_WIRING, m_cmbWiring);
    DDX_Control(pDX, IDC_SET_UPDATE_RATE, m_cmbUpdateRate);
    DDX_Control(pDX, IDC_SET_SYNC, m_cmbSyncSrc);
    DDX_Control(pDX, IDC_SET_MATH, m_cmbMath);
    DDX_Control(pDX, IDC_SET_AVG_TYPE, m_cmbAvgType);
    DDX_Control(pDX, IDC_SET_AVG_COUNT, m_cmbAvgCount);
    for (int i = 0; i < 4; ++i)
    {
        DDX_Control(pDX, kFunctionLists[i], m_cmbFunction[i]);
        DDX_Control(pDX, kElementLists[i], m_cmbElement[i]);
    }
    DDX_Control(pDX, IDC_SET_ORDER_A, m_cmbOrder[0]);
    DDX_Control(pDX, IDC_SET_FILE, m_cmbFile);
    DDX_Control(pDX, IDC_SET_MAX_ORDER, m_cmbMaxOrder);
    DDX_Control(pDX, IDC_SET_PLL, m_cmbPllSource);
    DDX_Control(pDX, IDC_SET_THD, m_cmbThdFormula);
    DDX_Control(pDX, IDC_SET_DA_LIST, m_listDAOutput);
    for (int i = 0; i < 3; ++i)
        DDX_Control(pDX, kRatedSpins[i], m_spinRated[i]);
    for (int k = 0; k < 12; ++k)
        DDX_Control(pDX, kScalingEdits[k].nId, m_editScaling[k]);

    // A radio member holds the position of the checked button within its group, counted from the
    // button named here. Where the group starts with the OFF button, 0 therefore means off and 1
    // means on.
    DDX_Radio(pDX, IDC_SET_RADIO_RMS, m_nMeasureMode);
    DDX_Radio(pDX, IDC_SET_MAX_HOLD_OFF, m_nMaxHold);
    DDX_Radio(pDX, IDC_SET_AVERAGING_OFF, m_nAveraging);
    DDX_Radio(pDX, IDC_SET_LINE_FILTER_OFF, m_nLineFilter);
    DDX_Radio(pDX, IDC_SET_FREQ_FILTER_OFF, m_nFreqFilter);
    DDX_Radio(pDX, IDC_SET_SCALING_OFF, m_nScaling);
    for (int i = 0; i < 4; ++i)
        DDX_Radio(pDX, kScalingAllRadios[i], m_nScalingAll[i]);
    DDX_Radio(pDX, IDC_SET_DISPLAY_NORMAL, m_nDisplayMode);
    DDX_Radio(pDX, IDC_SET_RESOLUTION_HIGH, m_nResolution);
    DDX_Radio(pDX, IDC_SET_CF3, m_nCrestFactor);
    // scalingText(k) returns a reference here, so the exchange writes straight into the member
    // string as well as reading from it.
    for (int k = 0; k < 12; ++k)
        DDX_Text(pDX, kScalingEdits[k].nId, scalingText(k));
    DDX_Check(pDX, IDC_SET_VOLTAGE_AUTO, m_bVoltageAuto);
    DDX_Check(pDX, IDC_SET_EXT_SENSOR, m_bExtSensor);
    DDX_Check(pDX, IDC_SET_CURRENT_AUTO, m_bCurrentAuto);
    // Last: a rated-time text out of its range ends the exchange after everything else was read.
    DDX_HourMinuteSecond(pDX, IDC_SET_RATED_HOUR, IDC_SET_RATED_MINUTE, IDC_SET_RATED_SECOND, m_nRatedHour,
                         m_nRatedMinute, m_nRatedSecond, kRatedHourMax);
}

CString& CAssistantSetting::scalingText(int k)
{
    // The twelve edits run row by row, three elements to a row: k = 7 gives row 7 / 3 = 2 and
    // element 7 % 3 = 1, which is m_strScalingFactor[1].
    CString* rows[] = {m_strVTRatio, m_strCTRatio, m_strScalingFactor, m_strSensorRatio};
    return rows[k / 3][k % 3];
}

CString CAssistantSetting::scalingText(int k) const
{
    // The cast only reuses the index arithmetic of the other overload; the string is returned as a
    // copy, so nothing in the page is changed.
    return const_cast<CAssistantSetting*>(this)->scalingText(k);
}

void CAssistantSetting::resetGroup(LPCWSTR pszMethod, void (CAssistantSetting::*pfnShow)(CEquipment*),
                                   CEquipment* pDriver)
{
    // If the show operation throws, UpdateData is skipped and the controls keep what they
    // displayed, although some members may already hold new values.
    guarded(pszMethod, [&] {
        (this->*pfnShow)(pDriver);
        UpdateData(FALSE);
    });
}

CEquipment* CAssistantSetting::beginChange(LPCWSTR pszMethod)
{
    // The result is not tested: the rated time is exchanged last, so when its text is out of range
    // the other members have already been read. The driver returned may be null, which the caller
    // has to check.
    UpdateData(TRUE);
    return lookup(pszMethod);
}

bool CAssistantSetting::guarded(LPCWSTR pszMethod, const std::function<void()>& operation)
{
    // CUserException derives from CException, so its handler must come first or the general one
    // would take both. Each handler deletes the exception object it caught. Exceptions of other
    // types, such as those of the standard library, pass through to the caller.
    try
    {
        operation();
        return true;
    }
    catch (CUserException* e)
    {
        WriteLog(eLogLevel_Error, L"CUserException", L"", kSettingClassName, pszMethod, L"Exception");
        e->Delete();
    }
    catch (CException* e)
    {
        WriteLog(eLogLevel_Error, L"CException", L"", kSettingClassName, pszMethod, L"Exception");
        e->Delete();
    }
    return false;
}

void CAssistantSetting::OnInitialUpdate()
{
    // The frames, buttons, spins and list used below are attached by DDX_Control in
    // DoDataExchange, so an exchange has to come before any of them is touched.
    CFormView::OnInitialUpdate();
    // Runs before the columns are inserted, because SetPageTexts is handed m_vecColumnTitle and
    // the columns take their titles from that vector.
    initializeText();
    SetScaleToFitSize(GetTotalSize());

    for (size_t i = 0; i < std::size(kFrames); ++i)
    {
        CGroupBoxEx& frame = m_grpFrame[i];
        frame.m_nStyle = kFrames[i].nStyle;
        // The system colour is looked up when the page opens and then stored in the frame as a
        // plain colour.
        frame.m_clrFrame = kFrames[i].clrFrame == kFace ? ::GetSysColor(COLOR_BTNFACE) : kFrames[i].clrFrame;
        frame.m_bBold = kFrames[i].bBold;
    }
    for (size_t i = 0; i < std::size(kRangeButtons); ++i)
        m_btnRange[i].SetIcon(static_cast<UINT>(kRangeButtons[i][1]));

    const int kReadouts[] = {IDC_SET_VOLTAGE_READOUT, IDC_SET_CURRENT_READOUT};
    for (int i = 0; i < 2; ++i)
    {
        CRect rcPlace;
        // The control in the dialog template only marks the place: its rectangle is taken in
        // screen coordinates, turned into the page's own, and the readout is created there with
        // the same id.
        if (CWnd* pPlace = GetDlgItem(kReadouts[i]))
        {
            pPlace->GetWindowRect(&rcPlace);
            ScreenToClient(&rcPlace);
        }
        CDigitalWindow& readout = m_wndDigital[i];
        readout.Create(WS_VISIBLE, rcPlace, this, static_cast<UINT>(kReadouts[i]));
        // The two readouts differ in layout and in which indicator map they fill: the voltage lamp
        // goes into the first map, the current units into the second. The digit glyphs are shared.
        readout.m_nLayout = i == 0 ? CDigitalWindow::eLayout_Right : CDigitalWindow::eLayout_RightAlt;
        readout.m_mapGlyph = kGlyphs;
        (i == 0 ? readout.m_mapIndicator1 : readout.m_mapIndicator2) = i == 0 ? kVoltageLamp : kCurrentUnits;
    }

    m_spinRated[0].SetRange32(0, kRatedHourMax);
    m_spinRated[1].SetRange32(0, kTimeFieldMaxMinutes);
    m_spinRated[2].SetRange32(0, kTimeFieldMaxMinutes);

    // The extended style is read, cleared of one bit and written back whole, so other bits already
    // set on the list survive.
    const DWORD dwStyle = m_listDAOutput.GetExtendedStyle() & ~static_cast<DWORD>(LVS_EX_SUBITEMIMAGES);
    m_listDAOutput.SetExtendedStyle(dwStyle | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    // The width of 10 is only a start value; AutoFitColumns sets the real widths once the list has
    // been filled.
    for (size_t i = 0; i < m_vecColumnTitle.size(); ++i)
        m_listDAOutput.InsertColumn(static_cast<int>(i), m_vecColumnTitle[i], LVCFMT_RIGHT, 10);
    // Makes the page the receiver of the list's edit messages, which WindowProc turns into
    // updateDAOutput.
    m_listDAOutput.m_pNotifyWnd = this;

    // The values and lists are filled first, then the display areas, and the enabling comes last,
    // since the enable states depend on facts such as the display mode and area A's selected
    // function. changeEquipment keeps the same order.
    initializeControl(false);
    initializeControl_Function();
    enableControl();
    m_listDAOutput.AutoFitColumns(-1);
}

void CAssistantSetting::initializeText()
{
    // A language change runs this again when the columns already exist; WindowProc then follows it
    // with ShowColumnTitles to bring the new titles into the list header.
    SetPageTexts(*this, kSettingTextTable, IDC_SET_DA_LIST, m_vecColumnTitle);
    for (size_t i = 0; i < std::size(kSettingCaptionTable); ++i)
    {
        if (m_wndCaption[i].GetSafeHwnd())
            SetCaptionPicture(m_wndCaption[i], static_cast<UINT>(kSettingCaptionTable[i].nImage),
                              kSettingCaptionTable[i].nPlacement);
    }
}

// Fills the combo boxes, reads the setting groups into the members and writes the members into the
// controls once, at the end. An exception on the way skips that final write, while lists filled
// before it stay filled. With bKeepCrestFactor true the page's present crest factor choice stays
// and only its layout is renewed.
void CAssistantSetting::initializeControl(bool bKeepCrestFactor)
{
    CWaitCursor wait;
    guarded(L"initializeControl", [&] {
        CEquipment* pDriver = requireDriver(L"initializeControl");
        // Pairs each combo box with the driver method that supplies its texts. A further plain
        // list needs only a row here; lists that need item data or an extra argument are filled
        // separately below.
        const std::pair<CComboBox*, void (CEquipment::*)(std::vector<CString>&)> lists[] = {
            {&m_cmbWiring, &CEquipment::GetWiringList},         {&m_cmbUpdateRate, &CEquipment::GetUpdateRateList},
            {&m_cmbSyncSrc, &CEquipment::GetSyncSourceList},   {&m_cmbAvgType, &CEquipment::GetAveragingTypeList},
            {&m_cmbAvgCount, &CEquipment::GetAveragingCountList}, {&m_cmbFile, &CEquipment::GetFileList},
            {&m_cmbPllSource, &CEquipment::GetTraceList},      {&m_cmbThdFormula, &CEquipment::GetThdList},
        };
        for (const auto& [pList, pfnFill] : lists)
        {
            std::vector<CString> texts;
            (pDriver->*pfnFill)(texts);
            FillComboBox(*pList, texts);
        }
        std::vector<MathRow> math;
        int nMath = 0;
        pDriver->GetMathList(math, &nMath);
        m_cmbMath.ResetContent();
        for (size_t i = 0; i < math.size(); ++i)
        {
            // Rows with a negative element are not offered, so an entry's position can differ from
            // its row in the driver's list. The row index is kept as item data: if the second of
            // three rows is left out, the entries carry 0 and 2. Code that uses the selection must
            // go through the item data.
            if (math[i].m_nElement < 0)
                continue;
            const int nEntry = m_cmbMath.AddString(math[i].m_pszName);
            m_cmbMath.SetItemData(nEntry, i);
        }
        // One list of orders, asked for area 0, serves both area A's order box and the maximum
        // order box.
        std::vector<CString> orders;
        pDriver->GetOrderList(orders, 0);
        FillComboBox(m_cmbOrder[0], orders);
        FillComboBox(m_cmbMaxOrder, orders);

        // The mask tells the driver which fields to deliver. Utility, range and display are asked
        // for with all sixteen low bits set, the D/A record only for the three parts of the rated
        // time.
        UtilityParam utility;
        utility.m_nMask = 0xFFFF;
        pDriver->GetUtility(utility);
        RangeParam range;
        range.m_nMask = 0xFFFF;
        pDriver->GetRange(range);
        DisplayParam display;
        display.m_nMask = 0xFFFF;
        pDriver->GetDisplay(display, -1);
        DAOutputParam da;
        da.m_nMask = eDAOutput_Hour | eDAOutput_Minute | eDAOutput_Second;
        pDriver->GetDAOutput(da);

        showSetup(pDriver);
        showAveraging(pDriver);
        showFilter(pDriver);
        readScaling(pDriver);
        // Each or All is a choice of the page and is not read from the driver, so a refill puts
        // every row back to Each.
        for (int& nChoice : m_nScalingAll)
            nChoice = 0;
        m_nDisplayMode = display.m_nHarmonics;
        m_nResolution = display.m_nResolution;
        showMemory(pDriver);
        showHarmonics(pDriver);
        m_nRatedHour = da.m_nHour;
        m_nRatedMinute = da.m_nMinute;
        m_nRatedSecond = da.m_nSecond;
        if (!bKeepCrestFactor)
            readCrestFactor(utility);
        // Runs even when the choice is kept, because the layout depends on the connected
        // instrument and not on the selection.
        layoutCrestFactor(utility.m_bNEdition != 0);
        showRange(range);

        std::vector<CString> items, elements;
        // Throws the user exception when either list is empty, which ends the fill here, before
        // the D/A rows and the final UpdateData. Column 0, the channel, gets no selection list.
        daLists(pDriver, items, elements);
        m_listDAOutput.SetSelectData(1, items);
        m_listDAOutput.SetSelectData(2, elements);
        initializeControl_DAOutput();
        UpdateData(FALSE);
    });
}

void CAssistantSetting::changeEquipment(int nSlot)
{
    CWaitCursor wait;
    // Must be set before the calls below, because every driver lookup goes through this slot
    // number.
    m_nEquipment = nSlot;
    initializeControl(false);
    initializeControl_Function();
    enableControl();
    // Asks for a repaint of the whole area of both frames, given in the page's own coordinates as
    // InvalidateRect needs, without erasing the background first.
    for (int nFrame : {IDC_SET_GROUP_SETUP, IDC_SET_GROUP_DETAIL})
    {
        if (CWnd* pFrame = GetDlgItem(nFrame))
        {
            CRect rcFrame;
            pFrame->GetWindowRect(&rcFrame);
            ScreenToClient(&rcFrame);
            InvalidateRect(&rcFrame, FALSE);
        }
    }
}

LRESULT CAssistantSetting::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Private messages are answered here, with 1 for handled; only eMessage_QueryStepChange uses
    // 0, to refuse leaving the page. Other messages go on to the base class and from there to the
    // message map.
    switch (message)
    {
    case eMessage_ReshowPage:
        ShowWindow(SW_HIDE);
        ShowWindow(SW_SHOW);
        return 1;
    case eMessage_ListEditEnd:
        // wParam carries the row of the finished edit.
        updateDAOutput(eDAOutput_Item, static_cast<int>(wParam));
        return 1;
    // Answered without any action, so they do not reach the default handling.
    case eMessage_ListLabelEditEnd:
    case eMessage_OpenSetupDialog:
    case eMessage_ThreadEnd:
        return 1;
    case eMessage_QueryStepChange:
    {
        // Reading the controls fails on a rated time out of its field range. The scaling texts are
        // then only checked, not sent, as the second argument asks. Either failure keeps the user
        // on this step.
        if (!UpdateData(TRUE) || !updateScaling(0, true))
            return 0;
        // Each field can be within its range while the total is too long, so the sum is tested as
        // well: 2 h 30 min 15 s gives (120 + 30) * 60 + 15 = 9015 seconds. The cast makes the
        // whole calculation 64 bits wide.
        const long long llSeconds = (static_cast<long long>(m_nRatedHour) * 60 + m_nRatedMinute) * 60 + m_nRatedSecond;
        if (llSeconds > kRatedSecondsMax)
        {
            app().ShowMessage(20005, MB_ICONHAND);
            return 0;
        }
        return 1;
    }
    case eMessage_AutoRangeUpdate:
        updateAutoRange();
        return 1;
    case eMessage_ChangeEquipment:
        changeEquipment(static_cast<int>(lParam));
        return 1;
    case eMessage_ThreadFail:
    case eMessage_ThreadException:
        // Both kinds of failure are passed to the main window as the same message, without their
        // parameters. Posting lets this handler return before the frame reacts.
        if (CWnd* pFrame = app().m_pMainWnd)
            pFrame->PostMessage(eMessage_ThreadException, 0, 0);
        return 1;
    case eMessage_ChangeLanguage:
    {
        initializeText();
        ShowColumnTitles(m_listDAOutput, m_vecColumnTitle);
        return 1;
    }
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}

BOOL CAssistantSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    // A zero lParam separates menu commands from control notifications, which carry the control's
    // window handle. The voltage block covers ids 10000 to 10009 and the current block starts at
    // 10010, so 10013 is entry 3 of the current menu.
    if (lParam == 0 && nId >= kVoltageMenuFirst && nId < kVoltageMenuFirst + kVoltageMenuMax)
    {
        const size_t i = nId - kVoltageMenuFirst;
        // The range vector can be shorter than the id block. A command past its end sends nothing
        // but still counts as handled.
        if (i < m_vecVoltageRange.size())
            updateVoltageRange(eRange_Voltage, m_vecVoltageRange[i]);
        return TRUE;
    }
    if (lParam == 0 && nId >= kCurrentMenuFirst && nId < kCurrentMenuFirst + kCurrentMenuMax)
    {
        const size_t i = nId - kCurrentMenuFirst;
        if (i < m_vecCurrentRange.size())
            updateCurrentRange(eRange_Current, m_vecCurrentRange[i]);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CAssistantSetting::UpdateData(BOOL bSaveAndValidate)
{
    // Reading the controls changes no edit text, so the filling flag is raised only for the other
    // direction.
    if (bSaveAndValidate)
        return CFormView::UpdateData(TRUE);
    // Stays set just for the exchange. Change notifications from edits arrive while their text is
    // being set, so the handlers see the flag in time. Code that writes members into controls
    // should call this override and not the base class.
    m_bFilling = 1;
    const BOOL bResult = CFormView::UpdateData(FALSE);
    m_bFilling = 0;
    return bResult;
}

BOOL CAssistantSetting::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE stops the message before it is dispatched, for the page and its child
    // controls alike. Only client-area mouse messages fall into this range; keyboard, timer and
    // paint messages go on as usual.
    if (m_bBusy && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= kMouseLast)
        return TRUE;
    return CFormView::PreTranslateMessage(pMsg);
}

void CAssistantSetting::swallowQueuedMouse()
{
    // The driver lets no message through while it works: what the user clicked on the page
    // meanwhile waits in the queue and is dropped here, while the page is still busy.
    MSG msg;
    // The null window makes the call take mouse messages of every window of this thread, so those
    // meant for windows outside the page are dispatched below instead of being lost. They go
    // straight to their window procedure, without PreTranslateMessage.
    while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, kMouseLast, PM_REMOVE))
    {
        if (msg.hwnd != GetSafeHwnd() && !::IsChild(GetSafeHwnd(), msg.hwnd))
            ::DispatchMessageW(&msg);
    }
}

HBRUSH CAssistantSetting::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Without a window the id is 0, which is not in the list, so the base class decides.
    const int nId = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (std::find(std::begin(kRangeAreaControls), std::end(kRangeAreaControls), nId) == std::end(kRangeAreaControls))
        return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    // One brush is kept at a time: the previous one is freed just before its replacement is made,
    // so repeated painting does not pile up GDI objects, and the destructor frees the last.
    if (m_hCtlBrush != nullptr)
        ::DeleteObject(m_hCtlBrush);
    m_hCtlBrush = ::CreateSolidBrush(kRangeColor);
    // The text background is drawn in its own colour, independent of the brush, and would show as
    // a differently coloured box behind the label without this.
    pDC->SetBkColor(kRangeColor);
    if (std::find(std::begin(kWhiteLabels), std::end(kWhiteLabels), nId) != std::end(kWhiteLabels))
        pDC->SetTextColor(RGB(255, 255, 255));
    return m_hCtlBrush;
}

void CAssistantSetting::OnDestroy()
{
    // The thread outlives the page, so its notify handle is cleared while the window still exists;
    // otherwise it would go on addressing a destroyed window. The thread itself is left running.
    if (CAutoRangeThread* pThread = app().m_pAutoRangeThread)
        pThread->m_hNotifyWnd = nullptr;
    CFormView::OnDestroy();
}
