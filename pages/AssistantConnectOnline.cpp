// The online button of the Connect page: the worker that connects the checked instruments or
// releases all of them, and what follows when it reports back.
#include "pages/AssistantConnect.h"

#include "core/Constants.h"
#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "framework/Thread.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"

namespace
{

const wchar_t kClassName[] = L"CAssistantConnect";
const wchar_t kDummyViewSettings[] = L"dummy";
constexpr int kStatusColumn = 2;
constexpr int kListRows = 4;

// Frame busy, wait cursor and the mouse held by the frame while the worker runs; the user-
// interface thread takes them at the press and lets them go when the result is handled.
void setBusy(bool bBusy)
{
    CMainFrame* pFrame = VxGetShellApp()->GetMainFrame();
    if (pFrame)
        pFrame->m_bBusy = bBusy ? 1 : 0;
    if (bBusy)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // While the frame holds the capture, mouse input goes to it and not to the page's
        // controls. The release below has to follow on every path, or the mouse stays with the
        // frame.
        if (pFrame && pFrame->GetSafeHwnd())
            pFrame->SetCapture();
    }
    else
    {
        ::ReleaseCapture();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
}

} // namespace

// Turns one press into a connect or a release, judged by m_bOnline as it stands before the press.
// Going online first has to pass updateEtherAddress and checkEquipmentList; going offline skips
// both. With no row checked, nothing starts and the state stays as it was.
void CAssistantConnect::OnBnClickedButtonOnline()
{
    WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"OnBnClickedButtonOnline", L"Start");
    {
        CWaitCursor wait;
        UpdateData(TRUE);
        if (!m_bOnline)
        {
            updateEtherAddress();
            if (!checkEquipmentList())
            {
                app().ShowMessage(516, MB_ICONHAND);
                return;
            }
        }
        if (isEquipmentChecked())
        {
            // The flag takes the wanted state before the thread starts, because ConnectThreadProc
            // reads it to choose between connecting and releasing; connectFinished turns it back
            // when the attempt fails.
            m_bOnline = m_bOnline ? 0 : 1;
            setBusy(true);
            EnableWindow(FALSE);
            AfxBeginThread(ConnectThreadProc, this);
        }
    }
    WriteLog(eLogLevel_Debug, L"", L"", kClassName, L"OnBnClickedButtonOnline", L"End");
}

// The result is posted, not sent, so the worker can end without waiting for the user-interface
// thread. A release always reports success.
UINT CAssistantConnect::ConnectThreadProc(LPVOID pParam)
{
    CAssistantConnect* pPage = static_cast<CAssistantConnect*>(pParam);
    const HWND hPage = pPage->GetSafeHwnd();
    bool bResult = true;
    if (pPage->m_bOnline)
    {
        pPage->storeEquipment();
        bResult = CEquipment::Connect(pPage->m_nCondition, static_cast<ConnectKind>(pPage->m_nInterface),
                                      pPage->m_ConnectGraph.GetSafeHwnd());
    }
    else
    {
        CEquipment::DisconnectAll();
        config().ClearEquipmentParam();
    }
    ::PostMessageW(hPage, eMessage_ConnectFinished, 0, bResult ? 1 : 0);
    return 0;
}

// Packs the valid records into consecutive slots in list order: with rows 0 and 2 valid, they
// become slots 0 and 1. updateStatus and connectFinished count slots the same way, so the three
// must agree on the order.
void CAssistantConnect::storeEquipment()
{
    config().ClearEquipmentParam();
    UINT nSlot = 0;
    for (const EquipmentRecord& record : m_vecEquipment)
    {
        if (record.m_bValid)
            config().SetEquipmentParam(nSlot++, &record, false);
    }
}

void CAssistantConnect::updateStatus(bool bOnline)
{
    UpdateData(TRUE);
    UINT nSlot = 0;
    const int nRows = std::min(kListRows, m_listEquipment.GetItemCount());
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        if (!bOnline)
            m_listEquipment.SetItemText(nRow, kStatusColumn, L"");
        EquipmentParam param;
        if (m_listEquipment.GetCheck(nRow) && config().GetEquipmentParam(nSlot, param) && param.m_pEquipment)
        {
            const int nStatus = param.m_pEquipment->m_nConnectResult;
            // A result outside 0 to 5 has no text and leaves the cell empty.
            m_listEquipment.SetItemText(nRow, kStatusColumn,
                                        nStatus >= 0 && nStatus < 6 ? kConnectStatusTexts[nStatus] : CString());
            ++nSlot;
        }
    }
    m_listEquipment.AutoFitColumns(-1);
}

void CAssistantConnect::connectFinished(bool bResult)
{
    CWaitCursor wait;
    if (!bResult)
    {
        // The status is shown for the attempted state first; only then does the flag go back, so a
        // failed connection still lists the result of each instrument.
        updateStatus(m_bOnline != 0);
        m_bOnline = m_bOnline ? 0 : 1;
        EnableWindow(TRUE);
        setBusy(false);
        return;
    }
    updateStatus(m_bOnline != 0);
    app().SetSettingEquipment(0);
    app().SetMeasureEquipment(0);
    if (m_nCondition == 0 && m_bOnline)
    {
        config().LoadViewSetting(kDummyViewSettings);
        ::DeleteFileW(config().m_strLayoutPath);
        CConfigData::ClearViewLayout(config().m_strIniPath);
    }
    if (m_bOnline)
        config().SaveEquipment(config().m_strIniPath);
    CMainFrame* pFrame = app().GetMainFrame();
    if (pFrame)
    {
        for (CMeasure& measure : pFrame->m_Measure)
            measure.ClearMeasureData();
        pFrame->SendMessage(eMessage_UpdateAssist, 0, 0);
    }
    enableControl();
    showOnlineText();

    UINT nSlot = 0;
    for (EquipmentRecord& record : m_vecEquipment)
    {
        if (!record.m_bValid)
            continue;
        record.m_bConnect = m_bOnline != 0;
        EquipmentRecord slotRecord;
        if (config().GetEquipmentRecord(nSlot, &slotRecord))
        {
            record.m_strIdn = slotRecord.m_strIdn;
            record.m_strOption = slotRecord.m_strOption;
            // The old list is dropped only once slot 0 yields a record, so a pass that finds no
            // slots leaves the Same Condition list as it was.
            if (nSlot == 0)
                sameConditionList().clear();
            slotRecord.m_bConnect = false;
            sameConditionList().push_back(slotRecord);
            ++nSlot;
        }
    }
    savedList() = m_vecEquipment;
    updateConnectGraph();
    setBusy(false);
    EnableWindow(TRUE);
}
