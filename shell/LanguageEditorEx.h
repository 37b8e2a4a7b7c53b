// The language editor: a modeless, resizable dialog listing every text of the program (number,
// section, key name, English original, current text), whose current texts are edited in place,
// searched and sorted, and saved to a language file, after which the program shows the edited
// language. The language files that ship with the program are never overwritten: edits to one
// of them are saved under a new name.
#pragma once

#include <vector>

#include "controls/ListCtrlEx.h"
#include "core/LanguageTable.h"
#include "framework/Dialog.h"

class CConfigData;

// One text key as the editor shows it.
struct LanguageRow
{
    enum Column
    {
        eNo,
        eSection,
        eComment,
        eOriginal,
        eCurrent,
        eColumnCount
    };
    LanguageTextKey m_nKey = 0;
    UINT m_nPosition = 0;  // place in the key table, counted from 0
    CString m_strText[eColumnCount];
};

// The rows of every key of the key table but the SYSTEM group's, in table order, with the
// store's current texts.
std::vector<LanguageRow> BuildLanguageRows(CConfigData& config);
// Sorts stably by a column: No by position, the others by their texts code unit by code unit.
void SortLanguageRows(std::vector<LanguageRow>& rows, int nColumn, bool bDescending);

class CLanguageEditorEx : public CDialog
{
public:
    // Construction: pParent is the window that owns the editor (the assistant pane).
    explicit CLanguageEditorEx(CWnd* pParent);
    ~CLanguageEditorEx() override;

    // Creates the dialog modeless.
    BOOL Create();
    // The dialog's texts in the current language; with bRefill also the list anew.
    void setTexts(bool bRefill);

    // Overridables
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    CWnd* m_pParent;
    UINT m_nIDD;
    int m_bModified = 0;
    std::vector<CString> m_vecColumnTitle;
    std::vector<UINT> m_vecAnchor;
    CSize m_sizeMin{0, 0};
    CSize m_sizeLast{0, 0};
    std::vector<LanguageRow> m_listRows;
    HICON m_hIcon = nullptr;
    CListCtrlEx m_wndList;
    CString m_strSearch;

    // The sort state; one editor at a time.
    static int g_nLangSortColumn;
    static bool g_bLangSortDescending;

    DECLARE_MESSAGE_MAP()

    // Implementation
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the controls; Apply only with unsaved edits, Search only with a search text.
    void updateControls();
    void fillList();
    void showRows();
    void selectRow(int nRow);
    // The edited texts into the store's text map (keys the map lacks are not added).
    void applyEdits();
    // Writes the store's texts to the current language file; message 513 when it refuses.
    bool saveCurrent();
    // After a save or a load: the editor and the program in the current language, nothing
    // left unsaved.
    void languageChanged();
    // Apply's work, shared with OK; false when nothing was saved.
    bool applyChanges();
    // The chosen file; false when the user cancelled.
    bool chooseLanguageFile(BOOL bOpen, CString& strPath);
    // The current language's entry in the language list, or null.
    const struct LanguageInfo* currentLanguage();

    void OnLoad();
    bool OnSaveAs();
    void OnSaveAsButton();
    void OnApply();
    void OnSearch();
    void OnSearchChange();
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnLabelEditEnd(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
};
