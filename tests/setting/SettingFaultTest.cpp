// The Setting page over scripted drivers where a fault has to be produced: an auto-range thread
// that never reports paused, range lists longer than the menus' command blocks, D/A positions
// outside the driver's lists, a slot without driver.
#include <windows.h>

#include <functional>

#include "core/PrivateMessages.h"
#include "measure/AutoRangeThread.h"
#include "resources/pages/SettingResource.h"
#include "shell/FormViewAssistant.h"
#include "tests/setting/SettingFixture.h"
#include "tests/support/MemoryDriver.h"

namespace
{

const wchar_t* const kNames[] = {L"R0", L"R1", L"R2", L"R3", L"R4", L"R5", L"R6", L"R7", L"R8", L"R9", L"R10", L"R11",
                                 L"R12", L"R13", L"R14", L"R15", L"R16", L"R17", L"R18", L"R19", L"R20", L"R21",
                                 L"R22", L"R23", L"R24"};

// A driver with the lists of a three-element instrument with every option, and range lists of
// the lengths a test asks for (running indexes 100 + i).
class SettingDriver : public MemoryDriver
{
public:
    SettingDriver() { m_da = {{0, 0}, {1, 2}}; }

    void GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int, int nMask) override
    {
        const std::vector<CString> items = nMask == 0x10 ? std::vector<CString>{L"U", L"I", L"P", L"MATH", L"OFF"}
                                                         : std::vector<CString>{L"U", L"I", L"P", L"S"};
        for (const CString& strItem : items)
        {
            names.push_back(strItem);
            units.push_back(L"");
        }
    }
    void GetElementList(std::vector<CString>& list, int nWithSum) override
    {
        list.insert(list.end(), {L"1", L"2", L"3"});
        if (nWithSum)
            list.push_back(L"SIGMA");
    }
    int GetElementListIndex(int nElement) override { return nElement; }
    int GetListIndexElement(int nPosition) override { return nPosition; }
    bool HasDAOutput() override { return true; }
    bool HasHarmonics() override { return true; }
    bool HasExternalSensor() override { return true; }
    int GetDisplayCount() override { return 4; }
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override
    {
        append(m_nVoltageRanges, entries, rows);
    }
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int) override
    {
        append(m_nCurrentRanges, entries, rows);
    }

    int m_nVoltageRanges = 5;
    int m_nCurrentRanges = 5;

private:
    static void append(int nCount, std::vector<RangeEntry>& entries, std::vector<int>& rows)
    {
        for (int i = 0; i < nCount; ++i)
        {
            entries.push_back({100 + i, i, kNames[i], L"", L"", 1.0f, 4, 0xF, 0});
            rows.push_back(100 + i);
        }
    }
};

// An auto-range thread that never acknowledges a pause (bEnded: one that has already ended).
class StuckAutoRangeThread : public CAutoRangeThread
{
public:
    int Run() override
    {
        while (!m_bStop && !m_bEnd)
            Sleep(10);
        return 0;
    }
    std::atomic<bool> m_bEnd{false};
};

class SettingFaultTest : public SettingFixture
{
protected:
    // The Setting step open on the scripted driver in slot 0 (the equipment table owns it).
    void OpenOnDriver(SettingDriver* pDriver)
    {
        ASSERT_NO_FATAL_FAILURE(Start(eConnectKind_Ether, false));
        EquipmentParam& entry = Config().m_mapEquipment[0];
        entry.m_bEnable = 1;
        entry.m_nEquipmentKind = eEquipmentKind_VQ58;
        entry.m_pEquipment = pDriver;
        m_pApp->m_nSettingEquipment = 0;
        ShowStep(eAssistStep_Setting);
        ASSERT_NE(nullptr, Page());
    }
    // Runs a started thread as the application's auto-range thread.
    void UseThread(StuckAutoRangeThread* pThread)
    {
        m_pApp->StopAutoRangeThread();
        pThread->m_bAutoDelete = FALSE;
        pThread->CreateThread();
        m_pApp->m_pAutoRangeThread = pThread;
    }
};

TEST_F(SettingFaultTest, RangeStepGivesUpWhenTheAutoRangeThreadNeverPauses)
{
    auto* pDriver = new SettingDriver;
    pDriver->m_range.m_strVoltageRange = L"300";
    ASSERT_NO_FATAL_FAILURE(OpenOnDriver(pDriver));
    auto* pThread = new StuckAutoRangeThread;
    UseThread(pThread);
    pDriver->m_calls.clear();
    pDriver->m_range.m_strVoltageRange = L"150";  // what the driver holds by now

    Click(Page(), IDC_SET_VOLTAGE_UP);
    EXPECT_TRUE(pDriver->m_calls.empty()) << "nothing is sent";
    EXPECT_FALSE(pThread->m_bPauseRequest) << "the request is cleared";
    EXPECT_EQ(L"150", Page()->m_wndDigital[0].m_strDisplay) << "the Range group is shown again";

    // A thread that has ended needs no pause.
    pThread->m_bEnd = true;
    WaitForSingleObject(pThread->m_hThread, 5000);
    Click(Page(), IDC_SET_VOLTAGE_UP);
    ASSERT_EQ(1u, pDriver->m_calls.size());
    EXPECT_EQ(0u, pDriver->m_calls[0].find("SetRange 0x200"));
}

TEST_F(SettingFaultTest, RangeMenusKeepTheirCommandBlocksApart)
{
    auto* pDriver = new SettingDriver;
    pDriver->m_nVoltageRanges = 12;
    pDriver->m_nCurrentRanges = 25;
    pDriver->m_range.m_nVoltageRange = 101;
    ASSERT_NO_FATAL_FAILURE(OpenOnDriver(pDriver));
    CMenu voltage, current;
    ASSERT_TRUE(voltage.CreatePopupMenu() && current.CreatePopupMenu());
    ASSERT_TRUE(Page()->buildRangeMenu(voltage, false));
    ASSERT_TRUE(Page()->buildRangeMenu(current, true));
    ASSERT_EQ(10, voltage.GetMenuItemCount());
    ASSERT_EQ(20, current.GetMenuItemCount());
    EXPECT_EQ(10009u, voltage.GetMenuItemID(9));
    EXPECT_EQ(10010u, current.GetMenuItemID(0));
    EXPECT_EQ(10029u, current.GetMenuItemID(19));

    // The last voltage entry and the first current one each send their own range.
    pDriver->m_calls.clear();
    Page()->SendMessage(WM_COMMAND, 10009);
    Page()->SendMessage(WM_COMMAND, 10010);
    ASSERT_EQ(2u, pDriver->m_calls.size());
    EXPECT_EQ(0u, pDriver->m_calls[0].find("SetRange 0x1 ")) << pDriver->m_calls[0];
    EXPECT_NE(std::string::npos, pDriver->m_calls[0].find(" 109")) << pDriver->m_calls[0];
    EXPECT_EQ(0u, pDriver->m_calls[1].find("SetRange 0x4 ")) << pDriver->m_calls[1];
    EXPECT_NE(std::string::npos, pDriver->m_calls[1].find(" 100")) << pDriver->m_calls[1];
}

TEST_F(SettingFaultTest, DARowsOutsideTheDriversListsShowDashes)
{
    auto* pDriver = new SettingDriver;
    pDriver->m_da = {{1, 2}, {7, 0}, {0, 9}, {-1, 0}};
    ASSERT_NO_FATAL_FAILURE(OpenOnDriver(pDriver));
    CListCtrlEx& list = Page()->m_listDAOutput;
    ASSERT_EQ(4, list.GetItemCount());
    struct Row
    {
        LPCWSTR pszItem;
        LPCWSTR pszElement;
        DWORD dwData;
    };
    const Row kRows[] = {{L"I", L"3", 0}, {L"---", L"---", 4}, {L"U", L"---", 4}, {L"---", L"---", 4}};
    for (int r = 0; r < 4; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(kRows[r].pszItem, list.GetItemText(r, 1));
        EXPECT_EQ(kRows[r].pszElement, list.GetItemText(r, 2));
        EXPECT_EQ(kRows[r].dwData, list.GetItemData(r));
    }
}

TEST_F(SettingFaultTest, PageWithoutDriverOpensEmpty)
{
    ASSERT_NO_FATAL_FAILURE(Start(eConnectKind_Ether, false));
    ShowStep(eAssistStep_Setting);
    ASSERT_NE(nullptr, Page());
    EXPECT_EQ(0, Page()->m_cmbWiring.GetCount());
    EXPECT_EQ(0, Page()->m_listDAOutput.GetItemCount());
    // Every control does nothing, and nothing fails.
    Click(Page(), IDC_SET_VOLTAGE_UP);
    Click(Page(), IDC_SET_RADIO_DC);
    Page()->SendMessage(eMessage_AutoRangeUpdate);
    EXPECT_TRUE(TakeBoxes().empty());
}

} // namespace
