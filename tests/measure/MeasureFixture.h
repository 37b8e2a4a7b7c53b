// What the measurement tests share: the driver fixture's application, log and message-box
// recorder, four measurement objects registered as the main frame's, a private data folder with
// recording on, and the main frame's part of a run: the messages posted to the main window are
// taken in order and the data messages handed over to every slot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "measure/Measure.h"
#include "tests/support/TestApp.h"

// The application's answer to the drivers comes from the measurement objects, as the program's.
class CMeasureTestApp : public CTestApp
{
public:
    bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos) override
    {
        return GetMeasureRangePositions(nSlot, nVoltagePos, nCurrentPos);
    }
};

struct PostedMessage
{
    UINT m_nMessage;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

class MeasureFixture : public DriverFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    CTestApp* createApp() override { return new CMeasureTestApp; }

    CConfigData& Config() { return m_pApp->m_ConfigData; }
    // A driver of the test's own in the slot, owned by the configuration table.
    template <class Driver>
    Driver* AddDriver(int nSlot)
    {
        auto* pDriver = new Driver;
        EquipmentParam entry;
        entry.m_nEquipmentKind = eEquipmentKind_VQ51;
        entry.m_pEquipment = pDriver;
        Config().m_mapEquipment[nSlot] = entry;
        return pDriver;
    }
    // Takes the messages posted to the main window until done() holds or the time runs out
    // (false then); each data message is handed over to every slot, as the main frame does.
    bool Pump(const std::function<bool()>& done, DWORD dwTimeoutMs = 15000);
    // The messages of one id taken so far.
    std::vector<PostedMessage> Taken(UINT nMessage) const;
    // The files of the data folder that match the pattern ("*.fdt"), full paths, sorted.
    std::vector<std::wstring> DataFiles(LPCWSTR pszPattern) const;

    CMeasure m_measures[MEASURE_SLOT_COUNT];
    CString m_strDataFolder;
    std::vector<PostedMessage> m_taken;
};
