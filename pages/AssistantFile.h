// The page of the File step: saves the application's settings, the connected instruments'
// settings or both into a setting file of a folder, lists that folder's setting files with their
// headers, and loads a listed file back. A file whose instruments do not match the connected ones
// is drawn dark red, sorted last and refused by Load.
//
// The assistant destroys the page whenever another step opens: its folder, comment, AutoNaming
// and column widths live in the configuration store, the list's sort order in this page's source
// file.
#pragma once

#include <vector>

#include "controls/ColorStatic.h"
#include "controls/GroupBoxEx.h"
#include "controls/ListCtrlEx.h"
#include "controls/StaticIcon.h"
#include "framework/FormView.h"
#include "framework/Gdi.h"

class CConfigData;
class CVoltaryxApp;

constexpr int FILE_LIST_COLUMNS = 6;

// The list's sort column (0 Date ... 5 File Name) and direction (0 ascending, 1 descending), for
// the program's run.
extern int g_nFileSortColumn;
extern int g_nFileSortOrder;

// One listed setting file.
struct SettingFileInfo
{
    static constexpr DWORD kMarkNormal = 0xFFFFFF00;
    static constexpr DWORD kMarkMismatch = 0xFFFFFFFF;

    CString m_strDate;
    CString m_strComment;      // as stored: tabs stand for line breaks
    int m_nEquipmentNum = 0;   // 0 without instrument settings
    BYTE m_bAppSetting = 0;
    CString m_strModel[4];
    CString m_strSerial[4];
    CString m_strOption[4];
    CString m_strFileName;     // without folder and extension
    DWORD m_nItemData = kMarkNormal;

    // The list order under the current sort column and direction: mismatching files come last.
    bool operator<(const SettingFileInfo& other) const;
    // The text of a list column.
    CString ColumnText(int nColumn) const;
};

// "yyyy/mm/dd hh:mm:ss" of a file time, in local time.
CString FormatFileTime(FILETIME ftTime);

class CAssistantFile : public CFormView
{
public:
    // Construction
    CAssistantFile();
    ~CAssistantFile() override;

    // Operations of the page
    // Reads the folder's setting files of the file method into lstFileInfo; with bUpdateList
    // sorts and shows them. False when the page's fields do not validate.
    bool searchFile(const CString& strFolder, int nFileMethod, std::vector<SettingFileInfo>& lstFileInfo,
                    bool bUpdateList);
    void updateFileList(const CString& strSelect);
    // Whether the file's instruments match the connected instruments.
    bool checkEquipment(const SettingFileInfo& info);
    void refreshFileList();
    // The row of the first selected item and its file name; 0 and an empty name without one.
    int getSelectFileName(CString& strName);
    void loadSetting();
    bool storeSetting(bool bColumnWidth);
    void initializeText();
    UINT getEquipmentPictureId(bool bEnabled);

    // Overridables
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Handlers
    void OnBnClickedButtonSave();
    void OnBnClickedButtonLoad();
    void OnBnClickedButtonSaveFolder();
    void OnBnClickedButtonLoadFolder();
    void OnBnClickedCheckAutoNaming();
    void OnBnClickedRadioAppAndEquipment();
    void OnBnClickedRadioApp();
    void OnBnClickedRadioEquipment();
    void OnEnChangeEditSaveFolder();
    void OnEnKillfocusEditSaveFolder();
    void OnEnChangeEditLoadFolder();
    void OnEnKillfocusEditLoadFolder();
    void OnLvnColumnclickListFile(NMHDR* pNMHDR, LRESULT* pResult);
    void OnLvnItemchangedListFile(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNMDblclkListFile(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNMRclickListFile(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFileLoad();

    CBrush m_brBack;
    BYTE m_bSaveFolderChanged = 0;
    BYTE m_bLoadFolderChanged = 0;
    std::vector<SettingFileInfo> m_lstFileInfo;
    std::vector<CString> m_vecColumnTitle;
    int m_nFileMethod = 0;
    CColorStatic m_stcPanel;
    CListCtrlEx m_listFile;
    CString m_strSaveFolder;
    CString m_strLoadFolder;
    int m_bAutoNaming = 1;
    CString m_strFileName;
    CString m_strComment;
    CGroupBoxEx m_grpPictures;
    CGroupBoxEx m_grpFileMethod;
    CGroupBoxEx m_grpFileInfo;
    CStatic m_stcEquipmentPicture;
    CStatic m_stcAppPicture;
    CStaticIcon m_capFileMethod;
    CStaticIcon m_capFileInfo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static CVoltaryxApp& app();
    static CConfigData& config();
    // The row mark of a file for the page's file method.
    DWORD fileMark(const SettingFileInfo& info);
    // Folder, comment and AutoNaming into the configuration store.
    void copyToFileSetup();
    // Sorts the records and shows them, selecting strSelect's row.
    void sortAndShow(const CString& strSelect);
    // The pictures of a file method: the application's and the instrument's, each shown or greyed.
    void showPictures(bool bApp, bool bEquipment);
    // After a folder field changed: the other field takes it and the folder is read again.
    void folderEdited(BYTE& bChanged, CString& strTo, const CString& strFrom);
    void browseFolder(CString& strFolder, CString& strOther);
    // Loads an icon at its own size into a picture static, freeing the one it replaces.
    static void setPicture(CStatic& picture, UINT nIconId);
};
