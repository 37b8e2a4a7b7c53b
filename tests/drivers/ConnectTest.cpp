// Opening and closing an instrument's connection, against the scripted vexlink fake.
#include <functional>
#include <stdexcept>

#include "DriverFixture.h"
#include "FakeFixture.h"
#include "drivers/StubDrivers.h"
#include "vexlink/VxlFake.h"

namespace {

using vxlfake::Call;

// Fills in only what a connect needs from the instrument list. The serial ends up in the USB
// address and the IP value in the Ethernet one, so one record serves both interfaces. Fields not
// set here keep the defaults of EquipmentRecord, and a test that needs others sets them on the
// returned copy.
EquipmentRecord MakeRecord(int nEquipmentKind, int nConnectKind)
{
    EquipmentRecord record;
    record.m_nEquipmentKind = nEquipmentKind;
    record.m_nConnectKind = nConnectKind;
    record.m_strSerial = L"SER01";
    record.m_dwIpAddress = 0xC0A80114;  // 192.168.1.20
    return record;
}

// An instrument that identifies as sIdn and answers the state queries.
void ScriptInstrument(const std::string& idn)
{
    // OnCommand answers stay in force for repeated queries, until the next vxlfake::Reset(). A
    // test must therefore call this after the reset and before EqConnect.
    vxlfake::OnCommand(":STAT:ERR?", vxlfake::Text("0,\"No error\"\n"));
    vxlfake::OnCommand("*IDN?", vxlfake::Text(idn + "\n"));
    // This reply carries the command in front of its value, unlike the two below. The connect must
    // still read the number 1 out of it.
    vxlfake::OnCommand(":COMM:HEAD?", vxlfake::Text(":COMM:HEAD 1\n"));
    vxlfake::OnCommand(":COMM:VERB?", vxlfake::Text("1\n"));
    vxlfake::OnCommand(":COMM:OVER?", vxlfake::Text("0\n"));
}

// Starts from DriverFixture rather than OpenDriverTest because the connect itself is under test,
// so each test makes its own driver and calls EqConnect.
class ConnectTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        // Must run first, since it creates the m_pApp that the settings below are written to.
        DriverFixture::SetUp();
        vxlfake::Reset();
        // This is a global that outlives a test. Some tests here set it to 0 and leave it so, and
        // this line gives the next one its retries back.
        g_bSendRetry = 1;
        m_pApp->m_ConfigData.m_strSimUser = L"fieldUser";
        m_pApp->m_ConfigData.m_strSimPassword = L"s3cretPw";
    }
};

// Checks how a record is turned into the wire type and address text handed to VxlInitialize. With
// m_bOpenOnly set the connect ends once the link is configured, so no command may reach the
// instrument, neither on opening nor on closing.
TEST_F(ConnectTest, OpenOnlyBuildsWireAndAddressFromTheRecordAndSendsNothing)
{
    struct Case
    {
        const char* name;
        int nConnectKind;
        DWORD dwIp;
        int nBaudIndex;
        int nExpectedWire;
        const char* pszAddress;
    };
    // Both Ethernet rows use connect kind 1, and the address alone decides between them: the
    // loopback value selects the login wire and adds port, user and password. List indexes count
    // from 0 and the address text from 1, so GPIB index 4 becomes "5" and COM index 0 becomes the
    // leading "1". Baud index 2 becomes 5, while index 7 falls back to 3.
    static const Case cases[] = {
        {"usb", 0, 0, 0, VXL_WIRE_USBTMC, "FAKEUSB::SER01"},
        {"simulator login comes from the settings", 1, 0x7F000001, 0, VXL_WIRE_ETHER_LOGIN,
         "127.0.0.1:50003,fieldUser,s3cretPw"},
        {"ethernet", 1, 0xC0A80114, 0, VXL_WIRE_ETHER, "192.168.1.20"},
        {"gpib", 2, 0, 0, VXL_WIRE_GPIB, "5"},
        {"rs232 baud index 2", 3, 0, 2, VXL_WIRE_RS232, "1,5,0,2"},
        {"rs232 baud index out of range", 3, 0, 7, VXL_WIRE_RS232, "1,3,0,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the calls of the previous case, so the counts of exactly one open, terminator,
        // timeout and close below hold for each row.
        vxlfake::Reset();
        m_pApp->m_nBaudIndex = c.nBaudIndex;
        EquipmentRecord record = MakeRecord(eEquipmentKind_VQ51, c.nConnectKind);
        // Each row fills the fields of all interfaces, which shows that the connect picks those
        // belonging to its connect kind and ignores the others.
        record.m_dwIpAddress = c.dwIp;
        record.m_nSimPort = 50003;
        record.m_nGpibIndex = 4;
        record.m_nComPortIndex = 0;
        record.m_bOpenOnly = true;
        CEqStub driver;
        ASSERT_EQ(driver.EqConnect(record), 0);
        EXPECT_TRUE(driver.m_bConnect);
        EXPECT_GE(driver.m_nDeviceId, 0);
        const std::vector<Call> opens = CallsOf("VxlInitialize");
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].a, c.nExpectedWire);
        EXPECT_EQ(opens[0].text, c.pszAddress);
        ASSERT_EQ(CallsOf("VxlSetTerm").size(), 1u);
        EXPECT_EQ(CallsOf("VxlSetTerm")[0].a, 2);
        EXPECT_EQ(CallsOf("VxlSetTerm")[0].b, 1);
        ASSERT_EQ(CallsOf("VxlSetTimeout").size(), 1u);
        // An open-only connect sets just this short timeout. The longer value of 300 belongs to a
        // full connect, which sets the timeout a second time.
        EXPECT_EQ(CallsOf("VxlSetTimeout")[0].a, 30);
        EXPECT_TRUE(vxlfake::Sent().empty());

        // Nothing was read from the instrument, so nothing is written back.
        EXPECT_EQ(CEquipment::EqDisconnect(&driver, false), 0);
        EXPECT_TRUE(vxlfake::Sent().empty());
        EXPECT_EQ(CallsOf("VxlFinish").size(), 1u);
        EXPECT_EQ(driver.m_nDeviceId, -1);
        EXPECT_FALSE(driver.m_bConnect);
    }
    // The login row passed the password to the library, and the log gathered over all rows must
    // not contain it.
    EXPECT_EQ(LogText().find("s3cretPw"), std::string::npos);
}

TEST_F(ConnectTest, IdentifiedConnectSavesStatesAndDisconnectRestoresThem)
{
    ScriptInstrument("VQSIM,VQ51N,SIM1,F1.02");
    // Declared outside the inner block because it is needed after the driver has been destroyed.
    size_t nMark = 0;
    {
        CEqStub driver;
        ASSERT_EQ(driver.EqConnect(MakeRecord(eEquipmentKind_VQ51N, eConnectKind_Ether)), 0);
        EXPECT_TRUE(driver.m_bConnect);
        // The order matters: the three communication states are queried before the driver sets its
        // own values. Were they changed first, the saved copies would hold the driver's settings
        // and the disconnect could not bring back the user's.
        const std::vector<std::string> connect = {":STAT:ERR?",    "*IDN?",          ":COMM:HEAD?",   ":COMM:VERB?",
                                                  ":COMM:OVER?",   ":COMM:OVER 96",  ":COMM:HEAD OFF", ":COMM:VERB OFF"};
        EXPECT_EQ(vxlfake::Sent(), connect);
        // back() takes the last of the timeout calls, the one that applies to exchanges after the
        // opening.
        EXPECT_EQ(CallsOf("VxlSetTimeout").back().a, 300);
        ASSERT_EQ(CallsOf("VxlSetRen").size(), 1u);
        EXPECT_EQ(CallsOf("VxlSetRen")[0].a, 1);
        EXPECT_EQ(driver.m_nSavedHeader, 1);
        EXPECT_EQ(driver.m_nSavedVerbose, 1);
        EXPECT_EQ(driver.m_nSavedOverlap, 0);
        // Taken as the last step before the driver goes out of scope, so that everything after the
        // mark comes from its destructor.
        nMark = CallMark();
    }
    // The destructor disconnects with the states restored.
    const std::vector<std::string> restore = {":COMM:OVER 0", ":COMM:HEAD ON", ":COMM:VERB ON"};
    EXPECT_EQ(SentSince(nMark), restore);
    ASSERT_EQ(CallsOf("VxlSetRen", nMark).size(), 1u);
    EXPECT_EQ(CallsOf("VxlSetRen", nMark)[0].a, 0);
    EXPECT_EQ(CallsOf("VxlFinish", nMark).size(), 1u);
    EXPECT_TRUE(LogHas("[CEquipment::EqDisconnect]\t(Debug      )\tNormal"));
}

// Each row breaks the connect one step later than the rows near the top, and the result must be
// the same every time: -1, a device id of -1, a logged reason, and a close if and only if the
// library had opened a device.
TEST_F(ConnectTest, EveryConnectFailureIsLoggedAndClosesWhatWasOpened)
{
    struct Case
    {
        const char* name;
        std::function<void()> script;
        int nEquipmentKind;
        int nConnectKind;
        const char* pszText;
        // True when VxlInitialize succeeded before the failure, which is when exactly one
        // VxlFinish is due.
        bool bOpened;
    };
    // Forced results are used up in call order, so {0, 1} lets the opening timeout pass and fails
    // the second one. Equipment kind 2 is the VQ51, hence a VQ57 answer is refused although it is
    // a known model. Connect kind 4 lies just past the four interfaces 0 to 3. With nothing
    // scripted the failure reported is that of *IDN?, so an unanswered :STAT:ERR? before it does
    // not end the connect.
    const Case cases[] = {
        {"serial not encodable", [] { vxlfake::ForceResults("VxlEncodeSerialNumber", {1}); }, 2, 0,
         "Connect : USB-TMC Error", false},
        {"unknown interface", [] {}, 2, 4, "Connect : Communication Kind Error", false},
        {"library refuses to open", [] { vxlfake::ForceResults("VxlInitialize", {5}); }, 2, 1,
         "Connect : VxlInitialize Error", false},
        {"terminator", [] { vxlfake::ForceResults("VxlSetTerm", {1}); }, 2, 1, "Connect : VxlSetTerm Error", true},
        {"open timeout", [] { vxlfake::ForceResults("VxlSetTimeout", {1}); }, 2, 1, "Connect : VxlSetTimeout Error",
         true},
        {"exchange timeout", [] { vxlfake::ForceResults("VxlSetTimeout", {0, 1}); }, 2, 1,
         "Connect : VxlSetTimeout Error", true},
        {"no identification", [] {}, 2, 1, "*IDN? Error", true},
        {"other model of the family", [] { ScriptInstrument("VQSIM,VQ57,S,F1.02"); }, 2, 1,
         "Connect : Equipment Error", true},
        {"model outside the table", [] { ScriptInstrument("VQSIM,VQ14,S,F1.02"); }, 0, 1,
         "Connect : Equipment Error", true},
        {"header state unreadable",
         [] {
             vxlfake::OnCommand(":STAT:ERR?", vxlfake::Text("0\n"));
             vxlfake::OnCommand("*IDN?", vxlfake::Text("M,VQ51,S,F1\n"));
         },
         2, 1, ":COMM:HEAD? Error", true},
        {"remote enable", [] { ScriptInstrument("VQSIM,VQ51,S,F1.02"); vxlfake::ForceResults("VxlSetRen", {1}); }, 2,
         1, "Connect : VxlSetRen Error", true},
    };
    // One attempt per exchange makes an unanswered query fail at once, and keeps a single forced
    // error from being hidden by a retry.
    g_bSendRetry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        // Has to follow Reset(), which would wipe the scripted answers and forced results.
        c.script();
        CEqStub driver;
        EXPECT_EQ(driver.EqConnect(MakeRecord(c.nEquipmentKind, c.nConnectKind)), -1);
        EXPECT_FALSE(driver.m_bConnect);
        EXPECT_EQ(driver.m_nDeviceId, -1);
        EXPECT_TRUE(LogHas(std::string("[CEquipment::EqConnect]\t(Error      )\tException\t") + c.pszText));
        // Copied while the driver still exists, so the last entries are those of the failed
        // EqConnect and not of the destructor.
        const std::vector<Call> calls = vxlfake::Calls();
        const size_t nFinish = CallsOf("VxlFinish").size();
        EXPECT_EQ(nFinish, c.bOpened ? 1u : 0u);
        if (c.bOpened) {
            // Remote off just before the close.
            ASSERT_GE(calls.size(), 2u);
            EXPECT_EQ(calls[calls.size() - 2].function, "VxlSetRen");
            EXPECT_EQ(calls[calls.size() - 2].a, 0);
            EXPECT_EQ(calls.back().function, "VxlFinish");
        }
    }
    // None of these failures may open a message box; the log line is the only report.
    EXPECT_TRUE(s_boxes.empty());
}

// The firmware field differs from the one used elsewhere here only by its ending "EM", and that
// alone turns an otherwise accepted VQ51 into a refusal. Unlike other connect failures, this one
// also tells the user through a message box.
TEST_F(ConnectTest, CompatibilityFirmwareShowsTheMessageAndIsRefused)
{
    ScriptInstrument("VQSIM,VQ51,SIM1,F1.02EM");
    // The box text is looked up in the settings by message number, so the test stores its own text
    // under 348 and expects exactly that text back.
    m_pApp->m_ConfigData.m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_Message, 348)].m_strText = L"Set Original Mode.";
    CEqStub driver;
    EXPECT_EQ(driver.EqConnect(MakeRecord(eEquipmentKind_VQ51, eConnectKind_Ether)), -1);
    EXPECT_TRUE(LogHas("Connect : Emulate Mode Error"));
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0].m_strText, L"Set Original Mode.");
    EXPECT_EQ(s_boxes[0].m_nType, static_cast<UINT>(MB_ICONWARNING | MB_OK));
    EXPECT_EQ(CallsOf("VxlFinish").size(), 1u);
}

// The record does not ask for open-only here. The application flag m_bCommSetting has the same
// effect: one timeout call, no identification, and nothing to restore on closing.
TEST_F(ConnectTest, CommunicationSettingPathOpensWithoutIdentification)
{
    m_pApp->m_bCommSetting = 1;
    CEqStub driver;
    ASSERT_EQ(driver.EqConnect(MakeRecord(eEquipmentKind_VQ51, eConnectKind_Ether)), 0);
    EXPECT_EQ(CallsOf("VxlSetTimeout").size(), 1u);
    EXPECT_EQ(CEquipment::EqDisconnect(&driver, false), 0);
    EXPECT_TRUE(vxlfake::Sent().empty());
}

// A driver whose restore step fails with an exception that is not the drivers' own.
class CThrowingRestore : public CEqStub
{
public:
    // Overlap is the first state the disconnect restores, so throwing here ends the restore before
    // any command has gone out.
    int SetCommOverlap(int nOverlap) override
    {
        if (m_bThrow) throw std::runtime_error("foreign");
        return CEqStub::SetCommOverlap(nOverlap);
    }
    // Must stay false until EqConnect has returned, so that only the disconnect meets the
    // exception.
    bool m_bThrow = false;
};

// A disconnect that goes wrong returns -1 but must still leave the driver closed, with no device
// id and the connected flag cleared, whichever step failed.
TEST_F(ConnectTest, DisconnectFailuresStillCloseTheConnection)
{
    struct Case
    {
        const char* name;
        std::function<void(CThrowingRestore&)> fail;
        const char* pszText;
        // A refused close is tried once more on the failure path, which makes two calls. After a
        // failed restore the only close is the one made on that path.
        size_t nFinishCalls;
    };
    const Case cases[] = {
        {"close refused", [](CThrowingRestore&) { vxlfake::ForceResults("VxlFinish", {1}); },
         "Connect : VxlFinish Error", 2},
        {"restore command refused", [](CThrowingRestore&) { vxlfake::ForceResults("VxlSend", {1}); },
         ":COMM:OVER Error", 1},
        {"foreign exception", [](CThrowingRestore& driver) { driver.m_bThrow = true; }, "", 1},
    };
    g_bSendRetry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        ScriptInstrument("VQSIM,VQ51,SIM1,F1.02");
        CThrowingRestore driver;
        ASSERT_EQ(driver.EqConnect(MakeRecord(eEquipmentKind_VQ51, eConnectKind_Ether)), 0);
        // Applied after the connect, because a forced VxlSend or VxlFinish result waits for the
        // next such call and would otherwise be used up by EqConnect.
        c.fail(driver);
        EXPECT_EQ(CEquipment::EqDisconnect(&driver, false), -1);
        EXPECT_EQ(driver.m_nDeviceId, -1);
        EXPECT_FALSE(driver.m_bConnect);
        EXPECT_EQ(CallsOf("VxlFinish").size(), c.nFinishCalls);
        // The line end is part of the search text. A foreign exception is logged with no text, and
        // without the "\r\n" its empty text would match the lines left by the earlier cases.
        EXPECT_TRUE(LogHas(std::string("[CEquipment::EqDisconnect]\t(Error      )\tException\t") + c.pszText + "\r\n"));
    }
}

// A full connect has saved the states, so there is something to restore. Passing true as the
// second argument must skip that and still close the device once.
TEST_F(ConnectTest, KeepCommStateClosesWithoutRestoring)
{
    ScriptInstrument("VQSIM,VQ51,SIM1,F1.02");
    CEqStub driver;
    ASSERT_EQ(driver.EqConnect(MakeRecord(eEquipmentKind_VQ51, eConnectKind_Ether)), 0);
    const size_t nMark = CallMark();
    EXPECT_EQ(CEquipment::EqDisconnect(&driver, true), 0);
    EXPECT_TRUE(SentSince(nMark).empty());
    EXPECT_EQ(CallsOf("VxlFinish", nMark).size(), 1u);
}

} // namespace
