// The range configuration dialog over a test driver that holds its Input and Utility groups and
// three short range lists: which checks it takes back, what its peak-over-jump lists offer, and
// what OK sends.
#include "SetupDialogTest.h"

#include <commctrl.h>

#include <cstdio>

#include "core/ConfigData.h"
#include "display/RangeConfiguration.h"
#include "resources/dialogs/DialogsResource.h"
#include "tests/support/MemoryDriver.h"

namespace {

// Rows of the range tables as a driver hands them out: the running index is the table's.
const RangeEntry kVoltage[] = {
    {0, 0, L"15V", L"", L"", 15.0f, 4, 0xF, 0x01},
    {1, 1, L"30V", L"", L"", 30.0f, 4, 0xF, 0x01},
    {2, 2, L"60V", L"", L"", 60.0f, 4, 0xF, 0x01},
};
// Each entry has two numbers that tests must keep apart: the position in the list gives the bit in
// an enable mask, while the leading running index is what a jump setting holds. 2A is at position
// 2, so its bit is 0x4, but as a jump target it is 8.
const RangeEntry kCurrent[] = {
    {6, 0, L"0.5A", L"", L"", 0.5f, 1, 0xF, 0x01},
    {7, 1, L"1A", L"", L"", 1.0f, 1, 0xF, 0x01},
    {8, 2, L"2A", L"", L"", 2.0f, 1, 0xF, 0x01},
    {9, 3, L"5A", L"", L"", 5.0f, 1, 0xF, 0x01},
};
const RangeEntry kSensor[] = {
    {14, 0, L"Ext 50mV", L"", L"", 0.05f, 6, 0xF, 0x21},
    {15, 1, L"Ext 100mV", L"", L"", 0.1f, 6, 0xF, 0x21},
};

class RangeDriver : public MemoryDriver
{
public:
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override
    {
        append(kVoltage, entries, rows);
    }
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal) override
    {
        // A nonzero nExternal gives the sensor rows; 0 gives the direct-input rows from m_current,
        // which a test may replace before it opens the dialog.
        if (nExternal)
            append(kSensor, entries, rows);
        else
            append(m_current, entries, rows);
    }
    bool HasExternalSensor() override { return m_bSensor; }

    // A copy of kCurrent for each driver, so a test that drops a row leaves the shared table as it
    // is for the others.
    std::vector<RangeEntry> m_current{std::begin(kCurrent), std::end(kCurrent)};
    bool m_bSensor = true;

private:
    // A template because the source is either a fixed array or the m_current vector. It appends to
    // both outputs without clearing them and keeps them equally long, one index per entry.
    template <class Rows>
    static void append(const Rows& from, std::vector<RangeEntry>& entries, std::vector<int>& rows)
    {
        for (const RangeEntry& row : from)
        {
            entries.push_back(row);
            rows.push_back(row.m_nIndex);
        }
    }
};

class RangeConfigurationTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        // Slot 0 holds this driver by plain pointer. The test that sets that pointer to null has
        // to delete the driver itself.
        m_pDriver = new RangeDriver;
        EquipmentParam& param = Config().m_mapEquipment[0];
        param.m_bEnable = 1;
        param.m_nEquipmentKind = eEquipmentKind_VQ51;
        param.m_pEquipment = m_pDriver;
        m_app.m_nSettingEquipment = 0;
        // At crest factor 3 the protected direct-input row of a VQ51 is 1A; the tests that need
        // another protected row set their own factor.
        m_pDriver->m_utility.m_nCrestFactor = 3;
        InputParam& input = m_pDriver->m_input;
        input.m_nRangeConfig = 1;
        // One bit per row, so these three masks tick everything: 0x7 for three voltage rows, 0xF
        // for four current rows and 0x3 for two sensor rows.
        input.m_nVoltageEnable = 0x7;
        input.m_nCurrentEnable = 0xF;
        input.m_nExtEnable = 0x3;
        input.m_nVoltageJump = 2;  // 60V
        input.m_nCurrentJump = 8;  // 2A
        // -1 stands for no jump target and shows as OFF.
        input.m_nExtJump = -1;
    }

    std::vector<std::string> Calls() const { return m_pDriver->m_calls; }
    void SetKind(int nKind) { Config().m_mapEquipment[0].m_nEquipmentKind = nKind; }

    RangeDriver* m_pDriver = nullptr;
};

CListCtrl& List(CDialog& dlg, int nId)
{
    return *static_cast<CListCtrl*>(dlg.GetDlgItem(nId));
}

void ClickTick(CDialog& dlg, int nListId, int nRow)
{
    ClickRangeTick(List(dlg, nListId), nRow);
}

// Maps the control id to the dialog's list order: 0 voltage, 1 current, 2 for any other id, which
// the tests use for the sensor list. The cast is unchecked, so dlg has to be a
// CRangeConfiguration.
DWORD Ticks(CDialog& dlg, int nListId)
{
    const int nList = nListId == IDC_LIST_VOLTAGE_RANGES ? 0 : nListId == IDC_LIST_CURRENT_RANGES ? 1 : 2;
    return static_cast<CRangeConfiguration&>(dlg).m_lists[nList].m_dwCheckRows;
}

// The entries of a peak-over-jump list, and the selected one.
std::vector<std::wstring> JumpEntries(CDialog& dlg, int nId)
{
    std::vector<std::wstring> entries;
    CComboBox& combo = *static_cast<CComboBox*>(dlg.GetDlgItem(nId));
    for (int i = 0; i < combo.GetCount(); ++i)
    {
        CString str;
        combo.GetLBText(i, str);
        entries.push_back(str.GetString());
    }
    return entries;
}

CString JumpSelection(CDialog& dlg, int nId)
{
    CString str;
    dlg.GetDlgItem(nId)->GetWindowText(str);
    return str;
}

TEST_F(RangeConfigurationTest, OpensWithTheInstrumentsRangesAndSendsWhatIsShown)
{
    // The first argument picks the list that opens with the focus: 1 is the voltage list here, 3
    // the sensor list in the Default test.
    CRangeConfiguration dialog(1, &Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_CHECK_RANGE_CONFIG));
                  EXPECT_EQ(0x7u, Ticks(dlg, IDC_LIST_VOLTAGE_RANGES));
                  EXPECT_EQ(0xFu, Ticks(dlg, IDC_LIST_CURRENT_RANGES));
                  EXPECT_EQ(0x3u, Ticks(dlg, IDC_LIST_SENSOR_RANGES));
                  EXPECT_EQ((std::vector<std::wstring>{L"OFF", L"15V", L"30V", L"60V"}),
                            JumpEntries(dlg, IDC_COMBO_VOLTAGE_JUMP));
                  EXPECT_EQ(L"60V", Text(JumpSelection(dlg, IDC_COMBO_VOLTAGE_JUMP)));
                  EXPECT_EQ(L"2A", Text(JumpSelection(dlg, IDC_COMBO_CURRENT_JUMP)));
                  EXPECT_EQ(L"OFF", Text(JumpSelection(dlg, IDC_COMBO_SENSOR_JUMP)));
                  // The focus and the selected first row are checked only after the pending
                  // messages have run.
                  PumpThreadMessages();
                  CListCtrl& voltage = List(dlg, IDC_LIST_VOLTAGE_RANGES);
                  EXPECT_EQ(voltage.GetSafeHwnd(), ::GetFocus()) << "the voltage list has the focus";
                  EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), voltage.GetItemState(0, LVIS_SELECTED));
                  SaveScreenshot(dlg, L"range_configuration");
                  ClickButton(dlg, IDOK);
              }));
    // The recorded numbers are, in order, the mask, the use flag, the enable masks for voltage,
    // current and sensor (7, 15, 3), and their jump targets (2 is 60V, 8 is 2A, -1 is OFF).
    EXPECT_EQ((std::vector<std::string>{"SetInput 0xffff 1 7 15 3 2 8 -1"}), Calls());
    EXPECT_TRUE(s_boxes.empty());
}

TEST_F(RangeConfigurationTest, TheProtectedRangeStaysOnAVQ51Only)
{
    struct Case
    {
        const char* name;
        int nKind;
        int nCrestFactor;
        int nRow;           // the direct-input row unticked
        bool bRefused;      // the tick comes back with message 610
    };
    // The protected row depends on both kind and crest factor. The two refused cases hit it; the
    // other three change the row, the factor or the kind of the first case, one at a time, and the
    // untick goes through.
    static const Case kCases[] = {
        {"1A on a VQ51 at crest factor 3", eEquipmentKind_VQ51, 3, 1, true},
        {"0.5A on a VQ51N at crest factor 6", eEquipmentKind_VQ51N, 6, 0, true},
        {"2A on a VQ51 at crest factor 3", eEquipmentKind_VQ51, 3, 2, false},
        {"1A on a VQ51 at crest factor 6", eEquipmentKind_VQ51, 6, 1, false},
        {"1A on a VQ57 at crest factor 3", eEquipmentKind_VQ57, 3, 1, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        s_boxes.clear();
        // Boxes and calls pile up across the loop, so both are emptied for each case. The driver's
        // input settings are not reset: the third case sends 11 and -1, yet the fourth again
        // expects to start from 15 and 8.
        m_pDriver->m_calls.clear();
        SetKind(c.nKind);
        m_pDriver->m_utility.m_nCrestFactor = c.nCrestFactor;
        CRangeConfiguration dialog(2, &Owner());
        EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                      ClickTick(dlg, IDC_LIST_CURRENT_RANGES, c.nRow);
                      // Unticking row 2 gives 0xF & ~0x4 = 0xB; a refused untick leaves 0xF.
                      const DWORD dwExpected = c.bRefused ? 0xFu : 0xFu & ~(1u << c.nRow);
                      EXPECT_EQ(dwExpected, Ticks(dlg, IDC_LIST_CURRENT_RANGES));
                      // The jump list holds OFF plus the ticked rows, so 5 entries with all four
                      // ticked and 4 after one is gone.
                      EXPECT_EQ(c.bRefused ? 5u : 4u, JumpEntries(dlg, IDC_COMBO_CURRENT_JUMP).size());
                      if (c.bRefused)
                      {
                          EXPECT_EQ(List(dlg, IDC_LIST_CURRENT_RANGES).GetSafeHwnd(), ::GetFocus());
                      }
                      ClickButton(dlg, IDOK);
                  }));
        // An ASSERT, because s_boxes[0] is read next and must exist.
        ASSERT_EQ(c.bRefused ? 1u : 0u, s_boxes.size());
        if (c.bRefused)
        {
            EXPECT_EQ(L"For overcurrent protection for the range, I can not change.", s_boxes[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), s_boxes[0].nType);
        }
        // The jump target 2A unticked falls back to OFF.
        const bool bJumpGone = !c.bRefused && c.nRow == 2;
        // For row 1 unticked this gives 13 and keeps jump 8; for row 2 it gives 11 with jump -1,
        // since the target itself went away.
        char szExpected[64];
        snprintf(szExpected, sizeof szExpected, "SetInput 0xffff 1 7 %d 3 2 %d -1", c.bRefused ? 15 : 15 & ~(1 << c.nRow),
                  bJumpGone ? -1 : 8);
        EXPECT_EQ((std::vector<std::string>{szExpected}), Calls());
    }
}

TEST_F(RangeConfigurationTest, AListWithoutItsProtectedRangeProtectsNothing)
{
    // No "1A" row in the list: nothing is protected, so any range may go.
    m_pDriver->m_current = {kCurrent[0], kCurrent[2], kCurrent[3]};
    // Three rows are left, so the full mask is 0x7. Bits follow the shortened list: 2A is now bit
    // 1, while its jump value stays 8.
    m_pDriver->m_input.m_nCurrentEnable = 0x7;
    CRangeConfiguration dialog(2, &Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  // Row 0 is 0.5A. Taking it out of 0x7 leaves 0x6, which OK sends as 6.
                  ClickTick(dlg, IDC_LIST_CURRENT_RANGES, 0);
                  EXPECT_EQ(0x6u, Ticks(dlg, IDC_LIST_CURRENT_RANGES));
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_TRUE(s_boxes.empty());
    EXPECT_EQ((std::vector<std::string>{"SetInput 0xffff 1 7 6 3 2 8 -1"}), Calls());
}

TEST_F(RangeConfigurationTest, TheLastTickOfAListComesBackSilently)
{
    // Only 30V is ticked (bit 1), and the jump target is the same range. Unticking it would leave
    // the mask at 0, which the dialog does not allow.
    m_pDriver->m_input.m_nVoltageEnable = 0x2;
    m_pDriver->m_input.m_nVoltageJump = 1;
    CRangeConfiguration dialog(1, &Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  ClickTick(dlg, IDC_LIST_VOLTAGE_RANGES, 1);
                  EXPECT_EQ(0x2u, Ticks(dlg, IDC_LIST_VOLTAGE_RANGES));
                  EXPECT_EQ((std::vector<std::wstring>{L"OFF", L"30V"}), JumpEntries(dlg, IDC_COMBO_VOLTAGE_JUMP));
                  EXPECT_EQ(L"30V", Text(JumpSelection(dlg, IDC_COMBO_VOLTAGE_JUMP)));
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_TRUE(s_boxes.empty());
    EXPECT_EQ((std::vector<std::string>{"SetInput 0xffff 1 2 15 3 1 8 -1"}), Calls());
}

TEST_F(RangeConfigurationTest, ClearedUseAndNoSensorOptionKeepTheListsOff)
{
    m_pDriver->m_bSensor = false;
    CRangeConfiguration dialog(1, &Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_TRUE(IsEnabled(dlg, IDC_LIST_VOLTAGE_RANGES));
                  EXPECT_FALSE(IsEnabled(dlg, IDC_LIST_SENSOR_RANGES));
                  EXPECT_FALSE(IsEnabled(dlg, IDC_COMBO_SENSOR_JUMP));
                  // What is shown is still sent with the flag cleared.
                  ChooseEntry(dlg, IDC_COMBO_VOLTAGE_JUMP, 1);
                  // The jump entry is chosen before this click because the click disables the
                  // combo boxes along with the lists.
                  ClickButton(dlg, IDC_CHECK_RANGE_CONFIG);
                  for (int nId : {IDC_LIST_VOLTAGE_RANGES, IDC_COMBO_VOLTAGE_JUMP, IDC_LIST_CURRENT_RANGES,
                                  IDC_COMBO_CURRENT_JUMP, IDC_LIST_SENSOR_RANGES, IDC_COMBO_SENSOR_JUMP})
                      EXPECT_FALSE(IsEnabled(dlg, nId)) << nId;
                  ClickButton(dlg, IDOK);
              }));
    // The use flag is 0, but the masks and jumps still go out. Entry 1 of the voltage jump list is
    // 15V, the first after OFF, hence jump 0; the disabled sensor list still sends its 3.
    EXPECT_EQ((std::vector<std::string>{"SetInput 0xffff 0 7 15 3 0 8 -1"}), Calls());
}

TEST_F(RangeConfigurationTest, DefaultTicksEveryRangeAndCancelSendsNothing)
{
    // Starts with 15V alone, so that the 0x7 after Default can only come from the button.
    m_pDriver->m_input.m_nVoltageEnable = 0x1;
    CRangeConfiguration dialog(3, &Owner());
    EXPECT_EQ(IDCANCEL, RunModal(dialog, [](CDialog& dlg) {
                  PumpThreadMessages();
                  CListCtrl& sensor = List(dlg, IDC_LIST_SENSOR_RANGES);
                  EXPECT_EQ(sensor.GetSafeHwnd(), ::GetFocus()) << "the sensor list has the focus";
                  EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED),
                            sensor.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED));
                  ClickButton(dlg, IDC_BUTTON_RANGE_DEFAULT);
                  EXPECT_EQ(0x7u, Ticks(dlg, IDC_LIST_VOLTAGE_RANGES));
                  EXPECT_EQ(4u, JumpEntries(dlg, IDC_COMBO_VOLTAGE_JUMP).size());
                  // Default also resets the jumps: the current list was loaded with 2A as its
                  // target and must now show OFF like the others.
                  for (int nId : {IDC_COMBO_VOLTAGE_JUMP, IDC_COMBO_CURRENT_JUMP, IDC_COMBO_SENSOR_JUMP})
                      EXPECT_EQ(L"OFF", Text(JumpSelection(dlg, nId)));
                  ClickButton(dlg, IDCANCEL);
              }));
    // The ticks changed by Default existed in the dialog alone, so Cancel leaves no call behind.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RangeConfigurationTest, ARefusalIsToldBeforeTheDialogCloses)
{
    // Makes the driver turn down the one SetInput that OK sends.
    m_pDriver->m_nRefuseCall = 0;
    CRangeConfiguration dialog(1, &Owner());
    // The result is still IDOK: a refusal adds a message box but does not keep the dialog open.
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) { ClickButton(dlg, IDOK); }));
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ(L"The instrument did not accept the range configuration.\nThe settings it holds are shown.",
              s_boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), s_boxes[0].nType);
}

TEST_F(RangeConfigurationTest, WithoutADriverTheListsAreEmptyAndOkSendsNothing)
{
    Config().m_mapEquipment[0].m_pEquipment = nullptr;
    CRangeConfiguration dialog(1, &Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(0, List(dlg, IDC_LIST_VOLTAGE_RANGES).GetItemCount());
                  // OFF does not come from the driver's rows, so it is there even when no range
                  // list could be read.
                  EXPECT_EQ((std::vector<std::wstring>{L"OFF"}), JumpEntries(dlg, IDC_COMBO_VOLTAGE_JUMP));
                  ClickButton(dlg, IDOK);
              }));
    // Slot 0 no longer points at the driver, so it is freed here, after the dialog has ended.
    delete m_pDriver;
    m_pDriver = nullptr;
    EXPECT_TRUE(s_boxes.empty());
}

}  // namespace
