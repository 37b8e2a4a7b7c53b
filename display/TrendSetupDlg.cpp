/*
 * Loads the trend row into a list with one line per trace, lets the user edit it through choice
 * lists, and writes the texts back as indices. getParam fills m_FunctionList, which
 * setListSelectData, enableControl and setParam then use for names, flags and positions, so it has
 * to run before them. Element and order positions refer to lists fetched anew from the slot 0
 * driver. The list cells hold the pending state: nothing reaches the row or the instruments until
 * setParam. Instruments and windows count from 0 in the row and from 1 on screen.
 */
#include "display/TrendSetupDlg.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

const wchar_t kClassName[] = L"CTrendSetupDlg";

// The values serve as column indices, as bit numbers in a row's item data and as offsets from
// kFirstColumnTitle, so a new column affects all three and the two tables below.
enum TrendColumn
{
    eColumn_Trace,
    eColumn_Function,
    eColumn_Element,
    eColumn_Order,
    eColumn_VQID,
    eColumn_Window,
    eColumn_Upper,
    eColumn_Lower,
    eColumn_Color,
    eColumn_Count,
};
const int kTrendColumnKinds[eColumn_Count] = {1, 10, 11, 13, 3, 8, 4, 5, 7};
const wchar_t* const kDefaultColumnTitles[eColumn_Count] = {L"Trace", L"Function", L"Element", L"Order", L"VQ ID",
                                                            L"Window", L"Upper", L"Lower", L"Color"};
constexpr int kFirstColumnTitle = 183;  // MEASURE texts of the columns
constexpr int kFunctionCategory = 0x20;
// This and kHasOrder are bits tested in an ItemRow's m_nFlags; kFunctionCategory instead selects
// which functions the driver lists.
constexpr int kNoElement = 0x80000;
constexpr int kHasOrder = 0x100000;
constexpr int kElementKinds = 3;
constexpr int kKindFunction = 10;
constexpr int kKindElement = 11;
constexpr int kKindHarmonicElement = 12;
constexpr int kKindOrder = 13;
constexpr int kKindInstrument = 3;
const wchar_t kPlaceholder[] = L"---------";

const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Measure, 178},
    {IDC_CHECK_AUTO_SCALE, eLanguageGroup_Measure, 179},
    {IDC_CHECK_SCALE_VALUE, eLanguageGroup_Measure, 180},
    {IDC_STATIC_WINDOWS, eLanguageGroup_Measure, 181},
    {IDC_STATIC_GRATICULE, eLanguageGroup_Measure, 182},
    kOkTextRow,
    kCancelTextRow,
    kApplyTextRow,
};

// Entry nIndex of a list; the first entry for an index outside it (empty for an empty list).
CString entryOrFirst(const std::vector<CString>& list, int nIndex)
{
    // In a list of three, index 1 gives the second entry, while -1 and 3 both give the first.
    if (list.empty())
        return CString();
    return list[nIndex >= 0 && nIndex < static_cast<int>(list.size()) ? static_cast<size_t>(nIndex) : 0];
}

// The position of a text in a list (0 for the placeholder), -1 when it is not there.
int findText(const std::vector<CString>& list, const CString& strText)
{
    // A cell that enableControl set to the placeholder is stored as index 0, whereas an unknown
    // text gives -1 and leaves the stored index alone.
    if (strText == kPlaceholder)
        return 0;
    const auto it = std::find(list.begin(), list.end(), strText);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int readInt(const CString& strText)
{
    return static_cast<int>(std::wcstol(strText, nullptr, 10));
}

}  // namespace

// m_listTrend is constructed after the base class, so the base constructors may bind the reference
// but not use the list.
CTrendSetupDlg::CTrendSetupDlg(CWnd* pOwner) : CGraphSetupDlg(IDD_TREND_SETUP, pOwner, m_listTrend) {}

TrendSetting* CTrendSetupDlg::trendRow()
{
    CConfigData* pConfig = DisplayConfigData();
    return pConfig != nullptr ? &pConfig->m_ViewSetting.m_Trend : nullptr;
}

int* CTrendSetupDlg::changedWord()
{
    TrendSetting* pRow = trendRow();
    return pRow != nullptr ? &pRow->m_bChanged : nullptr;
}

int CTrendSetupDlg::instrumentCount()
{
    // Without an equipment count the answer is 1, so a trace still has instrument 1 to choose and
    // enableControl treats the setup as having a single instrument.
    const CAppServices* pApp = VxGetApp();
    return pApp != nullptr && pApp->m_nEquipmentCount > 0 ? pApp->m_nEquipmentCount : 1;
}

void CTrendSetupDlg::setLanguageText()
{
    // The defaults come first because they are the fallback for each missing text. Column c takes
    // text 183 + c, so Trace is 183 and Color 191.
    m_ColumnTitles.assign(std::begin(kDefaultColumnTitles), std::end(kDefaultColumnTitles));
    SetDialogTexts(*this, kTexts);
    for (int c = 0; c < eColumn_Count; ++c)
        m_ColumnTitles[static_cast<size_t>(c)] =
            DialogLanguageTextOr(eLanguageGroup_Measure, kFirstColumnTitle + c, m_ColumnTitles[static_cast<size_t>(c)]);
}

void CTrendSetupDlg::initializeControl()
{
    initializeCommonControls(kTrendColumnKinds, eColumn_Count);
    m_listTrend.m_bLockOrderForPfPhi = true;
}

void CTrendSetupDlg::getParam()
{
    TrendSetting* pRow = trendRow();
    if (pRow == nullptr)
        return;
    m_bAutoScale = pRow->m_bAutoRange;
    m_nWindows = pRow->m_nWindows;
    m_nGraticule = pRow->m_nGraticule;
    m_bScaleValue = pRow->m_bYScale;
    // The cells need the driver's lists to turn indices into texts; without it only the four
    // settings read above are shown.
    CEquipment* pDriver = LookupEquipment(0, kClassName, L"getParam");
    if (pDriver == nullptr)
    {
        UpdateData(FALSE);
        return;
    }
    m_FunctionList.clear();
    pDriver->GetFunctionList(m_FunctionList, kFunctionCategory);
    std::vector<CString> functions;
    for (const ItemRow& row : m_FunctionList)
        functions.emplace_back(row.m_pszName);
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    const CString strTrace = DialogLanguageTextOr(eLanguageGroup_Measure, kFirstColumnTitle, L"Trace");
    for (int i = 0; i < TREND_CHANNEL_COUNT; ++i)
    {
        CString strName;
        strName.Format(L"%s%d", strTrace.GetString(), i + 1);
        // The entries follow the column order from Trace to Window, since the loop below uses the
        // position as the column index. A stored window 0 shows as 1.
        const CString cells[] = {
            strName,
            entryOrFirst(functions, pRow->m_nFunction[i]),
            entryOrFirst(elements, pRow->m_nElement[i]),
            entryOrFirst(orders, pRow->m_nOrder[i]),
            formatInt(pRow->m_nVQID[i] + 1),
            formatInt(pRow->m_nWindow[i] + 1),
        };
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
            m_listTrend.SetCellText(i, c, cells[c], static_cast<DWORD_PTR>(-1));
        showScale(i, eColumn_Upper, pRow->m_dUpper[i]);
        showScale(i, eColumn_Lower, pRow->m_dLower[i]);
        m_listTrend.SetCellText(i, eColumn_Color, formatInt(pRow->m_nColor[i]), static_cast<DWORD_PTR>(-1));
        m_listTrend.SetCheck(i, pRow->m_bOn[i]);
    }
    m_listTrend.AutoFitColumns(-1);
    UpdateData(FALSE);
}

int CTrendSetupDlg::findFunction(const CString& strText) const
{
    const auto it = std::find_if(m_FunctionList.begin(), m_FunctionList.end(),
                                 [&](const ItemRow& row) { return strText == row.m_pszName; });
    return static_cast<int>(it - m_FunctionList.begin());
}

int CTrendSetupDlg::functionFlags(int nRow)
{
    const size_t nFunction = static_cast<size_t>(findFunction(m_listTrend.GetItemText(nRow, eColumn_Function)));
    return nFunction < m_FunctionList.size() ? m_FunctionList[nFunction].m_nFlags : 0;
}

// Works out for each row which cells apply and stores the result as a bit mask in the item data,
// bit c for column c. It also adjusts the Element and Order texts: a cell that does not apply
// shows the placeholder, and a placeholder in one that applies is replaced by a start value.
void CTrendSetupDlg::enableControl()
{
    UpdateData(TRUE);
    const bool bOneInstrument = instrumentCount() == 1;
    for (int nRow = 0; nRow < m_listTrend.GetItemCount(); ++nRow)
    {
        DWORD dwMask = scaleAndWindowMask();
        if (bOneInstrument)
            dwMask &= ~(1u << eColumn_VQID);
        const int nFlags = functionFlags(nRow);
        if (nFlags & kNoElement)
        {
            dwMask &= ~(1u << eColumn_Element);
            m_listTrend.SetItemText(nRow, eColumn_Element, kPlaceholder);
        }
        else if (m_listTrend.GetItemText(nRow, eColumn_Element) == kPlaceholder)
        {
            m_listTrend.SetItemText(nRow, eColumn_Element, L"1");
        }
        if (!(nFlags & kHasOrder))
        {
            dwMask &= ~(1u << eColumn_Order);
            m_listTrend.SetItemText(nRow, eColumn_Order, kPlaceholder);
        }
        else
        {
            // PF(k) and Phi(k) are held at order 1 whatever the cell said. Other functions keep
            // their order, and only a placeholder becomes Total: going from order 5 to a function
            // without order and back ends at Total, not 5.
            const CString strFunction = m_listTrend.GetItemText(nRow, eColumn_Function);
            if (strFunction == L"PF(k)" || strFunction == L"Phi(k)")
                m_listTrend.SetItemText(nRow, eColumn_Order, L"1");
            else if (m_listTrend.GetItemText(nRow, eColumn_Order) == kPlaceholder)
                m_listTrend.SetItemText(nRow, eColumn_Order, L"Total");
        }
        m_listTrend.SetItemData(nRow, dwMask);
    }
    redrawList();
}

void CTrendSetupDlg::setListSelectData()
{
    UpdateData(TRUE);
    // Emptying the lists first keeps a repeated call from doubling the choices.
    for (int nKind : {kKindFunction, kKindElement, kKindHarmonicElement, kKindOrder, kKindInstrument})
        m_listTrend.ResetSelectData(nKind);
    for (int n = 1; n <= instrumentCount(); ++n)
        m_listTrend.AddSelectData(kKindInstrument, formatInt(n));
    addColorAndWindowChoices();
    CEquipment* pDriver = LookupEquipment(0, kClassName, L"setListSelectData");
    if (pDriver == nullptr)
        return;
    for (const ItemRow& row : m_FunctionList)
        m_listTrend.AddSelectData(kKindFunction, row.m_pszName);
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    for (const CString& strElement : elements)
        m_listTrend.AddSelectData(kKindElement, strElement);
    // Offers only elements the instrument has: with indices 0 and 2 present the choices are 1 and
    // 3.
    for (int e = 0; e < kElementKinds; ++e)
    {
        if (pDriver->HasElement(e))
            m_listTrend.AddSelectData(kKindHarmonicElement, formatInt(e + 1));
    }
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    for (const CString& strOrder : orders)
        m_listTrend.AddSelectData(kKindOrder, strOrder);
    // lParam is read as an LVITEMW only once the message is known to be an ended edit, because
    // that is the notification whose lParam has this type.
    m_headerCheck.ServeList(m_listTrend, this, [this](UINT nMessage, LPARAM lParam) {
        // Element and Order follow a new function at once.
        if (nMessage == eMessage_ListEditEnd && reinterpret_cast<const LVITEMW*>(lParam)->iSubItem == eColumn_Function)
            enableControl();
        setModified();
    });
}

// Returns true on every path, so OK closes the dialog even when there is no row to write to.
bool CTrendSetupDlg::setParam()
{
    TrendSetting* pRow = trendRow();
    UpdateData(TRUE);
    if (pRow == nullptr)
        return true;
    pRow->m_bAutoRange = m_bAutoScale;
    pRow->m_nWindows = m_nWindows;
    pRow->m_nGraticule = m_nGraticule;
    pRow->m_bYScale = m_bScaleValue;
    CEquipment* pDriver = LookupEquipment(0, kClassName, L"setParam");
    if (pDriver == nullptr)
    {
        UpdateData(FALSE);
        return true;
    }
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    CConfigData* pConfig = DisplayConfigData();
    for (int i = 0; i < m_listTrend.GetItemCount() && i < TREND_CHANNEL_COUNT; ++i)
    {
        pRow->m_bOn[i] = m_listTrend.GetCheck(i) ? 1 : 0;
        // An unknown name comes back as the list's size, and the stored function then stays.
        const int nFunction = findFunction(m_listTrend.GetItemText(i, eColumn_Function));
        if (nFunction < static_cast<int>(m_FunctionList.size()))
            pRow->m_nFunction[i] = nFunction;
        const int nElement = findText(elements, m_listTrend.GetItemText(i, eColumn_Element));
        if (nElement >= 0)
            pRow->m_nElement[i] = nElement;
        const int nOrder = findText(orders, m_listTrend.GetItemText(i, eColumn_Order));
        if (nOrder >= 0)
            pRow->m_nOrder[i] = nOrder;
        // Instrument 3 on screen is slot 2 here; the channel map gets the same slot as the row.
        pRow->m_nVQID[i] = readInt(m_listTrend.GetItemText(i, eColumn_VQID)) - 1;
        pConfig->m_mapTrendChannelEquipment[i] = pRow->m_nVQID[i];
        pRow->m_nWindow[i] = readInt(m_listTrend.GetItemText(i, eColumn_Window)) - 1;
        pRow->m_dUpper[i] = readScale(i, eColumn_Upper, pRow->m_dUpper[i]);
        pRow->m_dLower[i] = readScale(i, eColumn_Lower, pRow->m_dLower[i]);
        pRow->m_nColor[i] = readInt(m_listTrend.GetItemText(i, eColumn_Color));

        // Comes after the assignments above, because it takes the slot and the item indices from
        // the updated row.
        CEquipment* pTraceDriver = FindEquipment(pRow->m_nVQID[i]);
        if (pTraceDriver == nullptr)
            pTraceDriver = pDriver;
        pTraceDriver->ResetTrendParam(i, pRow->m_nFunction[i], pRow->m_nElement[i], pRow->m_nOrder[i]);
    }
    // m_bModified still tells of pending edits here, as the base class clears it only after
    // setParam returns. Without edits m_bChanged keeps its value.
    if (m_bModified == 1)
        pRow->m_bChanged = 1;
    return true;
}
