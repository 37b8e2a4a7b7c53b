/*
 * Edits the display, auto-saving and file settings of the numeric view on a property page.
 * loadSetting copies the shared settings row into members and from there into the controls;
 * saveSetting validates the controls and copies the members back when the page is applied. In
 * between, the change handlers only mark the page as modified and adjust which controls are
 * enabled, apart from the font flag, which goes into the row at once. m_bWritingControls separates
 * the page's own writing from the user's typing, and m_bModified decides whether the row gets its
 * auto-save change flag.
 */
#include "display/NumericDetailPage.h"

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "core/Constants.h"
#include "core/FileNameCheck.h"
#include "display/ColorChoice.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "display/TimeFields.h"
#include "framework/CommonControls.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
// Repeated ids belong to combo boxes that take several texts. Keep their order: the code compares
// the selected index with fixed numbers such as kSavingAutomatic.
const DialogTextRow kTexts[] = {
    {IDC_GROUP_CONFIG, eLanguageGroup_Measure, 132},
    {IDC_STATIC_ITEMS, eLanguageGroup_Measure, 133},
    {IDC_STATIC_FONT, eLanguageGroup_Measure, 134},
    {IDC_STATIC_TEXT_COLOR, eLanguageGroup_Measure, 135},
    {IDC_STATIC_BACK_COLOR, eLanguageGroup_Measure, 136},
    {IDC_GROUP_AUTO_SAVING, eLanguageGroup_Measure, 137},
    {IDC_COMBO_AUTO_SAVING, eLanguageGroup_Measure, 138},
    {IDC_COMBO_AUTO_SAVING, eLanguageGroup_Measure, 139},
    {IDC_COMBO_AUTO_SAVING, eLanguageGroup_Measure, 140},
    {IDC_STATIC_INTERVAL, eLanguageGroup_Measure, 141},
    {IDC_COMBO_INTERVAL, eLanguageGroup_Measure, 142},
    {IDC_COMBO_INTERVAL, eLanguageGroup_Measure, 143},
    {IDC_STATIC_STOP_TIMER, eLanguageGroup_Measure, 144},
    {IDC_STATIC_COMMENT, eLanguageGroup_Measure, 145},
    {IDC_GROUP_FILE, eLanguageGroup_Measure, 146},
    {IDC_STATIC_SAVE_PATH_LABEL, eLanguageGroup_Measure, 147},
    {IDC_BUTTON_CHANGE_PATH, eLanguageGroup_Measure, 148},
    {IDC_CHECK_AUTO_NAMING, eLanguageGroup_Measure, 149},
    {IDC_STATIC_FILE_NAME, eLanguageGroup_Measure, 150},
    {IDC_STATIC_LINE_COUNT, eLanguageGroup_Measure, 151},
};

constexpr int kMaxLineCount = 100000;
constexpr int kMessageIntervalOutOfRange = 20003;
constexpr int kMessageStopTimerOutOfRange = 20004;
constexpr int kMessageFileName = 506;
constexpr int kSavingAutomatic = 1;
constexpr int kSavingManual = 2;

// The fields as one number of seconds: 1:02:03 becomes (1 * 60 + 2) * 60 + 3 = 3723.
int secondsOf(int nHour, int nMinute, int nSecond)
{
    return (nHour * 60 + nMinute) * 60 + nSecond;
}

// The reverse of secondsOf: 3723 gives 3723 / 3600 = 1 hour, 123 / 60 = 2 minutes and a rest of 3
// seconds.
void splitSeconds(int nSeconds, int& nHour, int& nMinute, int& nSecond)
{
    nHour = nSeconds / 3600;
    nMinute = nSeconds % 3600 / 60;
    nSecond = nSeconds % 60;
}

// Returns a reference, so an assignment through it changes the shared configuration at once,
// without waiting for Apply.
ViewSetting& numericRow()
{
    return DisplayConfigData()->m_ViewSetting;
}
}

CNumericDetailPage::CNumericDetailPage() : CPropertyPage(IDD_NUMERIC_DETAIL)
{
}

BEGIN_MESSAGE_MAP(CNumericDetailPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_COMBO_ITEMS, &ThisClass::OnChanged)
    ON_EN_CHANGE(IDC_EDIT_COMMENT, &ThisClass::OnChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EDIT_HOUR, IDC_EDIT_SECOND, &ThisClass::OnTimerChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EDIT_STOP_HOUR, IDC_EDIT_STOP_SECOND, &ThisClass::OnTimerChanged)
    ON_EN_CHANGE(IDC_EDIT_FILE_NAME, &ThisClass::OnChanged)
    ON_EN_CHANGE(IDC_EDIT_LINE_COUNT, &ThisClass::OnChanged)
    ON_CBN_SELCHANGE(IDC_COMBO_AUTO_SAVING, &ThisClass::OnModeChanged)
    ON_CBN_SELCHANGE(IDC_COMBO_INTERVAL, &ThisClass::OnModeChanged)
    ON_BN_CLICKED(IDC_CHECK_AUTO_NAMING, &ThisClass::OnModeChanged)
    ON_CBN_SELCHANGE(IDC_COMBO_FONT_SIZE, &ThisClass::OnFontChanged)
    ON_CBN_EDITCHANGE(IDC_COMBO_FONT_SIZE, &ThisClass::OnFontChanged)
    ON_BN_CLICKED(IDC_BUTTON_TEXT_COLOR, &ThisClass::OnBnClickedTextColor)
    ON_BN_CLICKED(IDC_BUTTON_BACK_COLOR, &ThisClass::OnBnClickedBackColor)
    ON_BN_CLICKED(IDC_BUTTON_CHANGE_PATH, &ThisClass::OnBnClickedChangePath)
END_MESSAGE_MAP()

void CNumericDetailPage::exchangeChoices(CDataExchange* pDX)
{
    // Kept apart from the text fields so that enableControl can read these choices alone, while a
    // time or line count is still half typed.
    DDX_CBIndex(pDX, IDC_COMBO_ITEMS, m_nItems);
    DDX_CBIndex(pDX, IDC_COMBO_AUTO_SAVING, m_nAutoSaving);
    DDX_CBIndex(pDX, IDC_COMBO_INTERVAL, m_nIntervalMode);
    DDX_Check(pDX, IDC_CHECK_AUTO_NAMING, m_bAutoNaming);
}

void CNumericDetailPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_CONFIG, m_grpConfig);
    DDX_Control(pDX, IDC_GROUP_AUTO_SAVING, m_grpAutoSaving);
    DDX_Control(pDX, IDC_GROUP_FILE, m_grpFile);
    DDX_Control(pDX, IDC_COMBO_FONT_SIZE, m_comboFont);
    DDX_Control(pDX, IDC_BUTTON_TEXT_COLOR, m_btnTextColor);
    DDX_Control(pDX, IDC_BUTTON_BACK_COLOR, m_btnBackColor);
    exchangeChoices(pDX);
    DDX_Text(pDX, IDC_COMBO_FONT_SIZE, m_strFont);
    DDX_HourMinuteSecond(pDX, IDC_EDIT_HOUR, IDC_EDIT_MINUTE, IDC_EDIT_SECOND, m_nIntervalHour, m_nIntervalMinute,
                         m_nIntervalSecond, kSavingTimeMaxHours);
    DDX_HourMinuteSecond(pDX, IDC_EDIT_STOP_HOUR, IDC_EDIT_STOP_MINUTE, IDC_EDIT_STOP_SECOND, m_nStopHour,
                         m_nStopMinute, m_nStopSecond, kSavingTimeMaxHours);
    DDX_Text(pDX, IDC_EDIT_COMMENT, m_strComment);
    DDX_Text(pDX, IDC_STATIC_SAVE_PATH, m_strSavePath);
    DDX_Text(pDX, IDC_EDIT_FILE_NAME, m_strFileName);
    DDX_Text(pDX, IDC_EDIT_LINE_COUNT, m_nLineCount);
    // Stays directly behind the exchange of the line count, because a failed check refers to the
    // control that was exchanged last.
    DDV_MinMaxInt(pDX, m_nLineCount, 1, kMaxLineCount);
}

// Setting the text of an edit control sends EN_CHANGE before the call returns, so the flag is up
// for the whole transfer to the controls and the handlers ignore those messages. The former value
// is put back rather than false, so a nested call does not end the protection of the outer one.
BOOL CNumericDetailPage::UpdateData(BOOL bSaveAndValidate)
{
    const bool bWasWriting = m_bWritingControls;
    m_bWritingControls = !bSaveAndValidate;
    const BOOL bResult = CPropertyPage::UpdateData(bSaveAndValidate);
    m_bWritingControls = bWasWriting;
    return bResult;
}

BOOL CNumericDetailPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (CGroupBoxEx* pGroup : {&m_grpConfig, &m_grpAutoSaving, &m_grpFile})
    {
        pGroup->m_nStyle = 1;
        pGroup->m_clrFrame = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    // The order matters: the lists need their entries before loadSetting selects an index in them,
    // and enableControl reads the choices back from the controls that loadSetting has filled.
    initializeText();
    initializeControl();
    loadSetting();
    enableControl();
    // Comes after the filling, so that the page starts unmodified whatever the steps above have
    // triggered. The change flag of an earlier session of the page is dropped as well.
    m_bModified = 0;
    SetModified(FALSE);
    numericRow().m_nChangeFlags &= ~ViewSetting::eChanged_AutoSave;
    // Three characters limit a typed height to 999.
    m_comboFont.LimitText(3);
    return TRUE;
}

void CNumericDetailPage::initializeText()
{
    // Both lists are emptied before their texts go in, so that no older entries shift the indexes.
    SendDlgItemMessage(IDC_COMBO_AUTO_SAVING, CB_RESETCONTENT);
    SendDlgItemMessage(IDC_COMBO_INTERVAL, CB_RESETCONTENT);
    SetDialogTexts(*this, kTexts);
}

void CNumericDetailPage::initializeControl()
{
    CComboBox* pItems = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_ITEMS));
    pItems->ResetContent();
    for (const CString& strCount : kNumericItemCounts)
        pItems->AddString(strCount);
    m_comboFont.Initialize();
    const int kRanges[][2] = {{IDC_SPIN_HOUR, kSavingTimeMaxHours},
                              {IDC_SPIN_MINUTE, kTimeFieldMaxMinutes},
                              {IDC_SPIN_SECOND, kTimeFieldMaxMinutes},
                              {IDC_SPIN_STOP_HOUR, kSavingTimeMaxHours},
                              {IDC_SPIN_STOP_MINUTE, kTimeFieldMaxMinutes},
                              {IDC_SPIN_STOP_SECOND, kTimeFieldMaxMinutes}};
    for (const auto& range : kRanges)
        static_cast<CSpinButtonCtrl*>(GetDlgItem(range[0]))->SetRange32(0, range[1]);
}

// Fills the members first and transfers them with one UpdateData at the end. The colours are set
// on the buttons directly, as the data exchange only attaches those controls and carries no
// colour.
void CNumericDetailPage::loadSetting()
{
    const ViewSetting& row = numericRow();
    m_clrText = static_cast<COLORREF>(row.m_nTextColor);
    m_clrBack = static_cast<COLORREF>(row.m_nBackColor);
    m_btnTextColor.m_clrColor = m_clrText;
    m_btnBackColor.m_clrColor = m_clrBack;
    m_nItems = row.m_nItems;
    // Remembered so that saveSetting can tell whether the height differs from the loaded one.
    m_nFontAtLoad = CFontSizeCombo::HeightOfFontWord(row.m_nFont);
    m_strFont.Format(L"%d", m_nFontAtLoad);
    m_strSavePath = row.m_strSavePath;
    m_strFileName = row.m_strFileName;
    m_strComment = row.m_strComment;
    m_nLineCount = row.m_nLineCount;
    m_bAutoNaming = row.m_bAutoNaming;
    m_nAutoSaving = row.m_nAutoSaving;
    m_nIntervalMode = row.m_nSaveTiming;
    splitSeconds(row.m_nSaveInterval, m_nIntervalHour, m_nIntervalMinute, m_nIntervalSecond);
    splitSeconds(row.m_nStopTimer, m_nStopHour, m_nStopMinute, m_nStopSecond);
    UpdateData(FALSE);
}

// Rewrites every exchanged control from the members, not just the font box, so text typed but not
// yet read back would be replaced.
void CNumericDetailPage::showFontHeight()
{
    m_strFont.Format(L"%d", m_nFontAtLoad);
    UpdateData(FALSE);
}

// Derives the enabled state from the choices on screen, not from the stored row. With automatic
// saving and interval mode 0, for example, the interval list and the stop timer are enabled but
// the interval fields are not.
void CNumericDetailPage::enableControl()
{
    CDataExchange dx(this, TRUE);
    exchangeChoices(&dx);
    const bool bAutomatic = m_nAutoSaving == kSavingAutomatic;
    GetDlgItem(IDC_COMBO_INTERVAL)->EnableWindow(bAutomatic);
    // Walks the resource ids as numbers: every id from the first to the last must belong to a
    // control of this page, or GetDlgItem returns null. The stop timer loop below relies on the
    // same.
    for (int nId = IDC_EDIT_HOUR; nId <= IDC_SPIN_SECOND; ++nId)
        GetDlgItem(nId)->EnableWindow(bAutomatic && m_nIntervalMode == 1);
    for (int nId = IDC_EDIT_STOP_HOUR; nId <= IDC_SPIN_STOP_SECOND; ++nId)
        GetDlgItem(nId)->EnableWindow(bAutomatic);
    GetDlgItem(IDC_EDIT_COMMENT)->EnableWindow(m_nAutoSaving == kSavingManual);
    GetDlgItem(IDC_EDIT_FILE_NAME)->EnableWindow(!m_bAutoNaming);
}

// Sets two marks: m_bModified is what saveSetting looks at later, while SetModified tells the
// property sheet, which then enables its Apply button.
void CNumericDetailPage::setModified()
{
    m_bModified = 1;
    SetModified(TRUE);
}

void CNumericDetailPage::OnChanged()
{
    if (!m_bWritingControls)
        setModified();
}

// The range entries in the message map pass a control id; all time fields are treated alike, so it
// is ignored.
void CNumericDetailPage::OnTimerChanged(UINT)
{
    OnChanged();
}

// Needs no check of m_bWritingControls: Windows sends these selection and click messages for user
// actions, not when code sets a selection or a check mark.
void CNumericDetailPage::OnModeChanged()
{
    enableControl();
    setModified();
}

void CNumericDetailPage::OnFontChanged()
{
    if (m_bWritingControls)
        return;
    // Written to the row immediately, so the flag is set even before the new height has been
    // validated or stored.
    numericRow().m_bFontChanged = 1;
    setModified();
}

void CNumericDetailPage::OnBnClickedTextColor()
{
    // The chosen colour waits in the member until saveSetting copies it to the row.
    if (ChooseButtonColor(this, m_btnTextColor, m_clrText))
        setModified();
}

void CNumericDetailPage::OnBnClickedBackColor()
{
    if (ChooseButtonColor(this, m_btnBackColor, m_clrBack))
        setModified();
}

void CNumericDetailPage::OnBnClickedChangePath()
{
    UpdateData(TRUE);
    CString strPath = m_strSavePath;
    // A cancelled dialog or the same folder again leaves the page unmodified.
    if (!VxGetApp()->BrowseFolder(m_hWnd, strPath) || strPath == m_strSavePath)
        return;
    m_strSavePath = strPath;
    // Only the path label is rewritten, so the other controls keep what the user has typed.
    SetDlgItemText(IDC_STATIC_SAVE_PATH, m_strSavePath);
    setModified();
}

// All checks come before the first assignment to the row, so a rejected page leaves no
// half-written set of values. Each failure after UpdateData shows its own message.
bool CNumericDetailPage::saveSetting()
{
    if (!UpdateData(TRUE))
        return false;
    CAppServices* pApp = VxGetApp();
    const int nInterval = secondsOf(m_nIntervalHour, m_nIntervalMinute, m_nIntervalSecond);
    // Checked in every saving mode, also while the interval fields are disabled.
    if (nInterval < kSavingTimeMinInterval || nInterval > kSavingTimeMaxSeconds)
    {
        pApp->ShowMessage(kMessageIntervalOutOfRange, MB_ICONERROR);
        return false;
    }
    const int nStopTimer = secondsOf(m_nStopHour, m_nStopMinute, m_nStopSecond);
    // Only an upper limit applies here, so a stop timer of 0:00:00 is accepted.
    if (nStopTimer > kSavingTimeMaxSeconds)
    {
        pApp->ShowMessage(kMessageStopTimerOutOfRange, MB_ICONERROR);
        return false;
    }
    // A typed name matters only without automatic naming; then it must be neither empty nor
    // contain a forbidden character.
    if (!m_bAutoNaming && (m_strFileName.IsEmpty() || HasInvalidFileNameChar(m_strFileName)))
    {
        pApp->ShowMessage(kMessageFileName, MB_ICONERROR);
        return false;
    }
    ViewSetting& row = numericRow();
    row.m_nTextColor = static_cast<int>(m_clrText);
    row.m_nBackColor = static_cast<int>(m_clrBack);
    row.m_nItems = m_nItems;
    const int nHeight = m_comboFont.CommitHeight(m_strFont);
    row.m_nFont = CFontSizeCombo::FontWordOfHeight(nHeight);
    // Compares the committed height with the loaded one, so a difference counts even if
    // OnFontChanged never ran.
    if (nHeight != m_nFontAtLoad)
    {
        row.m_bFontChanged = 1;
        m_bModified = 1;
    }
    row.m_strSavePath = m_strSavePath;
    row.m_strFileName = m_strFileName;
    row.m_nLineCount = m_nLineCount;
    row.m_bAutoNaming = m_bAutoNaming;
    row.m_nAutoSaving = m_nAutoSaving;
    row.m_strComment = m_strComment;
    row.m_nSaveTiming = m_nIntervalMode;
    row.m_nSaveInterval = nInterval;
    row.m_nStopTimer = nStopTimer;
    // The flag is only ever added here; OnInitDialog takes it away when the page is next opened.
    if (m_bModified)
        row.m_nChangeFlags |= ViewSetting::eChanged_AutoSave;
    return true;
}

BOOL CNumericDetailPage::OnApply()
{
    if (!saveSetting())
        return FALSE;
    // Cleared only after saveSetting, which still needs m_bModified to raise the change flag.
    // After a failed save the page stays marked as modified.
    m_bModified = 0;
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}
