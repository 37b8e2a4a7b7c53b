/*
 * Lists the program's texts and carries edits from the list into the configuration's text map and
 * on to a language file. BuildLanguageRows takes the texts into m_listRows, SortLanguageRows
 * orders them and showRows fills the control, after which item n of the list shows element n of
 * the vector. An in-place edit reaches only the list and m_listRows; applyEdits must copy it to
 * the store before the file is written, and languageChanged then refreshes the dialog and the
 * program. m_bModified marks unsaved edits: it enables Apply and decides whether closing saves or
 * asks first.
 */
#include "shell/LanguageEditorEx.h"

#include <algorithm>

#include "controls/ListCells.h"
#include "core/AppServices.h"
#include "core/PrivateMessages.h"
#include "framework/CommonDialogs.h"
#include "framework/DataExchange.h"
#include "framework/Module.h"
#include "resources/resource.h"

namespace
{
constexpr int kNoColumnWidth = 10;
constexpr int kNoColumnMinWidth = 60;
constexpr int kTextColumnWidth = 150;  // Comment and Original after the first fit
// Bit n stands for column n: eCurrent is 4, so the mask is 16 and the other columns' bits are
// clear.
constexpr DWORD kEditableColumns = 1u << LanguageRow::eCurrent;
constexpr int kMinTrackWidth = 512;
constexpr int kMinTrackHeight = 384;
constexpr UINT kMessageNotSaved = 513;
constexpr UINT kMessageNotFound = 605;
constexpr int kMessageExitUnsaved = 309;
const wchar_t kLanguageExtension[] = L"lang";
const wchar_t kLanguageFilter[] = L"Language File(*.lang)|*.lang|All Files (*.*)|*.*||";

// The dialog's texts: control (0 the caption), group and number.
struct EditorTextRow
{
    UINT m_nControl;
    LanguageGroup m_nGroup;
    int m_nText;
};
const EditorTextRow kEditorTexts[] = {
    {0, eLanguageGroup_Language, 286},
    {IDC_LANGUAGE_LOAD, eLanguageGroup_Language, 287},
    {IDC_LANGUAGE_SAVE_AS, eLanguageGroup_Language, 288},
    {IDC_LANGUAGE_SEARCH, eLanguageGroup_Language, 289},
    {IDOK, eLanguageGroup_Button, 295},
    {IDCANCEL, eLanguageGroup_Button, 296},
    {IDC_LANGUAGE_APPLY, eLanguageGroup_Button, 297},
};
// Column n takes text 290 + n, so eNo has 290 and eCurrent, column 4, has 294. Reordering the
// columns means reordering these texts.
constexpr int kColumnTitleFirst = 290;  // LANGUAGE texts of the column titles, in column order

CConfigData& config()
{
    return VxGetApp()->GetConfigData();
}

// The search passes both the wanted text and each cell through this, which makes it ignore case.
CString lowerCase(const CString& strText)
{
    CString strLower = strText;
    strLower.MakeLower();
    return strLower;
}
}  // namespace

// These outlive a dialog, so OnInitDialog resets them and each new editor starts in ascending
// number order.
int CLanguageEditorEx::g_nLangSortColumn = 0;
bool CLanguageEditorEx::g_bLangSortDescending = false;

std::vector<LanguageRow> BuildLanguageRows(CConfigData& store)
{
    std::vector<LanguageRow> rows;
    for (const LanguageTextRow& key : kLanguageTextTable)
    {
        // Skipped before a position is taken, so the numbers shown run without gaps: the first key
        // kept has position 0 and shows 1.
        if (key.m_nGroup == eLanguageGroup_System)
            continue;
        LanguageRow row;
        row.m_nKey = MakeLanguageTextKey(key.m_nGroup, key.m_nId);
        row.m_nPosition = static_cast<UINT>(rows.size());
        row.m_strText[LanguageRow::eNo].Format(L"%u", row.m_nPosition + 1);
        // Group and id index the name tables directly, so those tables must stay in step with the
        // keys.
        row.m_strText[LanguageRow::eSection] = kLanguageGroupNames[key.m_nGroup];
        row.m_strText[LanguageRow::eComment] = kLanguageKeyNames[key.m_nId];
        row.m_strText[LanguageRow::eOriginal] = key.m_pszDefault;
        row.m_strText[LanguageRow::eCurrent] = store.GetLanguageText(key.m_nGroup, key.m_nId);
        rows.push_back(row);
    }
    return rows;
}

void SortLanguageRows(std::vector<LanguageRow>& rows, int nColumn, bool bDescending)
{
    // nColumn must be a valid column, as it indexes the texts. Numbers are compared by position
    // because as text "10" would come before "9".
    auto before = [nColumn](const LanguageRow& a, const LanguageRow& b) {
        if (nColumn == LanguageRow::eNo)
            return a.m_nPosition < b.m_nPosition;
        // Code unit by code unit, as the texts are: no locale, case counts.
        return wcscmp(a.m_strText[nColumn].GetString(), b.m_strText[nColumn].GetString()) < 0;
    };
    // Descending order swaps the arguments instead of negating the result: a negated comparison
    // would call equal rows less than each other, which std::stable_sort does not allow. Rows with
    // equal texts keep their earlier order both ways, so sorting by key name and then by section
    // leaves the key names ordered within each section.
    std::stable_sort(rows.begin(), rows.end(), [&](const LanguageRow& a, const LanguageRow& b) {
        return bDescending ? before(b, a) : before(a, b);
    });
}

BEGIN_MESSAGE_MAP(CLanguageEditorEx, CDialog)
    ON_BN_CLICKED(IDC_LANGUAGE_LOAD, &CLanguageEditorEx::OnLoad)
    ON_BN_CLICKED(IDC_LANGUAGE_SAVE_AS, &CLanguageEditorEx::OnSaveAsButton)
    ON_BN_CLICKED(IDC_LANGUAGE_APPLY, &CLanguageEditorEx::OnApply)
    ON_BN_CLICKED(IDC_LANGUAGE_SEARCH, &CLanguageEditorEx::OnSearch)
    ON_EN_CHANGE(IDC_LANGUAGE_SEARCH_TEXT, &CLanguageEditorEx::OnSearchChange)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LANGUAGE_LIST, &CLanguageEditorEx::OnColumnClick)
    ON_MESSAGE(eMessage_ListLabelEditEnd, &CLanguageEditorEx::OnLabelEditEnd)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CLanguageEditorEx::CLanguageEditorEx(CWnd* pParent)
    : CDialog(IDD_LANGUAGE_EDITOR, pParent), m_pParent(pParent), m_nIDD(IDD_LANGUAGE_EDITOR),
      m_vecColumnTitle(LanguageRow::eColumnCount),
      m_vecAnchor{IDC_LANGUAGE_LIST, IDC_LANGUAGE_APPLY, IDCANCEL, IDOK, IDC_LANGUAGE_SEARCH_TEXT, IDC_LANGUAGE_SEARCH}
{
}

CLanguageEditorEx::~CLanguageEditorEx()
{
    // The window must not outlive the object that handles its messages.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // LoadImageW without LR_SHARED gives an icon the caller must destroy; the window that shows it
    // is gone by now.
    if (m_hIcon != nullptr)
        DestroyIcon(m_hIcon);
}

BOOL CLanguageEditorEx::Create()
{
    return CDialog::Create(m_nIDD, m_pParent);
}

void CLanguageEditorEx::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LANGUAGE_LIST, m_wndList);
    DDX_Text(pDX, IDC_LANGUAGE_SEARCH_TEXT, m_strSearch);
}

BOOL CLanguageEditorEx::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetListGridStyle(m_wndList);
    m_wndList.m_bSelectFirst = true;
    g_nLangSortColumn = LanguageRow::eNo;
    g_bLangSortDescending = false;

    // Loads the column titles, which fillList needs when it inserts the columns; false avoids
    // filling the list twice.
    setTexts(false);
    updateControls();
    fillList();
    // The dialog opens with nothing unsaved; the second updateControls call brings Apply into line
    // with that.
    m_bModified = 0;
    updateControls();

    m_hIcon = static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_LANGUAGE_EDITOR), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    return TRUE;
}

void CLanguageEditorEx::setTexts(bool bRefill)
{
    CConfigData& store = config();
    m_vecColumnTitle.assign(LanguageRow::eColumnCount, CString());
    for (const EditorTextRow& row : kEditorTexts)
    {
        const CString strText = store.GetLanguageText(row.m_nGroup, row.m_nText);
        // A text missing from the language leaves the control with the wording it already has.
        if (strText.IsEmpty())
            continue;
        if (row.m_nControl == 0)
            SetWindowText(strText);
        else
            SetDlgItemText(static_cast<int>(row.m_nControl), strText);
    }
    for (int nColumn = 0; nColumn < LanguageRow::eColumnCount; ++nColumn)
        m_vecColumnTitle[nColumn] = store.GetLanguageText(eLanguageGroup_Language, kColumnTitleFirst + nColumn);
    if (bRefill)
        fillList();
}

void CLanguageEditorEx::updateControls()
{
    // Refreshes m_strSearch from the edit box, so the test for Search below sees what is typed
    // now.
    UpdateData(TRUE);
    GetDlgItem(IDC_LANGUAGE_APPLY)->EnableWindow(m_bModified == 1);
    GetDlgItem(IDC_LANGUAGE_SEARCH)->EnableWindow(!m_strSearch.IsEmpty());
}

void CLanguageEditorEx::fillList()
{
    m_wndList.DeleteAllItems();
    CHeaderCtrl* pHeader = m_wndList.GetHeaderCtrl();
    const int nOldColumns = pHeader ? pHeader->GetItemCount() : 0;
    std::vector<int> widths;
    // Deleting from the last column down keeps the remaining indexes valid, and inserting each
    // width at the front restores left-to-right order. The widths are put back below, so a refill
    // keeps the user's columns.
    for (int nColumn = nOldColumns - 1; nColumn >= 0; --nColumn)
    {
        widths.insert(widths.begin(), m_wndList.GetColumnWidth(nColumn));
        m_wndList.DeleteColumn(nColumn);
    }
    for (int nColumn = 0; nColumn < LanguageRow::eColumnCount; ++nColumn)
        m_wndList.InsertColumn(nColumn, m_vecColumnTitle[nColumn], LVCFMT_LEFT, kNoColumnWidth);

    // Rows come from the store, so edits that have not gone through applyEdits disappear here;
    // both save paths call it before they refill.
    m_listRows = BuildLanguageRows(config());
    SortLanguageRows(m_listRows, g_nLangSortColumn, g_bLangSortDescending);
    showRows();

    m_wndList.m_pNotifyWnd = this;
    m_wndList.m_nLockMode = 0;
    m_wndList.m_dwEditColumns = kEditableColumns;
    selectRow(0);
    // No widths were saved, so this is the first fill and the columns get their starting widths.
    if (widths.empty())
    {
        m_wndList.AutoFitColumns(-1);
        // The number column's title shares its room with the sort mark.
        m_wndList.SetColumnWidth(LanguageRow::eNo, std::max(m_wndList.GetColumnWidth(LanguageRow::eNo), kNoColumnMinWidth));
        m_wndList.SetColumnWidth(LanguageRow::eComment, kTextColumnWidth);
        m_wndList.SetColumnWidth(LanguageRow::eOriginal, kTextColumnWidth);
    }
    else
    {
        // Both bounds are checked, so a differing number of old columns cannot overrun either
        // side.
        for (int nColumn = 0; nColumn < LanguageRow::eColumnCount && nColumn < static_cast<int>(widths.size());
             ++nColumn)
            m_wndList.SetColumnWidth(nColumn, widths[nColumn]);
    }
    UpdateData(FALSE);
}

void CLanguageEditorEx::showRows()
{
    // Drawing is off while items are removed and added one by one; it must be turned on again at
    // the end.
    m_wndList.SetRedraw(FALSE);
    m_wndList.DeleteAllItems();
    for (int nItem = 0; nItem < static_cast<int>(m_listRows.size()); ++nItem)
    {
        const LanguageRow& row = m_listRows[nItem];
        m_wndList.InsertItem(nItem, row.m_strText[LanguageRow::eNo]);
        // The key travels with the item, so applyEdits finds the right text whatever the sort
        // order.
        m_wndList.SetItemData(nItem, row.m_nKey);
        for (int nColumn = LanguageRow::eSection; nColumn < LanguageRow::eColumnCount; ++nColumn)
            m_wndList.SetItemText(nItem, nColumn, row.m_strText[nColumn]);
    }
    if (CHeaderCtrl* pHeader = m_wndList.GetHeaderCtrl())
    {
        for (int nColumn = 0; nColumn < pHeader->GetItemCount(); ++nColumn)
        {
            // The format is read first so that the title's alignment survives; only the arrow bits
            // change. Both are cleared on each column before one is set, so an arrow left by the
            // previous sort goes away.
            HDITEMW item = {};
            item.mask = HDI_FORMAT;
            pHeader->GetItem(nColumn, &item);
            item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
            if (nColumn == g_nLangSortColumn)
                item.fmt |= g_bLangSortDescending ? HDF_SORTDOWN : HDF_SORTUP;
            pHeader->SetItem(nColumn, &item);
        }
    }
    m_wndList.SetRedraw(TRUE);
}

void CLanguageEditorEx::selectRow(int nRow)
{
    m_wndList.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // FALSE also scrolls a row that is only partly visible fully into view.
    m_wndList.EnsureVisible(nRow, FALSE);
}

// Handlers

LRESULT CLanguageEditorEx::OnLabelEditEnd(WPARAM wParam, LPARAM lParam)
{
    // The row keeps the finished edit, so that sorting, which shows the rows anew, keeps it too.
    const int nItem = static_cast<int>(wParam);
    // wParam is the item and lParam the column; the range check guards the vector, which is
    // indexed by item.
    if (nItem >= 0 && nItem < static_cast<int>(m_listRows.size()) && lParam == LanguageRow::eCurrent)
        m_listRows[nItem].m_strText[LanguageRow::eCurrent] = m_wndList.GetItemText(nItem, LanguageRow::eCurrent);
    // Set without comparing the new text with the old one, so an edit ending in the same text
    // counts as well.
    m_bModified = 1;
    updateControls();
    return 0;
}

void CLanguageEditorEx::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int nColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // A second click on the sorted column reverses it; another column starts ascending. From the
    // opening state, a click on No gives descending numbers, and a click on Section then gives
    // ascending sections.
    if (nColumn == g_nLangSortColumn)
    {
        g_bLangSortDescending = !g_bLangSortDescending;
    }
    else
    {
        g_nLangSortColumn = nColumn;
        g_bLangSortDescending = false;
    }
    SortLanguageRows(m_listRows, g_nLangSortColumn, g_bLangSortDescending);
    showRows();
    // showRows removed the old items and their selection, and OnSearch needs a selected row to
    // start from.
    selectRow(0);
    *pResult = 0;
}

void CLanguageEditorEx::OnSearchChange()
{
    updateControls();
}

void CLanguageEditorEx::OnSearch()
{
    updateControls();
    if (m_strSearch.IsEmpty())
        return;
    const int nSelected = m_wndList.GetNextItem(-1, LVNI_SELECTED);
    if (nSelected < 0)
        return;
    const CString strSearch = lowerCase(m_strSearch);
    CHeaderCtrl* pHeader = m_wndList.GetHeaderCtrl();
    const int nColumns = pHeader ? pHeader->GetItemCount() : 0;
    // Starts below the selected row and stops at the end without wrapping. As a hit becomes the
    // selection, pressing Search again finds the next one: with hits in items 3 and 7 and item 0
    // selected, the presses give 3, then 7, then the message.
    for (int nItem = nSelected + 1; nItem < m_wndList.GetItemCount(); ++nItem)
    {
        for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        {
            // A match anywhere in any column counts, the number included: "12" also finds row 112.
            if (lowerCase(m_wndList.GetItemText(nItem, nColumn)).Find(strSearch) >= 0)
            {
                selectRow(nItem);
                return;
            }
        }
    }
    VxGetApp()->ShowMessage(kMessageNotFound, MB_OK);
}

bool CLanguageEditorEx::chooseLanguageFile(BOOL bOpen, CString& strPath)
{
    DWORD dwFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_EXPLORER;
    // Only opening demands an existing file; a save may name a new one. On cancel strPath is left
    // untouched.
    if (bOpen)
        dwFlags |= OFN_FILEMUSTEXIST;
    CFileDialog dialog(bOpen, kLanguageExtension, nullptr, dwFlags, kLanguageFilter, this);
    if (dialog.DoModal() != IDOK)
        return false;
    strPath = dialog.GetPathName();
    return true;
}

void CLanguageEditorEx::OnLoad()
{
    CString strPath;
    if (!chooseLanguageFile(TRUE, strPath))
        return;
    CConfigData& store = config();
    // Registered before the lookup so that a file new to the list can have an entry;
    // currentLanguage relies on the number stored below.
    store.RegisterLanguageFile(strPath);
    store.m_strLanguageFile = strPath;
    store.m_nLanguageSelected = store.FindLanguage(strPath);
    store.LoadLanguageFile(strPath, FALSE);
    languageChanged();
}

void CLanguageEditorEx::languageChanged()
{
    // The list shows the texts as they now are.
    setTexts(true);
    updateControls();
    VxGetApp()->UpdateLanguageText(FALSE);
    // Cleared only after the list has been refilled from the store, when it no longer holds
    // anything unsaved; updateControls then disables Apply.
    m_bModified = 0;
    updateControls();
}

void CLanguageEditorEx::OnSaveAsButton()
{
    OnSaveAs();
}

bool CLanguageEditorEx::OnSaveAs()
{
    CString strPath;
    if (!chooseLanguageFile(FALSE, strPath))
        return false;
    // SaveLanguageFile is given only a path and writes the store's texts, so the edits must be in
    // the store first. Cancelling the file dialog returns before this and leaves the store alone.
    applyEdits();
    CConfigData& store = config();
    if (!store.SaveLanguageFile(strPath))
    {
        VxGetApp()->ShowMessage(kMessageNotSaved, MB_ICONHAND);
        return false;
    }
    // The new file becomes the current language only after it was written. After a failed save the
    // old one stays current and m_bModified stays set, so the user can try again.
    store.m_strLanguageFile = strPath;
    store.RegisterLanguageFile(strPath);
    store.m_nLanguageSelected = store.FindLanguage(strPath);
    languageChanged();
    return true;
}

void CLanguageEditorEx::applyEdits()
{
    std::map<LanguageTextKey, LanguageText>& texts = config().m_mapLanguageText;
    // Goes through each row, edited or not; an unedited row writes back the text it shows.
    for (int nItem = 0; nItem < m_wndList.GetItemCount(); ++nItem)
    {
        auto it = texts.find(static_cast<LanguageTextKey>(m_wndList.GetItemData(nItem)));
        if (it != texts.end())
            it->second.m_strText = m_wndList.GetItemText(nItem, LanguageRow::eCurrent);
    }
}

const LanguageInfo* CLanguageEditorEx::currentLanguage()
{
    const std::map<int, LanguageInfo>& languages = config().m_mapLanguage;
    auto it = languages.find(config().m_nLanguageSelected);
    // The pointer refers into the configuration's map and is good only while that entry exists.
    return it == languages.end() ? nullptr : &it->second;
}

bool CLanguageEditorEx::saveCurrent()
{
    // The edits stay in the store even when the file is refused.
    applyEdits();
    if (!config().SaveLanguageFile(config().m_strLanguageFile))
    {
        VxGetApp()->ShowMessage(kMessageNotSaved, MB_ICONHAND);
        return false;
    }
    return true;
}

bool CLanguageEditorEx::applyChanges()
{
    const LanguageInfo* pLanguage = currentLanguage();
    if (pLanguage == nullptr)
        return false;
    // A shipped language file is never written: its edits go to a new file. A file of the
    // user's own is written in place.
    if (pLanguage->m_nDefault != 0)
        return OnSaveAs();
    // OnSaveAs calls languageChanged itself, so on either path it runs once, and only after a
    // successful save.
    if (!saveCurrent())
        return false;
    languageChanged();
    return true;
}

void CLanguageEditorEx::OnApply()
{
    applyChanges();
}

void CLanguageEditorEx::OnOK()
{
    if (currentLanguage() == nullptr)
        return;
    // Without edits the dialog closes at once. A cancelled file choice or a refused write makes
    // applyChanges return false and keeps the dialog open with the edits.
    if (m_bModified == 0 || applyChanges())
        DestroyWindow();
}

void CLanguageEditorEx::OnCancel()
{
    if (m_bModified == 1)
    {
        const CString strQuestion = config().GetLanguageText(eLanguageGroup_Message, kMessageExitUnsaved);
        // Any answer but Yes returns to the editor.
        if (VxGetApp()->ShowMessageText(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    DestroyWindow();
}

BOOL CLanguageEditorEx::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape end an in-place edit in the window that has the focus; they never reach
    // the dialog's default buttons.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
    {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
        // TRUE reports the message as handled; it was dispatched above and must not be dispatched
        // again.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CLanguageEditorEx::OnSize(UINT nType, int cx, int cy)
{
    if (nType == SIZE_MINIMIZED || m_hWnd == nullptr)
        return;
    const CSize sizeNew(std::max(static_cast<int>(cx), static_cast<int>(m_sizeMin.cx)),
                        std::max(static_cast<int>(cy), static_cast<int>(m_sizeMin.cy)));
    // Controls move by the change since the last size: from 600 by 400 to 650 by 420, dx is 50 and
    // dy is 20. The list grows by both, the search box and its button move down 20, and the other
    // buttons move by both.
    const int dx = sizeNew.cx - m_sizeLast.cx;
    const int dy = sizeNew.cy - m_sizeLast.cy;
    // The first size has nothing to compare with and is only recorded; 0 by 0 stands for no size
    // yet.
    if (m_sizeLast.cx != 0 || m_sizeLast.cy != 0)
    {
        for (UINT nId : m_vecAnchor)
        {
            CWnd* pControl = GetDlgItem(static_cast<int>(nId));
            if (pControl == nullptr)
                break;
            CRect rc;
            pControl->GetWindowRect(&rc);
            // GetWindowRect gives screen coordinates, but MoveWindow places a child in its
            // parent's client coordinates.
            ScreenToClient(&rc);
            if (nId == IDC_LANGUAGE_LIST)
            {
                rc.right += dx;
                rc.bottom += dy;
            }
            else if (nId == IDC_LANGUAGE_SEARCH_TEXT || nId == IDC_LANGUAGE_SEARCH)
            {
                rc.OffsetRect(0, dy);
            }
            else
            {
                rc.OffsetRect(dx, dy);
            }
            // Moves without repainting; the next call then invalidates the whole control with its
            // background and frame.
            pControl->MoveWindow(&rc, FALSE);
            pControl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
    }
    // Stores the size after the lower limit was applied, so the next difference starts from what
    // the controls were laid out for.
    m_sizeLast = sizeNew;
}

void CLanguageEditorEx::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    // Only raises the limits: a larger minimum already set by the system stays. They apply to the
    // whole window, frame included.
    pInfo->ptMinTrackSize.x = std::max(pInfo->ptMinTrackSize.x, static_cast<LONG>(kMinTrackWidth));
    pInfo->ptMinTrackSize.y = std::max(pInfo->ptMinTrackSize.y, static_cast<LONG>(kMinTrackHeight));
}
