// The owner-drawn buttons: the colour swatch, the icon and icon-pair button, the menu button,
// and the demo list with its row buttons.
#include "ControlsTest.h"

#include <set>

#include "resource.h"

#include "controls/ColorButton.h"
#include "controls/IconButton.h"
#include "controls/ListCtrlDemo.h"
#include "controls/MenuButton.h"
#include "resources/controls/ControlsResource.h"

#include <commctrl.h>

namespace {

// The control members attach to the template's controls in OnInitDialog, so they can be used only
// once Create has run.
class ButtonDialog : public CommandDialog
{
public:
    enum { IDD = IDD_BUTTONS };
    ButtonDialog() : CommandDialog(IDD) {}

    CColorButton m_color;
    CIconButton m_icon;
    CIconButton m_pair;
    CMenuButton m_menu;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_color.SubclassDlgItem(IDC_COLORBUTTON, this);
        // ColourButtonShowsOnlyItsColour looks for exactly this orange before it sets a colour of
        // its own.
        m_color.m_clrColor = RGB(255, 160, 0);
        m_icon.SubclassDlgItem(IDC_ICONBUTTON, this);
        m_icon.SetIcon(IDI_CAPTION_CONNECT);
        m_pair.SubclassDlgItem(IDC_PAIRBUTTON, this);
        m_menu.SubclassDlgItem(IDC_MENUBUTTON, this);
        // With the dialog as owner, the command chosen in the popup menu reaches
        // CommandDialog::OnCommand and so m_commands.
        m_menu.m_pOwner = this;
        return TRUE;
    }
};

// The dialog is shared by the whole suite, so what a test changes in a button is still there for
// the next one; SetUp clears only the recorded commands.
class ButtonTest : public DialogSuite<ButtonDialog>
{
protected:
    void SetUp() override { dialog().m_commands.clear(); }
};

TEST_F(ButtonTest, IconPairLayout)
{
    struct Case
    {
        const char* name;
        int nWidth, nHeight;
        CRect first, arrow, second;
    };
    // Both rows follow from two 32 pixel icons, a 20 pixel arrow and gaps of 6: 32 + 6 + 20 + 6 +
    // 32 = 96. At width 100 the rest is 4, so the first icon starts at 2; at width 90 the start is
    // (90 - 96) / 2 = -3 and the pair overhangs each side by 3. Heights are centred the same way:
    // (40 - 32) / 2 = 4 for an icon, (40 - 20) / 2 = 10 for the arrow.
    static const Case cases[] = {
        {"100 x 40", 100, 40, CRect(2, 4, 34, 36), CRect(40, 10, 60, 30), CRect(66, 4, 98, 36)},
        {"narrower than the pair", 90, 32, CRect(-3, 0, 29, 32), CRect(35, 6, 55, 26), CRect(61, 0, 93, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rcIcons[3];
        CIconButton::PairLayout(c.nWidth, c.nHeight, rcIcons);
        EXPECT_EQ(rcIcons[0], c.first);
        EXPECT_EQ(rcIcons[1], c.arrow);
        EXPECT_EQ(rcIcons[2], c.second);
    }
}

TEST_F(ButtonTest, IconPairIsDrawnByTheButtonEnabledAndDisabled)
{
    CIconButton& pair = dialog().m_pair;
    CRect rc;
    pair.GetClientRect(&rc);
    CRect rcIcons[3];
    // The layout for the real client size tells where the arrow must be, so the test holds
    // whatever size the template gives the button.
    CIconButton::PairLayout(rc.Width(), rc.Height(), rcIcons);
    const CPoint arrow = rcIcons[1].CenterPoint();

    pair.SetIconPair(IDI_CAPTION_CONNECT, IDI_CAPTION_FILE);
    pair.RedrawWindow();
    EXPECT_EQ(ScreenPixel(pair.m_hWnd, arrow.x, arrow.y), RGB(30, 90, 190)) << "the arrow between the icons";
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_buttons.bmp"));

    // Disabled, the face and the icons still show, greyed: the system's drawing of a disabled
    // image button is a flat block under Wine.
    pair.EnableWindow(FALSE);
    pair.RedrawWindow();
    EXPECT_NE(ScreenPixel(pair.m_hWnd, arrow.x, arrow.y), RGB(30, 90, 190));
    // The set drops repeats, so its size is the number of different colours on one line through
    // the middle of the icons; a flat block could not reach three.
    std::set<COLORREF> colours;
    for (int x = 0; x < rc.Width(); ++x)
        colours.insert(ScreenPixel(pair.m_hWnd, x, rcIcons[0].CenterPoint().y));
    EXPECT_GE(colours.size(), 3u) << "border, face and the icons' outlines";
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_buttons_disabled.bmp"));
    // Later tests use the same button and expect it enabled.
    pair.EnableWindow(TRUE);
}

TEST_F(ButtonTest, ColourButtonShowsOnlyItsColour)
{
    CColorButton& color = dialog().m_color;
    EXPECT_EQ(color.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW));
    // The focus is taken on purpose: a focus frame would show only on the focused button.
    color.SetFocus();
    color.RedrawWindow();
    CRect rc;
    color.GetClientRect(&rc);
    // Three pixels at each end are left out for the border; in between, every fourth pixel of the
    // middle line is checked, where centred text would show.
    for (int x = 3; x < rc.right - 3; x += 4)
        EXPECT_EQ(ScreenPixel(color.m_hWnd, x, rc.Height() / 2), RGB(255, 160, 0)) << "no text, no focus frame at " << x;
    color.m_clrColor = RGB(0, 90, 200);
    color.RedrawWindow();
    EXPECT_EQ(ScreenPixel(color.m_hWnd, rc.Width() / 2, rc.Height() / 2), RGB(0, 90, 200));
}

TEST_F(ButtonTest, MenuButtonOpensItsMenuOnAReleaseOverIt)
{
    CMenuButton& button = dialog().m_menu;
    CRect rc;
    button.GetClientRect(&rc);
    const CPoint inside = rc.CenterPoint();

    {
        // Each block has a probe of its own, so Opened and Items speak of that block's click
        // alone.
        MenuProbe probe;
        Click(button.m_hWnd, inside);
        probe.Stop();
        EXPECT_FALSE(probe.Opened()) << "without a menu a click does nothing";
    }
    ASSERT_TRUE(button.m_menu.LoadMenu(IDR_MENU_NUMERIC_SETUP));
    button.m_bHasMenu = true;
    // Only the first item gets a language text here. The second has none from this test and is
    // expected to keep the English one.
    TestApp().m_ConfigData.m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_SetupMenu, 238)] =
        LanguageText{L"Numeric - Detail", L"Numerisch - Detail"};
    {
        MenuProbe probe;
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
        // The release is 20 pixels past the right edge but still sent to the button, as mouse
        // capture would deliver it.
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + 20, inside.y));
        probe.Stop();
        EXPECT_FALSE(probe.Opened()) << "released outside the button";
    }
    {
        MenuProbe probe(1);
        // The last argument makes this a right click, so the menu is tested on that button as well
        // as on the left one above.
        Click(button.m_hWnd, inside, true);
        const std::vector<MenuProbe::Item> items = probe.Items();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].text, L"Numerisch - Detail") << "the texts follow the language";
        EXPECT_EQ(items[1].text, L"Numeric - Item Setting");
    }
    EXPECT_FALSE(button.m_bPressed);
    // Delivers a command that may still wait in the message queue before m_commands is read.
    Pump();
    EXPECT_EQ(dialog().m_commands, std::vector<UINT>{ID_NUMERIC_ITEM_SETTING});
}

class DemoDialog : public CDialog
{
public:
    enum { IDD = IDD_DEMOLIST };
    DemoDialog() : CDialog(IDD) {}

    CListCtrlDemo m_list;
    CFont m_font;
    std::vector<LPARAM> m_clicks;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.SubclassDlgItem(IDC_DEMOLIST, this);
        // The list reports a row button's click to this window as WM_APP with the row in lParam,
        // which OnButtonClicked records.
        m_list.m_pNotifyWnd = this;
        m_list.InsertColumn(0, L"Recording", LVCFMT_LEFT, 300);
        // A negative height asks for characters 40 pixels high, the row height the tests expect.
        // The font is a member because a window uses the font it is given without copying it.
        m_font.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
        m_list.SetFont(&m_font);
        return TRUE;
    }
    LRESULT OnButtonClicked(WPARAM, LPARAM lParam)
    {
        m_clicks.push_back(lParam);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

} // namespace

BEGIN_MESSAGE_MAP(DemoDialog, CDialog)
    ON_MESSAGE(WM_APP, &ThisClass::OnButtonClicked)
END_MESSAGE_MAP()

namespace {

// The list is handed pointers to elements of m_entries. The vector is therefore sized once in
// SetUp, before any row is inserted, and TearDown empties the list before the vector goes.
class DemoListTest : public DialogSuite<DemoDialog>
{
protected:
    void SetUp() override
    {
        const wchar_t* texts[] = {L"Motor drive", L"Inverter", L"Lighting", L"Standby power", L"Welding",
                                  L"Heat pump"};
        m_entries.assign(std::size(texts), DemoEntry{});
        for (size_t i = 0; i < std::size(texts); ++i) {
            m_entries[i].m_strText = texts[i];
            m_entries[i].m_nTextNo = i;
            // Gives the formats 0, 1, 2, 0, 1, 2; row 2's value comes back as its button's
            // m_nAlign in the language test.
            m_entries[i].m_nFormat = i % 3;
        }
        dialog().m_clicks.clear();
        refill(3);
    }
    void TearDown() override
    {
        dialog().m_list.DeleteAllItems();
        dialog().m_list.DeleteAllItemData();
    }

    // Replaces all rows by the first nRows entries. nRows may not exceed the six entries; 0 just
    // empties the list. Rows and item data are removed by separate calls, both before the first
    // insert.
    void refill(int nRows)
    {
        CListCtrlDemo& list = dialog().m_list;
        list.DeleteAllItems();
        list.DeleteAllItemData();
        for (int i = 0; i < nRows; ++i)
            list.InsertDemoItem(i, m_entries[i].m_strText, &m_entries[i]);
        list.RedrawWindow();
        Pump();
    }
    // at() throws for a row without a button. A deleted row's button can still be looked up, which
    // ButtonsOfDeletedRowsHideAndStaySilent relies on.
    CDemoButton& button(int nRow) { return *dialog().m_list.m_mapButton.at(nRow); }

    std::vector<DemoEntry> m_entries;
};

TEST_F(DemoListTest, RowButtonsSitOverTheirRowsAndReportClicks)
{
    CListCtrlDemo& list = dialog().m_list;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(button(i).GetDlgCtrlID(), 32768 + i);
        EXPECT_TRUE(button(i).IsWindowVisible());
        CRect rcLabel;
        list.GetItemRect(i, &rcLabel, LVIR_LABEL);
        CRect rcButton;
        button(i).GetWindowRect(&rcButton);
        list.ScreenToClient(&rcButton);
        // The button spans from the list's left edge to the right end of the label, so it also
        // covers the part left of the label.
        EXPECT_EQ(rcButton, CRect(0, rcLabel.top, rcLabel.right, rcLabel.bottom));
        EXPECT_EQ(rcLabel.Height(), 40) << "the row is as high as the list's font";
    }
    button(1).SendMessage(BM_CLICK);
    Pump();
    EXPECT_EQ(dialog().m_clicks, std::vector<LPARAM>{1});
    EXPECT_EQ(list.m_nSelectItem, 1);

    // Row buttons have the ids 0x8000 + row, so with rows 0 to 2 this command names a row that
    // does not exist.
    list.SendMessage(WM_COMMAND, MAKEWPARAM(0x8000 + 3, BN_CLICKED), 0);
    Pump();
    EXPECT_EQ(dialog().m_clicks.size(), 1u) << "no row 3: the id one past the rows is refused";
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_demo_list.bmp"));
}

TEST_F(DemoListTest, ButtonsOfDeletedRowsHideAndStaySilent)
{
    CListCtrlDemo& list = dialog().m_list;
    list.DeleteItem(2);
    list.RedrawWindow();
    Pump();
    EXPECT_FALSE(button(2).IsWindowVisible());
    // A message sent straight to the window arrives although the button is hidden, so the row
    // check itself is tested.
    button(2).SendMessage(BM_CLICK);
    Pump();
    EXPECT_TRUE(dialog().m_clicks.empty());
}

TEST_F(DemoListTest, ScrollingHidesTheButtonsOutOfView)
{
    refill(6);
    CListCtrlDemo& list = dialog().m_list;
    // With at most 4 whole rows, 0 to 3, row 4 may show in part but row 5 cannot show at all
    // before scrolling.
    ASSERT_LT(list.GetCountPerPage(), 5) << "the dialog shows fewer rows than it has";
    EXPECT_FALSE(button(5).IsWindowVisible());
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    list.RedrawWindow();
    Pump();
    EXPECT_GT(list.GetTopIndex(), 0);
    EXPECT_TRUE(button(5).IsWindowVisible());
    EXPECT_FALSE(button(0).IsWindowVisible());
    list.SendMessage(WM_VSCROLL, SB_PAGEUP);
    list.RedrawWindow();
    Pump();
    EXPECT_TRUE(button(0).IsWindowVisible());
}

TEST_F(DemoListTest, NewLanguageTextsOrTheEntrysOwn)
{
    // This is the text row 0 is expected to take, its m_nTextNo being 0; row 1 gets none.
    TestApp().m_ConfigData.m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_Demo, 351)] =
        LanguageText{L"", L"Antrieb"};
    dialog().m_list.UpdateItemButtons();
    EXPECT_EQ(button(0).m_strText, L"Antrieb");
    EXPECT_EQ(button(1).m_strText, L"Inverter") << "no text in the language: the entry's own";
    CString strWindow;
    button(0).GetWindowText(strWindow);
    EXPECT_EQ(strWindow, L"Antrieb");
    EXPECT_EQ(button(2).m_nAlign, 2);
}

TEST_F(DemoListTest, IconsAreDrawnAtMost48PixelsAndDefaultTo385)
{
    HICON hLarge = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_DEMO_DEFAULT), IMAGE_ICON, 64, 64, 0));
    ASSERT_NE(hLarge, nullptr);
    EXPECT_EQ(CDemoButton::DrawnIconSize(hLarge), CSize(48, 48));
    // Size 0 without LR_DEFAULTSIZE loads the icon at the size stored in the resource.
    HICON hSmall = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CAPTION_FILE), IMAGE_ICON, 0, 0, 0));
    EXPECT_EQ(CDemoButton::DrawnIconSize(hSmall), CSize(20, 20));
    ::DestroyIcon(hSmall);

    // Row 0 has no icon of its own: the default icon's picture stands at x 10.
    m_entries[1].m_hIcon = hLarge;
    // Rows are inserted anew so that row 1's button gets the large icon set in its entry.
    refill(3);
    button(0).RedrawWindow();
    CRect rc;
    button(0).GetClientRect(&rc);
    // The picture starts at x 10 and is 48 wide, so 10 + 24 is its middle; the bare face colour
    // there would mean no icon was drawn.
    EXPECT_NE(ScreenPixel(button(0).m_hWnd, 10 + 24, rc.Height() / 2), ::GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(button(0).m_nDefaultIcon, 385);
    // The rows go before the icon is destroyed, because row 1's entry still holds its handle.
    refill(0);
    ::DestroyIcon(hLarge);
}

TEST_F(DemoListTest, RepaintingKeepsTheGdiObjectCount)
{
    // The first repaints let objects that are created once and kept come into being before the
    // count is taken. After that, one object lost per repaint would show as 1000 more.
    RepaintTimes(dialog().m_hWnd, 20);
    const DWORD dwBefore = GdiObjectCount();
    RepaintTimes(dialog().m_hWnd, 1000);
    EXPECT_EQ(GdiObjectCount(), dwBefore);
}

TEST_F(ButtonTest, RepaintingKeepsTheGdiObjectCount)
{
    // Repaints under major version 5 instead of the 6 each test starts with. Nothing needs
    // restoring, as the next test gets a new CTestApp.
    TestApp().m_OSVersionInfo.dwMajorVersion = 5;
    dialog().m_pair.SetIconPair(IDI_CAPTION_CONNECT, IDI_CAPTION_FILE);
    RepaintTimes(dialog().m_hWnd, 20);
    const DWORD dwBefore = GdiObjectCount();
    RepaintTimes(dialog().m_hWnd, 1000);
    EXPECT_EQ(GdiObjectCount(), dwBefore);
}

} // namespace
