// The integration setup: the integration mode and timer. It shows the values of instrument 1 and
// OK writes them to every configured instrument; the user learns which instruments refused.
#pragma once

#include "framework/Dialog.h"

class CIntegSetupDlg : public CDialog
{
public:
    explicit CIntegSetupDlg(CWnd* pParent = nullptr);

    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;

    // The longest timer the instruments take: 10000 hours.
    static constexpr int kMaxTimerSeconds = 36000000;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()

private:
    void initializeText();
    void getParam();
    // False when the timer is out of range and the dialog stays open.
    bool setParam();
};
