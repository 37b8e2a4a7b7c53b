// The Setting page in the program's frame under Wine, driven by messages, against VQSim.exe on
// loopback: what it reads and shows per model, and each control's one-bit request checked
// against the simulator's own answer.
#include <windows.h>

#include <functional>

#include "core/PrivateMessages.h"

#include "display/RangeConfiguration.h"
#include "drivers/Equipment.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/pages/SettingResource.h"
#include "tests/setting/SettingFixture.h"

namespace
{

class SettingPageTest : public SettingFixture
{
};

TEST_F(SettingPageTest, ShowsWhatEachModelHoldsAndEnablesItsOptions)
{
    struct Case
    {
        LPCWSTR pszModel;
        int nKind;
        int nDAChannels;
        bool bElement2;
        bool bElement3;
        LPCWSTR pszShot;
    };
    const Case kCases[] = {
        {L"VQ58", eEquipmentKind_VQ58, 12, true, true, L"setting_vq58.bmp"},
        {L"VQ51", eEquipmentKind_VQ51, 4, false, false, L"setting_vq51.bmp"},
        {L"VQ51X", eEquipmentKind_VQ51X, 0, false, false, nullptr},
        {L"VQ57", eEquipmentKind_VQ57, 12, false, true, nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << CString(c.pszModel).GetString());
        ASSERT_NO_FATAL_FAILURE(OpenSetting(c.pszModel, c.nKind));
        CAssistantSetting* pPage = Page();
        ASSERT_NE(nullptr, pPage);
        EXPECT_GT(pPage->m_cmbWiring.GetCount(), 0);
        EXPECT_GE(pPage->m_cmbWiring.GetCurSel(), 0);
        EXPECT_GE(pPage->m_cmbUpdateRate.GetCurSel(), 0);
        EXPECT_GE(pPage->m_cmbFunction[0].GetCurSel(), 0);
        EXPECT_EQ(c.nDAChannels, pPage->m_listDAOutput.GetItemCount());
        EXPECT_FALSE(pPage->m_wndDigital[0].m_strDisplay.IsEmpty());
        EXPECT_FALSE(pPage->m_wndDigital[1].m_strDisplay.IsEmpty());
        EXPECT_EQ(1, pPage->m_wndDigital[0].m_nIndicator1);
        EXPECT_NE(0, pPage->m_wndDigital[1].m_nIndicator2);
        // The option and element rules.
        EXPECT_EQ(c.bElement2, Enabled(IDC_SET_VT2));
        EXPECT_EQ(c.bElement3, Enabled(IDC_SET_VT3));
        EXPECT_EQ(c.nDAChannels > 0, Enabled(IDC_SET_DA_LIST));
        EXPECT_EQ(c.nDAChannels > 0, Enabled(IDC_SET_RATED_HOUR));
        EXPECT_EQ(c.nDAChannels > 0, Enabled(IDC_SET_PRESET_NORMAL));
        EXPECT_TRUE(Enabled(IDC_SET_DISPLAY_HARMONICS));
        EXPECT_TRUE(Enabled(IDC_SET_EXT_SENSOR));
        EXPECT_TRUE(Enabled(IDC_SET_ELEMENT_A));
        EXPECT_FALSE(Enabled(IDC_SET_ORDER_A));
        if (c.pszShot)
            Screenshot(m_pFrame->GetSafeHwnd(), c.pszShot);
        TearDown();
        SetUp();
    }
}

} // namespace

namespace
{

class SettingControlsTest : public SettingFixture
{
protected:
    void Click(int nId) { PagesFixture::Click(Page(), nId); }
    // The range configuration in use with only the voltage ranges of the mask's bits allowed.
    void AllowVoltageRanges(int nMask)
    {
        InputParam input;
        input.m_nMask = eInput_RangeConfig | eInput_VoltageEnable;
        input.m_nRangeConfig = 1;
        input.m_nVoltageEnable = nMask;
        ASSERT_EQ(0, Driver()->SetInput(input));
    }
    // A D/A row's item or element chosen in its cell, as the list's in-place choice reports it.
    void ChooseDACell(int nRow, int nColumn, LPCWSTR pszText)
    {
        Page()->m_listDAOutput.SetItemText(nRow, nColumn, pszText);
        Page()->PostMessage(eMessage_ListEditEnd, static_cast<WPARAM>(nRow), nColumn);
        PumpMessages();
    }
};

TEST_F(SettingControlsTest, EachControlSendsItsSettingAndTheSimulatorHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ58", eEquipmentKind_VQ58));
    struct Case
    {
        const char* name;
        std::function<void()> act;
        LPCWSTR pszQuery;
        LPCWSTR pszAnswer;  // null: another answer than before
    };
    const Case kCases[] = {
        {"measure mode", [&] { Click(IDC_SET_RADIO_DC); }, L":INP:MODE?", L"DC"},
        {"wiring", [&] { Choose(IDC_SET_WIRING, 1); }, L":INP:WIR?", L"P3W3"},
        {"update rate", [&] { Choose(IDC_SET_UPDATE_RATE, Page()->m_cmbUpdateRate.GetCurSel() == 0 ? 1 : 0); }, L":RATE?", nullptr},
        {"sync source", [&] { Choose(IDC_SET_SYNC, 1); }, L":INP:SYNC?", L"CURR"},
        {"math", [&] { Choose(IDC_SET_MATH, 1); }, L":MATH?", L"CFU1"},
        {"max hold", [&] { Click(IDC_SET_MAX_HOLD_ON); }, L":MEAS:MHOL?", L"1"},
        {"averaging", [&] { Click(IDC_SET_AVERAGING_ON); }, L":MEAS:AVER?", L"1"},
        {"averaging type", [&] { Choose(IDC_SET_AVG_TYPE, 0); }, L":MEAS:AVER:TYPE?", L"LIN"},
        {"averaging count", [&] { Choose(IDC_SET_AVG_COUNT, 2); }, L":MEAS:AVER:COUN?", L"32"},
        {"line filter", [&] { Click(IDC_SET_LINE_FILTER_ON); }, L":INP:FILT:LINE?", L"1"},
        {"frequency filter", [&] { Click(IDC_SET_FREQ_FILTER_ON); }, L":INP:FILT:FREQ?", L"1"},
        {"scaling", [&] { Click(IDC_SET_SCALING_ON); }, L":INP:SCAL?", L"1"},
        {"VT ratio 2", [&] { TypeAndLeave(IDC_SET_VT2, L"2.5"); }, L":INP:SCAL:VT:ELEM2?", L"2.5E+00"},
        {"CT ratio 3", [&] { TypeAndLeave(IDC_SET_CT3, L"40"); }, L":INP:SCAL:CT:ELEM3?", L"4E+01"},
        {"scaling factor 1", [&] { TypeAndLeave(IDC_SET_SF1, L"0.5"); }, L":INP:SCAL:SFAC:ELEM1?", L"5E-01"},
        {"sensor ratio 1", [&] { TypeAndLeave(IDC_SET_SC1, L"20"); }, L":INP:CURR:SRAT:ELEM1?", L"2E+01"},
        {"resolution", [&] { Click(IDC_SET_RESOLUTION_LOW); }, L":SYST:RES?", L"4"},
        {"display B function", [&] { Choose(IDC_SET_FUNCTION_B, 1); }, L":DISP:NORM:ITEM2?", L"I,1"},
        {"display C element", [&] { Choose(IDC_SET_ELEMENT_C, 2); }, L":DISP:NORM:ITEM3?", L"P,3"},
        {"max order", [&] { Choose(IDC_SET_MAX_ORDER, 9); }, L":HARM:ORD?", L"1,10"},
        {"PLL source", [&] { Choose(IDC_SET_PLL, 3); }, L":HARM:PLLS?", L"I2"},
        {"THD formula", [&] { Choose(IDC_SET_THD, 1); }, L":HARM:THD?", L"FUND"},
        {"D/A item", [&] { ChooseDACell(0, 1, L"P"); }, L":AOUT:CHAN1?", L"P,1"},
        {"D/A element", [&] { ChooseDACell(0, 2, L"SIGMA"); }, L":AOUT:CHAN1?", L"P,SIGMA"},
        {"D/A off", [&] { ChooseDACell(1, 1, L"OFF"); }, L":AOUT:CHAN2?", L"NONE"},
        {"rated time", [&] { TypeAndLeave(IDC_SET_RATED_MINUTE, L"30"); }, L":AOUT:IRT?", L"1,30,0"},
        {"voltage auto off", [&] { Click(IDC_SET_VOLTAGE_AUTO); }, L":INP:VOLT:AUTO?", L"0"},
        {"current auto off", [&] { Click(IDC_SET_CURRENT_AUTO); }, L":INP:CURR:AUTO?", L"0"},
        {"voltage range down", [&] { Click(IDC_SET_VOLTAGE_DOWN); }, L":INP:VOLT:RANG?", nullptr},
        {"current range lowest", [&] { Click(IDC_SET_CURRENT_MIN); }, L":INP:CURR:RANG?", nullptr},
        {"crest factor", [&] { Click(IDC_SET_CF6); }, L":INP:CFAC?", L"6"},
        {"display mode", [&] { Click(IDC_SET_DISPLAY_HARMONICS); }, L":HARM:DISP?", L"1"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const CString strBefore = SimQuery(c.pszQuery);
        c.act();
        const CString strAfter = SimQuery(c.pszQuery);
        // Without an answer given, the one the instrument held before must have changed.
        if (c.pszAnswer)
        {
            EXPECT_EQ(std::wstring(c.pszAnswer), strAfter.GetString());
        }
        else
        {
            EXPECT_NE(std::wstring(strBefore.GetString()), strAfter.GetString());
        }
        EXPECT_TRUE(TakeMessages().empty());
    }
    // The D/A row set to OFF shows no element and takes none.
    EXPECT_EQ(L"OFF", Page()->m_listDAOutput.GetItemText(1, 1));
    EXPECT_EQ(L"---", Page()->m_listDAOutput.GetItemText(1, 2));
    EXPECT_EQ(4u, Page()->m_listDAOutput.GetItemData(1));
    // Another item again brings element 1 back.
    ChooseDACell(1, 1, L"U");
    EXPECT_EQ(L"1", Page()->m_listDAOutput.GetItemText(1, 2));
    EXPECT_EQ(L"U,1", SimQuery(L":AOUT:CHAN2?"));

    // A preset assigns every channel anew: the list is rebuilt from what the instrument holds.
    const CString strHeld = SimQuery(L":AOUT:CHAN1?");
    Click(IDC_SET_PRESET_INTEGRATE);
    EXPECT_NE(std::wstring(strHeld.GetString()), SimQuery(L":AOUT:CHAN1?").GetString());
    DAOutputParam da;
    da.m_nMask = eDAOutput_Function | eDAOutput_Element;
    Driver()->GetDAOutput(da);
    std::vector<CString> items, units;
    Driver()->GetDisplayItemList(items, units, 4, 0x10);
    ASSERT_LT(static_cast<size_t>(da.m_nFunction), items.size());
    EXPECT_EQ(items[static_cast<size_t>(da.m_nFunction)], Page()->m_listDAOutput.GetItemText(0, 1));
    EXPECT_TRUE(TakeMessages().empty());
}

} // namespace

namespace
{

using SettingEditsTest = SettingControlsTest;

TEST_F(SettingEditsTest, ScalingAndRatedTimeChecksWarnOncePerEdit)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ58", eEquipmentKind_VQ58));
    const CString strHeld = SimQuery(L":INP:SCAL:VT:ELEM1?");
    // Out of range: the message once per edit, nothing sent, the text stays.
    TypeAndLeave(IDC_SET_VT1, L"0");
    EXPECT_EQ(std::vector<UINT>{510}, TakeMessages());
    EXPECT_EQ(L"0", Text(IDC_SET_VT1));
    Page()->GetDlgItem(IDC_SET_VT1)->SetFocus();
    Page()->GetDlgItem(IDC_SET_INITIALIZE)->SetFocus();
    PumpMessages();
    EXPECT_TRUE(TakeMessages().empty()) << "leaving without an edit sends and shows nothing";
    TypeAndLeave(IDC_SET_VT1, L"10000");
    EXPECT_EQ(std::vector<UINT>{510}, TakeMessages());
    EXPECT_EQ(strHeld, SimQuery(L":INP:SCAL:VT:ELEM1?"));
    // The step cannot be left while a text is out of range.
    EXPECT_EQ(0, Page()->SendMessage(eMessage_QueryStepChange));
    EXPECT_EQ(std::vector<UINT>{510}, TakeMessages());
    TypeAndLeave(IDC_SET_VT1, L"9999");
    EXPECT_TRUE(TakeMessages().empty());

    // 10000 hours pass, one second more is refused: once per edit, and by the step change.
    TypeAndLeave(IDC_SET_RATED_HOUR, L"10000");
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(L"10000,0,0", SimQuery(L":AOUT:IRT?"));
    TypeAndLeave(IDC_SET_RATED_SECOND, L"1");
    EXPECT_EQ(std::vector<UINT>{20005}, TakeMessages());
    EXPECT_EQ(L"10000,0,0", SimQuery(L":AOUT:IRT?"));
    Page()->GetDlgItem(IDC_SET_RATED_SECOND)->SetFocus();
    Page()->GetDlgItem(IDC_SET_INITIALIZE)->SetFocus();
    PumpMessages();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(0, Page()->SendMessage(eMessage_QueryStepChange));
    EXPECT_EQ(std::vector<UINT>{20005}, TakeMessages());
    TypeAndLeave(IDC_SET_RATED_SECOND, L"0");
    EXPECT_EQ(1, Page()->SendMessage(eMessage_QueryStepChange));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SettingEditsTest, RefusedRecallShowsTheFileTheInstrumentHolds)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ51", eEquipmentKind_VQ51));
    // Panel 3 was never stored: the simulator refuses the recall.
    Choose(IDC_SET_FILE, 2);
    Click(IDC_SET_LOAD);
    EXPECT_EQ(std::vector<UINT>{609}, TakeMessages());
    MemoryParam memory;
    memory.m_nMask = 0xFFFF;
    Driver()->GetMemory(memory);
    EXPECT_EQ(memory.m_nPanel, Page()->m_cmbFile.GetCurSel());
    // Stored, the same panel loads.
    Choose(IDC_SET_FILE, 2);
    Click(IDC_SET_SAVE);
    EXPECT_EQ(std::vector<UINT>{606}, TakeMessages());
    Click(IDC_SET_LOAD);
    EXPECT_EQ(std::vector<UINT>{607}, TakeMessages());
}

TEST_F(SettingEditsTest, ChosenCrestFactorAndSwallowedClicksSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ51", eEquipmentKind_VQ51));
    // A full read would rebuild the D/A list: a mark in it shows that none happened.
    Page()->m_listDAOutput.SetItemText(0, 0, L"mark");
    Click(IDC_SET_CF3);
    EXPECT_EQ(L"mark", Page()->m_listDAOutput.GetItemText(0, 0));
    EXPECT_EQ(L"3", SimQuery(L":INP:CFAC?"));

    // A click posted to the DC radio chooses it...
    CWnd* pDc = Page()->GetDlgItem(IDC_SET_RADIO_DC);
    auto postClick = [&] {
        pDc->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        pDc->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    };
    postClick();
    PumpMessages();
    ASSERT_EQ(L"DC", SimQuery(L":INP:MODE?"));
    // ...but not when it waits in the queue while Initialize Settings runs.
    postClick();
    Page()->GetDlgItem(IDC_SET_INITIALIZE)->SendMessage(BM_CLICK);
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{604}, TakeMessages());
    EXPECT_EQ(L"RMS", SimQuery(L":INP:MODE?")) << "the settings were initialised and the click dropped";
    EXPECT_EQ(0, Page()->m_nMeasureMode);
    EXPECT_EQ(0, Page()->m_bBusy);
}

TEST_F(SettingEditsTest, RangesFollowTheConfigurationTheMenusAndTheSensor)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ58", eEquipmentKind_VQ58));
    CAssistantSetting* pPage = Page();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu() && pPage->buildRangeMenu(menu, false));
    const std::vector<int> rows = pPage->m_vecVoltageRange;
    ASSERT_GE(rows.size(), 5u);
    // The menu's second entry, then only the ranges at positions 1 and 3 allowed.
    pPage->SendMessage(WM_COMMAND, kVoltageMenuFirst + 1);
    ASSERT_NO_FATAL_FAILURE(AllowVoltageRanges(0b1010));
    const CString strAt1 = SimQuery(L":INP:VOLT:RANG?");

    CMenu configured;
    ASSERT_TRUE(configured.CreatePopupMenu() && pPage->buildRangeMenu(configured, false));
    for (int i = 0; i < configured.GetMenuItemCount(); ++i)
    {
        SCOPED_TRACE(i);
        const UINT nState = configured.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        EXPECT_EQ(i != 1 && i != 3, (nState & MF_GRAYED) != 0);
        EXPECT_EQ(i == 1, (nState & MF_CHECKED) != 0);
    }
    Click(IDC_SET_VOLTAGE_DOWN);
    Click(IDC_SET_VOLTAGE_MIN);
    EXPECT_EQ(strAt1, SimQuery(L":INP:VOLT:RANG?")) << "nothing allowed below";
    Click(IDC_SET_VOLTAGE_UP);
    const CString strAt3 = SimQuery(L":INP:VOLT:RANG?");
    EXPECT_NE(strAt1, strAt3);
    Click(IDC_SET_VOLTAGE_MAX);
    EXPECT_EQ(strAt3, SimQuery(L":INP:VOLT:RANG?")) << "nothing allowed above position 3";
    RangeParam range;
    range.m_nMask = 0xFFFF;
    Driver()->GetRange(range);
    EXPECT_EQ(rows[3], range.m_nVoltageRange);
    EXPECT_EQ(range.m_strVoltageRange, pPage->m_wndDigital[0].m_strDisplay);

    // The external sensor: its range and unit at once, and its ranges in the next menu.
    CMenu direct;
    ASSERT_TRUE(direct.CreatePopupMenu() && pPage->buildRangeMenu(direct, true));
    const std::vector<int> directRows = pPage->m_vecCurrentRange;
    Click(IDC_SET_EXT_SENSOR);
    Driver()->GetRange(range);
    EXPECT_EQ(1, range.m_nCurrentExt);
    EXPECT_EQ(range.m_strCurrentRange, pPage->m_wndDigital[1].m_strDisplay);
    EXPECT_EQ(range.m_nCurrentUnit, pPage->m_wndDigital[1].m_nIndicator2);
    EXPECT_EQ(0, SimQuery(L":INP:CURR:RANG?").Find(L"EXT"));
    CMenu sensor;
    ASSERT_TRUE(sensor.CreatePopupMenu() && pPage->buildRangeMenu(sensor, true));
    EXPECT_NE(directRows, pPage->m_vecCurrentRange);

    // A range the thread found: the readouts and the auto boxes follow, a typed text stays.
    pPage->GetDlgItem(IDC_SET_VT1)->SetFocus();
    pPage->GetDlgItem(IDC_SET_VT1)->SetWindowText(L"12");
    PumpMessages();
    pPage->SendMessage(eMessage_AutoRangeUpdate);
    EXPECT_EQ(L"12", Text(IDC_SET_VT1));
}

// The Config buttons run the range configuration of the shown instrument: the voltage one on the
// voltage list, the current one on the list of the input in use. Cancel sends nothing (Default
// included); OK writes what the dialog shows, and the page then offers the ranges the instrument
// allows.
TEST_F(SettingEditsTest, ConfigButtonsRunTheRangeConfigurationOnTheInstrument)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ58", eEquipmentKind_VQ58));
    CAssistantSetting* pPage = Page();
    ASSERT_NO_FATAL_FAILURE(AllowVoltageRanges(0b1010));
    const CString strRestricted = SimQuery(L":INP:VOLT:CONF?");
    auto grayedEntries = [&] {
        CMenu menu;
        std::vector<int> grayed;
        EXPECT_TRUE(menu.CreatePopupMenu() && pPage->buildRangeMenu(menu, false));
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        {
            if (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED)
                grayed.push_back(i);
        }
        return grayed;
    };
    ASSERT_EQ((std::vector<int>{0, 2, 4, 5}), grayedEntries()) << "only positions 1 and 3 of six";

    auto openWith = [&](int nButton, int nFocusList, const std::vector<int>& clicks) {
        return RunDialog([&] { Click(nButton); },
                         [&](CWnd& dialog) {
                             PumpMessages();
                             auto& range = static_cast<CRangeConfiguration&>(dialog);
                             EXPECT_EQ(nFocusList, range.m_nFocusList);
                             EXPECT_EQ(range.m_lists[nFocusList - 1].GetSafeHwnd(), ::GetFocus());
                             if (nFocusList == 1)
                                 Screenshot(dialog.GetSafeHwnd(), L"setting_range_configuration.bmp");
                             for (int nId : clicks)
                                 ClickDialogButton(dialog, nId);
                         });
    };
    EXPECT_TRUE(openWith(IDC_SET_VOLTAGE_CONFIG, 1, {IDC_BUTTON_RANGE_DEFAULT, IDCANCEL}));
    EXPECT_EQ(strRestricted, SimQuery(L":INP:VOLT:CONF?"));
    EXPECT_EQ(L"1", SimQuery(L":INP:RCON?"));

    EXPECT_TRUE(openWith(IDC_SET_VOLTAGE_CONFIG, 1, {IDC_BUTTON_RANGE_DEFAULT, IDOK}));
    EXPECT_NE(strRestricted, SimQuery(L":INP:VOLT:CONF?"));
    EXPECT_EQ(std::vector<int>{}, grayedEntries()) << "every range allowed again";

    // With the external sensor in use the current button opens the sensor's list; the
    // configuration switched off there reaches the instrument.
    Click(IDC_SET_EXT_SENSOR);
    EXPECT_TRUE(openWith(IDC_SET_CURRENT_CONFIG, 3, {IDC_CHECK_RANGE_CONFIG, IDOK}));
    EXPECT_EQ(L"0", SimQuery(L":INP:RCON?"));
    ExpectNoBox();
}

TEST_F(SettingEditsTest, HarmonicDisplayOrderEntryAndSecondInstrument)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetting(L"VQ58", eEquipmentKind_VQ58, 2));
    Click(IDC_SET_DISPLAY_HARMONICS);
    EXPECT_EQ(L"1", SimQuery(L":HARM:DISP?"));
    Choose(IDC_SET_FUNCTION_A, 3);
    EXPECT_FALSE(Enabled(IDC_SET_ELEMENT_A));
    EXPECT_TRUE(Enabled(IDC_SET_ORDER_A));
    Click(IDC_SET_DISPLAY_NORMAL);
    EXPECT_TRUE(Enabled(IDC_SET_ELEMENT_A));
    EXPECT_FALSE(Enabled(IDC_SET_ORDER_A));

    // The second instrument: its own settings, the first keeps its own.
    const CString strFirst = SimQuery(L":RATE?", 0);
    m_pApp->SetSettingEquipment(1);
    PumpMessages();
    EXPECT_EQ(1, Page()->m_nEquipment);
    const int nRate = Page()->m_cmbUpdateRate.GetCurSel() == 0 ? 1 : 0;
    Choose(IDC_SET_UPDATE_RATE, nRate);
    EXPECT_NE(SimQuery(L":RATE?", 1), strFirst);
    EXPECT_EQ(strFirst, SimQuery(L":RATE?", 0));
}

} // namespace
