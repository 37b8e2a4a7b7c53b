// Searching, connecting and releasing instruments against the scripted vexlink fake: the search's
// selection rules, duplicates, limit and failures, the simulator probe, the progress bar of each
// loaded slot, and the results of Connect, DisconnectAll and ExchangeCommParam.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "FakeFixture.h"
#include "controls/ProgressCtrlEx.h"
#include "core/ConfigData.h"
#include "drivers/Equipment.h"
#include "vexlink/VxlFake.h"

namespace {

// Every identification asked for answers the next text of the list, in order.
void ScriptIdentities(const std::vector<std::string>& idns)
{
    // Each reply is used once, so the number of texts must match the number of identifications a
    // test expects. The option reply below stands for as many queries as come, so instruments in a
    // search differ by model and serial only.
    for (const std::string& idn : idns) vxlfake::OnceOnCommand("*IDN?", vxlfake::Text(idn + "\n"));
    vxlfake::OnCommand("*OPT?", vxlfake::Text("EX1,G5\n"));
}

// An instrument that identifies as a VQ51 and answers the state queries of a connection.
void ScriptInstrument()
{
    // Standing replies, so several slots can connect with the same script. The model and options
    // must agree with the EQVERSION sections that ConnectFailures writes, or its first slot would
    // be refused too.
    vxlfake::OnCommand(":STAT:ERR?", vxlfake::Text("0,\"No error\"\n"));
    vxlfake::OnCommand("*IDN?", vxlfake::Text("VQ,VQ51,SN1,F1.00\n"));
    vxlfake::OnCommand("*OPT?", vxlfake::Text("EX1,G5\n"));
    vxlfake::OnCommand(":COMM:HEAD?", vxlfake::Text("0\n"));
    vxlfake::OnCommand(":COMM:VERB?", vxlfake::Text("0\n"));
    vxlfake::OnCommand(":COMM:OVER?", vxlfake::Text("0\n"));
}

// Shared ground for the tests: a fake link with no script, known search settings and an ini file
// of its own. The fake and g_bSendRetry are global, so a value left by one test would reach the
// next without the resets in SetUp.
class ConnectFakeTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        vxlfake::Reset();
        // The tests compare this global after a search to see that it was put back, so it needs a
        // known start value.
        g_bSendRetry = 1;
        Config().m_strSimUser = L"simUser";
        Config().m_strSimPassword = L"simSecret7";
        Config().m_nSearchOption = 1;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps test processes running at the same time from sharing one ini file.
        Config().m_strIniPath.Format(L"%svxconnect_%lu.ini", temp, GetCurrentProcessId());
        Config().m_strVersion = L"1.00";
        // Removes a file left by an earlier run with the same process id, whose stored models
        // could otherwise be read.
        DeleteFileW(Config().m_strIniPath);
        // The program's own progress control, as the application makes it.
        m_pApp->m_createProgress = CProgressCtrlEx::CreateLoadProgress;
    }
    void TearDown() override
    {
        // Config() reaches through m_pApp, so this must come before the base class takes its own
        // set-up down.
        Config().ClearEquipmentParam();
        DeleteFileW(Config().m_strIniPath);
        DriverFixture::TearDown();
    }

    CConfigData& Config() { return m_pApp->m_ConfigData; }

    void Configure(UINT nSlot, bool bEnabled, int nKind, DWORD dwIp)
    {
        EquipmentRecord record;
        record.m_bValid = bEnabled;
        record.m_nEquipmentKind = nKind;
        record.m_nConnectKind = eConnectKind_Ether;
        record.m_dwIpAddress = dwIp;
        // An ASSERT in a helper leaves the helper alone; the calling test goes on after a failure
        // here.
        ASSERT_TRUE(Config().SetEquipmentParam(nSlot, &record, false));
    }

    // Null both for a slot that has no settings and for one whose settings have no driver. Most
    // tests use the result directly, so they must ask for slots they have configured with a known
    // kind.
    CEquipment* Driver(UINT nSlot)
    {
        EquipmentParam param;
        return Config().GetEquipmentParam(nSlot, param) ? param.m_pEquipment : nullptr;
    }

    CEqStub m_probe;
};

TEST_F(ConnectFakeTest, SearchOptionsDuplicatesAndLimit)
{
    struct Case
    {
        const char* name;
        int nSearchOption;
        unsigned nMax;
        std::vector<bool> valid;  // per record found
        const char* pszLog;
    };
    // Four addresses are found, the third being the first again, so three records remain. Option 1
    // takes those that match the first in model and options: SN1 and SN3 are VQ51 and selected,
    // SN2 is VQ57 and not. Number=4 still counts the repeated address. With a limit of 2 the last
    // two addresses are not reached.
    static const Case cases[] = {
        {"option 0 selects the first", 0, 100, {true, false, false}, "Duplicate IP=192.168.0.10 Serial=SN1"},
        {"option 1 selects the first model and options", 1, 100, {true, false, true}, "Number=4"},
        {"option 2 selects all", 2, 100, {true, true, true}, "Number=4"},
        {"the limit ends the search", 2, 2, {true, true}, "Search Limit\tEqList=2(Max:2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the scripting. It also drops calls and unused replies of the previous
        // row, which would spoil the counts and the order of identities.
        vxlfake::Reset();
        vxlfake::SetSearchList(VXL_WIRE_ETHER, {"192.168.0.10", "192.168.0.11", "192.168.0.10", "192.168.0.12"});
        // An address costs two sends, *IDN? and *OPT?. The duplicate is asked as well, since it is
        // recognised by its answer, which makes 2 * (3 + 1) = 8 sends; the row with the limit
        // makes 2 * 2 = 4.
        ScriptIdentities({"VQ,VQ51,SN1,F1.00", "VQ,VQ57,SN2,F1.00", "VQ,VQ51,SN1,F1.00", "VQ,VQ51,SN3,F1.00"});
        Config().m_nSearchOption = c.nSearchOption;
        // Starts with three blank records to show that the search replaces the list: the last row
        // must end with two.
        std::vector<EquipmentRecord> result(3);
        ASSERT_TRUE(CEquipment::SearchEquipment(&m_probe, result, eConnectKind_Ether, false, c.nMax));
        ASSERT_EQ(result.size(), c.valid.size());
        const char* serials[] = {"SN1", "SN2", "SN3"};
        for (size_t i = 0; i < result.size(); ++i) {
            EXPECT_EQ(result[i].m_bValid, c.valid[i]) << i;
            EXPECT_EQ(ToAnsi(result[i].m_strSerial), serials[i]);
            EXPECT_FALSE(result[i].m_bConnect);
            EXPECT_EQ(result[i].m_nConnectKind, eConnectKind_Ether);
            // The summary ends each option with a comma, the same form as Option= in the EQVERSION
            // sections of ConnectFailures.
            EXPECT_EQ(result[i].m_strOptionSummary, L"EX1,G5,");
        }
        EXPECT_EQ(result[0].m_dwIpAddress, 0xC0A8000Au);
        EXPECT_EQ(result[1].m_nEquipmentKind, eEquipmentKind_VQ57);
        EXPECT_TRUE(LogHas(c.pszLog));
        // The search changes the retry setting while it runs, so it must put it back and leave the
        // probe closed.
        EXPECT_EQ(g_bSendRetry, 1);
        EXPECT_EQ(m_probe.m_nDeviceId, -1);
        // One attempt per exchange while searching: a single send of each identification.
        EXPECT_EQ(CallsOf("VxlSend").size(), 2 * (c.valid.size() + (c.nMax > 2 ? 1 : 0)));
    }
}

TEST_F(ConnectFakeTest, InterfaceSearchesFailCleanly)
{
    struct Case
    {
        const char* name;
        ConnectKind kind;
        const char* pszForced;
        int nForcedCount;
    };
    // USB and Ethernet ask the link once for a list, so one forced error is enough. GPIB has no
    // such list: it tries to open 30 addresses in turn, and all 30 must fail for the search to
    // fail.
    static const Case cases[] = {
        {"USB-TMC without VISA", eConnectKind_Usb, "VxlSearchDevices", 1},
        {"GPIB without VISA", eConnectKind_Gpib, "VxlInitialize", 30},
        {"Ethernet search refused", eConnectKind_Ether, "VxlSearchDevices", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        vxlfake::ForceResults(c.pszForced, std::vector<int>(c.nForcedCount, VXL_ERR_NO_VISA));
        // The one blank record must be gone afterwards, so a failed search does not leave an old
        // list behind.
        std::vector<EquipmentRecord> result(1);
        EXPECT_FALSE(CEquipment::SearchEquipment(&m_probe, result, c.kind, false, 4));
        EXPECT_TRUE(result.empty());
        EXPECT_EQ(g_bSendRetry, 1);
        EXPECT_TRUE(LogHas("SearchEquipment : VxlSearchDevices Error"));
    }

    // In demo mode only the simulator is searched, and the retries are left alone.
    Config().m_nSearchOption = 3;
    // Set to 0 so that a search writing 1 on its way out would be noticed. USB has no simulator,
    // hence success with an empty list.
    g_bSendRetry = 0;
    std::vector<EquipmentRecord> result(1);
    EXPECT_TRUE(CEquipment::SearchEquipment(&m_probe, result, eConnectKind_Usb, false, 4));
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(g_bSendRetry, 0);
}

TEST_F(ConnectFakeTest, GpibInstrumentAtAddressFiveOpensAtFiveAgain)
{
    std::vector<int> forced(30, VXL_ERR_NO_VISA);
    // The fifth attempt, which is address 5, succeeds and the other 29 fail, so exactly one
    // instrument is found.
    forced[4] = VXL_OK;
    vxlfake::ForceResults("VxlInitialize", forced);
    // One identity for the search and the same one again for the connection that ExchangeCommParam
    // opens.
    ScriptIdentities({"VQ,VQ51,SN5,F1.00", "VQ,VQ51,SN5,F1.00"});
    std::vector<EquipmentRecord> result;
    ASSERT_TRUE(CEquipment::SearchEquipment(&m_probe, result, eConnectKind_Gpib, false, 4));
    ASSERT_EQ(result.size(), 1u);
    // The record holds an index from 0, the link wants the address from 1: index 4 must be opened
    // as "5", as checked below. Without the + 1 the wrong instrument would be addressed.
    EXPECT_EQ(result[0].m_nGpibIndex, 4);
    EXPECT_EQ(result[0].m_nConnectKind, eConnectKind_Gpib);

    // Marks the place in the call list, so the 30 opens of the search are not counted with the one
    // that follows.
    const size_t nMark = CallMark();
    result[0].m_bOpenOnly = true;
    EXPECT_TRUE(CEquipment::ExchangeCommParam(result[0], true));
    const std::vector<vxlfake::Call> opens = CallsOf("VxlInitialize", nMark);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].a, VXL_WIRE_GPIB);
    EXPECT_EQ(opens[0].text, "5");
    // The temporary connection is closed again.
    EXPECT_EQ(CallsOf("VxlFinish", nMark).size(), 1u);

    // A record of a kind without a driver opens nothing.
    EquipmentRecord none = result[0];
    none.m_nEquipmentKind = eEquipmentKind_None;
    // A new mark, because the open just checked lies behind the first one.
    const size_t nNoneMark = CallMark();
    EXPECT_FALSE(CEquipment::ExchangeCommParam(none, true));
    EXPECT_TRUE(CallsOf("VxlInitialize", nNoneMark).empty());
}

TEST_F(ConnectFakeTest, SimulatorProbeSkipsAPortThatDoesNotOpen)
{
    Config().m_nSearchOption = 3;
    Config().m_bDemo = TRUE;
    // One forced result, so just the first open fails and the later ones succeed. The three
    // records therefore start at port 50002.
    vxlfake::ForceResults("VxlInitialize", {VXL_ERR_CONNECT});
    ScriptIdentities({"VQ,VQ51,S1,F1.00", "VQ,VQ57,S2,F1.00", "VQ,VQ51,S3,F1.00"});
    std::vector<EquipmentRecord> result;
    ASSERT_TRUE(CEquipment::SearchEquipment(&m_probe, result, eConnectKind_Ether, false, 100));
    ASSERT_EQ(result.size(), 3u);
    // The rule of search option 1 shows here too: the second simulator is a VQ57, unlike the
    // first, and is not selected.
    const bool valid[] = {true, false, true};
    for (size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i].m_nSimPort, 50002 + static_cast<int>(i));
        // The reported serials S1 to S3 are replaced by a fixed text, so simulators are told apart
        // by their port.
        EXPECT_EQ(result[i].m_strSerial, L"Simulator");
        EXPECT_EQ(result[i].m_dwIpAddress, 0x7F000001u);
        EXPECT_EQ(result[i].m_dwNetMask, 0xFFFFFF00u);
        EXPECT_EQ(result[i].m_nInterfaces, 2);
        EXPECT_EQ(result[i].m_bValid, valid[i]) << i;
    }
    const std::vector<vxlfake::Call> opens = CallsOf("VxlInitialize");
    // Four opens for three records. Index 0 is the one that failed, so index 1 is the first that
    // worked; its text joins address, port, user and password.
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_EQ(opens[1].text, "127.0.0.1:50002,simUser,simSecret7");
    EXPECT_EQ(opens[1].a, VXL_WIRE_ETHER_LOGIN);
    // The failed port is not asked anything, and the login never reaches the log.
    EXPECT_EQ(CallsOf("VxlSend").size(), 6u);
    EXPECT_FALSE(LogHas("simSecret7"));

    vxlfake::Reset();
    ScriptIdentities({"VQ,VQ51,S1,F1.00", "VQ,VQ51,S2,F1.00"});
    // The list still holds three records from the search above; the limit of 2 must leave two, not
    // add to them.
    ASSERT_TRUE(CEquipment::SearchEquipment(&m_probe, result, eConnectKind_Ether, false, 2));
    EXPECT_EQ(result.size(), 2u);
}

// The progress bars that Connect creates, seen through a hook on this thread.
struct ProgressEvent
{
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};
// Globals, because a hook procedure gets no pointer of the caller's. Nothing clears them, so a
// second test using the hook would have to do so first.
std::vector<ProgressEvent> g_progress;
HWND g_hProgress = nullptr;
RECT g_rcProgress{};
int g_nProgressId = 0;
HWND g_hProgressParent = nullptr;

// A WH_CALLWNDPROC hook sees messages sent with SendMessage before the window gets them; posted
// messages do not pass through it.
LRESULT CALLBACK watchProgress(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only a cast at this point. The pointer is followed after the HC_ACTION test below, since
    // lParam is to be read for that code alone.
    const auto* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    wchar_t szClass[64] = {};
    if (nCode == HC_ACTION && GetClassNameW(pMessage->hwnd, szClass, 64) && lstrcmpiW(szClass, PROGRESS_CLASSW) == 0) {
        // The range runs over PBM_SETRANGE, SETPOS, DELTAPOS, SETSTEP and STEPIT, which have
        // consecutive numbers. Other messages to the bar, such as painting, are left out so that
        // positions in the list can be checked.
        if (pMessage->message >= PBM_SETRANGE && pMessage->message <= PBM_STEPIT) {
            // Parent, id and place are taken at the first message of a new bar, because the window
            // no longer exists when Connect returns.
            if (g_hProgress != pMessage->hwnd) {
                g_hProgress = pMessage->hwnd;
                g_hProgressParent = GetParent(pMessage->hwnd);
                g_nProgressId = GetDlgCtrlID(pMessage->hwnd);
                GetWindowRect(pMessage->hwnd, &g_rcProgress);
                // GetWindowRect gives screen coordinates. Mapping the two corners from the screen
                // to the parent makes them comparable with m_rcLoadProgress.
                MapWindowPoints(nullptr, g_hProgressParent, reinterpret_cast<POINT*>(&g_rcProgress), 2);
            }
            g_progress.push_back({pMessage->message, pMessage->wParam, pMessage->lParam});
        }
        if (pMessage->message == WM_DESTROY) g_progress.push_back({WM_DESTROY, 0, 0});
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(ConnectFakeTest, ConnectLoadsEnabledSlotsWithTheirProgressBar)
{
    // A popup without WS_VISIBLE, so nothing appears on the screen. Its class is STATIC, so the
    // hook passes over it.
    const HWND hParent = CreateWindowExW(0, L"STATIC", L"page", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    m_pApp->m_rcLoadProgress[2] = CRect(10, 20, 210, 40);
    // Limited to this thread, which is enough because Connect creates and drives the bar on the
    // thread that calls it.
    const HHOOK hHook = SetWindowsHookExW(WH_CALLWNDPROC, watchProgress, nullptr, GetCurrentThreadId());
    ScriptInstrument();
    // Two disabled slots before the enabled one show that Connect passes over them and still uses
    // the rectangle with the index of slot 2, not of the first one loaded.
    Configure(0, false, eEquipmentKind_VQ51, 0xC0A8000A);
    Configure(1, false, eEquipmentKind_VQ51, 0xC0A8000B);
    Configure(2, true, eEquipmentKind_VQ51, 0xC0A8000C);
    // Filled beforehand, so that finding both maps empty later shows that Connect cleared them.
    Config().m_mapNumericItemEquipment = {{1, 2}};
    Config().m_mapTrendChannelEquipment = {{1, 2}};

    EXPECT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, hParent));
    // Done before the first ASSERT, which could leave the test with the hook still installed.
    UnhookWindowsHookEx(hHook);
    // The results seen in these tests: 0 for a slot not tried, 1 for connected, 2 for failed.
    EXPECT_EQ(Driver(0)->m_nConnectResult, 0);
    EXPECT_FALSE(Driver(0)->m_bConnect);
    EXPECT_EQ(Driver(2)->m_nConnectResult, 1);
    EXPECT_TRUE(Driver(2)->m_bConnect);
    EXPECT_EQ(m_pApp->m_pLoadProgress, nullptr);
    EXPECT_TRUE(Config().m_mapNumericItemEquipment.empty());
    EXPECT_TRUE(Config().m_mapTrendChannelEquipment.empty());

    EXPECT_EQ(g_hProgressParent, hParent);
    EXPECT_EQ(g_nProgressId, 102);
    EXPECT_EQ(CRect(g_rcProgress), CRect(10, 20, 210, 40));
    // Three set-up messages, the final position and the destruction make five; with fewer the
    // indices below would overlap or leave the list.
    ASSERT_GE(g_progress.size(), 5u);
    EXPECT_EQ(g_progress[0].nMessage, static_cast<UINT>(PBM_SETRANGE));
    // The low word is the lower limit and the high word the upper: 1 to 100. The bar starts at 1
    // and moves by 2 a step.
    EXPECT_EQ(g_progress[0].lParam, MAKELPARAM(1, 100));
    EXPECT_EQ(g_progress[1].nMessage, static_cast<UINT>(PBM_SETPOS));
    EXPECT_EQ(g_progress[1].wParam, 1u);
    EXPECT_EQ(g_progress[2].nMessage, static_cast<UINT>(PBM_SETSTEP));
    EXPECT_EQ(g_progress[2].wParam, 2u);
    // The bar is filled up to 100 before it goes away, whatever number of steps came before.
    EXPECT_EQ(g_progress[g_progress.size() - 2].nMessage, static_cast<UINT>(PBM_SETPOS));
    EXPECT_EQ(g_progress[g_progress.size() - 2].wParam, 100u);
    EXPECT_EQ(g_progress.back().nMessage, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(g_hProgress));

    // Releasing stores the connected instrument's settings in the program ini and closes it.
    const size_t nMark = CallMark();
    EXPECT_TRUE(CEquipment::DisconnectAll());
    EXPECT_FALSE(Driver(2)->m_bConnect);
    EXPECT_EQ(CConfigData::ReadFileEqModel(Config().m_strIniPath, 2), L"VQ51");
    // A slot that was not connected gets no section, so its model reads back empty.
    EXPECT_EQ(CConfigData::ReadFileEqModel(Config().m_strIniPath, 0), L"");
    EXPECT_EQ(CallsOf("VxlFinish", nMark).size(), 1u);
    DestroyWindow(hParent);
}

TEST_F(ConnectFakeTest, ConnectFailures)
{
    struct Case
    {
        const char* name;
        int nMode;
        int nSecondKind;         // kind of the enabled slot 1
        bool bSecondOpens;
        const char* pszStoredModel;  // EQVERSION of the program ini, for mode 1
        int nFirstResult;            // -1: not looked at
        int nSecondResult;           // -1: the slot has no driver
    };
    // In the first two rows slot 0 connects, with result 1, and slot 1 spoils the whole. Mode 1
    // also compares the stored model: VQ57 in the ini against the VQ51 that answers gives result
    // 2, although the open worked.
    static const Case cases[] = {
        {"an instrument that does not open", 0, eEquipmentKind_VQ51, false, "", 1, 2},
        {"an enabled slot without a driver", 0, eEquipmentKind_None, true, "", 1, -1},
        {"stored settings of another model", 1, eEquipmentKind_VQ51, true, "VQ57", -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::Reset();
        ScriptInstrument();
        Config().ClearEquipmentParam();
        DeleteFileW(Config().m_strIniPath);
        Configure(0, true, eEquipmentKind_VQ51, 0xC0A8000A);
        Configure(1, true, c.nSecondKind, 0xC0A8000B);
        // Opens are made in slot order, so the first result goes to slot 0 and the failure to slot
        // 1.
        if (!c.bSecondOpens) vxlfake::ForceResults("VxlInitialize", {VXL_OK, VXL_ERR_CONNECT});
        // Sections count from 1, so EQVERSION2 belongs to slot 1. The options match the scripted
        // reply, which leaves the model as the one difference.
        const std::string ini = std::string("[EQVERSION1]\r\nEqModel=VQ51\r\nOption=EX1,G5,\r\n[EQVERSION2]\r\nEqModel=") +
                                c.pszStoredModel + "\r\nOption=EX1,G5,\r\n";
        const HANDLE hFile = CreateFileW(Config().m_strIniPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD nWritten = 0;
        WriteFile(hFile, ini.data(), static_cast<DWORD>(ini.size()), &nWritten, nullptr);
        // The file was opened without sharing, so it must be closed before Connect can read it.
        CloseHandle(hFile);

        // One slot that fails makes the whole call fail, and the slot that did open is closed as
        // well.
        EXPECT_FALSE(CEquipment::Connect(c.nMode, eConnectKind_Ether, nullptr));
        // Every slot is closed again.
        EXPECT_FALSE(Driver(0)->m_bConnect);
        if (c.nFirstResult >= 0) {
            // The result outlives the closing: slot 0 still shows 1 while m_bConnect is already
            // false.
            EXPECT_EQ(Driver(0)->m_nConnectResult, c.nFirstResult);
        }
        if (c.nSecondResult >= 0) {
            EXPECT_EQ(Driver(1)->m_nConnectResult, c.nSecondResult);
            EXPECT_FALSE(Driver(1)->m_bConnect);
        } else {
            EXPECT_EQ(Driver(1), nullptr);
            EXPECT_TRUE(LogHas("Error null\tGetEquipmentParam"));
        }
        EXPECT_EQ(m_pApp->m_pLoadProgress, nullptr);
    }

    // Nothing configured: nothing to release, nothing written.
    Config().ClearEquipmentParam();
    DeleteFileW(Config().m_strIniPath);
    EXPECT_TRUE(CEquipment::DisconnectAll());
    // No attributes means no file: a release without instruments must not create an ini.
    EXPECT_EQ(GetFileAttributesW(Config().m_strIniPath), INVALID_FILE_ATTRIBUTES);
}

} // namespace
