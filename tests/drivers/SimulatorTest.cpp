// The driver base through the real vexlink.dll against the real VQSim.exe on loopback: login from
// the settings, identification, a command, an answer and a binary block with their log lines, and
// the communication states given back at disconnect.
#include "DriverFixture.h"
#include "drivers/StubDrivers.h"
#include "tests/support/SimProcess.h"

namespace {

SimProcess g_simulator;

class SimulatorTest : public DriverFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(g_simulator.Start(L"VQ51")); }
    static void TearDownTestSuite() { g_simulator.Stop(); }

    void SetUp() override
    {
        DriverFixture::SetUp();
        UseSimulatorLogin();
    }

    static EquipmentRecord SimRecord(bool bOpenOnly)
    {
        EquipmentRecord record = SimProcess::Record(eEquipmentKind_VQ51);
        record.m_bOpenOnly = bOpenOnly;
        return record;
    }

    // The instrument's header, verbose and overlap states, read on a connection of its own.
    static std::vector<int> CommStates(CEquipment& driver)
    {
        std::vector<int> states(3, -1);
        driver.QueryCommHeader(&states[0]);
        driver.QueryCommVerbose(&states[1]);
        driver.QueryCommOverlap(&states[2]);
        return states;
    }

    // Commands sent on one connection reach the instrument apart from queries on another, so
    // the other connection looks until the states arrive (bounded).
    static std::vector<int> CommStatesOnceSettled(CEquipment& driver, const std::vector<int>& expected)
    {
        std::vector<int> states = CommStates(driver);
        for (int i = 0; i < 40 && states != expected; ++i) {
            Sleep(50);
            states = CommStates(driver);
        }
        return states;
    }
};

TEST_F(SimulatorTest, ConnectIdentifyExchangeAndGiveTheStatesBack)
{
    CEqStub setter;
    ASSERT_EQ(setter.EqConnect(SimRecord(true)), 0);
    ASSERT_EQ(CEquipment::Set(&setter, setter.m_nDeviceId, L":COMM:HEAD ON;:COMM:VERB ON;:COMM:OVER 5"), 0);
    ASSERT_EQ(CommStates(setter), (std::vector<int>{1, 1, 5}));

    CEqStub driver;
    ASSERT_EQ(driver.EqConnect(SimRecord(false)), 0);
    ASSERT_EQ(driver.Initialize(1), 0);
    EXPECT_EQ(driver.GetModel(), L"VQ51");
    EXPECT_EQ(CEquipment::GetEquipmentKind(driver.GetModel()), eEquipmentKind_VQ51);
    EXPECT_FALSE(driver.GetOption().IsEmpty());
    EXPECT_EQ(CommStates(driver), (std::vector<int>{0, 0, 96}));

    CString strAnswer;
    ASSERT_EQ(CEquipment::Set(&driver, driver.m_nDeviceId, L":NUM:FORM FLO"), 0);
    ASSERT_EQ(CEquipment::Query(&driver, driver.m_nDeviceId, L":NUM:FORM?", strAnswer), 0);
    EXPECT_EQ(strAnswer, L"FLO");
    std::vector<float> values(256, -1.0f);
    ASSERT_EQ(CEquipment::GetBin(&driver, L":NUM:NORM:VAL?", values, 0), 0);
    EXPECT_GT(values[0], 100.0f);  // the synthetic supply's voltage comes first
    EXPECT_LT(values[0], 400.0f);

    EXPECT_EQ(CEquipment::EqDisconnect(&driver, false), 0);
    EXPECT_EQ(CommStatesOnceSettled(setter, {1, 1, 5}), (std::vector<int>{1, 1, 5}));

    const std::string log = LogText();
    for (const char* pszLine : {"[CEquipment::SendData]\t(Information)\tVxlSend\t:NUM:FORM FLO\r\n",
                                "[CEquipment::ReceiveAsciiData]\t(Information)\tVxlReceive\tFLO\r\n",
                                "[CEquipment::ReceiveBin]\t(Debug      )\tVxlReceiveBlockData\tBufPos=0 ",
                                "[CEquipment::ReceiveBin]\t(Debug      )\tConvert End\t\r\n",
                                "[CEquipment::EqDisconnect]\t(Debug      )\tNormal\t\r\n"}) {
        SCOPED_TRACE(pszLine);
        EXPECT_NE(log.find(pszLine), std::string::npos);
    }
    EXPECT_EQ(log.find("40962851"), std::string::npos);
    EXPECT_EQ(CEquipment::Set(&setter, setter.m_nDeviceId, L":COMM:HEAD OFF;:COMM:VERB OFF;:COMM:OVER 0"), 0);
}

TEST_F(SimulatorTest, RefusesAnotherModelAndAWrongLogin)
{
    EquipmentRecord record = SimRecord(false);
    record.m_nEquipmentKind = eEquipmentKind_VQ58;
    CEqStub driver;
    EXPECT_EQ(driver.EqConnect(record), -1);
    EXPECT_TRUE(LogHas("Exception\tConnect : Equipment Error\r\n"));

    m_pApp->m_ConfigData.m_strSimPassword = L"wrong";
    EXPECT_EQ(driver.EqConnect(SimRecord(true)), -1);
    EXPECT_TRUE(LogHas("Exception\tConnect : VxlInitialize Error\r\n"));
    EXPECT_EQ(driver.m_nDeviceId, -1);
}

} // namespace
