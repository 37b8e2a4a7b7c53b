/*
 * Lets the user choose which functions, harmonic functions, elements, orders and instruments the
 * numeric view lists, and from which start position. The settings row keeps the selections as bit
 * words; loadSetting unpacks them into arrays of check states and saveSetting packs them again.
 * The first instrument's driver decides whether harmonics and elements can be chosen. Click
 * handlers go through readChoices and writeChoices, which move just the choices between controls
 * and members, and enableControl then brings enabled states and row boxes into line. m_bLoading
 * keeps the initial filling from counting as a change.
 */
#include "display/NumericItemsPage.h"

#include <vector>

#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
const DialogTextRow kTexts[] = {
    {IDC_GROUP_FUNCTION, eLanguageGroup_Measure, 153},
    {IDC_RADIO_FUNCTION_ALL, eLanguageGroup_Measure, 154},
    {IDC_RADIO_FUNCTION_SELECT, eLanguageGroup_Measure, 155},
    {IDC_CHECK_SET_ROW0, eLanguageGroup_Measure, 156},
    {IDC_CHECK_SET_ROW1, eLanguageGroup_Measure, 156},
    {IDC_CHECK_SET_ROW2, eLanguageGroup_Measure, 156},
    {IDC_CHECK_SET_ROW3, eLanguageGroup_Measure, 156},
    {IDC_CHECK_SET_ROW4, eLanguageGroup_Measure, 156},
    {IDC_GROUP_HARMONICS, eLanguageGroup_Measure, 163},
    {IDC_GROUP_HARMONIC_FUNCTION, eLanguageGroup_Measure, 153},
    {IDC_RADIO_HARMONIC_ALL, eLanguageGroup_Measure, 154},
    {IDC_RADIO_HARMONIC_SELECT, eLanguageGroup_Measure, 155},
    {IDC_CHECK_SET_ROW5, eLanguageGroup_Measure, 156},
    {IDC_CHECK_SET_ROW6, eLanguageGroup_Measure, 156},
    {IDC_CHECK_SET_ROW7, eLanguageGroup_Measure, 156},
    {IDC_GROUP_ORDER, eLanguageGroup_Measure, 158},
    {IDC_RADIO_ORDER_ALL, eLanguageGroup_Measure, 154},
    {IDC_RADIO_ORDER_SELECT, eLanguageGroup_Measure, 155},
    {IDC_STATIC_ORDER_START, eLanguageGroup_Measure, 159},
    {IDC_STATIC_ORDER_END, eLanguageGroup_Measure, 160},
    {IDC_GROUP_ELEMENT, eLanguageGroup_Measure, 157},
    {IDC_RADIO_ELEMENT_ALL, eLanguageGroup_Measure, 154},
    {IDC_RADIO_ELEMENT_SELECT, eLanguageGroup_Measure, 155},
    {IDC_GROUP_VQID, eLanguageGroup_Measure, 161},
    {IDC_RADIO_VQID_ALL, eLanguageGroup_Measure, 154},
    {IDC_RADIO_VQID_SELECT, eLanguageGroup_Measure, 155},
    {IDC_GROUP_START_POSITION, eLanguageGroup_Measure, 162},
};

// Entry i is attached to m_groups[i] in DoDataExchange, so m_groups needs at least as many
// elements as this list.
constexpr int kGroupBoxes[] = {IDC_GROUP_FUNCTION, IDC_GROUP_ELEMENT, IDC_GROUP_ORDER,          IDC_GROUP_VQID,
                               IDC_GROUP_START_POSITION, IDC_GROUP_HARMONICS, IDC_GROUP_HARMONIC_FUNCTION};
// The index is both the bit number in the row's m_nElement and the argument of HasElement, so the
// sigma box is bit 3. Reordering the list would change the meaning of stored values.
constexpr int kElementChecks[] = {IDC_CHECK_ELEMENT1, IDC_CHECK_ELEMENT2, IDC_CHECK_ELEMENT3, IDC_CHECK_SIGMA};
// The index is the bit number in m_nVQID; box n becomes available once n + 1 instruments are
// configured.
constexpr int kVQIDChecks[] = {IDC_CHECK_VQID1, IDC_CHECK_VQID2, IDC_CHECK_VQID3, IDC_CHECK_VQID4};
constexpr int kMaxStartPosition = 200;
// Bit 31 lies far above the item positions, so it can mark a complete row without colliding with
// an item's bit. loadSetting does not read it but works out the row boxes from the items.
constexpr DWORD kRowFullyChecked = 0x80000000;
constexpr LPCWSTR kClassName = L"CNumericItemsPage";

ViewSetting& numericRow()
{
    return DisplayConfigData()->m_ViewSetting;
}

bool isHarmonicRow(int nRow)
{
    return nRow >= NUMERIC_FIRST_HARMONIC_ROW;
}
}

// Indexed by row number, in the same order as the rows of kNumericItemTable.
const int CNumericItemsPage::kSetBoxes[NUMERIC_ITEM_ROW_COUNT] = {
    IDC_CHECK_SET_ROW0, IDC_CHECK_SET_ROW1, IDC_CHECK_SET_ROW2, IDC_CHECK_SET_ROW3,
    IDC_CHECK_SET_ROW4, IDC_CHECK_SET_ROW5, IDC_CHECK_SET_ROW6, IDC_CHECK_SET_ROW7,
};

CNumericItemsPage::CNumericItemsPage() : CPropertyPage(IDD_NUMERIC_ITEMS)
{
}

// The item boxes have the ids 1184 to 1228 plus 1248 and 1250, which is why the two range items
// have entries of their own. An item added to the table with an id outside these needs an entry
// here too, or its clicks go unnoticed.
BEGIN_MESSAGE_MAP(CNumericItemsPage, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_FUNCTION_ALL, IDC_RADIO_FUNCTION_SELECT, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_HARMONIC_ALL, IDC_RADIO_HARMONIC_SELECT, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_ELEMENT_ALL, IDC_RADIO_ELEMENT_SELECT, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_ORDER_ALL, IDC_RADIO_ORDER_SELECT, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_VQID_ALL, IDC_RADIO_VQID_SELECT, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1184, 1228, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1248, 1248, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1250, 1250, &ThisClass::OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHECK_SET_ROW0, IDC_CHECK_SET_ROW6, &ThisClass::OnSetClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHECK_SET_ROW7, IDC_CHECK_SET_ROW7, &ThisClass::OnSetClicked)
    ON_CBN_SELCHANGE(IDC_COMBO_ORDER_START, &ThisClass::OnOrderChanged)
    ON_CBN_SELCHANGE(IDC_COMBO_ORDER_END, &ThisClass::OnOrderChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHECK_ELEMENT1, IDC_CHECK_ELEMENT3, &ThisClass::OnCheckChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHECK_SIGMA, IDC_CHECK_SIGMA, &ThisClass::OnCheckChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHECK_VQID1, IDC_CHECK_VQID4, &ThisClass::OnCheckChanged)
    ON_EN_CHANGE(IDC_EDIT_START_POSITION, &ThisClass::OnEnChangeStartPosition)
END_MESSAGE_MAP()

void CNumericItemsPage::exchangeChoices(CDataExchange* pDX)
{
    // Each radio pair is exchanged through its first button: 0 stands for the "all" button and 1
    // for the "select" button.
    DDX_Radio(pDX, IDC_RADIO_FUNCTION_ALL, m_nFunctionRadio);
    DDX_Radio(pDX, IDC_RADIO_HARMONIC_ALL, m_nHarmonicRadio);
    DDX_Radio(pDX, IDC_RADIO_ELEMENT_ALL, m_nElementRadio);
    DDX_Radio(pDX, IDC_RADIO_ORDER_ALL, m_nOrderRadio);
    DDX_Radio(pDX, IDC_RADIO_VQID_ALL, m_nVQIDRadio);
    // The table links each check box to its row and position, so the control ids need not follow
    // the layout of m_nItemCheck.
    for (const NumericItemRow& item : kNumericItemTable)
        DDX_Check(pDX, item.m_nControl, m_nItemCheck[item.m_nRow][NumericItemPosition(item)]);
    for (int nRow = 0; nRow < NUMERIC_ITEM_ROW_COUNT; ++nRow)
        DDX_Check(pDX, kSetBoxes[nRow], m_nSetCheck[nRow]);
    for (int n = 0; n < 4; ++n)
    {
        DDX_Check(pDX, kElementChecks[n], m_nElementCheck[n]);
        DDX_Check(pDX, kVQIDChecks[n], m_nVQIDCheck[n]);
    }
    DDX_CBIndex(pDX, IDC_COMBO_ORDER_START, m_nStartOrder);
    DDX_CBIndex(pDX, IDC_COMBO_ORDER_END, m_nEndOrder);
}

// Used instead of UpdateData while the user is still working: the start position is left out, so
// an empty or half-typed number raises no validation message.
void CNumericItemsPage::readChoices()
{
    CDataExchange dx(this, TRUE);
    exchangeChoices(&dx);
}

// Leaves the start position alone, which keeps the typed text and sends no EN_CHANGE for it.
void CNumericItemsPage::writeChoices()
{
    CDataExchange dx(this, FALSE);
    exchangeChoices(&dx);
}

void CNumericItemsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (size_t i = 0; i < std::size(kGroupBoxes); ++i)
        DDX_Control(pDX, kGroupBoxes[i], m_groups[i]);
    exchangeChoices(pDX);
    DDX_Text(pDX, IDC_EDIT_START_POSITION, m_nStartPosition);
    DDV_MinMaxInt(pDX, m_nStartPosition, 1, kMaxStartPosition);
}

BOOL CNumericItemsPage::OnInitDialog()
{
    // Raised before the base class call, so that it covers every transfer into the start position
    // field during set-up. Otherwise OnEnChangeStartPosition would take the initial value for an
    // edit.
    m_bLoading = true;
    CPropertyPage::OnInitDialog();
    for (CGroupBoxEx& group : m_groups)
    {
        group.m_nStyle = 1;
        group.m_clrFrame = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    // initializeControl must run before loadSetting, which needs m_bHarmonics and the filled order
    // lists. enableControl comes last because it reads the controls back.
    initializeText();
    initializeControl();
    loadSetting();
    enableControl();
    m_bLoading = false;
    // Wipes whatever mark the set-up has left, so only later changes by the user raise the items
    // flag on saving.
    m_bModified = 0;
    SetModified(FALSE);
    numericRow().m_nChangeFlags &= ~ViewSetting::eChanged_Items;
    return TRUE;
}

void CNumericItemsPage::initializeText()
{
    SetDialogTexts(*this, kTexts);
}

// The driver in slot 0 stands for all instruments here. Without it the method ends early: the
// order lists are not filled and m_bHarmonics keeps its value.
void CNumericItemsPage::initializeControl()
{
    CEquipment* pDriver = LookupEquipment(0, kClassName, L"initializeControl");
    if (pDriver == nullptr)
        return;
    m_bHarmonics = pDriver->HasHarmonics() ? 1 : 0;
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    for (int nId : {IDC_COMBO_ORDER_START, IDC_COMBO_ORDER_END})
    {
        CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(nId));
        pCombo->ResetContent();
        for (const CString& strOrder : orders)
            pCombo->AddString(strOrder);
    }
}

void CNumericItemsPage::loadSetting()
{
    const ViewSetting& row = numericRow();
    // Two choices share one number, functions in the low word and harmonics in the high word:
    // 0x00010000 means all functions but selected harmonic functions.
    m_nFunctionRadio = LOWORD(static_cast<DWORD>(row.m_nFunctionMode));
    m_nHarmonicRadio = HIWORD(static_cast<DWORD>(row.m_nFunctionMode)) != 0 ? 1 : 0;
    for (const NumericItemRow& item : kNumericItemTable)
    {
        const int nPosition = NumericItemPosition(item);
        const bool bChecked = (row.m_nFunctionColumn[item.m_nRow] & (1 << nPosition)) != 0;
        // Without harmonics the items of rows 5 to 7 are shown unchecked, whatever the stored word
        // says.
        m_nItemCheck[item.m_nRow][nPosition] = bChecked && (m_bHarmonics || !isHarmonicRow(item.m_nRow)) ? 1 : 0;
    }
    m_nElementRadio = row.m_bElementMode;
    m_nOrderRadio = row.m_bOrderMode;
    m_nVQIDRadio = row.m_bVQIDMode;
    for (int n = 0; n < 4; ++n)
    {
        // Bit n belongs to box n: a stored 9 is binary 1001 and checks the first element and
        // sigma.
        m_nElementCheck[n] = (row.m_nElement >> n) & 1;
        m_nVQIDCheck[n] = (row.m_nVQID >> n) & 1;
    }
    m_nStartOrder = row.m_nStartOrder;
    m_nEndOrder = row.m_nEndOrder;
    m_nStartPosition = row.m_nStartPosition;
    UpdateData(FALSE);
    // Comes after UpdateData, which has written the row boxes from members not yet derived from
    // the loaded items.
    updateSetBoxes();
}

// Derives each row box from the item states in memory, so those must be current. Row 5 has five
// items: none checked clears its box, all five check it, and three give the indeterminate state.
void CNumericItemsPage::updateSetBoxes()
{
    int nChecked[NUMERIC_ITEM_ROW_COUNT] = {};
    int nItems[NUMERIC_ITEM_ROW_COUNT] = {};
    for (const NumericItemRow& item : kNumericItemTable)
    {
        ++nItems[item.m_nRow];
        nChecked[item.m_nRow] += m_nItemCheck[item.m_nRow][NumericItemPosition(item)] != 0 ? 1 : 0;
    }
    for (int nRow = 0; nRow < NUMERIC_ITEM_ROW_COUNT; ++nRow)
    {
        m_nSetCheck[nRow] = nChecked[nRow] == 0 ? BST_UNCHECKED
                            : nChecked[nRow] == nItems[nRow] ? BST_CHECKED
                                                             : BST_INDETERMINATE;
        CheckDlgButton(kSetBoxes[nRow], static_cast<UINT>(m_nSetCheck[nRow]));
    }
}

// Starts by reading the controls, so a caller that has changed members must write them out first
// or lose them. Without a driver in slot 0 the enabled states and the row boxes stay as they are.
void CNumericItemsPage::enableControl()
{
    readChoices();
    CEquipment* pDriver = LookupEquipment(0, kClassName, L"enableControl");
    if (pDriver == nullptr)
        return;
    const bool bFunctions = m_nFunctionRadio == 1;
    // Harmonic rows need both the "select" button and an instrument that has harmonics.
    const bool bHarmonicFunctions = m_nHarmonicRadio == 1 && m_bHarmonics;
    for (int nRow = 0; nRow < NUMERIC_ITEM_ROW_COUNT; ++nRow)
        GetDlgItem(kSetBoxes[nRow])->EnableWindow(isHarmonicRow(nRow) ? bHarmonicFunctions : bFunctions);
    for (const NumericItemRow& item : kNumericItemTable)
        GetDlgItem(item.m_nControl)->EnableWindow(isHarmonicRow(item.m_nRow) ? bHarmonicFunctions : bFunctions);
    // Lets a click on a single item show at once in the box of its row.
    updateSetBoxes();
    for (int nId : {IDC_COMBO_ORDER_START, IDC_COMBO_ORDER_END})
        GetDlgItem(nId)->EnableWindow(m_nOrderRadio == 1 && m_bHarmonics);
    for (int nId : {IDC_RADIO_ORDER_ALL, IDC_RADIO_ORDER_SELECT, IDC_RADIO_HARMONIC_ALL, IDC_RADIO_HARMONIC_SELECT})
        GetDlgItem(nId)->EnableWindow(m_bHarmonics);
    const int nConfigured = static_cast<int>(DisplayConfigData()->m_mapEquipment.size());
    for (int n = 0; n < 4; ++n)
    {
        GetDlgItem(kElementChecks[n])->EnableWindow(m_nElementRadio == 1 && pDriver->HasElement(n));
        // With two configured instruments, only the first two boxes can be enabled.
        GetDlgItem(kVQIDChecks[n])->EnableWindow(m_nVQIDRadio == 1 && nConfigured >= n + 1);
    }
}

void CNumericItemsPage::setModified()
{
    m_bModified = 1;
    SetModified(TRUE);
}

// Shared by the radio buttons and the item boxes, since either may change enabled controls or the
// state of a row box.
void CNumericItemsPage::OnChoiceClicked(UINT)
{
    enableControl();
    setModified();
}

void CNumericItemsPage::OnSetClicked(UINT nID)
{
    // The last row box has its own entry in the message map, so the row is looked up by id instead
    // of being calculated from it.
    for (int nRow = 0; nRow < NUMERIC_ITEM_ROW_COUNT; ++nRow)
    {
        if (kSetBoxes[nRow] == static_cast<int>(nID))
            setRowCheck(nRow);
    }
}

// Gives all items of a row the state its box has after the click.
void CNumericItemsPage::setRowCheck(int nRow)
{
    readChoices();
    // A single item is either on or off, so an indeterminate box is taken as a request to clear
    // the whole row.
    if (m_nSetCheck[nRow] == BST_INDETERMINATE)
        m_nSetCheck[nRow] = BST_UNCHECKED;
    for (const NumericItemRow& item : kNumericItemTable)
    {
        if (item.m_nRow == nRow)
            m_nItemCheck[nRow][NumericItemPosition(item)] = m_nSetCheck[nRow];
    }
    // Must come before enableControl, which reads the controls again and would otherwise replace
    // the new item states with the old ones.
    writeChoices();
    enableControl();
    setModified();
}

void CNumericItemsPage::OnOrderChanged()
{
    readChoices();
    // The indexes refer to two lists with the same entries, so they compare like the orders
    // themselves. The end always gives way: start 7 with end 3 becomes 7 to 7, whichever list was
    // changed.
    if (m_nEndOrder < m_nStartOrder)
    {
        m_nEndOrder = m_nStartOrder;
        writeChoices();
    }
    setModified();
}

// These boxes influence no other control, so marking the page is enough.
void CNumericItemsPage::OnCheckChanged(UINT)
{
    setModified();
}

void CNumericItemsPage::OnEnChangeStartPosition()
{
    if (!m_bLoading)
        setModified();
}

// Validation comes first: if it fails, the row keeps all its values and the page stays modified.
bool CNumericItemsPage::saveSetting()
{
    if (!UpdateData(TRUE))
        return false;
    ViewSetting& row = numericRow();
    // Packs the two radio choices the way loadSetting splits them: harmonics 1 and functions 0
    // give 65536.
    row.m_nFunctionMode = m_nHarmonicRadio << 16 | m_nFunctionRadio;
    for (int nRow = 0; nRow < NUMERIC_ITEM_ROW_COUNT; ++nRow)
    {
        // With both items of row 7 checked the word is 0x80000003: bits 0 and 1 for the items and
        // bit 31 for the complete row.
        DWORD dwWord = m_nSetCheck[nRow] == BST_CHECKED ? kRowFullyChecked : 0;
        // No row of the table has more than seven items, so eight positions cover each of them.
        for (int nPosition = 0; nPosition < NUMERIC_ITEM_ROW_COUNT; ++nPosition)
            dwWord |= m_nItemCheck[nRow][nPosition] != 0 ? 1u << nPosition : 0;
        row.m_nFunctionColumn[nRow] = static_cast<int>(dwWord);
    }
    row.m_bElementMode = m_nElementRadio;
    row.m_bVQIDMode = m_nVQIDRadio;
    // Cleared first, because the loop only adds bits and boxes unchecked since the last save must
    // vanish.
    row.m_nElement = 0;
    row.m_nVQID = 0;
    for (int n = 0; n < 4; ++n)
    {
        row.m_nElement |= m_nElementCheck[n] != 0 ? 1 << n : 0;
        row.m_nVQID |= m_nVQIDCheck[n] != 0 ? 1 << n : 0;
    }
    row.m_bOrderMode = m_nOrderRadio;
    row.m_nStartOrder = m_nStartOrder;
    row.m_nEndOrder = m_nEndOrder;
    row.m_nStartPosition = m_nStartPosition;
    // Tells later readers of the row that the item selection was edited; an untouched page stores
    // its values without the flag.
    if (m_bModified)
        row.m_nChangeFlags |= ViewSetting::eChanged_Items;
    return true;
}

BOOL CNumericItemsPage::OnApply()
{
    if (!saveSetting())
        return FALSE;
    // Reset only after a successful save, as saveSetting reads the mark to decide on the change
    // flag.
    m_bModified = 0;
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}
