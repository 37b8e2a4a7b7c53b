// Shut-down of the application object.
#include "shell/VoltaryxApp.h"

#include "core/Log.h"
#include "drivers/Equipment.h"
#include "shell/MainFrame.h"

namespace
{
constexpr int kLogLevelOff = 5;
}

void CVoltaryxApp::stopMeasurementThreads()
{
    // The first slot owns the worker of a run; its stop lets the auto-range thread go on, so
    // that one ends last.
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->m_Measure[0].StopMeasure(eMeasureMode_Stop);
    StopAutoRangeThread();
}

void CVoltaryxApp::closeApplication()
{
    stopHelpThread();
    stopMeasurementThreads();
    if (!m_bPrimaryInstance)
        return;
    m_bPrimaryInstance = 0;
    // A start-up that failed before the program ini was read has nothing connected, and the
    // store's empty paths would put the ini into the Windows folder.
    if (!m_bConfigLoaded)
        return;

    CEquipment::DisconnectAll();
    m_ConfigData.ClearEquipmentParam();
    m_ConfigData.SaveSystem();
    if (m_ConfigData.m_nLogLevel < kLogLevelOff)
    {
        WriteLog(eLogLevel_Information, L"Stop", L"", L"CVoltaryxApp", L"ExitInstance", L"Voltaryx");
        TerminateLog();
    }
}

int CVoltaryxApp::ExitInstance()
{
    showCommFailDialog(0);
    closeApplication();
    m_Instance.Close();
    if (m_ConfigData.m_bStartDemo)
        stopSimulator();
    return CWinApp::ExitInstance();
}
