// The application object: start-up and shut-down of the program, the single instance, the
// message texts of the current language, and what the windows and worker threads share. The layers
// below the shell see it as CAppServices.
#pragma once

#include <windows.h>

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "framework/WinApp.h"
#include "shell/SingleInstance.h"

class CVoltaryxApp : public CWinApp, public CAppServices
{
public:
    // Construction: the name comes from string resource 128.
    CVoltaryxApp();
    ~CVoltaryxApp() override;

    // Attributes
    CConfigData& GetConfigData() override { return m_ConfigData; }

    // Operations
    // The closing work: stops the threads that use the instruments, disconnects the
    // instruments, saves the program ini and ends the log. Runs from the frame's close and again
    // from ExitInstance; the second run finds nothing left to do.
    void closeApplication();

    // Overridables
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    // The loading progress bar is the program's own progress control.
    std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId) override;
    // From the main frame's measurement objects.
    bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos) override;

    CSingleInstance m_Instance;
    // Cleared when start-up found another running program, and by the closing work once done.
    BYTE m_bPrimaryInstance = 1;
    CConfigData m_ConfigData;
    int m_nConnectMode = 0;  // Connect page: 0 new search, 1 the condition of the last run
    int m_nSettingEquipment = 0;
    BYTE m_bCommError = 0;

    // Implementation
    // Configuration, log and message texts; the configuration counts as loaded afterwards.
    void initializeAppl();

    DECLARE_MESSAGE_MAP()

    // The measurement worker and the auto-range thread poll the drivers, so they end before any
    // driver is disconnected or deleted.
    void stopMeasurementThreads();
    void OnAppAbout();

    // Set once the program ini was read: before that the store has no paths, and nothing may be
    // saved or disconnected.
    bool m_bConfigLoaded = false;
};

// The one application object.
inline CVoltaryxApp* VxGetShellApp()
{
    return static_cast<CVoltaryxApp*>(VxGetApp());
}
