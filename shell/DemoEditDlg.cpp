/*
 * Edits a list of demo packages in memory and carries it to the demo folder when OK is clicked.
 * m_vecEntry is the master copy: initializeList fills it from the folder, Add and Delete change
 * it, and refreshList rebuilds the rows from it, so a row's index is also its entry's index.
 * Selecting a row copies its entry into the input controls, from where Add can take it again in
 * changed form. The mark refreshList leaves in a row's item data is read by OnBnClickedOk to
 * decide whether the package is written.
 */
#include "shell/DemoEditDlg.h"

#include <algorithm>

#include "controls/ListCells.h"
#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/DemoPackage.h"
#include "core/Profile.h"
#include "framework/CommonDialogs.h"
#include "framework/DataExchange.h"
#include "resources/resource.h"

namespace
{
const wchar_t kPackagePattern[] = L"*.demo";
const wchar_t kPackageExtension[] = L".demo";
// Characters of no file name; a backslash, slash or colon would also lead out of the folder.
const wchar_t kNotInFileName[] = L"\\/:*?\"<>|";
constexpr int kDemoTextFirst = 351;  // DEMO text of text number 0
constexpr int kOutputNameChars = 20;
constexpr int kEntryMax = 100;
constexpr int kColumnWidth = 100;
constexpr int kFitFirstColumnWider = 2;
constexpr int kDefaultFormat = 1;  // centred
constexpr UINT kMessageOverwrite = 602;
constexpr UINT kMessageBadName = 505;
const wchar_t* const kColumnTitles[] = {L"Text", L"Output", L"DataFile", L"IconFile"};
const wchar_t* const kFormatNames[] = {L"Left", L"Center", L"Right"};
const wchar_t* const kCountNames[] = {L"1", L"2", L"3", L"4"};
constexpr int kFirstDemoKind = eEquipmentKind_VQ51;  // demo kind 0 is this model

CConfigData& config()
{
    return VxGetApp()->GetConfigData();
}

CString demoText(int nTextNo)
{
    return config().GetLanguageText(eLanguageGroup_Demo, kDemoTextFirst + nTextNo);
}

// Ignores letter case, as Windows file names do, so "A.demo" and "a.demo" count as one package.
bool samePath(const CString& strLeft, const CString& strRight)
{
    return lstrcmpiW(strLeft, strRight) == 0;
}

// The file name of a path, with its extension.
CString fileNameOf(const CString& strPath)
{
    // ReverseFind gives -1 for a missing separator, so a bare name starts at 0 and is returned
    // whole. In "C:\demo\a.demo" the last backslash is at 7, and Mid(8) gives "a.demo".
    return strPath.Mid(std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/')) + 1);
}

void fillCombo(CComboBox& combo, std::initializer_list<const wchar_t*> items)
{
    combo.ResetContent();
    for (const wchar_t* pszItem : items)
        combo.AddString(pszItem);
}

// Shows the message box of a missing source once per refresh.
void warnMissing(CWnd& owner, bool& bWarned, LPCWSTR pszText)
{
    // The flag belongs to the caller, one for each kind of source, so a long list with many gaps
    // does not bring a box per row.
    if (bWarned)
        return;
    bWarned = true;
    VxGetApp()->ShowMessageText(pszText, MB_ICONSTOP | MB_OK, owner.GetSafeHwnd());
}
}  // namespace

BEGIN_MESSAGE_MAP(CDemoEditDlg, CDialog)
    ON_BN_CLICKED(IDC_DEMO_SELECT_DATA, &CDemoEditDlg::OnBnClickedButtonSelectData)
    ON_BN_CLICKED(IDC_DEMO_SELECT_ICON, &CDemoEditDlg::OnBnClickedButtonSelectIcon)
    ON_BN_CLICKED(IDC_DEMO_ADD, &CDemoEditDlg::OnBnClickedButtonAdd)
    ON_BN_CLICKED(IDC_DEMO_DELETE, &CDemoEditDlg::OnBnClickedButtonDelete)
    ON_BN_CLICKED(IDOK, &CDemoEditDlg::OnBnClickedOk)
    ON_CBN_SELCHANGE(IDC_DEMO_TEXT, &CDemoEditDlg::OnTextChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_DEMO_LIST, &CDemoEditDlg::OnLvnItemchangedList)
END_MESSAGE_MAP()

CDemoEditDlg::CDemoEditDlg(CWnd* pParent) : CDialog(IDD_DEMO_EDIT, pParent)
{
}

void CDemoEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEMO_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_DEMO_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_DEMO_UP, m_btnUp);
    DDX_Control(pDX, IDC_DEMO_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_DEMO_LIST, m_listEntry);
    DDX_Control(pDX, IDC_DEMO_TEXT, m_comboText);
    DDX_Control(pDX, IDC_DEMO_FORMAT, m_comboFormat);
    DDX_Control(pDX, IDC_DEMO_EQUIPMENT_NUMBER, m_comboEquipmentNumber);
    DDX_Control(pDX, IDC_DEMO_EQUIPMENT, m_comboEquipment);
    DDX_Text(pDX, IDC_DEMO_DATA_FILE, m_strDataFile);
    DDX_Text(pDX, IDC_DEMO_ICON_FILE, m_strIconFile);
    DDX_Text(pDX, IDC_DEMO_OUTPUT_NAME, m_strOutputName);
    // The length check must directly follow the exchange of the name, since it applies to the
    // control exchanged last.
    DDV_MaxChars(pDX, m_strOutputName, kOutputNameChars);
}

BOOL CDemoEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetListGridStyle(m_listEntry);
    m_btnAdd.SetIcon(IDI_DEMO_ADD);
    m_btnDelete.SetIcon(IDI_DEMO_DELETE);
    m_btnUp.SetIcon(IDI_DEMO_UP);
    m_btnDown.SetIcon(IDI_DEMO_DOWN);

    fillCombo(m_comboEquipment, {});
    // The position in this list is stored as the entry's equipment kind, so the items must stay in
    // the order of the model names from kFirstDemoKind on.
    for (int nKind = 0; nKind < DEMO_KIND_COUNT; ++nKind)
        m_comboEquipment.AddString(kEquipmentModelNames[kFirstDemoKind + nKind]);
    fillCombo(m_comboEquipmentNumber, {kCountNames[0], kCountNames[1], kCountNames[2], kCountNames[3]});
    fillCombo(m_comboFormat, {kFormatNames[0], kFormatNames[1], kFormatNames[2]});
    m_comboText.ResetContent();
    for (int nTextNo = 0; nTextNo < DEMO_TEXT_COUNT; ++nTextNo)
    {
        const CString strText = demoText(nTextNo);
        // Stops at the first empty text instead of skipping it: the position in the list is used
        // as the text number, and a skipped gap would shift the ones after it.
        if (strText.IsEmpty())
            break;
        m_comboText.AddString(strText);
    }
    if (m_comboText.GetCount() > 0)
        m_comboText.SetCurSel(0);
    m_comboFormat.SetCurSel(kDefaultFormat);
    m_comboEquipmentNumber.SetCurSel(0);
    m_comboEquipment.SetCurSel(0);
    initializeList();
    updateAddButton();
    return TRUE;
}

void CDemoEditDlg::initializeList()
{
    for (int nColumn = 0; nColumn < static_cast<int>(std::size(kColumnTitles)); ++nColumn)
        m_listEntry.InsertColumn(nColumn, kColumnTitles[nColumn], LVCFMT_LEFT, kColumnWidth);
    m_listEntry.m_nFitMode = kFitFirstColumnWider;
    // The scan leaves the vector alone when the folder holds no packages, so it is emptied first.
    m_vecEntry.clear();
    scanPackages(config().m_strSimDataPath, m_vecEntry, false);
    refreshList();
}

void CDemoEditDlg::refreshList()
{
    // All rows are built anew from m_vecEntry. Each change to the vector must be followed by this
    // call, because selection, Delete and OK use the row number as an index into it.
    m_listEntry.DeleteAllItems();
    bool bWarnedData = false;
    bool bWarnedIcon = false;
    bool bWarnedSettings = false;
    for (int nRow = 0; nRow < static_cast<int>(m_vecEntry.size()); ++nRow)
    {
        const DemoEntry& entry = m_vecEntry[nRow];
        // The item data sets the row's look and also tells OnBnClickedOk whether to write the
        // entry. One missing source out of the three is enough to turn it red.
        DWORD dwData = CListCtrlEx::kTitleRow;
        if (!FileCanBeRead(entry.m_strDataFile))
        {
            warnMissing(*this, bWarnedData, L"Data File(fdt) Not Found");
            dwData = CListCtrlEx::kTitleRowRed;
        }
        if (!FileCanBeRead(entry.m_strIconFile))
        {
            warnMissing(*this, bWarnedIcon, L"Icon File Not Found");
            dwData = CListCtrlEx::kTitleRowRed;
        }
        // The settings file is not stored in the entry as a path of its own; it is derived from
        // the data file's path.
        if (!FileCanBeRead(DemoEntry::SettingsFileOf(entry.m_strDataFile)))
        {
            warnMissing(*this, bWarnedSettings, L"Data File(ini) Not Found");
            dwData = CListCtrlEx::kTitleRowRed;
        }
        m_listEntry.InsertItem(nRow, demoText(entry.m_nTextNo));
        m_listEntry.SetItemData(nRow, dwData);
        m_listEntry.SetItemText(nRow, 1, entry.m_strPackageFile);
        m_listEntry.SetItemText(nRow, 2, entry.m_strDataFile);
        m_listEntry.SetItemText(nRow, 3, entry.m_strIconFile);
    }
    m_listEntry.AutoFitColumns(-1);
}

void CDemoEditDlg::updateAddButton()
{
    // GetCurSel is -1 when no text is selected, which happens when no texts were loaded or when a
    // selected entry's text number is beyond the list.
    m_btnAdd.EnableWindow(m_comboText.GetCurSel() >= 0);
}

void CDemoEditDlg::OnTextChanged()
{
    updateAddButton();
}

void CDemoEditDlg::chooseSourceFile(LPCWSTR pszFilter, LPCWSTR pszExtension, CString& strMember)
{
    CFileDialog dialog(TRUE, pszExtension, nullptr,
                       OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, pszFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Fetches what was typed in the other fields first; otherwise the UpdateData(FALSE) below
    // would put their old values back. strMember refers to one of the exchanged members, so it is
    // set only after this call, which would overwrite it.
    UpdateData(TRUE);
    strMember = dialog.GetPathName();
    UpdateData(FALSE);
}

void CDemoEditDlg::OnBnClickedButtonSelectData()
{
    chooseSourceFile(L"Data File(*.fdt)|*.fdt||", L"fdt", m_strDataFile);
}

void CDemoEditDlg::OnBnClickedButtonSelectIcon()
{
    chooseSourceFile(L"Icon File(*.ico)|*.ico||", L"ico", m_strIconFile);
}

CString CDemoEditDlg::PackageNameOf(const CString& strOutputName)
{
    // An empty result tells the caller that the name is refused.
    if (strOutputName.FindOneOf(kNotInFileName) >= 0)
        return CString();
    CString strLower = strOutputName;
    strLower.MakeLower();
    // 5 is the length of ".demo". The test is made on the lower-case copy, so "Pump.DEMO" is
    // accepted and returned as typed.
    if (strLower.Right(5) == kPackageExtension)
        return strOutputName;
    // Here the name itself becomes lower case too: "Pump" gives "pump.demo".
    return strLower + kPackageExtension;
}

void CDemoEditDlg::OnBnClickedButtonAdd()
{
    // Fails when the output name is longer than 20 characters; nothing is added then.
    if (!UpdateData(TRUE))
        return;
    const int nText = m_comboText.GetCurSel();
    // Incomplete input, or a list that already has 100 rows, ends the click without a message.
    if (m_strDataFile.IsEmpty() || m_strIconFile.IsEmpty() || m_strOutputName.IsEmpty() ||
        m_listEntry.GetItemCount() >= kEntryMax || nText < 0)
        return;
    // The name is taken inside the demo folder only.
    const CString strName = PackageNameOf(m_strOutputName);
    if (strName.IsEmpty() || strName == kPackageExtension)
    {
        VxGetApp()->ShowMessage(kMessageBadName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_strOutputName = strName;
    UpdateData(FALSE);

    // The folder and the name are joined as they are, so the configured path has to end in a
    // separator.
    const CString strPath = config().m_strSimDataPath + strName;
    // A second entry for one package would overwrite the first at OK: overwriting replaces the
    // listed entry instead.
    auto itListed = std::find_if(m_vecEntry.begin(), m_vecEntry.end(),
                                 [&](const DemoEntry& entry) { return samePath(entry.m_strPackageFile, strPath); });
    // Asks both for a package on disk and for one that is only listed so far and not yet written.
    // Any answer but Yes leaves the list as it was.
    if ((itListed != m_vecEntry.end() || FileCanBeRead(strPath)) &&
        VxGetApp()->ShowMessage(kMessageOverwrite, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    DemoEntry entry;
    entry.m_strDataFile = m_strDataFile;
    entry.m_strIconFile = m_strIconFile;
    m_comboText.GetLBText(nText, entry.m_strText);
    // The position in the combo box is the text number, because OnInitDialog filled it from number
    // 0 without gaps.
    entry.m_nTextNo = nText;
    entry.m_nFormat = m_comboFormat.GetCurSel();
    // The list shows 1 to 4 at positions 0 to 3; selecting a row takes the 1 off again.
    entry.m_nEquipmentCount = m_comboEquipmentNumber.GetCurSel() + 1;
    entry.m_nEquipmentKind = m_comboEquipment.GetCurSel();
    entry.m_strPackageFile = strPath;
    // The old entry must go before the new one is appended: push_back may move the vector's
    // storage, and itListed would then be invalid.
    if (itListed != m_vecEntry.end())
        m_vecEntry.erase(itListed);
    m_vecEntry.push_back(entry);
    // Sorted before the rows are rebuilt, so that row and entry indexes agree.
    SortDemoEntries(m_vecEntry);
    refreshList();
}

void CDemoEditDlg::OnBnClickedButtonDelete()
{
    const int nRow = m_listEntry.GetNextItem(-1, LVNI_SELECTED);
    // GetNextItem gives -1 when no row is selected.
    if (nRow < 0 || nRow >= static_cast<int>(m_vecEntry.size()))
        return;
    m_listEntry.DeleteItem(nRow);
    // Only the entry goes here. The package file stays in the folder until OK, so Cancel brings no
    // loss.
    m_vecEntry.erase(m_vecEntry.begin() + nRow);
    refreshList();
}

void CDemoEditDlg::OnLvnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pChange = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    const int nItem = pChange->iItem;
    *pResult = 0;
    // Only a row becoming selected shows its entry: the texts the list is filled with change
    // items too, and must not overwrite what the author typed.
    const bool bSelected = (pChange->uChanged & LVIF_STATE) && (pChange->uNewState & LVIS_SELECTED) &&
                           !(pChange->uOldState & LVIS_SELECTED);
    if (!bSelected || nItem < 0 || nItem >= static_cast<int>(m_vecEntry.size()))
        return;
    UpdateData(TRUE);
    const DemoEntry& entry = m_vecEntry[nItem];
    m_comboEquipment.SetCurSel(entry.m_nEquipmentKind);
    // The stored count starts at 1, the list position at 0: a count of 3 selects position 2.
    m_comboEquipmentNumber.SetCurSel(entry.m_nEquipmentCount - 1);
    // A text number beyond the list selects no text, and Add waits for one.
    m_comboText.SetCurSel(entry.m_nTextNo < m_comboText.GetCount() ? entry.m_nTextNo : -1);
    m_comboFormat.SetCurSel(entry.m_nFormat);
    m_strDataFile = entry.m_strDataFile;
    m_strIconFile = entry.m_strIconFile;
    // Only the bare name is shown, since Add puts the folder in front again and refuses a name
    // with a backslash.
    m_strOutputName = fileNameOf(entry.m_strPackageFile);
    UpdateData(FALSE);
    updateAddButton();
}

void CDemoEditDlg::OnBnClickedOk()
{
    const CString& strFolder = config().m_strSimDataPath;
    // Packages no entry names go; the others are replaced one by one, each only once its new
    // form is complete. An entry whose sources are missing keeps its package as it is.
    scanPackages(strFolder, m_vecEntry, true);
    for (int nRow = 0; nRow < static_cast<int>(m_vecEntry.size()); ++nRow)
    {
        // Relies on rows and entries having the same order. The mark dates from the last
        // refreshList; the sources are not looked for again here.
        if (m_listEntry.GetItemData(nRow) != CListCtrlEx::kTitleRowRed)
            m_vecEntry[nRow].WritePackage();
    }
    CDialog::OnOK();
}

// One function for two directions: with bDelete the entries are only read and the folder changes,
// without it the folder is only read and the entries change.
void CDemoEditDlg::scanPackages(const CString& strFolder, std::vector<DemoEntry>& entries, bool bDelete)
{
    if (bDelete)
    {
        // The paths are collected during the search and deleted after it, so the folder does not
        // change while it is being listed.
        std::vector<CString> unlisted;
        ForEachDemoFile(strFolder, kPackagePattern, [&](const CString& strName) {
            const CString strPath = strFolder + strName;
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const DemoEntry& entry) { return samePath(entry.m_strPackageFile, strPath); }))
                unlisted.push_back(strPath);
        });
        for (const CString& strPath : unlisted)
            DeleteFileW(strPath);
        return;
    }
    std::vector<DemoEntry> found;
    bool bAny = false;
    ForEachDemoFile(strFolder, kPackagePattern, [&](const CString& strName) {
        // Set before the header is read: a folder whose packages all fail to read empties the
        // list, while a folder without packages leaves it as it was.
        bAny = true;
        DemoEntry entry;
        if (!entry.ReadHeader(strFolder + strName))
            return;
        // The path is set here from the folder and name that were searched, and it is what the
        // comparisons with listed packages use.
        entry.m_strPackageFile = strFolder + strName;
        found.push_back(entry);
    });
    if (!bAny)
        return;
    SortDemoEntries(found);
    // The new list replaces the old one only after the search is complete and sorted.
    entries = found;
}
