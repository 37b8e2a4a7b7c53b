// The main frame's measurement and integration commands with two simulated instruments, reached
// through the real vexlink.dll: the instruments are found and connected as the Connect page does
// it, then the frame's commands drive the measurement engine and open the integration setup. The
// instruments' integration state and settings are read back through a second connection of their
// own.
#include <functional>

#include "drivers/Equipment.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/resource.h"
#include "display/ProgramDisplay.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/SimProcess.h"

namespace
{
constexpr DWORD kRunTimeoutMs = 30000;

// The steps a user takes in the modal dialog that a command opens, run from a timer of the dialog's
// modal loop once the dialog shows.
std::function<void(HWND)> g_modalSteps;

BOOL CALLBACK findShownDialog(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[16] = {};
    GetClassNameW(hWnd, szClass, 16);
    if (lstrcmpW(szClass, L"#32770") != 0 || !IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

void CALLBACK modalTick(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findShownDialog, reinterpret_cast<LPARAM>(&hDialog));
    if (!hDialog || !g_modalSteps)
        return;
    KillTimer(nullptr, nTimer);
    const std::function<void(HWND)> steps = std::move(g_modalSteps);
    g_modalSteps = nullptr;
    steps(hDialog);
}

void typeText(HWND hDialog, int nId, LPCWSTR pszText)
{
    SetDlgItemTextW(hDialog, nId, pszText);
}

class FrameSimTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(m_simulator.Start(L"VQ57", 2));
        Start(kRecordingClasses, ProgramDisplayServices());
        CConfigData& config = m_pApp->m_ConfigData;
        config.m_strSimUser = L"anonymous";
        config.m_strSimPassword = L"40962851";
        config.m_nSearchOption = 3;
        config.m_bDemo = TRUE;
        // Found and connected as the Connect page does it.
        CEqStub probe;
        std::vector<EquipmentRecord> found;
        ASSERT_TRUE(CEquipment::SearchEquipment(&probe, found, eConnectKind_Ether, false, 4));
        ASSERT_EQ(2u, found.size());
        for (UINT nSlot = 0; nSlot < found.size(); ++nSlot)
            config.SetEquipmentParam(nSlot, &found[nSlot], false);
        ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, m_pFrame->GetSafeHwnd()));
        m_pFrame->SendMessage(eMessage_UpdateAssist);
        ClickStep(IDC_ASSIST_MEASURE);
        ASSERT_EQ(eAssistStep_Measure, m_pApp->m_nAssistStep);
        g_received.clear();
    }

    void TearDown() override
    {
        FrameFixture::TearDown();
        m_simulator.Stop();
    }

    void ClickStep(UINT nControl)
    {
        CFormViewAssistant& pane = m_pFrame->m_wndAssistant;
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(nControl, STN_CLICKED),
                         reinterpret_cast<LPARAM>(pane.GetDlgItem(static_cast<int>(nControl))->GetSafeHwnd()));
        Idle();
    }

    template <class Predicate>
    bool PumpUntil(Predicate done)
    {
        const DWORD dwStart = GetTickCount();
        while (!done())
        {
            if (GetTickCount() - dwStart > kRunTimeoutMs)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            PumpMessages();
        }
        return true;
    }

    // What instrument n answers to a query on a connection of its own.
    CString Answer(int nInstrument, LPCWSTR pszQuery)
    {
        CEqStub probe;
        EquipmentRecord record = SimProcess::Record(eEquipmentKind_VQ57, nInstrument);
        record.m_bOpenOnly = true;
        CString strAnswer;
        if (probe.EqConnect(record) == 0)
            CEquipment::Query(&probe, probe.m_nDeviceId, pszQuery, strAnswer);
        return strAnswer;
    }
    CString IntegrationState(int nInstrument) { return Answer(nInstrument, L":INTEG:STAT?"); }

    // Sends a command whose handler runs a modal dialog; the steps run in it once it shows and
    // must end it.
    void CommandWithDialog(UINT nCommand, std::function<void(HWND)> steps)
    {
        g_modalSteps = std::move(steps);
        const UINT_PTR nTimer = SetTimer(nullptr, 0, 20, modalTick);
        m_pFrame->SendMessage(WM_COMMAND, nCommand);
        KillTimer(nullptr, nTimer);
        EXPECT_FALSE(g_modalSteps) << "no dialog showed";
        g_modalSteps = nullptr;
    }

    CEquipment* Driver(UINT nSlot)
    {
        EquipmentParam entry;
        return m_pApp->m_ConfigData.GetEquipmentParam(nSlot, entry) ? entry.m_pEquipment : nullptr;
    }

    SimProcess m_simulator;
};
}

TEST_F(FrameSimTest, MeasureStopSingleReadingAndIntegration)
{
    // The master at its fastest rate with another instrument: the warning, once.
    SetupParam setup;
    setup.m_nMask = eSetup_UpdateRate;
    setup.m_nUpdateRate = 0;
    ASSERT_EQ(0, Driver(0)->SetSetup(setup));
    BoxRecorder boxes;
    boxes.m_nAnswer = IDYES;
    EXPECT_TRUE(Enabled(ID_MEASURE_START));
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_START);
    EXPECT_EQ(eMeasureState_Measuring, m_pFrame->m_nMeasureState);
    ASSERT_TRUE(PumpUntil([&] { return Received(eMessage_UpdateData) >= 3 * 6; }));
    ASSERT_EQ(1u, boxes.m_boxes.size());
    EXPECT_EQ(0u, boxes.m_boxes[0].strText.find(L"Could not get measure data continuously."));
    EXPECT_FALSE(m_pFrame->m_Measure[0].m_dqHistory.empty());
    EXPECT_FALSE(m_pFrame->m_Measure[1].m_dqHistory.empty());
    // The client took the master's rate.
    setup.m_nMask = 0xFFFF;
    Driver(1)->GetSetup(setup);
    EXPECT_EQ(0, setup.m_nUpdateRate);
    EXPECT_FALSE(Enabled(ID_MEASURE_START));
    EXPECT_FALSE(Enabled(ID_MEASURE_UPDATE));
    EXPECT_TRUE(Enabled(ID_MEASURE_STOP));
    EXPECT_EQ(0x14u, m_pFrame->m_wndAssistant.m_nEnabledSteps);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"frame_measuring_two_instruments.bmp");

    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_STOP);
    EXPECT_EQ(eMeasureState_Idle, m_pFrame->m_nMeasureState);
    EXPECT_EQ(nullptr, m_pFrame->m_Measure[0].m_pThread);
    EXPECT_EQ(6, Received(eMessage_MeasureStopped)) << "every view hears of the stop";
    EXPECT_EQ(0x3Fu, m_pFrame->m_wndAssistant.m_nEnabledSteps);
    EXPECT_TRUE(Enabled(ID_MEASURE_START));

    // One reading, then idle again through the worker's end.
    g_received.clear();
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_UPDATE);
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_nMeasureState == eMeasureState_Idle; }));
    Idle();
    EXPECT_EQ(1, Received(eMessage_UpdateData, DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Numeric)))
        << "one reading";

    // Integration on both instruments.
    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_START);
    EXPECT_EQ(eIntegState_Running, m_pFrame->m_nIntegState);
    EXPECT_EQ(L"STAR", IntegrationState(0));
    EXPECT_EQ(L"STAR", IntegrationState(1));
    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_STOP);
    EXPECT_EQ(L"STOP", IntegrationState(0));
    EXPECT_EQ(L"STOP", IntegrationState(1));
    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_RESET);
    EXPECT_EQ(eIntegState_Reset, m_pFrame->m_nIntegState);
    EXPECT_EQ(L"RES", IntegrationState(0));
    EXPECT_EQ(L"RES", IntegrationState(1));
}

TEST_F(FrameSimTest, InstrumentsThatStopAnsweringTakeTheProgramOffline)
{
    BoxRecorder boxes;
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_START);
    ASSERT_TRUE(PumpUntil([&] { return Received(eMessage_UpdateData) > 0; }));
    m_simulator.Stop();
    ASSERT_TRUE(PumpUntil([&] { return m_pApp->m_nAssistStep == eAssistStep_Connect; }));
    EXPECT_EQ(eMeasureState_Idle, m_pFrame->m_nMeasureState);
    EXPECT_EQ(nullptr, m_pFrame->m_Measure[0].m_pThread);
    EXPECT_TRUE(m_pApp->m_ConfigData.m_mapEquipment.empty());
    EXPECT_EQ(1, m_pApp->m_bCommError);
    ASSERT_FALSE(boxes.m_boxes.empty());
    EXPECT_EQ(L"The VQ communication error occurred. \nIt will turn to offline.", boxes.m_boxes.back().strText);
}

// The integration setup command opens the dialog on instrument 1's settings; the mode and timer it
// takes reach both instruments.
TEST_F(FrameSimTest, IntegrationSetupReachesTheInstruments)
{
    ASSERT_TRUE(Enabled(ID_INTEG_SETUP));
    BoxRecorder boxes;
    CommandWithDialog(ID_INTEG_SETUP, [](HWND hDialog) {
        SaveScreenshot(hDialog, L"frame_integ_setup.bmp");
        EXPECT_EQ(0, SendDlgItemMessageW(hDialog, IDC_COMBO_INTEG_MODE, CB_GETCURSEL, 0, 0));
        HWND hMode = GetDlgItem(hDialog, IDC_COMBO_INTEG_MODE);
        SendMessageW(hMode, CB_SETCURSEL, 1, 0);
        SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDC_COMBO_INTEG_MODE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hMode));
        typeText(hDialog, IDC_EDIT_HOUR, L"12");
        typeText(hDialog, IDC_EDIT_MINUTE, L"34");
        typeText(hDialog, IDC_EDIT_SECOND, L"56");
        SendMessageW(GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(boxes.m_boxes.empty());
    for (int nInstrument = 0; nInstrument < 2; ++nInstrument)
    {
        SCOPED_TRACE(nInstrument);
        EXPECT_EQ(L"CONT", Answer(nInstrument, L":INTEG:MODE?"));
        EXPECT_EQ(L"12,34,56", Answer(nInstrument, L":INTEG:TIM?"));
    }
}
