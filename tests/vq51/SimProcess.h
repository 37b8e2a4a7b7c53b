// VQSim.exe beside the test program, started as demo mode starts it (one instrument of the given
// model on 127.0.0.1:50001) and ended by WM_CLOSE.
#pragma once

#include <windows.h>

#include "drivers/EquipmentRecord.h"
#include "framework/String.h"

constexpr int kSimPort = 50001;

class SimProcess
{
public:
    SimProcess() = default;
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess() { Stop(); }

    // True once the simulator has reported that it listens; waits while the port is busy.
    bool Start(LPCWSTR pszModel);
    void Stop();

    // A connection record for the simulated instrument of the EquipmentKind.
    static EquipmentRecord Record(int nEquipmentKind);

private:
    bool startOnce(LPCWSTR pszModel);

    HWND m_hNotice = nullptr;
    HWND m_hSim = nullptr;
    PROCESS_INFORMATION m_process{};
};
