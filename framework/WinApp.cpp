/*
 * Holds the application object and runs the program from start to exit. The CWinApp constructor
 * registers the object in g_pApp, so it must exist before AfxWinMain, which calls InitInstance and
 * then Run, where idle work alternates with message pumping. Settings go to an INI file or, after
 * SetRegistryKey, to the registry; the recent file list is read from there by
 * LoadStdProfileSettings and written back by ExitInstance. Document calls pass to a CDocManager
 * that exists only once a template has been added.
 */
#include "framework/WinApp.h"

#include "framework/DocManager.h"
#include "framework/Module.h"
#include "framework/Report.h"
#include "framework/TempMap.h"

#include <winsock2.h>
#include <objbase.h>
#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

// Atomic because it is not tied to one thread: an exception reported from a CWinThread can lead to
// a read of it there.
std::atomic<CWinApp*> g_pApp{nullptr};

void messageBoxReporter(LPCWSTR pszWhere, LPCWSTR pszMessage)
{
    CWinApp* pApp = g_pApp.load();
    ::MessageBoxW(nullptr, pszMessage, pApp != nullptr ? pApp->m_pszAppName.GetString() : pszWhere,
                  MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Holds only the end marker: CWinApp adds no handlers of its own, and the search goes on in
// CCmdTarget's map.
const AFX_MSGMAP_ENTRY g_appEntries[] = {{0, 0, 0, 0, nullptr}};

const wchar_t kRecentSection[] = L"Recent File List";

HWND messageBoxOwner()
{
    // GetActiveWindow sees only the calling thread's windows, so the main window stands in when
    // there is none. With neither, the box has no owner.
    HWND hWnd = ::GetActiveWindow();
    if (hWnd == nullptr && AfxGetMainWnd() != nullptr)
        hWnd = AfxGetMainWnd()->GetSafeHwnd();
    return hWnd;
}

}  // namespace

const AFX_MSGMAP CWinApp::messageMap = {&CCmdTarget::messageMap, g_appEntries};

// CCommandLineInfo

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL)
{
    // The first argument that is not a flag becomes the file to open; flags and further names are
    // ignored here.
    if (!bFlag && m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

// Construction

CWinApp::CWinApp(LPCWSTR lpszAppName)
{
    // The object is not made for a thread started by CreateThread, so it must not be deleted when
    // a thread ends.
    m_bAutoDelete = FALSE;
    g_pApp = this;
    AfxSetExceptionReporter(messageBoxReporter);
    wchar_t szModule[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString module(szModule);
    // For C:\Dir\Editor.exe the last backslash is at 6, so Mid(7) gives Editor.exe, and cutting at
    // the last dot gives Editor. Without a backslash, ReverseFind gives -1 and Mid(0) keeps the
    // whole name.
    m_pszExeName = module.Mid(module.ReverseFind(L'\\') + 1);
    int nDot = m_pszExeName.ReverseFind(L'.');
    if (nDot >= 0)
        m_pszExeName = m_pszExeName.Left(nDot);
    if (lpszAppName != nullptr)
        m_pszAppName = lpszAppName;
    else if (!m_pszAppName.LoadString(AFX_IDS_APP_TITLE))
        m_pszAppName = m_pszExeName;
    // A name without a path makes the profile functions use the Windows directory.
    m_pszProfileName = m_pszExeName + L".INI";
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    CWinApp* pThis = this;
    // Clears the registration only if it is still this object's, so an application object
    // constructed later keeps its own. The local copy is needed because a failed exchange writes
    // the current value into it.
    if (g_pApp.compare_exchange_strong(pThis, nullptr))
        AfxSetExceptionReporter(nullptr);
}

// Operations

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey)
{
    // A non-empty key switches the profile methods to HKEY_CURRENT_USER\Software\key\application
    // name\section. Call this before LoadStdProfileSettings, or the list is read from the INI file
    // and later written to the registry.
    m_pszRegistryKey = lpszRegistryKey;
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) const
{
    if (m_pszRegistryKey.IsEmpty()) {
        wchar_t szValue[4096] = {};
        ::GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault != nullptr ? lpszDefault : L"", szValue,
                                   4096, m_pszProfileName);
        return szValue;
    }
    CString key = L"Software\\" + m_pszRegistryKey + L"\\" + m_pszProfileName + L"\\" + lpszSection;
    DWORD cbValue = 0;
    // The first call asks only for the size, in bytes and with the terminator: "abc" needs (3 + 1)
    // * 2 = 8 bytes, which makes a buffer of 4 characters. A missing value or one of another type
    // gives the default.
    if (::RegGetValueW(HKEY_CURRENT_USER, key, lpszEntry, RRF_RT_REG_SZ, nullptr, nullptr, &cbValue) != ERROR_SUCCESS)
        return lpszDefault;
    CString value;
    LONG lResult = ::RegGetValueW(HKEY_CURRENT_USER, key, lpszEntry, RRF_RT_REG_SZ, nullptr,
                                  value.GetBuffer(static_cast<int>(cbValue / sizeof(wchar_t))), &cbValue);
    value.ReleaseBuffer();
    return lResult == ERROR_SUCCESS ? value : CString(lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const
{
    if (m_pszRegistryKey.IsEmpty())
        return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    CString key = L"Software\\" + m_pszRegistryKey + L"\\" + m_pszProfileName + L"\\" + lpszSection;
    DWORD dwValue = 0;
    DWORD cbValue = sizeof(dwValue);
    if (::RegGetValueW(HKEY_CURRENT_USER, key, lpszEntry, RRF_RT_REG_DWORD, nullptr, &dwValue, &cbValue) !=
        ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    // A negative number written by WriteProfileInt comes back as its unsigned bit pattern: -1 is
    // stored as 0xFFFFFFFF, and a cast to int restores it.
    return dwValue;
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue)
{
    // A null value deletes the entry in either store; ExitInstance relies on this.
    if (m_pszRegistryKey.IsEmpty())
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    CString key = L"Software\\" + m_pszRegistryKey + L"\\" + m_pszProfileName + L"\\" + lpszSection;
    if (lpszValue == nullptr)
        return ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, lpszEntry) == ERROR_SUCCESS;
    // The stored size must include the terminator, so "abc" is written as 8 bytes.
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key, lpszEntry, REG_SZ, lpszValue,
                             static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue)
{
    // An INI file holds only text, so the number goes out in decimal.
    if (m_pszRegistryKey.IsEmpty()) {
        CString value;
        value.Format(L"%d", nValue);
        return WriteProfileString(lpszSection, lpszEntry, value);
    }
    CString key = L"Software\\" + m_pszRegistryKey + L"\\" + m_pszProfileName + L"\\" + lpszSection;
    DWORD dwValue = static_cast<DWORD>(nValue);
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key, lpszEntry, REG_DWORD, &dwValue, sizeof(dwValue)) ==
           ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    for (UINT i = 1; i <= nMaxMRU; ++i) {
        CString entry;
        entry.Format(L"File%u", i);
        CString path = GetProfileString(kRecentSection, entry);
        // Empty slots are skipped, so File1 and File3 become the first two items, and ExitInstance
        // writes them back as File1 and File2.
        if (!path.IsEmpty())
            m_recentFiles.push_back(path);
    }
}

void CWinApp::AddToRecentFileList(LPCWSTR lpszPathName)
{
    auto it = std::find_if(m_recentFiles.begin(), m_recentFiles.end(),
                           [&](const CString& path) { return path.CompareNoCase(lpszPathName) == 0; });
    // Erasing the old entry before inserting moves a known path to the front instead of listing it
    // twice. Case is ignored, so the spelling passed last is the one kept.
    if (it != m_recentFiles.end())
        m_recentFiles.erase(it);
    m_recentFiles.insert(m_recentFiles.begin(), lpszPathName);
    // The oldest paths are at the end and drop out first: with a limit of 4, a fifth path pushes
    // out the last one.
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int nArgs = 0;
    LPWSTR* ppArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    // Argument 0 is the program's name. If the split failed, ppArgs is null, the loop is skipped
    // and LocalFree accepts the null.
    for (int i = 1; ppArgs != nullptr && i < nArgs; ++i) {
        LPCWSTR pszParam = ppArgs[i];
        BOOL bFlag = pszParam[0] == L'-' || pszParam[0] == L'/';
        // The argument /p arrives as p with bFlag set, and the last argument is marked as such.
        rCmdInfo.ParseParam(bFlag ? pszParam + 1 : pszParam, bFlag, i == nArgs - 1);
    }
    ::LocalFree(ppArgs);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The command route comes first so that a handler mapped to ID_FILE_NEW replaces the
        // default OnFileNew. Since neither reports an outcome here, success is judged by whether a
        // main window exists.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& rPos) const
{
    // Needs a non-null position from GetFirstDocTemplatePosition, which also means that the
    // manager exists.
    return m_pDocManager->GetNextDocTemplate(rPos);
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

// Overridables

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // Goes through all slots, not just the used ones, so that stale entries disappear: with a
    // limit of 4 and 2 files, File1 and File2 are written and File3 and File4 are deleted.
    for (UINT i = 0; i < m_nMaxMRU; ++i) {
        CString entry;
        entry.Format(L"File%u", i + 1);
        WriteProfileString(kRecentSection, entry, i < m_recentFiles.size() ? m_recentFiles[i].GetString() : nullptr);
    }
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // Idle passes go on until OnIdle returns FALSE or a message arrives. The peek leaves the
        // message in the queue for PumpMessage.
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            // With an empty queue this blocks in GetMessageW, so the program uses no processor
            // time once idle work is done.
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                // Only a message that may have changed something restarts the passes from count 0;
                // otherwise each paint or caret blink would update all command states again.
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr) {
            AfxCallWndProc(m_pMainWnd, m_pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // Asks for a second pass, so the updates run at count 0 and the temporary maps are cleared
        // at count 1, if no message comes in between.
        return TRUE;
    }
    AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return AfxPreTranslateWalk(pMsg);
}

BOOL CWinApp::PumpMessage()
{
    if (::GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    // A message that PreTranslateMessage has used up must not be dispatched as well.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    // Repeated mouse moves at one place, the caret blink and paints do not restart idle work.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // The system can post a mouse move although the pointer has not moved, so the last kind
        // and position are compared before the new ones are stored.
        BOOL bSame = pMsg->message == m_msgLastMove.message && pMsg->pt.x == m_msgLastMove.pt.x &&
                     pMsg->pt.y == m_msgLastMove.pt.y;
        m_msgLastMove = *pMsg;
        return !bSame;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

// Global functions

CWinApp* AfxGetApp()
{
    return g_pApp.load();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = g_pApp.load();
    return pApp != nullptr ? pApp->m_pMainWnd : nullptr;
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT)
{
    CWinApp* pApp = AfxGetApp();
    return ::MessageBoxW(messageBoxOwner(), lpszText, pApp != nullptr ? pApp->m_pszAppName.GetString() : nullptr,
                         nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

BOOL AfxSocketInit()
{
    // The static is initialised once, even with several threads calling, so later calls return the
    // first result and a failed start is not tried again. The cleanup is registered only after a
    // successful start, which keeps the two calls paired.
    static const BOOL s_bStarted = [] {
        WSADATA data;
        if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return FALSE;
        std::atexit([] { ::WSACleanup(); });
        return TRUE;
    }();
    return s_bStarted;
}

BOOL AfxOleInit()
{
    // A thread where OLE is already initialised counts as success too, since S_FALSE passes
    // SUCCEEDED.
    return SUCCEEDED(::OleInitialize(nullptr));
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // The main thread was not started by CreateThread, so there is no handle here for the
    // destructor to close.
    pApp->m_hThread = nullptr;
    pApp->m_nThreadID = ::GetCurrentThreadId();
    int nResult = 0;
    try {
        if (pApp->InitInstance()) {
            nResult = pApp->Run();
        } else {
            // InitInstance may have made its window before it failed, so the window is destroyed
            // before ExitInstance runs.
            if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            nResult = pApp->ExitInstance();
        }
    } catch (...) {
        AfxReportCurrentException(L"application");
        nResult = -1;
    }
    // No further idle pass will come, so the temporary objects left over are deleted here, after
    // an exception as well.
    AfxDeleteTempMaps();
    return nResult;
}
