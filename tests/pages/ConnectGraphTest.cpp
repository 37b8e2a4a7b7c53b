// The connection diagram and the note after a USB-TMC search in real windows under Wine, with the
// program's pictures linked in and application services without a frame.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "framework/Module.h"
#include "pages/ConnectGraph.h"
#include "pages/ConnectMessageBox.h"
#include "resources/pages/PagesResource.h"
#include "controls/TransBitmap.h"
#include "tests/pages/PagesFixture.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/TestApp.h"

namespace
{

// Feeds records built here into the slots of the diagram, lets a paint happen and reads what the
// drawing left behind: the info text, a draw counter and the progress bar rectangles it writes
// into the application object. The picture and wire lookups are checked apart, without a diagram
// window. The note runs modally on the test's own thread, so a second thread has to find its
// window and click in it. In a record, bSelected becomes m_bValid and decides whether the
// instrument takes a place, while bConnected switches the info text to the form with options and
// version.
EquipmentRecord instrument(int nKind, bool bSelected, bool bConnected)
{
    EquipmentRecord r;
    r.m_bValid = bSelected;
    r.m_bConnect = bConnected;
    r.m_nEquipmentKind = nKind;
    r.m_nConnectKind = eConnectKind_Ether;
    r.m_strModel = L"VQ58";
    r.m_strSerial = L"SIM91002";
    // The fourth field is the only source of the version F1.02 that the info text of a connected
    // instrument shows.
    r.m_strIdn = L"VQSIM,VQ58,SIM91002,F1.02";
    r.m_strOption = L"C1,C2,C7,EX2,G5,DA12";
    // The highest byte comes first: C0 A8 01 0A reads as 192.168.1.10.
    r.m_dwIpAddress = 0xC0A8010A;
    return r;
}

class ConnectGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host has to be visible, since a child of a hidden window gets no WM_PAINT and
        // nothing would be drawn.
        m_host.CreateEx(0, CWnd::AfxRegisterWndClass(0), L"Diagram", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                        800, nullptr, nullptr);
        CRect rc;
        m_host.GetClientRect(&rc);
        ASSERT_TRUE(m_graph.Create(WS_VISIBLE, rc, &m_host, IDC_CONNECT_GRAPH));
        // No drawing produces -1 on all four sides, so a test can tell a rectangle that was
        // written from one left alone.
        for (CRect& rcProgress : m_app.m_rcLoadProgress)
            rcProgress = CRect(-1, -1, -1, -1);
    }
    void TearDown() override
    {
        m_graph.DestroyWindow();
        m_host.DestroyWindow();
    }
    void Paint()
    {
        // UpdateWindow paints at once, but only if some area is invalid. All changes made since
        // the last call therefore share one paint.
        m_graph.UpdateWindow();
        PumpMessages();
    }

    // Declared first, so it is built before the windows and outlives them.
    CTestApp m_app;
    CWnd m_host;
    CConnectGraph m_graph;
};

TEST(ConnectPicturesTest, EveryPictureHasTheSizeTheLayoutAssumes)
{
    struct Case
    {
        UINT nId;
        int cx;
        int cy;
    };
    // The layout test below counts on these sizes: 230 for the PC, 173 for the switch, 189 by 136
    // for a panel and 200 by 106 for the general picture. Red and blue wires match in size, so a
    // change of colour moves nothing.
    const Case kCases[] = {
        {IDI_DIAGRAM_PC, 230, 178},     {IDI_SWITCH_OPEN, 173, 55},     {IDI_SWITCH_CLOSED, 173, 55},
        {IDI_WIRE_RED_H1, 85, 16},      {IDI_WIRE_RED_H2, 143, 16},     {IDI_WIRE_RED_H3, 201, 16},
        {IDI_WIRE_RED_V1, 11, 87},      {IDI_WIRE_RED_V2, 11, 294},     {IDI_WIRE_RED_V3, 11, 501},
        {IDI_WIRE_BLUE_H1, 85, 16},     {IDI_WIRE_BLUE_H2, 143, 16},    {IDI_WIRE_BLUE_H3, 201, 16},
        {IDI_WIRE_BLUE_V1, 11, 87},     {IDI_WIRE_BLUE_V2, 11, 294},    {IDI_WIRE_BLUE_V3, 11, 501},
        {IDI_PANEL_SINGLE, 189, 136},   {IDI_PANEL_MULTI, 189, 136},    {IDI_DIAGRAM_INSTRUMENT, 200, 106},
        {IDI_ARROW_UP, 16, 16},         {IDI_ARROW_DOWN, 16, 16},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.nId);
        CTransBitmap picture;
        ASSERT_TRUE(picture.LoadImage(c.nId));
        EXPECT_EQ(c.cx, picture.GetWidth());
        EXPECT_EQ(c.cy, picture.GetHeight());
    }
    // Model kinds to panels, and the switch and wires of each position.
    EXPECT_EQ(IDI_PANEL_SINGLE, ConnectGraphInstrumentPicture(eEquipmentKind_VQ51NX));
    EXPECT_EQ(IDI_PANEL_MULTI, ConnectGraphInstrumentPicture(eEquipmentKind_VQ57));
    EXPECT_EQ(IDI_DIAGRAM_INSTRUMENT, ConnectGraphInstrumentPicture(eEquipmentKind_VQ70));
    EXPECT_EQ(IDI_DIAGRAM_INSTRUMENT, ConnectGraphInstrumentPicture(eEquipmentKind_None));
    // Position 0 needs no vertical wire and gets the id 0. From 1 on, the position is the number
    // in the wire's name, and the flag picks blue for true and red for false.
    EXPECT_EQ(0u, ConnectGraphWires(0, true).nVertical);
    EXPECT_EQ(static_cast<UINT>(IDI_WIRE_BLUE_V3), ConnectGraphWires(3, true).nVertical);
    EXPECT_EQ(static_cast<UINT>(IDI_WIRE_RED_H2), ConnectGraphWires(2, false).nHorizontal);
}

TEST_F(ConnectGraphTest, InfoTextFollowsConnectionAndInterface)
{
    struct Case
    {
        const char* name;
        bool bConnected;
        int nKind;
        int nSimPort;
        LPCWSTR pszText;
    };
    // A connected instrument shows its options and version whatever the interface. Otherwise the
    // interface chooses the last line, and a simulator port other than 0 replaces the address.
    const Case kCases[] = {
        {"connected", true, eConnectKind_Ether, 0,
         L"Model\tVQ58\nOption\tC1,C2,C7,EX2,G5,DA12\nSerial\tSIM91002\nVersion\tF1.02"},
        {"usb", false, eConnectKind_Usb, 0, L"Model\tVQ58\nConnect\tUSB-TMC\nSerial\tSIM91002"},
        {"ethernet", false, eConnectKind_Ether, 0, L"Model\tVQ58\nConnect\tEther\nAddress\t192.168.1.10"},
        {"simulator", false, eConnectKind_Ether, 50002, L"Model\tVQ58\nConnect\tEther\nAddress\tSimulator"},
        {"gpib", false, eConnectKind_Gpib, 0, L"Model\tVQ58\nConnect\tGPIB\nAddress\t5"},
        {"rs232", false, eConnectKind_Rs232, 0, L"Model\tVQ58\nConnect\tRS-232\nPort\tCOM3"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EquipmentRecord r = instrument(eEquipmentKind_VQ58, true, c.bConnected);
        r.m_nConnectKind = c.nKind;
        r.m_nSimPort = c.nSimPort;
        // Both indices count from 0 and are shown one higher: 4 becomes address 5 and 2 becomes
        // COM3.
        r.m_nGpibIndex = 4;
        r.m_nComPortIndex = 2;
        m_graph.SetRecord(1, r);
        EXPECT_EQ(c.pszText, m_graph.makeInfoText(1));
    }
}

TEST_F(ConnectGraphTest, OnlyTickedInstrumentsTakeAPlaceAndAProgressBarRectangle)
{
    Paint();
    // Nothing ticked: only the PC, and the rectangles keep their values.
    EXPECT_EQ(CRect(-1, -1, -1, -1), m_app.m_rcLoadProgress[0]);

    m_graph.SetRecord(0, instrument(eEquipmentKind_VQ51, true, false));
    m_graph.SetRecord(1, instrument(eEquipmentKind_VQ58, false, false));
    m_graph.SetRecord(2, instrument(eEquipmentKind_VQ58, true, true));
    // The bar hangs below the picture, so this lower picture pulls it up: two steps of 206 give
    // 412, less 136 plus 106 leaves 382 below the first bar.
    m_graph.SetRecord(3, instrument(eEquipmentKind_VQ70, true, false));
    Paint();
    const CRect rcFirst = m_app.m_rcLoadProgress[0];
    // Right of the PC (230), the gap (20) and the switch (173); as wide as the panel.
    EXPECT_EQ(423, rcFirst.left);
    EXPECT_EQ(423 + 189, rcFirst.right);
    EXPECT_EQ(15, rcFirst.Height());
    // The third record is drawn second: one panel (136) and the gap (70) lower.
    EXPECT_EQ(rcFirst.top + 206, m_app.m_rcLoadProgress[1].top);
    // The fourth, a model without its own picture (106 high), third.
    EXPECT_EQ(rcFirst.top + 412 - 136 + 106, m_app.m_rcLoadProgress[2].top);
    EXPECT_EQ(423 + 200, m_app.m_rcLoadProgress[2].right);
    // Three places are taken, so the fourth rectangle is untouched: the rectangles count places,
    // not slots.
    EXPECT_EQ(CRect(-1, -1, -1, -1), m_app.m_rcLoadProgress[3]);
    SaveScreenshot(m_host.GetSafeHwnd(), L"connect_graph.bmp");
}

TEST_F(ConnectGraphTest, DrawsOncePerChangeAndNothingWithoutThePc)
{
    m_graph.SetRecord(0, instrument(eEquipmentKind_VQ51, true, false));
    Paint();
    const int nDrawn = m_graph.DrawCount();
    EXPECT_TRUE(m_graph.HasBuffer());
    // Nothing has changed, so this paint must come from the buffer without a new drawing.
    m_graph.Invalidate(FALSE);
    Paint();
    EXPECT_EQ(nDrawn, m_graph.DrawCount());
    // Two changes before one paint cost one drawing: SetRecord itself does not draw.
    m_graph.SetRecord(0, instrument(eEquipmentKind_VQ51, true, true));
    m_graph.SetRecord(1, instrument(eEquipmentKind_VQ51, true, false));
    Paint();
    EXPECT_EQ(nDrawn + 1, m_graph.DrawCount());
    m_graph.MoveWindow(0, 0, 600, 700);
    Paint();
    EXPECT_EQ(nDrawn + 2, m_graph.DrawCount());

    // Without the PC's picture the diagram stays white and places no progress bar.
    const HINSTANCE hResources = AfxGetResourceHandle();
    // This module holds none of the program's pictures, so loading the PC's picture fails.
    AfxSetResourceHandle(GetModuleHandleW(L"kernel32.dll"));
    m_app.m_rcLoadProgress[0] = CRect(-1, -1, -1, -1);
    // The change forces a new drawing. Slot 0 is still ticked and would get its bar if the PC
    // could be drawn.
    m_graph.ResetRecord(1);
    Paint();
    // The handle holds for the whole module; left like this, later loads would fail too.
    AfxSetResourceHandle(hResources);
    // The attempt without a picture counts as a drawing as well.
    EXPECT_EQ(nDrawn + 3, m_graph.DrawCount());
    EXPECT_EQ(CRect(-1, -1, -1, -1), m_app.m_rcLoadProgress[0]);
}

// Runs the note modally while another thread acts on it as a user would.
INT_PTR runNote(const std::function<void(HWND)>& act)
{
    // Started before DoModal, which does not return until the note is closed. The wait lasts at
    // most 500 times 10 ms, about five seconds.
    std::thread user([&] {
        HWND hNote = nullptr;
        // Shown, the note has taken its data: a click before would be undone by it.
        for (int i = 0; i < 500 && !(hNote && IsWindowVisible(hNote)); ++i)
        {
            Sleep(10);
            hNote = FindWindowW(L"#32770", L"Voltaryx");
        }
        if (hNote)
            act(hNote);
    });
    CConnectMessageBox note;
    const INT_PTR nResult = note.DoModal();
    // The thread uses act by reference and must have ended before this function returns.
    user.join();
    return nResult;
}

TEST(ConnectMessageBoxTest, OnlyOkWithTheBoxTickedGivesOne)
{
    CTestApp app;
    // Sent, not posted: the call returns after the note's thread has handled the click, so a tick
    // is in place before the next step.
    const auto click = [](HWND hNote, int nId) { SendMessageW(GetDlgItem(hNote, nId), BM_CLICK, 0, 0); };
    EXPECT_EQ(IDOK, runNote([&](HWND h) {
                  click(h, IDC_NOTE_DONT_SHOW);
                  Sleep(300);
                  SaveScreenshot(h, L"connect_note.bmp");
                  click(h, IDOK);
              }));
    // OK without the tick gives the same result as cancelling.
    EXPECT_EQ(IDCANCEL, runNote([&](HWND h) { click(h, IDOK); }));
    EXPECT_EQ(IDCANCEL, runNote([&](HWND h) { PostMessageW(h, WM_COMMAND, IDCANCEL, 0); }));
    // The tick alone is not enough either: closing the window drops it.
    EXPECT_EQ(IDCANCEL, runNote([&](HWND h) {
                  click(h, IDC_NOTE_DONT_SHOW);
                  PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
              }));
}

} // namespace
