// A continuous measurement run of four simulated VQ51 instruments at the 100 ms rate, numeric
// values, harmonics and the waveforms of U1 and I1, recorded to an archive, for a given time
// (seconds as the first argument, ten minutes without one). A hidden window takes the worker's
// messages and hands the readings over as the main frame does. Prints one line per figure:
// readings received against expected, late readings the worker counted, CPU time, working set at
// start and end, archive bytes and write throughput.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/PrivateMessages.h"
#include "core/SharedLocks.h"
#include "drivers/vq51/EqVQ51.h"
#include "measure/Measure.h"
#include "measure/MeasureThread.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TestApp.h"

namespace
{

constexpr int kInstruments = 4;
constexpr int kIntervalMs = 100;
constexpr int kDefaultSeconds = 600;

class BenchApp : public CTestApp
{
public:
    bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos) override
    {
        return GetMeasureRangePositions(nSlot, nVoltagePos, nCurrentPos);
    }
};

CMeasure g_measures[kInstruments];
long long g_nReceived = 0;     // prime readings handed over, all instruments
WPARAM g_nLoopMs = 0;          // the worker's time since its loop began, at its last reading

LRESULT CALLBACK frameProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == eMessage_ThreadUpdateNumeric || nMessage == eMessage_ThreadUpdateWave)
    {
        if (nMessage == eMessage_ThreadUpdateNumeric)
        {
            g_nLoopMs = wParam;
            CSingleLock lock(&g_csMeasureQueue, TRUE);
            for (const CMeasure& measure : g_measures)
                g_nReceived += static_cast<long long>(measure.m_dqPrime.size());
        }
        for (CMeasure& measure : g_measures)
            measure.updateData(nMessage);
        return 1;
    }
    return DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

struct Memory
{
    SIZE_T nWorkingSet;
    SIZE_T nPeak;
};

Memory memoryNow()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

double cpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>(static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Runs the messages of this thread for the given time.
void pumpFor(DWORD dwMs)
{
    const DWORD dwStart = GetTickCount();
    while (GetTickCount() - dwStart < dwMs)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int nSeconds = argc > 1 ? _wtoi(argv[1]) : kDefaultSeconds;
    BenchApp app;
    CConfigData& config = app.GetConfigData();
    config.m_strSimUser = L"anonymous";
    config.m_strSimPassword = L"40962851";
    config.m_bMaintenance = 1;  // the worker counts late readings
    config.m_nWarningRange = 10;
    config.m_bWarningMessage = 0;
    config.m_bCreateBinary = 1;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    config.m_strDataPath.Format(L"%svxbench_%lu", temp, GetCurrentProcessId());
    CreateDirectoryW(config.m_strDataPath, nullptr);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = frameProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VxMeasureBenchFrame";
    RegisterClassW(&windowClass);
    app.m_hMainWnd = CreateWindowExW(0, windowClass.lpszClassName, L"bench", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr);
    app.m_nConnectKind = eConnectKind_Ether;
    app.m_nOpenMeasureViews = 1 << eMeasureViewKind_Wave;
    config.m_ViewSetting.m_Wave[0].m_bOn[0] = config.m_ViewSetting.m_Wave[0].m_bOn[1] = 1;

    SimProcess simulator;
    if (!simulator.Start(L"VQ51", kInstruments))
    {
        std::printf("the simulator did not start\n");
        return 1;
    }
    for (int i = 0; i < kInstruments; ++i)
    {
        auto pDriver = std::make_unique<CEqVQ51>(0);
        SetupParam setup;
        setup.m_nMask = eSetup_UpdateRate;
        setup.m_nUpdateRate = 0;
        if (pDriver->EqConnect(SimProcess::Record(eEquipmentKind_VQ51, i)) != 0 || pDriver->Initialize(1) != 0 ||
            pDriver->Load() != 0 || pDriver->InitializeSetting() != 0 || pDriver->SetSetup(setup) != 0)
        {
            std::printf("instrument %d did not connect\n", i + 1);
            return 1;
        }
        EquipmentParam entry;
        entry.m_bEnable = 1;
        entry.m_nEquipmentKind = eEquipmentKind_VQ51;
        entry.m_nConnectKind = eConnectKind_Ether;
        entry.m_pEquipment = pDriver.release();
        config.m_mapEquipment[i] = entry;
        g_measures[i].m_nSlot = i;
        g_pMeasureSlots[i] = &g_measures[i];
    }

    CMeasure& master = g_measures[0];
    const Memory start = memoryNow();
    const double dCpuStart = cpuSeconds();
    const DWORD dwStart = GetTickCount();
    if (!master.StartMeasure(eMeasureMode_Continuous))
    {
        std::printf("the run did not start\n");
        return 1;
    }
    const CString strArchive = master.m_strDataFile;
    // The working set once the history is full and the first minute has passed.
    pumpFor(std::min(nSeconds, 60) * 1000);
    const Memory settled = memoryNow();
    if (nSeconds > 60)
        pumpFor((nSeconds - 60) * 1000);
    // The worker ends first and every reading it announced is handed over by its message.
    master.m_pThread->m_bStop = true;
    WaitForSingleObject(master.m_pThread->m_hThread, INFINITE);
    pumpFor(200);
    master.StopMeasure(eMeasureMode_Stop);
    const double dElapsed = (GetTickCount() - dwStart) / 1000.0;
    const double dCpu = cpuSeconds() - dCpuStart;
    const Memory end = memoryNow();

    UINT nLate = 0;
    for (const CMeasure& measure : g_measures)
        if (!measure.m_dqHistory.empty())
            nLate = std::max(nLate, measure.m_dqHistory.back().m_nWarningCount);
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExW(strArchive, GetFileExInfoStandard, &attributes);
    const double dBytes = static_cast<double>(attributes.nFileSizeLow) + attributes.nFileSizeHigh * 4294967296.0;

    std::printf("run: %.1f s, %d instruments at %d ms, numeric + harmonics + waveforms (U1, I1)\n", dElapsed,
                kInstruments, kIntervalMs);
    std::printf("readings received: %lld of %lld expected\n", g_nReceived,
                static_cast<long long>(g_nLoopMs / kIntervalMs + 1) * kInstruments);
    std::printf("late readings counted by the worker: %u\n", nLate);
    std::printf("CPU time: %.1f s, %.1f %% of one core\n", dCpu, 100.0 * dCpu / dElapsed);
    std::printf("working set at start: %.1f MiB (peak %.1f MiB)\n", start.nWorkingSet / 1048576.0,
                start.nPeak / 1048576.0);
    std::printf("working set after %d s: %.1f MiB\n", std::min(nSeconds, 60), settled.nWorkingSet / 1048576.0);
    std::printf("working set at end: %.1f MiB (peak %.1f MiB)\n", end.nWorkingSet / 1048576.0,
                end.nPeak / 1048576.0);
    std::printf("archive: %.0f bytes, %.1f kB/s\n", dBytes, dBytes / 1024.0 / dElapsed);

    for (CMeasure*& pMeasure : g_pMeasureSlots)
        pMeasure = nullptr;
    for (auto& [nSlot, entry] : config.m_mapEquipment)
        CEquipment::EqDisconnect(entry.m_pEquipment, true);
    config.ClearEquipmentParam();
    simulator.Stop();
    DeleteFileW(strArchive);
    DeleteFileW(strArchive.Left(strArchive.GetLength() - 4) + L".ini");
    RemoveDirectoryW(config.m_strDataPath);
    return 0;
}
