// The demo start dialog: at start-up in demo mode it shows one large button per demo package of
// the demo folder; a click ends it with OK and names the chosen recording, whose working files the
// simulator then replays. Exit cancels, which ends the program. In authoring mode (demo flag 9)
// it also offers the demo edit dialog. Its help icon opens the demo manual and the language menu.
//
// Opening it unpacks every package of the folder into numbered working files ("~$demodata<N>"
// with .fdt, .ini and .ico); they stay for the simulator and are deleted at the program's exit.
#pragma once

#include <map>
#include <vector>

#include "controls/ListCtrlDemo.h"
#include "controls/StaticHelp.h"
#include "core/DemoEntry.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"

class CDemoPackageReader;

class CDemoStartDlg : public CDialog
{
public:
    // Construction: nStartDemo is the demo flag's value; 9 is the authoring mode.
    explicit CDemoStartDlg(int nStartDemo);
    ~CDemoStartDlg() override;

    // Operations
    // Deletes the working files of the demo folder (names from "~$demodata"); failures are
    // ignored.
    static void DeleteWorkingFiles(const CString& strFolder);
    // Unpacks every package of the folder into working files and fills the list with their
    // entries in ascending text number. A package that cannot be read whole is skipped; the next
    // one takes its ordinal. A folder without packages leaves the list as it was.
    static void scanDemoFolder(const CString& strFolder, std::vector<DemoEntry>& entries);
    // Unpacks one package with ordinal nOrdinal into its working files and fills the entry;
    // false, with the ordinal's working files deleted, when the package is cut or damaged or its
    // working archive cannot be written.
    static bool unpackPackage(const CString& strFolder, int nOrdinal, const CString& strPackage, DemoEntry& entry);
    // The working file of an ordinal with the extension ("fdt", "ini" or "ico").
    static CString WorkingFile(const CString& strFolder, int nOrdinal, LPCWSTR pszExtension);

    // Overridables
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter: OK with the chosen row, but only when there is a recording to choose.
    void OnOK() override;

    int m_nStartDemo;
    CFont m_font;            // the entry buttons' large font
    int m_nSelectItem = 0;   // the chosen row; read by the simulator start after OK
    std::vector<DemoEntry> m_vecEntry;
    std::map<int, CString> m_mapMenuText;
    CListCtrlDemo m_listDemo;
    CStaticHelp m_staticHelp;
    CStatic m_staticPicture;

    DECLARE_MESSAGE_MAP()

    // Implementation
    void DoDataExchange(CDataExchange* pDX) override;
    // Rebuilds the rows (and the working files) from the demo folder.
    void refreshList();
    // The help menu's texts, the Exit button's and, after opening, the row buttons'.
    void updateLanguageTexts(bool bOpening);
    // Authoring: the demo edit dialog; unless it was cancelled the list shows the folder anew.
    void OnBnClickedButtonEdit();
    void OnDemoManual();
    void OnChangeLanguage(UINT nId);

private:
    static void extractRecordBlock(CDemoPackageReader& reader, const CString& strFile);
    // Copies a file block to strFile; a file that cannot be created is passed over, so that the
    // next block is read from its place.
    static void extractFileBlock(CDemoPackageReader& reader, const CString& strFile);
    static void loadEntryIcon(DemoEntry& entry, const CString& strIconFile);
    // Destroys the entries' icons and empties the list.
    void releaseEntries();
    CString demoFolder() const;
};
