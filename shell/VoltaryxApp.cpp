/*
 * Holds the application object's small overrides, which pass requests from the lower layers on to
 * the main frame, the measurement code and the progress control.
 */
#include "shell/VoltaryxApp.h"

#include "controls/ProgressCtrlEx.h"
#include "framework/Dialog.h"
#include "measure/Measure.h"
#include "shell/MainFrame.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CVoltaryxApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CVoltaryxApp::OnAppAbout)
END_MESSAGE_MAP()

CVoltaryxApp::CVoltaryxApp(const DocTemplateClassTable& classes, const DisplayServices& display)
    : CWinApp(nullptr), m_display(display), m_classes(classes)
{
}

CVoltaryxApp::~CVoltaryxApp() = default;

// Without ES_CONTINUOUS the call only resets the system's idle timer, so it has to be repeated;
// idle processing does that.
BOOL CVoltaryxApp::OnIdle(LONG lCount)
{
    // With the frame's refusal to suspend, this keeps a measurement running on an unattended
    // machine.
    SetThreadExecutionState(ES_SYSTEM_REQUIRED);
    return CWinApp::OnIdle(lCount);
}

std::unique_ptr<CLoadProgress> CVoltaryxApp::CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId)
{
    return CProgressCtrlEx::CreateLoadProgress(rect, hParent, nId);
}

bool CVoltaryxApp::GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos)
{
    return GetMeasureRangePositions(nSlot, nVoltagePos, nCurrentPos);
}

// Gives 0 while there is no main frame, so it can be asked before the frame exists.
int CVoltaryxApp::GetMeasureState() const
{
    const CMainFrame* pFrame = GetMainFrame();
    return pFrame ? pFrame->m_nMeasureState : 0;
}

void CVoltaryxApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}
