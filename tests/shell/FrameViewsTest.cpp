// The frame's commands on the measurement views: the tiling arithmetic and the tiled frames, the
// view toggles and what they offer, the setup requests, the layout files written, read back and
// read damaged, and the layout each instrument keeps.
#include <string>

#include "resources/resource.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FileBytes.h"

namespace
{
class FrameViewsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Start();
        m_strLayout = BesideTest(L"views_test.mvl");
        DeleteFileW(m_strLayout);
    }
    void TearDown() override
    {
        DeleteFileW(m_strLayout);
        FrameFixture::TearDown();
    }

    void MeasureStep(bool bHarmonics)
    {
        AddInstrument(0, eEquipmentKind_VQ51, bHarmonics);
        ShowStep(eAssistStep_Measure);
    }

    // A frame's rectangle in the MDI client's coordinates.
    CRect FrameRect(int nKind) const
    {
        CRect rc;
        m_pFrame->measureViewFrame(nKind)->GetWindowRect(&rc);
        ::MapWindowPoints(nullptr, m_pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    CString m_strLayout;
};

// Where the program ini puts an open view of the kind in an instrument slot's layout, read as the
// ini says it (the sections of slot s are VIEWLAYOUT s*10+1 to s*10+6); empty when closed or absent.
CRect storedPlacement(int nSlot, int nKind)
{
    const CString strIni = ProgramFile(L"ini");
    for (int r = 0; r < MEASURE_VIEW_KIND_COUNT; ++r)
    {
        CString strSection;
        strSection.Format(L"VIEWLAYOUT%d", nSlot * 10 + r + 1);
        if (GetPrivateProfileIntW(strSection, L"State", -1, strIni) != (0x80000000u | static_cast<UINT>(nKind)))
            continue;
        auto key = [&](LPCWSTR pszKey) { return static_cast<int>(GetPrivateProfileIntW(strSection, pszKey, 0, strIni)); };
        return CRect(key(L"NormalPositionL"), key(L"NormalPositionT"), key(L"NormalPositionR"), key(L"NormalPositionB"));
    }
    return CRect();
}

// Little-endian words as a file's bytes.
std::string words(std::initializer_list<DWORD> values)
{
    std::string bytes;
    for (DWORD dw : values)
        bytes.append(reinterpret_cast<const char*>(&dw), sizeof(dw));
    return bytes;
}
}

TEST(TileTest, SixViewsWithHarmonicsAndThreeWithout)
{
    const TileRectangles six = TileMeasureViews(CSize(1001, 601), true);
    EXPECT_EQ(CRect(CPoint(0, 0), CSize(250, 601)), six[eMeasureViewKind_NumericList]);
    EXPECT_EQ(CRect(CPoint(250, 0), CSize(751, 300)), six[eMeasureViewKind_Numeric]);
    EXPECT_EQ(CRect(CPoint(250, 300), CSize(375, 150)), six[eMeasureViewKind_NumericMatrix]);
    EXPECT_EQ(CRect(CPoint(625, 300), CSize(376, 150)), six[eMeasureViewKind_Trend]);
    EXPECT_EQ(CRect(CPoint(250, 450), CSize(375, 151)), six[eMeasureViewKind_Bar]);
    EXPECT_EQ(CRect(CPoint(625, 450), CSize(376, 151)), six[eMeasureViewKind_Wave]);

    const TileRectangles three = TileMeasureViews(CSize(1001, 601), false);
    EXPECT_EQ(CRect(CPoint(0, 0), CSize(500, 601)), three[eMeasureViewKind_Numeric]);
    EXPECT_EQ(CRect(CPoint(500, 0), CSize(501, 300)), three[eMeasureViewKind_NumericMatrix]);
    EXPECT_EQ(CRect(CPoint(500, 300), CSize(501, 301)), three[eMeasureViewKind_Trend]);
    EXPECT_TRUE(three[eMeasureViewKind_Wave].IsRectEmpty());
}

TEST_F(FrameViewsTest, TileAndTheTogglesWithHarmonics)
{
    MeasureStep(true);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    CRect rcClient;
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcClient);
    const TileRectangles rects = TileMeasureViews(rcClient.Size(), true);
    for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
        EXPECT_EQ(rects[k], FrameRect(k)) << "kind " << k;

    for (UINT nCommand : {ID_VIEW_NUMERIC, ID_VIEW_NUMERICLIST, ID_VIEW_NUMERICMATRIX, ID_VIEW_WAVE, ID_VIEW_TREND,
                          ID_VIEW_BAR, ID_WINDOW_TILE_VIEWS, ID_WINDOW_CASCADE_VIEWS, ID_VIEW_SETTING})
        EXPECT_TRUE(Enabled(nCommand)) << nCommand;
    EXPECT_TRUE(Checked(ID_VIEW_WAVE));
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_WAVE);
    EXPECT_EQ(nullptr, m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Wave, 0));
    EXPECT_FALSE(Checked(ID_VIEW_WAVE));

    // A measurement that started without the Wave view does not take it on.
    m_pFrame->m_nMeasureState = eMeasureState_Measuring;
    m_pFrame->m_bWaveAtStart = 0;
    EXPECT_FALSE(Enabled(ID_VIEW_WAVE));
    EXPECT_FALSE(Enabled(ID_VIEW_SETTING));
    m_pApp->m_ConfigData.m_ViewSetting.m_nAutoSaving = 1;
    EXPECT_FALSE(Enabled(ID_VIEW_NUMERIC));
    EXPECT_TRUE(Checked(ID_VIEW_NUMERIC)) << "a disabled toggle keeps its check";
    m_pFrame->m_nMeasureState = eMeasureState_Idle;
    EXPECT_TRUE(Enabled(ID_VIEW_WAVE));
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_WAVE);
    EXPECT_NE(nullptr, m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Wave, 0));

    // With two of the six open, the system's tiling.
    for (int k : {0, 1, 2, 3})
        m_pApp->closeMeasureView(k);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    EXPECT_NE(rects[eMeasureViewKind_Bar], FrameRect(eMeasureViewKind_Bar));
}

TEST_F(FrameViewsTest, WithoutHarmonicsThreeViews)
{
    MeasureStep(false);
    for (UINT nCommand : {ID_VIEW_NUMERICLIST, ID_VIEW_WAVE, ID_VIEW_BAR})
        EXPECT_FALSE(Enabled(nCommand)) << nCommand;
    for (int k : {eMeasureViewKind_NumericList, eMeasureViewKind_Bar, eMeasureViewKind_Wave})
        m_pApp->closeMeasureView(k);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    CRect rcClient;
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcClient);
    const TileRectangles rects = TileMeasureViews(rcClient.Size(), false);
    for (int k : {eMeasureViewKind_Numeric, eMeasureViewKind_NumericMatrix, eMeasureViewKind_Trend})
        EXPECT_EQ(rects[k], FrameRect(k)) << "kind " << k;
}

TEST_F(FrameViewsTest, SetupRequestsGoToTheirViews)
{
    MeasureStep(true);
    struct Case
    {
        UINT nCommand;
        int nKind;
        LPARAM nPage;
    };
    const Case kCases[] = {
        {ID_SETUP_NUMERIC_ITEM, eMeasureViewKind_Numeric, 1}, {ID_SETUP_NUMERIC, eMeasureViewKind_Numeric, 0},
        {ID_SETUP_NUMERICLIST, eMeasureViewKind_NumericList, 0}, {ID_SETUP_WAVE, eMeasureViewKind_Wave, 0},
        {ID_SETUP_TREND, eMeasureViewKind_Trend, 0},           {ID_SETUP_BAR, eMeasureViewKind_Bar, 0},
        {ID_SETUP_NUMERICMATRIX, eMeasureViewKind_NumericMatrix, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.nCommand);
        g_received.clear();
        m_pFrame->SendMessage(WM_COMMAND, c.nCommand);
        PumpMessages();
        ASSERT_EQ(1, Received(eMessage_OpenSetupDialog));
        EXPECT_EQ(DocTemplateRowOf(eAssistStep_Measure, c.nKind), g_received[0].nRow);
        EXPECT_EQ(c.nPage, g_received[0].lParam);
    }
    // "Numeric - Item Setting" made the item page the one View setting opens; the numeric
    // list's item pane hands the request to its head pane.
    EXPECT_EQ(1, m_pApp->m_nNumericSetupPage);
    CView* pItemPane = m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 1);
    ASSERT_NE(nullptr, pItemPane);
    m_pFrame->MDIActivate(MeasureViewFrame(pItemPane));
    static_cast<CFrameWnd*>(MeasureViewFrame(pItemPane))->SetActiveView(pItemPane);
    g_received.clear();
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_SETTING);
    PumpMessages();
    ASSERT_EQ(1, Received(eMessage_OpenSetupDialog));
    EXPECT_EQ(0, g_received[0].nPane);
    EXPECT_EQ(1, g_received[0].lParam);
}

TEST_F(FrameViewsTest, LayoutFilesWriteWhatIsOpenAndReadItBack)
{
    MeasureStep(true);
    // The views opened over the maximised Connect page; tiling restores them.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    m_pFrame->SaveLayoutFile(m_strLayout);
    // Six open records of 44 bytes and the numeric list's split.
    EXPECT_EQ(280u, ReadBytes(m_strLayout).size());

    for (int k = 1; k < MEASURE_VIEW_KIND_COUNT; ++k)
        m_pApp->closeMeasureView(k);
    CWnd* pNumeric = m_pFrame->measureViewFrame(eMeasureViewKind_Numeric);
    pNumeric->MoveWindow(10, 20, 330, 240);
    m_pFrame->SaveLayoutFile(m_strLayout);
    const std::string small = ReadBytes(m_strLayout);
    ASSERT_EQ(64u, small.size());
    EXPECT_EQ(words({0x80000000}), small.substr(0, 4));
    EXPECT_EQ(words({1, 2, 3, 4, 5}), small.substr(44));
    EXPECT_EQ(words({10, 20, 340, 260}), small.substr(28, 16));

    // Moved and others opened: the file puts it back and closes them.
    pNumeric->MoveWindow(200, 100, 100, 100);
    m_pApp->openStepView(eAssistStep_Measure, eMeasureViewKind_Wave);
    EXPECT_TRUE(m_pFrame->LoadLayoutFile(m_strLayout));
    EXPECT_EQ(CRect(10, 20, 340, 260), FrameRect(eMeasureViewKind_Numeric));
    EXPECT_EQ(nullptr, m_pFrame->measureViewFrame(eMeasureViewKind_Wave));
    EXPECT_EQ(1 << eMeasureViewKind_Numeric, m_pApp->m_nOpenMeasureViews);
}

TEST_F(FrameViewsTest, DamagedLayoutFilesAreTiledOrPassedOver)
{
    MeasureStep(true);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    const CRect rcTiledTrend = FrameRect(eMeasureViewKind_Trend);
    const std::string placement = words({0, SW_SHOWNORMAL, 0, 0, 0, 0, 5, 6, 305, 206});
    struct Case
    {
        const char* name;
        std::string bytes;
        BOOL bRead;
    };
    const Case kCases[] = {
        {"missing", "", FALSE},
        {"truncated inside a placement", words({0x80000003}) + placement.substr(0, 20), FALSE},
        {"fewer records than views", words({0x80000003}) + placement + words({0, 1}), FALSE},
        {"a kind beyond the views is passed over",
         words({0x800000FE}) + placement + words({0x80000003}) + placement + words({0, 1, 2, 4}), TRUE},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
        {
            if (!m_pFrame->measureViewFrame(k))
                m_pApp->openStepView(eAssistStep_Measure, k);
        }
        if (c.bytes.empty())
            DeleteFileW(m_strLayout);
        else
            WriteBytes(m_strLayout, c.bytes);
        EXPECT_EQ(c.bRead, m_pFrame->LoadLayoutFile(m_strLayout));
        if (c.bRead)
        {
            EXPECT_EQ(CRect(5, 6, 305, 206), FrameRect(eMeasureViewKind_Trend));
            EXPECT_EQ(1 << eMeasureViewKind_Trend | 1 << eMeasureViewKind_Wave, m_pApp->m_nOpenMeasureViews);
        }
        else
        {
            // The open views are kept and tiled.
            EXPECT_EQ(kAllMeasureViewKinds, m_pApp->m_nOpenMeasureViews);
            EXPECT_EQ(rcTiledTrend, FrameRect(eMeasureViewKind_Trend));
        }
    }
}

// The instrument chosen on the Measure bar brings its own placement of the views: the old one's
// is stored into the program ini, the new one's put back (tiled while it has none).
TEST_F(FrameViewsTest, EachInstrumentGetsItsOwnPlacementBack)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    AddInstrument(1, eEquipmentKind_VQ51, true);
    ShowStep(eAssistStep_Measure);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    CDialogBarMeasure& bar = m_pFrame->m_wndDialogBarMeasure;
    auto choose = [&](int nRadio) {
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(nRadio, BN_CLICKED), reinterpret_cast<LPARAM>(bar.GetDlgItem(nRadio)->GetSafeHwnd()));
        PumpMessages();
    };
    const int kAllButWave = kAllMeasureViewKinds & ~(1 << eMeasureViewKind_Wave);
    const int kAllButBar = kAllMeasureViewKinds & ~(1 << eMeasureViewKind_Bar);

    // Instrument 1: the numeric view moved, the wave view closed.
    m_pFrame->measureViewFrame(eMeasureViewKind_Numeric)->MoveWindow(10, 20, 330, 240);
    m_pApp->closeMeasureView(eMeasureViewKind_Wave);
    const CRect rcTrend1 = FrameRect(eMeasureViewKind_Trend);

    // Instrument 2 has no layout yet: its views are the open ones, tiled. Then arranged otherwise.
    choose(IDC_RADIO_EQUIPMENT2);
    ASSERT_EQ(1, m_pApp->m_nMeasureEquipment);
    EXPECT_EQ(kAllButWave, m_pApp->m_nOpenMeasureViews);
    EXPECT_NE(CRect(10, 20, 340, 260), FrameRect(eMeasureViewKind_Numeric));
    m_pApp->openStepView(eAssistStep_Measure, eMeasureViewKind_Wave);
    m_pApp->closeMeasureView(eMeasureViewKind_Bar);
    m_pFrame->measureViewFrame(eMeasureViewKind_Numeric)->MoveWindow(200, 100, 300, 200);
    m_pFrame->measureViewFrame(eMeasureViewKind_Trend)->MoveWindow(30, 300, 250, 150);

    choose(IDC_RADIO_EQUIPMENT1);
    ASSERT_EQ(0, m_pApp->m_nMeasureEquipment);
    EXPECT_EQ(kAllButWave, m_pApp->m_nOpenMeasureViews);
    EXPECT_EQ(CRect(10, 20, 340, 260), FrameRect(eMeasureViewKind_Numeric));
    EXPECT_EQ(rcTrend1, FrameRect(eMeasureViewKind_Trend));

    choose(IDC_RADIO_EQUIPMENT2);
    EXPECT_EQ(kAllButBar, m_pApp->m_nOpenMeasureViews);
    EXPECT_EQ(CRect(200, 100, 500, 300), FrameRect(eMeasureViewKind_Numeric));
    EXPECT_EQ(CRect(30, 300, 280, 450), FrameRect(eMeasureViewKind_Trend));

    // The program ini holds both.
    EXPECT_EQ(CRect(10, 20, 340, 260), storedPlacement(0, eMeasureViewKind_Numeric));
    EXPECT_EQ(CRect(), storedPlacement(0, eMeasureViewKind_Wave));
    EXPECT_EQ(CRect(200, 100, 500, 300), storedPlacement(1, eMeasureViewKind_Numeric));
    EXPECT_EQ(CRect(), storedPlacement(1, eMeasureViewKind_Bar));
}
