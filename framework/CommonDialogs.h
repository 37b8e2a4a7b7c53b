#pragma once
// The system's file, colour and folder dialogs.

#include "framework/Wnd.h"

#include <commdlg.h>

class CFileDialog {
public:
    // lpszFilter is "Text (*.txt)|*.txt|All (*.*)|*.*||": pairs of label and pattern.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    CString GetPathName() const { return m_szFile; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAMEW m_ofn = {};

    // The filter in the system's form: each '|' becomes a terminator.
    static std::wstring FilterFromBars(LPCWSTR lpszFilter);

private:
    BOOL m_bOpenFileDialog;
    std::wstring m_strFilter;
    CString m_strDefExt;
    wchar_t m_szFile[MAX_PATH * 4] = {};
    wchar_t m_szFileTitle[MAX_PATH] = {};
};

class CColorDialog {
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;
    virtual ~CColorDialog() = default;

    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

    CHOOSECOLORW m_cc = {};
    // The sixteen custom colours, shared by all colour dialogs of the process.
    static COLORREF* GetSavedCustomColors();
};

// The shell's folder browser (file-system folders only). strFolder is the starting
// selection and receives the chosen folder; FALSE when cancelled.
BOOL AfxBrowseForFolder(CWnd* pOwner, LPCWSTR lpszTitle, CString& strFolder);
