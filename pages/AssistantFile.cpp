/*
 * Saves the program's view settings, the connected instruments' settings, or both, to a setting
 * file, and loads them back from a file picked in a list. searchFile reads the folder into
 * m_lstFileInfo, sortAndShow orders it and updateFileList shows it, so a row number is also an
 * index into m_lstFileInfo. The chosen file method filters the files and decides what a save or
 * load touches. The save and load folders are kept equal, so searches and loads use
 * m_strSaveFolder. UpdateData has to run before members are read from the controls and after they
 * are changed.
 */
#include "pages/AssistantFile.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/FileNameCheck.h"
#include "core/IniNames.h"
#include "core/Log.h"
#include "core/Profile.h"
#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "framework/File.h"
#include "framework/Menu.h"
#include "framework/Module.h"
#include "pages/PageParts.h"
#include "resources/controls/ControlsResource.h"
#include "resources/pages/FilePageResource.h"
#include "shell/VoltaryxApp.h"

// The sort state lives outside the page, so it holds when the page is destroyed and opened again.
// Column numbers are those of ColumnText; order 0 is ascending, 1 descending.
int g_nFileSortColumn = 0;
int g_nFileSortOrder = 0;

namespace
{

const wchar_t kClassName[] = L"CAssistantFile";
constexpr UINT_PTR kFillTimer = 1;
constexpr UINT kFillDelayMs = 100;
constexpr int kCommentChars = 100;
constexpr COLORREF kPageColor = RGB(140, 204, 203);
// Bits of a file's configuration type: a file with both kinds of setting has 3, and one with
// neither bit is left out of the list.
constexpr int kConfigTypeApp = 0x1;
constexpr int kConfigTypeEquipment = 0x2;
constexpr int kColumnFileName = 5;
constexpr UINT kTypeError = MB_ICONHAND;
constexpr UINT kTypeQuestion = MB_YESNO | MB_ICONQUESTION;

const CString g_strFileColumnTitle[FILE_LIST_COLUMNS] = {L"Date",       L"Comment",   L"Voltaryx Setting",
                                                         L"Equipment Setting", L"Serial No", L"File Name"};
const int kDefaultColumnWidth[FILE_LIST_COLUMNS] = {120, 100, 115, 115, 100, 200};

// {control, text}: each 1374 row is the next column title.
const DialogTextRow kTexts[] = {
    {IDC_CAPTION_FILE_METHOD, eLanguageGroup_File, 260},
    {IDC_CAPTION_FILE_INFO, eLanguageGroup_File, 264},
    {IDC_RADIO_APP_AND_EQUIPMENT, eLanguageGroup_File, 261},
    {IDC_RADIO_APP, eLanguageGroup_File, 262},
    {IDC_RADIO_EQUIPMENT, eLanguageGroup_File, 263},
    {IDC_LABEL_FILE_COMMENT, eLanguageGroup_File, 265},
    {IDC_LABEL_SAVE_FOLDER, eLanguageGroup_File, 266},
    {IDC_CHECK_FILE_AUTO_NAMING, eLanguageGroup_File, 267},
    {IDC_LABEL_FILE_NAME, eLanguageGroup_File, 268},
    {IDC_LABEL_LOAD_FOLDER, eLanguageGroup_File, 266},
    {IDC_LIST_FILE, eLanguageGroup_File, 271},
    {IDC_LIST_FILE, eLanguageGroup_File, 272},
    {IDC_LIST_FILE, eLanguageGroup_File, 273},
    {IDC_LIST_FILE, eLanguageGroup_File, 274},
    {IDC_LIST_FILE, eLanguageGroup_File, 275},
    {IDC_LIST_FILE, eLanguageGroup_File, 276},
};
// The buttons take their language texts even when these are empty.
const DialogTextRow kButtonTexts[] = {
    {IDC_BUTTON_SAVE_FOLDER, eLanguageGroup_Button, 301},
    {IDC_BUTTON_LOAD_FOLDER, eLanguageGroup_Button, 301},
    {IDC_BUTTON_SAVE, eLanguageGroup_Button, 302},
    {IDC_BUTTON_LOAD, eLanguageGroup_Button, 303},
};

// Models whose front panel is the VQ57 and VQ58 family's.
bool hasMultiPanel(int nEquipmentKind)
{
    return nEquipmentKind == eEquipmentKind_VQ57 || nEquipmentKind == eEquipmentKind_VQ58 ||
           nEquipmentKind == eEquipmentKind_VQ57N || nEquipmentKind == eEquipmentKind_VQ58N;
}

// Also serves as the test for an existing file. Sharing is denied to nobody, so a file that
// another program has open can still pass if that program allows it; the CFile closes on return.
bool canOpenForReading(const CString& strPath)
{
    CFile file;
    return file.Open(strPath, CFile::modeRead | CFile::shareDenyNone) != FALSE;
}

// The path of a setting file of the folder.
CString settingFilePath(const CString& strFolder, const CString& strName)
{
    CString strPath;
    strPath.Format(L"%s\\%s.%s", strFolder.GetString(), strName.GetString(), kSettingFileExt.GetString());
    return strPath;
}

// The key a record sorts by in a column: texts compare by code unit, numbers by value.
struct SortKey
{
    CString strText;
    int nValue = 0;
    // Text columns leave nValue at 0 and number columns leave strText empty, so one comparison
    // serves both. By code unit, "B" comes before "a".
    bool operator<(const SortKey& other) const
    {
        const int nCompare = wcscmp(strText.GetString(), other.strText.GetString());
        return nCompare != 0 ? nCompare < 0 : nValue < other.nValue;
    }
};

SortKey sortKey(const SettingFileInfo& info, int nColumn)
{
    switch (nColumn)
    {
    case 0:
        return {info.m_strDate};
    case 1:
        return {info.m_strComment};
    case 2:
        return {CString(), info.m_bAppSetting};
    case 3:
        return {CString(), info.m_nEquipmentNum};
    case 4:
        return {info.m_strSerial[0] + info.m_strSerial[1] + info.m_strSerial[2] + info.m_strSerial[3]};
    default:
        return {info.m_strFileName};
    }
}

} // namespace

// Files marked as mismatched sort after the others whichever way the column is sorted, since the
// mark is compared before the order is applied. Within a group, descending swaps the operands
// instead of negating the result, so equal keys remain equal and std::stable_sort keeps their
// sequence.
bool SettingFileInfo::operator<(const SettingFileInfo& other) const
{
    const bool bMismatch = m_nItemData == kMarkMismatch;
    if (bMismatch != (other.m_nItemData == kMarkMismatch))
        return !bMismatch;
    const SortKey a = sortKey(*this, g_nFileSortColumn);
    const SortKey b = sortKey(other, g_nFileSortColumn);
    return g_nFileSortOrder == 0 ? a < b : b < a;
}

CString SettingFileInfo::ColumnText(int nColumn) const
{
    switch (nColumn)
    {
    case 0:
        return m_strDate;
    case 1:
        return CConfigData::DecodeNewLineToSpace(m_strComment);
    case 2:
        return m_bAppSetting ? L"*" : L"";
    case 3:
        return m_nEquipmentNum >= 1 && m_nEquipmentNum <= 4 ? CString(L'*', m_nEquipmentNum) : CString();
    case 4:
    {
        CString strSerials;
        for (int i = 0; i < std::min(m_nEquipmentNum, 4); ++i)
        {
            if (i > 0)
                strSerials += L";";
            strSerials += m_strSerial[i];
        }
        return strSerials;
    }
    default:
        return m_strFileName;
    }
}

// Turns the UTC file time into local time. The fields have fixed width and run from year to
// second, so comparing the texts, as the date column does, gives the order in time.
CString FormatFileTime(FILETIME ftTime)
{
    FILETIME ftLocal = {};
    SYSTEMTIME st = {};
    FileTimeToLocalFileTime(&ftTime, &ftLocal);
    FileTimeToSystemTime(&ftLocal, &st);
    CString strTime;
    strTime.Format(L"%04d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return strTime;
}

BEGIN_MESSAGE_MAP(CAssistantFile, CFormView)
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_BUTTON_SAVE, &CAssistantFile::OnBnClickedButtonSave)
    ON_BN_CLICKED(IDC_BUTTON_LOAD, &CAssistantFile::OnBnClickedButtonLoad)
    ON_BN_CLICKED(IDC_BUTTON_SAVE_FOLDER, &CAssistantFile::OnBnClickedButtonSaveFolder)
    ON_BN_CLICKED(IDC_BUTTON_LOAD_FOLDER, &CAssistantFile::OnBnClickedButtonLoadFolder)
    ON_BN_CLICKED(IDC_CHECK_FILE_AUTO_NAMING, &CAssistantFile::OnBnClickedCheckAutoNaming)
    ON_BN_CLICKED(IDC_RADIO_APP_AND_EQUIPMENT, &CAssistantFile::OnBnClickedRadioAppAndEquipment)
    ON_BN_CLICKED(IDC_RADIO_APP, &CAssistantFile::OnBnClickedRadioApp)
    ON_BN_CLICKED(IDC_RADIO_EQUIPMENT, &CAssistantFile::OnBnClickedRadioEquipment)
    ON_EN_CHANGE(IDC_EDIT_SAVE_FOLDER, &CAssistantFile::OnEnChangeEditSaveFolder)
    ON_EN_KILLFOCUS(IDC_EDIT_SAVE_FOLDER, &CAssistantFile::OnEnKillfocusEditSaveFolder)
    ON_EN_CHANGE(IDC_EDIT_LOAD_FOLDER, &CAssistantFile::OnEnChangeEditLoadFolder)
    ON_EN_KILLFOCUS(IDC_EDIT_LOAD_FOLDER, &CAssistantFile::OnEnKillfocusEditLoadFolder)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST_FILE, &CAssistantFile::OnLvnColumnclickListFile)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST_FILE, &CAssistantFile::OnLvnItemchangedListFile)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_FILE, &CAssistantFile::OnNMDblclkListFile)
    ON_NOTIFY(NM_RCLICK, IDC_LIST_FILE, &CAssistantFile::OnNMRclickListFile)
    ON_COMMAND(ID_FILE_LOAD, &CAssistantFile::OnFileLoad)
END_MESSAGE_MAP()

CAssistantFile::CAssistantFile() : CFormView(IDD_ASSISTANT_FILE) {}

CAssistantFile::~CAssistantFile() = default;

CVoltaryxApp& CAssistantFile::app()
{
    return *VxGetShellApp();
}

CConfigData& CAssistantFile::config()
{
    return app().m_ConfigData;
}

// m_nFileMethod takes the index of the checked radio button: 0 both kinds of setting, 1 the view
// settings, 2 the instruments. The length check follows its DDX_Text so that it refers to that
// edit box; a comment over 100 characters makes UpdateData(TRUE) fail, which is why several
// callers test its result.
void CAssistantFile::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RADIO_APP_AND_EQUIPMENT, m_nFileMethod);
    DDX_Text(pDX, IDC_EDIT_SAVE_FOLDER, m_strSaveFolder);
    DDX_Text(pDX, IDC_EDIT_LOAD_FOLDER, m_strLoadFolder);
    DDX_Text(pDX, IDC_EDIT_SETTING_FILE_NAME, m_strFileName);
    DDX_Text(pDX, IDC_EDIT_FILE_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, kCommentChars);
    DDX_Check(pDX, IDC_CHECK_FILE_AUTO_NAMING, m_bAutoNaming);
    DDX_Control(pDX, IDC_PANEL_FILE_LIST, m_stcPanel);
    DDX_Control(pDX, IDC_LIST_FILE, m_listFile);
    DDX_Control(pDX, IDC_GROUP_FILE_PICTURES, m_grpPictures);
    DDX_Control(pDX, IDC_PICTURE_EQUIPMENT, m_stcEquipmentPicture);
    DDX_Control(pDX, IDC_PICTURE_APP, m_stcAppPicture);
    DDX_Control(pDX, IDC_CAPTION_FILE_METHOD, m_capFileMethod);
    DDX_Control(pDX, IDC_CAPTION_FILE_INFO, m_capFileInfo);
    DDX_Control(pDX, IDC_GROUP_FILE_METHOD, m_grpFileMethod);
    DDX_Control(pDX, IDC_GROUP_FILE_INFO, m_grpFileInfo);
}

// The steps depend on one another: initializeText fills m_vecColumnTitle for the columns, and
// loadSetting sets widths on columns that must exist by then.
void CAssistantFile::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    initializeText();
    SetScaleToFitSize(GetTotalSize());
    FillPageGroups({&m_grpFileMethod, &m_grpFileInfo});

    const DWORD dwStyle = m_listFile.GetExtendedStyle() & ~static_cast<DWORD>(LVS_EX_SUBITEMIMAGES);
    m_listFile.SetExtendedStyle(dwStyle | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (size_t i = 0; i < m_vecColumnTitle.size(); ++i)
    {
        const bool bCentred = i == 2 || i == 3;
        m_listFile.InsertColumn(static_cast<int>(i), m_vecColumnTitle[i], bCentred ? LVCFMT_CENTER : LVCFMT_LEFT, 100);
    }

    loadSetting();
    UpdateData(TRUE);
    SendDlgItemMessage(IDC_EDIT_SETTING_FILE_NAME, EM_SETREADONLY, m_bAutoNaming ? TRUE : FALSE);

    FillPageGroups({&m_grpPictures});
    // Each picture in the middle of its half of the box.
    CRect rcBox;
    m_grpPictures.GetWindowRect(&rcBox);
    ScreenToClient(&rcBox);
    const int nHalf = rcBox.Width() / 2;
    for (auto [pPicture, nLeft] : {std::pair<CStatic*, int>{&m_stcAppPicture, rcBox.left},
                                   std::pair<CStatic*, int>{&m_stcEquipmentPicture, rcBox.left + nHalf}})
    {
        CRect rcPicture;
        pPicture->GetWindowRect(&rcPicture);
        // In a box 200 wide each half is 100, so a picture 32 wide starts (100 - 32) / 2 = 34 to
        // the right of its half's left edge.
        pPicture->SetWindowPos(nullptr, nLeft + (nHalf - rcPicture.Width()) / 2,
                               rcBox.top + (rcBox.Height() - rcPicture.Height()) / 2, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetTimer(kFillTimer, kFillDelayMs);
}

void CAssistantFile::initializeText()
{
    m_vecColumnTitle.assign(std::begin(g_strFileColumnTitle), std::end(g_strFileColumnTitle));
    SetPageTexts(*this, kTexts, IDC_LIST_FILE, m_vecColumnTitle);
    for (const DialogTextRow& row : kButtonTexts)
        SetDlgItemText(static_cast<int>(row.m_nControl), DialogLanguageText(row.m_nGroup, row.m_nText));
    for (CStaticIcon* pCaption : {&m_capFileMethod, &m_capFileInfo})
    {
        if (pCaption->GetSafeHwnd())
            SetCaptionPicture(*pCaption, IDI_CAPTION_FILE);
    }
}

// Carries the folder, comment and naming choice to the configuration, without the column widths,
// which storeSetting adds. The members must be fresh from UpdateData(TRUE).
void CAssistantFile::copyToFileSetup()
{
    config().m_FileSetup.m_strLocation = m_strSaveFolder;
    config().m_FileSetup.m_strComment = m_strComment;
    config().m_FileSetup.m_bAutoNaming = m_bAutoNaming;
}

void CAssistantFile::loadSetting()
{
    const FileSetupSetting& setup = config().m_FileSetup;
    m_strSaveFolder = setup.m_strLocation;
    m_strLoadFolder = setup.m_strLocation;
    m_bAutoNaming = setup.m_bAutoNaming;
    m_strComment = CConfigData::DecodeNewLine(setup.m_strComment);
    // A negative first width means that no widths are stored, and then all columns take their
    // defaults; otherwise every column takes its stored width, so the first entry decides for the
    // whole set.
    for (int k = 0; k < FILE_LIST_COLUMNS; ++k)
        m_listFile.SetColumnWidth(k, setup.m_nColumnWidth[0] < 0 ? kDefaultColumnWidth[k] : setup.m_nColumnWidth[k]);
    UpdateData(FALSE);
}

bool CAssistantFile::storeSetting(bool bColumnWidth)
{
    if (!UpdateData(TRUE))
        return false;
    copyToFileSetup();
    if (bColumnWidth)
    {
        for (int k = 0; k < FILE_LIST_COLUMNS; ++k)
            config().m_FileSetup.m_nColumnWidth[k] = m_listFile.GetColumnWidth(k);
    }
    return true;
}

// Compares the file with the connected instruments slot by slot: model, then option key, then
// serial number. A file of one instrument is matched against each of them and its serial is
// ignored, so it also suits another instrument of the same model and options. A file of several
// must have the same count and the same order: two in the file and one connected fails at once.
bool CAssistantFile::checkEquipment(const SettingFileInfo& info)
{
    const auto fail = [&](LPCWSTR pszWhat) {
        WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"checkEquipment", pszWhat);
        return false;
    };
    WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"checkEquipment", info.m_strFileName);
    const int nCount = static_cast<int>(config().m_mapEquipment.size());
    if (info.m_nEquipmentNum > 1 && info.m_nEquipmentNum != nCount)
        return fail(L"Equipment Number Error");
    for (int i = 0; i < nCount; ++i)
    {
        EquipmentParam param;
        if (!config().GetEquipmentParam(static_cast<UINT>(i), param) || !param.m_pEquipment)
            continue;
        CEquipment* pDriver = param.m_pEquipment;
        // A file of one instrument stands for every connected instrument.
        const int j = info.m_nEquipmentNum == 1 ? 0 : i;
        if (j >= 4)
            continue;
        if (info.m_strModel[j] != pDriver->GetModel())
            return fail(L"Equipment Model Error");
        CString strSensor, strHarmonics, strDAOutput;
        // The file record holds the parsed option parts joined by commas, not the driver's raw
        // option string, so the same three-part key is built here before comparing.
        pDriver->ParseOption(pDriver->GetOption(), &strSensor, &strHarmonics, &strDAOutput);
        CString strOptionKey;
        strOptionKey.Format(L"%s,%s,%s", strSensor.GetString(), strHarmonics.GetString(), strDAOutput.GetString());
        if (info.m_strOption[j] != strOptionKey)
            return fail(L"Equipment Option Error");
        if (info.m_nEquipmentNum > 1 && info.m_strSerial[j] != pDriver->GetSerial())
            return fail(L"Equipment Serial Error");
    }
    return true;
}

// View settings do not depend on the instruments, so method 1 leaves a file unmarked; for methods
// 0 and 2 a file with instrument settings is checked. OnBnClickedButtonLoad refuses marked rows.
DWORD CAssistantFile::fileMark(const SettingFileInfo& info)
{
    return m_nFileMethod != 1 && info.m_nEquipmentNum >= 1 && !checkEquipment(info) ? SettingFileInfo::kMarkMismatch
                                                                                     : SettingFileInfo::kMarkNormal;
}

// Fills lstFileInfo with the folder's files that suit nFileMethod. With bUpdateList the list is
// shown at once with the first row selected; this sorts m_lstFileInfo, so lstFileInfo has to be
// that member. Without it the caller shows the list, as refreshFileList does to keep the
// selection. Returns false, with the old list kept, when the page's input is refused; a folder
// that cannot be read gives an empty list.
bool CAssistantFile::searchFile(const CString& strFolder, int nFileMethod, std::vector<SettingFileInfo>& lstFileInfo,
                                bool bUpdateList)
{
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return false;
    copyToFileSetup();
    lstFileInfo.clear();

    WIN32_FIND_DATAW find = {};
    const HANDLE hFind = FindFirstFileW(strFolder + L"\\*." + kSettingFileExt, &find);
    for (BOOL bFound = hFind != INVALID_HANDLE_VALUE; bFound; bFound = FindNextFileW(hFind, &find))
    {
        const CString strName = find.cFileName;
        if (strName.Left(1) == L"." || strName.Left(1) == L"[")
            continue;
        CString strPath;
        strPath.Format(L"%s\\%s", strFolder.GetString(), strName.GetString());
        const int nConfigType = ProfileGetInt(kSectionSystem, kKeyConfigType, 0, strPath);
        const int nEquipmentNum = ProfileGetInt(kSectionSystem, kKeyEquipmentNum, 0, strPath);
        // A missing key reads as 0, so a file with this extension but no configuration type is
        // skipped.
        if ((nConfigType & (kConfigTypeApp | kConfigTypeEquipment)) == 0)
            continue;

        SettingFileInfo info;
        const int nDot = strName.ReverseFind(L'.');
        info.m_strFileName = nDot >= 0 ? strName.Left(nDot) : strName;
        info.m_strDate = FormatFileTime(find.ftLastWriteTime);
        info.m_strComment = CConfigData::ReadFileComment(strPath);
        // Entries are taken up to the first incomplete one, and the three strings are stored
        // together, so an entry is never left half filled.
        for (int n = 0; n < 4; ++n)
        {
            const CString strModel = CConfigData::ReadFileEqModel(strPath, n);
            if (strModel.IsEmpty())
                break;
            const CString strOption = CConfigData::ReadFileEqOption(strPath, n);
            if (strOption.IsEmpty())
                break;
            const CString strSerial = CConfigData::ReadFileEqSerial(strPath, n);
            if (strSerial.IsEmpty())
                break;
            info.m_strModel[n] = strModel;
            info.m_strOption[n] = strOption;
            info.m_strSerial[n] = strSerial;
        }
        info.m_bAppSetting = (nConfigType & kConfigTypeApp) != 0 ? 1 : 0;
        if ((nConfigType & kConfigTypeEquipment) != 0)
            info.m_nEquipmentNum = nEquipmentNum;

        if ((nFileMethod == 1 && !info.m_bAppSetting) || (nFileMethod == 2 && info.m_nEquipmentNum == 0))
            continue;
        info.m_nItemData = fileMark(info);
        lstFileInfo.push_back(info);
    }
    if (hFind != INVALID_HANDLE_VALUE)
        FindClose(hFind);

    if (bUpdateList)
        sortAndShow(L"");
    return true;
}

void CAssistantFile::sortAndShow(const CString& strSelect)
{
    std::stable_sort(m_lstFileInfo.begin(), m_lstFileInfo.end());
    updateFileList(strSelect);
}

// Rebuilds the rows from m_lstFileInfo in its present order. The row called strSelect is selected;
// with an empty or vanished name the first row is. Selecting a row also raises LVN_ITEMCHANGED,
// which copies its name into the file name box.
void CAssistantFile::updateFileList(const CString& strSelect)
{
    m_listFile.SetRedraw(FALSE);
    m_listFile.DeleteAllItems();
    int nSelect = 0;
    for (size_t r = 0; r < m_lstFileInfo.size(); ++r)
    {
        SettingFileInfo& info = m_lstFileInfo[r];
        const int nRow = static_cast<int>(r);
        // The mark is worked out again so that the row data tested by the load button reflects the
        // instruments connected now.
        info.m_nItemData = fileMark(info);
        m_listFile.InsertItem(nRow, info.m_strDate);
        m_listFile.SetItemData(nRow, info.m_nItemData);
        for (int c = 1; c < FILE_LIST_COLUMNS; ++c)
            m_listFile.SetItemText(nRow, c, info.ColumnText(c));
        if (!strSelect.IsEmpty() && strSelect == info.m_strFileName)
            nSelect = nRow;
    }
    m_listFile.SetItemState(nSelect, LVIS_SELECTED, LVIS_SELECTED);

    if (CHeaderCtrl* pHeader = m_listFile.GetHeaderCtrl())
    {
        for (int c = 0; c < pHeader->GetItemCount(); ++c)
        {
            HDITEMW item = {};
            item.mask = HDI_FORMAT;
            pHeader->GetItem(c, &item);
            item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
            if (c == g_nFileSortColumn)
                item.fmt |= g_nFileSortOrder == 0 ? HDF_SORTUP : HDF_SORTDOWN;
            pHeader->SetItem(c, &item);
        }
    }
    m_listFile.SetRedraw(TRUE);
    m_listFile.Invalidate();
}

// Searches again and keeps the selection by file name, since row numbers may change. The name is
// taken before searchFile, which clears the list it is looked up in.
void CAssistantFile::refreshFileList()
{
    UpdateData(TRUE);
    CString strSelect;
    getSelectFileName(strSelect);
    searchFile(m_strSaveFolder, m_nFileMethod, m_lstFileInfo, false);
    sortAndShow(strSelect);
}

// Returns the first selected row and its file name. Without a selection it returns 0 with an empty
// name, so the name, not the row, tells the two cases apart.
int CAssistantFile::getSelectFileName(CString& strName)
{
    strName.Empty();
    const int nRow = m_listFile.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return 0;
    if (nRow < static_cast<int>(m_lstFileInfo.size()))
        strName = m_lstFileInfo[static_cast<size_t>(nRow)].m_strFileName;
    return nRow;
}

// Creates the file empty and then lets the configuration write into it: the view settings for
// methods 0 and 1, the instruments for 0 and 2. The folder is read again at the end so that the
// new file appears in the list.
void CAssistantFile::OnBnClickedButtonSave()
{
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    copyToFileSetup();

    CString strPath;
    if (!m_bAutoNaming)
    {
        if (m_strFileName.IsEmpty())
        {
            app().ShowMessage(506, kTypeError);
            return;
        }
        if (HasInvalidFileNameChar(m_strFileName))
        {
            app().ShowMessage(505, kTypeError);
            return;
        }
        strPath = settingFilePath(m_strSaveFolder, m_strFileName);
    }
    else
    {
        SYSTEMTIME st = {};
        GetLocalTime(&st);
        CString strName;
        // Each field is padded with zeros, so month 3 is 03 and the names sort by time. Two saves
        // within one second get the same name and meet the overwrite question.
        strName.Format(L"%s%04d%02d%02d%02d%02d%02d", kAutoFilePrefix.GetString(), st.wYear, st.wMonth, st.wDay,
                       st.wHour, st.wMinute, st.wSecond);
        strPath = settingFilePath(m_strSaveFolder, strName);
    }

    if (canOpenForReading(strPath) && app().ShowMessage(602, kTypeQuestion) != IDYES)
        return;
    {
        // modeCreate empties an existing file, so no settings of its former content remain. The
        // inner block closes the file before the writers below use it by its path.
        CFile file;
        if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite))
        {
            app().ShowMessage(614, kTypeError);
            return;
        }
    }

    if (m_nFileMethod == 0 || m_nFileMethod == 1)
    {
        storeSetting(true);
        config().SaveViewSetting(strPath);
    }
    if (m_nFileMethod == 0 || m_nFileMethod == 2)
    {
        for (UINT nSlot = 0; nSlot < 4; ++nSlot)
        {
            EquipmentParam param;
            if (config().GetEquipmentParam(nSlot, param) && param.m_pEquipment)
                config().EquipmentToFile(static_cast<int>(nSlot), strPath);
        }
    }
    searchFile(m_strSaveFolder, m_nFileMethod, m_lstFileInfo, true);
}

// Checks the choice, then asks separately about each kind of setting that both the file and the
// method include, so either can be declined. The page's own settings are reloaded last, once the
// view settings have been replaced.
void CAssistantFile::OnBnClickedButtonLoad()
{
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    copyToFileSetup();

    CString strName;
    const int nRow = getSelectFileName(strName);
    // With an empty list the row is 0, which is not below the item count of 0, so the next test is
    // the one that ends the load.
    if (nRow < m_listFile.GetItemCount() && m_listFile.GetItemData(nRow) == SettingFileInfo::kMarkMismatch)
    {
        app().ShowMessage(508, kTypeError);
        return;
    }
    if (nRow >= static_cast<int>(m_lstFileInfo.size()))
        return;
    // A copy, so the record stays the same even if the list is filled again while a question is
    // open.
    const SettingFileInfo info = m_lstFileInfo[static_cast<size_t>(nRow)];
    const CString strPath = settingFilePath(m_strSaveFolder, info.m_strFileName);
    if (!canOpenForReading(strPath))
    {
        app().ShowMessage(613, kTypeError);
        return;
    }

    bool bViewLoaded = false;
    if (info.m_bAppSetting && (m_nFileMethod == 0 || m_nFileMethod == 1) &&
        app().ShowMessage(601, kTypeQuestion) == IDYES)
    {
        config().LoadViewSetting(strPath);
        bViewLoaded = true;
    }
    if (info.m_nEquipmentNum != 0 && (m_nFileMethod == 0 || m_nFileMethod == 2))
    {
        const int nCount = static_cast<int>(config().m_mapEquipment.size());
        if (app().ShowMessage(600, kTypeQuestion) == IDYES)
        {
            // A file of one instrument is applied to every connected instrument.
            for (int i = 0; i < nCount; ++i)
                config().FileToEquipment(i, info.m_nEquipmentNum == 1 ? 0 : i, strPath, true);
        }
    }
    if (bViewLoaded)
    {
        loadSetting();
        m_listFile.Invalidate();
    }
}

void CAssistantFile::OnFileLoad()
{
    OnBnClickedButtonLoad();
}

// strOther receives the chosen folder too, which keeps both boxes equal. UpdateData(FALSE) has to
// come before searchFile, whose own UpdateData(TRUE) would otherwise bring the old texts back.
// Cancelling leaves the folders as they were.
void CAssistantFile::browseFolder(CString& strFolder, CString& strOther)
{
    if (!UpdateData(TRUE))
        return;
    if (!app().BrowseFolder(GetSafeHwnd(), strFolder))
        return;
    strOther = strFolder;
    UpdateData(FALSE);
    searchFile(m_strSaveFolder, m_nFileMethod, m_lstFileInfo, true);
}

void CAssistantFile::OnBnClickedButtonSaveFolder()
{
    browseFolder(m_strSaveFolder, m_strLoadFolder);
}

void CAssistantFile::OnBnClickedButtonLoadFolder()
{
    browseFolder(m_strLoadFolder, m_strSaveFolder);
}

// Called when a folder box loses the focus, so the folder is read once per edit and not at each
// key. Nothing is searched if the text was not changed.
void CAssistantFile::folderEdited(BYTE& bChanged, CString& strTo, const CString& strFrom)
{
    if (bChanged)
    {
        UpdateData(TRUE);
        strTo = strFrom;
        UpdateData(FALSE);
        searchFile(m_strSaveFolder, m_nFileMethod, m_lstFileInfo, true);
    }
    // Cleared last, because writing the boxes back may raise EN_CHANGE and set the flag again.
    bChanged = 0;
}

void CAssistantFile::OnEnChangeEditSaveFolder()
{
    m_bSaveFolderChanged = 1;
}

void CAssistantFile::OnEnKillfocusEditSaveFolder()
{
    folderEdited(m_bSaveFolderChanged, m_strLoadFolder, m_strSaveFolder);
}

void CAssistantFile::OnEnChangeEditLoadFolder()
{
    m_bLoadFolderChanged = 1;
}

void CAssistantFile::OnEnKillfocusEditLoadFolder()
{
    folderEdited(m_bLoadFolderChanged, m_strSaveFolder, m_strLoadFolder);
}

void CAssistantFile::OnBnClickedCheckAutoNaming()
{
    UpdateData(TRUE);
    SendDlgItemMessage(IDC_EDIT_SETTING_FILE_NAME, EM_SETREADONLY, m_bAutoNaming ? TRUE : FALSE);
}

// Follows the instrument chosen in m_nSettingEquipment; if that slot has no driver, the
// single-panel picture is used.
UINT CAssistantFile::getEquipmentPictureId(bool bEnabled)
{
    EquipmentParam param;
    const bool bMulti = config().GetEquipmentParam(static_cast<UINT>(app().m_nSettingEquipment), param) &&
                        param.m_pEquipment && hasMultiPanel(param.m_nEquipmentKind);
    if (bMulti)
        return bEnabled ? IDI_FILE_PANEL_MULTI : IDI_FILE_PANEL_MULTI_OFF;
    return bEnabled ? IDI_FILE_PANEL_SINGLE : IDI_FILE_PANEL_SINGLE_OFF;
}

// STM_SETICON hands back the icon shown before, which the page has to destroy; otherwise each
// change of method would leave one behind.
void CAssistantFile::setPicture(CStatic& picture, UINT nIconId)
{
    const HICON hIcon = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIconId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    const HICON hOld = reinterpret_cast<HICON>(picture.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
    if (hOld)
        ::DestroyIcon(hOld);
}

void CAssistantFile::showPictures(bool bApp, bool bEquipment)
{
    setPicture(m_stcAppPicture, bApp ? IDI_FILE_APP : IDI_FILE_APP_OFF);
    setPicture(m_stcEquipmentPicture, getEquipmentPictureId(bEquipment));
}

void CAssistantFile::OnBnClickedRadioAppAndEquipment()
{
    showPictures(true, true);
    refreshFileList();
}

void CAssistantFile::OnBnClickedRadioApp()
{
    showPictures(true, false);
    refreshFileList();
}

void CAssistantFile::OnBnClickedRadioEquipment()
{
    showPictures(false, true);
    refreshFileList();
}

// A second click on the same column turns the order round; another column starts ascending. From
// the initial state, column 0 ascending, a click on column 0 gives descending. The records in
// memory are sorted again without reading the folder, and the selected file stays selected.
void CAssistantFile::OnLvnColumnclickListFile(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int nColumn = reinterpret_cast<const NMLISTVIEW*>(pNMHDR)->iSubItem;
    if (nColumn == g_nFileSortColumn)
    {
        g_nFileSortOrder = g_nFileSortOrder == 0 ? 1 : 0;
    }
    else
    {
        g_nFileSortColumn = nColumn;
        g_nFileSortOrder = 0;
    }
    CString strSelect;
    getSelectFileName(strSelect);
    sortAndShow(strSelect);
}

void CAssistantFile::OnLvnItemchangedListFile(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int nRow = reinterpret_cast<const NMLISTVIEW*>(pNMHDR)->iItem;
    if (nRow < 0)
        return;
    // The boxes are read first, because UpdateData(FALSE) writes all of them and would undo text
    // typed since the last exchange.
    UpdateData(TRUE);
    m_strFileName = m_listFile.GetItemText(nRow, kColumnFileName);
    UpdateData(FALSE);
}

void CAssistantFile::OnNMDblclkListFile(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR)->iItem >= 0)
        OnBnClickedButtonLoad();
}

// The Load entry is greyed without a selection, and its resource text is replaced with the
// language's. Its command arrives at OnFileLoad. The menu position must be in screen coordinates,
// which GetCursorPos gives.
void CAssistantFile::OnNMRclickListFile(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU_FILE_POPUP))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    const UINT nGrey = m_listFile.GetNextItem(-1, LVNI_SELECTED) < 0 ? MF_GRAYED : MF_ENABLED;
    pPopup->ModifyMenu(0, MF_BYPOSITION | MF_STRING | nGrey, ID_FILE_LOAD,
                       DialogLanguageText(eLanguageGroup_Button, 303));
    POINT pt = {};
    ::GetCursorPos(&pt);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

// F5 is caught before the focused control sees it, so it works from the page's edit boxes too.
// Unlike refreshFileList, this search selects the first row.
BOOL CAssistantFile::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5)
    {
        UpdateData(TRUE);
        searchFile(m_strSaveFolder, m_nFileMethod, m_lstFileInfo, true);
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

LRESULT CAssistantFile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_ChangeLanguage:
    {
        initializeText();
        ShowColumnTitles(m_listFile, m_vecColumnTitle);
        return 1;
    }
    case eMessage_OpenSetupDialog:
    case eMessage_ListEditEnd:
    case eMessage_ListLabelEditEnd:
        return 1;
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}

HBRUSH CAssistantFile::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PageBackgroundBrush(m_brBack, kPageColor, nCtlColor, CFormView::OnCtlColor(pDC, pWnd, nCtlColor));
}

// A size can arrive before the list is attached, hence the handle test. Both controls keep their
// top left corner and reach to the lower right of the page: with left 10 and a client width of 500
// the new width is 490.
void CAssistantFile::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || !m_listFile.GetSafeHwnd())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    for (CWnd* pControl : {static_cast<CWnd*>(&m_stcPanel), static_cast<CWnd*>(&m_listFile)})
    {
        CRect rc;
        pControl->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pControl->MoveWindow(rc.left, rc.top, rcClient.right - rc.left, rcClient.bottom - rc.top, TRUE);
    }
}

// Fills the list for the first time, shortly after opening, so the page can appear before a slow
// folder is read. The timer is stopped first, since the fill could outlast its period and must run
// only once.
void CAssistantFile::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFillTimer)
    {
        CFormView::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kFillTimer);
    OnBnClickedRadioAppAndEquipment();
}

// The settings are stored while the controls still exist, since UpdateData and the column widths
// are read from their windows.
void CAssistantFile::OnDestroy()
{
    storeSetting(true);
    // The pictures' icons were loaded here, so they are freed here.
    for (CStatic* pPicture : {&m_stcAppPicture, &m_stcEquipmentPicture})
    {
        // STM_SETICON with 0 takes the icon off and returns it, so the control no longer refers to
        // it when it is destroyed.
        if (pPicture->GetSafeHwnd())
            if (const HICON hIcon = reinterpret_cast<HICON>(pPicture->SendMessage(STM_SETICON, 0)))
                ::DestroyIcon(hIcon);
    }
    CFormView::OnDestroy();
}
