// Search, connection, release and setting files through the real vexlink.dll against VQSim.exe on
// loopback with two to four instruments, and the interface searches that need a VISA library,
// which this system does not have.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "controls/ProgressCtrlEx.h"
#include "core/ConfigData.h"
#include "drivers/Equipment.h"
#include "drivers/StubDrivers.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SimProcess.h"

namespace {

// A global because a hook procedure gets no user data. The test sets it to 0 just before it
// installs the hook.
int g_nSteps = 0;

// A WH_CALLWNDPROC hook sees a sent message before the window procedure gets it, so the steps are
// counted without touching the progress control. The message goes on to the next hook either way.
LRESULT CALLBACK countSteps(int nCode, WPARAM wParam, LPARAM lParam)
{
    // lParam may be read as a CWPSTRUCT only for HC_ACTION. With a negative code the call has to
    // be passed on unread, so the code is tested first.
    if (nCode == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == PBM_STEPIT) ++g_nSteps;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Drives the real connect code against simulator processes. A test starts the simulator, lets
// SearchAndConfigure fill the slots, connects, and reaches the drivers through Driver().
class ConnectSimTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        // Config() goes through m_pApp of the base fixture, so the base part comes before the
        // settings below.
        DriverFixture::SetUp();
        UseSimulatorLogin();
        Config().m_nSearchOption = 3;
        Config().m_bDemo = TRUE;
        Config().m_strVersion = L"1.00";
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends the path with a backslash, so the format adds none. The process id
        // keeps test processes that run at the same time off each other's files.
        Config().m_strIniPath.Format(L"%svxconnectsim_%lu.ini", temp, GetCurrentProcessId());
        m_strFile.Format(L"%svxconnectsim_%lu.cfg", temp, GetCurrentProcessId());
        m_strFileAgain.Format(L"%svxconnectsim_%lu_again.cfg", temp, GetCurrentProcessId());
        // Process ids are used again, so a run that ended early may have left files of the same
        // names. Deleting a file that does not exist just fails.
        for (const CString* pPath : {&Config().m_strIniPath, &m_strFile, &m_strFileAgain}) DeleteFileW(*pPath);
        m_pApp->m_createProgress = CProgressCtrlEx::CreateLoadProgress;
    }
    void TearDown() override
    {
        // Connections end before the simulator does.
        CEquipment::DisconnectAll();
        // DisconnectAll comes before this, while the slots still lead to their drivers.
        Config().ClearEquipmentParam();
        m_simulator.Stop();
        for (const CString* pPath : {&Config().m_strIniPath, &m_strFile, &m_strFileAgain}) DeleteFileW(*pPath);
        DriverFixture::TearDown();
    }

    CConfigData& Config() { return m_pApp->m_ConfigData; }

    // The old process ends first, so a test can call this again with another count, as the loop
    // over two to four instruments does.
    bool StartSimulator(int nCount)
    {
        m_simulator.Stop();
        return m_simulator.Start(L"VQ51", nCount);
    }

    // Gives null for a slot that is not configured. Most callers use the pointer at once, so they
    // must have configured the slot before.
    CEquipment* Driver(UINT nSlot)
    {
        EquipmentParam param;
        return Config().GetEquipmentParam(nSlot, param) ? param.m_pEquipment : nullptr;
    }

    // Searches the simulator and configures what it found, slot by slot.
    std::vector<EquipmentRecord> SearchAndConfigure(unsigned nMax)
    {
        // The search needs a driver object to work through. This one is for the search alone and
        // never gets into a slot.
        CEqStub probe;
        std::vector<EquipmentRecord> found;
        // An ASSERT macro cannot stand here, as it returns without a value and this function
        // returns a vector. After a failure the callers' check of the size ends the test.
        EXPECT_TRUE(CEquipment::SearchEquipment(&probe, found, eConnectKind_Ether, false, nMax));
        Config().ClearEquipmentParam();
        // The slot is the index in the search result, so found[1] is configured in slot 1.
        for (UINT nSlot = 0; nSlot < found.size(); ++nSlot) Config().SetEquipmentParam(nSlot, &found[nSlot], false);
        return found;
    }

    // The first save of a setting. m_strFileAgain takes the second one, so that the two can be
    // compared.
    CString m_strFile;
    CString m_strFileAgain;
    SimProcess m_simulator;
};

TEST_F(ConnectSimTest, SearchConnectAndReleaseTwoToFourInstruments)
{
    for (int nCount = 2; nCount <= 4; ++nCount) {
        SCOPED_TRACE(nCount);
        ASSERT_TRUE(StartSimulator(nCount));
        const std::vector<EquipmentRecord> found = SearchAndConfigure(100);
        // Must end the test on failure, since the loop below indexes found up to nCount.
        ASSERT_EQ(found.size(), static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i) {
            // The result is in port order: with three instruments the ports are 50001, 50002 and
            // 50003.
            EXPECT_EQ(found[i].m_nSimPort, 50001 + i);
            EXPECT_EQ(found[i].m_strModel, L"VQ51");
            EXPECT_TRUE(found[i].m_bValid);
        }
        EXPECT_FALSE(LogHas("40962851"));

        // Without WS_VISIBLE the window stays hidden. It serves as the parent passed to Connect;
        // the other tests pass null.
        const HWND hParent = CreateWindowExW(0, L"STATIC", L"page", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        g_nSteps = 0;
        // The hook is limited to this thread and needs no module handle, as its procedure is in
        // this process. It is in place during Connect alone, so messages sent before or after do
        // not count.
        const HHOOK hHook = SetWindowsHookExW(WH_CALLWNDPROC, countSteps, nullptr, GetCurrentThreadId());
        // One call connects every configured slot, as the loop below checks.
        EXPECT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, hParent));
        UnhookWindowsHookEx(hHook);
        DestroyWindow(hParent);
        for (int i = 0; i < nCount; ++i) {
            EXPECT_EQ(Driver(i)->m_nConnectResult, 1);
            EXPECT_TRUE(Driver(i)->m_bConnect);
        }
        // The driver steps the bar while it loads.
        EXPECT_GT(g_nSteps, 0);

        EXPECT_TRUE(CEquipment::DisconnectAll());
        for (int i = 0; i < nCount; ++i) {
            EXPECT_FALSE(Driver(i)->m_bConnect);
            // Read after the release: the model that a successful connect stored in the program
            // ini outlasts the connection.
            EXPECT_EQ(CConfigData::ReadFileEqModel(Config().m_strIniPath, i), L"VQ51");
        }
    }
}

TEST_F(ConnectSimTest, SettingFileRestoresAChangedSetting)
{
    ASSERT_TRUE(StartSimulator(2));
    ASSERT_EQ(SearchAndConfigure(4).size(), 2u);
    ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, nullptr));

    AveragingParam averaging;
    // The mask names the state as the one field to apply.
    averaging.m_nMask = eAveraging_State;
    averaging.m_nState = 1;
    // The state goes 1, saved, then 0, then 1 again from the file. A return value of 0 means
    // success.
    ASSERT_EQ(Driver(0)->SetAveraging(averaging), 0);
    // Both instruments go into the same file, told apart by their slot.
    Config().EquipmentToFile(0, m_strFile);
    Config().EquipmentToFile(1, m_strFile);
    // Makes the instrument differ from the file. Otherwise the answer could be 1 without the load
    // having done anything.
    averaging.m_nState = 0;
    ASSERT_EQ(Driver(0)->SetAveraging(averaging), 0);

    // Reconnected, the file brings the averaging back, and saving again gives the same bytes.
    ASSERT_TRUE(CEquipment::DisconnectAll());
    ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, nullptr));
    // The first number is the slot to load, the second the instrument in the file, counted from 0.
    ASSERT_TRUE(Config().FileToEquipment(0, 0, m_strFile, true));
    ASSERT_TRUE(Config().FileToEquipment(1, 1, m_strFile, true));
    CString strAnswer;
    // Asks the instrument itself rather than the driver, so a value that never got through would
    // show.
    ASSERT_EQ(CEquipment::Query(Driver(0), Driver(0)->m_nDeviceId, L":MEAS:AVER?", strAnswer), 0);
    EXPECT_TRUE(strAnswer == L"1" || strAnswer == L"ON") << ToAnsi(strAnswer);
    Config().EquipmentToFile(0, m_strFileAgain);
    Config().EquipmentToFile(1, m_strFileAgain);
    std::string bytes[2];
    const CString* paths[] = {&m_strFile, &m_strFileAgain};
    for (int i = 0; i < 2; ++i) {
        const HANDLE hFile = CreateFileW(*paths[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char buffer[65536];
        DWORD nRead = 0;
        ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr);
        CloseHandle(hFile);
        bytes[i].assign(buffer, nRead);
    }
    // A file that could not be read leaves an empty string, and two empty strings would pass the
    // comparison below.
    EXPECT_FALSE(bytes[0].empty());
    EXPECT_EQ(bytes[0], bytes[1]);
    EXPECT_TRUE(s_boxes.empty());
}

TEST_F(ConnectSimTest, AFailedConnectReleasesTheOthersAndStoresNothing)
{
    ASSERT_TRUE(StartSimulator(1));
    ASSERT_EQ(SearchAndConfigure(4).size(), 1u);
    // The second instrument is configured on a port where nothing listens.
    EquipmentRecord absent = SimProcess::Record(eEquipmentKind_VQ51, 3);
    // A search fills in these two fields; a record made by hand needs them set.
    absent.m_bValid = true;
    absent.m_strModel = L"VQ51";
    ASSERT_TRUE(Config().SetEquipmentParam(1, &absent, false));
    // Gives the ini known content, so the comparison at the end is between real bytes and not two
    // empty results.
    WritePrivateProfileStringW(L"SYSTEM", L"Marker", L"1", Config().m_strIniPath);
    const std::string before = ReadBytes(Config().m_strIniPath);

    EXPECT_FALSE(CEquipment::Connect(0, eConnectKind_Ether, nullptr));
    ASSERT_NE(Driver(0), nullptr);
    ASSERT_NE(Driver(1), nullptr);
    // The result of the attempt stays at 1 although the connection is then released. Slot 1, which
    // could not connect, has 2.
    EXPECT_EQ(Driver(0)->m_nConnectResult, 1);
    EXPECT_EQ(Driver(1)->m_nConnectResult, 2);
    for (UINT nSlot : {0u, 1u}) {
        EXPECT_FALSE(Driver(nSlot)->m_bConnect) << nSlot;
        // A driver without a connection has the device id -1.
        EXPECT_EQ(Driver(nSlot)->m_nDeviceId, -1) << nSlot;
    }
    EXPECT_EQ(ReadBytes(Config().m_strIniPath), before);
}

TEST_F(ConnectSimTest, InterfacesWithoutVisaFailCleanly)
{
    Config().m_nSearchOption = 1;
    for (ConnectKind kind : {eConnectKind_Usb, eConnectKind_Gpib}) {
        SCOPED_TRACE(kind);
        CEqStub probe;
        // Starts with one record, so the check for an empty list proves that a failing search
        // clears it.
        std::vector<EquipmentRecord> found(1);
        EXPECT_FALSE(CEquipment::SearchEquipment(&probe, found, kind, false, 4));
        EXPECT_TRUE(found.empty());
        // The retry flag has to be 1 after a failed search just as after a successful one.
        EXPECT_EQ(g_bSendRetry, 1);
        EXPECT_EQ(probe.m_nDeviceId, -1);
    }
    EXPECT_TRUE(LogHas("SearchEquipment : VxlSearchDevices Error"));
}

// RS-232 against a scripted instrument on a pseudo-terminal mapped to a COM port of the Wine
// prefix; the test "connect_serial" (with-serial-instrument.sh) sets that up and names the port in
// VX_TEST_COM. The port is listed in the registry as the system lists serial ports.
class SerialSearch : public DriverFixture
{
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        const char* pszPort = std::getenv("VX_TEST_COM");
        // GTEST_SKIP leaves SetUp here, so m_hKey is still null when TearDown runs.
        if (!pszPort) GTEST_SKIP() << "no COM port mapped to a pseudo-terminal (the connect_serial test maps one)";
        m_nPort = std::atoi(pszPort);
        CString strData;
        strData.Format(L"COM%d", m_nPort);
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                                  REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_hKey, nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and includes the terminating zero: "COM5" takes (4 + 1) * 2 = 10.
        RegSetValueExW(m_hKey, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strData.GetString()),
                       (strData.GetLength() + 1) * sizeof(wchar_t));
    }
    void TearDown() override
    {
        // Null when the test was skipped. Only the test's own value is deleted; the key stays for
        // other ports listed there.
        if (m_hKey) {
            RegDeleteValueW(m_hKey, kValueName);
            RegCloseKey(m_hKey);
        }
        DriverFixture::TearDown();
    }

    static constexpr const wchar_t* kValueName = L"\\Device\\VxSearchTest";
    HKEY m_hKey = nullptr;
    int m_nPort = 0;
};

TEST_F(SerialSearch, FindsTheInstrumentOnItsPort)
{
    m_pApp->m_ConfigData.m_nSearchOption = 1;
    m_pApp->m_nBaudIndex = 2;
    CEqStub probe;
    std::vector<EquipmentRecord> found;
    ASSERT_TRUE(CEquipment::SearchEquipment(&probe, found, eConnectKind_Rs232, false, 4));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_nConnectKind, eConnectKind_Rs232);
    // The index counts from 0, so COM5 has index 4.
    EXPECT_EQ(found[0].m_nComPortIndex, m_nPort - 1);
    EXPECT_EQ(found[0].m_nBaudRateIndex, 2);
    EXPECT_EQ(found[0].m_strModel, L"VQ51");
    EXPECT_EQ(found[0].m_strSerial, L"SERIAL01");
    EXPECT_TRUE(found[0].m_bValid);
    CString strAddress;
    // For COM5 the logged address is "5,5,0,2".
    strAddress.Format(L"%d,5,0,2", m_nPort);
    EXPECT_TRUE(LogHas(ToAnsi(strAddress)));
    EXPECT_EQ(g_bSendRetry, 1);
}

} // namespace
