// The painted statics: colour rectangle, the five group box styles, the icon with a label, the
// composed banner, the masked copy of a bitmap, the help icon's menu and the loading progress bar.
#include "ControlsTest.h"

#include "resource.h"

#include "controls/ColorStatic.h"
#include "controls/ControlText.h"
#include "controls/GroupBoxEx.h"
#include "controls/ProgressCtrlEx.h"
#include "controls/StaticBitmap.h"
#include "controls/StaticHelp.h"
#include "controls/StaticIcon.h"
#include "controls/TransBitmap.h"
#include "resources/controls/ControlsResource.h"

#include <commctrl.h>

namespace {

// The colour key of the test pictures: pixels of this colour are left out when a picture is drawn.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Holds one of each painted control, set up once from the dialog template. It is the owner of the
// help icon as well, so the commands chosen there can be read from m_commands.
class PictureDialog : public CommandDialog
{
public:
    enum { IDD = IDD_PICTURES };
    PictureDialog() : CommandDialog(IDD) {}

    // The index is the style: m_groups[3] is the box of style 3.
    CGroupBoxEx m_groups[5];
    CColorStatic m_color;
    CStaticIcon m_icon;
    CStaticBitmap m_banner;
    CStaticHelp m_help;
    CProgressCtrlEx m_progress;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Relies on the five group box ids following one another from IDC_GROUP0.
        for (int i = 0; i < 5; ++i) {
            m_groups[i].SubclassDlgItem(IDC_GROUP0 + i, this);
            m_groups[i].m_nStyle = i;
        }
        m_groups[1].m_bBold = true;
        m_groups[2].m_nEllipseWidth = 10;
        m_groups[2].m_nEllipseHeight = 10;
        // A COLORREF holds blue, green, red from the high byte down, so this is RGB(154, 192,
        // 234), a light blue.
        m_groups[2].m_clrFrame = 0xEAC09A;
        m_color.SubclassDlgItem(IDC_COLORSTATIC, this);
        m_color.m_clrColor = RGB(0, 128, 255);
        m_icon.SubclassDlgItem(IDC_STATICICON, this);
        StaticImageInfo caption;
        caption.nIconID = IDI_CAPTION_CONNECT;
        caption.nTextStyle = 2;
        // Label text and area are taken from the control itself before SetImageInfo hands them
        // back, so the icon's label shows the text of the template.
        m_icon.GetWindowText(caption.strText);
        m_icon.GetClientRect(&caption.rcText);
        m_icon.SetImageInfo(caption);
        m_banner.SubclassDlgItem(IDC_STATICBITMAP, this);
        m_help.SubclassDlgItem(IDC_HELPICON, this);
        m_help.m_pOwner = this;
        m_progress.SubclassDlgItem(IDC_PROGRESS, this);
        return TRUE;
    }
};

class PictureTest : public DialogSuite<PictureDialog>
{
protected:
    // Only the recorded commands are reset here. Changes a test makes to the help icon, such as
    // m_bDemo, it has to undo itself.
    void SetUp() override { dialog().m_commands.clear(); }

    // A language of the store's list, selected when bSelect.
    static void addLanguage(int nNumber, LPCWSTR pszName, LPCWSTR pszFile, bool bSelect)
    {
        CConfigData& config = TestApp().m_ConfigData;
        LanguageInfo info;
        // The command id is the first language id plus the number, the same id the menu entry
        // gets. Number 2 is therefore found as ID_LANGUAGE_FIRST + 2 in the menu test.
        info.m_nCommandId = ID_LANGUAGE_FIRST + nNumber;
        info.m_strName = pszName;
        info.m_strFile = pszFile;
        // An entry with the same number is replaced, so a test can reuse number 0 for one language
        // after another.
        config.m_mapLanguage[nNumber] = info;
        if (bSelect)
            config.m_nLanguageSelected = nNumber;
    }

    static void setText(LanguageGroup group, int nId, LPCWSTR pszText)
    {
        // Fills the second text of the entry and leaves the first empty. The demo menu is expected
        // to show this second one.
        TestApp().m_ConfigData.m_mapLanguageText[MakeLanguageTextKey(group, nId)] = LanguageText{L"", pszText};
    }
};

// A memory picture of the screen's format, filled with one colour.
class Canvas
{
public:
    Canvas(int cx, int cy, COLORREF clrFill)
    {
        // A null window gives the device context of the whole screen, used only as the model for
        // the two objects below.
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        // The bitmap is made to match the screen and not m_dc: a new memory context holds a
        // one-pixel monochrome bitmap, and a bitmap compatible with that would have no colours.
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, clrFill);
    }
    // Members are destroyed in reverse order, the bitmap before its context. A bitmap still
    // selected cannot be deleted, so the old one has to go back first.
    ~Canvas() { m_dc.SelectObject(m_pOld); }

    CDC m_dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_pOld;
};

TEST_F(PictureTest, MaskedCopyLeavesTheTransparentColourOut)
{
    // The fixture, row by row; magenta is left out.
    static const COLORREF fixture[4][4] = {
        {RGB(200, 0, 0), kMagenta, RGB(0, 160, 0), kMagenta},
        {kMagenta, RGB(0, 0, 200), kMagenta, RGB(250, 250, 0)},
        {RGB(10, 20, 30), kMagenta, kMagenta, RGB(255, 255, 255)},
        {kMagenta, RGB(0, 0, 0), RGB(128, 128, 128), kMagenta},
    };
    // A colour that does not occur in the fixture, so a pixel left out cannot be mistaken for a
    // copied one.
    const COLORREF clrBack = RGB(40, 90, 140);
    CTransBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(IDB_MASKED4X4));
    EXPECT_EQ(picture.GetWidth(), 4);
    // Drawn at (1, 1), the 4 by 4 picture leaves a rim of one pixel on each side, which shows
    // whether anything is written outside it.
    Canvas canvas(6, 6, clrBack);
    picture.Draw(&canvas.m_dc, 1, 1, kMagenta, FALSE);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool bInside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            // Points on the rim count as magenta and so expect the background. Canvas point (1, 1)
            // maps to fixture[0][0] and expects RGB(200, 0, 0); (2, 1) maps to a magenta pixel and
            // expects clrBack.
            const COLORREF clrFixture = bInside ? fixture[y - 1][x - 1] : kMagenta;
            const COLORREF clrExpected = clrFixture == kMagenta ? clrBack : clrFixture;
            // Compares exact colours, which needs a screen of at least 24 bits. The canvas takes
            // the screen's format, and 16 bits would round values such as RGB(10, 20, 30).
            EXPECT_EQ(canvas.m_dc.GetPixel(x, y), clrExpected) << "at " << x << "," << y;
        }
    }
}

// The two icons report 32 and 48 pixels, so the size has to come from each icon and not from one
// fixed system size.
TEST_F(PictureTest, TransBitmapIconsAtTheirNaturalSize)
{
    CTransBitmap arrow;
    EXPECT_TRUE(arrow.LoadImage(IDI_PAIR_ARROW));
    EXPECT_EQ(arrow.GetWidth(), 32);
    EXPECT_EQ(arrow.GetHeight(), 32);
    Canvas canvas(48, 48, RGB(255, 255, 255));
    arrow.Draw(&canvas.m_dc, 0, 0, kMagenta, TRUE);
    EXPECT_EQ(arrow.m_hIcon, nullptr) << "an icon is let go once drawn";
    // The middle of the 32-pixel icon must differ from the white canvas, which proves that
    // something was drawn before the handle was released.
    EXPECT_NE(canvas.m_dc.GetPixel(16, 16), RGB(255, 255, 255));

    CTransBitmap demo;
    EXPECT_TRUE(demo.LoadImage(IDI_DEMO_DEFAULT));
    EXPECT_EQ(demo.GetWidth(), 48);

    CTransBitmap missing;
    EXPECT_FALSE(missing.LoadImage(9999)) << "a failed load is reported";
    EXPECT_EQ(missing.m_hIcon, nullptr);
}

TEST_F(PictureTest, MonochromeIconIsSizedByHalfItsMask)
{
    // A monochrome icon: AND and XOR halves one above the other in one mask, no colour image.
    std::vector<BYTE> bits(2 * 16 * 2, 0);
    // At one bit per pixel a row of 16 takes 2 bytes, so 32 rows need the 64 bytes prepared above.
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(16, 32, 1, 1, bits.data()));
    // Without a colour bitmap the mask holds both halves and is twice the icon's height. The size
    // must come back as 16 by 16, not 16 by 32.
    ICONINFO info = {TRUE, 0, 0, mask, nullptr};
    // The system copies the bitmaps into the icon. The mask stays with its CBitmap, and only the
    // icon has to be destroyed by hand.
    HICON hIcon = ::CreateIconIndirect(&info);
    ASSERT_NE(hIcon, nullptr);
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(CTransBitmap::GetIconSize(hIcon, cx, cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    ::DestroyIcon(hIcon);
}

TEST_F(PictureTest, BannerComposesBitmapIconAndLabel)
{
    CStaticBitmap& banner = dialog().m_banner;
    StaticImageInfo info;
    info.nImageID = IDB_BANNER;
    info.nIconID = IDI_CAPTION_CONNECT;
    info.nIconWidth = 20;
    info.nIconHeight = 20;
    info.nTextStyle = 0;
    info.strText = L"Communication";
    banner.GetClientRect(&info.rcText);
    banner.SetImageInfo(info);
    EXPECT_TRUE(banner.m_arrImages.empty()) << "the images are consumed by the composition";

    // Reads from the composed bitmap, not from the screen, so the checks do not depend on the
    // window having been painted.
    auto pixelOf = [&](int x, int y) {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&banner.m_bmpImage);
        const COLORREF clr = dc.GetPixel(x, y);
        // A bitmap can be selected into one device context at a time. Left selected here, it could
        // not be selected by the banner for its own painting.
        dc.SelectObject(pOld);
        return clr;
    };
    const COLORREF clrBack = banner.m_clrBack;
    EXPECT_EQ(pixelOf(215, 30), clrBack) << "the magenta window shows the background";
    EXPECT_NE(pixelOf(120, 35), clrBack) << "the banner's own pixels";
    // The icon covers 5 to 24 in both directions, so (15, 15) lies on it and (15, 37) on the
    // banner below.
    EXPECT_NE(pixelOf(15, 15), pixelOf(15, 37)) << "the icon over the banner at (5, 5)";

    // Only an icon: the picture becomes background, icon and the label of before.
    StaticImageInfo iconOnly;
    iconOnly.nIconID = IDI_CAPTION_FILE;
    iconOnly.nIconWidth = 20;
    iconOnly.nIconHeight = 20;
    iconOnly.strText = L"ignored";
    banner.SetImageInfo(iconOnly);
    // This point showed the banner before. It must be background now, so the new picture is
    // composed afresh and not on top of the old one.
    EXPECT_EQ(pixelOf(120, 35), clrBack);
    EXPECT_EQ(banner.m_strText, L"Communication");
    EXPECT_NE(pixelOf(15, 15), clrBack);

    // Sets the full picture again, so the screenshot shows bitmap, icon and label together.
    banner.SetImageInfo(info);
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_pictures_banner.bmp"));
}

TEST_F(PictureTest, IconLabelPlaces)
{
    struct Case
    {
        const char* name;
        int nStyle;
        int nAlign;
        CRect expected;
    };
    const CRect rcText(10, 20, 210, 40);
    // Offsets from the text area: style 0 moves the left edge by 32, style 1 by 25, both with the
    // top 2 lower. Style 2 moves left by 25 and takes 20 off the right, or moves by 10 when
    // indented. Centred, the 80 passed in leaves 120 of the width of 200; half of it added to the
    // left edge of 10 gives 70.
    static const Case cases[] = {
        {"style 0", 0, 0, CRect(42, 22, 210, 40)},
        {"style 1", 1, 0, CRect(35, 22, 210, 40)},
        {"style 2 after the icon", 2, 0, CRect(35, 20, 190, 40)},
        {"style 2 indented", 2, 1, CRect(20, 20, 210, 40)},
        {"style 2 centred", 2, 3, CRect(70, 20, 210, 40)},
        {"unknown style as style 0", 7, 0, CRect(42, 22, 210, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CStaticIcon::LabelRect(rcText, c.nStyle, c.nAlign, 80), c.expected);
    }
}

TEST_F(PictureTest, LabelFontFollowsTheLanguageName)
{
    // The expected face for the other languages is read from the system's own GUI font, so the
    // test does not depend on which font that is.
    LOGFONTW gui = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    struct Case
    {
        const char* name;
        LPCWSTR pszLanguage;  // null: no language selected
        LPCWSTR pszFace;
    };
    const Case cases[] = {
        {"Russian", L"Russian", L"MS Shell Dlg 2"},
        {"letter case differs", L"russian", gui.lfFaceName},
        {"another language", L"English", gui.lfFaceName},
        {"no language", nullptr, gui.lfFaceName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the language list for each case. In the last one the selected number is still 0
        // from before but has no entry, so CreateLabelFont has to cope with a lookup that finds
        // nothing.
        TestApp().m_ConfigData.m_mapLanguage.clear();
        if (c.pszLanguage != nullptr)
            addLanguage(0, c.pszLanguage, L"x.lang", true);
        CFont font;
        ASSERT_TRUE(CreateLabelFont(font, 14, FW_BOLD));
        LOGFONTW logFont = {};
        font.GetLogFont(&logFont);
        EXPECT_STREQ(logFont.lfFaceName, c.pszFace);
        EXPECT_EQ(logFont.lfHeight, 14);
        EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    }
}

TEST_F(PictureTest, GroupBoxStylesDrawTheirBandAndTitle)
{
    Pump();
    // Style 0 fills the title's place with the frame colour and writes no title.
    CGroupBoxEx& etched = dialog().m_groups[0];
    // Paints the dialog and all its children before returning, because the checks below read
    // pixels from the screen.
    dialog().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CClientDC dc(&etched);
    // The height of the title text gives the height of the band; half of it is the line on which
    // the pixels are read.
    const int cy = dc.GetTextExtent(CString(L"Etched")).cy;
    for (int x = 1; x < 20; ++x)
        EXPECT_EQ(ScreenPixel(etched.m_hWnd, x, cy / 2), etched.m_clrFrame) << "band at x " << x;
    // Style 3 is filled with the frame colour below its title.
    CGroupBoxEx& filled = dialog().m_groups[3];
    CRect rc;
    filled.GetClientRect(&rc);
    // The middle of the box, 5 pixels above its bottom, is well away from both title and frame.
    EXPECT_EQ(ScreenPixel(filled.m_hWnd, rc.Width() / 2, rc.Height() - 5), filled.m_clrFrame);
    EXPECT_EQ(ScreenPixel(dialog().m_color.m_hWnd, 3, 3), RGB(0, 128, 255));
}

TEST_F(PictureTest, HelpMenuListsKnownLanguagesAndGreysMissingManuals)
{
    addLanguage(0, L"English", L"C:\\Language\\English.lang", false);
    // Has no file, so it must be missing from the language menu: three languages are known here
    // but only two are listed.
    addLanguage(1, L"Japanese", L"", false);
    addLanguage(2, L"Russian", L"C:\\Language\\Russian.lang", true);
    TestApp().m_ConfigData.m_strManualFile[0] = L"EN_User.pdf";
    CStaticHelp& help = dialog().m_help;
    help.m_bDemo = false;
    // Texts are found by command id. The two submenus have no command of their own and use the
    // keys -1 and -2.
    help.m_mapText = {{ID_HELP_USERS_MANUAL, L"Handbuch"}, {-1, L"Geräte"}, {-2, L"Sprache"},
                      {ID_HELP_EQUIPMENT, L"Gerätehandbuch"}, {ID_LANGUAGE_FIRST + 2, L"Russisch"}};
    CMenu menu;
    CMenu* pPopup = help.BuildMenu(menu);
    ASSERT_NE(pPopup, nullptr);
    const std::vector<MenuProbe::Item> items = ReadMenu(pPopup->GetSafeHmenu());
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].text, L"Handbuch");
    EXPECT_EQ(items[0].nState & MF_GRAYED, 0u) << "the user's manual has a file";
    EXPECT_NE(items[1].nState & MF_GRAYED, 0u) << "the alterations have none";
    EXPECT_EQ(items[2].text, L"Geräte");
    ASSERT_EQ(items[2].subItems.size(), 3u);
    EXPECT_EQ(items[2].subItems[1].text, L"Gerätehandbuch");
    // Only the user's manual was given a file name, so all three equipment manuals must be grey.
    for (const MenuProbe::Item& manual : items[2].subItems)
        EXPECT_NE(manual.nState & MF_GRAYED, 0u);
    EXPECT_EQ(items[5].text, L"Sprache");
    ASSERT_EQ(items[5].subItems.size(), 2u) << "only languages whose file is known";
    // No text is given for this language's id, so its stored name is shown, while the Russian
    // entry takes "Russisch" from the texts.
    EXPECT_EQ(items[5].subItems[0].text, L"English");
    EXPECT_EQ(items[5].subItems[0].nState & MF_CHECKED, 0u);
    EXPECT_EQ(items[5].subItems[1].text, L"Russisch");
    EXPECT_EQ(items[5].subItems[1].nId, static_cast<UINT>(ID_LANGUAGE_FIRST + 2));
    EXPECT_NE(items[5].subItems[1].nState & MF_CHECKED, 0u);

    TestApp().m_ConfigData.m_mapLanguage.clear();
    // A second menu object is needed, since the first is still attached to the menu just checked.
    CMenu bare;
    pPopup = help.BuildMenu(bare);
    // The language submenu keeps its place at index 5 even when it has no entries.
    EXPECT_TRUE(ReadMenu(pPopup->GetSafeHmenu())[5].subItems.empty()) << "no language known";
}

TEST_F(PictureTest, DemoHelpMenuTakesTheLanguageAndGreysAMissingDemoManual)
{
    addLanguage(0, L"English", L"C:\\Language\\English.lang", true);
    setText(eLanguageGroup_Demo, 349, L"Demo-Handbuch");
    setText(eLanguageGroup_HelpMenu, 284, L"Sprache wechseln");
    CStaticHelp& help = dialog().m_help;
    help.m_bDemo = true;
    // Builds the menu twice, changing only the file name of the demo manual, so the grey state
    // must follow that name alone.
    for (bool bManual : {false, true}) {
        SCOPED_TRACE(bManual ? "with a demo manual" : "without a demo manual");
        TestApp().m_ConfigData.m_strManualFile[5] = bManual ? L"EN_Demo Manual.pdf" : L"";
        CMenu menu;
        const std::vector<MenuProbe::Item> items = ReadMenu(help.BuildMenu(menu)->GetSafeHmenu());
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].text, L"Demo-Handbuch");
        EXPECT_EQ((items[0].nState & MF_GRAYED) != 0, !bManual);
        EXPECT_EQ(items[2].text, L"Sprache wechseln");
        ASSERT_EQ(items[2].subItems.size(), 1u);
        EXPECT_NE(items[2].subItems[0].nState & MF_CHECKED, 0u);
    }
    // The help icon lives as long as the dialog, so the demo flag is put back.
    help.m_bDemo = false;
}

TEST_F(PictureTest, HelpIconClicks)
{
    CStaticHelp& help = dialog().m_help;
    help.m_bDemo = false;
    TestApp().m_ConfigData.m_strManualFile[0] = L"EN_User.pdf";
    {
        // The probe has to exist before the click: an open popup menu runs its own message loop,
        // so the click does not return until an entry has been chosen or the menu is closed.
        MenuProbe probe(0);  // the user's manual
        Click(help.m_hWnd, {5, 5}, true);
        EXPECT_TRUE(probe.Opened());
    }
    // The command is looked at only after pending messages have been handled. The same holds for
    // the left clicks below.
    Pump();
    EXPECT_EQ(dialog().m_commands, std::vector<UINT>{ID_HELP_USERS_MANUAL});

    dialog().m_commands.clear();
    Click(help.m_hWnd, {5, 5});
    Pump();
    EXPECT_TRUE(dialog().m_commands.empty()) << "a left click asks for nothing outside the demo";
    help.m_bDemo = true;
    // The same left click that did nothing before must now ask for the demo help, so the flag
    // alone makes the difference.
    Click(help.m_hWnd, {5, 5});
    Pump();
    EXPECT_EQ(dialog().m_commands, std::vector<UINT>{ID_HELP_DEMO});
    help.m_bDemo = false;
}

TEST_F(PictureTest, ProgressFillsItsDonePartOnly)
{
    struct Case
    {
        const char* name;
        int nPos, nLower, nUpper, nWidth, nFilled;
    };
    // The filled width is the done part of the range times the width, rounded down: 2 in the range
    // 1 to 100 gives 1 * 200 / 99, or 2. Equal bounds would divide by zero and must give 0.
    static const Case cases[] = {
        {"half", 50, 0, 100, 200, 100}, {"from the lower bound", 1, 1, 100, 200, 0},
        {"full", 100, 1, 100, 200, 200}, {"truncated", 2, 1, 100, 200, 2},
        {"equal bounds", 5, 5, 5, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CProgressCtrlEx::FilledWidth(c.nPos, c.nLower, c.nUpper, c.nWidth), c.nFilled);
    }

    CProgressCtrlEx& progress = dialog().m_progress;
    // Steps the bar through the CLoadProgress interface and then checks the control behind it.
    CLoadProgress& loading = progress;
    loading.SetRange(0, 100);
    loading.SetPos(48);
    loading.SetStep(2);
    // Moves on by the step of 2 from 48 to 50 and sets the text shown with it.
    loading.Step(L"Wave Load");
    EXPECT_EQ(progress.GetPos(), 50);
    EXPECT_EQ(progress.m_strText, L"Wave Load");
    CRect rc;
    progress.GetClientRect(&rc);
    // At half the range the left end is filled and the right end is still plain grey, so one pixel
    // near each end is enough.
    EXPECT_EQ(ScreenPixel(progress.m_hWnd, 2, 1), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ScreenPixel(progress.m_hWnd, rc.right - 3, 1), RGB(192, 192, 192));
    EXPECT_TRUE(SaveScreenshot(dialog().m_hWnd, L"controls_pictures.bmp"));
}

TEST_F(PictureTest, ProgressWithEqualBoundsDrawsNoFill)
{
    CProgressCtrlEx& progress = dialog().m_progress;
    progress.SendMessage(PBM_SETRANGE32, 5, 5);
    progress.SetPos(5);
    int nLower = 0;
    int nUpper = 0;
    // Asks the control which range it has really taken, since equal bounds may be refused. The
    // drawing check makes sense only if they were accepted.
    progress.GetRange(nLower, nUpper);
    if (nLower != nUpper)
        GTEST_SKIP() << "the system's progress bar refuses equal bounds; FilledWidth covers them";
    progress.RedrawWindow();
    // This is the pixel that had the highlight colour at half range; with no fill at all it must
    // be grey.
    EXPECT_EQ(ScreenPixel(progress.m_hWnd, 2, 1), RGB(192, 192, 192));
}

TEST_F(PictureTest, RepaintingKeepsTheGdiObjectCount)
{
    // Selects the language that gets its own label font, so that path of CreateLabelFont is set
    // for the repeated paints.
    addLanguage(0, L"Russian", L"x.lang", true);
    RepaintTimes(dialog().m_hWnd, 20);
    const DWORD dwBefore = GdiObjectCount();
    // Two counts of zero would compare equal and prove nothing, so a real count is demanded first.
    ASSERT_GT(dwBefore, 0u);
    RepaintTimes(dialog().m_hWnd, 1000);
    EXPECT_EQ(GdiObjectCount(), dwBefore);
}

} // namespace
