/*
 * Keeps one report list in step with the row of the shown instrument slot, reached through the
 * pointers that rowFields returns. initializeView builds the columns, fills them and then settles
 * the widths; user changes to widths flow back through readColumnWidth before a slot change, a
 * store, a measurement start or the window's end. WindowProc offers each message to onViewMessage
 * first and then handles the shared ones. The refit flag and the Changed word belong to the
 * derived view and are cleared here once a rebuild or an apply has dealt with them.
 */
#include "pages/MeasureListView.h"

#include "config/ViewRepair.h"
#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "core/ViewSetting.h"
#include "framework/Exceptions.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"
#include "shell/VoltaryxDoc.h"

namespace
{
constexpr DWORD kSubItemImages = 0x2;  // LVS_EX_SUBITEMIMAGES
constexpr DWORD kListExtraStyles = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
constexpr int kInitialColumnWidth = 10;
constexpr int kDisplayOnlyCell = 2;
constexpr int kDefaultFontHeight = 12;
constexpr int kColorBits = 0xFFFFFF;

// The value goes through a local, so when the read throws, the caller's assignment never happens
// and that field keeps its old value.
int readWord(CArchive& ar)
{
    int nValue = 0;
    ar >> nValue;
    return nValue;
}
}

void StoreListRecord(CArchive& ar, int nFont, int nTextColor, int nBackColor, const int* pnColWidth)
{
    ar << nFont << nTextColor << nBackColor;
    for (int i = 0; i < kListRecordWidths; ++i)
        ar << pnColWidth[i];
}

void LoadListRecord(CArchive& ar, int& nFont, int& nTextColor, int& nBackColor, int* pnColWidth)
{
    // The fallback is in the stored form, with the height in the high half: 12 << 16 is
    // 0x000C0000.
    nFont = RepairViewFontSize(readWord(ar), kDefaultFontHeight << 16);
    // The mask drops the top byte, so 0xFF0000FF is kept as 0x000000FF.
    nTextColor = readWord(ar) & kColorBits;
    nBackColor = readWord(ar) & kColorBits;
    for (int i = 0; i < kListRecordWidths; ++i)
        pnColWidth[i] = RepairColumnWidth(readWord(ar));
}

CString ListText(const std::vector<CString>& texts, int nIndex)
{
    return nIndex >= 0 && static_cast<size_t>(nIndex) < texts.size() ? texts[static_cast<size_t>(nIndex)] : kNoValueText;
}

CMeasureListView::CMeasureListView(UINT nIDTemplate, UINT nListId, int nViewKind, LPCWSTR pszClass, UINT nTitleText,
                                   WidthPlace widths)
    : CFormView(nIDTemplate),
      m_nListId(nListId),
      m_nViewKind(nViewKind),
      m_pszClass(pszClass),
      m_nTitleText(nTitleText),
      m_widths(widths)
{
}

BEGIN_MESSAGE_MAP(CMeasureListView, CFormView)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CMeasureListView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_nListId), m_list);
}

bool CMeasureListView::isMeasuring()
{
    const CAppServices* pApp = VxGetApp();
    return pApp != nullptr && pApp->GetMeasureState() == eMeasureState_Measuring;
}

void CMeasureListView::setWindowTitle()
{
    if (CVoltaryxDoc* pDoc = dynamic_cast<CVoltaryxDoc*>(GetDocument()))
        pDoc->SetTitleText(m_nTitleText);
}

int CMeasureListView::shownSlot() const
{
    return ShownEquipmentSlot();
}

CEquipment* CMeasureListView::lookupDriver(LPCWSTR pszMethod) const
{
    return LookupEquipment(shownSlot(), m_pszClass, pszMethod);
}

void CMeasureListView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    initializeText();
    SetScaleToFitSize(GetTotalSize());
    initializeView();
}

void CMeasureListView::initializeView()
{
    // Both are cleared first because the list is built from nothing below, which covers any refit
    // or change still pending.
    refitFlag() = 0;
    changedWord() = 0;
    // Other extended styles the list already has are kept.
    m_list.SetExtendedStyle((m_list.GetExtendedStyle() & ~kSubItemImages) | kListExtraStyles);
    UpdateData(FALSE);
    UpdateData(TRUE);
    createList();
    updateItemList();
    m_list.AutoFitColumns(-1);
    // The first width decides for the whole row: when it is negative nothing is stored yet and the
    // widths just fitted become the stored ones; otherwise the stored widths replace the fitted
    // ones.
    const ListRowFields fields = rowFields(shownSlot());
    if (fields.m_pnColWidth[m_widths.m_nFirst] < 0)
        readColumnWidth(shownSlot());
    else
        applyColumnWidth(shownSlot());
    listLaidOut();
}

void CMeasureListView::readColumnWidth(int nSlot)
{
    if (nSlot < 0 || nSlot >= VIEW_SLOT_COUNT || m_list.GetSafeHwnd() == nullptr)
        return;
    const ListRowFields fields = rowFields(nSlot);
    // The smaller count bounds both sides: with 7 columns and room for 10 widths, 7 are written
    // and the last 3 words stay untouched.
    const int nColumns = std::min(m_list.GetHeaderCtrl()->GetItemCount(), m_widths.m_nCount);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        fields.m_pnColWidth[m_widths.m_nFirst + nColumn] = m_list.GetColumnWidth(nColumn);
}

void CMeasureListView::applyColumnWidth(int nSlot)
{
    if (nSlot < 0 || nSlot >= VIEW_SLOT_COUNT || m_list.GetSafeHwnd() == nullptr)
        return;
    const ListRowFields fields = rowFields(nSlot);
    const int nColumns = std::min(m_list.GetHeaderCtrl()->GetItemCount(), m_widths.m_nCount);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
    {
        const int nWidth = fields.m_pnColWidth[m_widths.m_nFirst + nColumn];
        // The columns from here on keep the width they have now.
        if (nWidth < 0)
            break;
        m_list.SetColumnWidth(nColumn, nWidth);
    }
    listLaidOut();
}

void CMeasureListView::setColumns(const std::vector<CString>& titles)
{
    // Deleting from the last column down keeps the remaining indexes valid.
    for (int nColumn = m_list.GetHeaderCtrl()->GetItemCount(); nColumn > 0; --nColumn)
        m_list.DeleteColumn(nColumn - 1);
    // This array runs parallel to the columns, one entry for each, so it has to be emptied and
    // refilled together with them.
    m_list.m_arrColumnKind.clear();
    for (size_t nColumn = 0; nColumn < titles.size(); ++nColumn)
    {
        m_list.InsertColumn(static_cast<int>(nColumn), titles[nColumn], LVCFMT_RIGHT, kInitialColumnWidth);
        m_list.m_arrColumnKind.push_back(kDisplayOnlyCell);
    }
}

void CMeasureListView::setColumnTitle(int nColumn, const CString& strTitle)
{
    CHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    if (pHeader == nullptr || nColumn >= pHeader->GetItemCount())
        return;
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = const_cast<LPWSTR>(strTitle.GetString());
    pHeader->SetItem(nColumn, &item);
}

void CMeasureListView::applyAppearance()
{
    const ListRowFields fields = rowFields(shownSlot());
    // The unsigned cast makes the shift fill with zeros, so the height cannot come out negative;
    // 0x00100000 gives 16.
    m_list.SetFontHeight(static_cast<int>(static_cast<UINT>(*fields.m_pnFont) >> 16));
    m_list.m_clrText = static_cast<COLORREF>(*fields.m_pnTextColor);
    m_list.Invalidate();
    m_list.m_clrBack = static_cast<COLORREF>(*fields.m_pnBackColor);
    m_list.Invalidate();
}

void CMeasureListView::finishApply()
{
    if (refitFlag() == 1)
    {
        m_list.AutoFitColumns(-1);
        // The fitted widths are stored at once, otherwise a later applyColumnWidth would bring
        // back those that suited the old font.
        readColumnWidth(shownSlot());
    }
    changedWord() = 0;
    refitFlag() = 0;
    m_list.Invalidate(TRUE);
    listLaidOut();
}

CString CMeasureListView::formatValue(CEquipment* pDriver, float fValue, int nKindMask) const
{
    return pDriver->FormatValue(fValue, m_ValueItem.m_nFunction, m_ValueItem, nKindMask);
}

void CMeasureListView::storeViewSetting(CArchive& ar)
{
    UpdateData(TRUE);
    const int nSlot = shownSlot();
    // Widths dragged by the user exist only in the control until this call, so it must come before
    // the row is written.
    readColumnWidth(nSlot);
    const ListRowFields fields = rowFields(nSlot);
    try
    {
        StoreListRecord(ar, *fields.m_pnFont, *fields.m_pnTextColor, *fields.m_pnBackColor, fields.m_pnColWidth);
    }
    catch (CException* e)
    {
        e->Delete();
    }
}

void CMeasureListView::loadViewSetting(CArchive& ar)
{
    const int nSlot = shownSlot();
    const ListRowFields fields = rowFields(nSlot);
    try
    {
        LoadListRecord(ar, *fields.m_pnFont, *fields.m_pnTextColor, *fields.m_pnBackColor, fields.m_pnColWidth);
    }
    catch (CException* e)
    {
        e->Delete();
        // The words read so far stay in the row, but the list is not redrawn from a partial
        // record.
        return;
    }
    applySetting();
    // Comes after applySetting so that the loaded widths have the last word over any refit done
    // there.
    applyColumnWidth(nSlot);
}

void CMeasureListView::saveScreen()
{
    if (CVoltaryxApp* pApp = VxGetShellApp())
    {
        if (CMainFrame* pFrame = pApp->GetMainFrame())
            pFrame->SaveViewScreen(m_nViewKind);
    }
}

bool CMeasureListView::onViewMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

LRESULT CMeasureListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Preset to 1, so an override of onViewMessage that handles a message without setting an
    // answer still reports success.
    LRESULT lResult = 1;
    if (onViewMessage(message, wParam, lParam, lResult))
        return lResult;
    switch (message)
    {
    case eMessage_QueryStepChange:
        return UpdateData(TRUE);
    case eMessage_NotifyMeasureStart:
        UpdateData(TRUE);
        readColumnWidth(shownSlot());
        return 1;
    case eMessage_MeasureStopped:
        return 1;
    case eMessage_ChangeEquipment:
        // The widths on screen go to the slot named by wParam before initializeView rebuilds the
        // columns for the shown slot; in the other order they would be lost.
        readColumnWidth(static_cast<int>(wParam));
        initializeView();
        return 1;
    case eMessage_CopyEquipmentSetting:
        copyFirstRow();
        // The whole view is rebuilt because the copied row brings its own font, colours and
        // widths.
        initializeView();
        return 1;
    case eMessage_SaveViewScreen:
        saveScreen();
        return 1;
    case eMessage_UpdateData:
        updateItemList();
        return 1;
    case eMessage_StoreViewSetting:
    case eMessage_LoadViewSetting:
        // A null archive pointer is skipped, yet the message still counts as handled.
        if (CArchive* pArchive = reinterpret_cast<CArchive*>(lParam))
        {
            if (message == eMessage_StoreViewSetting)
                storeViewSetting(*pArchive);
            else
                loadViewSetting(*pArchive);
        }
        return 1;
    case eMessage_ChangeLanguage:
        changeLanguage();
        return 1;
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}

void CMeasureListView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A size message can come before the first data exchange has attached the list.
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CRect rcList;
    m_list.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The list keeps its top left corner and fills the rest. The limit stops negative sizes: a
    // list at left 10 in a client area 6 wide gets width 0, not -4.
    m_list.MoveWindow(rcList.left, rcList.top, std::max(0L, rcClient.right - rcList.left),
                      std::max(0L, rcClient.bottom - rcList.top));
    listLaidOut();
}

void CMeasureListView::OnDestroy()
{
    UpdateData(TRUE);
    // The child list still exists while its parent handles the destroy message, so this is the
    // last chance to keep its widths.
    readColumnWidth(shownSlot());
    CFormView::OnDestroy();
}
