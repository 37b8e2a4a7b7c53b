// The range configuration and the integration setup on a VQ51 and a VQ57 simulated by VQSim:
// their range rows, crest factor and timer are the driver's own, and what OK sends is what the
// instrument then holds.
#include "SetupDialogTest.h"

#include "core/ConfigData.h"
#include "display/IntegSetupDlg.h"
#include "display/RangeConfiguration.h"
#include "drivers/Equipment.h"
#include "resources/dialogs/DialogsResource.h"
#include "tests/support/SimProcess.h"

namespace {

class SetupDialogSimTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        Config().ClearEquipmentParam();
        Config().m_strSimUser = L"anonymous";
        Config().m_strSimPassword = L"40962851";
        g_bSendRetry = 1;
    }
    void TearDown() override
    {
        // The order matters: the driver is disconnected while the simulator still runs, then the
        // slots are cleared, and only then is the process stopped.
        CEquipment::DisconnectAll();
        Config().ClearEquipmentParam();
        m_simulator.Stop();
        SetupDialogTest::TearDown();
    }

    // Connects slot 0 to a simulated instrument of the model; its driver.
    CEquipment* Connect(LPCWSTR pszModel, int nKind)
    {
        // Each step that fails gives a null driver, so callers have to check the result before
        // they use it. The setting slot is switched to 0 only once the connection stands.
        if (!m_simulator.Start(pszModel))
            return nullptr;
        EquipmentRecord record = SimProcess::Record(nKind);
        record.m_bValid = true;
        if (!Config().SetEquipmentParam(0, &record, false) || !CEquipment::Connect(0, eConnectKind_Ether, nullptr))
            return nullptr;
        m_app.m_nSettingEquipment = 0;
        return FindDriver();
    }
    // The connect call reports only success or failure, so the driver is looked up in slot 0 of
    // the configuration afterwards.
    CEquipment* FindDriver()
    {
        EquipmentParam param;
        return Config().GetEquipmentParam(0, param) ? param.m_pEquipment : nullptr;
    }
    InputParam ReadInput(CEquipment& driver)
    {
        InputParam input;
        // The mask is filled in before the read, as in the other reads from the instrument below.
        input.m_nMask = 0xFFFF;
        driver.GetInput(input);
        return input;
    }

    SimProcess m_simulator;
};

// The row of a range list named so, -1 when there is none.
int RowNamed(const std::vector<RangeEntry>& ranges, LPCWSTR pszName)
{
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        // Wrapped in a CString so that the characters are compared and not the two pointers.
        if (CString(ranges[i].m_pszName) == pszName)
            return static_cast<int>(i);
    }
    return -1;
}

TEST_F(SetupDialogSimTest, TheOvercurrentRangeStaysOnAVQ51ButNotOnAVQ57)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszModel;
        int nKind;
        bool bProtected;
    };
    static const Case kCases[] = {
        {"VQ51", L"VQ51", eEquipmentKind_VQ51, true},
        {"VQ57", L"VQ57", eEquipmentKind_VQ57, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        s_boxes.clear();
        CEquipment* pDriver = Connect(c.pszModel, c.nKind);
        ASSERT_NE(nullptr, pDriver);
        UtilityParam utility;
        utility.m_nMask = 0xFFFF;
        pDriver->GetUtility(utility);
        // The protected row depends on the crest factor; 1A is the right row to try only at 3.
        ASSERT_EQ(3, utility.m_nCrestFactor) << "the simulator starts at crest factor 3";
        std::vector<RangeEntry> current;
        std::vector<int> rows;
        pDriver->GetCurrentRangeList(current, rows, 0);
        // The row is found by name because the simulated model's own table decides its position.
        // It is used as a shift count below, so -1 must stop the test first.
        const int nOneAmpere = RowNamed(current, L"1A");
        ASSERT_GE(nOneAmpere, 0);
        const InputParam before = ReadInput(*pDriver);
        // The click toggles, so the tick has to be set beforehand for the click to mean an untick.
        ASSERT_NE(0, before.m_nCurrentEnable & (1 << nOneAmpere)) << "1A is in use";

        CRangeConfiguration dialog(2, &Owner());
        EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                      CRangeConfiguration& range = static_cast<CRangeConfiguration&>(dlg);
                      EXPECT_EQ(static_cast<int>(current.size()), range.m_lists[1].GetItemCount());
                      // The range lists are disabled while the use flag is clear, so it is
                      // switched on before the row is clicked. That is also why the instrument
                      // must report the flag as 1 afterwards.
                      if (dlg.IsDlgButtonChecked(IDC_CHECK_RANGE_CONFIG) != BST_CHECKED)
                          ClickButton(dlg, IDC_CHECK_RANGE_CONFIG);
                      ClickRangeTick(range.m_lists[1], nOneAmpere);
                      // The std::wstring makes this a comparison of text, not of addresses.
                      if (c.pszModel == std::wstring(L"VQ51"))
                          SaveScreenshot(dlg, L"range_configuration_vq51");
                      ClickButton(dlg, IDOK);
                  }));
        ASSERT_EQ(c.bProtected ? 1u : 0u, s_boxes.size());
        if (c.bProtected)
        {
            EXPECT_EQ(L"For overcurrent protection for the range, I can not change.", s_boxes[0].text);
        }
        const InputParam after = ReadInput(*pDriver);
        EXPECT_EQ(1, after.m_nRangeConfig);
        // Read back from the instrument after OK: the VQ51 still has the 1A bit, the VQ57 has lost
        // it.
        EXPECT_EQ(c.bProtected, (after.m_nCurrentEnable & (1 << nOneAmpere)) != 0);
        // The next model uses the same slot and the same simulator object, so the connection is
        // taken down here in the order TearDown uses.
        CEquipment::DisconnectAll();
        Config().ClearEquipmentParam();
        m_simulator.Stop();
    }
}

TEST_F(SetupDialogSimTest, TheIntegrationTimerReachesTheInstrument)
{
    CEquipment* pDriver = Connect(L"VQ51", eEquipmentKind_VQ51);
    ASSERT_NE(nullptr, pDriver);
    CIntegSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(0, dlg.SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_GETCURSEL));
                  // The mode starts at entry 0, so the 1 read back below shows that this choice
                  // arrived.
                  ChooseEntry(dlg, IDC_COMBO_INTEG_MODE, 1);
                  TypeText(dlg, IDC_EDIT_HOUR, L"10000");
                  TypeText(dlg, IDC_EDIT_MINUTE, L"0");
                  TypeText(dlg, IDC_EDIT_SECOND, L"0");
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_TRUE(s_boxes.empty());
    // A fresh parameter block filled through the driver, so the values checked are not those left
    // in the dialog.
    IntegrateParam integrate;
    integrate.m_nMask = 3;
    pDriver->GetIntegrate(integrate);
    EXPECT_EQ(1, integrate.m_nMode);
    EXPECT_EQ(10000, integrate.m_nHour);
    EXPECT_EQ(0, integrate.m_nMinute);
    EXPECT_EQ(0, integrate.m_nSecond);
}

}  // namespace
