// A stand-in for the system's PDF reader in the help tests, registered for ".pdf" in the test
// prefix: it shows a window titled "<file name> - Adobe Reader", offers the DDE service named by
// VX_READER_SERVICE (AcroviewR11 without it) with the topic "Control", and appends to the file
// named by VX_READER_LOG one line per file it was started with ("open <path>") and per command it
// was sent ("exec <command>"), each after its process id. It ends when its window is closed, and
// by itself after a minute.
#include <windows.h>
#include <ddeml.h>
#include <shellapi.h>

#include <string>

namespace
{
constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 60000;
DWORD g_dwInstance = 0;

std::wstring environment(LPCWSTR pszName, LPCWSTR pszDefault)
{
    wchar_t szValue[MAX_PATH] = {};
    const DWORD dwLength = GetEnvironmentVariableW(pszName, szValue, MAX_PATH);
    return dwLength > 0 && dwLength < MAX_PATH ? szValue : pszDefault;
}

void record(const std::string& line)
{
    const std::wstring log = environment(L"VX_READER_LOG", L"reader.log");
    HANDLE hFile = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    const std::string text = std::to_string(GetCurrentProcessId()) + " " + line + "\n";
    DWORD dwWritten = 0;
    WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &dwWritten, nullptr);
    CloseHandle(hFile);
}

std::string ansi(const std::wstring& text)
{
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(nBytes > 0 ? nBytes - 1 : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), nBytes, nullptr, nullptr);
    return bytes;
}

HDDEDATA CALLBACK ddeCallback(UINT uType, UINT, HCONV, HSZ hszTopic, HSZ, HDDEDATA hData, ULONG_PTR, ULONG_PTR)
{
    if (uType == XTYP_CONNECT)
    {
        wchar_t szTopic[32] = {};
        DdeQueryStringW(g_dwInstance, hszTopic, szTopic, 32, CP_WINUNICODE);
        return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(lstrcmpiW(szTopic, L"Control") == 0));
    }
    if (uType == XTYP_EXECUTE)
    {
        const DWORD dwSize = DdeGetData(hData, nullptr, 0, 0);
        std::string command(dwSize, '\0');
        DdeGetData(hData, reinterpret_cast<LPBYTE>(command.data()), dwSize, 0);
        // The system may hand a command sent in the ANSI code page to a Unicode server as UTF-16.
        if (command.size() >= 2 && command[1] == '\0')
            command = ansi(std::wstring(reinterpret_cast<const wchar_t*>(command.data()), command.size() / 2).c_str());
        command.resize(strnlen(command.c_str(), command.size()));
        record("exec " + command);
        return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(DDE_FACK));
    }
    return nullptr;
}

LRESULT CALLBACK windowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kLifetimeTimer)
        DestroyWindow(hWnd);
    else if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(hWnd, message, wParam, lParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    int nArgs = 0;
    LPWSTR* ppArgs = CommandLineToArgvW(GetCommandLineW(), &nArgs);
    const std::wstring path = nArgs > 1 ? ppArgs[1] : L"";
    LocalFree(ppArgs);
    record("open " + ansi(path));

    if (DdeInitializeW(&g_dwInstance, ddeCallback, APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_POKES |
                                                       CBF_FAIL_REQUESTS | CBF_SKIP_ALLNOTIFICATIONS, 0) !=
        DMLERR_NO_ERROR)
        return 1;
    const std::wstring service = environment(L"VX_READER_SERVICE", L"AcroviewR11");
    HSZ hszService = DdeCreateStringHandleW(g_dwInstance, service.c_str(), CP_WINUNICODE);
    DdeNameService(g_dwInstance, hszService, nullptr, DNS_REGISTER);

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = hInstance;
    windowClass.lpszClassName = L"VxPdfReaderStandIn";
    RegisterClassW(&windowClass);
    const size_t nSlash = path.find_last_of(L"\\/");
    const std::wstring title = (nSlash == std::wstring::npos ? path : path.substr(nSlash + 1)) + L" - Adobe Reader";
    HWND hWnd = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 320, 200,
                                nullptr, nullptr, hInstance, nullptr);
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    SetTimer(hWnd, kLifetimeTimer, kLifetimeMs, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DdeNameService(g_dwInstance, hszService, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(g_dwInstance, hszService);
    DdeUninitialize(g_dwInstance);
    return 0;
}
