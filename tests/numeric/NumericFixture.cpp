/*
 * Runs the program's application object and frame inside the test process and gives the tests
 * their way to the numeric view, its drivers and its cells. Connect and OpenWithMemory are the two
 * ways to fill the equipment slots; both then set the equipment count, notify the frame and show
 * the Measure step, so settings the view reads while opening must be in Row() beforehand. Readings
 * go straight into the frame's measurement objects. TearDown releases the drivers before the
 * application object and the simulator go.
 */
#include "tests/numeric/NumericFixture.h"

#include "display/ProgramDisplay.h"
#include "measure/Measure.h"
#include "drivers/Equipment.h"
#include "pages/ProgramClasses.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr DWORD kPumpTimeoutMs = 30000;
}

void NumericFixture::SetUp()
{
    FrameFixture::SetUp();
    m_pBoxes = std::make_unique<BoxRecorder>();
    Start(ProgramDocTemplateClasses(), ProgramDisplayServices());
}

void NumericFixture::TearDown()
{
    if (m_pApp)
    {
        // The slots belong to the application's configuration, so they are emptied while it still
        // exists. The simulator is stopped later, once no driver is connected to it.
        CEquipment::DisconnectAll();
        m_pApp->m_ConfigData.ClearEquipmentParam();
    }
    FrameFixture::TearDown();
    m_simulator.Stop();
    m_pBoxes.reset();
}

std::vector<RecordedBox> NumericFixture::TakeBoxes()
{
    // The recorder is left empty, so the next call returns newer boxes only.
    return std::exchange(m_pBoxes->m_boxes, {});
}

void NumericFixture::Connect(int nInstruments)
{
    ASSERT_TRUE(m_simulator.Start(L"VQ51", nInstruments));
    CConfigData& config = m_pApp->m_ConfigData;
    config.m_strSimUser = L"anonymous";
    config.m_strSimPassword = L"40962851";
    config.m_nSearchOption = 3;
    config.m_bDemo = TRUE;
    CEqStub probe;
    std::vector<EquipmentRecord> found;
    ASSERT_TRUE(CEquipment::SearchEquipment(&probe, found, eConnectKind_Ether, false, 4));
    ASSERT_EQ(static_cast<size_t>(nInstruments), found.size());
    // Slots follow the order of the search result: found[0] becomes slot 0, which the view shows
    // as instrument 1.
    for (UINT nSlot = 0; nSlot < found.size(); ++nSlot)
        config.SetEquipmentParam(nSlot, &found[nSlot], false);
    ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, m_pFrame->GetSafeHwnd()));
    m_pApp->m_nEquipmentCount = nInstruments;
    m_pFrame->SendMessage(eMessage_UpdateAssist);
    ShowStep(eAssistStep_Measure);
    ASSERT_NE(nullptr, View());
}

void NumericFixture::OpenWithMemory(int nInstruments, bool bHarmonics)
{
    for (int nSlot = 0; nSlot < nInstruments; ++nSlot)
    {
        EquipmentParam entry;
        entry.m_bEnable = 1;
        entry.m_nEquipmentKind = eEquipmentKind_VQ58;
        entry.m_nConnectKind = eConnectKind_Ether;
        entry.m_pEquipment = new CMemoryVQ58(bHarmonics);
        m_pApp->m_ConfigData.m_mapEquipment[static_cast<UINT>(nSlot)] = entry;
    }
    m_pApp->m_nEquipmentCount = nInstruments;
    m_pFrame->SendMessage(eMessage_UpdateAssist);
    ShowStep(eAssistStep_Measure);
    ASSERT_NE(nullptr, View());
}

CMemoryVQ58* NumericFixture::Memory(int nSlot) const
{
    // Null for an empty slot and for a driver of another class, such as those Connect sets up.
    return dynamic_cast<CMemoryVQ58*>(Driver(nSlot));
}

void NumericFixture::PutReading(int nSlot, int nValues, const SYSTEMTIME& time, int nSample)
{
    CMeasure& measure = m_pFrame->m_Measure[nSlot];
    measure.m_nPosVoltageRange = 0;
    measure.m_nPosCurrentRange = 3;
    // Item n (from 1) stands at index 41 + n of a reading: item 1 at 42, where the loop below puts
    // 43.0.
    measure.m_nPosNumeric = 42;
    CMeasureData reading;
    for (int k = 0; k < nValues; ++k)
        reading.m_vecValue.push_back(static_cast<float>(k + 1));
    if (nValues > 4)
        reading.m_vecValue[4] = 0.0f;  // the current input is no sensor input
    reading.m_stTime = time;
    reading.m_nSampleCount = nSample;
    measure.m_dqHistory.push_back(reading);
}

CAssistantMeasureNumeric* NumericFixture::View() const
{
    return dynamic_cast<CAssistantMeasureNumeric*>(m_pApp->GetView(eAssistStep_Measure, eMeasureViewKind_Numeric));
}

CEquipment* NumericFixture::Driver(int nSlot) const
{
    EquipmentParam entry;
    return m_pApp->m_ConfigData.GetEquipmentParam(static_cast<UINT>(nSlot), entry) ? entry.m_pEquipment : nullptr;
}

std::wstring NumericFixture::Cell(int nRow, int nColumn) const
{
    return View()->m_listItem.GetItemText(nRow, nColumn).GetString();
}

bool NumericFixture::PumpUntil(const std::function<bool()>& done)
{
    const DWORD dwStart = GetTickCount();
    while (!done())
    {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms.
        if (GetTickCount() - dwStart > kPumpTimeoutMs)
            return false;
        // Wakes on a message or after 20 ms, so a condition that changes without a message is
        // still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

CString NumericFixture::Ask(int nInstrument, LPCWSTR pszQuery)
{
    CEqStub probe;
    EquipmentRecord record = SimProcess::Record(eEquipmentKind_VQ51, nInstrument);
    record.m_bOpenOnly = true;
    CString strAnswer;
    // A failed connection skips the query and leaves the answer empty.
    if (probe.EqConnect(record) == 0)
        CEquipment::Query(&probe, probe.m_nDeviceId, pszQuery, strAnswer);
    return strAnswer;
}

void NumericFixture::AssignItems(const int (&functionColumns)[NUMERIC_COLUMN_COUNT], int nInstrumentMask, int nStart)
{
    ViewSetting& row = Row();
    row.m_nFunctionMode = 0x10001;
    std::copy(std::begin(functionColumns), std::end(functionColumns), row.m_nFunctionColumn);
    row.m_bElementMode = TRUE;
    row.m_nElement = 1;
    row.m_bOrderMode = FALSE;
    row.m_bVQIDMode = TRUE;
    row.m_nVQID = nInstrumentMask;
    row.m_nStartPosition = nStart;
    row.m_nChangeFlags = ViewSetting::eChanged_Items;
    View()->applySetting(false);
}

CString NumericFixture::Folder(LPCWSTR pszName)
{
    const CString strFolder = BesideTest(pszName);
    // Files of an earlier run must go first, or they could raise overwrite questions or pass for
    // new output.
    DeleteFolderTree(strFolder + L"\\");
    CreateDirectoryW(strFolder, nullptr);
    return strFolder;
}
