// The page of one instrument in the communication setting dialog: its Ethernet DHCP switch and IP
// address, GPIB address and RS-232 baud rate. The dialog keeps it as a plain child of its tab
// control and moves the fields between the page and the instrument's record.
#pragma once

#include "controls/GroupBoxEx.h"
#include "drivers/EquipmentRecord.h"
#include "framework/Controls.h"
#include "framework/PropertySheet.h"

class CCommSettTab : public CPropertyPage
{
public:
    enum InterfaceBit
    {
        eInterface_Ether = 0x2,
        eInterface_Gpib = 0x4,
        eInterface_Rs232 = 0x8,
    };

    CCommSettTab();

    // The record's interface fields into the page's members, and back into a record (the other
    // fields of the record stay as they are). Both leave the controls alone.
    void TakeRecord(const EquipmentRecord& record);
    void GiveRecord(EquipmentRecord& record) const;

    // Enables the controls of the interfaces the instrument has; the IP address only with DHCP off.
    void enableControl();

    int m_nInterfaceMask = 0;
    int m_nDhcp = 0;            // 0 off, 1 on
    DWORD m_nIpAddress = 0;     // host byte order
    int m_nGpibAddress = 0;     // address - 1
    int m_nComPort = 0;         // carried, not shown
    int m_nBaudRate = 0;
    CComboBox m_comboGpibAddress;
    CComboBox m_comboBaudRate;
    CGroupBoxEx m_grpEther;
    CGroupBoxEx m_grpGpib;
    CGroupBoxEx m_grpRs232;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
