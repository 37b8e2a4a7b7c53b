// The page of the Connect step: the connection condition (a new search or the instruments of the
// last run) and the interface, the device search, the equipment list in which up to four
// instruments are checked and ordered, the connection diagram, and the online button that
// connects the checked instruments or releases all of them in a worker thread.
//
// The assistant destroys the page whenever another step opens, so what must outlive it is kept in
// the application object (condition, interface) and in the two saved lists of this page's source
// file (the New Connection list and the Same Condition list).
#pragma once

#include <vector>

#include "controls/GroupBoxEx.h"
#include "controls/IconButton.h"
#include "controls/ListCtrlEx.h"
#include "controls/StaticIcon.h"
#include "drivers/EquipmentRecord.h"
#include "framework/FormView.h"
#include "framework/Gdi.h"
#include "pages/ConnectGraph.h"

class CConfigData;
class CVoltaryxApp;

// Column 1 of a list row: the serial number, with the instrument's address in brackets on the
// interface (none for USB-TMC and for the simulator at 127.0.0.1).
CString ConnectSerialText(const EquipmentRecord& record, int nInterface);

// Whether checking or unchecking row nRow keeps the selection rule of a SearchOption: 0 when it
// does, else the message that refuses it (511 only one instrument, 512 only the same model and
// option set). The row's own record still holds its former flag.
UINT ConnectCheckRefusal(int nSearchOption, const std::vector<EquipmentRecord>& records, int nRow, bool bChecked);

class CAssistantConnect : public CFormView
{
public:
    // Construction
    CAssistantConnect();
    ~CAssistantConnect() override;

    // Operations of the page
    void updateEquipmentList(bool bAutoFit);
    void enableControl();
    bool isEquipmentChecked() const;
    void updateConnectGraph();
    void swapEquipment(int nFrom, int nTo);
    void loadEquipment();
    void initializeText();
    void searchEquipment(bool bOffer);
    void updateEtherAddress();
    bool checkEquipmentList();
    void showConnectMessage();
    // Online connection.
    void storeEquipment();
    void connectFinished(bool bResult);
    void updateStatus(bool bOnline);

    // Overridables
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers
    void OnBnClickedRadioNewConnection();
    void OnBnClickedRadioSameCondition();
    void OnBnClickedRadioInterface();
    void OnBnClickedButtonSearch();
    void OnBnClickedButtonCommSetting();
    void OnBnClickedButtonUp();
    void OnBnClickedButtonDown();
    void OnBnClickedButtonOnline();
    void OnLvnItemchangedListEquipment(NMHDR* pNMHDR, LRESULT* pResult);

    // The worker of the online button: connects (m_bOnline 1) or releases every instrument and
    // posts eMessage_ConnectFinished to the page.
    static UINT ConnectThreadProc(LPVOID pParam);

    // The state of the page; the worker reads it while the page is disabled.
    CBrush m_brBack;
    CConnectGraph m_ConnectGraph;
    BYTE m_bOnline = 0;
    std::vector<EquipmentRecord> m_vecEquipment;
    CString m_strStartOnline = L"Start Online Connection";
    CString m_strStopOnline = L"Stop Online Connection";
    std::vector<CString> m_vecColumnTitle;
    int m_nPrevInterface = 0;
    int m_nCondition = 0;
    int m_nInterface = 0;
    CListCtrlEx m_listEquipment;
    CIconButton m_btnUp;
    CIconButton m_btnDown;
    CGroupBoxEx m_grpCondition;
    CGroupBoxEx m_grpEquipment;
    CGroupBoxEx m_grpConnection;
    CStaticIcon m_capCondition;
    CStaticIcon m_capEquipment;
    CStaticIcon m_capConnection;
    CButton m_btnOnline;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    // The button text of the online state.
    void showOnlineText();
    // The saved list of the current condition, and that of the Same Condition.
    std::vector<EquipmentRecord>& savedList();
    static std::vector<EquipmentRecord>& sameConditionList();
    static CVoltaryxApp& app();
    static CConfigData& config();
    // Writes the interface's address text into row nRow's column 1.
    void setRowText(int nRow, const EquipmentRecord& record);
};

// The saved lists and the first-opening flag of the program's lifetime (state of this page's
// source file; tests start a run over with this).
void ResetConnectPageState();
const std::vector<EquipmentRecord>& ConnectNewConnectionList();
const std::vector<EquipmentRecord>& ConnectSameConditionList();
