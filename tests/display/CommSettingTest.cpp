// The communication setting dialog and its instrument pages, in real windows driven by the input
// a user makes.
#include "DisplayTest.h"

#include <commctrl.h>

#include "core/ConfigData.h"
#include "display/CommSettDlg.h"
#include "display/CommSettTab.h"
#include "drivers/Equipment.h"
#include "resources/display/DisplayResource.h"
#include "vexlink/VxlFake.h"

namespace {

// Runs the communication setting dialog against a scripted driver library, imitates the user on
// its list, tabs and pages, and compares the equipment table in Config() with what the pages
// showed. ScriptSearch must come before RunModal because the dialog starts its search by itself
// soon after opening, and the callback calls WaitForSearch before it touches rows or pages. Page
// tests work without the dialog: TakeRecord, UpdateData(FALSE) and enableControl load a page,
// UpdateData(TRUE) and GiveRecord read it back. The table and the scripted answers outlive a
// single dialog, so the fixture, and some loops over cases, clear them.
constexpr DWORD kAddress = 0xC0A8000A;  // 192.168.0.10

// One instrument on USB-TMC as the search and the reading of its interface settings see it.
struct UsbInstrument
{
    // Used twice: as the tail of the search address, such as FAKEUSB::SN1, and as the third field
    // of the *IDN? answer.
    const char* pszSerial;
    const char* pszOptions;  // C7 Ethernet, C1 GPIB, C2 RS-232
    const char* pszDhcp;
    // Octets are separated by commas, as the instrument sends them: "192,168,0,10" ends up as
    // 0xC0A8000A in the record.
    const char* pszAddress;
    const char* pszMask;
    // The address itself, counted from 1, while the record holds a list index: "5" becomes
    // m_nGpibIndex 4.
    const char* pszGpib;
    // The rate in plain digits; the record holds its place in the list, so "19200" becomes index
    // 1.
    const char* pszBaud;
};

class CommSettingTest : public DisplayTest
{
protected:
    // The fake is reset here so that answers an earlier test left unused cannot reach this one.
    void SetUp() override
    {
        DisplayTest::SetUp();
        vxlfake::Reset();
        g_bSendRetry = 1;
        m_app.m_mapMessageText[20001] = L"Failed to find the equipment";
        m_app.m_mapMessageText[509] = L"Equipment is not connected to the USB.";
    }
    // The table belongs to the shared configuration, so records written by a test would otherwise
    // still be there for the next.
    void TearDown() override
    {
        Config().ClearEquipmentParam();
        DisplayTest::TearDown();
    }

    // The instruments the next USB-TMC search finds, in order, with what each one answers.
    static void ScriptSearch(const std::vector<UsbInstrument>& instruments)
    {
        std::vector<std::string> addresses;
        for (const UsbInstrument& i : instruments)
        {
            addresses.push_back(std::string("FAKEUSB::") + i.pszSerial);
            // An answer serves one query and is then used up, which is why a command asked twice,
            // such as *OPT?, needs two entries. The line feed ends the answer.
            auto once = [](const char* pszCommand, const std::string& strAnswer) {
                vxlfake::OnceOnCommand(pszCommand, vxlfake::Text(strAnswer + "\n"));
            };
            // Four fields separated by commas, for example "VQ,VQ51,SN1,F1.00": the second appears
            // in list column 2 and the third in column 1.
            once("*IDN?", std::string("VQ,VQ51,") + i.pszSerial + ",F1.00");
            once("*OPT?", i.pszOptions);  // the search's identification
            once("*OPT?", i.pszOptions);  // the reading of the interface settings
            once(":SYST:COMM:ETH:DHCP?", i.pszDhcp);
            once(":SYST:COMM:ETH:IPAD?", i.pszAddress);
            once(":SYST:COMM:ETH:NETM?", i.pszMask);
            // The same gateway for each scripted instrument; the record holds it as 0xC0A80001.
            once(":SYST:COMM:ETH:GAT?", "192,168,0,1");
            once(":SYST:COMM:GPIB:ADDR?", i.pszGpib);
            once(":SYST:COMM:RS232:BAUD?", i.pszBaud);
        }
        vxlfake::SetSearchList(VXL_WIRE_USBTMC, addresses);
    }

    // A record in the equipment table, as the Connect page left it.
    void ConfigureSlot(UINT nSlot, LPCWSTR pszSerial)
    {
        // Valid and on Ethernet, the opposite of what the dialog writes on OK (USB, not valid), so
        // a record left alone can be told from a replaced one.
        EquipmentRecord record;
        record.m_bValid = true;
        record.m_nEquipmentKind = eEquipmentKind_VQ51;
        record.m_nConnectKind = eConnectKind_Ether;
        record.m_strSerial = pszSerial;
        record.m_strModel = L"VQ51";
        ASSERT_TRUE(Config().SetEquipmentParam(nSlot, &record, false));
    }

    // Lets the dialog's search (10 ms after it opened) run.
    static void WaitForSearch(CCommSettDlg& dialog, int nRows, const wchar_t* pszFirstSerial)
    {
        // Up to 200 rounds with 5 ms of sleep, at least a second in total. Messages must be pumped
        // in between, or the dialog would not get to its search.
        for (int i = 0; i < 200; ++i)
        {
            // The row count alone is not enough: a row can exist before its serial number in
            // column 1 is set.
            if (dialog.m_listEquipment.GetItemCount() == nRows &&
                dialog.m_listEquipment.GetItemText(0, 1) == CString(pszFirstSerial))
                return;
            PumpThreadMessages();
            ::Sleep(5);
        }
        // Records a failure without stopping, so the caller's callback goes on and can still end
        // the dialog.
        ADD_FAILURE() << "the search did not fill the list";
    }
};

// A user's click on a radio button: checked, then its notification to the page.
void ClickRadio(CWnd& page, int nId)
{
    // BM_CLICK makes the button change its state and notify its parent itself, so no notification
    // is built by hand. The id must exist on the page.
    CWnd* pButton = page.GetDlgItem(nId);
    pButton->SendMessage(BM_CLICK);
    PumpThreadMessages();
}

// A user's click on a tab: the tab control's selection and its notification to the dialog.
void ClickTab(CCommSettDlg& dialog, int nTab)
{
    // SetCurSel on a tab control sends no TCN_SELCHANGE, so the notification is built and sent
    // here; without it the list and the page would not follow.
    dialog.m_tabPage.SetCurSel(nTab);
    NMHDR hdr = {dialog.m_tabPage.GetSafeHwnd(), IDC_COMM_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    dialog.SendMessage(WM_NOTIFY, IDC_COMM_TAB, reinterpret_cast<LPARAM>(&hdr));
    PumpThreadMessages();
}

// A user's click on a list row: the row becomes the selected and focused one.
void ClickRow(CCommSettDlg& dialog, int nRow)
{
    // Unlike the tab control, the list reports a state change made by code to its parent, so
    // setting the state is enough.
    dialog.m_listEquipment.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpThreadMessages();
}

// Reports the control's own enabled state, whether or not the page is visible. A missing id would
// dereference null.
bool enabled(CWnd& page, int nId)
{
    return page.GetDlgItem(nId)->IsWindowEnabled() != FALSE;
}

TEST_F(CommSettingTest, PageEnablesTheInterfacesTheInstrumentHas)
{
    struct Case
    {
        const char* name;
        int nInterfaces;
        bool bDhcp;
        bool bEther;
        bool bIp;
        bool bGpib;
        bool bBaud;
    };
    // The flags are bits: 0x2 is Ethernet, and 0xC is GPIB and RS-232 together.
    static const Case kCases[] = {
        {"Ethernet only, DHCP off", 0x2, false, true, true, false, false},
        {"Ethernet only, DHCP on", 0x2, true, true, false, false, false},
        {"GPIB and RS-232", 0xC, false, false, false, true, true},
        {"none", 0, false, false, false, false, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CCommSettTab page;
        ASSERT_TRUE(page.Create(IDD_COMM_SETTING_TAB, &Host()));
        EquipmentRecord record;
        record.m_nInterfaces = c.nInterfaces;
        record.m_bDhcp = c.bDhcp;
        // Record to members, members to controls, then the enabling. A page that skips the last
        // step would keep the enabled states of its previous content.
        page.TakeRecord(record);
        page.UpdateData(FALSE);
        page.enableControl();
        EXPECT_EQ(c.bEther, enabled(page, IDC_COMM_DHCP_OFF));
        EXPECT_EQ(c.bEther, enabled(page, IDC_COMM_DHCP_ON));
        // The address field needs Ethernet and DHCP off, whereas the two DHCP buttons need
        // Ethernet alone; otherwise DHCP could not be switched off again.
        EXPECT_EQ(c.bIp, enabled(page, IDC_COMM_IP_ADDRESS));
        EXPECT_EQ(c.bGpib, enabled(page, IDC_COMM_GPIB_ADDRESS));
        EXPECT_EQ(c.bBaud, enabled(page, IDC_BAUDRATE));
    }
}

TEST_F(CommSettingTest, PageCarriesTheRecordBothWays)
{
    CCommSettTab page;
    ASSERT_TRUE(page.Create(IDD_COMM_SETTING_TAB, &Host()));
    page.ShowWindow(SW_SHOW);
    // GPIB addresses 1 to 30, so the entry index is the address less one.
    EXPECT_EQ(30, page.m_comboGpibAddress.GetCount());
    EXPECT_EQ(4, page.m_comboBaudRate.GetCount());
    EXPECT_EQ(0, page.m_comboGpibAddress.GetCurSel());

    EquipmentRecord record;
    // 0x2 and 0xC combined: Ethernet, GPIB and RS-232, so no control is disabled for want of an
    // interface.
    record.m_nInterfaces = 0xE;
    record.m_dwIpAddress = kAddress;
    // The three indexes differ (4, 2 and 3), so a page that mixed them up would be noticed.
    record.m_nGpibIndex = 4;
    record.m_nComPortIndex = 2;
    record.m_nBaudRateIndex = 3;
    record.m_strSerial = L"SN1";
    page.TakeRecord(record);
    page.UpdateData(FALSE);
    page.enableControl();
    DWORD dwShown = 0;
    // IPM_GETADDRESS packs the first octet into the highest byte, the same layout as kAddress.
    page.SendDlgItemMessage(IDC_COMM_IP_ADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwShown));
    EXPECT_EQ(kAddress, dwShown);
    EXPECT_EQ(4, page.m_comboGpibAddress.GetCurSel());
    EXPECT_EQ(3, page.m_comboBaudRate.GetCurSel());
    SaveScreenshot(page, L"comm_setting_page");

    // The user switches DHCP on, picks GPIB address 7 and 19200 baud.
    ClickRadio(page, IDC_COMM_DHCP_ON);
    // The click's notification disables the field at once, before the test calls UpdateData.
    EXPECT_FALSE(enabled(page, IDC_COMM_IP_ADDRESS));
    page.m_comboGpibAddress.SetCurSel(6);
    page.m_comboBaudRate.SetCurSel(1);
    // The combo selections were set without notifications, so the controls must be read into the
    // members before GiveRecord copies them out.
    page.UpdateData(TRUE);
    EquipmentRecord edited = record;
    page.GiveRecord(edited);
    EXPECT_TRUE(edited.m_bDhcp);
    // Disabling the address field does not empty it; the address survives the switch to DHCP.
    EXPECT_EQ(kAddress, edited.m_dwIpAddress);
    EXPECT_EQ(6, edited.m_nGpibIndex);
    EXPECT_EQ(2, edited.m_nComPortIndex) << "carried though not shown";
    EXPECT_EQ(1, edited.m_nBaudRateIndex);
    EXPECT_EQ(0xE, edited.m_nInterfaces);
    EXPECT_EQ(L"SN1", Text(edited.m_strSerial));

    ClickRadio(page, IDC_COMM_DHCP_OFF);
    EXPECT_TRUE(enabled(page, IDC_COMM_IP_ADDRESS));
}

TEST_F(CommSettingTest, SubnetMaskFollowsDhcpAndKeepsAMaskRead)
{
    struct Case
    {
        const char* name;
        bool bDhcp;
        DWORD dwRead;
        DWORD dwExpected;
    };
    // DHCP on gives all ones whatever was read. With DHCP off a mask of leading ones is kept, such
    // as 0xFFFFFFFC with its 30 ones. Zero, the all-ones mark and a mask with a gap such as
    // 0xFF00FF00 fall back to 255.255.255.0.
    static const Case kCases[] = {
        {"DHCP on", true, 0xFFFF0000, 0xFFFFFFFF},
        {"DHCP off keeps the mask read", false, 0xFFFF0000, 0xFFFF0000},
        {"nothing read", false, 0, 0xFFFFFF00},
        {"the DHCP mark read", false, 0xFFFFFFFF, 0xFFFFFF00},
        {"not leading ones", false, 0xFF00FF00, 0xFFFFFF00},
        {"a /30 mask", false, 0xFFFFFFFC, 0xFFFFFFFC},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dwExpected, CommSubnetMask(c.bDhcp, c.dwRead));
    }
}

// Two instruments: rows, tabs and pages stay in step both ways, edits live on their page until
// the row loses the selection, and OK writes exactly what the pages show.
TEST_F(CommSettingTest, TwoInstrumentsKeepRowTabAndPageInStep)
{
    // Slot 0 starts with another serial number, so finding SN1 there afterwards proves that OK
    // replaced the record.
    ConfigureSlot(0, L"OLD1");
    ScriptSearch({{"SN1", "C7,C1,C2", "0", "192,168,0,10", "255,255,0,0", "5", "19200"},
                  {"SN2", "C7", "1", "10,0,0,7", "255,255,255,255", "1", "9600"}});
    CCommSettDlg dialog;
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog&) {
                  WaitForSearch(dialog, 2, L"SN1");
                  EXPECT_EQ(2, dialog.m_tabPage.GetItemCount());
                  EXPECT_EQ(0, dialog.m_tabPage.GetCurSel());
                  EXPECT_EQ(L"#2", Text(dialog.m_listEquipment.GetItemText(1, 0)));
                  EXPECT_EQ(L"VQ51", Text(dialog.m_listEquipment.GetItemText(1, 2)));
                  CCommSettTab& first = dialog.m_Page[0];
                  CCommSettTab& second = dialog.m_Page[1];
                  EXPECT_TRUE(first.IsWindowVisible());
                  EXPECT_FALSE(second.IsWindowVisible());
                  EXPECT_EQ(4, first.m_comboGpibAddress.GetCurSel());
                  EXPECT_EQ(1, first.m_comboBaudRate.GetCurSel());
                  SaveScreenshot(dialog, L"comm_setting");

                  // Page 1: GPIB address 8; the edit lives on the page.
                  first.m_comboGpibAddress.SetCurSel(7);
                  // The user clicks tab #2: row 2 is selected and its page shown; page 1 is saved.
                  ClickTab(dialog, 1);
                  // Searching from -1 covers the list from its first row, so the result 1 also
                  // shows that row 0 is no longer selected.
                  EXPECT_EQ(1, dialog.m_listEquipment.GetNextItem(-1, LVNI_SELECTED));
                  EXPECT_TRUE(second.IsWindowVisible());
                  EXPECT_FALSE(first.IsWindowVisible());
                  // Leaving the page stores its edit in the dialog's own vector; address 8 is
                  // index 7.
                  EXPECT_EQ(7, dialog.m_vecEquipment[0].m_nGpibIndex);
                  // Instrument 2 has only Ethernet, with DHCP on.
                  EXPECT_FALSE(enabled(second, IDC_COMM_GPIB_ADDRESS));
                  EXPECT_FALSE(enabled(second, IDC_BAUDRATE));
                  EXPECT_FALSE(enabled(second, IDC_COMM_IP_ADDRESS));
                  ClickRadio(second, IDC_COMM_DHCP_OFF);
                  EXPECT_TRUE(enabled(second, IDC_COMM_IP_ADDRESS));

                  // The user clicks row 1: tab #1 and page 1 come back, with the edit.
                  ClickRow(dialog, 0);
                  EXPECT_EQ(0, dialog.m_tabPage.GetCurSel());
                  EXPECT_TRUE(first.IsWindowVisible());
                  EXPECT_EQ(7, first.m_comboGpibAddress.GetCurSel());
                  ClickRadio(first, IDC_COMM_DHCP_ON);
                  // Page 1 is still the selected one, so its switch to DHCP has not been stored by
                  // a change of row. OK has to collect it from the page, while the edit on page 2
                  // was stored when row 1 was clicked.
                  ClickButton(dialog, IDOK);
              }));

    ASSERT_EQ(2u, Config().m_mapEquipment.size());
    EquipmentRecord first;
    EquipmentRecord second;
    ASSERT_TRUE(Config().GetEquipmentRecord(0, &first));
    ASSERT_TRUE(Config().GetEquipmentRecord(1, &second));
    EXPECT_EQ(L"SN1", Text(first.m_strSerial));
    EXPECT_EQ(eConnectKind_Usb, first.m_nConnectKind);
    // The record is written as not valid, although the one that stood in this slot was valid.
    EXPECT_FALSE(first.m_bValid);
    EXPECT_TRUE(first.m_bDhcp);
    EXPECT_EQ(0xFFFFFFFFu, first.m_dwNetMask);
    EXPECT_EQ(0xC0A80001u, first.m_dwGateway) << "the gateway read goes back as it was";
    EXPECT_EQ(0xC0A8000Au, first.m_dwIpAddress);
    EXPECT_EQ(7, first.m_nGpibIndex);
    EXPECT_EQ(1, first.m_nBaudRateIndex);
    EXPECT_EQ(L"SN2", Text(second.m_strSerial));
    EXPECT_FALSE(second.m_bDhcp);
    EXPECT_EQ(0x0A000007u, second.m_dwIpAddress);
    EXPECT_EQ(0xFFFFFF00u, second.m_dwNetMask) << "switched off DHCP, and the mask read was the DHCP mark";
    // The dialog object is declared outside RunModal, so its vector can still be read after the
    // window has closed.
    EXPECT_EQ(0x2, dialog.m_vecEquipment[1].m_nInterfaces) << "the interfaces the instrument reported";
    EquipmentParam param;
    ASSERT_TRUE(Config().GetEquipmentParam(0, param));
    EXPECT_EQ(nullptr, param.m_pEquipment) << "the records hold no driver";
}

TEST_F(CommSettingTest, OkKeepsTheSubnetMaskReadWithDhcpOff)
{
    ScriptSearch({{"SN1", "C7", "0", "192,168,0,10", "255,255,0,0", "1", "9600"}});
    CCommSettDlg dialog;
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog&) {
                  WaitForSearch(dialog, 1, L"SN1");
                  // DHCP on and off again before OK: the mask read still stands.
                  ClickRadio(dialog.m_Page[0], IDC_COMM_DHCP_ON);
                  ClickRadio(dialog.m_Page[0], IDC_COMM_DHCP_OFF);
                  ClickButton(dialog, IDOK);
              }));
    EquipmentRecord record;
    ASSERT_TRUE(Config().GetEquipmentRecord(0, &record));
    EXPECT_FALSE(record.m_bDhcp);
    EXPECT_EQ(0xFFFF0000u, record.m_dwNetMask);
}

TEST_F(CommSettingTest, FailedOrEmptySearchClosesAndLeavesTheTable)
{
    struct Case
    {
        const char* name;
        bool bFail;
        LPCWSTR pszMessage;
    };
    static const Case kCases[] = {
        {"search failed", true, L"Failed to find the equipment"},
        {"nothing on USB", false, L"Equipment is not connected to the USB."},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the script, the recorded message boxes and the table are
        // cleared by hand for each pass.
        vxlfake::Reset();
        s_boxes.clear();
        Config().ClearEquipmentParam();
        ConfigureSlot(0, L"KEEP1");
        if (c.bFail)
            vxlfake::ForceResults("VxlSearchDevices", {VXL_ERR_NO_VISA});
        CCommSettDlg dialog;
        // No callback is given: the dialog must report the problem and close by itself, with no
        // input from a user.
        EXPECT_EQ(IDCANCEL, RunModal(dialog, nullptr));
        ASSERT_EQ(1u, s_boxes.size());
        EXPECT_EQ(c.pszMessage, s_boxes[0].text);
        // The mask leaves the icon bits, so the buttons of the box do not matter.
        EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), s_boxes[0].nType & MB_ICONMASK);
        EquipmentRecord record;
        ASSERT_TRUE(Config().GetEquipmentRecord(0, &record));
        EXPECT_EQ(L"KEEP1", Text(record.m_strSerial));
        EXPECT_TRUE(record.m_bValid);
        EXPECT_EQ(1u, Config().m_mapEquipment.size());
    }
}

TEST_F(CommSettingTest, WarningBoxShowsTheConnectNoteAgain)
{
    struct Case
    {
        const char* name;
        // The flag works in reverse: 0 means the connect note is shown, nonzero means it is
        // hidden.
        BOOL bConnectMsg;
        bool bEnabled;
    };
    static const Case kCases[] = {
        {"note shown already: box disabled", 0, false},
        {"note hidden: checking shows it again at once", 1, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Answers are used up by one dialog, so each pass clears the fake and scripts the
        // instrument again.
        vxlfake::Reset();
        ScriptSearch({{"SN1", "C7", "0", "192,168,0,10", "255,255,255,0", "1", "9600"}});
        Config().m_bConnectMsg = c.bConnectMsg;
        CCommSettDlg dialog;
        EXPECT_EQ(IDCANCEL, RunModal(dialog, [&](CDialog& dlg) {
                      WaitForSearch(dialog, 1, L"SN1");
                      EXPECT_EQ(c.bEnabled, enabled(dlg, IDC_COMM_WARNING));
                      if (c.bEnabled)
                      {
                          ClickButton(dlg, IDC_COMM_WARNING);
                          // Tested while the dialog is open: the box writes the setting at once
                          // and does not wait for OK, and Cancel below does not take it back.
                          EXPECT_EQ(0, Config().m_bConnectMsg);
                      }
                      ClickButton(dlg, IDCANCEL);
                  }));
        EXPECT_EQ(0, Config().m_bConnectMsg);
        EXPECT_TRUE(Config().m_mapEquipment.empty()) << "Cancel writes no record";
    }
}

}  // namespace
