// The numeric view's CSV files with instruments in memory and readings put into the measurement
// objects: the start check and its questions, the pieces of a run, automatic rows at every update
// or a custom interval, manual rows with their comment; files compared byte for byte.
#include <windows.h>

#include "core/PrivateMessages.h"
#include "framework/Controls.h"
#include "measure/Measure.h"
#include "resources/pages/NumericResource.h"
#include "tests/numeric/NumericFixture.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"

namespace
{

// A test calls Open, then StartMeasuring, then Update once for each reading, and compares File
// with Expected. Settings changed after Open need loadSetting where the view keeps its own copy of
// them.
class NumericSaveTest : public NumericFixture
{
protected:
    // Two instruments with two items each (U of element 1 on instrument 1, I on instrument 2),
    // saving into a folder of the test under the name DEFAULT.
    void Open(int nSaving, int nLineCount)
    {
        m_strFolder = Folder(L"numeric_csv");
        ViewSetting& row = Row();
        row.m_nItems = 0;
        row.m_nAutoSaving = nSaving;
        row.m_nSaveTiming = 0;
        row.m_nSaveInterval = 2;
        row.m_nStopTimer = 0;
        row.m_nLineCount = nLineCount;
        row.m_bAutoNaming = FALSE;
        row.m_strFileName = L"DEFAULT";
        row.m_strSavePath = m_strFolder;
        OpenWithMemory(2);
        for (int s = 0; s < 2; ++s)
        {
            Memory(s)->m_Numeric.m_nNormNum = 2;
            Memory(s)->PutItem(0, s == 0 ? 0 : 7, 0, 0);
            // Instrument 1's second item is U(k) of order 1, but list row 2 is mapped to
            // instrument 2 below. The saved second column must therefore come from instrument 2
            // and not from this item.
            Memory(s)->PutItem(1, s == 0 ? 35 : 7, 0, 1);
        }
        // Row 1 keeps the default slot 0; index 1, the second row, is served by slot 1.
        Config().m_mapNumericItemEquipment[1] = 1;
        View()->updateList(-1);
    }
    LRESULT StartMeasuring() { return View()->SendMessage(eMessage_NotifyMeasureStart, 0, 1); }
    // Reading n (from 1) of both instruments, then the frame's update notice.
    void Update(int n, int nElapsedMs)
    {
        // The third field of SYSTEMTIME is the day of the week, so n = 1 gives 5 March 2024,
        // 07:08:01.010. Fixed times keep the files comparable byte for byte.
        const SYSTEMTIME time = {2024, 3, 2, 5, 7, 8, static_cast<WORD>(n), static_cast<WORD>(10 * n)};
        for (int s = 0; s < 2; ++s)
        {
            PutReading(s, 300, time, n - 1);
            // Index 42 is item 1 as PutReading lays it out, so row 1 reads 1234.5 and then 2469.0.
            // Row 2 reads index 43, which holds 44.0 at each update.
            m_pFrame->m_Measure[s].m_dqHistory.back().m_vecValue[42] = 1234.5f * static_cast<float>(n);
        }
        m_pFrame->m_Measure[0].m_vecMinMax.assign(200, {1.0f, 0.5f});
        View()->SendMessage(eMessage_UpdateData, static_cast<WPARAM>(nElapsedMs), n);
    }
    std::string File(LPCWSTR pszName) { return ReadBytes(m_strFolder + L"\\" + pszName); }
    std::string Expected(LPCWSTR pszName) { return ReadBytes(CString(VX_NUMERIC_FIXTURES) + pszName); }

    CString m_strFolder;
};

TEST_F(NumericSaveTest, ThreeRowsAFileMakeNumberedPieces)
{
    Open(eNumericSaving_Auto, 3);
    ASSERT_EQ(1, StartMeasuring());
    EXPECT_EQ(Expected(L"header.csv"), File(L"DEFAULT.CSV")) << "the header at the start";
    for (int n = 1; n <= 3; ++n)
        Update(n, 1000 * n);
    EXPECT_EQ(Expected(L"rows_1_3.csv"), File(L"DEFAULT.CSV"));
    // The full file keeps its plain name until a fourth row arrives. It then becomes _0001 and the
    // row opens _0002; seven rows at three a file give pieces of 3, 3 and 1.
    for (int n = 4; n <= 7; ++n)
        Update(n, 1000 * n);
    EXPECT_EQ("", File(L"DEFAULT.CSV"));
    EXPECT_EQ(Expected(L"rows_1_3.csv"), File(L"DEFAULT_0001.CSV"));
    EXPECT_EQ(Expected(L"rows_4_6.csv"), File(L"DEFAULT_0002.CSV"));
    EXPECT_EQ(Expected(L"rows_7.csv"), File(L"DEFAULT_0003.CSV"));
}

TEST_F(NumericSaveTest, OneRowAFileMovesTheFirstFileAtTheSecondRow)
{
    Open(eNumericSaving_Auto, 1);
    ASSERT_EQ(1, StartMeasuring());
    Update(1, 1000);
    EXPECT_EQ(Expected(L"row_1.csv"), File(L"DEFAULT.CSV"));
    // With a limit of one, this second row already triggers the move to _0001, and the third goes
    // straight to _0003.
    Update(2, 2000);
    Update(3, 3000);
    EXPECT_EQ("", File(L"DEFAULT.CSV"));
    EXPECT_EQ(Expected(L"row_1.csv"), File(L"DEFAULT_0001.CSV"));
    EXPECT_EQ(Expected(L"row_2.csv"), File(L"DEFAULT_0002.CSV"));
    EXPECT_EQ(Expected(L"row_3.csv"), File(L"DEFAULT_0003.CSV"));
}

TEST_F(NumericSaveTest, ACustomIntervalWritesAtTheFirstUpdateOfEachInterval)
{
    Open(eNumericSaving_Auto, 100000);
    Row().m_nSaveTiming = NUMERIC_INTERVAL_CUSTOM;
    Row().m_nSaveInterval = 10;
    // The view was opened with the earlier timing, so it has to take the changed row in before the
    // run starts.
    View()->loadSetting();
    ASSERT_EQ(1, StartMeasuring());
    // Updates at 4 and 8 s lie in the first interval and write nothing. 12 s is the first past 10,
    // 16 s falls in the same interval, 20 s opens the next, and 32 s is the first past 30.
    for (int n = 1; n <= 8; ++n)
        Update(n, 4000 * n);  // 4 s .. 32 s: rows at 12, 20 and 32 s
    EXPECT_EQ(Expected(L"interval_10s.csv"), File(L"DEFAULT.CSV"));
    EXPECT_EQ(3, View()->m_nStoreNo);
    EXPECT_EQ(L"3", WindowText(View()->GetDlgItem(IDC_NUMERIC_STORE_NO)));
}

TEST_F(NumericSaveTest, AStopTimerEndsTheAutomaticRows)
{
    Open(eNumericSaving_Auto, 100000);
    Row().m_nStopTimer = 10;
    View()->loadSetting();
    ASSERT_EQ(1, StartMeasuring());
    // The stop time is 10 s, so the third update lies beyond it. The seconds field must then read
    // 0, neither the 10 that was set nor a negative rest.
    for (int n = 1; n <= 3; ++n)
        Update(n, 4000 * n);  // 4 s, 8 s, then 12 s: past the stop time
    EXPECT_EQ(Expected(L"stop_timer.csv"), File(L"DEFAULT.CSV"));
    EXPECT_EQ(L"0", WindowText(View()->GetDlgItem(IDC_NUMERIC_STOP_SECOND)));
}

TEST_F(NumericSaveTest, ExecWritesAManualRowWithTheCommentQuotedOnlyWhenItMustBe)
{
    Open(eNumericSaving_Manual, 100000);
    ASSERT_EQ(1, StartMeasuring());
    Update(1, 1000);
    Update(2, 2000);
    // A comma and a quote mark are the characters that force quoting in CSV; the plain comment has
    // neither. Three rows come out of two updates, so Exec counts by click and may repeat a
    // reading.
    for (LPCWSTR pszComment : {L"plain", L"volts, amperes", L"a \"quoted\" word"})
    {
        View()->GetDlgItem(IDC_NUMERIC_COMMENT)->SetWindowText(pszComment);
        View()->OnBnClickedButtonExec();
    }
    EXPECT_EQ(Expected(L"manual.csv"), File(L"DEFAULT.CSV"));
    EXPECT_EQ(L"3", WindowText(View()->GetDlgItem(IDC_NUMERIC_STORE_NO)));
    CWnd* pFrameWnd = View()->GetParentFrame();
    pFrameWnd->ShowWindow(SW_MAXIMIZE);
    PumpMessages();
    Sleep(300);
    PumpMessages();
    EXPECT_TRUE(SaveScreenshot(pFrameWnd->GetSafeHwnd(), L"numeric_manual_saving.bmp"));
}

TEST_F(NumericSaveTest, AutoNamingNamesTheFileByTheStartTime)
{
    Open(eNumericSaving_Auto, 100000);
    Row().m_bAutoNaming = TRUE;
    ASSERT_EQ(1, StartMeasuring());
    // The expected name is built from the view's own start time, since the clock may tick between
    // the start and the check. A start on 5 March 2024 at 07:08:09 gives Auto_20240305070809.CSV.
    const SYSTEMTIME& t = View()->m_tmStart;
    CString strName;
    strName.Format(L"Auto_%04d%02d%02d%02d%02d%02d.CSV", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    EXPECT_STREQ((m_strFolder + L"\\" + strName).GetString(), View()->m_strFilePath.GetString());
    EXPECT_EQ(Expected(L"header.csv"), File(strName));
}

TEST_F(NumericSaveTest, TheStartAsksOrRefusesBeforeAFileIsMade)
{
    Open(eNumericSaving_Auto, 100000);
    // A stop time not above the instrument's update rate (5 s).
    Memory(0)->m_Setup.m_nUpdateRate = 5;
    View()->initializeEquipment();
    // Equal to the update rate of 5 s, which is the edge case: it must still be asked about, and
    // No ends the start with 0 before a file exists.
    Row().m_nStopTimer = 5;
    View()->loadSetting();
    m_pBoxes->m_nAnswer = IDNO;
    EXPECT_EQ(0, StartMeasuring());
    std::vector<RecordedBox> boxes = TakeBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].strText.find(L"Update time is less than the stop time."));
    EXPECT_EQ("", File(L"DEFAULT.CSV"));
    // Without this the stop time question would come up again and add a box to each case below.
    Row().m_nStopTimer = 0;
    View()->loadSetting();

    // A file whose name begins with the name: asked; No keeps it.
    WriteBytes(m_strFolder + L"\\default_old.csv", "old");
    // The existing file is in lower case and longer than DEFAULT, so the match ignores case and
    // looks at the beginning of the name.
    EXPECT_EQ(0, StartMeasuring());
    boxes = TakeBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"There is already this file.\nDo you overwrite?", boxes[0].strText);
    EXPECT_EQ("old", File(L"default_old.csv"));

    // A file of the name that another program holds open for reading only.
    m_pBoxes->m_nAnswer = IDYES;
    WriteBytes(m_strFolder + L"\\DEFAULT.CSV", "kept");
    // Sharing for reading alone makes an open for writing fail. Yes to the overwrite question gets
    // the start as far as that failure, hence two boxes, the refusal second.
    const HANDLE hHeld = CreateFileW(m_strFolder + L"\\DEFAULT.CSV", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_EQ(0, StartMeasuring());
    CloseHandle(hHeld);
    boxes = TakeBoxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(L"Specified file is read-only.", boxes[1].strText);
    EXPECT_EQ("kept", File(L"DEFAULT.CSV"));

    // A folder that does not exist.
    Row().m_strSavePath = m_strFolder + L"\\missing";
    // One box is expected: the missing folder ends the start before an overwrite question.
    EXPECT_EQ(0, StartMeasuring());
    boxes = TakeBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Specified folder does not exist.", boxes[0].strText);
}

TEST_F(NumericSaveTest, ARowThatCannotBeWrittenIsLoggedAndTheRunGoesOn)
{
    Open(eNumericSaving_Auto, 100000);
    ASSERT_EQ(1, StartMeasuring());
    Update(1, 1000);
    // Another program holds the file open without sharing it.
    const HANDLE hLocked = CreateFileW(m_strFolder + L"\\DEFAULT.CSV", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLocked);
    // The lock above could be taken because the view holds no handle between rows. It makes this
    // row's open fail; the row is dropped without a box and is not written later, while the next
    // one succeeds once the handle is closed.
    Update(2, 2000);
    CloseHandle(hLocked);
    Update(3, 3000);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Expected(L"rows_1_3_without_2.csv"), File(L"DEFAULT.CSV"));
}

} // namespace
