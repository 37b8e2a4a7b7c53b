// The digital readout: its picture at natural size against fixtures drawn from small test glyphs,
// and real readouts with the program's LED glyphs.
#include "DisplayTest.h"

#include "display/DigitalWindow.h"
#include "display/DisplayResource.h"
#include "framework/DC.h"
#include "resource.h"

namespace {

const COLORREF kNavy = RGB(0, 0, 128);

class DigitalWindowTest : public DisplayTest
{
protected:
    // A readout with the test glyphs: '0', '1', '.'; indicators 0 and 1, and 1 in the second table.
    static void FillTestTables(CDigitalWindow& readout)
    {
        readout.m_nLayout = CDigitalWindow::eLayout_Right;
        readout.m_crBack = kNavy;
        readout.m_mapGlyph = {{L'0', IDB_TEST_ZERO}, {L'1', IDB_TEST_ONE}, {L'.', IDB_TEST_POINT}};
        readout.m_mapIndicator1 = {{0, IDB_TEST_LAMP_ZERO}, {1, IDB_TEST_LAMP_ONE}};
        readout.m_mapIndicator2 = {{1, IDB_TEST_LAMP_SECOND}};
    }

    // The tables the measure bar fills: the program's glyphs.
    static void FillProgramTables(CDigitalWindow& readout)
    {
        readout.m_nLayout = CDigitalWindow::eLayout_Right;
        for (wchar_t ch = L'0'; ch <= L'9'; ++ch)
            readout.m_mapGlyph[ch] = IDB_DIGIT_0 + (ch - L'0');
        readout.m_mapGlyph[L'.'] = IDB_DIGIT_POINT;
        readout.m_mapGlyph[L'A'] = IDB_DIGIT_A;
    }

    static WindowPicture Render(const CDigitalWindow& readout)
    {
        const CSize size = readout.naturalSize();
        return CapturePainting(size.cx, size.cy, [&](HDC hDC) { readout.drawPicture(CDC::FromHandle(hDC), size); });
    }

    std::vector<std::unique_ptr<CDigitalWindow>> m_readouts;

    CDigitalWindow& MakeReadout(const CRect& rc)
    {
        m_readouts.push_back(std::make_unique<CDigitalWindow>());
        EXPECT_TRUE(m_readouts.back()->Create(WS_VISIBLE, rc, &Host(), 1044));
        return *m_readouts.back();
    }
};

TEST_F(DigitalWindowTest, PictureAtNaturalSize)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszText;
        BYTE nIndicator1;
        BYTE nIndicator2;
        LPCWSTR pszFixture;
    };
    static const Case kCases[] = {
        {"right to left", L"10", 0, 0, L"digital_10.txt"},
        {"a character without a glyph is left out", L"1x0", 0, 0, L"digital_10.txt"},
        {"indicators, then the text cut off at the left", L"1.01", 1, 1, L"digital_indicators.txt"},
        {"indicator 0 hides its image", L"0", 0, 0, L"digital_0.txt"},
        {"an indicator value without an image", L"0", 7, 0, L"digital_0.txt"},
        {"empty text, no indicators", L"", 0, 0, L"digital_empty.txt"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CDigitalWindow readout;
        FillTestTables(readout);
        readout.SetDisplay(c.pszText, c.nIndicator1, c.nIndicator2);
        EXPECT_EQ(12, readout.naturalSize().cx);
        EXPECT_EQ(24, readout.naturalSize().cy);
        ExpectPicture(Render(readout), c.pszFixture,
                      {Solid('n', kNavy), Solid('R', RGB(255, 0, 0)), Solid('G', RGB(0, 255, 0)),
                       Solid('Y', RGB(255, 255, 0)), Solid('M', RGB(255, 0, 255)), Solid('B', RGB(0, 0, 255)),
                       Solid('W', RGB(255, 255, 255))});
    }
}

TEST_F(DigitalWindowTest, WithoutAZeroGlyphNothingIsDrawn)
{
    CDigitalWindow& readout = MakeReadout(CRect(10, 10, 70, 40));
    FillTestTables(readout);
    readout.m_mapGlyph.erase(L'0');
    readout.SetDisplay(L"11", 1, 0);
    EXPECT_EQ(0, readout.naturalSize().cx);
    readout.m_mapGlyph[L'0'] = 9999;  // an id without a bitmap
    EXPECT_EQ(0, readout.naturalSize().cx);
    readout.UpdateWindow();
    CaptureWindow(readout);  // paints without a picture and without a fault
    EXPECT_TRUE(g_reported.empty());
}

TEST_F(DigitalWindowTest, WindowShowsThePictureStretched)
{
    // At natural size the window shows the picture as composed.
    CDigitalWindow& exact = MakeReadout(CRect(10, 10, 22, 34));
    FillTestTables(exact);
    exact.SetDisplay(L"1.01", 1, 1);
    EXPECT_EQ(Render(exact).pixels, CaptureWindow(exact).pixels);

    // The program's glyphs: the Setting page's aspect of four glyphs, and a stretched bar readout.
    CDigitalWindow& setting = MakeReadout(CRect(40, 10, 168, 106));
    FillProgramTables(setting);
    setting.SetDisplay(L"15.0", 0, 0);
    CDigitalWindow& wide = MakeReadout(CRect(40, 120, 300, 160));
    FillProgramTables(wide);
    wide.SetDisplay(L"0.5A", 0, 0);
    CDigitalWindow& cut = MakeReadout(CRect(40, 180, 168, 276));
    FillProgramTables(cut);
    cut.SetDisplay(L"1000.0", 0, 0);
    EXPECT_EQ(CSize(64, 48), setting.naturalSize());
    // The text's right end lies at the picture's right edge: the last glyph's lit segment b there.
    const WindowPicture picture = CaptureWindow(setting);
    EXPECT_NE(RGB(0, 0, 0), picture.At(2 * 61, 2 * 18)) << "segment b of the last glyph, at the right edge";
    SaveScreenshot(Host(), L"digital_readout");
}

}  // namespace
