// The wave setup dialog over the shared test drivers: the observation time and its checks, the
// rows of elements the instrument lacks, the windows, and the Apply handshake with the view.
#include "SetupDialogTest.h"

#include "core/ConfigData.h"
#include "display/WaveSetupDlg.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

// The values serve as subitem indexes and as bit positions in a row's editable mask: eUpper and
// eLower are bits 4 and 5. Reordering them would shift both uses.
enum Column
{
    eCheck,
    eChannel,
    eWindow,
    eZoom,
    eUpper,
    eLower,
    ePosition,
    eColor,
};

// A test adjusts the wave row or the fake driver, then runs the dialog with a lambda that acts as
// the user, and finally checks what reached the row. Unlike edits, settings of the driver such as
// its element count must be in place before the dialog opens, because they decide which rows can
// be edited.
class WaveSetupDlgTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        m_pDriver = AddDriver(0);
        m_app.m_nMeasureEquipment = 0;
        WaveSetting& row = Row();
        row = WaveSetting();
        row.m_bChanged = 1;
        row.m_nObserve = 100;
        // The count less one, so three windows. With k % 3 the six channels fall into windows 0,
        // 1, 2, 0, 1, 2, and the cells show these one higher.
        row.m_nWindows = 2;
        for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
        {
            row.m_bOn[k] = 1;
            row.m_nWindow[k] = k % 3;
            row.m_fVZoom[k] = 1.0f;
            // Small enough to show as 0.000, so a scale that was written back from its cell would
            // be noticed.
            row.m_dUpper[k] = 0.0004;
            row.m_dLower[k] = -0.0004;
            row.m_fPosition[k] = 12.5f;
            row.m_nColor[k] = static_cast<int>(g_DefaultTraceColors[k]);
        }
    }
    WaveSetting& Row() { return Config().m_ViewSetting.m_Wave[0]; }
    static CWaveSetupDlg& Wave(CDialog& dlg) { return static_cast<CWaveSetupDlg&>(dlg); }
    static CString Cell(CDialog& dlg, int nRow, int nColumn) { return Wave(dlg).m_listWave.GetItemText(nRow, nColumn); }

    FakeDriver* m_pDriver = nullptr;
};

TEST_F(WaveSetupDlgTest, OpensCleanShowsTheRowAndOkWithoutAChangeKeepsIt)
{
    CWaveSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  // Setting the text of an edit control raises its change notice even when the
                  // program does it, so the dialog has to tell its own first text from typing.
                  EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY)) << "the observation time written at start counts not";
                  EXPECT_EQ(L"100", Text(ItemText(dlg, IDC_EDIT_OBSERVE)));
                  // Voltage and current rows alternate, so row k belongs to element k / 2 + 1:
                  // rows 2 and 3 are U2 and I2.
                  const LPCWSTR kChannels[] = {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"};
                  for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
                      EXPECT_EQ(kChannels[k], Text(Cell(dlg, k, eChannel)));
                  EXPECT_EQ(L"1.00", Text(Cell(dlg, 0, eZoom)));
                  EXPECT_EQ(L"0.000", Text(Cell(dlg, 0, eUpper)));
                  EXPECT_EQ(L"12.500", Text(Cell(dlg, 0, ePosition)));
                  EXPECT_EQ(L"3", Text(Cell(dlg, 2, eWindow)));
                  const CSetupListCtrl& list = Wave(dlg).m_listWave;
                  EXPECT_EQ(-130.0f, list.m_fEditMin);
                  EXPECT_EQ(130.0f, list.m_fEditMax);
                  EXPECT_EQ(6, list.m_nEditDigits);
                  // The zoom choices are kept under key 9, not under eZoom. The stored 1.0 shows
                  // as 1.00, which is spelled exactly like one of them.
                  const std::vector<CString>* pZooms = list.GetSelectData(9);
                  ASSERT_NE(nullptr, pZooms);
                  EXPECT_EQ((std::vector<CString>{L"0.10", L"0.20", L"0.50", L"1.00", L"2.00", L"5.00", L"10.00",
                                                  L"20.00", L"50.00", L"100.00"}),
                            *pZooms);
                  SaveScreenshot(dlg, L"wave_setup");
                  ClickButton(dlg, IDOK);
              }));
    // SetUp stored a 1, so the 0 shows that OK without an edit does not mark the row as changed.
    EXPECT_EQ(0, Row().m_bChanged);
    EXPECT_EQ(0.0004, Row().m_dUpper[0]) << "an untouched scale is not rounded";
    EXPECT_EQ(-0.0004, Row().m_dLower[5]);
    EXPECT_EQ(100, Row().m_nObserve);
}

TEST_F(WaveSetupDlgTest, TheObservationTimeIsCheckedAndStoredInStepsOfTen)
{
    // One typed text with its outcome. For a refused text nStored is the 100 the row began with,
    // since nothing may be written.
    struct Case
    {
        const char* name;
        LPCWSTR pszTyped;
        LPCWSTR pszMessage;  // the framework's message, or null when it is accepted
        int nStored;
    };
    static const Case kCases[] = {
        {"25 is stored as 20", L"25", nullptr, 20},
        {"the maximum", L"5000", nullptr, 5000},
        {"below the range", L"5", L"Enter an integer between 10 and 5000.", 100},
        {"above the range", L"5001", L"Enter an integer between 10 and 5000.", 100},
        {"no number", L"", L"Enter a positive integer.", 100},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one row, so the value a former case stored has to be put back.
        Row().m_nObserve = 100;
        // The count runs on across the cases, so each case compares with its own start.
        const int nNoticesBefore = ApplyNotices();
        CWaveSetupDlg dialog(&Owner());
        RunModal(dialog, [&](CDialog& dlg) {
            TypeText(dlg, IDC_EDIT_OBSERVE, c.pszTyped);
            EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
            // It has to exist before the click, because a message box holds up the click until it
            // is answered.
            SystemDialogAnswerer answerer;
            ClickButton(dlg, IDC_SETUP_APPLY);
            if (c.pszMessage == nullptr)
            {
                EXPECT_TRUE(answerer.m_texts.empty());
                EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                // The total below stays at one notice for an accepted text, so this OK after Apply
                // adds none.
                ClickButton(dlg, IDOK);
                return;
            }
            EXPECT_EQ((std::vector<std::wstring>{c.pszMessage}), answerer.m_texts);
            // The focus goes back to the field, so the user can correct the number at once.
            EXPECT_EQ(dlg.GetDlgItem(IDC_EDIT_OBSERVE)->GetSafeHwnd(), ::GetFocus());
            EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
            // OK makes the same check as Apply: it shows a second message and does not close,
            // which leaves Cancel as the way out.
            ClickButton(dlg, IDOK);
            EXPECT_TRUE(dlg.IsWindowVisible()) << "OK keeps the dialog open";
            EXPECT_EQ(2u, answerer.m_texts.size());
            ClickButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(c.nStored, Row().m_nObserve);
        EXPECT_EQ(c.pszMessage == nullptr ? 1 : 0, ApplyNotices() - nNoticesBefore);
    }
}

TEST_F(WaveSetupDlgTest, TheSpinStepsByTenWithinTheRange)
{
    // Two steps below the maximum, so the third key press meets the limit and has to stay at 5000.
    Row().m_nObserve = 4980;
    CWaveSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  CWnd* pEdit = dlg.GetDlgItem(IDC_EDIT_OBSERVE);
                  const LPCWSTR kSteps[] = {L"4990", L"5000", L"5000"};
                  for (LPCWSTR pszExpected : kSteps)
                  {
                      // The arrow key is sent to the edit control, not to the spin, as it is the
                      // field that has the keyboard when a user steps the value.
                      pEdit->SendMessage(WM_KEYDOWN, VK_UP, 0);
                      pEdit->SendMessage(WM_KEYUP, VK_UP, 0);
                      PumpThreadMessages();
                      EXPECT_EQ(pszExpected, Text(ItemText(dlg, IDC_EDIT_OBSERVE)));
                  }
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(5000, Row().m_nObserve);
    EXPECT_EQ(1, Row().m_bChanged);
}

TEST_F(WaveSetupDlgTest, RowsOfMissingElementsAreReadOnlyAndLeftOutOfTheHeaderBox)
{
    // One element leaves rows 0 and 1, U1 and I1. Row 1 stays on and row 0 starts off, so checking
    // row 0 alone completes the pair.
    m_pDriver->m_nElements = 1;
    Row().m_bOn[0] = 0;
    for (int k = 2; k < WAVE_CHANNEL_COUNT; ++k)
        Row().m_bOn[k] = 0;
    CWaveSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  CWaveSetupDlg& wave = Wave(dlg);
                  // Item data of 0 means that no column of the row can be edited.
                  for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
                      EXPECT_EQ(k < 2, wave.m_listWave.GetItemData(k) != 0) << k;
                  EXPECT_FALSE(wave.m_headerCheck.IsChecked());
                  ClickRowCheck(wave.m_listWave, 0);
                  EXPECT_TRUE(wave.m_headerCheck.IsChecked()) << "U1 and I1 are every row that takes part";
                  // The first click clears the two rows and the second checks them again. Rows 2
                  // to 5 must stay off through both.
                  ClickHeaderBox(wave.m_listWave);
                  ClickHeaderBox(wave.m_listWave);
                  for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
                      EXPECT_EQ(k < 2, wave.m_listWave.GetCheck(k) != 0) << k;
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(1, Row().m_bOn[1]);
    EXPECT_EQ(0, Row().m_bOn[2]);
}

TEST_F(WaveSetupDlgTest, FewerWindowsMoveTheChannelsAndAutoScaleLocksTheScales)
{
    CWaveSetupDlg dialog(&Owner());
    EXPECT_EQ(IDCANCEL, RunModal(dialog, [this](CDialog& dlg) {
                  CWaveSetupDlg& wave = Wave(dlg);
                  // Entry 0 is one window. All channels move to it, and the window column is
                  // locked because no choice is left.
                  ChooseEntry(dlg, IDC_COMBO_WINDOWS, 0);
                  for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
                  {
                      EXPECT_EQ(L"1", Text(Cell(dlg, k, eWindow))) << k;
                      EXPECT_EQ(0u, wave.m_listWave.GetItemData(k) & (1u << eWindow)) << k;
                  }
                  ClickButton(dlg, IDC_CHECK_AUTO_SCALE);
                  // The shifts bind tighter than the bar, so the mask is 0x30 and both scale
                  // columns are tested at once.
                  EXPECT_EQ(0u, wave.m_listWave.GetItemData(0) & (1u << eUpper | 1u << eLower));
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDC_SETUP_APPLY);
                  EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  EXPECT_EQ(1, ApplyNotices());
                  EXPECT_EQ(1, Row().m_bAutoRange);
                  // Channel 2 was in window index 2, which is gone once only one window is left.
                  EXPECT_EQ(0, Row().m_nWindow[2]);
                  EXPECT_EQ(1, Row().m_bChanged);
                  // A change made after Apply and then cancelled: the row keeps what Apply wrote
                  // and no second notice follows.
                  ChooseEntry(dlg, IDC_COMBO_GRATICULE, 1);
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDCANCEL);
              }));
    EXPECT_EQ(0, Row().m_nGraticule) << "Cancel writes nothing";
    EXPECT_EQ(1, ApplyNotices());
}

}  // namespace
