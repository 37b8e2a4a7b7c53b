/*
 * Runs the simulator program for the tests: it launches the executable from the test program's own
 * folder, learns its window handle and ends it again. startOnce passes the handle of a
 * message-only window on the command line and waits for the message that brings the simulator's
 * window back in lParam. Start repeats this while the port is busy. Stop clears the handles it has
 * released, so it may run twice or after a failed attempt.
 */
#include "SimProcess.h"

#include "core/Types.h"
#include "simulator/SimApp.h"

bool SimProcess::Start(LPCWSTR pszModel)
{
    // Another test program may hold the port for a while: the simulator then ends with code 3.
    constexpr DWORD kPortBusy = 3;
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 60000; Sleep(500)) {
        if (startOnce(pszModel)) return true;
        DWORD dwExit = 0;
        // The exit code has to be read before Stop closes the handle. A simulator that still runs
        // yields STILL_ACTIVE (259), not 3, so a timeout is not retried.
        const bool bBusy = m_process.hProcess && GetExitCodeProcess(m_process.hProcess, &dwExit) && dwExit == kPortBusy;
        Stop();
        if (!bBusy) return false;
    }
    return false;
}

bool SimProcess::startOnce(LPCWSTR pszModel)
{
    m_hNotice = CreateWindowExW(0, L"STATIC", L"notice", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString strExe = path;
    strExe = strExe.Left(strExe.ReverseFind(L'\\') + 1) + L"VQSim.exe";
    CString strCommandLine;
    strCommandLine.Format(L"\"%s\" /EQ:%s /HWD:%08X", strExe.GetString(), pszModel,
                          static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(m_hNotice)));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(strExe, strCommandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_process))
        return false;
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 15000;) {
        MSG message;
        while (PeekMessageW(&message, m_hNotice, 0, 0, PM_REMOVE))
            if (message.message == vqsim::kStartDemoMessage) m_hSim = reinterpret_cast<HWND>(message.lParam);
        // A process that ends early stops the wait at once instead of after 15 seconds.
        if (m_hSim || WaitForSingleObject(m_process.hProcess, 10) == WAIT_OBJECT_0) break;
    }
    return m_hSim != nullptr;
}

void SimProcess::Stop()
{
    if (m_hSim) PostMessageW(m_hSim, WM_CLOSE, 0, 0);
    m_hSim = nullptr;
    if (m_process.hProcess) {
        if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(m_process.hProcess, 99);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
        m_process = {};
    }
    if (m_hNotice) DestroyWindow(m_hNotice);
    m_hNotice = nullptr;
}

EquipmentRecord SimProcess::Record(int nEquipmentKind)
{
    EquipmentRecord record;
    record.m_nEquipmentKind = nEquipmentKind;
    record.m_nConnectKind = eConnectKind_Ether;
    record.m_dwIpAddress = 0x7F000001;
    record.m_nSimPort = kSimPort;
    return record;
}
