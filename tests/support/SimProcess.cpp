/*
 * Runs at most one simulator process per object. Launch makes a message-only window and passes its
 * handle on the command line; the simulator's message to that window brings back its own window
 * handle, which WaitForNotice stores and Stop needs for WM_CLOSE. The notice window belongs to the
 * thread that called Launch, so WaitForNotice must run on that thread.
 */
#include "tests/support/SimProcess.h"

#include "simulator/SimApp.h"

namespace {

constexpr DWORD kPortBusyExitCode = 3;
constexpr DWORD kPortBusyWaitMs = 60000;
constexpr DWORD kPortBusyPauseMs = 500;
constexpr DWORD kCloseWaitMs = 10000;
constexpr UINT kTerminatedExitCode = 99;

std::wstring testFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD dwLength = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring strPath(path, dwLength);
    // The separator is kept: C:\t\a.exe gives C:\t\.
    return strPath.substr(0, strPath.find_last_of(L"\\/") + 1);
}

} // namespace

bool SimProcess::Start(LPCWSTR pszModel, int nCount, const std::wstring& strSwitches)
{
    std::wstring strLine = std::wstring(L"/EQ:") + pszModel + L" /EQCOUNT:" + std::to_wstring(nCount) + L" /HWD:{HWD}";
    if (!strSwitches.empty()) strLine += L" " + strSwitches;
    // The minute is checked only between tries, so a try begun just before it ends still gets its
    // full wait.
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < kPortBusyWaitMs; Sleep(kPortBusyPauseMs)) {
        if (!Launch(strLine)) return false;
        if (WaitForNotice()) return true;
        if (Stop() != kPortBusyExitCode) return false;
    }
    return false;
}

bool SimProcess::Launch(std::wstring strSwitches)
{
    Stop();
    m_hNotice = CreateWindowExW(0, L"STATIC", L"notice", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    wchar_t handle[16];
    // Window handles carry no more than 32 significant bits, so eight hex digits hold one in a
    // 64-bit program too.
    wsprintfW(handle, L"%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(m_hNotice)));
    if (const size_t at = strSwitches.find(L"{HWD}"); at != std::wstring::npos) strSwitches.replace(at, 5, handle);
    const std::wstring strExe = testFolder() + L"VQSim.exe";
    // CreateProcessW may write into the command line, so it needs a modifiable string.
    std::wstring strCommandLine = L"\"" + strExe + L"\" " + strSwitches;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(strExe.c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &m_process) != 0;
}

HWND SimProcess::WaitForNotice(DWORD dwTimeoutMs)
{
    for (const DWORD dwStart = GetTickCount(); !m_hSim && GetTickCount() - dwStart < dwTimeoutMs;) {
        MSG message;
        while (PeekMessageW(&message, m_hNotice, 0, 0, PM_REMOVE))
            if (message.message == vqsim::kStartDemoMessage) m_hSim = reinterpret_cast<HWND>(message.lParam);
        // The wait of up to 10 ms paces the polling and notices a process that ended without a
        // notice.
        if (!m_hSim && WaitForSingleObject(m_process.hProcess, 10) == WAIT_OBJECT_0) break;
    }
    return m_hSim;
}

DWORD SimProcess::Stop()
{
    if (m_hSim) PostMessageW(m_hSim, WM_CLOSE, 0, 0);
    m_hSim = nullptr;
    if (m_process.hProcess) {
        // Without a notice no WM_CLOSE went out; the process then has this time to end by itself.
        if (WaitForSingleObject(m_process.hProcess, kCloseWaitMs) != WAIT_OBJECT_0) {
            TerminateProcess(m_process.hProcess, kTerminatedExitCode);
            // TerminateProcess returns before the process is gone, and the exit code is final only
            // afterwards.
            WaitForSingleObject(m_process.hProcess, kCloseWaitMs);
        }
        GetExitCodeProcess(m_process.hProcess, &m_dwExitCode);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
        m_process = {};
    }
    if (m_hNotice) DestroyWindow(m_hNotice);
    m_hNotice = nullptr;
    return m_dwExitCode;
}
