// The Connect page in the program's frame under Wine, driven by messages, against VQSim.exe on
// loopback: searches, the equipment list and its selection rules, the order of the instruments,
// the online connection and its release.
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <thread>

#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "pages/AssistantConnect.h"
#include "resources/display/DisplayResource.h"
#include "resources/pages/PagesResource.h"
#include "tests/pages/PagesFixture.h"
#include "tests/support/FileBytes.h"

namespace
{

// Drives the page through clicks and messages and pumps the queue until the work behind a search
// or a connection is done. The outcome is then read in several places that must agree: the list
// control, the page's m_vecEquipment, the slots of the configuration and the stored New Connection
// and Same Condition lists. Message boxes are collected by number, so the boxes of one step are
// checked before the next step begins. The rule functions are tested first, without a window, on
// records made by this helper, where bSelected stands for the tick.
EquipmentRecord record(LPCWSTR pszModel, LPCWSTR pszOptions, bool bSelected)
{
    EquipmentRecord r;
    r.m_strModel = pszModel;
    r.m_strOptionSummary = pszOptions;
    r.m_bValid = bSelected;
    return r;
}

// The helpers fetch the page on each call and keep no pointer to it, so they stay usable after a
// change of step.
class ConnectPageTest : public PagesFixture
{
protected:
    // The simulator with nCount instruments of the model, and the program with its first search
    // done on Ethernet.
    void StartWith(LPCWSTR pszModel, int nCount)
    {
        // The simulator has to listen before the program starts, because the first search begins
        // without a click. A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(m_simulator.Start(pszModel, nCount));
        Start(eConnectKind_Ether);
        ASSERT_TRUE(PumpUntil([&] { return ConnectNewConnectionList().size() == static_cast<size_t>(nCount); }));
        ExpectNoBox();
    }

    CListCtrlEx& List() const { return ConnectPage()->m_listEquipment; }
    int RowCount() const { return List().GetItemCount(); }
    bool Checked(int nRow) const { return List().GetCheck(nRow) != FALSE; }
    // Tells the control's own state only: a control on a disabled page still counts as enabled, so
    // the page needs a check of its own.
    bool Enabled(int nId) const { return ConnectPage()->GetDlgItem(nId)->IsWindowEnabled() != FALSE; }
    std::wstring OnlineText() const
    {
        CString strText;
        ConnectPage()->GetDlgItem(IDC_BUTTON_ONLINE)->GetWindowText(strText);
        return strText.GetString();
    }
    // The simulator's instruments share one serial text; their ports tell them apart.
    int Port(int nRow) const { return ConnectPage()->m_vecEquipment[nRow].m_nSimPort; }
    // An empty slot gives -1, which no instrument's port can equal.
    int SlotPort(UINT nSlot)
    {
        EquipmentRecord slot;
        return Config().GetEquipmentRecord(nSlot, &slot) ? slot.m_nSimPort : -1;
    }
    void Select(int nRow)
    {
        // Row -1 addresses all rows. Clearing them first leaves one selected row at most, and none
        // for a negative nRow.
        List().SetItemState(-1, 0, LVIS_SELECTED);
        if (nRow >= 0)
            List().SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PumpMessages();
    }
};

TEST(ConnectRulesTest, SerialColumnShowsTheAddressOfTheInterface)
{
    struct Case
    {
        const char* name;
        int nInterface;
        DWORD dwIp;
        int nGpib;
        int nCom;
        LPCWSTR pszText;
    };
    const Case kCases[] = {
        {"simulator", eConnectKind_Ether, 0x7F000001, 0, 0, L"S1"},
        {"ethernet", eConnectKind_Ether, 0xC0A8000A, 0, 0, L"S1[192.168.0.10]"},
        {"gpib", eConnectKind_Gpib, 0, 4, 0, L"S1[5]"},
        {"rs232", eConnectKind_Rs232, 0, 0, 2, L"S1[COM3]"},
        {"usb", eConnectKind_Usb, 0xC0A8000A, 4, 2, L"S1"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EquipmentRecord r;
        r.m_strSerial = L"S1";
        r.m_dwIpAddress = c.dwIp;
        r.m_nGpibIndex = c.nGpib;
        r.m_nComPortIndex = c.nCom;
        // The interface is passed apart from the record, whose own m_nConnectKind stays at its
        // default here.
        EXPECT_EQ(c.pszText, ConnectSerialText(r, c.nInterface));
    }
}

TEST(ConnectRulesTest, TicksFollowTheSearchOption)
{
    // Row 1 is ticked; row 0 holds the first selected record unless said otherwise.
    struct Case
    {
        const char* name;
        int nOption;
        std::vector<EquipmentRecord> records;
        bool bChecked;
        UINT nRefusal;
    };
    // Option 0 admits a single instrument and refuses a second with 511. Option 1 compares models,
    // 2 compares options, 3 refuses other options even for the same model, and 4 compares nothing;
    // a mismatch gives 512. The yardstick is the first selected record, and where its text is
    // empty there is nothing to compare. A result of 0 lets the change through, as it does for
    // both untickings.
    const Case kCases[] = {
        {"one only: a second", 0, {record(L"VQ51", L",,", true), record(L"VQ51", L",,", false)}, true, 511},
        {"one only: the first", 0, {record(L"VQ51", L",,", false), record(L"VQ51", L",,", false)}, true, 0},
        {"one only: unticking", 0, {record(L"VQ51", L",,", true), record(L"VQ51", L",,", true)}, false, 0},
        {"same model", 1, {record(L"VQ51", L",G5,", true), record(L"VQ51", L",G5,", false)}, true, 0},
        {"other model", 1, {record(L"VQ51", L",G5,", true), record(L"VQ58", L",G5,", false)}, true, 512},
        {"other options", 3, {record(L"VQ51", L",G5,", true), record(L"VQ51", L",,", false)}, true, 512},
        {"first without model", 1, {record(L"", L",G5,", true), record(L"VQ58", L",,", false)}, true, 0},
        {"nothing ticked yet", 1, {record(L"VQ51", L",G5,", false), record(L"VQ58", L",,", false)}, true, 0},
        {"unticking another model", 1, {record(L"VQ51", L",G5,", true), record(L"VQ58", L",,", true)}, false, 0},
        {"options only: other model", 2, {record(L"VQ51", L",G5,", true), record(L"VQ58", L",G5,", false)}, true, 0},
        {"options only: other options", 2, {record(L"VQ51", L",G5,", true), record(L"VQ51", L"EX1,,", false)}, true, 512},
        {"options only: first without", 2, {record(L"VQ51", L"", true), record(L"VQ51", L"EX1,,", false)}, true, 0},
        {"no rule", 4, {record(L"VQ51", L",G5,", true), record(L"VQ58", L",,", false)}, true, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Record 1 still holds the old state in each case; the wanted state comes in as bChecked.
        EXPECT_EQ(c.nRefusal, ConnectCheckRefusal(c.nOption, c.records, 1, c.bChecked));
    }
}

TEST_F(ConnectPageTest, ConnectsTheTickedInstrumentsInListOrderAndReleasesThem)
{
    StartWith(L"VQ51", 3);
    ASSERT_EQ(3, RowCount());
    for (int nRow = 0; nRow < 3; ++nRow)
    {
        SCOPED_TRACE(nRow);
        EXPECT_EQ(L"VQ51", ItemText(nRow, 0));
        // The simulator's address is not shown.
        EXPECT_EQ(ConnectPage()->m_vecEquipment[nRow].m_strSerial.GetString(), ItemText(nRow, 1));
        EXPECT_TRUE(Checked(nRow));
    }

    // Up on the first row, Down on the last and Down without a selection change nothing.
    const int nFirst = Port(0), nThird = Port(2);
    // With equal ports the order checks below would pass whatever the buttons did.
    ASSERT_NE(nFirst, nThird);
    Select(0);
    Click(ConnectPage(), IDC_BUTTON_UP);
    Select(2);
    Click(ConnectPage(), IDC_BUTTON_DOWN);
    Select(-1);
    Click(ConnectPage(), IDC_BUTTON_DOWN);
    EXPECT_EQ(nFirst, Port(0));
    EXPECT_EQ(nThird, Port(2));
    // The third instrument moves to the top, the second is left out.
    Select(2);
    Click(ConnectPage(), IDC_BUTTON_UP);
    // With the instruments numbered 1, 2, 3, the first click gives 1, 3, 2 and the second 3, 1, 2.
    Click(ConnectPage(), IDC_BUTTON_UP);
    EXPECT_EQ(nThird, Port(0));
    EXPECT_EQ(nFirst, Port(1));
    // The selection travels with the instrument; otherwise the second click would have moved
    // another one.
    EXPECT_EQ(0, List().GetNextItem(-1, LVNI_SELECTED));
    // After the moves, row 2 is the instrument that was found second.
    Tick(2, false);
    EXPECT_FALSE(ConnectPage()->m_vecEquipment[2].m_bValid);
    Screenshot(m_pFrame->GetSafeHwnd(), L"connect_searched.bmp");

    // A view layout exists before the new connection.
    WriteBytes(Config().m_strLayoutPath, "layout");
    // The second trace of a layout, in the ini. A new connection must remove both this section and
    // the layout file.
    WritePrivateProfileStringW(L"VIEWLAYOUT1", L"Kind", L"1", Config().m_strIniPath);
    ClickOnline();
    ExpectNoBox();
    EXPECT_EQ(L"Stop Online Connection", OnlineText());
    EXPECT_EQ(L"Success", ItemText(0, 2));
    EXPECT_EQ(L"Success", ItemText(1, 2));
    // A row without a tick takes no part and gets no result.
    EXPECT_EQ(L"", ItemText(2, 2));
    // Slots are filled from the ticked rows from top to bottom, so moving a row decides which
    // instrument becomes the first slot.
    EXPECT_EQ(nThird, SlotPort(0));
    EXPECT_EQ(nFirst, SlotPort(1));
    EXPECT_EQ(2u, Config().m_mapEquipment.size());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(Config().m_strLayoutPath));
    wchar_t szKind[8] = {};
    // The default is empty, so an empty result means that the key is gone.
    GetPrivateProfileStringW(L"VIEWLAYOUT1", L"Kind", L"", szKind, 8, Config().m_strIniPath);
    EXPECT_STREQ(L"", szKind);
    EXPECT_EQ(0, m_pApp->m_nSettingEquipment);
    for (int nId : {IDC_RADIO_NEW_CONNECTION, IDC_BUTTON_SEARCH, IDC_LIST_EQUIPMENT, IDC_BUTTON_UP, IDC_RADIO_ETHER})
        EXPECT_FALSE(Enabled(nId)) << nId;
    // This button and the page itself have to stay usable, or the connection could not be
    // released.
    EXPECT_TRUE(Enabled(IDC_BUTTON_ONLINE));
    EXPECT_TRUE(ConnectPage()->IsWindowEnabled());
    EXPECT_EQ(0, m_pFrame->m_bBusy);
    // The Same Condition list holds the connected slots, not connected.
    ASSERT_EQ(2u, ConnectSameConditionList().size());
    EXPECT_EQ(nThird, ConnectSameConditionList()[0].m_nSimPort);
    EXPECT_FALSE(ConnectSameConditionList()[0].m_bConnect);
    EXPECT_TRUE(ConnectNewConnectionList()[0].m_bConnect);

    // The shot of three ticked instruments of which two are connected: the third ticked while
    // online, as the page never lets a user do.
    ConnectPage()->m_vecEquipment[2].m_bValid = true;
    // The diagram takes its ticks from m_vecEquipment, so the change above shows only after this
    // call.
    ConnectPage()->updateConnectGraph();
    Screenshot(m_pFrame->GetSafeHwnd(), L"connect_online.bmp");
    // Put back, so that the steps below meet the record as the page left it.
    ConnectPage()->m_vecEquipment[2].m_bValid = false;

    // Leaving the step and coming back shows the connected list.
    ShowStep(eAssistStep_Setting);
    ShowStep(eAssistStep_Connect);
    ASSERT_NE(nullptr, ConnectPage());
    EXPECT_EQ(L"Stop Online Connection", OnlineText());
    // The row without a tick comes back as well: the list is the one of the search, not of the
    // connected slots.
    EXPECT_EQ(3, RowCount());
    EXPECT_FALSE(Enabled(IDC_BUTTON_SEARCH));

    // The same button releases while online.
    ClickOnline();
    ExpectNoBox();
    EXPECT_EQ(L"Start Online Connection", OnlineText());
    for (int nRow = 0; nRow < 3; ++nRow)
        EXPECT_EQ(L"", ItemText(nRow, 2)) << nRow;
    EXPECT_TRUE(Config().m_mapEquipment.empty());
    EXPECT_TRUE(Enabled(IDC_BUTTON_SEARCH));
    // The release clears the connected marks but keeps the instruments found, so a new connection
    // needs no new search.
    ASSERT_EQ(3u, ConnectNewConnectionList().size());
    EXPECT_FALSE(ConnectNewConnectionList()[0].m_bConnect);
    // A release keeps the Same Condition list of the connection.
    EXPECT_EQ(2u, ConnectSameConditionList().size());
}

TEST_F(ConnectPageTest, SameConditionKeepsTheLayoutsAndNeedsEveryInstrument)
{
    StartWith(L"VQ51", 2);
    // Connecting and releasing once fills the Same Condition list, which the release keeps.
    ClickOnline();
    ClickOnline();
    ExpectNoBox();

    // As after a start-up whose ini named instruments.
    m_pApp->m_bNoLastEquipment = 0;
    // The flag was set behind the page's back, so the controls have to be worked out again.
    ConnectPage()->enableControl();
    ASSERT_TRUE(Enabled(IDC_RADIO_SAME_CONDITION));
    // Written after the first connection, which as a new one would have deleted it.
    WriteBytes(Config().m_strLayoutPath, "layout");
    Click(ConnectPage(), IDC_RADIO_SAME_CONDITION);
    ExpectNoBox();
    EXPECT_EQ(1, m_pApp->m_nConnectMode);
    EXPECT_TRUE(Enabled(IDC_BUTTON_ONLINE));
    EXPECT_FALSE(Enabled(IDC_BUTTON_SEARCH));
    EXPECT_FALSE(Enabled(IDC_LIST_EQUIPMENT));
    ClickOnline();
    ExpectNoBox();
    EXPECT_EQ(L"Success", ItemText(0, 2));
    EXPECT_EQ(L"Success", ItemText(1, 2));
    // The opposite of a new connection, which removes the file.
    EXPECT_EQ("layout", ReadBytes(Config().m_strLayoutPath));
    ClickOnline();
    ExpectNoBox();

    // An instrument of the last run is not found any more: no connection starts.
    ConnectPage()->m_vecEquipment[1].m_strSerial = L"Gone";
    // The refusal comes before any work begins: one box, a frame that is not busy and no filled
    // slot.
    Click(ConnectPage(), IDC_BUTTON_ONLINE);
    ExpectBoxes({516});
    EXPECT_EQ(0, m_pFrame->m_bBusy);
    EXPECT_EQ(0, ConnectPage()->m_bOnline);
    EXPECT_TRUE(Config().m_mapEquipment.empty());
}

TEST_F(ConnectPageTest, AFailedConnectionLeavesThePageOfflineAndTheIniAlone)
{
    StartWith(L"VQ51", 1);
    // The second instrument stands on a port where nothing listens.
    EquipmentRecord absent = ConnectPage()->m_vecEquipment[0];
    // One simulated instrument was started, so a port three higher belongs to none of them.
    absent.m_nSimPort += 3;
    absent.m_strSerial += L"X";
    ConnectPage()->m_vecEquipment.push_back(absent);
    // Builds the rows anew from m_vecEquipment, so the added record gets a row with its tick.
    ConnectPage()->updateEquipmentList(true);
    ASSERT_EQ(2, RowCount());
    ASSERT_TRUE(Checked(1));
    // Taken just before the attempt, so that any later difference comes from the failed
    // connection.
    const std::string ini = ReadBytes(Config().m_strIniPath);

    ClickOnline();
    ExpectNoBox();
    EXPECT_EQ(L"Success", ItemText(0, 2));
    // Each row reports its own outcome, yet one failure is enough to keep the page offline.
    EXPECT_EQ(L"Connect Error", ItemText(1, 2));
    EXPECT_EQ(L"Start Online Connection", OnlineText());
    EXPECT_EQ(0, ConnectPage()->m_bOnline);
    EXPECT_TRUE(Enabled(IDC_BUTTON_SEARCH));
    EXPECT_EQ(ini, ReadBytes(Config().m_strIniPath));
    // The instrument that did connect is released.
    EquipmentParam param;
    ASSERT_TRUE(Config().GetEquipmentParam(0, param));
    // The slot still has its equipment object after the failure; only the connection is closed.
    ASSERT_NE(nullptr, param.m_pEquipment);
    EXPECT_FALSE(param.m_pEquipment->m_bConnect);
    // The list is filled by a successful connection only.
    EXPECT_TRUE(ConnectSameConditionList().empty());
}

TEST_F(ConnectPageTest, TheWindowAnswersWhileFourInstrumentsConnect)
{
    StartWith(L"VQ58", 4);
    ASSERT_EQ(4, RowCount());
    // A plain click returns while the worker still runs, which is the state to be looked at here.
    Click(ConnectPage(), IDC_BUTTON_ONLINE);
    ASSERT_EQ(1, m_pFrame->m_bBusy);
    EXPECT_FALSE(ConnectPage()->IsWindowEnabled());
    // The frame holds the mouse while the worker runs, taken here on the user-interface thread.
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), GetCapture());
    // Written by the asking thread and read by this one; -1 means that no answer came.
    std::atomic<int> nAnswer{-1};
    std::atomic<int> nBusyAtAnswer{-1};
    // The handle is fetched here because MFC keeps its window objects per thread.
    const HWND hPage = ConnectPage()->GetSafeHwnd();
    std::thread asker([&] {
        DWORD_PTR dwResult = 0;
        // A message from another thread is answered only when the page's own thread handles
        // messages. Were that thread blocked by connecting, the call would time out or be answered
        // after the work was done.
        if (SendMessageTimeoutW(hPage, eMessage_OpenSetupDialog, 0, 0, SMTO_NORMAL, 20000, &dwResult))
        {
            // Read right after the answer: 1 shows that it came during the connection and not
            // after it.
            nBusyAtAnswer = m_pFrame->m_bBusy;
            nAnswer = static_cast<int>(dwResult);
        }
    });
    // This pumping is what lets the page answer, so the join has to come after it.
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_bBusy == 0; }, 60000));
    asker.join();
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(1, nAnswer.load());
    EXPECT_EQ(1, nBusyAtAnswer.load());
    for (int nRow = 0; nRow < 4; ++nRow)
        EXPECT_EQ(L"Success", ItemText(nRow, 2)) << nRow;
    ExpectNoBox();
}

TEST_F(ConnectPageTest, ADemoSearchWaitsForTheSimulatorAndRunsOnce)
{
    ASSERT_TRUE(m_simulator.Start(L"VQ51", 2));
    Start(eConnectKind_Ether, false);
    // The condition is never met, so this simply handles messages for half a second and gives a
    // premature search time to show itself.
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(0, RowCount());
    EXPECT_TRUE(ConnectNewConnectionList().empty());
    // The frame's handle stands in for the simulator's window. Setting it is all that the waiting
    // search needs to begin.
    m_pApp->m_hSimulatorWnd = m_pFrame->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return ConnectNewConnectionList().size() == 2; }));
    EXPECT_EQ(2, RowCount());
    // No second search: the rows taken out stay out.
    List().DeleteAllItems();
    PumpUntil([] { return false; }, 300);
    // Another search would have filled the list again.
    EXPECT_EQ(0, RowCount());
    ExpectNoBox();
}

TEST_F(ConnectPageTest, SearchesOnInterfacesWithoutInstrumentsSayNothingWasFound)
{
    Start(eConnectKind_Gpib);
    // The box is the sign that the search has ended, since an empty result changes no list.
    ASSERT_TRUE(PumpUntil([&] { return !s_boxes.empty(); }));
    ExpectBoxes({500});
    EXPECT_EQ(0, RowCount());
    EXPECT_EQ(eConnectKind_Gpib, m_pApp->m_nConnectKind);
    Screenshot(m_pFrame->GetSafeHwnd(), L"connect_empty.bmp");
    // The communication settings find nothing on USB-TMC here: their note, and nothing changes.
    Click(ConnectPage(), IDC_BUTTON_COMM_SETTING);
    ExpectBoxes({509});
    EXPECT_EQ(0, RowCount());
    // The unsuccessful look on USB-TMC must not leave this mode switched on.
    EXPECT_EQ(0, m_pApp->m_bCommSetting);
    // Without a ticked row the online button does nothing.
    ClickOnline();
    EXPECT_EQ(0, ConnectPage()->m_bOnline);
    ExpectNoBox();
}

// Answers the next dialog this process shows, from another thread, as a user would.
class DialogAnswer
{
public:
    // Has to be created before the click that opens the dialog, because a modal dialog holds up
    // the clicking thread. The search lasts at most 1000 times 10 ms, about ten seconds, and the
    // answer runs on the helper thread.
    explicit DialogAnswer(std::function<void(HWND)> answer)
        : m_thread([this, answer] {
              for (int i = 0; i < 1000 && !m_hDialog; ++i)
              {
                  Sleep(10);
                  EnumWindows(&DialogAnswer::find, reinterpret_cast<LPARAM>(this));
              }
              if (m_hDialog)
                  answer(m_hDialog);
          })
    {
    }
    // Waits for the helper thread, which uses this object's members until it ends.
    ~DialogAnswer() { m_thread.join(); }
    bool Answered() const { return m_hDialog != nullptr; }

private:
    static BOOL CALLBACK find(HWND hWnd, LPARAM lParam)
    {
        DWORD dwProcess = 0;
        GetWindowThreadProcessId(hWnd, &dwProcess);
        wchar_t szClass[16] = {};
        GetClassNameW(hWnd, szClass, 16);
        // TRUE goes on to the next window. The process check keeps out dialogs of other programs,
        // and a dialog that is not yet visible is left for a later round.
        if (dwProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd) || lstrcmpW(szClass, L"#32770") != 0)
            return TRUE;
        reinterpret_cast<DialogAnswer*>(lParam)->m_hDialog = hWnd;
        return FALSE;
    }

    // Declared before the thread, so it is initialised when the thread starts to read it.
    std::atomic<HWND> m_hDialog{nullptr};
    std::thread m_thread;
};

TEST_F(ConnectPageTest, AnRs232SearchAsksForTheBaudRateFirst)
{
    Start(eConnectKind_Gpib);
    ASSERT_TRUE(PumpUntil([&] { return !s_boxes.empty(); }));
    ExpectBoxes({500});
    {
        // The inner block ends the helper thread before the next dialog is awaited, so each helper
        // answers one dialog.
        DialogAnswer cancel([](HWND hDialog) { PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0); });
        Click(ConnectPage(), IDC_RADIO_RS232);
        EXPECT_TRUE(cancel.Answered());
    }
    // Cancelled: the interface goes back, and no search ran.
    ExpectNoBox();
    EXPECT_EQ(eConnectKind_Gpib, ConnectPage()->m_nInterface);
    EXPECT_EQ(BST_CHECKED, ConnectPage()->IsDlgButtonChecked(IDC_RADIO_GPIB));
    EXPECT_EQ(BST_UNCHECKED, ConnectPage()->IsDlgButtonChecked(IDC_RADIO_RS232));
    {
        DialogAnswer choose([](HWND hDialog) {
            // Sent, so the choice is made before the posted OK arrives. CB_SETCURSEL raises no
            // CBN_SELCHANGE, so the dialog has to read the selection itself when it closes.
            SendMessageW(GetDlgItem(hDialog, IDC_BAUDRATE), CB_SETCURSEL, 2, 0);
            PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
        });
        Click(ConnectPage(), IDC_RADIO_RS232);
        EXPECT_TRUE(choose.Answered());
    }
    // After OK the search does run, and with no instrument there it ends in the box for an empty
    // result.
    ExpectBoxes({500});
    EXPECT_EQ(2, m_pApp->m_nBaudIndex);
    EXPECT_EQ(eConnectKind_Rs232, m_pApp->m_nConnectKind);
}

TEST_F(ConnectPageTest, AnEmptyUsbSearchTellsAMissingDriverApart)
{
    // Without the USB check library the driver counts as missing.
    const CString strLibrary = BesideTest(L"CheckZQTUSB.dll");
    // Clears away a copy left by an earlier run, which would make the driver count as present.
    DeleteFileW(strLibrary);
    Start(eConnectKind_Usb);
    ASSERT_TRUE(PumpUntil([&] { return !s_boxes.empty(); }));
    ExpectBoxes({517});
    // With a library under the expected name the driver counts as present, and the same empty
    // search now gives 500 instead of 517.
    ASSERT_TRUE(CopyFileW(VX_USB_ANSWER_1, strLibrary, FALSE));
    Click(ConnectPage(), IDC_BUTTON_SEARCH);
    DeleteFileW(strLibrary);
    ExpectBoxes({500});
}

TEST_F(ConnectPageTest, ARefusedTickIsUndoneAlsoWhileTheListFills)
{
    Start(eConnectKind_Gpib);
    ASSERT_TRUE(PumpUntil([&] { return !s_boxes.empty(); }));
    // Drops the box of the empty search, so that the checks below see only boxes caused by ticks.
    TakeBoxes();
    Config().m_nSearchOption = 0;
    CAssistantConnect* pPage = ConnectPage();
    pPage->m_vecEquipment = {record(L"VQ51", L",,", true), record(L"VQ51", L",,", true), record(L"VQ58", L",,", false)};
    // Filling sets the ticks row by row through the same check as a click. Row 0 is refused
    // because record 1 is selected; by the time row 1 is set, record 0 is off and nothing stands
    // against it. That makes one box, not two.
    pPage->updateEquipmentList(true);
    // The first row meets the second record still selected and gives way.
    ExpectBoxes({511});
    EXPECT_FALSE(Checked(0));
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(pPage->m_vecEquipment[0].m_bValid);

    Tick(2, true);
    ExpectBoxes({511});
    EXPECT_FALSE(Checked(2));
    // Unticking frees the only place, so row 2 is now accepted.
    Tick(1, false);
    Tick(2, true);
    ExpectNoBox();
    EXPECT_TRUE(pPage->m_vecEquipment[2].m_bValid);

    Config().m_nSearchOption = 1;
    // Row 2, a VQ58, is now the selected record, so the VQ51 in row 0 fails on its model. The tick
    // is taken back in the list and in the record alike.
    Tick(0, true);
    ExpectBoxes({512});
    EXPECT_FALSE(Checked(0));
    EXPECT_FALSE(pPage->m_vecEquipment[0].m_bValid);
}

} // namespace
