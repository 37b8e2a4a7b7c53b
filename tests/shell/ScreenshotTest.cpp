// Screenshots: the bitmap file writer on a tiny picture, the files' names, failed writes, and the
// frame's captures of a view (maximised while captured, put back afterwards) and of the frame.
#include <string>
#include <vector>

#include "framework/DC.h"
#include "resources/resource.h"
#include "shell/ImageTool.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FileBytes.h"

namespace
{
// The screenshots in a folder, by name.
std::vector<std::wstring> screenshotsIn(const CString& strFolder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(strFolder + L"\\Screen_*.bmp", &found);
    // No match also ends here, and this value must not reach FindClose.
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return names;
}

void deleteScreenshots(const CString& strFolder)
{
    // The names are collected first, so no search is open on the folder while its files are
    // deleted.
    for (const std::wstring& name : screenshotsIn(strFolder))
        DeleteFileW(strFolder + L"\\" + name.c_str());
}

// Width and height of a BMP file's picture; 0, 0 when it is none.
CSize bitmapFileSize(const std::string& bytes)
{
    // The length is checked before anything is read, so both headers are known to be there when
    // pInfo points at the second.
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || bytes.compare(0, 2, "BM") != 0)
        return CSize(0, 0);
    const auto* pInfo = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + sizeof(BITMAPFILEHEADER));
    return CSize(pInfo->biWidth, pInfo->biHeight);
}

// A 3 x 2 picture of 32-bit pixels: red, green, blue over white, black, grey; some carry alpha
// values, as icons drawn on the screen leave them.
void makeTinyBitmap(CBitmap& bitmap)
{
    const DWORD pixels[] = {0xFFFF0000, 0x0000FF00, 0x800000FF, 0x00FFFFFF, 0xFF000000, 0x00808080};
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 32, pixels));
}

// Runs the application with a data folder that holds no screenshots at the start, so a test can
// count exactly the files it made itself.
class ScreenshotTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Start();
        // The path can be read only after Start, which creates the application object.
        m_strData = m_pApp->m_ConfigData.m_strDataPath;
        CreateDirectoryW(m_strData, nullptr);
        deleteScreenshots(m_strData);
    }
    void TearDown() override
    {
        deleteScreenshots(m_strData);
        FrameFixture::TearDown();
    }

    // Messages flow until the armed capture has been taken (it waits a second).
    void WaitForCapture()
    {
        const DWORD dwEnd = GetTickCount() + 5000;
        // A target handle that is not null marks a capture still pending. After five seconds the
        // loop gives up without failing; the caller's own checks on the files then show that no
        // capture came.
        while (m_pFrame->m_hSaveScreenTarget && GetTickCount() < dwEnd)
        {
            PumpMessages();
            Sleep(20);
        }
        PumpMessages();
    }

    CString m_strData;
};
}

TEST(ImageToolTest, TheWriterMatchesTheTinyFixture)
{
    CImageTool tool;
    CBitmap bitmap;
    makeTinyBitmap(bitmap);
    HANDLE hDIB = tool.DDBToDIB(bitmap, BI_RGB, nullptr);
    ASSERT_NE(nullptr, hDIB);
    const CString strPath = BesideTest(L"tiny_3x2.bmp");
    EXPECT_TRUE(tool.WriteDIB(strPath, hDIB));
    // WriteDIB leaves the memory block to the caller, so the test frees it.
    GlobalFree(hDIB);
    // File size: the header, the info header and the image, not the memory block's size.
    EXPECT_EQ(ReadBytes(CString(VX_SHELL_FIXTURES) + L"screen_3x2.bmp"), ReadBytes(strPath));
    DeleteFileW(strPath);
}

TEST(ImageToolTest, AWriteThatFailsIsReportedAndWritesNothing)
{
    CImageTool tool;
    CBitmap bitmap;
    makeTinyBitmap(bitmap);
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    const CString strNoFolder = BesideTest(L"no such folder\\shot.bmp");
    EXPECT_FALSE(tool.SaveBitmap(pDesktop, bitmap, strNoFolder));
    // The file name alone has 260 + 4 characters, more than a path of MAX_PATH can hold.
    const CString strLong = BesideTest(CString(L'x', MAX_PATH) + L".bmp");
    EXPECT_FALSE(tool.SaveBitmap(pDesktop, bitmap, strLong));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(strLong));
    EXPECT_FALSE(tool.SaveBitmap(nullptr, bitmap, BesideTest(L"no_window.bmp")));

    // The same window and bitmap succeed with a good path, which ties the first two failures above
    // to their paths.
    const CString strGood = BesideTest(L"tiny_saved.bmp");
    EXPECT_TRUE(tool.SaveBitmap(pDesktop, bitmap, strGood));
    EXPECT_EQ(CSize(3, 2), bitmapFileSize(ReadBytes(strGood)));
    DeleteFileW(strGood);
}

TEST(ImageToolTest, FileNamesCarryThePrefixTheViewAndTheTime)
{
    SYSTEMTIME time = {};
    time.wYear = 2024;
    time.wMonth = 1;
    time.wDay = 31;
    time.wHour = 14;
    time.wMinute = 25;
    time.wSecond = 1;
    // Single digits are padded with a zero: month 1 becomes 01 and second 1 becomes 01, giving
    // 20240131 and 142501.
    EXPECT_EQ(std::wstring(L"D:\\data\\Screen_Trend_20240131142501.bmp"),
              ScreenshotPath(L"D:\\data", eMeasureViewKind_Trend, time).GetString());
    EXPECT_EQ(std::wstring(L"D:\\data\\Screen_All_20240131142501.bmp"),
              ScreenshotPath(L"D:\\data", eMeasureViewKind_All, time).GetString());
    // A kind without a name in the scheme gives an empty path, not a file name with a gap.
    EXPECT_TRUE(ScreenshotPath(L"D:\\data", 7, time).IsEmpty());
}

TEST_F(ScreenshotTest, AViewIsCapturedMaximisedAndPutBack)
{
    AddInstrument(0, eEquipmentKind_VQ51, true);
    ShowStep(eAssistStep_Measure);
    // Tiling gives the view an ordinary, not maximised, rectangle that can be compared after the
    // capture.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    Idle();
    CWnd* pTrend = m_pFrame->measureViewFrame(eMeasureViewKind_Trend);
    ASSERT_NE(nullptr, pTrend);
    CRect rcBefore;
    pTrend->GetWindowRect(&rcBefore);

    ASSERT_TRUE(Enabled(ID_SAVE_TREND));
    m_pFrame->SendMessage(WM_COMMAND, ID_SAVE_TREND);
    // The command returns with the view already maximised and the picture still to be taken, so
    // this state can be checked before WaitForCapture lets the messages run.
    EXPECT_TRUE(pTrend->IsZoomed());
    CRect rcMaximised;
    // The size has to be noted now, because the view is put back once the capture is done.
    pTrend->GetClientRect(&rcMaximised);
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), GetCapture());
    WaitForCapture();

    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_FALSE(pTrend->IsZoomed());
    CRect rcAfter;
    pTrend->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcBefore, rcAfter);
    const std::vector<std::wstring> files = screenshotsIn(m_strData);
    ASSERT_EQ(1u, files.size());
    // Position 0 means the name starts with this text; the 2 is the first digit of the year.
    EXPECT_EQ(0u, files[0].find(L"Screen_Trend_2"));
    EXPECT_EQ(rcMaximised.Size(), bitmapFileSize(ReadBytes(m_strData + L"\\" + files[0].c_str())));
    // TearDown deletes the screenshots in the data folder, so a copy is kept for viewing; FALSE
    // lets it replace the copy of an earlier run.
    CopyFileW(m_strData + L"\\" + files[0].c_str(), CString(VX_SHELL_SCREEN_DIR) + L"capture_trend.bmp", FALSE);
}

TEST_F(ScreenshotTest, TheScreenLeavesOutTheAssistantAndMovesNoView)
{
    AddInstrument(0, eEquipmentKind_VQ51, false);
    ShowStep(eAssistStep_Measure);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VIEWS);
    Idle();
    CWnd* pNumeric = m_pFrame->measureViewFrame(eMeasureViewKind_Numeric);
    ASSERT_NE(nullptr, pNumeric);
    // A view that is not open cannot be captured.
    m_pApp->closeMeasureView(eMeasureViewKind_Wave);
    Idle();
    EXPECT_FALSE(m_pFrame->SaveViewScreen(eMeasureViewKind_Wave));

    m_pFrame->SendMessage(WM_COMMAND, ID_SAVE_SCREEN);
    EXPECT_FALSE(pNumeric->IsZoomed());
    WaitForCapture();

    const std::vector<std::wstring> files = screenshotsIn(m_strData);
    // One file in all also shows that the refused capture of the closed view wrote nothing.
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(0u, files[0].find(L"Screen_All_2"));
    CRect rcFrame;
    m_pFrame->GetClientRect(&rcFrame);
    CRect rcPane;
    m_pFrame->m_wndAssistant.GetWindowRect(&rcPane);
    // The assistant's width is taken off and the height stays: a client area 1000 wide with a pane
    // of 200 must give a picture 800 wide.
    EXPECT_EQ(CSize(rcFrame.Width() - rcPane.Width(), rcFrame.Height()),
              bitmapFileSize(ReadBytes(m_strData + L"\\" + files[0].c_str())));
    CopyFileW(m_strData + L"\\" + files[0].c_str(), CString(VX_SHELL_SCREEN_DIR) + L"capture_all.bmp", FALSE);
}
