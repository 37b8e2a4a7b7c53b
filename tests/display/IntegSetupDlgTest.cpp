// The integration setup dialog over the shared test drivers: what it shows of instrument 1, what
// OK sends to every configured instrument, and the timer limits.
#include "SetupDialogTest.h"

#include "core/ConfigData.h"
#include "display/IntegSetupDlg.h"
#include "resources/dialogs/DialogsResource.h"
#include "tests/support/MemoryDriver.h"

namespace {

// Puts two recording drivers in slots 0 and 1 and gives only slot 0 chosen integration values. A
// value shown by the dialog can thus be traced to slot 0, while the call lists show what reached
// each slot.
class IntegSetupDlgTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        for (UINT nSlot : {0u, 1u})
        {
            // The same object is reachable through m_pDrivers and through the slot of the
            // configuration. A test that replaces a driver has to change both.
            m_pDrivers[nSlot] = new MemoryDriver;
            EquipmentParam& param = Config().m_mapEquipment[nSlot];
            param.m_bEnable = 1;
            param.m_pEquipment = m_pDrivers[nSlot];
        }
        // The four values differ from one another, so a swapped field shows up in the recorded
        // text, as in "SetIntegrate 0x3 1 2 3 4".
        IntegrateParam& integrate = m_pDrivers[0]->m_integrate;
        integrate.m_nMode = 1;
        integrate.m_nHour = 2;
        integrate.m_nMinute = 3;
        integrate.m_nSecond = 4;
    }
    // Returns a copy of the list. The driver's own list keeps growing until a test clears it, so
    // comparing it with a single entry also proves that nothing was sent twice.
    std::vector<std::string> Calls(int nSlot) const { return m_pDrivers[nSlot]->m_calls; }

    MemoryDriver* m_pDrivers[2] = {};
};

void typeTimer(CWnd& dialog, LPCWSTR pszHour, LPCWSTR pszMinute, LPCWSTR pszSecond)
{
    TypeText(dialog, IDC_EDIT_HOUR, pszHour);
    TypeText(dialog, IDC_EDIT_MINUTE, pszMinute);
    TypeText(dialog, IDC_EDIT_SECOND, pszSecond);
}

TEST_F(IntegSetupDlgTest, OpensWithInstrumentOnesValuesAndSendsOkToEveryInstrument)
{
    CIntegSetupDlg dialog(&Owner());
    // The checks run inside the modal loop, because the controls exist only while the dialog is
    // open.
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(1, dlg.SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_GETCURSEL));
                  EXPECT_EQ(2, dlg.SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_GETCOUNT));
                  EXPECT_EQ(L"2", Text(ItemText(dlg, IDC_EDIT_HOUR)));
                  EXPECT_EQ(L"3", Text(ItemText(dlg, IDC_EDIT_MINUTE)));
                  EXPECT_EQ(L"4", Text(ItemText(dlg, IDC_EDIT_SECOND)));
                  // Exactly 10000 hours is the largest time accepted; the next test shows that one
                  // second more is refused.
                  typeTimer(dlg, L"10000", L"0", L"0");
                  SaveScreenshot(dlg, L"integ_setup");
                  ClickButton(dlg, IDOK);
              }));
    // The recorded numbers are a mask, the mode, hours, minutes and seconds. Bit 0 of the mask
    // marks the mode and bit 1 the timer, so 0x3 sends both. The mode is still the 1 loaded from
    // slot 0.
    for (int nSlot : {0, 1})
        EXPECT_EQ((std::vector<std::string>{"SetIntegrate 0x3 1 10000 0 0"}), Calls(nSlot)) << "slot " << nSlot;
    EXPECT_TRUE(s_boxes.empty());
}

// Two checks follow each other on OK. The framework tests each field alone, and the dialog then
// tests the whole time: 10000:0:1 passes field by field but is one second too long, whereas
// 10001:0:0 fails in the hour field and never reaches the dialog's own message.
TEST_F(IntegSetupDlgTest, TimerLimitsKeepTheDialogOpenAndSendNothing)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszHour;
        LPCWSTR pszMinute;
        LPCWSTR pszSecond;
        LPCWSTR pszFrameworkText;  // the framework's range message, or null
        bool bTimerMessage;        // message 20002
    };
    static const Case kCases[] = {
        {"one second above 10000 hours", L"10000", L"0", L"1", nullptr, true},
        {"hours above their range", L"10001", L"0", L"0", L"Enter an integer between 0 and 10000.", false},
        {"minutes above their range", L"1", L"60", L"0", L"Enter an integer between 0 and 59.", false},
        {"seconds above their range", L"1", L"0", L"60", L"Enter an integer between 0 and 59.", false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The list of boxes is shared by the cases, so a message left from one would be counted in
        // the next.
        s_boxes.clear();
        CIntegSetupDlg dialog(&Owner());
        EXPECT_EQ(IDCANCEL, RunModal(dialog, [&](CDialog& dlg) {
                      typeTimer(dlg, c.pszHour, c.pszMinute, c.pszSecond);
                      // Has to exist before the click, since the framework's message box would
                      // otherwise hold up ClickButton. Its texts are kept apart from s_boxes,
                      // which gets the dialog's own message.
                      SystemDialogAnswerer answerer;
                      ClickButton(dlg, IDOK);
                      EXPECT_TRUE(dlg.IsWindowVisible());
                      if (c.pszFrameworkText != nullptr)
                          EXPECT_EQ((std::vector<std::wstring>{c.pszFrameworkText}), answerer.m_texts);
                      else
                          EXPECT_TRUE(answerer.m_texts.empty());
                      ClickButton(dlg, IDCANCEL);
                  }));
        // An assertion that ends the test, because s_boxes[0] is read below and must exist.
        ASSERT_EQ(c.bTimerMessage ? 1u : 0u, s_boxes.size());
        if (c.bTimerMessage)
        {
            EXPECT_EQ(L"Integrate timer is out of range", s_boxes[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), s_boxes[0].nType);
        }
        // The call lists are not cleared between cases: they must stay empty through all of them.
        EXPECT_TRUE(Calls(0).empty());
        EXPECT_TRUE(Calls(1).empty());
    }
}

TEST_F(IntegSetupDlgTest, WithoutAChosenModeOnlyTheTimerIsSent)
{
    CIntegSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  // An index of -1 removes the selection of a combo box. OK then leaves bit 0 out
                  // of the mask, giving 0x2, and the mode is sent as 0.
                  dlg.SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_SETCURSEL, static_cast<WPARAM>(-1));
                  typeTimer(dlg, L"0", L"0", L"0");
                  ClickButton(dlg, IDOK);
              }));
    for (int nSlot : {0, 1})
        EXPECT_EQ((std::vector<std::string>{"SetIntegrate 0x2 0 0 0 0"}), Calls(nSlot)) << "slot " << nSlot;
}

// Three dialogs run in turn and s_boxes is not cleared between them, so their messages are found
// at indexes 0, 1 and 2. A refusal still ends with IDOK, and several refusals share one box.
TEST_F(IntegSetupDlgTest, RefusingInstrumentsAreNamedAndTheDialogCloses)
{
    m_pDrivers[1]->m_nRefuseCall = 0;
    CIntegSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) { ClickButton(dlg, IDOK); }));
    EXPECT_EQ((std::vector<std::string>{"SetIntegrate 0x3 1 2 3 4"}), Calls(0));
    // A refused call is recorded too, so this list looks the same as that of the instrument that
    // accepted.
    EXPECT_EQ((std::vector<std::string>{"SetIntegrate 0x3 1 2 3 4"}), Calls(1));
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ(L"The integration setting was not accepted by instrument 2.", s_boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), s_boxes[0].nType);

    m_pDrivers[0]->m_calls.clear();
    m_pDrivers[0]->m_nRefuseCall = 0;
    m_pDrivers[1]->m_calls.clear();
    CIntegSetupDlg both(&Owner());
    EXPECT_EQ(IDOK, RunModal(both, [](CDialog& dlg) { ClickButton(dlg, IDOK); }));
    ASSERT_EQ(2u, s_boxes.size());
    EXPECT_EQ(L"The integration setting was not accepted by instrument 1, 2.", s_boxes[1].text);

    // The text of a language file is no format: what else it holds is shown as it stands.
    m_app.m_mapMessageText[621] = L"%s: 100%d %s";
    m_pDrivers[0]->m_calls.clear();
    m_pDrivers[1]->m_calls.clear();
    CIntegSetupDlg edited(&Owner());
    EXPECT_EQ(IDOK, RunModal(edited, [](CDialog& dlg) { ClickButton(dlg, IDOK); }));
    ASSERT_EQ(3u, s_boxes.size());
    // Each %s is replaced by the list "1, 2", while %d stays as text. Passing the message to a
    // printf-style function would make it look for a number that is not there.
    EXPECT_EQ(L"1, 2: 100%d 1, 2", s_boxes[2].text);
}

TEST_F(IntegSetupDlgTest, InstrumentWithoutIntegrationShowsNormalAndZeroAndEmptySlotsAreSkipped)
{
    // The slot is cleared before the delete so that the configuration never points to a destroyed
    // driver. Since m_pDrivers[0] then becomes null, Calls(0) must not be used in this test.
    Config().m_mapEquipment[0].m_pEquipment = nullptr;
    delete m_pDrivers[0];
    m_pDrivers[0] = nullptr;
    FakeDriver* pBase = AddDriver(0);  // the driver base has no integration group
    Config().m_mapEquipment[2].m_bEnable = 1;  // configured, but without a driver
    CIntegSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(0, dlg.SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_GETCURSEL));
                  for (int nId : {IDC_EDIT_HOUR, IDC_EDIT_MINUTE, IDC_EDIT_SECOND})
                      EXPECT_EQ(L"0", Text(ItemText(dlg, nId)));
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_NE(nullptr, pBase);
    // Slot 1 gets what the dialog showed for slot 0, mode 0 and a zero timer. Neither the driver
    // without integration nor the empty slot 2 is reported as refusing.
    EXPECT_EQ((std::vector<std::string>{"SetIntegrate 0x3 0 0 0 0"}), Calls(1));
    EXPECT_TRUE(s_boxes.empty());
}

}  // namespace
