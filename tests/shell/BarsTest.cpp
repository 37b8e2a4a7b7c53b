// The step dialog bars and the measurement toolbar in the started frame: the instrument icons and
// radio buttons, the Measure bar's range readouts and the copy button's place, the instrument
// keys, the arrow keys the bars swallow, the Setting bar's copy through a file it deletes, and
// the toolbar's captions, drop-down buttons and sizes.
#include <string>

#include "display/ProgramDisplay.h"
#include "resources/resource.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"

namespace
{
class BarsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Start(kRecordingClasses, ProgramDisplayServices());
    }

    // Two instruments: a VQ51 with harmonics in slot 0 and a VQ58 in slot 1; voltage 600 V and
    // current 5 A, both manual.
    void TwoInstruments()
    {
        m_pMaster = AddInstrument(0, eEquipmentKind_VQ51, true);
        m_pMaster->m_range.m_strVoltageRange = L"600";
        m_pMaster->m_range.m_strCurrentRange = L"5";
        m_pMaster->m_range.m_nCurrentUnit = 1;
        m_pMaster->m_filter.m_nLineFilter = 1;
        AddInstrument(1, eEquipmentKind_VQ58, false);
    }

    bool ItemEnabled(CWnd& bar, UINT nId) { return bar.GetDlgItem(static_cast<int>(nId))->IsWindowEnabled() != FALSE; }
    bool ItemVisible(CWnd& bar, UINT nId) { return bar.GetDlgItem(static_cast<int>(nId))->IsWindowVisible() != FALSE; }
    CRect ItemRect(CWnd& bar, UINT nId)
    {
        CRect rc;
        bar.GetDlgItem(static_cast<int>(nId))->GetWindowRect(&rc);
        bar.ScreenToClient(&rc);
        return rc;
    }

    // A key press as the frame pre-translates it, with Ctrl or Alt held as told.
    BOOL PressKey(UINT nMessage, WPARAM nKey, int nModifier)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE saved[2] = {keys[VK_CONTROL], keys[VK_MENU]};
        keys[VK_CONTROL] = nModifier == VK_CONTROL ? 0x80 : 0;
        keys[VK_MENU] = nModifier == VK_MENU ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG msg = {m_pFrame->GetSafeHwnd(), nMessage, nKey, 0};
        const BOOL bHandled = m_pFrame->PreTranslateMessage(&msg);
        keys[VK_CONTROL] = saved[0];
        keys[VK_MENU] = saved[1];
        SetKeyboardState(keys);
        Idle();
        return bHandled;
    }

    CTestDriver* m_pMaster = nullptr;
};
}

TEST(BarIconTest, TheModelInASlotChoosesTheIconStyle)
{
    struct Case
    {
        const char* name;
        int nSlot;
        int nKind;
        bool bLarge;
        bool bEnabled;
        UINT nIcon;
    };
    static const Case cases[] = {
        {"VQ58 in slot 3, small", 2, eEquipmentKind_VQ58, false, true, 339},
        {"VQ58 in slot 3, small greyed", 2, eEquipmentKind_VQ58, false, false, 340},
        {"VQ51 in slot 3, small", 2, eEquipmentKind_VQ51, false, true, 306},
        {"empty slot 3, small greyed", 2, eEquipmentKind_None, false, false, 307},
        {"VQ57N in slot 1, large", 0, eEquipmentKind_VQ57N, true, true, 374},
        {"VQ70 in slot 4, large greyed", 3, eEquipmentKind_VQ70, true, false, 373},
        {"no slot 5", 4, eEquipmentKind_VQ51, false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.nIcon, EquipmentIconId(c.nSlot, c.nKind, c.bLarge, c.bEnabled));
    }
}

TEST(EquipmentKeyTest, OnlyKeyPressesChooseAnInstrument)
{
    struct Case
    {
        const char* name;
        UINT nMessage;
        WPARAM nKey;
        bool bCtrl;
        bool bAlt;
        int nIndex;
    };
    static const Case cases[] = {
        {"Ctrl+F1", WM_KEYDOWN, VK_F1, true, false, 0},
        {"Ctrl+F4", WM_KEYDOWN, VK_F4, true, false, 3},
        {"Alt+2", WM_SYSKEYDOWN, '2', false, true, 1},
        {"F2 alone", WM_KEYDOWN, VK_F2, false, false, -1},
        {"Ctrl+F5", WM_KEYDOWN, VK_F5, true, false, -1},
        {"Alt+5", WM_SYSKEYDOWN, '5', false, true, -1},
        {"release of Ctrl+F2", WM_KEYUP, VK_F2, true, false, -1},
        {"a timer with the value of F2", WM_TIMER, VK_F2, true, false, -1},
        {"a mouse message with the value of '3'", WM_MOUSEMOVE, '3', false, true, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MSG msg = {nullptr, c.nMessage, c.nKey, 0};
        EXPECT_EQ(c.nIndex, EquipmentKeyIndex(msg, c.bCtrl, c.bAlt));
    }
}

TEST_F(BarsTest, TheMeasureBarWithTwoInstruments)
{
    TwoInstruments();
    ShowStep(eAssistStep_Measure);
    CDialogBarMeasure& bar = m_pFrame->m_wndDialogBarMeasure;
    ASSERT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(ItemEnabled(bar, IDC_RADIO_EQUIPMENT1));
    EXPECT_TRUE(ItemEnabled(bar, IDC_RADIO_EQUIPMENT2));
    EXPECT_FALSE(ItemEnabled(bar, IDC_RADIO_EQUIPMENT3));
    EXPECT_FALSE(ItemEnabled(bar, IDC_RADIO_EQUIPMENT4));
    for (CStatic& icon : bar.m_wndIcon)
        EXPECT_NE(nullptr, icon.GetIcon());
    EXPECT_TRUE(ItemVisible(bar, IDC_BUTTON_MEAS_COPY));
    // Copying to instrument 1 itself is not offered.
    EXPECT_FALSE(ItemEnabled(bar, IDC_BUTTON_MEAS_COPY));
    EXPECT_NE(nullptr, bar.m_wndSetting[1].GetBitmap());

    // Manual ranges: the manual label and readout show; automatic voltage range takes their place.
    ASSERT_TRUE(bar.m_pReadout[0] && bar.m_pReadout[1]);
    EXPECT_TRUE(bar.m_pReadout[0]->IsWindowVisible());
    EXPECT_FALSE(bar.m_pReadout[1]->IsWindowVisible());
    EXPECT_TRUE(ItemVisible(bar, IDC_LABEL_VOLTAGE_RANGE));
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"bars_measure_two_instruments.bmp");
    m_pMaster->m_range.m_nVoltageAuto = 1;
    bar.SendMessage(eMessage_AutoRangeUpdate);
    EXPECT_FALSE(bar.m_pReadout[0]->IsWindowVisible());
    EXPECT_TRUE(bar.m_pReadout[1]->IsWindowVisible());
    EXPECT_FALSE(ItemVisible(bar, IDC_LABEL_VOLTAGE_RANGE));
    EXPECT_TRUE(ItemVisible(bar, IDC_LABEL_VOLTAGE_AUTO));
    EXPECT_EQ(ItemRect(bar, IDC_LABEL_VOLTAGE_RANGE), ItemRect(bar, IDC_LABEL_VOLTAGE_AUTO));

    // Ctrl+F2 shows instrument 2 in the views; now copying to it is offered.
    EXPECT_TRUE(PressKey(WM_KEYDOWN, VK_F2, VK_CONTROL));
    EXPECT_EQ(1, m_pApp->m_nMeasureEquipment);
    EXPECT_EQ(1, bar.m_nEquipment);
    EXPECT_EQ(BST_CHECKED, bar.IsDlgButtonChecked(IDC_RADIO_EQUIPMENT2));
    EXPECT_TRUE(ItemEnabled(bar, IDC_BUTTON_MEAS_COPY));
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"bars_measure_instrument2.bmp");
    // Ctrl+F3 names a slot without an instrument: nothing changes. Alt+1 goes back.
    EXPECT_TRUE(PressKey(WM_KEYDOWN, VK_F3, VK_CONTROL));
    EXPECT_EQ(1, m_pApp->m_nMeasureEquipment);
    EXPECT_TRUE(PressKey(WM_SYSKEYDOWN, '1', VK_MENU));
    EXPECT_EQ(0, m_pApp->m_nMeasureEquipment);
    // The release of the keys, and F4 with or without Alt.
    EXPECT_FALSE(PressKey(WM_KEYUP, VK_F2, VK_CONTROL));
    EXPECT_EQ(0, m_pApp->m_nMeasureEquipment);
    EXPECT_TRUE(PressKey(WM_KEYDOWN, VK_F4, 0));
    EXPECT_TRUE(PressKey(WM_SYSKEYDOWN, VK_F4, VK_MENU));
    EXPECT_TRUE(m_pFrame->IsWindowVisible());

    // Copy to the views of instrument 2: NumericList (both panes), NumericMatrix, Bar and Wave.
    PressKey(WM_KEYDOWN, VK_F2, VK_CONTROL);
    g_received.clear();
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON_MEAS_COPY, BN_CLICKED));
    EXPECT_EQ(5, Received(eMessage_CopyEquipmentSetting));
    EXPECT_EQ(0, Received(eMessage_CopyEquipmentSetting, DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Trend)));
}

TEST_F(BarsTest, TheBarsSwallowOnlyArrowKeys)
{
    TwoInstruments();
    ShowStep(eAssistStep_Measure);
    CDialogBarMeasure& bar = m_pFrame->m_wndDialogBarMeasure;
    const HWND hRadio = bar.GetDlgItem(IDC_RADIO_EQUIPMENT1)->GetSafeHwnd();
    MSG key = {hRadio, WM_KEYDOWN, VK_RIGHT, 0};
    EXPECT_TRUE(bar.PreTranslateMessage(&key));
    MSG click = {hRadio, WM_LBUTTONDOWN, VK_RIGHT, 0};
    EXPECT_FALSE(bar.PreTranslateMessage(&click));
    MSG timer = {bar.GetSafeHwnd(), WM_TIMER, VK_UP, 0};
    EXPECT_FALSE(bar.PreTranslateMessage(&timer));
}

TEST_F(BarsTest, OneInstrumentHidesTheCopyButtonAndClosesTheGap)
{
    AddInstrument(0, eEquipmentKind_VQ51, false);
    ShowStep(eAssistStep_Measure);
    CDialogBarMeasure& bar = m_pFrame->m_wndDialogBarMeasure;
    EXPECT_FALSE(ItemVisible(bar, IDC_BUTTON_MEAS_COPY));
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    const CRect rcGroup = ItemRect(bar, IDC_MEASURE_GROUP);
    EXPECT_EQ(bar.m_rcCopyInitial.left, rcGroup.left);
    EXPECT_EQ(rcClient.right, rcGroup.right);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"bars_measure_one_instrument.bmp");

    // A second instrument brings the button back and the controls to their places.
    const CRect rcRadio4 = ItemRect(bar, IDC_RADIO_EQUIPMENT4);
    AddInstrument(1, eEquipmentKind_VQ51, false);
    bar.SendMessage(eMessage_DialogBarActivate);
    EXPECT_TRUE(ItemVisible(bar, IDC_BUTTON_MEAS_COPY));
    EXPECT_EQ(bar.m_rcGroupInitial.left, ItemRect(bar, IDC_MEASURE_GROUP).left);
    EXPECT_EQ(rcRadio4, ItemRect(bar, IDC_RADIO_EQUIPMENT4));
}

TEST_F(BarsTest, TheSettingBarCopiesThroughAFileItDeletes)
{
    BoxRecorder boxes;
    TwoInstruments();
    ShowStep(eAssistStep_Setting);
    CDialogBarSetting& bar = m_pFrame->m_wndDialogBarSetting;
    ASSERT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(ItemEnabled(bar, IDC_BUTTON_COPY));
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"bars_setting.bmp");

    // A click on instrument 2's icon chooses it for the Setting page.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ICON_EQUIPMENT2, STN_CLICKED),
                    reinterpret_cast<LPARAM>(bar.GetDlgItem(IDC_ICON_EQUIPMENT2)->GetSafeHwnd()));
    Idle();
    EXPECT_EQ(1, m_pApp->m_nSettingEquipment);
    EXPECT_TRUE(ItemEnabled(bar, IDC_BUTTON_COPY));

    g_received.clear();
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON_COPY, BN_CLICKED));
    const CString strFile = m_pApp->m_ConfigData.m_strLogPath + L"EquipmentSetting.cfg";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(strFile));
    EXPECT_EQ(1, Received(eMessage_ChangeEquipment, DocTemplateRowOf(eAssistStep_Setting, 0)));
}

TEST_F(BarsTest, TheToolbarsCaptionsAndDropDowns)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ShowStep(eAssistStep_Measure);
    for (CMeasureToolBar* pToolBar : {m_pFrame->m_pToolBarIcon, m_pFrame->m_pToolBarText})
    {
        ASSERT_NE(nullptr, pToolBar);
        SCOPED_TRACE(pToolBar->m_bTextMode ? "text toolbar" : "icons toolbar");
        EXPECT_EQ(3, pToolBar->m_nLabelCount);
        for (UINT nCaption : {ID_TOOLBAR_VIEW_CAPTION, ID_TOOLBAR_MEASURE_CAPTION, ID_TOOLBAR_INTEG_CAPTION})
        {
            const int nIndex = pToolBar->CommandToIndex(nCaption);
            UINT nId = 0;
            UINT nStyle = 0;
            int nWidth = 0;
            pToolBar->GetButtonInfo(nIndex, nId, nStyle, nWidth);
            EXPECT_EQ(nCaption, nId);
            EXPECT_TRUE(nStyle & TBBS_SEPARATOR);
            EXPECT_EQ(50, nWidth);
        }
        EXPECT_EQ(std::wstring(L"\nView"), WindowText(&pToolBar->m_wndLabel[0]));
        EXPECT_EQ(std::wstring(L"\nInteg"), WindowText(&pToolBar->m_wndLabel[2]));
        for (UINT nDropDown : {ID_VIEW_SETTING, ID_SAVE_SCREEN})
            EXPECT_TRUE(pToolBar->GetButtonStyle(pToolBar->CommandToIndex(nDropDown)) & TBSTYLE_DROPDOWN);
        EXPECT_TRUE(pToolBar->GetToolBarCtrl().SendMessage(TB_GETEXTENDEDSTYLE) & TBSTYLE_EX_DRAWDDARROWS);
        const DWORD dwSize = static_cast<DWORD>(pToolBar->GetToolBarCtrl().SendMessage(TB_GETBUTTONSIZE));
        if (pToolBar->m_bTextMode)
        {
            EXPECT_EQ(std::max(39, pToolBar->m_nMaxButtonWidth), LOWORD(dwSize));
            EXPECT_EQ(38 + pToolBar->m_nTextHeight, HIWORD(dwSize));
        }
        else
        {
            EXPECT_EQ(39, LOWORD(dwSize));
            EXPECT_EQ(38, HIWORD(dwSize));
        }
    }
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"toolbar_icons.bmp");
    m_pFrame->SendMessage(WM_COMMAND, ID_TOOLBAR_TEXT);
    Idle();
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"toolbar_texts.bmp");
}

TEST_F(BarsTest, RussianCaptionsTakeTheirOwnFace)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ShowStep(eAssistStep_Measure);
    CConfigData& config = m_pApp->m_ConfigData;
    const int nSelected = config.m_nLanguageSelected;
    struct Case
    {
        const char* name;
        LPCWSTR pszLanguage;
        bool bRussianFace;
    };
    static const Case cases[] = {{"Russian", L"Russian", true}, {"lower-case russian", L"russian", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        config.m_mapLanguage[77].m_strName = c.pszLanguage;
        config.m_nLanguageSelected = 77;
        // The toolbars are made again with the language's captions.
        m_pFrame->UpdateCommandText(FALSE);
        ASSERT_NE(nullptr, m_pFrame->m_pToolBarIcon);
        for (CFont& font : m_pFrame->m_pToolBarIcon->m_fontLabel)
        {
            LOGFONTW logFont = {};
            ASSERT_NE(0, font.GetLogFont(&logFont));
            EXPECT_EQ(c.bRussianFace, std::wstring(logFont.lfFaceName) == L"MS Shell Dlg 2");
            if (c.bRussianFace)
            {
                EXPECT_EQ(-11, logFont.lfHeight);
            }
        }
    }
    config.m_mapLanguage.erase(77);
    config.m_nLanguageSelected = nSelected;
}
