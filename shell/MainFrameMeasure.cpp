// The main frame's measurement and integration commands: start, stop and single reading through
// the first measurement object, integration start, stop, reset and setup, and the offline
// sequence after a worker's exception.
#include "shell/MainFrame.h"

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "drivers/Equipment.h"
#include "framework/CmdUI.h"
#include "framework/View.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Turns the frame's measurement and integration commands into calls on the m_Measure array, where
// slot 0 is the master and the later slots its clients. A start first passes NotifyMasureStart,
// which lets the open views refuse and copies the master's rate and integration settings to the
// clients; only then is slot 0 started. Measurement drives slot 0 alone, while integration
// commands go to slot 0 first and reach the clients only once it accepts. The frame's
// m_nMeasureState and m_nIntegState guard the handlers, and the integration state is mirrored in
// the app object, so both copies must change together.
const wchar_t kClassName[] = L"CMainFrame";
constexpr UINT kSetupAll = 0xFFFF;
constexpr UINT kIntegrateModeAndTimer = eIntegrate_Mode | eIntegrate_Timer;
constexpr DWORD kClientSettleMs = 500;
constexpr UINT kStartIntegrationError = 611;
constexpr UINT kOfflineMessage = 514;

// The entry of a slot with a driver; logs what the caller names when there is none.
bool slotDriverEntry(int nSlot, EquipmentParam& entry, LPCWSTR pszWhat)
{
    // Both tests matter, because callers use m_pEquipment straight after a true result without
    // checking it again.
    if (VxGetShellApp()->m_ConfigData.GetEquipmentParam(nSlot, entry) && entry.m_pEquipment)
        return true;
    WriteLog(eLogLevel_Error, pszWhat, L"", kClassName, L"NotifyMasureStart", L"Error");
    return false;
}

// Slots count as numbered from 0 without gaps: with three entries the client loops visit slots 1
// and 2.
int connectedCount()
{
    return static_cast<int>(VxGetShellApp()->m_ConfigData.m_mapEquipment.size());
}
}

// A start while measuring is ignored. The warning is posted, not sent, so its message box opens
// only after this handler has returned and does not hold up the start.
void CMainFrame::OnStartMeasure()
{
    if (m_nMeasureState == eMeasureState_Measuring)
        return;
    CVoltaryxApp* pApp = VxGetShellApp();
    if (connectedCount() > 1)
    {
        EquipmentParam master;
        if (pApp->m_ConfigData.GetEquipmentParam(0, master) && master.m_pEquipment)
        {
            SetupParam setup;
            setup.m_nMask = kSetupAll;
            master.m_pEquipment->GetSetup(setup);
            bool bShown = false;
            // The exchange comes last, so the flag is raised only when a warning really is due. It
            // succeeds only from false to true, which keeps a second warning from being queued
            // until onMeasureWarning clears the flag.
            if (setup.m_nUpdateRate == 0 && IsMultiElementModel(master.m_nEquipmentKind) &&
                pApp->m_bWarningShown.compare_exchange_strong(bShown, true))
                PostMessage(eMessage_MeasureWarning);
        }
    }

    if (!startRun(eMeasureState_Measuring, eMeasureMode_Continuous))
        return;
    // Each view kind owns one bit of m_nOpenMeasureViews; this records whether a wave view was
    // open when the run began.
    m_bWaveAtStart = (pApp->m_nOpenMeasureViews & (1 << eMeasureViewKind_Wave)) ? 1 : 0;
}

// Returns false when the start must not go on. nNewState is a measure state when startRun calls,
// but the mode eMeasureMode_IntegStart when OnStartIntegrate calls, so the two sets of values meet
// in the comparisons here.
bool CMainFrame::NotifyMasureStart(int nOldState, int nNewState)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    if (nNewState != eMeasureMode_IntegStart)
    {
        for (CView* pView : pApp->GetMeasureViews(kAllMeasureViewKinds, false))
        {
            // A view refuses the start by answering 0. SendMessage waits for each answer, so the
            // views after a refusing one are not asked.
            if (pView->SendMessage(eMessage_NotifyMeasureStart, 0, nNewState) == 0)
                return false;
        }
    }
    // Clients are set up only for a start from rest: not under a running measurement, not while an
    // integration is running or stopped but not yet reset, and not for a single reading.
    if (nOldState == eMeasureState_Measuring || m_nIntegState != eIntegState_Reset || nNewState == eMeasureState_Single)
        return true;

    // The other instruments run at the master's rate and integrate as it does.
    EquipmentParam master;
    if (!slotDriverEntry(0, master, L"GetEquipmentParam(Master)"))
        return false;
    SetupParam masterSetup;
    masterSetup.m_nMask = kSetupAll;
    master.m_pEquipment->GetSetup(masterSetup);
    IntegrateParam masterInteg;
    masterInteg.m_nMask = kIntegrateModeAndTimer;
    master.m_pEquipment->GetIntegrate(masterInteg);
    const int nCount = connectedCount();
    for (int nSlot = 1; nSlot < nCount; ++nSlot)
    {
        EquipmentParam client;
        if (!slotDriverEntry(nSlot, client, L"GetEquipmentParam(Client)"))
            return false;
        SetupParam setup;
        setup.m_nMask = kSetupAll;
        client.m_pEquipment->GetSetup(setup);
        IntegrateParam integ;
        integ.m_nMask = kIntegrateModeAndTimer;
        client.m_pEquipment->GetIntegrate(integ);
        // The mask is narrowed from everything to the update rate, so that the write leaves the
        // client's other settings alone.
        setup.m_nMask = eSetup_UpdateRate;
        setup.m_nUpdateRate = masterSetup.m_nUpdateRate;
        if (client.m_pEquipment->SetSetup(setup) != 0)
            return false;
        // The client is written only when something differs. With the master at 1:30:00 and the
        // client at 1:00:00 the minutes differ, so mode and all three time fields are sent
        // together.
        if (integ.m_nMode != masterInteg.m_nMode || integ.m_nHour != masterInteg.m_nHour ||
            integ.m_nMinute != masterInteg.m_nMinute || integ.m_nSecond != masterInteg.m_nSecond)
        {
            integ.m_nMask = kIntegrateModeAndTimer;
            integ.m_nMode = masterInteg.m_nMode;
            integ.m_nHour = masterInteg.m_nHour;
            integ.m_nMinute = masterInteg.m_nMinute;
            integ.m_nSecond = masterInteg.m_nSecond;
            if (client.m_pEquipment->SetIntegrate(integ) != 0)
                return false;
        }
    }
    // The instruments settle on their new settings before the first reading.
    if (nNewState == eMeasureState_Measuring)
        Sleep(kClientSettleMs);
    m_wndAssistant.updateStepIcons(TRUE);
    return true;
}

// Also serves the worker's end, error and fail messages through onThreadStopped. A message
// arriving after the user's own stop finds the state idle and does nothing.
void CMainFrame::OnStopMeasure()
{
    if (m_nMeasureState == eMeasureState_Stopping || m_nMeasureState == eMeasureState_Idle)
        return;
    // Set before the worker is stopped, so that a further stop request in the meantime returns at
    // the guard above.
    m_nMeasureState = eMeasureState_Stopping;
    m_Measure[0].StopMeasure(eMeasureMode_Stop);
    m_nMeasureState = eMeasureState_Idle;
    notifyMeasureStop();
}

void CMainFrame::notifyMeasureStop()
{
    for (CView* pView : VxGetShellApp()->GetMeasureViews(kAllMeasureViewKinds, false))
        pView->SendMessage(eMessage_MeasureStopped);
    // A running integration keeps the step icons in their active state although the readings have
    // ended.
    if (m_nIntegState != eIntegState_Running)
        m_wndAssistant.updateStepIcons(FALSE);
}

void CMainFrame::OnMeasureUpdate()
{
    if (m_nMeasureState == eMeasureState_Single)
        return;
    // The worker takes one reading and ends; its end message brings the state back to idle.
    startRun(eMeasureState_Single, eMeasureMode_Single);
}

// Shared by continuous and single runs. Whichever step fails, the state ends at idle and the
// caller gets false.
bool CMainFrame::startRun(int nState, int nMode)
{
    // Kept because the member is overwritten before NotifyMasureStart, which needs the former
    // state to decide whether the clients are set up.
    const int nOldState = m_nMeasureState;
    m_nMeasureState = nState;
    if (!NotifyMasureStart(nOldState, nState))
    {
        m_nMeasureState = eMeasureState_Idle;
        return false;
    }
    // Cleared before the worker starts, so that no value of the last run mixes with the new ones.
    for (CMeasure& measure : m_Measure)
        measure.ClearMeasureData();
    if (!m_Measure[0].StartMeasure(nMode))
    {
        // No worker runs (one of an earlier run never ended, or none could be made).
        m_nMeasureState = eMeasureState_Idle;
        notifyMeasureStop();
        return false;
    }
    return true;
}

// Covers the clients only; the caller has already dealt with slot 0. A mode that is neither
// integration start nor stop means reset, which is why OnResetIntegrate can pass
// eMeasureMode_Idle.
void CMainFrame::forEachClient(int nMode)
{
    const int nCount = connectedCount();
    for (int nSlot = 1; nSlot < nCount; ++nSlot)
    {
        if (nMode == eMeasureMode_IntegStart)
            m_Measure[nSlot].StartMeasure(nMode);
        else if (nMode == eMeasureMode_IntegStop)
            m_Measure[nSlot].StopMeasure(nMode);
        else
            m_Measure[nSlot].ResetMeasure();
    }
}

void CMainFrame::updateStepIconsAfterStop()
{
    if (m_nMeasureState != eMeasureState_Measuring)
        m_wndAssistant.updateStepIcons(FALSE);
}

// Starts from reset or goes on from stopped. If the master refuses, m_nIntegState keeps its former
// value and no client is started.
void CMainFrame::OnStartIntegrate()
{
    if (m_nIntegState == eIntegState_Running)
        return;
    CVoltaryxApp* pApp = VxGetShellApp();
    if (!NotifyMasureStart(m_nMeasureState, eMeasureMode_IntegStart))
        return;
    pApp->m_nWarningMaskCount = pApp->m_ConfigData.m_nWarningMask;
    if (!m_Measure[0].StartMeasure(eMeasureMode_IntegStart))
    {
        pApp->ShowMessage(kStartIntegrationError, MB_ICONHAND);
        updateStepIconsAfterStop();
    }
    else
    {
        forEachClient(eMeasureMode_IntegStart);
        m_nIntegState = eIntegState_Running;
        m_wndAssistant.updateStepIcons(TRUE);
    }
    // Copied after both branches, so the app's state matches the frame's whether or not the start
    // succeeded.
    pApp->m_nIntegState = m_nIntegState;
    if (m_wndDialogBarMeasure.GetSafeHwnd())
        m_wndDialogBarMeasure.PostMessage(eMessage_DialogBarActivate);
}

void CMainFrame::OnStopIntegrate()
{
    if (m_nIntegState == eIntegState_Stopped)
        return;
    CVoltaryxApp* pApp = VxGetShellApp();
    pApp->m_nWarningMaskCount = pApp->m_ConfigData.m_nWarningMask;
    // When the master does not stop, the clients are left running and both states stay as they
    // were.
    if (!m_Measure[0].StopMeasure(eMeasureMode_IntegStop))
        return;
    forEachClient(eMeasureMode_IntegStop);
    m_nIntegState = eIntegState_Stopped;
    pApp->m_nIntegState = eIntegState_Stopped;
    updateStepIconsAfterStop();
}

void CMainFrame::OnResetIntegrate()
{
    if (m_nIntegState == eIntegState_Reset)
        return;
    CVoltaryxApp* pApp = VxGetShellApp();
    pApp->m_nWarningMaskCount = pApp->m_ConfigData.m_nWarningMask;
    if (m_Measure[0].ResetMeasure())
    {
        forEachClient(eMeasureMode_Idle);
        m_nIntegState = eIntegState_Reset;
        pApp->m_nIntegState = eIntegState_Reset;
    }
    updateStepIconsAfterStop();
}

void CMainFrame::OnSetupIntegrate()
{
    const DisplayServices& display = VxGetShellApp()->m_display;
    if (display.pfnRunIntegSetupDlg)
        display.pfnRunIntegSetupDlg(this);
}

// The order matters: runs are ended while the slots still have entries, since forEachClient counts
// them, and only then are the instruments disconnected and their entries cleared.
void CMainFrame::onThreadException()
{
    CVoltaryxApp* pApp = VxGetShellApp();
    OnStopMeasure();
    if (m_nIntegState == eIntegState_Running)
        OnStopIntegrate();
    // A successful stop has just moved the state from running to stopped, so one exception passes
    // through both steps.
    if (m_nIntegState == eIntegState_Stopped)
        OnResetIntegrate();
    // Forced, because a stop or reset the master refuses leaves the old state standing.
    m_nIntegState = eIntegState_Reset;
    pApp->m_nIntegState = eIntegState_Reset;
    pApp->showCommFailDialog(0);
    pApp->ShowMessage(kOfflineMessage, MB_ICONHAND);
    {
        CWaitCursor wait;
        CEquipment::DisconnectAll();
        pApp->m_ConfigData.ClearEquipmentParam();
    }
    pApp->SetSettingEquipment(0);
    pApp->SetMeasureEquipment(0);
    for (CMeasure& measure : m_Measure)
        measure.ClearMeasureData();
    SendMessage(eMessage_UpdateAssist);
    pApp->m_bCommError = 1;
    m_wndAssistant.changeStep(eAssistStep_Connect);
}

// Which commands are offered.

void CMainFrame::OnUpdateStartMeasure(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nMeasureState != eMeasureState_Measuring && m_nMeasureState != eMeasureState_Single);
}

void CMainFrame::OnUpdateStopMeasure(CCmdUI* pCmdUI)
{
    // A single reading cannot be stopped from here, as it ends by itself.
    pCmdUI->Enable(m_nMeasureState == eMeasureState_Measuring);
}

void CMainFrame::OnUpdateStartIntegrate(CCmdUI* pCmdUI)
{
    // The timer's end is looked up in the app's copy and the running state in the frame's; once
    // the timer is reached, only reset is offered.
    pCmdUI->Enable(VxGetShellApp()->m_nIntegState != eIntegState_TimerReached && m_nIntegState != eIntegState_Running);
}

void CMainFrame::OnUpdateStopIntegrate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(VxGetShellApp()->m_nIntegState != eIntegState_TimerReached && m_nIntegState == eIntegState_Running);
}

void CMainFrame::OnUpdateResetIntegrate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(VxGetShellApp()->m_nIntegState == eIntegState_TimerReached || m_nIntegState == eIntegState_Stopped);
}

void CMainFrame::OnUpdateSetupIntegrate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nMeasureState == eMeasureState_Idle && m_nIntegState == eIntegState_Reset);
}
