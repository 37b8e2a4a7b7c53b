// The frame's measurement and integration commands with instruments in memory: the views' veto,
// the copy of the master's settings, the integration states and which commands they offer, the
// warning and retry messages, and the offline sequence after a worker's exception; the program's
// own communication-failure note over the frame. Runs with the simulator are in FrameSimTest.
#include "display/ProgramDisplay.h"
#include "resources/display/DisplayResource.h"
#include "resources/resource.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"

namespace
{
std::vector<UINT> g_failDialogs;  // the text numbers of the notes shown
int g_nIntegSetupRuns = 0;

// Notes the request and holds a window object in place of the note.
void recordFailDialog(std::unique_ptr<CWnd>& pHeld, UINT nTextId)
{
    pHeld.reset();
    if (nTextId == 0)
        return;
    g_failDialogs.push_back(nTextId);
    pHeld = std::make_unique<CWnd>();
}

void recordIntegSetup(CWnd*)
{
    ++g_nIntegSetupRuns;
}

DisplayServices recordingDisplay()
{
    DisplayServices display;
    display.pfnShowCommFailNote = recordFailDialog;
    display.pfnRunIntegSetupDlg = recordIntegSetup;
    return display;
}

class MeasureControlTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        g_failDialogs.clear();
        g_nIntegSetupRuns = 0;
        Start(kRecordingClasses, recordingDisplay());
    }

    // Two instruments, the master and a client, on the Measure step.
    void TwoInstruments(int nMasterKind = eEquipmentKind_VQ51)
    {
        m_pMaster = AddInstrument(0, nMasterKind, true);
        m_pClient = AddInstrument(1, eEquipmentKind_VQ51, true);
        ShowStep(eAssistStep_Measure);
        g_received.clear();
    }

    CTestDriver* m_pMaster = nullptr;
    CTestDriver* m_pClient = nullptr;
};
}

TEST_F(MeasureControlTest, AVetoStopsTheStartBeforeTheLaterViews)
{
    TwoInstruments();
    g_answers[eMessage_NotifyMeasureStart] = 0;
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_START);
    EXPECT_EQ(eMeasureState_Idle, m_pFrame->m_nMeasureState);
    // The first view asked, Numeric, said no: nobody after it is asked, nothing is copied.
    ASSERT_EQ(1, Received(eMessage_NotifyMeasureStart));
    EXPECT_EQ(DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Numeric), g_received[0].nRow);
    EXPECT_EQ(eMeasureState_Measuring, static_cast<int>(g_received[0].lParam));
    EXPECT_EQ(nullptr, m_pFrame->m_Measure[0].m_pThread);
    EXPECT_TRUE(m_pClient->m_integCommands.empty());

    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_UPDATE);
    EXPECT_EQ(eMeasureState_Idle, m_pFrame->m_nMeasureState);
    EXPECT_EQ(eMeasureState_Single, static_cast<int>(g_received.back().lParam));
}

TEST_F(MeasureControlTest, TheMasterRateAndIntegrationReachTheClients)
{
    TwoInstruments();
    m_pMaster->m_nUpdateRate = 1;
    m_pMaster->m_integ.m_nMode = 1;
    m_pMaster->m_integ.m_nHour = 2;
    m_pClient->m_nUpdateRate = 4;

    EXPECT_TRUE(m_pFrame->NotifyMasureStart(eMeasureState_Idle, eMeasureState_Single));
    EXPECT_EQ(4, m_pClient->m_nUpdateRate) << "a single reading copies nothing";

    g_received.clear();
    EXPECT_TRUE(m_pFrame->NotifyMasureStart(eMeasureState_Idle, eMeasureMode_IntegStart));
    EXPECT_EQ(0, Received(eMessage_NotifyMeasureStart)) << "an integration start asks no view";
    EXPECT_EQ(1, m_pClient->m_nUpdateRate);
    EXPECT_EQ(1, m_pClient->m_integ.m_nMode);
    EXPECT_EQ(2, m_pClient->m_integ.m_nHour);
    // While measuring only Measure may be chosen (and Help, never changed).
    EXPECT_EQ(0x14u, m_pFrame->m_wndAssistant.m_nEnabledSteps);

    // Equal integration settings are not sent again.
    m_pClient->m_integCommands.clear();
    EXPECT_TRUE(m_pFrame->NotifyMasureStart(eMeasureState_Idle, eMeasureMode_IntegStart));
    EXPECT_TRUE(m_pClient->m_integCommands.empty());

    // A client that refuses cancels the start.
    m_pClient->m_nSetResult = 1;
    EXPECT_FALSE(m_pFrame->NotifyMasureStart(eMeasureState_Idle, eMeasureMode_IntegStart));
}

TEST_F(MeasureControlTest, IntegrationStatesAndTheCommandsTheyOffer)
{
    TwoInstruments();
    struct Offer
    {
        bool bStart, bStop, bReset, bSetup;
    };
    auto offers = [&] {
        return Offer{Enabled(ID_INTEG_START), Enabled(ID_INTEG_STOP), Enabled(ID_INTEG_RESET), Enabled(ID_INTEG_SETUP)};
    };
    auto expectOffer = [&](const char* name, int nState, Offer expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nState, m_pFrame->m_nIntegState);
        EXPECT_EQ(nState, m_pApp->m_nIntegState.load());
        const Offer offer = offers();
        EXPECT_EQ(expected.bStart, offer.bStart);
        EXPECT_EQ(expected.bStop, offer.bStop);
        EXPECT_EQ(expected.bReset, offer.bReset);
        EXPECT_EQ(expected.bSetup, offer.bSetup);
    };
    expectOffer("reset", eIntegState_Reset, {true, false, false, true});

    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_START);
    expectOffer("running", eIntegState_Running, {false, true, false, false});
    EXPECT_EQ(std::vector<UINT>{eIntegrate_Start}, m_pMaster->m_integCommands);
    EXPECT_EQ(eIntegrate_Start, m_pClient->m_integCommands.back());

    // The timer reached: the program's state allows the reset while the frame still runs.
    m_pApp->m_nIntegState = eIntegState_TimerReached;
    EXPECT_FALSE(Enabled(ID_INTEG_START));
    EXPECT_FALSE(Enabled(ID_INTEG_STOP));
    EXPECT_TRUE(Enabled(ID_INTEG_RESET));
    m_pApp->m_nIntegState = eIntegState_Running;

    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_STOP);
    expectOffer("stopped", eIntegState_Stopped, {true, false, true, false});
    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_RESET);
    expectOffer("reset again", eIntegState_Reset, {true, false, false, true});
    EXPECT_EQ((std::vector<UINT>{eIntegrate_Start, eIntegrate_Stop, eIntegrate_Reset}), m_pMaster->m_integCommands);

    // The master refuses: message 611, nothing changes.
    BoxRecorder boxes;
    m_pMaster->m_nSetResult = 1;
    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_START);
    ASSERT_EQ(1u, boxes.m_boxes.size());
    EXPECT_EQ(L"Start integration error.", boxes.m_boxes[0].strText);
    EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), boxes.m_boxes[0].nType);
    expectOffer("refused", eIntegState_Reset, {true, false, false, true});

    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_SETUP);
    EXPECT_EQ(1, g_nIntegSetupRuns);
}

TEST_F(MeasureControlTest, RetriesShowTheFailureDialogOnlyWhileMeasuring)
{
    TwoInstruments();
    m_pFrame->SendMessage(eMessage_ThreadRetry, 0, 10);
    EXPECT_TRUE(g_failDialogs.empty());
    m_pFrame->m_nMeasureState = eMeasureState_Measuring;
    m_pFrame->SendMessage(eMessage_ThreadRetry, 0, 10);
    m_pFrame->SendMessage(eMessage_ThreadRetry, 0, 10);
    m_pFrame->m_nMeasureState = eMeasureState_Idle;
    ASSERT_EQ(2u, g_failDialogs.size());
    EXPECT_EQ(515u, g_failDialogs[0]);
    // One at a time: the second replaced the first.
    EXPECT_NE(nullptr, m_pApp->m_pCommFailDlg);
    m_pApp->showCommFailDialog(0);
    EXPECT_EQ(nullptr, m_pApp->m_pCommFailDlg);
    m_pApp->showCommFailDialog(0);
}

TEST_F(MeasureControlTest, TheRateWarningOnceAndItsNoStops)
{
    TwoInstruments(eEquipmentKind_VQ57);
    m_pMaster->m_nUpdateRate = 0;
    BoxRecorder boxes;
    boxes.m_nAnswer = IDNO;
    g_answers[eMessage_NotifyMeasureStart] = 0;  // the box is the point here, not the run
    // A pending warning keeps a second one from being posted.
    m_pApp->m_bWarningShown = true;
    m_pFrame->OnStartMeasure();
    m_pFrame->OnStopMeasure();
    PumpMessages();
    EXPECT_TRUE(boxes.m_boxes.empty());

    m_pApp->m_bWarningShown = false;
    m_pFrame->OnStartMeasure();
    EXPECT_TRUE(m_pApp->m_bWarningShown);
    PumpMessages();
    ASSERT_EQ(1u, boxes.m_boxes.size());
    EXPECT_EQ(0u, boxes.m_boxes[0].strText.find(L"Could not get measure data continuously."));
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONWARNING), boxes.m_boxes[0].nType);
    EXPECT_FALSE(m_pApp->m_bWarningShown);

    // Not for a single-element master, nor for one instrument.
    boxes.m_boxes.clear();
    m_pApp->m_ConfigData.m_mapEquipment[0].m_nEquipmentKind = eEquipmentKind_VQ51;
    m_pFrame->OnStartMeasure();
    PumpMessages();
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(MeasureControlTest, AWorkerExceptionTakesEverythingOffline)
{
    TwoInstruments();
    std::vector<UINT> masterCommands;
    m_pMaster->m_pIntegLog = &masterCommands;
    m_pFrame->SendMessage(WM_COMMAND, ID_INTEG_START);
    ASSERT_EQ(eIntegState_Running, m_pFrame->m_nIntegState);
    m_pApp->SetMeasureEquipment(1);
    m_pApp->showCommFailDialog(515);
    BoxRecorder boxes;

    m_pFrame->SendMessage(eMessage_ThreadException);
    PumpMessages();
    // The running integration was stopped and reset before the instruments went.
    EXPECT_EQ((std::vector<UINT>{eIntegrate_Start, eIntegrate_Stop, eIntegrate_Reset}), masterCommands);
    ASSERT_EQ(1u, boxes.m_boxes.size());
    EXPECT_EQ(L"The VQ communication error occurred. \nIt will turn to offline.", boxes.m_boxes[0].strText);
    EXPECT_EQ(nullptr, m_pApp->m_pCommFailDlg);
    EXPECT_TRUE(m_pApp->m_ConfigData.m_mapEquipment.empty());
    EXPECT_EQ(0, m_pApp->m_nMeasureEquipment);
    EXPECT_EQ(eIntegState_Reset, m_pFrame->m_nIntegState);
    EXPECT_EQ(1, m_pApp->m_bCommError);
    EXPECT_EQ(eAssistStep_Connect, m_pApp->m_nAssistStep);
    EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_Connect, 0, 0));
    EXPECT_EQ(nullptr, m_pApp->m_pAutoRangeThread);
    EXPECT_EQ(0x31u, m_pFrame->m_wndAssistant.m_nEnabledSteps);
}

namespace
{
class CommFailNoteTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Start(kRecordingClasses, ProgramDisplayServices());
    }
};
}

// The program's own note: a retry while measuring shows it over the frame with message 515, the
// program's title and the warning icon (the measurement goes on); a second retry replaces it, and
// 0 removes it.
TEST_F(CommFailNoteTest, RetriesWhileMeasuringShowTheProgramsNote)
{
    m_pFrame->m_nMeasureState = eMeasureState_Measuring;
    m_pFrame->SendMessage(eMessage_ThreadRetry, 0, 10);
    ASSERT_NE(nullptr, m_pApp->m_pCommFailDlg);
    const HWND hFirst = m_pApp->m_pCommFailDlg->GetSafeHwnd();
    ASSERT_TRUE(IsWindowVisible(hFirst));
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), GetWindow(hFirst, GW_OWNER));
    EXPECT_EQ(L"VoltaryxLite", WindowText(m_pApp->m_pCommFailDlg.get()));
    EXPECT_EQ(L"Communication failure has occurred.\nContinue to process.",
              WindowText(m_pApp->m_pCommFailDlg->GetDlgItem(IDC_MESSAGE)));
    EXPECT_EQ(reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_WARNING)),
              SendDlgItemMessageW(hFirst, IDC_MESSAGE_ICON, STM_GETICON, 0, 0));
    PumpMessages();
    SaveScreenshot(hFirst, L"comm_fail_note.bmp");

    m_pFrame->SendMessage(eMessage_ThreadRetry, 0, 11);
    m_pFrame->m_nMeasureState = eMeasureState_Idle;
    EXPECT_FALSE(IsWindow(hFirst));
    ASSERT_NE(nullptr, m_pApp->m_pCommFailDlg);
    const HWND hSecond = m_pApp->m_pCommFailDlg->GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(hSecond));
    m_pApp->showCommFailDialog(0);
    EXPECT_EQ(nullptr, m_pApp->m_pCommFailDlg);
    EXPECT_FALSE(IsWindow(hSecond));
}
