/*
 * Edits a copy of the instrument's Input group, m_input, and sends it back on OK. For each of the
 * three lists, bit n of the range mask stands for row n, while the jump holds a range's m_nIndex
 * or -1 for OFF. getRangeList reads the instrument, initializeRangeList fills the controls from
 * that, and updatePeakOverJumpList then checks the marks and builds the jump choices; this order
 * is required. Later clicks on check marks go through updatePeakOverJumpList again, so m_input
 * keeps the last accepted state.
 */
#include "display/RangeConfiguration.h"

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Setting, 113},
    {IDC_CHECK_RANGE_CONFIG, eLanguageGroup_Setting, 114},
    {IDC_GROUP_VOLTAGE_RANGES, eLanguageGroup_Setting, 115},
    {IDC_GROUP_CURRENT_RANGES, eLanguageGroup_Setting, 116},
    {IDC_STATIC_DIRECT_INPUT, eLanguageGroup_Setting, 117},
    {IDC_STATIC_SENSOR_INPUT, eLanguageGroup_Setting, 118},
    {IDC_STATIC_VOLTAGE_JUMP, eLanguageGroup_Setting, 119},
    {IDC_STATIC_CURRENT_JUMP, eLanguageGroup_Setting, 119},
    {IDC_STATIC_SENSOR_JUMP, eLanguageGroup_Setting, 119},
    kOkTextRow,
    kCancelTextRow,
    {IDC_BUTTON_RANGE_DEFAULT, eLanguageGroup_Button, 300},
};

// Both id tables follow the RangeList order, since one list number indexes them together with
// m_lists, m_jumpLists and m_ranges.
constexpr int kListIds[] = {IDC_LIST_VOLTAGE_RANGES, IDC_LIST_CURRENT_RANGES, IDC_LIST_SENSOR_RANGES};
constexpr int kJumpIds[] = {IDC_COMBO_VOLTAGE_JUMP, IDC_COMBO_CURRENT_JUMP, IDC_COMBO_SENSOR_JUMP};
constexpr int kJumpOff = -1;
constexpr DWORD kCheckColumn = 0x2;
// Put into m_nMask before each GetInput, GetUtility and SetInput call, so that the request covers
// all 16 mask bits.
constexpr UINT kAllFields = 0xFFFF;
constexpr int kMessageProtectedRange = 610;
constexpr LPCWSTR kClassName = L"CRangeConfiguration";
const CString kJumpOffText = L"OFF";

// The overcurrent protection holds on these models only.
bool protectsRange(int nEquipmentKind)
{
    return nEquipmentKind == eEquipmentKind_VQ51 || nEquipmentKind == eEquipmentKind_VQ51N;
}

// The protected direct-input range of a crest factor.
LPCWSTR protectedRangeName(int nCrestFactor)
{
    // Any other crest factor gives null, and then initializeRangeList marks no protected range.
    return nCrestFactor == 3 ? L"1A" : nCrestFactor == 6 ? L"0.5A" : nullptr;
}
}

CRangeConfiguration::CRangeConfiguration(int nFocusList, CWnd* pParent)
    : CDialog(IDD_RANGE_CONFIGURATION, pParent), m_nFocusList(nFocusList)
{
}

// Each jump combo is mapped as a range of one id, because this form of entry passes the id to the
// handler and lets OnJumpChanged serve all three.
BEGIN_MESSAGE_MAP(CRangeConfiguration, CDialog)
    ON_BN_CLICKED(IDC_CHECK_RANGE_CONFIG, &ThisClass::OnBnClickedRangeConfig)
    ON_BN_CLICKED(IDC_BUTTON_RANGE_DEFAULT, &ThisClass::OnBnClickedButtonDefault)
    ON_BN_CLICKED(IDOK, &ThisClass::OnBnClickedOk)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_COMBO_VOLTAGE_JUMP, IDC_COMBO_VOLTAGE_JUMP, &ThisClass::OnJumpChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_COMBO_CURRENT_JUMP, IDC_COMBO_CURRENT_JUMP, &ThisClass::OnJumpChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_COMBO_SENSOR_JUMP, IDC_COMBO_SENSOR_JUMP, &ThisClass::OnJumpChanged)
    ON_MESSAGE(eMessage_ListCheckChanged, &ThisClass::OnListCheckChanged)
    ON_MESSAGE(eMessage_ListEditEnd, &ThisClass::OnListEditEnd)
    ON_MESSAGE(eMessage_ListLabelEditEnd, &ThisClass::OnListEditEnd)
    ON_MESSAGE(CRangeConfiguration::kMessageFocusList, &ThisClass::OnFocusList)
END_MESSAGE_MAP()

void CRangeConfiguration::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_VOLTAGE_RANGES, m_grpVoltage);
    DDX_Control(pDX, IDC_GROUP_CURRENT_RANGES, m_grpCurrent);
    for (int nList = 0; nList < eList_Count; ++nList)
    {
        DDX_Control(pDX, kListIds[nList], m_lists[nList]);
        DDX_Control(pDX, kJumpIds[nList], m_jumpLists[nList]);
    }
    DDX_Check(pDX, IDC_CHECK_RANGE_CONFIG, m_bRangeConfig);
}

// Returns a reference to the field in m_input, so callers both read and assign through it. A
// number other than the first two lists selects the sensor field; jumpRange works the same way.
int& CRangeConfiguration::rangeMask(int nList)
{
    return nList == eList_Voltage ? m_input.m_nVoltageEnable
           : nList == eList_Current ? m_input.m_nCurrentEnable
                                    : m_input.m_nExtEnable;
}

int& CRangeConfiguration::jumpRange(int nList)
{
    return nList == eList_Voltage ? m_input.m_nVoltageJump
           : nList == eList_Current ? m_input.m_nCurrentJump
                                    : m_input.m_nExtJump;
}

CEquipment* CRangeConfiguration::lookup(LPCWSTR pszMethod)
{
    const CAppServices* pApp = VxGetApp();
    return LookupEquipment(pApp != nullptr ? pApp->m_nSettingEquipment : 0, kClassName, pszMethod);
}

BOOL CRangeConfiguration::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CGroupBoxEx* pGroup : {&m_grpVoltage, &m_grpCurrent})
    {
        pGroup->m_nStyle = 1;
        pGroup->m_clrFrame = ::GetSysColor(COLOR_BTNFACE);
    }
    initializeText();
    getRangeList();
    for (int nList = 0; nList < eList_Count; ++nList)
        initializeRangeList(nList);
    // Sets the check box from m_bRangeConfig before enableControls, which reads the box on the
    // screen and not the member.
    UpdateData(FALSE);
    enableControls();
    // This first pass builds the jump choices from the stored masks; until then each combo holds
    // only OFF.
    for (int nList = 0; nList < eList_Count; ++nList)
        updatePeakOverJumpList(nList);
    // Posted, not sent: returning TRUE lets the dialog manager set its default focus, and the
    // message arrives after that and moves the focus to the wanted list.
    PostMessage(kMessageFocusList);
    return TRUE;
}

void CRangeConfiguration::initializeText()
{
    SetDialogTexts(*this, kTexts);
}

void CRangeConfiguration::getRangeList()
{
    // Starts from empty data, so when no instrument is found the lists stay empty and the masks do
    // not come from an earlier read.
    m_input = InputParam();
    for (std::vector<RangeEntry>& ranges : m_ranges)
        ranges.clear();
    CEquipment* pDriver = lookup(L"getRangeList");
    if (pDriver == nullptr)
        return;
    EquipmentParam param;
    DisplayConfigData()->GetEquipmentParam(static_cast<UINT>(VxGetApp()->m_nSettingEquipment), param);
    m_nEquipmentKind = param.m_nEquipmentKind;
    m_input.m_nMask = kAllFields;
    pDriver->GetInput(m_input);
    m_utility.m_nMask = kAllFields;
    pDriver->GetUtility(m_utility);
    std::vector<int> rows;
    pDriver->GetVoltageRangeList(m_ranges[eList_Voltage], rows);
    // The last argument selects the kind of current range: 0 for direct input, 1 for the external
    // sensor. The rows vector only receives output and is not used here.
    pDriver->GetCurrentRangeList(m_ranges[eList_Current], rows, 0);
    pDriver->GetCurrentRangeList(m_ranges[eList_Sensor], rows, 1);
    m_bRangeConfig = m_input.m_nRangeConfig != 0 ? 1 : 0;
}

void CRangeConfiguration::initializeRangeList(int nList)
{
    CComboBox& jump = m_jumpLists[nList];
    jump.ResetContent();
    // AddString returns the position of the new entry, which is then tagged with -1, the value
    // jumpRange holds for OFF.
    jump.SetItemData(jump.AddString(kJumpOffText), static_cast<DWORD_PTR>(kJumpOff));
    jump.SetCurSel(0);

    CListCtrlEx& list = m_lists[nList];
    list.SetExtendedStyle((list.GetExtendedStyle() & ~(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES)) |
                          LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    // The tick images of the check column.
    list.SetImageList(&list.m_imageCheck, LVSIL_STATE);
    list.InsertColumn(0, L"", LVCFMT_RIGHT, 10);
    list.InsertColumn(1, L"", LVCFMT_RIGHT, 10);
    const LPCWSTR pszProtected = protectedRangeName(m_utility.m_nCrestFactor);
    m_dwAllRanges[nList] = 0;
    for (int nRow = 0; nRow < static_cast<int>(m_ranges[nList].size()); ++nRow)
    {
        const RangeEntry& range = m_ranges[nList][static_cast<size_t>(nRow)];
        list.InsertItem(nRow, range.m_pszName);
        list.SetItemText(nRow, 1, L"");
        // Compares the text, not the pointers. If "1A" stands in row 2, the protected bit is 4.
        if (nList == eList_Current && pszProtected != nullptr && CString(range.m_pszName) == pszProtected)
            m_dwProtectedRange = 1u << nRow;
        // Collects one bit per row, so six ranges give 0x3F. The Default button uses this as the
        // mask with everything in use.
        m_dwAllRanges[nList] |= 1u << nRow;
    }
    list.m_dwCheckColumns = kCheckColumn;
    // The names stand right-aligned clear of the row's state image.
    list.m_nFitMode = 2;
    list.AutoFitColumns(-1);
    // The notifications about check marks come to this dialog, where OnListCheckChanged handles
    // them.
    list.m_pNotifyWnd = this;
    // The stored mask can be used directly as check marks because both count rows from bit 0.
    list.m_dwCheckRows = static_cast<DWORD>(rangeMask(nList));
}

void CRangeConfiguration::enableControls()
{
    CEquipment* pDriver = lookup(L"enableControls");
    if (pDriver == nullptr)
        return;
    const bool bUsed = IsDlgButtonChecked(IDC_CHECK_RANGE_CONFIG) == BST_CHECKED;
    for (int nList = 0; nList < eList_Count; ++nList)
    {
        // The sensor list needs both the check box and an instrument with an external sensor.
        // Disabling leaves marks and jumps as they are, and OK still sends them.
        const bool bEnable = bUsed && (nList != eList_Sensor || pDriver->HasExternalSensor());
        m_lists[nList].EnableWindow(bEnable);
        m_jumpLists[nList].EnableWindow(bEnable);
    }
}

void CRangeConfiguration::OnBnClickedRangeConfig()
{
    UpdateData(TRUE);
    enableControls();
}

// Offers OFF and the ranges in use as jump targets: mask 5 gives OFF, row 0 and row 2. The entry
// data is the range's m_nIndex, not its row. Clearing the combo also loses its selection, so
// showSetting has to follow.
void CRangeConfiguration::rebuildJumpList(int nList)
{
    CComboBox& jump = m_jumpLists[nList];
    jump.ResetContent();
    jump.SetItemData(jump.AddString(kJumpOffText), static_cast<DWORD_PTR>(kJumpOff));
    const DWORD dwMask = static_cast<DWORD>(rangeMask(nList));
    for (int nRow = 0; nRow < static_cast<int>(m_ranges[nList].size()); ++nRow)
    {
        if ((dwMask & (1u << nRow)) == 0)
            continue;
        const RangeEntry& range = m_ranges[nList][static_cast<size_t>(nRow)];
        jump.SetItemData(jump.AddString(range.m_pszName), static_cast<DWORD_PTR>(range.m_nIndex));
    }
}

void CRangeConfiguration::showSetting(int nList)
{
    CListCtrlEx& list = m_lists[nList];
    // Writes the accepted mask back over the list's marks, which undoes a click that
    // updatePeakOverJumpList refused.
    list.m_dwCheckRows = static_cast<DWORD>(rangeMask(nList));
    list.Invalidate(FALSE);
    CComboBox& jump = m_jumpLists[nList];
    // Entry 0 is OFF, so a jump to a range no longer in use shows as OFF. The field in m_input is
    // not touched here, so checking that range again brings the selection back, unless another
    // jump was chosen meanwhile.
    int nSelect = 0;
    for (int nEntry = 0; nEntry < jump.GetCount(); ++nEntry)
    {
        if (static_cast<int>(jump.GetItemData(nEntry)) == jumpRange(nList))
            nSelect = nEntry;
    }
    jump.SetCurSel(nSelect);
}

void CRangeConfiguration::updatePeakOverJumpList(int nList)
{
    const DWORD dwNew = m_lists[nList].m_dwCheckRows;
    // A list keeps at least one range, and the protected range (where the list has one) in use.
    const bool bEmpty = dwNew == 0;
    // Only the direct-input list of a protecting model is tested, and only when a protected range
    // was found. With protected bit 4, marks 0x3 are refused and marks 0x6 accepted.
    const bool bDropsProtected = !bEmpty && nList == eList_Current && protectsRange(m_nEquipmentKind) &&
                                 m_dwProtectedRange != 0 && (dwNew & m_dwProtectedRange) == 0;
    if (!bEmpty && !bDropsProtected)
    {
        // The mask must be stored before the jump list is rebuilt, since rebuildJumpList reads it.
        // When the marks are refused, both keep their previous state.
        rangeMask(nList) = static_cast<int>(dwNew);
        rebuildJumpList(nList);
    }
    showSetting(nList);
    // The message comes after showSetting, so the restored marks are already in place when it
    // appears. An emptied list is restored without a message.
    if (bDropsProtected)
    {
        VxGetApp()->ShowMessage(kMessageProtectedRange, MB_ICONEXCLAMATION);
        m_lists[eList_Current].SetFocus();
    }
}

LRESULT CRangeConfiguration::OnListCheckChanged(WPARAM, LPARAM lParam)
{
    for (int nList = 0; nList < eList_Count; ++nList)
    {
        // lParam carries the address of the list that changed, which is matched against the
        // dialog's own lists.
        if (reinterpret_cast<LPARAM>(&m_lists[nList]) == lParam)
            updatePeakOverJumpList(nList);
    }
    return 1;
}

LRESULT CRangeConfiguration::OnListEditEnd(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CRangeConfiguration::OnFocusList(WPARAM, LPARAM)
{
    // The number counts from 1, so 2 selects m_lists[1]. A value outside 1 to 3 leaves the focus
    // where it is.
    if (m_nFocusList < 1 || m_nFocusList > eList_Count)
        return 0;
    CListCtrlEx& list = m_lists[m_nFocusList - 1];
    // Selects the first row as well, so the keyboard has a current row to start from.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetFocus();
    return 0;
}

void CRangeConfiguration::OnJumpChanged(UINT nID)
{
    UpdateData(TRUE);
    for (int nList = 0; nList < eList_Count; ++nList)
    {
        if (kJumpIds[nList] != static_cast<int>(nID))
            continue;
        const int nSelect = m_jumpLists[nList].GetCurSel();
        // Stores the entry's data, a range index or -1, since the entry's position shifts whenever
        // the check marks change. Without a selection the old jump stays.
        if (nSelect >= 0)
            jumpRange(nList) = static_cast<int>(m_jumpLists[nList].GetItemData(nSelect));
    }
}

void CRangeConfiguration::OnBnClickedButtonDefault()
{
    for (int nList = 0; nList < eList_Count; ++nList)
    {
        // All rows include the protected one, so the checks of updatePeakOverJumpList are not
        // needed here. Mask and jump are set first because rebuildJumpList and showSetting read
        // them. Only the dialog changes; the instrument gets the values on OK.
        rangeMask(nList) = static_cast<int>(m_dwAllRanges[nList]);
        jumpRange(nList) = kJumpOff;
        rebuildJumpList(nList);
        showSetting(nList);
    }
}

void CRangeConfiguration::OnBnClickedOk()
{
    UpdateData(TRUE);
    CEquipment* pDriver = FindEquipment(VxGetApp()->m_nSettingEquipment);
    // Without an instrument nothing is sent and the dialog simply closes.
    if (pDriver != nullptr)
    {
        for (int nList = 0; nList < eList_Count; ++nList)
        {
            const int nSelect = m_jumpLists[nList].GetCurSel();
            // Takes what the combo shows, so a jump whose range was unchecked, and which therefore
            // shows as OFF, is sent as -1 even if m_input still held the old index.
            jumpRange(nList) = nSelect >= 0 ? static_cast<int>(m_jumpLists[nList].GetItemData(nSelect)) : kJumpOff;
            rangeMask(nList) = static_cast<int>(m_lists[nList].m_dwCheckRows);
        }
        m_input.m_nMask = kAllFields;
        m_input.m_nRangeConfig = m_bRangeConfig != 0 ? 1 : 0;
        // The instrument keeps what it held when it refuses; the Setting page shows that next.
        if (pDriver->SetInput(m_input) != 0)
            VxGetApp()->ShowMessage(IDS_RANGE_CONFIG_REFUSED, MB_ICONERROR);
    }
    // Reached after a refusal too: the user sees the message, then the dialog closes with IDOK.
    EndDialog(IDOK);
}
