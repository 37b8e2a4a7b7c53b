// The bar setup dialog on a VQ51 simulated by VQSim: its combos and choice lists are the driver's
// own, and what OK writes is read back by the bar graph.
#include "BarSetupTest.h"

#include "display/GraphWindow.h"
#include "drivers/Equipment.h"
#include "resources/display/DisplayResource.h"
#include "tests/support/SimProcess.h"

namespace {

// Runs the bar setup tests' fixture with a simulated instrument in slot 0 instead of the fake
// driver. A failed ASSERT in SetUp skips the test body, but TearDown still runs.
class BarSetupSimTest : public BarSetupTest
{
protected:
    void SetUp() override
    {
        BarSetupTest::SetUp();
        Config().ClearEquipmentParam();
        Config().m_strSimUser = L"anonymous";
        Config().m_strSimPassword = L"40962851";
        g_bSendRetry = 1;
        ASSERT_TRUE(m_simulator.Start(L"VQ51"));
        EquipmentRecord record = SimProcess::Record(eEquipmentKind_VQ51);
        record.m_bValid = true;
        // The slot has to hold the simulator's record before Connect, which is given only the slot
        // number.
        ASSERT_TRUE(Config().SetEquipmentParam(0, &record, false));
        ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, nullptr));
    }
    void TearDown() override
    {
        // The connection is closed while the simulator still runs, and the simulator stops before
        // the base fixture is taken down.
        CEquipment::DisconnectAll();
        Config().ClearEquipmentParam();
        m_simulator.Stop();
        BarSetupTest::TearDown();
    }

    SimProcess m_simulator;
};

TEST_F(BarSetupSimTest, ListsAreTheInstrumentsOwn)
{
    EquipmentParam param;
    ASSERT_TRUE(Config().GetEquipmentParam(0, param));
    CEquipment* pDriver = param.m_pEquipment;
    std::vector<CString> names;
    std::vector<CString> units;
    pDriver->GetBarItemList(names, units);
    std::vector<CString> orders;
    pDriver->GetOrderList(orders, 1);
    ASSERT_EQ(51u, orders.size());

    CBarSetupDlg dialog(&m_owner);
    EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                  // The 51 orders run from 0 to 50. The start combo offers 0 to 40 and the end
                  // combo 10 to 50, which leaves room for a distance of ten and gives 41 entries
                  // each.
                  EXPECT_EQ(41, dialog.m_comboStartOrder.GetCount());
                  EXPECT_EQ(41, dialog.m_comboEndOrder.GetCount());
                  const std::vector<CString>* pFunctions = dialog.m_listBar.GetSelectData(10);
                  ASSERT_NE(nullptr, pFunctions);
                  EXPECT_EQ(names, *pFunctions);
                  const std::vector<CString>* pElements = dialog.m_listBar.GetSelectData(11);
                  ASSERT_NE(nullptr, pElements);
                  EXPECT_EQ(1u, pElements->size()) << "a VQ51 has element 1 only";
                  // Graph 2 has function 1 in the default row, so its cell shows the second name
                  // of the driver's list.
                  EXPECT_EQ(names[1], Cell(dialog, 1, 1));
                  // Position 1 is start order 1, and the end stays at 50. Position 0 of the end
                  // combo is order 10, less than ten above the start, so it is raised to 11, the
                  // value checked after OK.
                  ChooseEntry(dlg, IDC_BAR_START_ORDER, 1);
                  ChooseEntry(dlg, IDC_BAR_END_ORDER, 0);
                  SaveScreenshot(dlg, L"bar_setup_vq51");
                  ClickButton(dlg, IDOK);
              }));
    const BarSetting& row = Config().m_ViewSetting.m_Bar[0];
    EXPECT_EQ(1, row.m_nStartOrder);
    EXPECT_EQ(11, row.m_nEndOrder);
    EXPECT_EQ(1, row.m_bChanged);

    // The bar graph labels orders 1 and 10 of the instrument's list in that range.
    CGraphWindow graph;
    // The graph takes its order range from the row that OK has just written, so it is created
    // after the dialog has closed.
    graph.AddTrace(0, RGB(0, 255, 255), TRUE);
    GraphTextSizes sizes;
    sizes.m_barScale = CSize(60, 12);
    sizes.m_barOrder = CSize(12, 12);
    std::vector<int> marks;
    const std::vector<GraphText> texts = graph.layoutBarText(CRect(0, 0, 300, 200), sizes, marks);
    ASSERT_EQ(2u, marks.size());
    // The range ends at order 11, yet the last label is 10.
    EXPECT_EQ(L"10", Text(texts.back().m_strText));
}

}  // namespace
