// VQSim.exe beside the test program, started as demo mode starts it (/EQ:, /EQCOUNT:, /HWD:) on
// 127.0.0.1 ports 50001 upwards and ended by WM_CLOSE. Test programs that start it keep the ctest
// resource lock simulator_ports, but a simulator of the previous program may still be ending.
#pragma once

#include <windows.h>

#include <string>

#include "core/Types.h"
#include "drivers/EquipmentRecord.h"

constexpr int kSimPort = 50001;  // the first instrument's; instrument n listens on kSimPort + n

class SimProcess
{
public:
    static constexpr DWORD kNoticeTimeoutMs = 15000;

    SimProcess() = default;
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess() { Stop(); }

    // Starts nCount instruments of the model with further switches and waits for the notice that
    // the simulator listens. While another process still holds the ports the simulator ends with
    // code 3; the start is then tried again, for up to a minute.
    bool Start(LPCWSTR pszModel, int nCount = 1, const std::wstring& strSwitches = L"");
    // Starts the simulator with exactly these switches, "{HWD}" standing for the notice window,
    // and does not wait.
    bool Launch(std::wstring strSwitches);
    // The simulator's window from its notice; nullptr when it ended first or the time ran out.
    HWND WaitForNotice(DWORD dwTimeoutMs = kNoticeTimeoutMs);
    // WM_CLOSE first, termination as the last resort. The exit code of the simulator (that of the
    // last one when none runs).
    DWORD Stop();

    DWORD ProcessId() const { return m_process.dwProcessId; }
    HANDLE Process() const { return m_process.hProcess; }

    // A connection record for simulated instrument n (0-based) of the EquipmentKind.
    static EquipmentRecord Record(int nEquipmentKind, int nInstrument = 0)
    {
        EquipmentRecord record;
        record.m_nEquipmentKind = nEquipmentKind;
        record.m_nConnectKind = eConnectKind_Ether;
        record.m_dwIpAddress = 0x7F000001;
        record.m_nSimPort = kSimPort + nInstrument;
        return record;
    }

private:
    HWND m_hNotice = nullptr;
    HWND m_hSim = nullptr;
    PROCESS_INFORMATION m_process{};
    DWORD m_dwExitCode = 0;
};
