// The main frame's measurement and integration commands with two simulated instruments, reached
// through the real vexlink.dll: the instruments are found and connected as the Connect page does
// it, then the frame's commands drive the measurement engine. The instruments' integration state
// is read back through a second connection of their own.
#include "drivers/Equipment.h"
#include "resources/resource.h"
#include "display/ProgramDisplay.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/SimProcess.h"

namespace
{
constexpr DWORD kRunTimeoutMs = 30000;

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

    // The integration state instrument n answers on a connection of its own.
    CString IntegrationState(int nInstrument)
    {
        CEqStub probe;
        EquipmentRecord record = SimProcess::Record(eEquipmentKind_VQ57, nInstrument);
        record.m_bOpenOnly = true;
        CString strAnswer;
        if (probe.EqConnect(record) == 0)
            CEquipment::Query(&probe, probe.m_nDeviceId, L":INTEG:STAT?", strAnswer);
        return strAnswer;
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
