#pragma once
// CPropertySheet and CPropertyPage over the system property sheet.
//
// A page answers the sheet's notifications: activation (OnSetActive), leaving
// (OnKillActive validates with UpdateData(TRUE)), OK and Apply (OnApply, after every page
// was validated), Cancel (OnReset). SetModified enables Apply (id 12321). A page is also
// usable on its own as a child dialog (CDialog::Create).
//
// The sheet is made from the page array that BuildPropPageArray fills; once its window exists
// and is bound to the sheet object (with its start page created) OnInitDialog runs.

#include "framework/CommonControls.h"
#include "framework/Dialog.h"

#include <prsht.h>

#include <vector>

constexpr UINT ID_APPLY_NOW = 0x3021;  // 12321

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    // Construction
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // Operations
    void SetModified(BOOL bChanged = TRUE);

    // Overridables
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // The default clears the modified flag; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    virtual void OnReset();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A page's OK and Cancel come from the sheet; the dialog manager's Enter and Esc do not
    // end the page.
    void OnOK() override;
    void OnCancel() override;

    PROPSHEETPAGEW m_psp = {};
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;

private:
    CString m_strCaption;
};

class CPropertySheet : public CWnd {
public:
    // Construction
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    // Modal in the framework's own loop; IDOK or IDCANCEL, -1 when it could not be made.
    virtual INT_PTR DoModal();
    // Modeless.
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    // Attributes
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const { return m_pages.at(static_cast<size_t>(nPage)); }
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    // The sheet's tab control; null before the sheet window exists.
    CTabCtrl* GetTabControl() const;

    // Operations
    void AddPage(CPropertyPage* pPage);
    void SetTitle(LPCWSTR lpszText);
    void EndDialog(int nEndID);

    // Overridables
    // Fills the page array of the system sheet from the pages, in order, before the sheet window
    // is made.
    virtual void BuildPropPageArray();
    // The sheet window exists, bound to this object; the default does nothing more.
    virtual BOOL OnInitDialog();

    PROPSHEETHEADERW m_psh = {};

    // Implementation: a page saw OK (IDOK) or Cancel (IDCANCEL).
    void pageEnded(int nResult) { m_nModalResult = nResult; }

private:
    HWND createSheet(HWND hWndParent);

    CString m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEW> m_pageInfo;
    INT_PTR m_nModalResult = IDCANCEL;
};
