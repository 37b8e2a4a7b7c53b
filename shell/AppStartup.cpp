// Start-up of the application object.
#include "shell/VoltaryxApp.h"

#include <commctrl.h>

#include "core/Log.h"
#include "core/Types.h"
#include "resources/resource.h"
#include "shell/MainFrame.h"

namespace
{
const wchar_t kClassName[] = L"CVoltaryxApp";
const wchar_t kBannerRule[] = L"==================================================";
// Every common control class, up to the internet classes.
constexpr DWORD kAllControlClasses = 0xFF;
constexpr UINT kRecentFiles = 4;

// The value is passed as an int, so pszFormat must hold one %d and no other conversion.
void writeBanner(LPCWSTR pszFormat, int nValue)
{
    CString strLine;
    strLine.Format(pszFormat, nValue);
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"initializeAppl", strLine);
}
}

BOOL CVoltaryxApp::InitInstance()
{
    if (!m_Instance.Acquire(m_pszExeName))
    {
        if (HWND hRunning = CSingleInstance::FindMarkedWindow(m_pszExeName))
            CSingleInstance::Activate(hRunning);
        // Makes closeApplication return before it saves settings or ends the log, which belong to
        // the running instance.
        m_bPrimaryInstance = 0;
        return FALSE;
    }

    INITCOMMONCONTROLSEX controls = {sizeof(controls), kAllControlClasses};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    if (!AfxSocketInit())
    {
        AfxMessageBox(IDS_SOCKETS_INIT_FAILED);
        return FALSE;
    }
    if (!AfxOleInit())
    {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(kRecentFiles);

    // Only the Connect template exists when the shell command runs, so a new document opens that
    // step without the framework asking which type to create.
    if (!registerDocTemplates(true))
        return FALSE;
    initializeAppl();

    CMainFrame* pFrame = new CMainFrame;
    // A frame that fails to load deletes itself.
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pFrame;
    m_hMainWnd = pFrame->GetSafeHwnd();
    // A later start looks for this mark under the same executable name to bring the window
    // forward.
    CSingleInstance::Mark(pFrame->GetSafeHwnd(), m_pszExeName);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // The remaining templates follow once the start document is open.
    if (!registerDocTemplates(false))
        return FALSE;
    CloseOtherGraphView(eAssistStep_Connect);

    m_nCmdShow = SW_SHOWMAXIMIZED;
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pFrame->UpdateWindow();
    CString strTitle;
    strTitle.LoadString(IDR_MAINFRAME);
    pFrame->SetWindowText(strTitle);
    // The frame exists now, so FALSE carries the refresh on to its command texts, the view of the
    // current step and a full repaint.
    UpdateLanguageText(FALSE);
    return TRUE;
}

void CVoltaryxApp::initializeAppl()
{
    // GetVersionExW fails unless the structure's size is set first.
    m_OSVersionInfo.dwOSVersionInfoSize = sizeof(m_OSVersionInfo);
    GetVersionExW(&m_OSVersionInfo);

    m_ConfigData.InitializePath();
    m_ConfigData.LoadSystem();
    // From here on closeApplication disconnects the instruments and saves the settings; before
    // this point it must not, as the paths may be empty.
    m_bConfigLoaded = true;

    // Level and path are loaded settings, so the log can open only after LoadSystem.
    InitializeLog(m_ConfigData.m_nLogLevel, m_ConfigData.m_strLogPath);
    WriteLog(eLogLevel_Information, L"Start", L"", kClassName, L"initializeAppl", L"Voltaryx");
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"initializeAppl", kBannerRule);
    writeBanner(L"= OS Version[%d]", static_cast<int>(m_OSVersionInfo.dwMajorVersion));
    writeBanner(L"= CreateBinaryData[%d]", m_ConfigData.m_bCreateBinary);
    writeBanner(L"= StartDemo[%d]", m_ConfigData.m_bStartDemo);
    writeBanner(L"= MeasureWarningRange[%d]", m_ConfigData.m_nWarningRange);
    writeBanner(L"= MeasureWarningMessage[%d]", m_ConfigData.m_bWarningMessage);
    writeBanner(L"= MeasureWarningMaskCount[%d]", m_ConfigData.m_nWarningMask);
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"ReadConfigData", kBannerRule);

    // TRUE ends the refresh after the base class's part, before any window is touched, as the
    // frame is created later.
    UpdateLanguageText(TRUE);
}
