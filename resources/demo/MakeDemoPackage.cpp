// Records the shipped demonstration and packs it: starts VQSim with its synthetic signals, connects
// to its VQ51 as the program does, records a continuous run (numeric values with harmonics and the
// waveforms of U1 and I1) with the measurement engine into an archive with its settings copy, and
// packs archive, settings copy and icon with the package writer. The sources are named by relative
// paths in the package, so that it does not depend on the folder it was made in.
//   MakeDemoPackage.exe <package> <recording folder> <icon> <readings>
// Exit code 0 when the package was written; what went wrong is printed otherwise.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/DemoEntry.h"
#include "core/PrivateMessages.h"
#include "core/ViewSetting.h"
#include "drivers/vq51/EqVQ51.h"
#include "measure/Measure.h"
#include "measure/MeasureThread.h"
#include "tests/support/SimProcess.h"

namespace
{
const wchar_t kStem[] = L"vq51demo";
const wchar_t kText[] = L"VQ51 single-phase load";
constexpr int kFastestRate = 0;  // 100 ms while recording
constexpr int kReplayRate = 2;   // 500 ms: the rate the settings copy asks the simulator to replay at
constexpr DWORD kRunTimeoutMs = 60000;
// The simulator's synthetic signal: a 230 V supply (within 0.5 %) and a load whose current stays
// below 4.2 A. The recording runs on fixed ranges that hold them, so that the settings copy gives
// the replay the same ranges and the wave traces and range readouts of the demo fit the values.
constexpr float kSignalVolts = 231.2f;
constexpr float kSignalAmps = 4.2f;

class RecorderApp : public CAppServices
{
public:
    CConfigData& GetConfigData() override { return m_config; }
    bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos) override
    {
        return GetMeasureRangePositions(nSlot, nVoltagePos, nCurrentPos);
    }
    CConfigData m_config;
};

CMeasure g_measure;
int g_nReadings = 0;  // readings the worker announced so far

// The main frame's part of a run: every data message hands the readings over to the archive.
LRESULT CALLBACK frameProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == eMessage_ThreadUpdateNumeric || nMessage == eMessage_ThreadUpdateWave)
    {
        if (nMessage == eMessage_ThreadUpdateNumeric)
            g_nReadings = static_cast<int>(lParam);
        g_measure.updateData(nMessage);
        return 1;
    }
    return DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

void pumpUntil(int nReadings, DWORD dwTimeoutMs)
{
    for (const DWORD dwStart = GetTickCount(); g_nReadings < nReadings && GetTickCount() - dwStart < dwTimeoutMs;)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

bool setUpdateRate(CEqVQ51& driver, int nRate)
{
    SetupParam setup;
    setup.m_nMask = eSetup_UpdateRate;
    setup.m_nUpdateRate = nRate;
    return driver.SetSetup(setup) == 0;
}

// The table row of the smallest listed range that holds the value; the largest when none does.
int fittingRange(const std::vector<RangeEntry>& entries, const std::vector<int>& rows, float fValue)
{
    int nBest = -1;
    float fBest = 0.0f;
    for (size_t i = 0; i < entries.size() && i < rows.size(); ++i)
    {
        const float fRange = entries[i].m_fValue;
        const bool bBetter = nBest < 0 || (fBest < fValue ? fRange > fBest : fRange >= fValue && fRange < fBest);
        if (bBetter)
        {
            nBest = rows[i];
            fBest = fRange;
        }
    }
    return nBest;
}

bool setFittingRanges(CEqVQ51& driver)
{
    std::vector<RangeEntry> voltages;
    std::vector<RangeEntry> currents;
    std::vector<int> voltageRows;
    std::vector<int> currentRows;
    driver.GetVoltageRangeList(voltages, voltageRows);
    driver.GetCurrentRangeList(currents, currentRows, 0);
    RangeParam range;
    range.m_nMask = eRange_Voltage | eRange_VoltageAuto | eRange_Current | eRange_CurrentAuto;
    range.m_nVoltageRange = fittingRange(voltages, voltageRows, kSignalVolts);
    range.m_nCurrentRange = fittingRange(currents, currentRows, kSignalAmps);
    return range.m_nVoltageRange >= 0 && range.m_nCurrentRange >= 0 && driver.SetRange(range) == 0;
}

// Records the run into the data folder; the archive's path, empty when the run failed.
CString record(RecorderApp& app, int nReadings)
{
    CConfigData& config = app.GetConfigData();
    SimProcess simulator;
    if (!simulator.Start(L"VQ51"))
    {
        std::printf("the simulator did not start\n");
        return CString();
    }
    auto pDriver = std::make_unique<CEqVQ51>(0);
    if (pDriver->EqConnect(SimProcess::Record(eEquipmentKind_VQ51)) != 0 || pDriver->Initialize(1) != 0 ||
        pDriver->Load() != 0 || pDriver->InitializeSetting() != 0 || !setUpdateRate(*pDriver, kFastestRate) ||
        !setFittingRanges(*pDriver))
    {
        std::printf("the simulated VQ51 did not connect or take its ranges\n");
        return CString();
    }
    CEqVQ51& driver = *pDriver;
    EquipmentParam entry;
    entry.m_bEnable = 1;
    entry.m_nEquipmentKind = eEquipmentKind_VQ51;
    entry.m_nConnectKind = eConnectKind_Ether;
    entry.m_pEquipment = pDriver.release();
    config.m_mapEquipment[0] = entry;

    CString strArchive;
    if (g_measure.StartMeasure(eMeasureMode_Continuous))
    {
        strArchive = g_measure.m_strDataFile;
        pumpUntil(nReadings, kRunTimeoutMs);
        // Every reading the worker announced is handed over before the archive closes.
        g_measure.m_pThread->m_bStop = true;
        WaitForSingleObject(g_measure.m_pThread->m_hThread, INFINITE);
        pumpUntil(INT_MAX, 200);
        g_measure.StopMeasure(eMeasureMode_Stop);
        if (g_nReadings < nReadings)
        {
            std::printf("only %d of %d readings arrived\n", g_nReadings, nReadings);
            strArchive.Empty();
        }
    }
    else
    {
        std::printf("the run did not start\n");
    }
    // The replay goes at a calmer pace than the recording: the settings copy asks for it.
    if (!strArchive.IsEmpty() && setUpdateRate(driver, kReplayRate))
        config.EquipmentToFile(0, DemoEntry::SettingsFileOf(strArchive));
    CEquipment::EqDisconnect(&driver, true);
    config.ClearEquipmentParam();
    return strArchive;
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5)
    {
        std::printf("usage: MakeDemoPackage <package> <recording folder> <icon> <readings>\n");
        return 2;
    }
    const CString strPackage = argv[1];
    CString strFolder = argv[2];
    if (strFolder.Right(1) != L"\\")
        strFolder += L"\\";
    const CString strIcon = argv[3];
    const int nReadings = _wtoi(argv[4]);

    RecorderApp app;
    CConfigData& config = app.GetConfigData();
    config.m_strSimUser = L"anonymous";
    config.m_strSimPassword = L"40962851";
    // What the program reads from its ini when the file names no other: the settings copy carries
    // it as the program's own copies do, and the setting-file reader accepts only it.
    config.m_strVersion = kIniVersion;
    config.m_bCreateBinary = 1;
    config.m_strDataPath = strFolder.Left(strFolder.GetLength() - 1);
    config.m_ViewSetting.m_Wave[0].m_bOn[0] = config.m_ViewSetting.m_Wave[0].m_bOn[1] = 1;
    // The instrument computes the trend's items from these when it is set up; the program's own
    // defaults, so that a replayed trend shows U, I and P rather than the first item three times.
    std::copy(std::begin(g_TrendDefaultFunctions), std::end(g_TrendDefaultFunctions),
              config.m_ViewSetting.m_Trend.m_nFunction);
    CreateDirectoryW(config.m_strDataPath, nullptr);
    app.m_nConnectKind = eConnectKind_Ether;
    app.m_nOpenMeasureViews = 1 << eMeasureViewKind_Wave;
    g_pMeasureSlots[0] = &g_measure;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = frameProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VxDemoRecorder";
    RegisterClassW(&windowClass);
    app.m_hMainWnd = CreateWindowExW(0, windowClass.lpszClassName, L"recorder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr);

    const CString strArchive = record(app, nReadings);
    g_pMeasureSlots[0] = nullptr;
    if (strArchive.IsEmpty())
        return 1;

    // The sources under fixed names, named relative to the recording folder.
    const CString strStem = strFolder + kStem;
    if (!MoveFileExW(strArchive, strStem + L".fdt", MOVEFILE_REPLACE_EXISTING) ||
        !MoveFileExW(DemoEntry::SettingsFileOf(strArchive), strStem + L".ini", MOVEFILE_REPLACE_EXISTING) ||
        !CopyFileW(strIcon, strStem + L".ico", FALSE) || !SetCurrentDirectoryW(strFolder))
    {
        std::printf("the recording could not be named\n");
        return 1;
    }
    DemoEntry entry;
    entry.m_strDataFile = CString(kStem) + L".fdt";
    entry.m_strIconFile = CString(kStem) + L".ico";
    entry.m_strText = kText;
    entry.m_nTextNo = 0;
    entry.m_nFormat = 1;
    entry.m_nEquipmentCount = 1;
    entry.m_nEquipmentKind = 0;
    entry.m_strPackageFile = strPackage;
    if (!entry.WritePackage())
    {
        std::printf("the package could not be written\n");
        return 1;
    }
    std::printf("demo package: %d readings recorded\n", g_nReadings);
    return 0;
}
