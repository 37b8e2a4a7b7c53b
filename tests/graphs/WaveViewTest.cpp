// The wave view in the program's frame: the scale of a channel, which channels an instrument
// shows, what a switched-off or moved channel keeps, the waveform CSV (bytes, short records, a
// file that cannot be created, the file dialog of the frame's command), its stored settings
// record, and live waveforms of a simulated VQ51 on screen with the setup dialog's Apply, OK and
// Cancel.
#include <algorithm>

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "framework/CmdUI.h"
#include "pages/AssistantMeasureWave.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/resource.h"
#include "tests/graphs/GraphsFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileDialogAnswer.h"

namespace
{

CMeasureData samples(size_t nCount, float fStep, float fFirst = 0.0f)
{
    CMeasureData record;
    for (size_t r = 0; r < nCount; ++r)
        record.m_vecValue.push_back(fFirst + fStep * static_cast<float>(r));
    return record;
}

CString fixture(LPCWSTR pszName)
{
    return CString(VX_GRAPHS_FIXTURES) + pszName;
}

class WaveViewTest : public GraphsFixture
{
protected:
    CAssistantMeasureWave* Wave() { return MeasureView<CAssistantMeasureWave>(eMeasureViewKind_Wave); }
    WaveSetting& Row() { return Config().m_ViewSetting.m_Wave[0]; }
    CAssistantMeasureWave* StartFake(int nElements)
    {
        m_pDriver = StartWithFakeDriver();
        m_pDriver->m_nElements = nElements;
        for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
        {
            Row().m_bOn[k] = 1;
            Row().m_nWindow[k] = 0;
            Row().m_fVZoom[k] = 1.0f;
            Row().m_fPosition[k] = 0.0f;
        }
        Row().m_nWindows = 1;
        return Wave();
    }
    // An empty folder beside the test program; its path ends with a backslash.
    static CString EmptyFolder(LPCWSTR pszName)
    {
        const CString strFolder = BesideTest(pszName) + L"\\";
        DeleteFolderTree(strFolder);
        CreateDirectoryW(strFolder, nullptr);
        return strFolder;
    }
    FakeDriver* m_pDriver = nullptr;
};

} // namespace

TEST_F(WaveViewTest, ChannelScales)
{
    CAssistantMeasureWave* pView = StartFake(3);
    ASSERT_NE(nullptr, pView);
    RangeEntry volts = {4, 0, L"300V", L"300", L"300", 300.0f, 4, 0, 0};
    m_pDriver->m_voltageRanges = {volts};
    m_pDriver->m_range.m_nVoltageRange = 4;
    struct Case
    {
        const char* name;
        BOOL bAuto;
        float fPosition;
        float fZoom;
        float fUpper, fLower;
    };
    static const Case kCases[] = {
        {"fixed scale", 0, 0.0f, 1.0f, 100.0f, -100.0f},
        {"20 % higher", 0, 20.0f, 1.0f, 80.0f, -120.0f},
        {"zoom 2 doubles both ends", 0, 0.0f, 2.0f, 200.0f, -200.0f},
        {"300 V range, crest factor 3", 1, 0.0f, 1.0f, 900.0f, -900.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Row().m_bAutoRange = c.bAuto;
        Row().m_dUpper[0] = 100.0;
        Row().m_dLower[0] = -100.0;
        Row().m_fPosition[0] = c.fPosition;
        Row().m_fVZoom[0] = c.fZoom;
        pView->SendMessage(eMessage_UpdateData, 0, 0);
        const TraceInfo& trace = pView->m_Graph[0].m_mapTrace[0];
        EXPECT_FLOAT_EQ(c.fUpper, trace.m_fUpper);
        EXPECT_FLOAT_EQ(c.fLower, trace.m_fLower);
    }
}

TEST_F(WaveViewTest, ChannelsFollowTheElementsTheSwitchesAndTheWindows)
{
    CAssistantMeasureWave* pView = StartFake(1);
    ASSERT_NE(nullptr, pView);
    Measure(0).m_vecWave.assign(WAVE_CHANNEL_COUNT, samples(1002, 1.0f));
    pView->SendMessage(eMessage_UpdateData, 0, 0);
    CGraphWindow& first = pView->m_Graph[0];
    EXPECT_EQ(2u, first.m_mapTrace.size()) << "one element: U1 and I1 only";
    EXPECT_TRUE(first.m_WaveData[2].empty());
    ASSERT_EQ(1002u, first.m_WaveData[1].size());

    // I1 moved to window 1 keeps its old samples in window 0, undrawn.
    Row().m_nWindow[1] = 1;
    pView->SendMessage(eMessage_UpdateData, 0, 0);
    EXPECT_EQ(0u, first.m_mapTrace.count(1));
    EXPECT_EQ(1002u, first.m_WaveData[1].size());
    EXPECT_EQ(1u, pView->m_Graph[1].m_mapTrace.count(1));
    // Switched off, it loses its samples in every window.
    Row().m_bOn[1] = 0;
    pView->SendMessage(eMessage_UpdateData, 0, 0);
    EXPECT_TRUE(first.m_WaveData[1].empty());
    EXPECT_TRUE(pView->m_Graph[1].m_WaveData[1].empty());
    EXPECT_FALSE(first.m_WaveData[0].empty());
    // A continuous start empties every window.
    pView->SendMessage(eMessage_NotifyMeasureStart, 0, 1);
    EXPECT_TRUE(first.m_WaveData[0].empty());
}

TEST(WaveformCsv, BytesOfWrittenChannelsShortRecordsAndSpecialValues)
{
    // U1 whole; I1 two samples; U2 not fetched; I2 whole with a no-data sample; no record of U3, I3.
    std::vector<CMeasureData> records = {samples(1002, 0.25f), samples(2, 1.5f, -1.0f), CMeasureData(),
                                         samples(1002, -0.5f)};
    records[3].m_vecValue[1] = 9.9e37f;
    EXPECT_EQ(ReadBytes(fixture(L"waveform.csv")), WaveformCsvText(records, 0x7));
    // Without element 2 only U1 and I1 are written; without records only the row numbers.
    const std::string one = WaveformCsvText(records, 0x1);
    EXPECT_EQ(0u, one.find("Waveform Data\r\nItem,U1,I1\r\n1,0.000000,-1.000000\r\n"));
    const std::string none = WaveformCsvText({}, 0x7);
    EXPECT_EQ(0u, none.find("Waveform Data\r\nItem\r\n1\r\n2\r\n"));
    EXPECT_NE(std::string::npos, none.find("\r\n1002\r\n"));
}

TEST_F(WaveViewTest, CsvThatCannotBeCreatedIsReported)
{
    CAssistantMeasureWave* pView = StartFake(1);
    ASSERT_NE(nullptr, pView);
    const CString strFolder = EmptyFolder(L"wavecsv");
    const CString strFile = strFolder + L"wave.csv";
    EXPECT_FALSE(pView->writeWaveCsv(strFile)) << "no wave cycle yet";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(strFile));

    Measure(0).m_vecWave = {samples(1002, 1.0f), samples(1002, 2.0f)};
    TakeBoxes();
    const CString strLogFolder = strFolder + L"log\\";
    CreateDirectoryW(strLogFolder, nullptr);
    ASSERT_TRUE(InitializeLog(eLogLevel_Error, strLogFolder));
    EXPECT_FALSE(pView->writeWaveCsv(strFolder + L"missing\\wave.csv"));
    // A file another program holds open for reading only can be read but not written.
    WriteBytes(strFile, "old");
    HANDLE hHeld = CreateFileW(strFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(pView->writeWaveCsv(strFile));
    CloseHandle(hHeld);
    const std::vector<RecordedBox> boxes = TakeBoxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(L"Specified folder does not exist.", boxes[0].strText);
    EXPECT_EQ(L"Specified file is read-only.", boxes[1].strText);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes[1].nType & MB_ICONMASK);
    TerminateLog();
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(strLogFolder + L"*.log", &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind);
    FindClose(hFind);
    const std::string log = ReadBytes(strLogFolder + found.cFileName);
    EXPECT_NE(std::string::npos,
              log.find("[CAssistantMeasureWave::saveWaveData]\t(Error      )\tError\tFile open error"))
        << log;

    EXPECT_TRUE(pView->writeWaveCsv(strFile));
    EXPECT_EQ(WaveformCsvText(Measure(0).m_vecWave, 0x1), ReadBytes(strFile));
    DeleteFolderTree(strFolder);
}

// A disk that fills up while the CSV is written (this test runs as graphs_full_disk, with a limit
// on the size of the files it writes): the user's file keeps its bytes, no temporary file stays,
// and the failure is reported as one of creating the file.
TEST_F(WaveViewTest, CsvOnAFullDiskLeavesTheOldFile)
{
    if (!std::getenv("VX_FILE_SIZE_LIMIT_KB"))
        GTEST_SKIP() << "runs as graphs_full_disk";
    CAssistantMeasureWave* pView = StartFake(1);
    ASSERT_NE(nullptr, pView);
    const CString strFolder = EmptyFolder(L"wavecsvfull");
    const CString strFile = strFolder + L"wave.csv";
    Measure(0).m_vecWave = {samples(1002, 1.0f), samples(1002, 2.0f)};
    ASSERT_GT(WaveformCsvText(Measure(0).m_vecWave, 0x1).size(), 16u * 1024) << "fits below the limit";
    WriteBytes(strFile, "the user's old file");
    TakeBoxes();
    EXPECT_FALSE(pView->writeWaveCsv(strFile));
    EXPECT_EQ("the user's old file", ReadBytes(strFile));
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(strFolder + L"*.tmp", &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hFind) << "left: " << ToAnsi(found.cFileName);
    if (hFind != INVALID_HANDLE_VALUE)
        FindClose(hFind);
    EXPECT_EQ(1u, TakeBoxes().size());
    DeleteFolderTree(strFolder);
}

// The waveform CSV as a user saves it: the frame's "Wave Data(CSV)..." command, offered once a
// wave cycle is there, asks for the file in the numeric view's save folder (a bare name lands there
// and takes the extension csv) and writes the CSV; a cancelled file dialog writes nothing.
TEST_F(WaveViewTest, CsvCommandAsksForTheFileAndCancelWritesNothing)
{
    CAssistantMeasureWave* pView = StartFake(1);
    ASSERT_NE(nullptr, pView);
    const CString strFolder = EmptyFolder(L"wavecsvdialog");
    Config().m_ViewSetting.m_strSavePath = strFolder.Left(strFolder.GetLength() - 1);
    const CString strFile = strFolder + L"wave.csv";
    EXPECT_FALSE(AfxIsCommandEnabled(m_pFrame, ID_SAVE_WAVE_CSV)) << "no wave cycle yet";
    Measure(0).m_vecWave = {samples(1002, 1.0f), samples(1002, 2.0f)};
    ASSERT_TRUE(AfxIsCommandEnabled(m_pFrame, ID_SAVE_WAVE_CSV));

    {
        FileDialogAnswer cancel;
        m_pFrame->SendMessage(WM_COMMAND, ID_SAVE_WAVE_CSV);
        EXPECT_EQ(1, cancel.Answered());
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(strFile));
    {
        FileDialogAnswer answer(L"wave");
        m_pFrame->SendMessage(WM_COMMAND, ID_SAVE_WAVE_CSV);
        EXPECT_EQ(1, answer.Answered());
    }
    EXPECT_EQ(WaveformCsvText(Measure(0).m_vecWave, 0x1), ReadBytes(strFile));
    EXPECT_TRUE(TakeBoxes().empty());
    DeleteFolderTree(strFolder);
}

TEST_F(WaveViewTest, StoredRecordRoundTripsAndKeepsOnlyPresentChannels)
{
    CAssistantMeasureWave* pView = StartFake(3);
    ASSERT_NE(nullptr, pView);
    Row().m_bAutoRange = 1;
    Row().m_nWindows = 2;
    Row().m_nGraticule = 0;
    Row().m_bYScale = 1;
    std::string expected = Bytes(1) + Bytes(2) + Bytes(0) + Bytes(1);
    for (int k = 0; k < WAVE_CHANNEL_COUNT; ++k)
    {
        Row().m_bOn[k] = k % 2;
        Row().m_dUpper[k] = 100.0 + k;
        Row().m_dLower[k] = -50.0 - k;
        Row().m_fPosition[k] = 2.5f * static_cast<float>(k);
        Row().m_nColor[k] = 0x102030 + k;
        Row().m_nWindow[k] = k % 3;
        Row().m_fVZoom[k] = 0.5f * static_cast<float>(k + 1);
        expected += Bytes(k % 2) + Bytes(100.0 + k) + Bytes(-50.0 - k) + Bytes(2.5f * static_cast<float>(k)) +
                    Bytes(0x102030 + k) + Bytes(k % 3) + Bytes(0.5f * static_cast<float>(k + 1));
    }
    const std::string stored = StoreRecord(pView);
    ASSERT_EQ(232u, stored.size());
    EXPECT_EQ(expected, stored);
    Row() = WaveSetting();
    LoadRecord(pView, stored);
    EXPECT_EQ(stored, StoreRecord(pView));

    // On a one-element instrument the other channels are stored off and never loaded.
    m_pDriver->m_nElements = 1;
    const std::string one = StoreRecord(pView);
    EXPECT_EQ(Bytes(0), one.substr(16 + 36 * 3, 4)) << "I2 stored off";
    EXPECT_EQ(0, Row().m_bOn[3]);
    std::string bad = stored;
    bad.replace(4, 4, Bytes(-1));
    LoadRecord(pView, bad);
    EXPECT_EQ(0, Row().m_nWindows) << "no division by a window count of 0";
    EXPECT_EQ(0, Row().m_bOn[3]) << "I2's block read past";
    EXPECT_EQ(1, Row().m_bOn[1]);
    EXPECT_EQ(0, Row().m_nWindow[1]);
    EXPECT_FALSE(pView->m_Graph[1].IsWindowVisible());
}

TEST_F(WaveViewTest, LiveWaveformsSetupAndCsvOfASimulatedInstrument)
{
    StartWithSimulator(L"VQ51", 1);
    CAssistantMeasureWave* pView = Wave();
    ASSERT_NE(nullptr, pView);
    ASSERT_GT(Row().m_nObserve, 0) << "read from the instrument at the start";
    Row().m_bOn[0] = Row().m_bOn[1] = 1;
    Row().m_nWindows = 1;
    Row().m_nWindow[0] = 0;
    Row().m_nWindow[1] = 1;
    Row().m_bAutoRange = 1;
    pView->SendMessage(eMessage_ApplySetup, 0, 0);
    ASSERT_TRUE(MeasureUntil([&] { return !pView->m_Graph[1].m_WaveData[1].empty(); }));
    ASSERT_GE(Measure(0).m_vecWave.size(), 2u);
    pView->SendMessage(eMessage_UpdateData, 0, 0);  // the stop handed over one more cycle
    EXPECT_EQ(Measure(0).m_vecWave[0].m_vecValue, pView->m_Graph[0].m_WaveData[0]);
    EXPECT_EQ(Measure(0).m_vecWave[1].m_vecValue, pView->m_Graph[1].m_WaveData[1]);
    EXPECT_GE(pView->m_Graph[1].m_WaveData[1].size(), 1002u);
    ScreenshotView(pView, L"wave_view_vq51.bmp");

    const CString strFile = BesideTest(L"live_wave.csv");
    ASSERT_TRUE(pView->writeWaveCsv(strFile));
    const std::string csv = ReadBytes(strFile);
    EXPECT_EQ(0u, csv.find("Waveform Data\r\nItem,U1,I1\r\n1,"));
    EXPECT_EQ(1004, std::count(csv.begin(), csv.end(), '\n'));
    DeleteFileW(strFile);

    // Cancel after Apply: the row and the instrument's observation time as they were.
    const int nObserve = Row().m_nObserve;
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        ChooseDialogEntry(dlg, IDC_COMBO_WINDOWS, 0);
        CWnd* pEdit = dlg.GetDlgItem(IDC_EDIT_OBSERVE);
        ASSERT_NE(nullptr, pEdit);
        pEdit->SetWindowText(L"200");
        PumpMessages();
        ClickDialogButton(dlg, IDC_SETUP_APPLY);
        EXPECT_EQ(0, Row().m_nWindows);
        EXPECT_FALSE(pView->m_Graph[1].IsWindowVisible()) << "the view took the Apply over";
        ClickDialogButton(dlg, IDCANCEL);
    }));
    EXPECT_EQ(1, Row().m_nWindows);
    EXPECT_TRUE(pView->m_Graph[1].IsWindowVisible());
    EXPECT_EQ(nObserve, Row().m_nObserve) << "sent back to the instrument and read again";
    EXPECT_EQ(0, Row().m_bChanged);

    // OK: taken over after the dialog; the instrument holds the new time.
    ASSERT_TRUE(RunSetupDialog(pView, [&](CWnd& dlg) {
        dlg.GetDlgItem(IDC_EDIT_OBSERVE)->SetWindowText(L"200");
        PumpMessages();
        ClickDialogButton(dlg, IDOK);
    }));
    EXPECT_EQ(200, Row().m_nObserve);
    EXPECT_EQ(0, Row().m_bChanged);
}
