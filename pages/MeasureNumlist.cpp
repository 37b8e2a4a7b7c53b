/*
 * Fills the two panes of the numeric list from the instrument's driver and from the newest reading
 * of the measurement slot on show. Both panes take their function and element from the same
 * settings row through ReadNumlistChoice, so they agree on what is shown. In each pane createList
 * sets the titles and placeholder cells, and updateItemList then replaces the placeholders with
 * values, which is why applySetting calls them in that order. The head pane steers the item pane
 * with synchronous messages, and it sizes its own splitter row through a message it posts to
 * itself.
 */
#include "pages/MeasureNumlist.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "drivers/Equipment.h"
#include "framework/SplitterWnd.h"
#include "measure/Measure.h"
#include "pages/ViewValues.h"
#include "resources/pages/ListsResource.h"
#include "shell/VoltaryxApp.h"

namespace
{
constexpr LPCWSTR kHeadClass = L"CMeasureNumlistHead";
constexpr LPCWSTR kItemClass = L"CMeasureNumlistItem";
constexpr UINT kTitleText = 10031;
constexpr int kLastFunctionBit = 3;
constexpr int kLastElementBit = 2;
constexpr int kElementCount = 3;
enum ListFunction
{
    eFunction_U = 0,
    eFunction_I = 1,
    eFunction_P = 2,
    eFunction_Phase = 3,
    eFunction_PhiI = 4,  // the second phase column's name and unit
};
// The harmonic summary: four values per element (Uthd, Ithd, PF(1), Phi(1)).
constexpr int kSummaryValues = 4;
// Index within an element's four summary values: the power factor of element index 1 lies at 4 * 1
// + 2 = 6 from the start of the group.
constexpr int kSummaryPf = 2;
constexpr int kSummaryPhi = 3;
// The harmonic blocks: 52 values (Total, DC, orders 1..50) per function and element, the
// functions in block order U, I, P, PhiU, PhiI, Uhdf, Ihdf, Phdf.
constexpr int kBlockValues = 52;
// A block number, not a ListFunction, though blocks 0 to 4 and the enum values agree. That is why
// updateItemList can pass the function itself as the block.
constexpr int kBlockPhiI = 4;
constexpr int kBlockUhdf = 5;
constexpr int kBlockIhdf = 6;
// Kinds of the driver's value formats.
constexpr int kKindListFunction = 0x40;
constexpr int kKindThd = 0x20000;
constexpr int kKindHdf = 0x40000;
constexpr int kKindFrequency = 0x800000;
constexpr int kKindPowerFactor = 0x1000000;
constexpr DWORD kHeadNumberColumns = 14;
constexpr DWORD kItemNumberColumns = 6;
// The item pane's actions that the head pane asks for with eMessage_OpenSetupDialog.
enum ItemAction
{
    eItem_StoreWidths = 0,
    eItem_Apply = 1,
    eItem_ApplyWidths = 2,
    eItem_ApplySetup = 3,
};
// The head pane's widths are ColWidth1..5, the item pane's ColWidth6..10.
constexpr int kItemFirstWidth = 5;
constexpr int kPaneWidths = 5;
constexpr DWORD_PTR kNoEditing = static_cast<DWORD_PTR>(-1);
const wchar_t kTotalText[] = L"Total";
const wchar_t kDcText[] = L"DC";

CString pllText(const HarmonicsParam& harmonics)
{
    CString strText;
    strText.Format(harmonics.m_nPllSource == 0 ? L"U%d" : L"I%d", harmonics.m_nPllElement + 1);
    return strText;
}

// "<name><element>[<unit>]", or "---------" when the driver has no such name or element.
CString valueTitle(const NumlistChoice& choice, int nFunction)
{
    // With name U, element 1 and unit V the title becomes U1[V].
    const CString strName = ListText(choice.m_names, nFunction);
    if (!choice.m_bElementPresent || strName == kNoValueText)
        return kNoValueText;
    return strName + choice.m_strElement + L"[" + ListText(choice.m_units, nFunction) + L"]";
}

bool isTotalOrDc(const CString& strOrder)
{
    return strOrder == kTotalText || strOrder == kDcText;
}

// Place of row r's value in a block: the Total row reads index 0, order k index k + 1 (the DC
// value at index 1 is not shown).
int blockOffset(int nRow)
{
    // Row 1 (order 1) reads index 2 and row 50 reads index 51, the last of the block's 52 values.
    return nRow == 0 ? 0 : nRow + 1;
}

// The number of blocks that lie side by side for one function in a reading. The item pane
// multiplies by it to step from one function to the next, so it counts the elements the instrument
// has, not the three the view knows.
int presentElementCount(CEquipment& driver)
{
    int nCount = 0;
    for (int nElement = 0; nElement < kElementCount; ++nElement)
        nCount += driver.HasElement(nElement) ? 1 : 0;
    return nCount;
}

// Null while there is no application object; notifyPartner tests the result before it sends.
CView* itemPane()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    return pApp != nullptr ? pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 1) : nullptr;
}
}

NumlistChoice ReadNumlistChoice(CEquipment& driver, const NumericListSetting& row)
{
    NumlistChoice choice;
    // The row stores its choices as bit masks, which LowestBit turns into an index. The last-bit
    // arguments stand for four functions (bits 0 to 3) and three elements (bits 0 to 2).
    choice.m_nFunction = CNumericListSetupDlg::LowestBit(row.m_nFunction, kLastFunctionBit);
    choice.m_nElement = CNumericListSetupDlg::LowestBit(row.m_nElement, kLastElementBit);
    driver.GetBarItemList(choice.m_names, choice.m_units);
    std::vector<CString> elements;
    driver.GetElementList(elements, 1);
    choice.m_bElementPresent = driver.HasElement(choice.m_nElement);
    // The element's place in the driver's list is asked for only when the driver has the element.
    choice.m_strElement =
        choice.m_bElementPresent ? ListText(elements, driver.GetElementListIndex(choice.m_nElement)) : kNoValueText;
    // Presence is decided a second time: an element the driver has but whose name comes back as
    // the placeholder also counts as not present. Callers therefore need to test this one flag
    // only.
    choice.m_bElementPresent = choice.m_strElement != kNoValueText;
    return choice;
}

// CNumlistPane

template <class Base>
NumericListSetting& CNumlistPane<Base>::listRow(int nSlot)
{
    // A reference into the application's live settings, so whatever a pane writes through it
    // changes the configuration itself. nSlot must be a valid index of the array.
    return VxGetApp()->GetConfigData().m_ViewSetting.m_NumericList[nSlot];
}

template <class Base>
CEquipment* CNumlistPane<Base>::harmonicsDriver(LPCWSTR pszMethod) const
{
    CEquipment* pDriver = this->lookupDriver(pszMethod);
    return pDriver != nullptr && pDriver->HasHarmonics() ? pDriver : nullptr;
}

template <class Base>
ListRowFields CNumlistPane<Base>::rowFields(int nSlot)
{
    NumericListSetting& row = listRow(nSlot);
    // Pointers into the live row, not copies: what is written through them lands in the settings.
    // The widths are those of both panes; the range given to each constructor selects the pane's
    // own five.
    return {&row.m_nFont, &row.m_nTextColor, &row.m_nBackColor, row.m_nColWidth};
}

template <class Base>
void CNumlistPane<Base>::initializeText()
{
    this->setWindowTitle();
}

template <class Base>
void CNumlistPane<Base>::copyFirstRow()
{
    // Replaces the whole row, flags and widths included, with that of slot 0. For slot 0 itself
    // this changes nothing.
    listRow(this->shownSlot()) = listRow(0);
}

// CMeasureNumlistHead

CMeasureNumlistHead::CMeasureNumlistHead()
    : CNumlistPane(IDD_MEASURE_NUMLIST_HEAD, IDC_LIST_NUMLIST_HEAD, eMeasureViewKind_NumericList, kHeadClass,
                   kTitleText, {0, kPaneWidths})
{
}

int& CMeasureNumlistHead::refitFlag()
{
    return shownListRow().m_bHeadFontChanged;
}

void CMeasureNumlistHead::createList()
{
    // Without a driver that has harmonics the list stays as it was, neither emptied nor retitled.
    CEquipment* pDriver = harmonicsDriver(L"createItemHead");
    if (pDriver == nullptr)
        return;
    HarmonicsParam harmonics;
    harmonics.m_nMask = 0xFFFF;
    pDriver->GetHarmonics(harmonics);
    const NumlistChoice choice = ReadNumlistChoice(*pDriver, shownListRow());
    const CString strName = ListText(choice.m_names, choice.m_nFunction);
    CString strThd = kNoValueText;
    CString strPf = kNoValueText;
    if (choice.m_bElementPresent)
    {
        // The third column depends on the function: U of element 1 gives Uthd1[%], the phase gives
        // Phi1(1)[deg], and P keeps the placeholder since it has neither. The power factor title
        // depends on the element alone.
        if ((choice.m_nFunction == eFunction_U || choice.m_nFunction == eFunction_I) && strName != kNoValueText)
            strThd = strName + L"thd" + choice.m_strElement + L"[%]";
        else if (choice.m_nFunction == eFunction_Phase)
            strThd = L"Phi" + choice.m_strElement + L"(1)[deg]";
        strPf = L"PF" + choice.m_strElement + L"(1)";
    }
    setColumns({L"PLL", L"Freq[Hz]", strThd, strPf});
    // Widths belong to columns, so they are applied after setColumns has set these up.
    applyColumnWidth(shownSlot());
    m_list.DeleteAllItems();
    // Writing column 0 adds the pane's single row, so it has to come before the other cells are
    // filled.
    m_list.SetCellText(0, 0, pllText(harmonics), kNoEditing);
    for (int nColumn = 1; nColumn <= 3; ++nColumn)
        m_list.SetCellText(0, nColumn, kNoValueText, 0);
    applyAppearance();
    m_list.m_dwNumberColumns = kHeadNumberColumns;
}

void CMeasureNumlistHead::updateItemList()
{
    CEquipment* pDriver = harmonicsDriver(L"updateItemList");
    // There is no row to fill until createList has run with a usable driver.
    if (pDriver == nullptr || m_list.GetItemCount() == 0)
        return;
    const CMeasure* pMeasure = SlotMeasure(shownSlot());
    const CMeasureData* pReading = pMeasure != nullptr ? NewestReading(*pMeasure) : nullptr;
    const NumlistChoice choice = ReadNumlistChoice(*pDriver, shownListRow());
    const int f = choice.m_nFunction;
    const int e = choice.m_nElement;
    if (pReading != nullptr)
        SetRangeContext(m_ValueItem, *pMeasure, *pReading);
    HarmonicsParam harmonics;
    harmonics.m_nMask = 0xFFFF;
    pDriver->GetHarmonics(harmonics);
    // This flag also guards the pointers: when it is true, both pMeasure and pReading are
    // non-null.
    const bool bValues = pReading != nullptr && pMeasure->m_bPrimeData;
    const bool bElementValues = bValues && choice.m_bElementPresent;
    // Reads *pReading without a test, so it may be called only where bValues or bElementValues
    // holds. It sets the function and element in the shared m_ValueItem before each formatValue,
    // because the previous call left its own there.
    auto formatted = [&](int nPosition, int nOffset, int nFunction, int nElement, int nKind) {
        float fValue = 0;
        if (!ReadingValue(*pReading, nPosition, nOffset, fValue))
            return CString(kNoValueText);
        m_ValueItem.m_nFunction = nFunction;
        m_ValueItem.m_nElement = nElement;
        return formatValue(pDriver, fValue, nKind);
    };
    CString strThd = kNoValueText;
    if (bElementValues && (f == eFunction_U || f == eFunction_I))
        strThd = formatted(pMeasure->m_nPosGroup100, kSummaryValues * e + f, f != eFunction_U ? 1 : 0, e, kKindThd);
    else if (bElementValues && f == eFunction_Phase)
        strThd = formatted(pMeasure->m_nPosGroup100, kSummaryValues * e + kSummaryPhi, 0, 0, kKindListFunction);
    // Column 0 of SetCellText would add a row: the one row only changes its text.
    m_list.SetItemText(0, 0, pllText(harmonics));
    // The frequency belongs to no element, so it is shown even when the chosen element is not
    // present.
    const CString strFrequency = bValues ? formatted(pMeasure->m_nPosGroup800, 0, 0, 0, kKindFrequency) : kNoValueText;
    const CString strPf =
        bElementValues ? formatted(pMeasure->m_nPosGroup100, kSummaryValues * e + kSummaryPf, 0, 0, kKindPowerFactor)
                       : kNoValueText;
    m_list.SetCellText(0, 1, strFrequency, 0);
    m_list.SetCellText(0, 2, strThd, 0);
    m_list.SetCellText(0, 3, strPf, 0);
}

void CMeasureNumlistHead::applySetting()
{
    // createList resets the cells to placeholders, so the values have to be written after it.
    createList();
    updateItemList();
    finishApply();
}

void CMeasureNumlistHead::changeLanguage()
{
    initializeText();
}

void CMeasureNumlistHead::setRefitFlags(NumericListSetting& row)
{
    // Both flags are in the row the two panes share, and each pane's refitFlag hands out its own.
    // Setting them together makes the item pane refit as well, without a message for it.
    row.m_bHeadFontChanged = 1;
    row.m_bItemFontChanged = 1;
}

void CMeasureNumlistHead::notifyPartner(int nAction)
{
    // SendMessage returns after the item pane has carried out the action, so widths it was asked
    // to store are in the row by the next statement.
    if (CView* pItem = itemPane())
        pItem->SendMessage(eMessage_OpenSetupDialog, static_cast<WPARAM>(nAction), nAction == eItem_ApplyWidths ? 1 : 0);
}

void CMeasureNumlistHead::listLaidOut()
{
    // One fit request at most is under way, however many layouts occur before it is handled. If
    // posting fails the flag stays false and the next layout tries again.
    if (!m_bFitPosted && GetSafeHwnd() != nullptr)
        m_bFitPosted = PostMessage(kMessageFitPane) != FALSE;
}

bool CMeasureNumlistHead::onViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    if (message != kMessageFitPane)
        return CNumlistPane::onViewMessage(message, wParam, lParam, lResult);
    // Cleared before the fit, because the fit lays out the splitter again and that layout may have
    // to post a new request. Cleared afterwards, the flag would swallow it.
    m_bFitPosted = false;
    fitPaneHeight();
    lResult = 1;
    return true;
}

void CMeasureNumlistHead::fitPaneHeight()
{
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(GetParent());
    CRect rcRow;
    // GetItemRect fails while the list has no row; the pane then keeps its height.
    if (pSplitter == nullptr || m_list.GetSafeHwnd() == nullptr || !m_list.GetItemRect(0, &rcRow, LVIR_BOUNDS))
        return;
    // The row's bottom in the list's client area lies below the header; around the client area
    // lie the list's borders and scroll bar, its place in the pane and the pane's own frame.
    CRect rcList;
    CRect rcListClient;
    m_list.GetWindowRect(&rcList);
    m_list.GetClientRect(&rcListClient);
    CRect rcPane;
    CRect rcPaneClient;
    GetWindowRect(&rcPane);
    GetClientRect(&rcPaneClient);
    // Makes the list's top relative to the pane's client area, the origin the sum below needs. The
    // heights are not affected.
    ScreenToClient(&rcList);
    // With the list at 10, the row's bottom at 40, a list of 100 with a client height of 96 and a
    // pane of 120 with a client height of 116, the result is 10 + 40 + 4 + 4 = 58. The list and
    // the pane enter only as differences between window and client height, so their present size
    // does not matter.
    const int nHeight =
        rcList.top + rcRow.bottom + rcList.Height() - rcListClient.Height() + rcPane.Height() - rcPaneClient.Height();
    // Ends the cycle of layout, posted message and new layout: once the height fits, nothing is
    // laid out again.
    if (nHeight == rcPane.Height())
        return;
    int nCurrent = 0;
    int nMinimum = 0;
    // Read for the row's minimum height, which is handed back unchanged below.
    pSplitter->GetRowInfo(0, nCurrent, nMinimum);
    // SetRowInfo only records the height; RecalcLayout moves the panes.
    pSplitter->SetRowInfo(0, nHeight, nMinimum);
    pSplitter->RecalcLayout();
}

// CMeasureNumlistItem

CMeasureNumlistItem::CMeasureNumlistItem()
    : CNumlistPane(IDD_MEASURE_NUMLIST_ITEM, IDC_LIST_MEASURE_ITEM, eMeasureViewKind_NumericList, kItemClass,
                   kTitleText, {kItemFirstWidth, kPaneWidths})
{
}

void CMeasureNumlistItem::initializeText()
{
    // Has to run before createList, which reads both entries by index.
    m_ColumnTitles = {DialogLanguageTextOr(eLanguageGroup_Measure, 164, L"Order"), L"Hdf[%]"};
    setWindowTitle();
}

int& CMeasureNumlistItem::refitFlag()
{
    return shownListRow().m_bItemFontChanged;
}

void CMeasureNumlistItem::createList()
{
    CEquipment* pDriver = harmonicsDriver(L"createItemList");
    if (pDriver == nullptr)
        return;
    const NumlistChoice choice = ReadNumlistChoice(*pDriver, shownListRow());
    const bool bPhase = choice.m_nFunction == eFunction_Phase;
    // The third column is the phase angle PhiI when the phase is chosen and the harmonic
    // distortion factor otherwise. P keeps that title too, although its cells get no values.
    setColumns({m_ColumnTitles[0], valueTitle(choice, choice.m_nFunction),
                bPhase ? valueTitle(choice, eFunction_PhiI) : m_ColumnTitles[1]});
    applyColumnWidth(shownSlot());
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    m_list.DeleteAllItems();
    for (size_t r = 0; r < orders.size(); ++r)
    {
        const int nRow = static_cast<int>(r);
        // Column 0 adds the row, so it is written first. The order text also tells which rows are
        // Total and DC.
        m_list.SetCellText(nRow, 0, orders[r], kNoEditing);
        m_list.SetCellText(nRow, 1, kNoValueText, 0);
        // Total and DC have no distortion factor, so their cell is blank instead of a placeholder.
        // In the phase view the column holds PhiI, and the placeholder stands in every row.
        m_list.SetCellText(nRow, 2, isTotalOrDc(orders[r]) && !bPhase ? CString() : kNoValueText, 0);
    }
    applyAppearance();
    m_list.m_dwNumberColumns = kItemNumberColumns;
}

void CMeasureNumlistItem::updateItemList()
{
    CEquipment* pDriver = harmonicsDriver(L"updateItemList");
    if (pDriver == nullptr)
        return;
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    const CMeasure* pMeasure = SlotMeasure(shownSlot());
    const CMeasureData* pReading = pMeasure != nullptr ? NewestReading(*pMeasure) : nullptr;
    const NumlistChoice choice = ReadNumlistChoice(*pDriver, shownListRow());
    const int f = choice.m_nFunction;
    const int e = choice.m_nElement;
    // The block for the third column: 5 for U, 6 for I. Zero can mean none because block 0 is U
    // itself and is never wanted here.
    const int b = f == eFunction_U ? kBlockUhdf : f == eFunction_I ? kBlockIhdf : 0;
    if (pReading != nullptr)
        SetRangeContext(m_ValueItem, *pMeasure, *pReading);
    // The block position depends on the elements present: n is the step between functions and p
    // the chosen element's place in the driver's list, which may differ from e when an element is
    // missing.
    const int n = presentElementCount(*pDriver);
    const int p = pDriver->GetElementListIndex(e);
    const bool bValues = pReading != nullptr && pMeasure->m_bPrimeData && choice.m_bElementPresent;
    // The value of block function nBlock at row r; "---------" outside the reading.
    auto blockValue = [&](int nBlock, int nRow, int nFunction, int nKind) {
        // Each function takes n blocks of 52 values. With three elements, place 1, function I
        // (block 1) and row 5 the offset is 52 * (1 + 3 * 1) + 6 = 214. As in the head pane, the
        // reading is used without a test, so calls must stay behind bValues.
        float fValue = 0;
        if (!ReadingValue(*pReading, pMeasure->m_nPosHarmonics, kBlockValues * (p + n * nBlock) + blockOffset(nRow), fValue))
            return CString(kNoValueText);
        m_ValueItem.m_nFunction = nFunction;
        m_ValueItem.m_nElement = e;
        return formatValue(pDriver, fValue, nKind);
    };
    // The orders are read afresh and may differ in number from the rows createList made. The
    // smaller count keeps both indexes in range and avoids adding rows here.
    const int nRows = std::min(static_cast<int>(orders.size()), m_list.GetItemCount());
    for (int r = 0; r < nRows; ++r)
    {
        const bool bTotalOrDc = isTotalOrDc(orders[static_cast<size_t>(r)]);
        CString strValue = kNoValueText;
        CString strSecond = bTotalOrDc && f != eFunction_Phase ? CString() : kNoValueText;
        if (bValues)
        {
            strValue = blockValue(f, r, f, kKindListFunction);
            // Formatted as the phase function, so both angle columns follow the same format.
            if (f == eFunction_Phase)
                strSecond = blockValue(kBlockPhiI, r, eFunction_Phase, kKindListFunction);
            else if (!bTotalOrDc && b > 0)
                strSecond = blockValue(b, r, b - kBlockUhdf, kKindHdf);
        }
        m_list.SetCellText(r, 1, strValue, 0);
        m_list.SetCellText(r, 2, strSecond, 0);
    }
}

void CMeasureNumlistItem::applySetting()
{
    createList();
    // createList returns early without a usable driver, before it reaches its own applyAppearance.
    // This call gives the list its font and colours in that case too.
    applyAppearance();
    updateItemList();
    finishApply();
}

void CMeasureNumlistItem::changeLanguage()
{
    initializeText();
    // Only the order title depends on the language, so the rows and their values can stay in
    // place.
    setColumnTitle(0, m_ColumnTitles[0]);
}

bool CMeasureNumlistItem::onViewMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& lResult)
{
    // False tells the caller that the message was not handled here.
    if (message != eMessage_OpenSetupDialog)
        return false;
    switch (wParam)
    {
    case eItem_StoreWidths:
        readColumnWidth(shownSlot());
        break;
    // Both actions rebuild the pane in full from the row the head pane has already changed.
    case eItem_Apply:
    case eItem_ApplySetup:
        applySetting();
        break;
    case eItem_ApplyWidths:
        applyColumnWidth(shownSlot());
        break;
    // Unknown actions change nothing but are still answered as handled.
    default:
        break;
    }
    lResult = 1;
    return true;
}
