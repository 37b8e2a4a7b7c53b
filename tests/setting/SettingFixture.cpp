/*
 * Opens the Setting page on simulated instruments and works its controls through window messages.
 * OpenSetting starts the simulator, fills the equipment table, connects and changes to the step;
 * the control helpers then rely on Page() being there. SimQuery asks an instrument over a
 * connection of its own, using the kind OpenSetting stored, so a test can compare the instrument's
 * state with what the page shows.
 */
#include "tests/setting/SettingFixture.h"

#include "drivers/Equipment.h"
#include "drivers/StubDrivers.h"
#include "shell/FormViewAssistant.h"
#include "resources/pages/SettingResource.h"
#include "tests/support/SimProcess.h"

// The thread is stopped while the application that holds it still exists and before the base class
// disconnects the equipment.
void SettingFixture::TearDown()
{
    if (m_pApp)
        m_pApp->StopAutoRangeThread();
    PagesFixture::TearDown();
}

void SettingFixture::OpenSetting(LPCWSTR pszModel, int nEquipmentKind, int nCount)
{
    m_nEquipmentKind = nEquipmentKind;
    ASSERT_TRUE(m_simulator.Start(pszModel, nCount));
    // The Connect page's own search waits for the simulator's notice, which the test never gives.
    Start(eConnectKind_Ether, false);
    // Fills slots 0 to nCount - 1 directly, in place of a search, before anything connects.
    for (int i = 0; i < nCount; ++i)
    {
        EquipmentRecord record = SimProcess::Record(nEquipmentKind, i);
        record.m_bValid = true;
        ASSERT_TRUE(Config().SetEquipmentParam(static_cast<UINT>(i), &record, false));
    }
    ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, m_pFrame->GetSafeHwnd()));
    m_pApp->m_nEquipmentCount = nCount;
    m_pApp->m_nSettingEquipment = 0;
    CFormViewAssistant& assistant = m_pFrame->m_wndAssistant;
    assistant.updateStepIcons(FALSE);
    assistant.changeStep(eAssistStep_Setting);
    PumpMessages();
    ASSERT_NE(nullptr, Page());
    // Drops boxes shown while opening, so a test sees only those it causes itself.
    TakeBoxes();
}

CAssistantSetting* SettingFixture::Page() const
{
    return dynamic_cast<CAssistantSetting*>(m_pApp->GetView(eAssistStep_Setting, 0, 0));
}

// The answer stays empty when the connection fails; the probe is disconnected on both paths.
CString SettingFixture::SimQuery(LPCWSTR pszQuery, int nInstrument)
{
    CEqStub probe;
    EquipmentRecord record = SimProcess::Record(m_nEquipmentKind, nInstrument);
    record.m_bOpenOnly = true;
    CString strAnswer;
    if (probe.EqConnect(record) == 0)
        CEquipment::Query(&probe, probe.m_nDeviceId, pszQuery, strAnswer);
    CEquipment::EqDisconnect(&probe, true);
    return strAnswer;
}

// The pointer still belongs to the equipment table, so callers must not delete it; null when the
// slot has no entry.
CEquipment* SettingFixture::Driver(UINT nSlot)
{
    EquipmentParam entry;
    return Config().GetEquipmentParam(nSlot, entry) ? entry.m_pEquipment : nullptr;
}

// Turns each box back into its message number by comparing texts in the current language, in the
// order shown. A text outside the list gives 0.
std::vector<UINT> SettingFixture::TakeMessages()
{
    std::vector<UINT> numbers;
    for (const RecordedBox& box : TakeBoxes())
    {
        UINT nFound = 0;
        for (UINT nId : {510u, 604u, 606u, 607u, 608u, 609u, 20005u})
        {
            CString strText;
            m_pApp->LoadMessageText(strText, nId);
            if (box.strText == strText.GetString())
                nFound = nId;
        }
        numbers.push_back(nFound);
    }
    return numbers;
}

void SettingFixture::Choose(int nId, int nIndex)
{
    CWnd* pList = Page()->GetDlgItem(nId);
    ASSERT_NE(nullptr, pList) << nId;
    pList->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nIndex));
    Page()->SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    PumpMessages();
}

void SettingFixture::TypeAndLeave(int nId, LPCWSTR pszText)
{
    CWnd* pEdit = Page()->GetDlgItem(nId);
    ASSERT_NE(nullptr, pEdit) << nId;
    pEdit->SetFocus();
    pEdit->SetWindowText(pszText);
    PumpMessages();
    // Moving the focus away makes the edit control report that it lost it, as when a user leaves
    // the field; the button is not clicked.
    Page()->GetDlgItem(IDC_SET_INITIALIZE)->SetFocus();
    PumpMessages();
}

// A missing control also gives false, so this alone doesn't prove that the control exists.
bool SettingFixture::Enabled(int nId) const
{
    CWnd* pControl = Page()->GetDlgItem(nId);
    return pControl && pControl->IsWindowEnabled();
}

std::wstring SettingFixture::Text(int nId) const
{
    CString strText;
    Page()->GetDlgItemText(nId, strText);
    return strText.GetString();
}
