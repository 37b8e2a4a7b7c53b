// The measurement archive written through the hand-over: its bytes against a fixture, the
// settings copy beside it, names of runs in the same second, the close on every path that ends a
// recording (stop, destruction, a changed setting), and the failures of the open and the writes.
#include <cstring>

#include "MeasureFixture.h"
#include "core/PrivateMessages.h"
#include "core/SharedLocks.h"
#include "drivers/StubDrivers.h"
#include "measure/MeasureFile.h"
#include "tests/support/FileBytes.h"

namespace
{

class MeasureFileTest : public MeasureFixture
{
protected:
    void QueuePrime(CMeasure& measure, const std::vector<float>& values)
    {
        CSingleLock lock(&g_csMeasureQueue, TRUE);
        measure.addPrimeData(SYSTEMTIME{}, values, 0, 0, 0, 0, 0, 0, 0, 0);
    }

    // Reading n holds nValues copies of n. All readings are queued first and handed over by one
    // call; with an archive open, each becomes a record of 12 + 4 * nValues bytes.
    void HandOverReadings(CMeasure& measure, int nCount, size_t nValues)
    {
        for (int n = 0; n < nCount; ++n)
            QueuePrime(measure, std::vector<float>(nValues, static_cast<float>(n)));
        measure.updateData(eMessage_ThreadUpdateNumeric);
    }

    // Cuts at the last dot, so the settings copy is found by adding its own extension to the stem.
    static CString Stem(const CString& strPath) { return strPath.Left(strPath.ReverseFind(L'.')); }
};

TEST_F(MeasureFileTest, RecordsAreWrittenInTheArchiveLayout)
{
    AddDriver<CEqStub>(0);  // the settings copy beside the archive holds slot 0's instrument
    CMeasure& measure = m_measures[0];
    // This value comes back as the word of both numeric records, while a wave record carries its
    // trace number there.
    measure.m_nItemGroups = 0x1F1F;
    measure.OpenDataFile();
    ASSERT_FALSE(measure.m_strDataFile.IsEmpty());
    const CString strFile = measure.m_strDataFile;
    QueuePrime(measure, {1.5f, -2.25f, 9.91e37f, 0.0f});
    QueuePrime(measure, {100.0f, 200.0f, 300.0f});
    measure.updateData(eMessage_ThreadUpdateNumeric);
    {
        // The inner block releases the queue lock before the hand-over below.
        CSingleLock lock(&g_csMeasureQueue, TRUE);
        measure.addWaveData(SYSTEMTIME{}, {0.5f, -0.5f, 1.0f}, 0);
    }
    measure.updateData(eMessage_ThreadUpdateWave);
    // The stop closes the archive; until then part of the records may exist only in its buffer,
    // and the byte comparison would fail.
    EXPECT_TRUE(measure.StopMeasure(eMeasureMode_Stop));

    EXPECT_EQ(ReadBytes(strFile), ReadBytes(VX_MEASURE_FIXTURES L"small_run.fdt"));
    EXPECT_NE(GetFileAttributesW(Stem(strFile) + L".ini"), INVALID_FILE_ATTRIBUTES);

    struct Expected
    {
        UINT nTag;
        UINT nWord;
        std::vector<float> values;
    };
    // One wave cycle yields six records, so two readings and one trace make eight. Traces without
    // data are written with no values, and the no-data mark is stored unchanged.
    const Expected expected[] = {
        {MEASURE_FILE_NUMERIC_TAG, 0x1F1F, {1.5f, -2.25f, 9.91e37f, 0.0f}},
        {MEASURE_FILE_NUMERIC_TAG, 0x1F1F, {100.0f, 200.0f, 300.0f}},
        {MEASURE_FILE_WAVE_TAG, 0, {0.5f, -0.5f, 1.0f}},
        {MEASURE_FILE_WAVE_TAG, 1, {}}, {MEASURE_FILE_WAVE_TAG, 2, {}}, {MEASURE_FILE_WAVE_TAG, 3, {}},
        {MEASURE_FILE_WAVE_TAG, 4, {}}, {MEASURE_FILE_WAVE_TAG, 5, {}},
    };
    std::vector<MeasureFileRecord> records;
    ASSERT_TRUE(ReadMeasureFile(strFile, records));
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].m_nTag, expected[i].nTag);
        EXPECT_EQ(records[i].m_nWord, expected[i].nWord);
        EXPECT_EQ(records[i].m_vecValue, expected[i].values);
    }
}

TEST_F(MeasureFileTest, ReaderPassesOverStrayWordsAndStopsAtACutRecord)
{
    std::string bytes = "\x01\x02\x03\x04";
    bytes += ReadBytes(VX_MEASURE_FIXTURES L"small_run.fdt");
    // The explicit length is needed because the literal contains zero bytes, at the first of which
    // the string would otherwise end. Fourteen bytes are a 12-byte header and too little for even
    // one float.
    bytes += std::string("\x11\x11\x11\x11\x1f\x00\x00\x00\x02\x00\x00\x00\x00\x00", 14);
    const CString strPath = m_strDataFolder + L"\\cut.fdt";
    WriteBytes(strPath, bytes);
    std::vector<MeasureFileRecord> records;
    ASSERT_TRUE(ReadMeasureFile(strPath, records));
    // Only the eight whole records count, and a cut end is not reported as a failure.
    EXPECT_EQ(records.size(), 8u);
    EXPECT_FALSE(ReadMeasureFile(m_strDataFolder + L"\\missing.fdt", records));
    // The list still held eight records from the read before, so this shows that a failed read
    // empties it.
    EXPECT_TRUE(records.empty());
}

TEST_F(MeasureFileTest, EveryEndOfARecordingFlushesAndClosesTheArchive)
{
    struct Case
    {
        const char* name;
        // The pointer is passed by reference so that a case can delete the object and leave null
        // behind for the checks that follow.
        std::function<void(CConfigData&, CMeasure*&)> end;
    };
    const Case cases[] = {
        {"the object is destroyed", [](CConfigData&, CMeasure*& p) {
             delete p;
             p = nullptr;
         }},
        {"the setting was turned off before the close", [](CConfigData& config, CMeasure*& p) {
             // The close has to go by the open archive and not by the setting, or the buffered
             // records would be lost.
             config.m_bCreateBinary = 0;
             p->CloseDataFile();
         }},
        {"a stop of another mode", [](CConfigData&, CMeasure*& p) { p->StopMeasure(eMeasureMode_Idle); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The configuration outlives a case, and one of them turns the setting off.
        Config().m_bCreateBinary = 1;
        CMeasure* pMeasure = new CMeasure;
        pMeasure->OpenDataFile();
        const CString strFile = pMeasure->m_strDataFile;
        ASSERT_FALSE(strFile.IsEmpty());
        HandOverReadings(*pMeasure, 10, 50);  // 10 x 212 bytes: still in the archive's buffer
        c.end(Config(), pMeasure);
        // After the destruction case there is no object left to look at; only the file can show
        // that the data was written.
        if (pMeasure)
        {
            EXPECT_EQ(pMeasure->m_pArchive, nullptr);
            EXPECT_EQ(pMeasure->m_File.m_hFile, INVALID_HANDLE_VALUE);
        }
        // 10 records of 212 bytes make 2120. They were still buffered before the end, so the full
        // size proves the flush.
        EXPECT_EQ(ReadBytes(strFile).size(), 10u * (12 + 4 * 50));
        delete pMeasure;
        DeleteFileW(strFile);
        DeleteFileW(Stem(strFile) + L".ini");
    }
}

TEST_F(MeasureFileTest, AnIntegrationStopLeavesTheRunRecording)
{
    CMeasure& measure = m_measures[0];
    // The mode is set directly, so the run counts as continuous without an instrument or a
    // measuring thread.
    measure.m_nMode = eMeasureMode_Continuous;
    measure.OpenDataFile();
    ASSERT_NE(measure.m_pArchive, nullptr);
    EXPECT_FALSE(measure.StopMeasure(eMeasureMode_IntegStop));  // no instrument in the slot
    EXPECT_NE(measure.m_pArchive, nullptr);
    const CString strFile = measure.m_strDataFile;
    HandOverReadings(measure, 2, 3);
    measure.CloseDataFile();
    // Both readings were handed over after the integration stop, and 2 records of 24 bytes show
    // that they were still recorded.
    EXPECT_EQ(ReadBytes(strFile).size(), 2u * (12 + 4 * 3));
}

TEST_F(MeasureFileTest, RunsOfTheSameSecondGetNamesOfTheirOwn)
{
    // The names the next seconds would take are held already, as by runs a moment ago.
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    std::vector<CString> held;
    // Three names are held, for the current second and the next two, so the open below meets a
    // held name even if the clock moves on meanwhile.
    for (int s = 0; s < 3; ++s)
    {
        ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
        // A FILETIME counts units of 100 ns, so 10,000,000 make one second. Adding in 64 bits
        // carries into the next minute, hour or day without special cases.
        t.QuadPart += 10000000ULL * s;
        const FILETIME later{t.LowPart, t.HighPart};
        SYSTEMTIME st;
        FileTimeToSystemTime(&later, &st);
        CString strStem;
        strStem.Format(L"%s\\%04d%02d%02d%02d%02d%02d", m_strDataFolder.GetString(), st.wYear, st.wMonth, st.wDay,
                       st.wHour, st.wMinute, st.wSecond);
        WriteBytes(strStem + L".fdt", "held");
        held.push_back(strStem);
    }
    AddDriver<CEqStub>(0);  // the settings copy beside the archive holds slot 0's instrument
    CMeasure& measure = m_measures[0];
    measure.OpenDataFile();
    const CString strFile = measure.m_strDataFile;
    measure.CloseDataFile();
    const CString strStem = Stem(strFile);
    // The first run that finds its name held gets the suffix _2. The held file must keep its
    // content, and the settings copy must take the same suffix as the archive.
    EXPECT_EQ(strStem.Right(2), L"_2");
    EXPECT_EQ(ReadBytes(strStem.Left(strStem.GetLength() - 2) + L".fdt"), "held");
    EXPECT_NE(GetFileAttributesW(strStem + L".ini"), INVALID_FILE_ATTRIBUTES);

    // The next run of that second takes the next suffix.
    measure.OpenDataFile();
    const CString strNext = measure.m_strDataFile;
    measure.CloseDataFile();
    // Only a difference is required, since the second run may already fall into a later second.
    EXPECT_NE(strNext, strFile);
    // Three held files and two runs.
    EXPECT_EQ(DataFiles(L"*.fdt").size(), 5u);
}

TEST_F(MeasureFileTest, AnArchiveThatCannotBeOpenedIsLoggedAndReported)
{
    // The folder does not exist, so creating the file in it fails.
    Config().m_strDataPath = m_strDataFolder + L"\\missing";
    CMeasure& measure = m_measures[0];
    measure.OpenDataFile();
    EXPECT_EQ(measure.m_pArchive, nullptr);
    EXPECT_TRUE(measure.m_strDataFile.IsEmpty());
    // A failed open does not turn off the user's setting, so a later run tries again.
    EXPECT_EQ(Config().m_bCreateBinary, 1);
    EXPECT_TRUE(LogHas("[CMeasure::OpenDataFile]\t(Error      )\tError\t"));
    // The notice arrives as a message, so messages must be pumped before it can be seen.
    ASSERT_TRUE(Pump([&] { return !Taken(eMessage_DataFileError).empty(); }, 2000));
    HandOverReadings(measure, 1, 3);
    EXPECT_EQ(measure.m_dqHistory.size(), 1u);
}

// The disk fills during a run: the write fails on the user-interface thread with the data locks
// held. The archive is given up, the user told, and the readings still reach the views.
TEST_F(MeasureFileTest, AFullDiskEndsTheRecordingButNotTheRun)
{
    CMeasure& measure = m_measures[0];
    measure.OpenDataFile();
    ASSERT_NE(measure.m_pArchive, nullptr);
    // Under Wine, drive Z: is by default the Unix root, so this opens /dev/full, where every write
    // fails for lack of space.
    const HANDLE hFull = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hFull, INVALID_HANDLE_VALUE);
    // The real file's handle is closed before it is replaced, or it would leak. From here on
    // m_File owns the new handle.
    CloseHandle(measure.m_File.m_hFile);
    measure.m_File.m_hFile = hFull;

    // 30 records of 412 bytes are 12360 bytes, so the buffer has to be written out during the
    // hand-over and the failure occurs there, not at the close.
    HandOverReadings(measure, 30, 100);  // more than the archive's buffer
    EXPECT_EQ(measure.m_pArchive, nullptr);
    EXPECT_EQ(measure.m_File.m_hFile, INVALID_HANDLE_VALUE);
    EXPECT_EQ(measure.m_dqHistory.size(), 30u);
    EXPECT_TRUE(LogHas("[CMeasure::WriteNumericRecord]\t(Error      )\tError\t"));
    ASSERT_TRUE(Pump([&] { return !Taken(eMessage_DataFileError).empty(); }, 2000));

    // With the archive given up, further readings only reach the history, and the stop still
    // succeeds.
    HandOverReadings(measure, 5, 100);
    EXPECT_EQ(measure.m_dqHistory.size(), 35u);
    EXPECT_TRUE(measure.StopMeasure(eMeasureMode_Stop));
}

TEST_F(MeasureFileTest, RecordingOffCreatesNothing)
{
    Config().m_bCreateBinary = 0;
    CMeasure& measure = m_measures[0];
    measure.OpenDataFile();
    HandOverReadings(measure, 3, 3);
    // A close without an open archive must be harmless.
    measure.CloseDataFile();
    EXPECT_EQ(measure.m_pArchive, nullptr);
    // The pattern covers every file, so a settings copy without its archive would be noticed too.
    EXPECT_TRUE(DataFiles(L"*").empty());
}

}  // namespace
