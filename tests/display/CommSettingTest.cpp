// The communication setting dialog and its instrument pages, in real windows driven by the input
// a user makes.
#include "DisplayTest.h"

#include <commctrl.h>

#include "display/CommSettTab.h"
#include "resources/display/DisplayResource.h"

namespace {

constexpr DWORD kAddress = 0xC0A8000A;  // 192.168.0.10

class CommSettingTest : public DisplayTest
{
};

// A user's click on a radio button: checked, then its notification to the page.
void ClickRadio(CWnd& page, int nId)
{
    CWnd* pButton = page.GetDlgItem(nId);
    pButton->SendMessage(BM_CLICK);
    PumpThreadMessages();
}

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
        page.TakeRecord(record);
        page.UpdateData(FALSE);
        page.enableControl();
        EXPECT_EQ(c.bEther, enabled(page, IDC_COMM_DHCP_OFF));
        EXPECT_EQ(c.bEther, enabled(page, IDC_COMM_DHCP_ON));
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
    EXPECT_EQ(30, page.m_comboGpibAddress.GetCount());
    EXPECT_EQ(4, page.m_comboBaudRate.GetCount());
    EXPECT_EQ(0, page.m_comboGpibAddress.GetCurSel());

    EquipmentRecord record;
    record.m_nInterfaces = 0xE;
    record.m_dwIpAddress = kAddress;
    record.m_nGpibIndex = 4;
    record.m_nComPortIndex = 2;
    record.m_nBaudRateIndex = 3;
    record.m_strSerial = L"SN1";
    page.TakeRecord(record);
    page.UpdateData(FALSE);
    page.enableControl();
    DWORD dwShown = 0;
    page.SendDlgItemMessage(IDC_COMM_IP_ADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwShown));
    EXPECT_EQ(kAddress, dwShown);
    EXPECT_EQ(4, page.m_comboGpibAddress.GetCurSel());
    EXPECT_EQ(3, page.m_comboBaudRate.GetCurSel());
    SaveScreenshot(page, L"comm_setting_page");

    // The user switches DHCP on, picks GPIB address 7 and 19200 baud.
    ClickRadio(page, IDC_COMM_DHCP_ON);
    EXPECT_FALSE(enabled(page, IDC_COMM_IP_ADDRESS));
    page.m_comboGpibAddress.SetCurSel(6);
    page.m_comboBaudRate.SetCurSel(1);
    page.UpdateData(TRUE);
    EquipmentRecord edited = record;
    page.GiveRecord(edited);
    EXPECT_TRUE(edited.m_bDhcp);
    EXPECT_EQ(kAddress, edited.m_dwIpAddress);
    EXPECT_EQ(6, edited.m_nGpibIndex);
    EXPECT_EQ(2, edited.m_nComPortIndex) << "carried though not shown";
    EXPECT_EQ(1, edited.m_nBaudRateIndex);
    EXPECT_EQ(0xE, edited.m_nInterfaces);
    EXPECT_EQ(L"SN1", Text(edited.m_strSerial));

    ClickRadio(page, IDC_COMM_DHCP_OFF);
    EXPECT_TRUE(enabled(page, IDC_COMM_IP_ADDRESS));
}

}  // namespace
