// The modal choice of the RS-232 baud rate that a device search and the connections after it
// use. It always opens at the first rate; the caller reads m_nBaudRate after IDOK. There is no
// Cancel button: the close box and Esc end it with IDCANCEL.
#pragma once

#include "framework/Controls.h"
#include "framework/Dialog.h"

class CSelectBaudrate : public CDialog
{
public:
    CSelectBaudrate();

    int m_nBaudRate = 0;  // index into the baud-rate texts
    CComboBox m_comboBaudRate;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
