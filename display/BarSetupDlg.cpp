/*
 * Lets the user edit one instrument's bar row through two order combos and a list with one line
 * per bar graph. The texts, combos and list are set up first, then getParam copies the row into
 * the controls and setListSelectData gives the cells their choices. Cells hold plain text, so
 * setParam turns each one back into a stored value by looking its text up in the same lists that
 * filled it. The driver supplies the order, function and element names, and is looked up afresh by
 * each method that needs it.
 */
#include "display/BarSetupDlg.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "resources/display/DisplayResource.h"

namespace {

const wchar_t kClassName[] = L"CBarSetupDlg";

// Cell kinds of the list's columns: check, function, element, zoom, Y-scale type, colour.
enum BarColumn
{
    eColumn_Check,
    eColumn_Function,
    eColumn_Element,
    eColumn_Zoom,
    eColumn_ScaleType,
    eColumn_Color,
    eColumn_Count,
};
// One kind per column, in the order of the enum. setListSelectData gives its choices to these same
// numbers, so a kind changed here must be changed there too.
const int kBarColumnKinds[eColumn_Count] = {1, 10, 11, 9, 14, 7};
const wchar_t* const kDefaultColumnTitles[eColumn_Count] = {L"", L"Function", L"Element", L" Zoom", L"Y Scale Type",
                                                            L"Color"};
constexpr int kFirstColumnTitle = 196;  // MEASURE texts of columns 1 to 5
const float kZoomChoices[] = {0.1f, 1.0f, 10.0f, 100.0f};
constexpr int kLastStartOrder = 40;
constexpr int kFirstEndOrder = 10;
constexpr int kLastEndOrder = 50;

const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Measure, 192},
    {IDC_BAR_ORDER_GROUP, eLanguageGroup_Measure, 193},
    {IDC_BAR_START_LABEL, eLanguageGroup_Measure, 194},
    {IDC_BAR_END_LABEL, eLanguageGroup_Measure, 195},
    kOkTextRow,
    kCancelTextRow,
    kApplyTextRow,
};

// The position of the first entry equal to the text, -1 when there is none.
int getTargetPosition(const std::vector<CString>& list, const CString& strText)
{
    // With equal names in the list the first one wins, so a stored index of a later duplicate
    // comes back as the earlier position.
    auto it = std::find(list.begin(), list.end(), strText);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

template <class T>
CString entryOr(const std::vector<T>& list, int nIndex)
{
    // An index outside the list gives an empty cell. setParam then finds no such name among the
    // choices and leaves the stored index as it was.
    return nIndex >= 0 && nIndex < static_cast<int>(list.size()) ? CString(list[static_cast<size_t>(nIndex)]) : CString();
}

CString formatZoom(float fZoom)
{
    // The cells and the zoom choices both go through this format, so 0.1 reads "0.10" in both
    // places.
    CString str;
    str.Format(L"%.2f", static_cast<double>(fZoom));
    return str;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBarSetupDlg, CSetupListDlg)
    ON_CBN_SELCHANGE(IDC_BAR_START_ORDER, &CBarSetupDlg::OnCbnSelchangeComboOrder)
    ON_CBN_SELCHANGE(IDC_BAR_END_ORDER, &CBarSetupDlg::OnCbnSelchangeComboOrder)
END_MESSAGE_MAP()

CBarSetupDlg::CBarSetupDlg(CWnd* pOwner) : CSetupListDlg(IDD_BAR_SETUP, pOwner, m_listBar) {}

int* CBarSetupDlg::changedWord()
{
    BarSetting* pRow = shownRow();
    return pRow ? &pRow->m_bChanged : nullptr;
}

BarSetting* CBarSetupDlg::shownRow()
{
    CConfigData* pConfig = DisplayConfigData();
    const int nSlot = ShownEquipmentSlot();
    // The slot is checked against the array's size because it indexes m_Bar directly. Callers must
    // handle null, which stands for a slot out of range as well as for no configuration.
    if (!pConfig || nSlot < 0 || nSlot >= VIEW_SLOT_COUNT)
        return nullptr;
    // Points into the configuration itself, not to a copy: what setParam writes through it is
    // changed at once.
    return &pConfig->m_ViewSetting.m_Bar[nSlot];
}

void CBarSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BAR_START_ORDER, m_comboStartOrder);
    DDX_CBIndex(pDX, IDC_BAR_START_ORDER, m_nStartOrder);
    DDX_Control(pDX, IDC_BAR_END_ORDER, m_comboEndOrder);
    DDX_CBIndex(pDX, IDC_BAR_END_ORDER, m_nEndOrder);
    DDX_Control(pDX, IDC_BAR_LIST, m_listBar);
    DDX_Control(pDX, IDC_BAR_ORDER_GROUP, m_grpOrder);
}

BOOL CBarSetupDlg::OnInitDialog()
{
    // The order of the steps matters. setLanguageText fills the scale names that getParam and
    // setListSelectData read; initializeControl fills the combos, whose entry counts getParam
    // needs to hold the positions; startClean comes last, after the steps that fill the controls.
    CDialog::OnInitDialog();
    m_grpOrder.m_nStyle = 1;
    m_grpOrder.m_clrFrame = ::GetSysColor(COLOR_BTNFACE);
    setLanguageText();
    initializeControl();
    getParam();
    setListSelectData();
    startClean();
    return TRUE;
}

void CBarSetupDlg::setLanguageText()
{
    m_ColumnTitles.assign(std::begin(kDefaultColumnTitles), std::end(kDefaultColumnTitles));
    m_ScaleTypeNames = {DialogLanguageTextOr(eLanguageGroup_Measure, 202, L"Linear"),
                        DialogLanguageTextOr(eLanguageGroup_Measure, 201, L"Logarithm")};
    SetDialogTexts(*this, kTexts);
    // Column c takes text 196 + c - 1, so Function (1) reads text 196 and Color (5) text 200. The
    // check column keeps its empty title, and the default title serves as the fallback text.
    for (int c = eColumn_Function; c < eColumn_Count; ++c)
        m_ColumnTitles[c] = DialogLanguageTextOr(eLanguageGroup_Measure, kFirstColumnTitle + c - 1, m_ColumnTitles[c]);
}

void CBarSetupDlg::initializeControl()
{
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"initializeControl");
    if (!pDriver)
        return;
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    m_comboStartOrder.ResetContent();
    m_comboEndOrder.ResetContent();
    for (int k = 0; k <= kLastStartOrder && k < static_cast<int>(orders.size()); ++k)
        m_comboStartOrder.AddString(orders[static_cast<size_t>(k)]);
    // The end combo starts at order-list position 10, so its entry 0 is position 10. With only 30
    // orders in the list it gets positions 10 to 29, which is 20 entries.
    for (int k = kFirstEndOrder; k <= kLastEndOrder && k < static_cast<int>(orders.size()); ++k)
        m_comboEndOrder.AddString(orders[static_cast<size_t>(k)]);
    initializeList(kBarColumnKinds, eColumn_Count);
}

void CBarSetupDlg::holdOrderPositions()
{
    // An empty combo has count 0, which would make the upper limit -1. The inner max keeps it at
    // 0, since std::clamp needs an upper limit that is not below the lower one.
    m_nStartOrder = std::clamp(m_nStartOrder, 0, std::max(m_comboStartOrder.GetCount() - 1, 0));
    m_nEndOrder = std::clamp(m_nEndOrder, 0, std::max(m_comboEndOrder.GetCount() - 1, 0));
}

void CBarSetupDlg::getParam()
{
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"getParam");
    BarSetting* pRow = shownRow();
    if (!pDriver || !pRow)
        return;
    std::vector<CString> names;
    std::vector<CString> units;
    pDriver->GetBarItemList(names, units);
    m_nStartOrder = pRow->m_nStartOrder;
    // A stored end order of 50 becomes combo position 40. A stored value below 10 gives a negative
    // position, which holdOrderPositions raises to 0.
    m_nEndOrder = pRow->m_nEndOrder - kFirstEndOrder;
    holdOrderPositions();
    for (int i = 0; i < BAR_COUNT; ++i)
    {
        const int nElement = pRow->m_nElement[i];
        const CString cells[eColumn_Count] = {
            L"",
            entryOr(names, pRow->m_nFunction[i]),
            pDriver->HasElement(nElement) ? formatInt(nElement + 1) : CString(L"1"),
            formatZoom(pRow->m_fVZoom[i]),
            entryOr(m_ScaleTypeNames, pRow->m_nYScaleType[i]),
            formatInt(pRow->m_nColor[i]),
        };
        for (int c = 0; c < eColumn_Count; ++c)
            m_listBar.SetCellText(i, c, cells[c], static_cast<DWORD_PTR>(-1));
        m_listBar.SetCheck(i, pRow->m_bOn[i]);
    }
    m_listBar.AutoFitColumns(-1);
    m_listBar.m_bLinkScaleColumns = true;
    // Puts the positions into the combos. It must happen before setListSelectData, whose first
    // step reads the combos back into the same members.
    UpdateData(FALSE);
}

void CBarSetupDlg::setListSelectData()
{
    UpdateData(TRUE);
    // These are the kinds of the five columns after the check column, emptied before they are
    // filled again.
    for (int nKind : {10, 11, 9, 14, 7})
        m_listBar.ResetSelectData(nKind);
    for (float fZoom : kZoomChoices)
        m_listBar.AddSelectData(9, formatZoom(fZoom));
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"setListSelectData");
    if (!pDriver)
        return;
    std::vector<CString> names;
    std::vector<CString> units;
    pDriver->GetBarItemList(names, units);
    for (const CString& strName : names)
        m_listBar.AddSelectData(10, strName);
    for (int e = 0; e < 3; ++e)
    {
        // Offers the numbers 1 to 3, leaving out the elements that the instrument lacks.
        if (pDriver->HasElement(e))
            m_listBar.AddSelectData(11, formatInt(e + 1));
    }
    for (const CString& strName : m_ScaleTypeNames)
        m_listBar.AddSelectData(14, strName);
    // Colours are offered as decimal numbers, the form in which getParam shows them and setParam
    // reads them.
    for (COLORREF crColor : g_DefaultTraceColors)
        m_listBar.AddSelectData(7, formatInt(static_cast<int>(crColor)));
    // A change made through the header's check box counts as a modification like any other edit.
    m_headerCheck.ServeList(m_listBar, this, [this](UINT, LPARAM) { setModified(); });
}

void CBarSetupDlg::afterChange()
{
    UpdateData(TRUE);
}

void CBarSetupDlg::OnCbnSelchangeComboOrder()
{
    UpdateData(TRUE);
    // Compares combo positions, not orders. Start position 15 with end position 8 means orders 15
    // and 18; the end position is raised to 15, which is order 25.
    if (m_nEndOrder < m_nStartOrder)
    {
        // The end order stays at least 10 above the start order.
        m_nEndOrder = m_nStartOrder;
        holdOrderPositions();
        UpdateData(FALSE);
    }
    setModified();
}

// Writes the controls into the row. The order range needs only the row, while the graphs also need
// the driver's name lists to turn cell texts back into numbers.
bool CBarSetupDlg::setParam()
{
    BarSetting* pRow = shownRow();
    UpdateData(TRUE);
    holdOrderPositions();
    if (!pRow)
        return true;
    pRow->m_nStartOrder = m_nStartOrder;
    // Undoes the shift made in getParam: combo position 40 is stored as order 50.
    pRow->m_nEndOrder = m_nEndOrder + kFirstEndOrder;
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"setParam");
    if (!pDriver)
    {
        // Without a driver the graphs keep their stored values. The orders are already written,
        // and the held positions go back to the combos.
        UpdateData(FALSE);
        return true;
    }
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    std::vector<CString> names;
    std::vector<CString> units;
    pDriver->GetBarItemList(names, units);
    for (int i = 0; i < BAR_COUNT; ++i)
    {
        pRow->m_bOn[i] = m_listBar.GetCheck(i) ? 1 : 0;
        const int nFunction = getTargetPosition(names, m_listBar.GetItemText(i, eColumn_Function));
        // A position of -1 means that the text is none of the names, so the stored function stays.
        if (nFunction >= 0)
            pRow->m_nFunction[i] = nFunction;
        const int nElement = getTargetPosition(elements, m_listBar.GetItemText(i, eColumn_Element));
        // The position in the driver's element list need not be the element's number, so the
        // driver translates it.
        if (nElement >= 0)
            pRow->m_nElement[i] = pDriver->GetListIndexElement(nElement);
        pRow->m_fVZoom[i] = static_cast<float>(std::wcstod(m_listBar.GetItemText(i, eColumn_Zoom), nullptr));
        const int nScaleType = getTargetPosition(m_ScaleTypeNames, m_listBar.GetItemText(i, eColumn_ScaleType));
        if (nScaleType >= 0)
            pRow->m_nYScaleType[i] = nScaleType;
        pRow->m_nColor[i] = static_cast<int>(std::wcstol(m_listBar.GetItemText(i, eColumn_Color), nullptr, 10));
    }
    // The mark is only set here, never cleared, so one left by an earlier Apply survives a write
    // without changes.
    if (m_bModified == 1)
        pRow->m_bChanged = 1;
    if (std::none_of(std::begin(pRow->m_bOn), std::end(pRow->m_bOn), [](BOOL b) { return b == 1; }))
        pRow->m_bOn[0] = 1;  // at least the first graph stays shown
    return true;
}
