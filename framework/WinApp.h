#pragma once
// CWinApp: the one application object. Its constructor registers it (AfxGetApp) and makes
// exceptions caught at entry points from Windows show in a message box; AfxWinMain (the
// program's wWinMain) runs InitInstance, then Run (the message loop) or, when
// InitInstance fails, ExitInstance.
//
// The message loop's pre-translate walk offers each message to the permanent windows from
// its target up the parents (AfxPreTranslateWalk); idle processing with count 0 asks every
// window of the main window for its command-UI update (WM_IDLEUPDATECMDUI), later counts
// delete the temporary wrappers.

#include "framework/FrameworkIds.h"
#include "framework/Position.h"
#include "framework/Thread.h"
#include "framework/Wnd.h"

#include <vector>

class CDocManager;
class CDocTemplate;
class CDocument;

// The string resource that names the application.
constexpr UINT AFX_IDS_APP_TITLE = 128;

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;
    // One argument: bFlag when it began with '-' or '/' (removed); bLast for the last one.
    // The first plain argument is a file to open.
    virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp : public CWinThread, public CCmdTarget {
public:
    // Construction: a null name takes string resource 128, else the executable name.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Operations: settings under HKEY_CURRENT_USER\Software\<key>\<application> once
    // SetRegistryKey was called, else in the profile file <exe name>.ini.
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr) const;
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
    // Reads the recent-file list ("Recent File List", "File1".. "File<n>"); ExitInstance
    // writes it back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Puts a path first in the recent-file list (once, within the loaded size).
    void AddToRecentFileList(LPCWSTR lpszPathName);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FileNew routes ID_FILE_NEW through the command map (OnFileNew when no row takes it)
    // and succeeds when a main window exists afterwards; FileOpen opens the file as
    // OpenDocumentFile does and succeeds when it opened; FileNothing succeeds.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Documents (framework/DocManager.h). Templates are walked in the order they were added;
    // the application owns them from AddDocTemplate on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& rPos) const;
    // A document already open under the path is activated; otherwise the template whose
    // filter extension matches (else the first) opens it. Null on failure (reported).
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    void CloseAllDocuments(BOOL bEndSession);
    // Standard command handlers, for ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew) and
    // ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen) rows of the application's map.
    void OnFileNew();
    void OnFileOpen();

    // Overridables
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    // TRUE to be called again before the next message.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // One message: FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL IsIdleMessage(MSG* pMsg);

    CString m_pszAppName;
    CString m_pszExeName;
    CString m_pszRegistryKey;
    CString m_pszProfileName;
    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    std::vector<CString> m_recentFiles;
    // Made by the first AddDocTemplate; deleted with the application.
    CDocManager* m_pDocManager = nullptr;

    static const AFX_MSGMAP messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

private:
    UINT m_nMaxMRU = 0;
    MSG m_msgLastMove = {};
};

CWinApp* AfxGetApp();
// The application's main window, from any thread (only post or send to it off its thread).
CWnd* AfxGetMainWnd();
// Caption: the application name. Owner: the active window of this thread, else the main window.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Windows Sockets 2.2 for the process (cleaned up at exit); FALSE on failure.
BOOL AfxSocketInit();
// COM/OLE on this thread; FALSE on failure.
BOOL AfxOleInit();
// The body of the program's entry point.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
