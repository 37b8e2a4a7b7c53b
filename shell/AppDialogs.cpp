// The application's small dialogs and checks that pages and dialogs share: the folder chooser,
// the save dialog of CSV files and whether the instruments' USB driver is installed.
#include "shell/VoltaryxApp.h"

#include <shlobj.h>

#include "core/Types.h"
#include "framework/CommonDialogs.h"

namespace
{
// The folder chooser's texts in the current language, read by its callback.
CString g_strBrowseTitle;
CString g_strBrowseOk;
CString g_strBrowseCancel;

constexpr int kBrowsePromptText = 270;  // FILE
constexpr int kBrowseTitleText = 269;   // FILE
constexpr int kOkText = 295;            // BUTTON
constexpr int kCancelText = 296;        // BUTTON
const wchar_t kUsbCheckLibrary[] = L"CheckZQTUSB.DLL";
const char kUsbCheckExport[] = "CheckZQTUSBDevice";
constexpr int kUsbDevicePresent = 1;

using USB_CHECK_FN = int(__cdecl*)();

// lpData is the lParam of BROWSEINFOW, here the buffer with the starting folder. The texts come
// from globals because that single parameter is already taken.
int CALLBACK BrowseCallbackProc(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED)
    {
        // TRUE says that lpData is a path string; FALSE would announce an item list.
        SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, lpData);
        SetDlgItemTextW(hWnd, IDOK, g_strBrowseOk);
        SetDlgItemTextW(hWnd, IDCANCEL, g_strBrowseCancel);
        SetWindowTextW(hWnd, g_strBrowseTitle);
    }
    return 0;
}
}

// An empty strPath starts the chooser in the user's documents folder. strPath changes only when a
// folder with a file-system path was chosen; otherwise the result is false and it stays as it was.
bool CVoltaryxApp::BrowseFolder(HWND hOwner, CString& strPath)
{
    wchar_t szFolder[MAX_PATH] = {};
    LPITEMIDLIST pidlDocuments = nullptr;
    if (strPath.IsEmpty())
    {
        if (SUCCEEDED(SHGetSpecialFolderLocation(hOwner, CSIDL_PERSONAL, &pidlDocuments)))
            SHGetPathFromIDListW(pidlDocuments, szFolder);
    }
    else
    {
        lstrcpynW(szFolder, strPath, MAX_PATH);
    }
    const CString strPrompt = m_ConfigData.GetLanguageText(eLanguageGroup_File, kBrowsePromptText);
    g_strBrowseTitle = m_ConfigData.GetLanguageText(eLanguageGroup_File, kBrowseTitleText);
    g_strBrowseOk = m_ConfigData.GetLanguageText(eLanguageGroup_Button, kOkText);
    g_strBrowseCancel = m_ConfigData.GetLanguageText(eLanguageGroup_Button, kCancelText);

    BROWSEINFOW info = {};
    info.hwndOwner = hOwner;
    info.pszDisplayName = szFolder;
    info.lpszTitle = strPrompt;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallbackProc;
    info.lParam = reinterpret_cast<LPARAM>(szFolder);
    LPITEMIDLIST pidlChosen = SHBrowseForFolderW(&info);
    bool bChosen = false;
    if (pidlChosen)
    {
        // The chooser itself puts only the display name into szFolder, so the full path is taken
        // from the item list.
        bChosen = SHGetPathFromIDListW(pidlChosen, szFolder) != FALSE;
        CoTaskMemFree(pidlChosen);
        if (bChosen)
            strPath = szFolder;
    }
    // Still null when strPath named the starting folder; CoTaskMemFree accepts null.
    CoTaskMemFree(pidlDocuments);
    return bChosen;
}

bool CVoltaryxApp::SelectCsvSaveFile(const CString& strInitialFolder, CString& strPath)
{
    CFileDialog dialog(FALSE, L"csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       L"CSV(*.csv)|*.csv|All Files (*.*)|*.*||", nullptr);
    dialog.m_ofn.Flags |= OFN_EXPLORER;
    // Only a pointer is stored, so strInitialFolder must stay unchanged until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = strInitialFolder;
    if (dialog.DoModal() != IDOK)
        return false;
    strPath = dialog.GetPathName();
    return true;
}

// False also covers a check that could not be made: no usable module path, no library or no
// export. Only the result 1 counts as present.
bool IsZQTUSBDevicePresent()
{
    // Only the library beside the program: a bare name would let the current folder or the
    // search path supply another one.
    wchar_t szModule[MAX_PATH] = {};
    const DWORD dwLength = GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    // A path cut to the buffer returns MAX_PATH itself, so at most 259 characters are accepted.
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return false;
    CString strLibrary(szModule);
    // The + 1 keeps the backslash: for C:\App\Prog.exe it is found at index 6, and Left(7) gives
    // C:\App\.
    strLibrary = strLibrary.Left(strLibrary.ReverseFind(L'\\') + 1) + kUsbCheckLibrary;
    // With this flag the library's own dependencies are searched for in its folder first, which
    // requires the full path built above.
    HMODULE hLibrary = LoadLibraryExW(strLibrary, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!hLibrary)
        return false;
    auto pfnCheck = reinterpret_cast<USB_CHECK_FN>(GetProcAddress(hLibrary, kUsbCheckExport));
    const bool bPresent = pfnCheck && pfnCheck() == kUsbDevicePresent;
    FreeLibrary(hLibrary);
    return bPresent;
}
