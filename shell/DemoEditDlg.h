// The authoring dialog of demo mode: lists the demo packages of the demo folder, takes new
// entries (a recorded measurement archive with its settings copy, an icon, a text, an alignment,
// a model and an instrument count) and removes entries; OK writes the listed entries' packages.
// The folder changes only at OK, and only as the list says: a package that no entry names any
// more is deleted, the package of an entry whose sources are missing stays as it is, and each
// package is written whole under a temporary name before it replaces the old one.
#pragma once

#include <vector>

#include "controls/IconButton.h"
#include "controls/ListCtrlEx.h"
#include "core/DemoEntry.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"

class CDemoEditDlg : public CDialog
{
public:
    // Construction
    explicit CDemoEditDlg(CWnd* pParent = nullptr);

    // Operations
    // Without bDelete: fills the list with the headers of the folder's packages, in ascending
    // text number (a folder without packages leaves the list as it was). With bDelete: deletes
    // every package of the folder that no entry of the list names.
    static void scanPackages(const CString& strFolder, std::vector<DemoEntry>& entries, bool bDelete);
    // The package file of a typed output name: ".demo" added unless the name ends in it in any
    // letter case. Empty when the name holds a character that would lead out of the demo folder
    // or is no file name (\ / : * ? " < > |).
    static CString PackageNameOf(const CString& strOutputName);

    // Overridables
    BOOL OnInitDialog() override;

    std::vector<DemoEntry> m_vecEntry;
    CIconButton m_btnAdd;
    CIconButton m_btnDelete;
    CIconButton m_btnUp;    // hidden, no function
    CIconButton m_btnDown;  // hidden, no function
    CListCtrlEx m_listEntry;
    CString m_strDataFile;
    CString m_strIconFile;
    CComboBox m_comboText;
    CComboBox m_comboFormat;
    CComboBox m_comboEquipmentNumber;
    CComboBox m_comboEquipment;
    CString m_strOutputName;

    DECLARE_MESSAGE_MAP()

    // Implementation
    void DoDataExchange(CDataExchange* pDX) override;
    void initializeList();
    // Shows the entries; a row whose sources are missing is dark red, and each kind of missing
    // source is reported once.
    void refreshList();
    // Add only with a text to take.
    void updateAddButton();
    // A source file chosen in the file dialog into one of the two path members.
    void chooseSourceFile(LPCWSTR pszFilter, LPCWSTR pszExtension, CString& strMember);
    void OnBnClickedButtonSelectData();
    void OnBnClickedButtonSelectIcon();
    void OnBnClickedButtonAdd();
    void OnBnClickedButtonDelete();
    void OnBnClickedOk();
    void OnLvnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTextChanged();
};
