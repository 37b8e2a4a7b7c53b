#include "shell/HelpThread.h"

#include <ddeml.h>
#include <shellapi.h>

#include <string>

#include "core/Log.h"

namespace
{
const wchar_t kClassName[] = L"CHelpThread";
const wchar_t kMethodName[] = L"OpenHelp";
constexpr DWORD kIdleTimeoutMs = 5000;
constexpr int kWindowSearchRounds = 21;
constexpr DWORD kWindowSearchPauseMs = 100;
constexpr int kTitleChars = 260;
// The reader's window shows the manual's name and its own.
const wchar_t kTitleManual[] = L"VoltaryxLite";
const wchar_t kTitleReader[] = L"Adobe Reader";

// The reader's DDE services, tried in this order, each with this topic.
struct ReaderDdeService
{
    wchar_t szService[32];
    wchar_t szTopic[32];
};
const ReaderDdeService kReaderServices[] = {
    {L"AcroviewR11", L"Control"}, {L"AcroviewR10", L"Control"}, {L"Acroview", L"Control"},
    {L"AcroviewR12", L"Control"}, {L"AcroviewR13", L"Control"}, {L"AcroviewR14", L"Control"},
    {L"AcroviewR15", L"Control"},
};

// Set by the window walk, read by the thread that walks: one help opener runs at a time.
std::atomic<bool> g_bReaderFound{false};

BOOL CALLBACK findReaderWindow(HWND hWnd, LPARAM)
{
    wchar_t szTitle[kTitleChars + 1] = {};
    GetWindowTextW(hWnd, szTitle, kTitleChars + 1);
    const std::wstring title(szTitle, wcsnlen(szTitle, kTitleChars));
    if (title.find(kTitleManual) != std::wstring::npos && title.find(kTitleReader) != std::wstring::npos)
    {
        g_bReaderFound = true;
        return FALSE;
    }
    return TRUE;
}

// The client answers no transaction of its own.
HDDEDATA CALLBACK ddeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

// Sends one command as an asynchronous execute transaction in the ANSI code page; a command
// whose data cannot be made is passed over.
void sendCommand(DWORD dwInstance, HCONV hConv, const CString& strCommand)
{
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, strCommand, -1, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return;
    std::string command(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, strCommand, -1, command.data(), nBytes, nullptr, nullptr);
    HDDEDATA hData = DdeCreateDataHandle(dwInstance, reinterpret_cast<LPBYTE>(command.data()),
                                         static_cast<DWORD>(nBytes), 0, nullptr, CF_TEXT, 0);
    if (!hData)
        return;
    DdeClientTransaction(reinterpret_cast<LPBYTE>(hData), static_cast<DWORD>(-1), hConv, nullptr, 0, XTYP_EXECUTE,
                         TIMEOUT_ASYNC, nullptr);
}

// Closes the reader's process handle when it goes out of scope, on every path.
class CProcessHandle
{
public:
    explicit CProcessHandle(HANDLE hProcess) : m_hProcess(hProcess) {}
    ~CProcessHandle()
    {
        if (m_hProcess)
            CloseHandle(m_hProcess);
    }
    CProcessHandle(const CProcessHandle&) = delete;
    CProcessHandle& operator=(const CProcessHandle&) = delete;
    HANDLE Get() const { return m_hProcess; }

private:
    HANDLE m_hProcess;
};
}  // namespace

BOOL CHelpThread::InitInstance()
{
    m_bAutoDelete = FALSE;
    return TRUE;
}

int CHelpThread::Run()
{
    OpenHelp(m_strPath, m_nPage);
    return 0;
}

CString CHelpThread::OpenCommand(const CString& strPath, int nPage)
{
    CString strCommand;
    strCommand.Format(L"[DocOpen(\"%s\")][DocGoTo(NULL,%d)]", strPath.GetString(), nPage - 1);
    return strCommand;
}

CString CHelpThread::GoToCommand(int nPage)
{
    CString strCommand;
    strCommand.Format(L"[DocGoTo(NULL,%d)]", nPage - 1);
    return strCommand;
}

void CHelpThread::OpenHelp(const CString& strPath, int nPage)
{
    SHELLEXECUTEINFOW info = {sizeof(info)};
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NO_CONSOLE;
    info.lpVerb = L"open";
    info.lpFile = strPath;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
    const CProcessHandle process(info.hProcess);
    if (nPage < 0)
        return;
    // A name with "]" would end the command early and let the rest of the name be taken as
    // commands of their own.
    if (strPath.Find(L']') >= 0)
    {
        WriteLog(eLogLevel_Error, L"Error", L"", kClassName, kMethodName, L"Manual name");
        return;
    }
    if (!process.Get() || WaitForInputIdle(process.Get(), kIdleTimeoutMs) != 0)
        return;

    const HCURSOR hPrevious = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    DWORD dwInstance = 0;
    if (DdeInitializeW(&dwInstance, ddeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    {
        WriteLog(eLogLevel_Error, L"Error", L"", kClassName, kMethodName, L"DdeInitialize");
        SetCursor(hPrevious);
        return;
    }
    waitForReaderWindow();
    if (!m_bStop)
    {
        positionReader(dwInstance, strPath, nPage);
        WriteLog(eLogLevel_Debug, L"End", L"", kClassName, kMethodName, L"Normal");
    }
    DdeUninitialize(dwInstance);
    SetCursor(hPrevious);
}

void CHelpThread::waitForReaderWindow() const
{
    g_bReaderFound = false;
    for (int nRound = 0; nRound < kWindowSearchRounds && !g_bReaderFound && !m_bStop; ++nRound)
    {
        EnumWindows(findReaderWindow, 0);
        Sleep(kWindowSearchPauseMs);
    }
}

void CHelpThread::positionReader(DWORD dwInstance, const CString& strPath, int nPage) const
{
    HCONV hConv = nullptr;
    for (const ReaderDdeService& service : kReaderServices)
    {
        if (m_bStop)
            break;
        HSZ hszService = DdeCreateStringHandleW(dwInstance, service.szService, CP_WINUNICODE);
        HSZ hszTopic = DdeCreateStringHandleW(dwInstance, service.szTopic, CP_WINUNICODE);
        hConv = DdeConnect(dwInstance, hszService, hszTopic, nullptr);
        DdeFreeStringHandle(dwInstance, hszService);
        DdeFreeStringHandle(dwInstance, hszTopic);
        if (hConv)
            break;
        DdeGetLastError(dwInstance);
    }
    if (!hConv)
        return;
    if (!m_bStop)
    {
        sendCommand(dwInstance, hConv, OpenCommand(strPath, nPage));
        sendCommand(dwInstance, hConv, GoToCommand(nPage));
    }
    DdeDisconnect(hConv);
}
