/*
 * Unpacks the packages of the demo folder into numbered working files and lets the user choose one
 * of the recordings. refreshList drives this: it drops the old rows and icons, has scanDemoFolder
 * unpack the packages one by one, and inserts a row per entry. The rows are given addresses of
 * elements of m_vecEntry, so the vector must not grow or be reordered while they exist. A chosen
 * row arrives as WM_APP, is kept in m_nSelectItem and ends the dialog. Menu texts are gathered in
 * m_mapMenuText and copied to the help control.
 */
#include "shell/DemoStartDlg.h"

#include <algorithm>

#include "resources/controls/ControlsResource.h"
#include "controls/ListCells.h"
#include "core/AppServices.h"
#include "core/DemoPackage.h"
#include "framework/DataExchange.h"
#include "framework/Exceptions.h"
#include "resources/resource.h"
#include "shell/DemoEditDlg.h"
#include "shell/VoltaryxApp.h"

namespace
{
const wchar_t kWorkingName[] = L"~$demodata";
const wchar_t kPackagePattern[] = L"*.demo";
constexpr int kDemoTextFirst = 351;    // DEMO text of text number 0
constexpr int kExitText = 350;         // DEMO
constexpr int kLanguageMenuFirst = 352;  // HELPMENU text of language list entry 0
constexpr int kManualDemo = 5;         // the demo manual among the manual files
// Upper end of the command range in the message map; it covers language numbers 0 to 100.
constexpr int kLanguageCommandLast = ID_LANGUAGE_FIRST + 100;
constexpr int kFontHeightNew = 50;     // Windows 6 and later
constexpr int kFontHeightOld = 53;
constexpr int kArchiveBuffer = 4096;
constexpr int kAuthoringMode = 9;  // the demo flag that offers the edit dialog

// The help menu's fixed rows: command (or -1, -2 for the two sub-menus) and HELPMENU text.
struct MenuTextRow
{
    int nCommand;
    int nText;
};
const MenuTextRow kMenuTextRows[] = {
    {ID_HELP_USERS_MANUAL, 277}, {ID_HELP_ALTERATIONS, 278}, {-1, 279},
    {ID_HELP_ABOUT, 283},        {-2, 284},                  {ID_HELP_LANGUAGE_EDITOR, 285},
    {ID_HELP_GETTING_STARTED, 280}, {ID_HELP_EQUIPMENT, 281}, {ID_HELP_COMMUNICATION, 282},
};

CConfigData& config()
{
    return VxGetApp()->GetConfigData();
}

void deleteWorkingFilesOf(const CString& strFolder, int nOrdinal)
{
    // The three working files of one package differ only in their extension.
    for (LPCWSTR pszExtension : {L"fdt", L"ini", L"ico"})
        DeleteFileW(CDemoStartDlg::WorkingFile(strFolder, nOrdinal, pszExtension));
}
}  // namespace

BEGIN_MESSAGE_MAP(CDemoStartDlg, CDialog)
    ON_BN_CLICKED(IDC_DEMO_EDIT, &CDemoStartDlg::OnBnClickedButtonEdit)
    ON_COMMAND(ID_HELP_DEMO, &CDemoStartDlg::OnDemoManual)
    ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, kLanguageCommandLast, &CDemoStartDlg::OnChangeLanguage)
END_MESSAGE_MAP()

CDemoStartDlg::CDemoStartDlg(int nStartDemo) : CDialog(IDD_DEMO_START), m_nStartDemo(nStartDemo)
{
}

CDemoStartDlg::~CDemoStartDlg()
{
    // The list's item data goes before the entries whose addresses the rows were given;
    // refreshList keeps the same order.
    m_listDemo.DeleteAllItemData();
    releaseEntries();
}

void CDemoStartDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEMO_LIST, m_listDemo);
    DDX_Control(pDX, IDC_DEMO_HELP, m_staticHelp);
    DDX_Control(pDX, IDC_DEMO_PICTURE, m_staticPicture);
}

BOOL CDemoStartDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetListGridStyle(m_listDemo);
    m_listDemo.m_pNotifyWnd = this;

    LOGFONTW logFont = {};
    if (CFont* pFont = m_listDemo.GetFont())
        pFont->GetLogFont(&logFont);
    wcscpy_s(logFont.lfFaceName, L"Arial");
    logFont.lfHeight = VxGetApp()->m_OSVersionInfo.dwMajorVersion >= 6 ? kFontHeightNew : kFontHeightOld;
    // The font is a member because a control does not copy the font it is given: it must exist as
    // long as the list draws with it.
    m_font.CreateFontIndirect(&logFont);
    m_listDemo.SetFont(&m_font, TRUE);

    // Called with true because the list has no rows yet, so there are no item buttons to update.
    updateLanguageTexts(true);
    m_listDemo.InsertColumn(0, L"dummy", LVCFMT_RIGHT, 100);
    m_staticHelp.m_pOwner = this;
    m_staticHelp.m_bDemo = true;
    refreshList();
    if (m_nStartDemo != kAuthoringMode)
        GetDlgItem(IDC_DEMO_EDIT)->ShowWindow(SW_HIDE);
    return TRUE;
}

LRESULT CDemoStartDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
    {
        // lParam is the chosen row, and it must be stored before the dialog ends. Returning here
        // keeps the message from the base class.
        m_nSelectItem = static_cast<int>(lParam);
        EndDialog(IDOK);
        return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CDemoStartDlg::OnOK()
{
    // With no recording the chosen row names none: Enter does nothing then.
    if (m_vecEntry.empty())
        return;
    CDialog::OnOK();
}

CString CDemoStartDlg::demoFolder() const
{
    return config().m_strSimDataPath;
}

void CDemoStartDlg::refreshList()
{
    m_listDemo.DeleteAllItems();
    m_listDemo.DeleteAllItemData();
    releaseEntries();
    scanDemoFolder(demoFolder(), m_vecEntry);
    for (size_t nRow = 0; nRow < m_vecEntry.size(); ++nRow)
    {
        // A reference, not a copy: the address passed to InsertDemoItem below has to be that of
        // the element in the vector.
        const DemoEntry& entry = m_vecEntry[nRow];
        CString strText = config().GetLanguageText(eLanguageGroup_Demo, kDemoTextFirst + entry.m_nTextNo);
        // The text in the current language comes first; the one stored in the package stands in
        // when the language has none for this number.
        if (strText.IsEmpty())
            strText = entry.m_strText;
        m_listDemo.InsertDemoItem(static_cast<int>(nRow), strText, &entry);
    }
    m_listDemo.AutoFitColumns();
}

void CDemoStartDlg::releaseEntries()
{
    for (DemoEntry& entry : m_vecEntry)
    {
        // Icons loaded from a file without LR_SHARED belong to the caller and must be destroyed.
        // An entry whose icon could not be loaded has a null handle.
        if (entry.m_hIcon)
            DestroyIcon(entry.m_hIcon);
    }
    m_vecEntry.clear();
}

void CDemoStartDlg::updateLanguageTexts(bool bOpening)
{
    CConfigData& store = config();
    m_mapMenuText.clear();
    for (const MenuTextRow& row : kMenuTextRows)
    {
        const CString strText = store.GetLanguageText(eLanguageGroup_HelpMenu, row.nText);
        // Empty texts are left out of the map, so it holds no entry for a command without a
        // translation.
        if (!strText.IsEmpty())
            m_mapMenuText.emplace(row.nCommand, strText);
    }
    int nPosition = 0;
    for (const auto& [nNumber, language] : store.m_mapLanguage)
    {
        // The position advances even when a text is empty, so each language keeps its own number:
        // the third one in the map reads text 354.
        const CString strText = store.GetLanguageText(eLanguageGroup_HelpMenu, kLanguageMenuFirst + nPosition++);
        if (!strText.IsEmpty())
            m_mapMenuText.emplace(language.m_nCommandId, strText);
    }
    m_staticHelp.m_mapText = m_mapMenuText;
    const CString strExit = store.GetLanguageText(eLanguageGroup_Demo, kExitText);
    if (!strExit.IsEmpty())
        SetDlgItemText(IDCANCEL, strExit);
    if (!bOpening)
        m_listDemo.UpdateItemButtons();
}

void CDemoStartDlg::OnBnClickedButtonEdit()
{
    // Owned by this dialog, so that no recording can be chosen while the packages are edited.
    CDemoEditDlg dialog(this);
    // Any end other than Cancel may have changed the folder, so the packages are unpacked again.
    if (dialog.DoModal() != IDCANCEL)
        refreshList();
}

void CDemoStartDlg::OnDemoManual()
{
    CConfigData& store = config();
    const CString& strName = store.m_strManualFile[kManualDemo];
    if (!strName.IsEmpty())
        VxGetShellApp()->OpenHelp(store.m_strManualPath + strName, -1);
}

void CDemoStartDlg::OnChangeLanguage(UINT nId)
{
    // The command id less ID_LANGUAGE_FIRST is the language number. The texts are reloaded only if
    // the change succeeded.
    if (config().ChangeLanguage(static_cast<int>(nId) - ID_LANGUAGE_FIRST))
        updateLanguageTexts(false);
}

// The package files.

CString CDemoStartDlg::WorkingFile(const CString& strFolder, int nOrdinal, LPCWSTR pszExtension)
{
    CString strFile;
    // The folder must bring its own trailing separator: "C:\demo\", 2 and "ico" give
    // "C:\demo\~$demodata2.ico".
    strFile.Format(L"%s%s%d.%s", strFolder.GetString(), kWorkingName, nOrdinal, pszExtension);
    return strFile;
}

void CDemoStartDlg::DeleteWorkingFiles(const CString& strFolder)
{
    // The pattern matches by the common prefix and so takes in each ordinal and extension.
    ForEachDemoFile(strFolder, CString(kWorkingName) + L"*.*", [&](const CString& strName) {
        DeleteFileW(strFolder + strName);
    });
}

void CDemoStartDlg::scanDemoFolder(const CString& strFolder, std::vector<DemoEntry>& entries)
{
    std::vector<CString> packages;
    // All names are gathered before the first package is unpacked, because unpacking creates files
    // in the very folder being searched.
    ForEachDemoFile(strFolder, kPackagePattern, [&](const CString& strName) { packages.push_back(strName); });
    if (packages.empty())
        return;
    entries.clear();
    int nOrdinal = 0;
    for (const CString& strName : packages)
    {
        DemoEntry entry;
        entry.m_strPackageFile = strFolder + strName;
        if (!unpackPackage(strFolder, nOrdinal, entry.m_strPackageFile, entry))
            continue;
        entries.push_back(entry);
        // Counts only unpacked packages, so the number of a failed one is used again: if the
        // second of three fails, the first gets 0 and the third gets 1.
        ++nOrdinal;
    }
    // Sorting parts the row number from the ordinal. The entry's own m_strWorkData, not its
    // position, leads to its files.
    SortDemoEntries(entries);
}

bool CDemoStartDlg::unpackPackage(const CString& strFolder, int nOrdinal, const CString& strPackage, DemoEntry& entry)
{
    const CString strData = WorkingFile(strFolder, nOrdinal, L"fdt");
    const CString strIcon = WorkingFile(strFolder, nOrdinal, L"ico");
    CFile file;
    if (!file.Open(strPackage, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try
    {
        CDemoPackageReader reader(file);
        // The reader moves forward through one file, so the header, records, icon and settings
        // must be taken in this order.
        reader.ReadHeader(entry);
        extractRecordBlock(reader, strData);
        extractFileBlock(reader, strIcon);
        extractFileBlock(reader, WorkingFile(strFolder, nOrdinal, L"ini"));
    }
    catch (CException* e)
    {
        // A package the simulator could not replay gives no entry, and nothing of it stays.
        e->Delete();
        // Abort closes the file without throwing, which matters inside a handler.
        file.Abort();
        deleteWorkingFilesOf(strFolder, nOrdinal);
        return false;
    }
    // Done after the icon's working file has been written and closed. A missing icon does not
    // reject the package.
    loadEntryIcon(entry, strIcon);
    entry.m_strWorkData = strData;
    return true;
}

void CDemoStartDlg::extractRecordBlock(CDemoPackageReader& reader, const CString& strFile)
{
    // This constructor throws when the file cannot be created, and unpackPackage then drops the
    // whole package.
    CFile file(strFile, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    reader.CopyRecords(&ar, true);
    // Closing the archive writes out its buffer, so it has to come before the file is closed.
    ar.Close();
    file.Close();
}

void CDemoStartDlg::extractFileBlock(CDemoPackageReader& reader, const CString& strFile)
{
    const ULONGLONG nLength = reader.ReadBlockLength();
    CFile file;
    const bool bOpen = file.Open(strFile, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    // The bytes are read even when the target could not be opened; otherwise the next block would
    // be read from the wrong place. A failed open costs this one file, not the package.
    reader.CopyBytes(nLength, [&](const BYTE* pBytes, UINT nCount) {
        if (bOpen)
            file.Write(pBytes, nCount);
    });
    if (bOpen)
        file.Close();
}

void CDemoStartDlg::loadEntryIcon(DemoEntry& entry, const CString& strIconFile)
{
    // With 0 for both sizes and no LR_DEFAULTSIZE the icon keeps its own size. The result is null
    // when the file cannot be loaded.
    entry.m_hIcon = static_cast<HICON>(LoadImageW(nullptr, strIconFile, IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}
