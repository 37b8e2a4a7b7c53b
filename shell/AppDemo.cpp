// Demo mode: the demo start dialog at start-up, the simulator started with the chosen recording,
// and at exit the simulator closed and the working files deleted.
#include "shell/AppDemo.h"

#include "core/Constants.h"
#include "core/DemoPackage.h"
#include "core/Log.h"
#include "shell/DemoStartDlg.h"
#include "shell/VoltaryxApp.h"

namespace
{
const wchar_t kSimulatorName[] = L"VQSim.exe";
constexpr int kFirstDemoKind = eEquipmentKind_VQ51;  // demo kind 0 is this model
constexpr int kSearchOptionSimulator = 3;
}  // namespace

CString BuildSimulatorCommandLine(const CString& strSimulator, int nKind, const CString& strData, int nCount,
                                  HWND hFrame, bool bDebug)
{
    if (nKind < 0 || nKind >= DEMO_KIND_COUNT)
        return CString();
    // Quoted, so that a folder with blanks stays one argument.
    CString strCommand;
    strCommand.Format(L"\"%s\" /EQ:%s /DATA:\"%s\"", strSimulator.GetString(),
                      kEquipmentModelNames[kFirstDemoKind + nKind].GetString(), strData.GetString());
    if (static_cast<unsigned>(nCount) > 1)
        strCommand.AppendFormat(L" /EQCOUNT:%d", nCount);
    strCommand.AppendFormat(L" /HWD:%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hFrame)));
    if (bDebug)
        strCommand += L" /DEBUG";
    return strCommand;
}

bool CVoltaryxApp::startSimurator()
{
    if (!m_ConfigData.m_bStartDemo)
        return true;
    CreateDirectoryW(m_ConfigData.m_strSimDataPath, nullptr);
    CDemoStartDlg dialog(m_ConfigData.m_bStartDemo);
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDCANCEL)
        return false;
    // Enter on a folder without recordings, or a dialog that could not be shown, chooses none:
    // the program runs without a simulator.
    if (nResult != IDOK || dialog.m_nSelectItem < 0 ||
        dialog.m_nSelectItem >= static_cast<int>(dialog.m_vecEntry.size()))
    {
        WriteLog(eLogLevel_Information, L"no recording chosen", L"", L"CVoltaryxApp", L"startSimurator", L"Fail");
        return true;
    }
    const DemoEntry& entry = dialog.m_vecEntry[static_cast<size_t>(dialog.m_nSelectItem)];
    const CString strSimulator = m_ConfigData.m_strAppPath + kSimulatorName;
    CString strCommand = BuildSimulatorCommandLine(strSimulator, entry.m_nEquipmentKind, entry.m_strWorkData,
                                                   entry.m_nEquipmentCount, m_hMainWnd,
                                                   m_ConfigData.m_nLogLevel == eLogLevel_Debug);
    if (m_ConfigData.m_nSearchOption == kSearchOptionSimulator)
        m_nConnectKind = eConnectKind_Ether;

    STARTUPINFOW startup = {sizeof(startup)};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION process = {};
    const bool bStarted = !strCommand.IsEmpty() &&
                          CreateProcessW(strSimulator, strCommand.GetBuffer(), nullptr, nullptr, FALSE,
                                         NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process);
    if (bStarted)
    {
        // Only this process may announce itself as the simulator; the handles are not needed.
        m_dwSimulatorProcessId = process.dwProcessId;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    WriteLog(eLogLevel_Information, L"", L"", L"CVoltaryxApp", L"startSimurator", bStarted ? L"Success" : L"Fail");
    return true;
}

void CVoltaryxApp::stopSimulator()
{
    if (m_hSimulatorWnd)
        ::PostMessageW(m_hSimulatorWnd, WM_CLOSE, 0, 0);
    CDemoStartDlg::DeleteWorkingFiles(m_ConfigData.m_strSimDataPath);
}
