/*
 * Runs the log through InitializeLog, WriteLog and TerminateLog against a real folder and checks
 * the names, sizes and bytes of the files that result. These calls take no log handle, so the
 * tests work on one shared log and must end it before the next one starts. The fixture gives each
 * test its own folder plus helpers that list, read, measure and probe files by name. Lines are
 * compared as whole text after their time stamps are masked. Names carry the time to the second,
 * so several tests steer the clock or delete files to control whether two openings share a name.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"

namespace {

// 10 * 1024 * 1024 bytes. A file may reach this size exactly; only a line that takes it above the
// limit makes the log leave it.
constexpr LONGLONG kLogMaxSize = 10485760;

// Milliseconds are left out, so two openings within one second give the same name.
CString FileStamp(const SYSTEMTIME& st)
{
    CString text;
    text.Format(L"Voltaryx_%04d%02d%02d_%02d%02d%02d.log", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                st.wSecond);
    return text;
}

// Every digit of the time stamp becomes 9, so lines compare byte for byte.
std::string MaskTimeStamps(std::string text)
{
    // Only the first 23 characters of a line are masked, the length of "9999/99/99 99:99:99.999".
    // Digits further on, such as those of the serial 91K000001, stay and are still compared.
    for (size_t lineStart = 0; lineStart < text.size();)
    {
        for (size_t i = lineStart; i < lineStart + 23 && i < text.size(); ++i)
            if (text[i] >= '0' && text[i] <= '9')
                text[i] = '9';
        const size_t end = text.find("\r\n", lineStart);
        // Text without a closing CR LF ends the loop here instead of being searched again.
        lineStart = end == std::string::npos ? text.size() : end + 2;
    }
    return text;
}

// A fresh folder below the temporary folder for each test; the log is closed after each test.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        // The fixture object is new for each test, so the counter has to be static. It keeps names
        // apart when two tests start within the same tick count.
        static int s_nFolder = 0;
        m_strFolder.Format(L"%svxlog_%lu_%lu_%d\\", temp, ::GetCurrentProcessId(), ::GetTickCount(), ++s_nFolder);
        ASSERT_TRUE(::CreateDirectoryW(m_strFolder, nullptr));
    }

    void TearDown() override
    {
        // The log has to let go of its file first, because RemoveDirectoryW removes only an empty
        // folder. This also runs when an ASSERT has left the test early.
        TerminateLog();
        for (const CString& name : Files())
            ::DeleteFileW(m_strFolder + name);
        ::RemoveDirectoryW(m_strFolder);
    }

    // The order is whatever the file system returns, so callers must not rely on it. Folders,
    // including "." and "..", are skipped.
    std::vector<CString> Files() const
    {
        std::vector<CString> names;
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(m_strFolder + L"*", &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.push_back(data.cFileName);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return names;
    }

    std::string Read(const CString& name) const
    {
        std::string bytes;
        // Sharing for writing is needed because the log may still hold the file open for writing;
        // without it the open would fail.
        HANDLE file = ::CreateFileW(m_strFolder + name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return bytes;
        char buffer[65536];
        DWORD read = 0;
        // At the end of the file ReadFile succeeds with 0 bytes, so the count ends the loop.
        while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            bytes.append(buffer, read);
        ::CloseHandle(file);
        return bytes;
    }

    // -1 tells a missing file from an empty one, which gives 0.
    LONGLONG Size(const CString& name) const
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!::GetFileAttributesExW(m_strFolder + name, GetFileExInfoStandard, &data))
            return -1;
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
        return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }

    // The log keeps its file open with writing denied to others, so a writer gets in only once it is closed.
    bool ClosedByLog(const CString& name) const
    {
        // OPEN_EXISTING keeps the probe from creating the file; a missing file therefore counts as
        // not closed.
        HANDLE file = ::CreateFileW(m_strFolder + name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        ::CloseHandle(file);
        return true;
    }

    CString m_strFolder;
};

TEST_F(LogTest, WritesLinesAsSpecifiedIntoATimeStampedFile)
{
    // The second may change while the log opens, so the name may match the time before or after
    // the call.
    SYSTEMTIME before, after;
    ::GetLocalTime(&before);
    ASSERT_TRUE(InitializeLog(4, m_strFolder));
    ::GetLocalTime(&after);

    struct Case
    {
        const char* name;
        LogLevel level;
        LPCWSTR detail, prefix, className, method, kind;
        const char* line;
    };
    // The level is padded to 11 characters, the length of "Information": "Error" gets 6 blanks.
    // Null texts are written as empty ones, which leaves "[::]".
    static const Case kCases[] = {
        {"caught failure", eLogLevel_Error, L"GetEquipmentParam", L"", L"CAssistantMeasureBar", L"getParam", L"Error",
         "9999/99/99 99:99:99.999\t[CAssistantMeasureBar::getParam]\t(Error      )\tError\tGetEquipmentParam\r\n"},
        {"exchange line with serial", eLogLevel_Information, L":INP:MODE?", L"91K000001", L"CEquipment", L"Query",
         L"Send", "9999/99/99 99:99:99.999\t91K000001[CEquipment::Query]\t(Information)\tSend\t:INP:MODE?\r\n"},
        {"detail with CR LF stays CR LF", eLogLevel_Warning, L"first\r\nsecond", L"", L"C", L"m", L"Fail",
         "9999/99/99 99:99:99.999\t[C::m]\t(Warning    )\tFail\tfirst\r\nsecond\r\n"},
        {"detail with LF becomes CR LF", eLogLevel_Fatal, L"first\nsecond", L"", L"C", L"m", L"Exception",
         "9999/99/99 99:99:99.999\t[C::m]\t(Fatal      )\tException\tfirst\r\nsecond\r\n"},
        {"null texts", eLogLevel_Debug, nullptr, nullptr, nullptr, nullptr, nullptr,
         "9999/99/99 99:99:99.999\t[::]\t(Debug      )\t\t\r\n"},
    };
    std::string expected;
    for (const Case& c : kCases)
    {
        WriteLog(c.level, c.detail, c.prefix, c.className, c.method, c.kind);
        expected += c.line;
    }

    // The log is still open here, so the lines must have reached the file without TerminateLog.
    const std::vector<CString> files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0] == FileStamp(before) || files[0] == FileStamp(after)) << ToAnsi(files[0]);
    const std::string written = Read(files[0]);
    EXPECT_EQ(MaskTimeStamps(written), expected);
    EXPECT_EQ(written.find('/'), 4u);
}

TEST_F(LogTest, ConfiguredLevelChoosesTheLinesWritten)
{
    struct Case
    {
        const char* name;
        int configured;
        const char* levelsWritten;  // null: no log file at all
    };
    static const Case kCases[] = {
        {"information only", 0, "0"},
        {"up to errors", 2, "012"},
        {"everything", 4, "01234"},
        {"default writes nothing", 5, nullptr},
        {"above the default", 6, nullptr},
        {"negative", -1, nullptr},
    };
    // Each case must leave the folder empty, or a log opened within the same second would append
    // to the previous case's file and mix their levels.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InitializeLog(c.configured, m_strFolder), c.levelsWritten != nullptr);
        // Levels outside 0..4 never pass, whatever the configuration.
        for (int level : {-1, 0, 1, 2, 3, 4, 5})
        {
            // The detail is the last field, so the character before each CR LF is the level.
            // Configured level 2 gives lines ending in 0, 1 and 2, collected as "012".
            CString detail;
            detail.Format(L"%d", level);
            WriteLog(static_cast<LogLevel>(level), detail, L"", L"C", L"m", L"Normal");
        }
        TerminateLog();

        const std::vector<CString> files = Files();
        if (c.levelsWritten == nullptr)
        {
            EXPECT_TRUE(files.empty());
            continue;
        }
        ASSERT_EQ(files.size(), 1u);
        std::string levels;
        const std::string text = Read(files[0]);
        for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", end + 2))
            levels += text[end - 1];
        EXPECT_EQ(levels, c.levelsWritten);
        ::DeleteFileW(m_strFolder + files[0]);
    }
}

TEST_F(LogTest, LinesAfterTerminateAreDropped)
{
    ASSERT_TRUE(InitializeLog(4, m_strFolder));
    WriteLog(eLogLevel_Information, L"before", L"", L"CVoltaryxApp", L"ExitInstance", L"Stop");
    TerminateLog();
    // Must neither reopen the log nor fail. A reopening within the same second would append to the
    // same file, so the content is checked as well as the file count.
    WriteLog(eLogLevel_Error, L"after", L"", L"CVoltaryxApp", L"ExitInstance", L"Error");

    const std::vector<CString> files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(ClosedByLog(files[0]));
    EXPECT_EQ(MaskTimeStamps(Read(files[0])),
              "9999/99/99 99:99:99.999\t[CVoltaryxApp::ExitInstance]\t(Information)\tStop\tbefore\r\n");
}

// A log opened again within the same second gets the same name and must not lose the earlier lines.
TEST_F(LogTest, ReopenWithinTheSameSecondAppends)
{
    SYSTEMTIME st;
    // Waits for the first 300 ms of a second, which leaves about 700 ms for both runs to open the
    // same name. At 450 ms it waits for the next second.
    do
    {
        ::Sleep(10);
        ::GetLocalTime(&st);
    } while (st.wMilliseconds > 300);

    for (LPCWSTR detail : {L"first run", L"second run"})
    {
        ASSERT_TRUE(InitializeLog(0, m_strFolder));
        WriteLog(eLogLevel_Information, detail, L"", L"CVoltaryxApp", L"InitInstance", L"Start");
        TerminateLog();
    }

    const std::vector<CString> files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(MaskTimeStamps(Read(files[0])),
              "9999/99/99 99:99:99.999\t[CVoltaryxApp::InitInstance]\t(Information)\tStart\tfirst run\r\n"
              "9999/99/99 99:99:99.999\t[CVoltaryxApp::InitInstance]\t(Information)\tStart\tsecond run\r\n");
}

TEST_F(LogTest, MissingFolderMeansNoLog)
{
    EXPECT_FALSE(InitializeLog(4, m_strFolder + L"missing\\"));
    // After the failed start the line is dropped, and no file appears in the parent folder
    // instead.
    WriteLog(eLogLevel_Error, L"lost", L"", L"C", L"m", L"Error");
    EXPECT_TRUE(Files().empty());
}

TEST_F(LogTest, LinesOfConcurrentWritersStayWhole)
{
    ASSERT_TRUE(InitializeLog(0, m_strFolder));
    constexpr int kLines = 300;
    // Equal lengths make all lines the same size, so the file can be cut at fixed steps below.
    const std::wstring detailA(500, L'a'), detailB(500, L'b');
    auto writer = [](const std::wstring& detail) {
        for (int i = 0; i < kLines; ++i)
            WriteLog(eLogLevel_Information, detail.c_str(), L"", L"CMeasureThread", L"Run", L"Normal");
    };
    std::thread first(writer, detailA);
    std::thread second(writer, detailB);
    // Both writers must end before TerminateLog, or their remaining lines would be dropped.
    first.join();
    second.join();
    TerminateLog();

    const std::vector<CString> files = Files();
    ASSERT_EQ(files.size(), 1u);
    const std::string text = MaskTimeStamps(Read(files[0]));
    const std::string head = "9999/99/99 99:99:99.999\t[CMeasureThread::Run]\t(Information)\tNormal\t";
    const std::string lineA = head + std::string(500, 'a') + "\r\n", lineB = head + std::string(500, 'b') + "\r\n";
    // A line has 67 + 500 + 2 = 569 bytes, so 600 lines give 341400: nothing was lost, and the
    // file stays far below the size limit.
    ASSERT_EQ(text.size(), kLines * (lineA.size() + lineB.size()));
    for (size_t pos = 0; pos < text.size(); pos += lineA.size())
    {
        // A line torn by the other thread would mix a and b or shift the head, and match neither
        // form.
        const std::string line = text.substr(pos, lineA.size());
        ASSERT_TRUE(line == lineA || line == lineB) << "at " << pos;
    }
}

// Writes ~10 MiB once per case: the file that crosses the limit is closed at the crossing line,
// and the next write (a line, or the terminating empty one) opens a new file.
TEST_F(LogTest, NewFileAfterTenMebibytes)
{
    struct Case
    {
        const char* name;
        bool terminate;
        LONGLONG newFileSize;  // -1: the size of one line
    };
    static const Case kCases[] = {
        {"next line goes to a new file", false, -1},
        {"terminate opens an empty file and closes it", true, 0},
    };
    const std::wstring detail(65000, L'x');
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(InitializeLog(0, m_strFolder));
        std::vector<CString> files = Files();
        ASSERT_EQ(files.size(), 1u);
        const CString first = files[0];

        LONGLONG lineSize = 0;
        int lines = 0;
        while (!ClosedByLog(first))
        {
            ASSERT_LT(lines, 200) << "the log never left its file";
            WriteLog(eLogLevel_Information, detail.c_str(), L"", L"CMeasureThread", L"Run", L"Normal");
            // The file starts empty, so its size after the first write is the size of one line.
            lineSize = lineSize == 0 ? Size(first) : lineSize;
            ++lines;
        }
        const LONGLONG size = Size(first);
        EXPECT_GT(size, kLogMaxSize);
        // Without its last line the file was still within the limit, so the log left it at the
        // first crossing and not later.
        EXPECT_LE(size - lineSize, kLogMaxSize);
        EXPECT_EQ(size, lines * lineSize);

        // A file opened within the same second would carry the same name and be appended to.
        SYSTEMTIME crossed, now;
        ::GetLocalTime(&crossed);
        do
        {
            ::Sleep(50);
            ::GetLocalTime(&now);
        } while (FileStamp(now) == FileStamp(crossed));

        if (c.terminate)
            TerminateLog();
        else
            WriteLog(eLogLevel_Information, detail.c_str(), L"", L"CMeasureThread", L"Run", L"Normal");
        files = Files();
        ASSERT_EQ(files.size(), 2u);
        // The listing order is not fixed, so the new file is the one that is not the first.
        const CString second = files[0] == first ? files[1] : files[0];
        EXPECT_EQ(Size(second), c.newFileSize < 0 ? lineSize : c.newFileSize);
        EXPECT_EQ(Size(first), size);

        // Closes the new file so that it can be deleted; in the terminate case this is a repeated
        // call, which has to be harmless.
        TerminateLog();
        for (const CString& name : files)
            ::DeleteFileW(m_strFolder + name);
    }
}

}  // namespace
