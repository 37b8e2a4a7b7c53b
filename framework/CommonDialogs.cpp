/*
 * Runs the system's file, color and folder dialogs. The file and color classes fill a Win32
 * structure in their constructor; DoModal supplies an owner window if none was given and shows the
 * dialog, and the results are then read from the same object. m_ofn points into the object's own
 * buffers and strings, so these must stay in place until the dialog has closed. AfxBrowseForFolder
 * does its work in a single call, with strFolder as both start folder and result.
 */
#include "framework/CommonDialogs.h"

#include "framework/Dialog.h"

#include <shlobj.h>

// CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt)
{
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFile));
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    // With a null lpstrDefExt the dialog adds no extension to a name typed without one.
    if (lpszDefExt != nullptr)
        m_ofn.lpstrDefExt = m_strDefExt;
    if (lpszFileName != nullptr)
        ::lstrcpynW(m_szFile, lpszFileName, static_cast<int>(std::size(m_szFile)));
    if (lpszFilter != nullptr) {
        m_strFilter = FilterFromBars(lpszFilter);
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

// Builds the list of null-terminated strings that OPENFILENAME takes, in pairs of description and
// pattern: "Text|*.txt||" gives Text and *.txt.
std::wstring CFileDialog::FilterFromBars(LPCWSTR lpszFilter)
{
    std::wstring filter(lpszFilter);
    for (wchar_t& ch : filter) {
        if (ch == L'|')
            ch = L'\0';
    }
    // The list ends with two terminators even when the text lacks the final "||".
    filter.append(2, L'\0');
    return filter;
}

INT_PTR CFileDialog::DoModal()
{
    if (m_ofn.hwndOwner == nullptr)
        m_ofn.hwndOwner = AfxGetModalOwner(nullptr);
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // A dialog that fails gives IDCANCEL too, for example when the chosen path doesn't fit
    // m_szFile.
    return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // Without a backslash ReverseFind gives -1, so Mid(0) keeps the whole text.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind(L'.');
    return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

// Only the last dot counts: report.v2.txt has the title report.v2 and the extension txt.
CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind(L'.');
    return nDot >= 0 ? name.Left(nDot) : name;
}

// CColorDialog

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    m_cc.rgbResult = clrInit;
    // Without CC_RGBINIT the dialog starts at black, so a clrInit of 0 needs no flag.
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = GetSavedCustomColors();
}

// The dialog writes the user's changes into this array, so the 16 custom colors are shared by the
// CColorDialog objects and last until the process ends.
COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF s_colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return s_colors;
}

INT_PTR CColorDialog::DoModal()
{
    if (m_cc.hwndOwner == nullptr)
        m_cc.hwndOwner = AfxGetModalOwner(nullptr);
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

// Folder browser

namespace {

int CALLBACK browseCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // The start folder can be selected only once the dialog is initialized; TRUE says that lpData
    // is a path, not an item id list.
    if (uMsg == BFFM_INITIALIZED && lpData != 0)
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, lpData);
    return 0;
}

}  // namespace

BOOL AfxBrowseForFolder(CWnd* pOwner, LPCWSTR lpszTitle, CString& strFolder)
{
    wchar_t szDisplay[MAX_PATH] = {};
    BROWSEINFOW bi = {};
    bi.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : AfxGetModalOwner(nullptr);
    bi.pszDisplayName = szDisplay;
    bi.lpszTitle = lpszTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = browseCallback;
    bi.lParam = strFolder.IsEmpty() ? 0 : reinterpret_cast<LPARAM>(strFolder.GetString());
    LPITEMIDLIST pidl = ::SHBrowseForFolderW(&bi);
    if (pidl == nullptr)
        return FALSE;
    wchar_t szPath[MAX_PATH] = {};
    BOOL bResult = ::SHGetPathFromIDListW(pidl, szPath);
    ::CoTaskMemFree(pidl);
    // After a cancel or a failed conversion strFolder keeps its old value.
    if (bResult)
        strFolder = szPath;
    return bResult;
}
