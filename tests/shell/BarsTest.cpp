// The step dialog bars and the measurement toolbar in the started frame: the instrument icons and
// radio buttons, the Measure bar's range readouts and the copy button's place, the instrument
// keys, the arrow keys the bars swallow, the Setting bar's copy through a file it deletes, and
// the toolbar's captions, drop-down buttons and sizes.
#include <string>

#include "display/ProgramDisplay.h"
#include "resources/controls/ControlsResource.h"
#include "resources/resource.h"
#include "tests/shell/LanguageCheck.h"
#include "tests/shell/Screenshot.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/MenuProbe.h"
#include "tests/support/WindowPicture.h"

namespace
{
// Tests put instruments into their slots first, then enter a step, and then read the bar's
// controls. Start gets the recording classes, and tests that count the messages views receive
// clear g_received just before the action and ask Received afterwards, so what setting up sent
// does not count.
class BarsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the frame starts. ToolBarPaintTest sets its hooks
        // before it calls this method, so paints made during Start are recorded too.
        FrameFixture::SetUp();
        Start(kRecordingClasses, ProgramDisplayServices());
    }

    // Two instruments: a VQ51 with harmonics in slot 0 and a VQ58 in slot 1; voltage 600 V and
    // current 5 A, both manual.
    void TwoInstruments()
    {
        // The pointer to instrument 1 is kept because tests change its ranges later. Writing these
        // fields sends nothing to a bar that is already shown; such a test has to send
        // eMessage_AutoRangeUpdate itself.
        m_pMaster = AddInstrument(0, eEquipmentKind_VQ51, true);
        m_pMaster->m_range.m_strVoltageRange = L"600";
        m_pMaster->m_range.m_strCurrentRange = L"5";
        m_pMaster->m_range.m_nCurrentUnit = 1;
        m_pMaster->m_filter.m_nLineFilter = 1;
        AddInstrument(1, eEquipmentKind_VQ58, false);
    }

    bool ItemEnabled(CWnd& bar, UINT nId) { return bar.GetDlgItem(static_cast<int>(nId))->IsWindowEnabled() != FALSE; }
    // IsWindowVisible also asks the parents, so a control counts as hidden while its bar is
    // hidden. Tests therefore show the step first. As in ItemEnabled, the id must name a control
    // of the bar, since the result of GetDlgItem is used unchecked.
    bool ItemVisible(CWnd& bar, UINT nId) { return bar.GetDlgItem(static_cast<int>(nId))->IsWindowVisible() != FALSE; }
    CRect ItemRect(CWnd& bar, UINT nId)
    {
        // The rectangle is turned from screen into bar coordinates, so it can be compared with the
        // positions the bar remembers and with rectangles taken earlier, wherever the frame
        // stands. It works for hidden controls as well.
        CRect rc;
        bar.GetDlgItem(static_cast<int>(nId))->GetWindowRect(&rc);
        bar.ScreenToClient(&rc);
        return rc;
    }

    // A key press as the frame pre-translates it, with Ctrl or Alt held as told.
    BOOL PressKey(UINT nMessage, WPARAM nKey, int nModifier)
    {
        // The modifiers are put into the thread's key table, where 0x80 is the bit for a key held
        // down. Both bytes are overwritten, so a Ctrl or Alt really held while the test runs does
        // not matter; nModifier 0 means that neither is held.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE saved[2] = {keys[VK_CONTROL], keys[VK_MENU]};
        keys[VK_CONTROL] = nModifier == VK_CONTROL ? 0x80 : 0;
        keys[VK_MENU] = nModifier == VK_MENU ? 0x80 : 0;
        SetKeyboardState(keys);
        // The message is handed to PreTranslateMessage alone and never dispatched. The return
        // value therefore tells whether the frame swallowed the key, and any effect seen
        // afterwards comes from the pre-translation.
        MSG msg = {m_pFrame->GetSafeHwnd(), nMessage, nKey, 0};
        const BOOL bHandled = m_pFrame->PreTranslateMessage(&msg);
        // The saved state goes back before Idle, so that work done in idle time and later key
        // presses do not find a modifier still held.
        keys[VK_CONTROL] = saved[0];
        keys[VK_MENU] = saved[1];
        SetKeyboardState(keys);
        Idle();
        return bHandled;
    }

    // A click on a step's icon in the assistant pane.
    void ClickStep(UINT nControl)
    {
        CFormViewAssistant& pane = m_pFrame->m_wndAssistant;
        // The command carries the control's id, the click notification and its window handle, as a
        // static control sends it to its parent. SendMessage returns when the handler is done;
        // Idle then lets the command states catch up.
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(nControl, STN_CLICKED),
                         reinterpret_cast<LPARAM>(pane.GetDlgItem(static_cast<int>(nControl))->GetSafeHwnd()));
        Idle();
    }

    // The toolbar the frame shows, and its band in the rebar.
    CMeasureToolBar* ShownToolBar() const
    {
        // Mode 0 stands for the toolbar with texts, the other value for the one with icons.
        // ShownBand has to follow the same rule: the icons are in band 0 of the rebar, the texts
        // in band 1.
        return m_pFrame->m_nToolBarTextMode == 0 ? m_pFrame->m_pToolBarText : m_pFrame->m_pToolBarIcon;
    }
    int ShownBand() const { return m_pFrame->m_nToolBarTextMode == 0 ? 1 : 0; }

    // The commands of the shown toolbar's buttons whose middle its band cuts off.
    std::vector<UINT> CutOffCommands()
    {
        // The client area of the toolbar is as wide as its band lets it be, while the item
        // rectangles run on past it. The middle of a button decides: with a client width of 300, a
        // button from 280 to 320 has its centre at 300, which PtInRect no longer counts as inside,
        // so it is cut off. Separators are left out, and the loop starts at button 1.
        CMeasureToolBar* pToolBar = ShownToolBar();
        CRect rcShown;
        pToolBar->GetClientRect(&rcShown);
        std::vector<UINT> commands;
        for (int i = 1; i < pToolBar->GetCount(); ++i)
        {
            CRect rcItem;
            pToolBar->GetItemRect(i, &rcItem);
            const UINT nStyle = pToolBar->GetButtonStyle(i);
            if (!(nStyle & TBBS_SEPARATOR) && !rcShown.PtInRect(rcItem.CenterPoint()))
                commands.push_back(pToolBar->GetItemID(i));
        }
        return commands;
    }

    // The user's language choice in the help menu of the pane.
    void ChooseLanguage(LPCWSTR pszName)
    {
        // The command id is looked up by the language's name. A name that is not in the map sends
        // nothing, and the language stays as it was. The command is sent, not posted, so a caller
        // can judge the texts right after the call.
        for (const auto& [nNumber, language] : m_pApp->m_ConfigData.m_mapLanguage)
        {
            if (language.m_strName == pszName)
                m_pFrame->m_wndAssistant.SendMessage(WM_COMMAND, static_cast<WPARAM>(language.m_nCommandId));
        }
    }
    // How far below the lowest view the MDI client reaches.
    int SpaceUnderTheViews() const
    {
        // The bottom edges are measured in client coordinates of the MDI client. With a client
        // height of 500 and the lowest view ending at 480 the result is 20; it is zero or negative
        // when a view reaches the lower edge or goes past it, and the whole height when there is
        // no view.
        CWnd* pClient = CWnd::FromHandle(m_pFrame->m_hWndMDIClient);
        CRect rcClient;
        pClient->GetClientRect(&rcClient);
        int nLowest = 0;
        for (CWnd* pChild = pClient->GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            CRect rc;
            pChild->GetWindowRect(&rc);
            pClient->ScreenToClient(&rc);
            nLowest = std::max(nLowest, static_cast<int>(rc.bottom));
        }
        return rcClient.bottom - nLowest;
    }
    static CString LanguageFile(LPCWSTR pszName) { return BesideTest(L"Language\\") + pszName + L".lang"; }
    // Expected texts are read from the language file beside the test instead of being written into
    // the tests, so a reworded translation does not break them.
    static std::wstring Japanese(LPCWSTR pszSection, LPCWSTR pszKey)
    {
        return LanguageFileText(LanguageFile(L"Japanese"), pszSection, pszKey);
    }

    // Instrument 1 in slot 0; null until TwoInstruments has run. Tests that add their instruments
    // themselves must not use it.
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
    // Slots count from 0, so "slot 3" is index 2. In that slot the small greyed icon follows the
    // enabled one: 339 and 340 for the VQ58, 306 and 307 for the VQ51. An empty slot takes the
    // greyed icon of the VQ51's pair, and an index past the fourth slot gives 0, no icon.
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
    // The result is the slot index, so Alt+2 gives 1, and -1 means that no instrument is chosen.
    // The last two cases are there because wParam means something else in other messages: a
    // timer's id can equal VK_F2, so the message has to be checked before the key.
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
    // Slots 3 and 4 are empty here, yet their icons must be set as well; an empty slot shows a
    // greyed picture, not a blank.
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
    // The range was changed directly in the instrument's data, so the bar has to be told before it
    // swaps the manual label and readout for the automatic ones.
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
    // The key is swallowed even though slot 3 is empty, so it goes nowhere else; the choice stays
    // at index 1, instrument 2.
    EXPECT_EQ(1, m_pApp->m_nMeasureEquipment);
    EXPECT_TRUE(PressKey(WM_SYSKEYDOWN, '1', VK_MENU));
    EXPECT_EQ(0, m_pApp->m_nMeasureEquipment);
    // The release of the keys, and F4 with or without Alt.
    EXPECT_FALSE(PressKey(WM_KEYUP, VK_F2, VK_CONTROL));
    EXPECT_EQ(0, m_pApp->m_nMeasureEquipment);
    EXPECT_TRUE(PressKey(WM_KEYDOWN, VK_F4, 0));
    // Left to Windows, Alt+F4 would end in a request to close the window. The frame reports the
    // key as handled, and the next line checks that handling it did not close the frame either.
    EXPECT_TRUE(PressKey(WM_SYSKEYDOWN, VK_F4, VK_MENU));
    EXPECT_TRUE(m_pFrame->IsWindowVisible());

    // Copy to the views of instrument 2: NumericList (both panes), NumericMatrix, Bar and Wave.
    PressKey(WM_KEYDOWN, VK_F2, VK_CONTROL);
    g_received.clear();
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON_MEAS_COPY, BN_CLICKED));
    // NumericList counts twice because each of its panes gets the message: 2 + 1 + 1 + 1 = 5. The
    // next check asks for the Trend row by itself, so that a message to Trend cannot hide behind a
    // right total.
    EXPECT_EQ(5, Received(eMessage_CopyEquipmentSetting));
    EXPECT_EQ(0, Received(eMessage_CopyEquipmentSetting, DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Trend)));
}

TEST_F(BarsTest, TheBarsSwallowOnlyArrowKeys)
{
    TwoInstruments();
    ShowStep(eAssistStep_Measure);
    CDialogBarMeasure& bar = m_pFrame->m_wndDialogBarMeasure;
    const HWND hRadio = bar.GetDlgItem(IDC_RADIO_EQUIPMENT1)->GetSafeHwnd();
    // An arrow key on a radio button would let the dialog's keyboard navigation move the choice to
    // a neighbour. The two messages after it carry the same kind of number in wParam, but are a
    // mouse click and a timer, and must pass through.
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
    // With the copy button hidden, the group's left edge moves to where the button began, and its
    // right edge reaches the end of the bar, so no hole is left.
    EXPECT_EQ(bar.m_rcCopyInitial.left, rcGroup.left);
    EXPECT_EQ(rcClient.right, rcGroup.right);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), L"bars_measure_one_instrument.bmp");

    // A second instrument brings the button back and the controls to their places.
    const CRect rcRadio4 = ItemRect(bar, IDC_RADIO_EQUIPMENT4);
    AddInstrument(1, eEquipmentKind_VQ51, false);
    bar.SendMessage(eMessage_DialogBarActivate);
    EXPECT_TRUE(ItemVisible(bar, IDC_BUTTON_MEAS_COPY));
    EXPECT_EQ(bar.m_rcGroupInitial.left, ItemRect(bar, IDC_MEASURE_GROUP).left);
    // rcRadio4 was taken while the copy button was hidden. That it is still equal shows that the
    // radio buttons stay in place in both layouts, while the group's left edge moves.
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

    // Choosing instrument 2 may already have sent messages to the views, so counting starts again
    // here. The copy runs inside SendMessage, which means the file has to be gone when the call
    // returns, and the Setting view must have been told exactly once.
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
    // Both toolbars exist at the same time although one is shown, so both are checked without
    // switching.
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
            // For a separator GetButtonInfo gives the width in its last argument instead of an
            // image index. A caption is such a separator, 50 pixels wide, which keeps room for the
            // label window placed over it.
            pToolBar->GetButtonInfo(nIndex, nId, nStyle, nWidth);
            EXPECT_EQ(nCaption, nId);
            EXPECT_TRUE(nStyle & TBBS_SEPARATOR);
            EXPECT_EQ(50, nWidth);
        }
        EXPECT_EQ(std::wstring(L"\nView"), WindowText(&pToolBar->m_wndLabel[0]));
        EXPECT_EQ(std::wstring(L"\nInteg"), WindowText(&pToolBar->m_wndLabel[2]));
        for (UINT nDropDown : {ID_VIEW_SETTING, ID_SAVE_SCREEN})
            EXPECT_TRUE(pToolBar->GetButtonStyle(pToolBar->CommandToIndex(nDropDown)) & TBSTYLE_DROPDOWN);
        // The drop-down style alone makes a button open a menu; the arrow beside it is drawn only
        // when the toolbar has this extended style, so both are checked.
        EXPECT_TRUE(pToolBar->GetToolBarCtrl().SendMessage(TB_GETEXTENDEDSTYLE) & TBSTYLE_EX_DRAWDDARROWS);
        // The low word is the width and the high word the height. Icon buttons are 39 by 38. With
        // texts the widest label counts, but never less than 39, and the text height is added: a
        // widest label of 60 and a text height of 13 give 60 by 51.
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
    // The test borrows entry 77 of the language map and gives it each case's name in turn. The
    // entry is erased and the old selection put back at the end, so that the frame closes with the
    // configuration it started with.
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
        // UpdateCommandText replaces the toolbar objects, so the pointer is read from the frame
        // after the call and must not be kept across it.
        ASSERT_NE(nullptr, m_pFrame->m_pToolBarIcon);
        for (CFont& font : m_pFrame->m_pToolBarIcon->m_fontLabel)
        {
            LOGFONTW logFont = {};
            ASSERT_NE(0, font.GetLogFont(&logFont));
            // Both sides are truth values, so the lower-case name must not get this face: the
            // language name is compared with its case. The negative height below is a character
            // height of 11 pixels, which is 8 points at 96 dpi.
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

TEST_F(BarsTest, TheChevronOfANarrowFrameRunsTheCutOffButtons)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ClickStep(IDC_ASSIST_MEASURE);
    ASSERT_EQ(eAssistStep_Measure, m_pApp->m_nAssistStep);
    // The frame is taken out of the maximised state before it is resized. At 640 pixels it is too
    // narrow for the toolbar, which the check for a non-empty cut-off list relies on.
    m_pFrame->ShowWindow(SW_RESTORE);
    m_pFrame->MoveWindow(0, 0, 640, 500);
    Idle();

    // In each mode the chevron lists the buttons the band cuts off, the text switch last, and
    // choosing it switches to the other toolbar.
    for (int nMode : {1, 0})
    {
        SCOPED_TRACE(nMode == 1 ? "icons toolbar" : "text toolbar");
        // The second round depends on the first: choosing the last menu item there switched from
        // the icons, mode 1, to the texts, mode 0.
        ASSERT_EQ(nMode, m_pFrame->m_nToolBarTextMode);
        // The list is taken before the chevron is pushed, because choosing from the menu changes
        // which toolbar is shown.
        const std::vector<UINT> cutOff = CutOffCommands();
        ASSERT_FALSE(cutOff.empty());
        EXPECT_EQ(static_cast<UINT>(ID_TOOLBAR_TEXT), cutOff.back());
        const CString strPicture = CString(VX_SHELL_SCREEN_DIR) + (nMode == 1 ? L"chevron_icons.bmp" : L"chevron_texts.bmp");
        // The frame with the menu open, as the screen shows it.
        MenuProbe probe(-2, [&](HWND hMenu) {
            CRect rcFrame;
            CRect rcMenu;
            m_pFrame->GetWindowRect(&rcFrame);
            GetWindowRect(hMenu, &rcMenu);
            // The menu is a window of its own and can stick out of the frame, so the picture
            // covers both rectangles. It is redrawn at once, so that its items are on the screen
            // before the screen is copied.
            rcFrame.UnionRect(&rcFrame, &rcMenu);
            RedrawWindow(hMenu, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            HDC hScreen = GetDC(nullptr);
            SaveBitmapFile(CapturePainting(rcFrame.Width(), rcFrame.Height(),
                                           [&](HDC hDC) {
                                               BitBlt(hDC, 0, 0, rcFrame.Width(), rcFrame.Height(), hScreen,
                                                      rcFrame.left, rcFrame.top, SRCCOPY);
                                           }),
                           strPicture);
            ReleaseDC(nullptr, hScreen);
        });
        // The call comes back when the menu has closed, so the probe already holds the items when
        // they are read.
        m_pFrame->m_pReBar->SendMessage(RB_PUSHCHEVRON, static_cast<WPARAM>(ShownBand()));
        const std::vector<MenuProbe::Item> items = probe.Items();
        std::vector<UINT> listed;
        // A menu item that opens a submenu has no command and reports -1. Both lists use 0 for it:
        // a cut-off ID_SAVE_SCREEN followed by ID_TOOLBAR_TEXT is expected as 0, ID_TOOLBAR_TEXT.
        for (const MenuProbe::Item& item : items)
            listed.push_back(item.nId == static_cast<UINT>(-1) ? 0 : item.nId);
        std::vector<UINT> expected = cutOff;
        for (UINT& nCommand : expected)
        {
            // Drop-down buttons carry their menu.
            if (nCommand == ID_VIEW_SETTING || nCommand == ID_SAVE_SCREEN)
                nCommand = 0;
        }
        EXPECT_EQ(expected, listed);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(L"Toolbar", items.back().text);
        Idle();
        EXPECT_EQ(1 - nMode, m_pFrame->m_nToolBarTextMode);
    }
}

TEST_F(BarsTest, TheTextToolbarShowsEveryLabelWhole)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ClickStep(IDC_ASSIST_MEASURE);
    const auto expectLabelsWhole = [&](LPCWSTR pszPicture) {
        SCOPED_TRACE(ToAnsi(pszPicture));
        CMeasureToolBar* pToolBar = m_pFrame->m_pToolBarText;
        ASSERT_TRUE(pToolBar->IsWindowVisible());
        // What of the toolbar the rebar shows.
        CRect rcShown;
        pToolBar->GetClientRect(&rcShown);
        pToolBar->ClientToScreen(&rcShown);
        CRect rcReBar;
        m_pFrame->m_pReBar->GetClientRect(&rcReBar);
        m_pFrame->m_pReBar->ClientToScreen(&rcReBar);
        // The toolbar can be higher than the rebar that holds it, so its own client area is not
        // what the user sees. The common part is turned back into toolbar coordinates, the ones
        // GetItemRect uses. If the rebar shows 45 pixels and a button ends at 51, the height check
        // fails.
        rcShown.IntersectRect(&rcShown, &rcReBar);
        pToolBar->ScreenToClient(&rcShown);

        CClientDC dc(pToolBar);
        // A fresh device context has the system font, which would give wrong widths; the text is
        // measured in the font the toolbar draws with. The old font goes back before the context
        // is released.
        CFont* pOld = dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(pToolBar->SendMessage(WM_GETFONT))));
        for (int i = 0; i < pToolBar->GetCount(); ++i)
        {
            const CString strText = pToolBar->GetButtonText(i);
            if (strText.IsEmpty())
                continue;
            SCOPED_TRACE(ToAnsi(strText.GetString()));
            CRect rcItem;
            pToolBar->GetItemRect(i, &rcItem);
            EXPECT_GE(rcItem.Width(), dc.GetTextExtent(strText).cx) << "the label is as wide as its button";
            // Buttons that run past the right edge are left to the chevron, so their height is not
            // judged; their width still is.
            if (rcItem.right <= rcShown.right)
            {
                EXPECT_GE(rcShown.bottom, rcItem.bottom) << "the band is as high as the buttons";
            }
        }
        dc.SelectObject(pOld);
        SaveBitmapFile(CaptureWindow(m_pFrame->GetSafeHwnd()), CString(VX_SHELL_SCREEN_DIR) + pszPicture);
    };
    // Switched to on the Measure step, made anew when the step is entered again, and after a
    // language switch.
    m_pFrame->SendMessage(WM_COMMAND, ID_TOOLBAR_TEXT);
    Idle();
    expectLabelsWhole(L"toolbar_text_whole.bmp");
    ClickStep(IDC_ASSIST_SETTING);
    ClickStep(IDC_ASSIST_MEASURE);
    expectLabelsWhole(L"toolbar_text_again.bmp");
    ChooseLanguage(L"Japanese");
    Idle();
    expectLabelsWhole(L"toolbar_text_japanese.bmp");
}

TEST_F(BarsTest, ALanguageSwitchRetextsThePaneAndTheBarsAtOnce)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ClickStep(IDC_ASSIST_MEASURE);
    EXPECT_LE(SpaceUnderTheViews(), 0) << "the views were tiled in the client area the toolbar leaves";
    ChooseLanguage(L"Japanese");
    // Right after the switch, before the next idle time.
    CFormViewAssistant& pane = m_pFrame->m_wndAssistant;
    struct Text
    {
        UINT nId;
        LPCWSTR pszKey;
    };
    static const Text tips[] = {{IDC_ASSIST_CONNECT, L"AssistConnect"}, {IDC_ASSIST_SETTING, L"AssistSetting"},
                                {IDC_ASSIST_MEASURE, L"AssistMeasure"}, {IDC_ASSIST_FILE, L"AssistFile"},
                                {IDC_ASSIST_HELP, L"AssistHelp"},       {IDC_ASSIST_EXIT, L"AssistExit"}};
    for (const Text& tip : tips)
    {
        SCOPED_TRACE(ToAnsi(tip.pszKey));
        wchar_t szText[256] = {};
        TTTOOLINFOW info = {};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        // A tool is found by its window and id together. Here both are the handle of the icon
        // itself, and they must match the way the pane registered it, or the text comes back
        // empty.
        info.hwnd = pane.GetDlgItem(static_cast<int>(tip.nId))->GetSafeHwnd();
        info.uId = reinterpret_cast<UINT_PTR>(info.hwnd);
        info.lpszText = szText;
        pane.m_wndToolTip.SendMessage(TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(Japanese(L"ASSIST", tip.pszKey), szText);
    }
    static const Text helpItems[] = {{ID_HELP_USERS_MANUAL, L"HelpMenuUsersManual"},
                                     {ID_HELP_ALTERATIONS, L"HelpMenuAlterationsManual"},
                                     {ID_HELP_ABOUT, L"HelpMenuAbout"},
                                     {ID_HELP_LANGUAGE_EDITOR, L"HelpMenuLanguageEditor"}};
    CMenu menu;
    CMenu* pPopup = pane.m_wndHelp.BuildMenu(menu);
    ASSERT_NE(nullptr, pPopup);
    for (const Text& item : helpItems)
    {
        CString strText;
        pPopup->GetMenuString(item.nId, strText, MF_BYCOMMAND);
        EXPECT_EQ(Japanese(L"HELPMENU", item.pszKey), strText.GetString()) << ToAnsi(item.pszKey);
    }
    menu.DestroyMenu();

    static const std::pair<int, LPCWSTR> bars[] = {{eAssistStep_Connect, L"CONNECT"}, {eAssistStep_Setting, L"SETTING"},
                                                   {eAssistStep_Measure, L"MEASURE"}, {eAssistStep_File, L"FILE"},
                                                   {eAssistStep_Exit, L"EXIT"}};
    // All five bars are asked, though the Measure bar is the one on show: the switch has to reach
    // hidden bars too.
    for (const auto& [nStep, pszSection] : bars)
        EXPECT_EQ(Japanese(pszSection, L"Title"), m_pFrame->GetStepDialogBar(nStep)->m_wndTitle.m_strText.GetString());
    CMeasureToolBar* pText = m_pFrame->m_pToolBarText;
    EXPECT_EQ(Japanese(L"TOOLBAR", L"ToolbarStart"), pText->GetButtonText(pText->CommandToIndex(ID_MEASURE_START)).GetString());
    EXPECT_EQ(L"\n" + Japanese(L"TOOLBAR", L"ToolbarIntegStatic"), WindowText(&m_pFrame->m_pToolBarIcon->m_wndLabel[2]));
    EXPECT_EQ(Japanese(L"TOOLBAR", L"ToolbarSave"), m_pFrame->m_pReBar->GetCommandText(ID_SAVE_SCREEN).GetString());

    // The shown toolbar keeps the buttons' states, and the rebar is as high as it.
    CMeasureToolBar* pIcons = m_pFrame->m_pToolBarIcon;
    ASSERT_TRUE(pIcons->IsWindowVisible());
    // Idle has not run since the language was chosen, so the usual idle update of the buttons
    // cannot have set these states. The switch itself must carry them over to the new toolbar.
    EXPECT_NE(0, pIcons->SendMessage(TB_ISBUTTONENABLED, ID_MEASURE_START));
    EXPECT_EQ(0, pIcons->SendMessage(TB_ISBUTTONENABLED, ID_MEASURE_STOP));
    EXPECT_EQ(0, pIcons->SendMessage(TB_ISBUTTONENABLED, ID_INTEG_STOP));
    CRect rcReBar;
    CRect rcToolBar;
    CRect rcClient;
    m_pFrame->m_pReBar->GetWindowRect(&rcReBar);
    pIcons->GetWindowRect(&rcToolBar);
    CWnd::FromHandle(m_pFrame->m_hWndMDIClient)->GetWindowRect(&rcClient);
    // Up to 4 pixels of rebar border are allowed: a toolbar ending at 100 permits a rebar ending
    // at 104. The MDI client must then begin exactly where the rebar ends. All three rectangles
    // are in screen coordinates.
    EXPECT_GE(rcToolBar.bottom + 4, rcReBar.bottom) << "no empty strip under the toolbar";
    EXPECT_EQ(rcReBar.bottom, rcClient.top);

    // Comparing with an empty list, instead of asking for its size, makes a failure print the
    // texts that stayed English.
    EXPECT_EQ(std::vector<std::wstring>{},
              UntranslatedTexts(m_pFrame->GetSafeHwnd(), LanguageFile(L"English"), LanguageFile(L"Japanese")));
    SaveBitmapFile(CaptureWindow(m_pFrame->GetSafeHwnd()), CString(VX_SHELL_SCREEN_DIR) + L"bars_japanese.bmp");
}

namespace
{
// Every paint of a measurement toolbar from the program's start on: where the assistant stood,
// how many bands the rebar showed and whether the toolbar offered Stop (nothing measures here).
struct ToolBarPaint
{
    int nStep;
    int nShownBands;
    bool bStopOffered;
};
// The records and hook handles are globals because a hook procedure is a plain callback and gets
// no pointer to the fixture.
std::vector<ToolBarPaint> g_toolBarPaints;
HHOOK g_hSentHook = nullptr;
HHOOK g_hPostedHook = nullptr;

void notePaint(HWND hWnd, UINT message)
{
    wchar_t szClass[32] = {};
    // The message is tested first because the hooks see all traffic of the thread. It also ends
    // the recursion: the SendMessageW below runs through sentHook again, but TB_ISBUTTONENABLED is
    // not WM_PAINT and returns here. Both measurement toolbars share the id AFX_IDW_TOOLBAR, which
    // keeps other toolbar controls out.
    if (message != WM_PAINT || !GetClassNameW(hWnd, szClass, 32) || std::wstring(szClass) != TOOLBARCLASSNAMEW ||
        GetDlgCtrlID(hWnd) != AFX_IDW_TOOLBAR || !IsWindowVisible(hWnd))
        return;
    auto* pApp = static_cast<CVoltaryxApp*>(AfxGetApp());
    HWND hReBar = GetParent(hWnd);
    int nShown = 0;
    // The toolbars are siblings inside the rebar, so walking its children counts the visible ones;
    // each adds 1. A count of 2 means that both were on the screen during this paint.
    for (HWND hBand = GetWindow(hReBar, GW_CHILD); hBand; hBand = GetWindow(hBand, GW_HWNDNEXT))
        nShown += GetDlgCtrlID(hBand) == AFX_IDW_TOOLBAR && IsWindowVisible(hBand);
    g_toolBarPaints.push_back({pApp ? pApp->m_nAssistStep : -1, nShown,
                               SendMessageW(hWnd, TB_ISBUTTONENABLED, ID_MEASURE_STOP, 0) != 0});
}

LRESULT CALLBACK sentHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION)
    {
        const auto* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
        notePaint(pMessage->hwnd, pMessage->message);
    }
    return CallNextHookEx(g_hSentHook, nCode, wParam, lParam);
}

// WM_PAINT comes by two ways: sent straight to the window, as UpdateWindow does, or fetched from
// the queue, which this hook sees. A message that is merely peeked at stays in the queue and would
// be noted twice, so only removed ones count.
LRESULT CALLBACK postedHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == PM_REMOVE)
    {
        const auto* pMessage = reinterpret_cast<const MSG*>(lParam);
        notePaint(pMessage->hwnd, pMessage->message);
    }
    return CallNextHookEx(g_hPostedHook, nCode, wParam, lParam);
}

class ToolBarPaintTest : public BarsTest
{
protected:
    void SetUp() override
    {
        g_toolBarPaints.clear();
        g_hSentHook = SetWindowsHookExW(WH_CALLWNDPROC, sentHook, nullptr, GetCurrentThreadId());
        g_hPostedHook = SetWindowsHookExW(WH_GETMESSAGE, postedHook, nullptr, GetCurrentThreadId());
        BarsTest::SetUp();
    }
    void TearDown() override
    {
        // The hooks go before the frame is taken down, so no paint during closing is recorded.
        UnhookWindowsHookEx(g_hSentHook);
        UnhookWindowsHookEx(g_hPostedHook);
        BarsTest::TearDown();
    }
};
}

TEST_F(ToolBarPaintTest, OneToolbarShowsOnTheMeasureStepOnlyWithTheCommandStates)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    // The language is switched at the start, on the Setting step, on the Measure step with texts
    // and on the Connect step. Each switch makes the toolbars anew, and on the steps other than
    // Measure none of them may be painted, not even for a moment.
    ChooseLanguage(L"Japanese");
    Idle();
    ClickStep(IDC_ASSIST_SETTING);
    ChooseLanguage(L"English");
    Idle();
    ClickStep(IDC_ASSIST_MEASURE);
    m_pFrame->SendMessage(WM_COMMAND, ID_TOOLBAR_TEXT);
    Idle();
    ChooseLanguage(L"Japanese");
    Idle();
    ClickStep(IDC_ASSIST_CONNECT);
    ChooseLanguage(L"English");
    Idle();

    // Without a single recorded paint the loop would pass with nothing checked.
    ASSERT_FALSE(g_toolBarPaints.empty());
    for (const ToolBarPaint& paint : g_toolBarPaints)
    {
        EXPECT_EQ(eAssistStep_Measure, paint.nStep);
        EXPECT_EQ(1, paint.nShownBands);
        EXPECT_FALSE(paint.bStopOffered);
    }
}

TEST_F(BarsTest, BothReadoutsShowTheRangeInUse)
{
    TwoInstruments();
    ShowStep(eAssistStep_Measure);
    CDialogBarMeasure& bar = m_pFrame->m_wndDialogBarMeasure;
    // Lit segments of a readout in the bar's picture.
    const auto litPixels = [&](const WindowPicture& picture, int nReadout) {
        CRect rc;
        bar.m_pReadout[nReadout]->GetWindowRect(&rc);
        CRect rcBar;
        bar.GetWindowRect(&rcBar);
        // The picture begins at the bar's upper left corner, so the readout's screen position is
        // made relative to it: a readout at 130 in a bar at 100 starts in column 30. A pixel
        // counts as lit when its red part is above 128.
        rc.OffsetRect(-rcBar.left, -rcBar.top);
        int nLit = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
        {
            for (int x = rc.left; x < rc.right; ++x)
                nLit += GetRValue(picture.At(x, y)) > 128;
        }
        return nLit;
    };
    struct Case
    {
        const char* name;
        int nVoltageAuto;
        int nCurrentAuto;
    };
    static const Case cases[] = {{"both manual", 0, 0}, {"current automatic", 0, 1}, {"both automatic", 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pMaster->m_range.m_nVoltageAuto = c.nVoltageAuto;
        m_pMaster->m_range.m_nCurrentAuto = c.nCurrentAuto;
        bar.SendMessage(eMessage_AutoRangeUpdate);
        // The views' frames change places, and the frame lays out and paints its bars again.
        m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE_VIEWS);
        m_pFrame->RecalcLayout();
        const WindowPicture picture = CaptureWindow(bar.GetSafeHwnd());
        // The readouts are ordered voltage manual, voltage automatic, current manual, current
        // automatic. With the current alone automatic, numbers 0 and 3 must be lit. A readout that
        // is visible but painted over has no lit pixels and fails here.
        EXPECT_GT(litPixels(picture, c.nVoltageAuto ? 1 : 0), 0) << "voltage";
        EXPECT_GT(litPixels(picture, c.nCurrentAuto ? 3 : 2), 0) << "current";
        SaveBitmapFile(picture, CString(VX_SHELL_SCREEN_DIR) + L"bars_readouts.bmp");
    }
}
