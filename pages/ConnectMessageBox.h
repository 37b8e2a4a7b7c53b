// The note the Connect page shows after a USB-TMC search before it opens the communication
// settings: the settings are needed to reach an instrument on another interface. DoModal gives 1
// only when OK was pressed with "Do not show again." ticked; anything else ends as Cancel.
#pragma once

#include "framework/Controls.h"
#include "framework/Dialog.h"

class CConnectMessageBox : public CDialog
{
public:
    CConnectMessageBox();

    CStatic m_staticIcon;
    int m_bDontShow = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
