/*
 * Moves one instrument's interface settings between a record, the page's members and its controls.
 * TakeRecord and GiveRecord touch only the members, so a caller has to follow the first with
 * UpdateData(FALSE) to show the values and precede the second with UpdateData(TRUE) to collect
 * edits. enableControl reads the controls back before it greys out those whose interface bit is
 * missing from m_nInterfaceMask.
 */
#include "display/CommSettTab.h"

#include <commctrl.h>

#include "core/Constants.h"
#include "framework/DataExchange.h"
#include "resources/display/DisplayResource.h"

namespace {

constexpr int kGpibAddressCount = 30;

// The IP address control and a host-order address.
void exchangeIpAddress(CDataExchange* pDX, int nIDC, DWORD& dwAddress)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        ::SendMessageW(hWndCtrl, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress));
    else
        ::SendMessageW(hWndCtrl, IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
}

}  // namespace

BEGIN_MESSAGE_MAP(CCommSettTab, CPropertyPage)
    ON_BN_CLICKED(IDC_COMM_DHCP_ON, &CCommSettTab::enableControl)
    ON_BN_CLICKED(IDC_COMM_DHCP_OFF, &CCommSettTab::enableControl)
END_MESSAGE_MAP()

CCommSettTab::CCommSettTab() : CPropertyPage(IDD_COMM_SETTING_TAB) {}

void CCommSettTab::TakeRecord(const EquipmentRecord& record)
{
    m_nInterfaceMask = record.m_nInterfaces;
    m_nDhcp = record.m_bDhcp ? 1 : 0;
    m_nIpAddress = record.m_dwIpAddress;
    m_nGpibAddress = record.m_nGpibIndex;
    m_nComPort = record.m_nComPortIndex;
    m_nBaudRate = record.m_nBaudRateIndex;
}

void CCommSettTab::GiveRecord(EquipmentRecord& record) const
{
    record.m_nInterfaces = m_nInterfaceMask;
    record.m_bDhcp = m_nDhcp != 0;
    record.m_dwIpAddress = m_nIpAddress;
    record.m_nGpibIndex = m_nGpibAddress;
    record.m_nComPortIndex = m_nComPort;
    record.m_nBaudRateIndex = m_nBaudRate;
}

void CCommSettTab::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMM_GROUP_ETHER, m_grpEther);
    DDX_Control(pDX, IDC_COMM_GROUP_GPIB, m_grpGpib);
    DDX_Control(pDX, IDC_COMM_GROUP_RS232, m_grpRs232);
    // The value is the button's position in its group, so Off has to come first in the template
    // for 0 to mean off.
    DDX_Radio(pDX, IDC_COMM_DHCP_OFF, m_nDhcp);
    exchangeIpAddress(pDX, IDC_COMM_IP_ADDRESS, m_nIpAddress);
    DDX_Control(pDX, IDC_COMM_GPIB_ADDRESS, m_comboGpibAddress);
    DDX_CBIndex(pDX, IDC_COMM_GPIB_ADDRESS, m_nGpibAddress);
    DDX_Control(pDX, IDC_BAUDRATE, m_comboBaudRate);
    DDX_CBIndex(pDX, IDC_BAUDRATE, m_nBaudRate);
}

BOOL CCommSettTab::OnInitDialog()
{
    // The base call runs the data exchange that binds the combos and group boxes; the AddString
    // calls below need that binding.
    CPropertyPage::OnInitDialog();
    for (CGroupBoxEx* pGroup : {&m_grpEther, &m_grpGpib, &m_grpRs232})
    {
        pGroup->m_nStyle = 1;
        pGroup->m_clrFrame = ::GetSysColor(COLOR_BTNFACE);
    }
    for (int nAddress = 1; nAddress <= kGpibAddressCount; ++nAddress)
    {
        CString strAddress;
        strAddress.Format(L"%d", nAddress);
        m_comboGpibAddress.AddString(strAddress);
    }
    for (const CString& strRate : kBaudRateTexts)
        m_comboBaudRate.AddString(strRate);
    // These resets discard settings taken before the window existed, so TakeRecord has to come
    // after creation to have effect.
    m_nGpibAddress = 0;
    m_nBaudRate = 0;
    m_nDhcp = 0;
    m_nIpAddress = 0;
    // The exchange in the base call met empty combos, where no index can be selected; this one
    // selects their first entries.
    UpdateData(FALSE);
    enableControl();
    return TRUE;
}

void CCommSettTab::enableControl()
{
    // This overwrites the members with what the controls show, so values from TakeRecord are lost
    // unless they were displayed first. As an example, mask 0x6 with DHCP on enables the DHCP
    // buttons and the GPIB address, but neither the IP address nor the baud rate.
    UpdateData(TRUE);
    const bool bEther = (m_nInterfaceMask & eInterface_Ether) != 0;
    GetDlgItem(IDC_COMM_DHCP_OFF)->EnableWindow(bEther);
    GetDlgItem(IDC_COMM_DHCP_ON)->EnableWindow(bEther);
    GetDlgItem(IDC_COMM_IP_ADDRESS)->EnableWindow(bEther && m_nDhcp == 0);
    GetDlgItem(IDC_COMM_GPIB_ADDRESS)->EnableWindow((m_nInterfaceMask & eInterface_Gpib) != 0);
    GetDlgItem(IDC_BAUDRATE)->EnableWindow((m_nInterfaceMask & eInterface_Rs232) != 0);
}
