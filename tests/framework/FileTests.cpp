/*
 * Runs CFile and CStdioFile against real files in the test's folder and compares return values,
 * positions, exceptions and the bytes left on disk. The CFile tests cover opening, sharing,
 * failing operations and seeking. The CStdioFile tests cover line-end translation in both
 * directions, the line length limit and the position after each line. Most cases sit in tables
 * whose loop prepares the file, performs the action and checks the outcome. Objects are closed or
 * leave scope before their file is read back or opened by the next case.
 */
#include "FrameworkTest.h"

#include "framework/Exceptions.h"
#include "framework/File.h"

#include <string>
#include <vector>

namespace {

// ReadBytes yields this text for a file that does not exist, which keeps a missing file distinct
// from an empty one. In the open-mode table it also marks cases that start without a file.
const char kAbsent[] = "<absent>";

using FileTest = TempFolderTest;

// Runs pfnAction and returns the cause of the CFileException it throws, -1 when none.
int thrownCause(void (*pfnAction)(const CString&), const CString& strPath, CString* pstrFileName = nullptr)
{
    // Exceptions of other types pass through and fail the calling test. The cause and the name are
    // copied out before Delete, since the object must not be used after it.
    try {
        pfnAction(strPath);
    } catch (CFileException* e) {
        int cause = e->m_cause;
        if (pstrFileName != nullptr)
            *pstrFileName = e->m_strFileName;
        e->Delete();
        return cause;
    }
    return -1;
}

}  // namespace

TEST_F(FileTest, OpenModesCreateKeepOrRequireTheFile)
{
    // The content is checked after failed opens too: a refused open must leave "old" intact and
    // must not create a missing file. The "XYcd" row shows that opening without modeCreate neither
    // truncates nor appends, as two bytes replace the first two of four.
    static const struct {
        const char* name;
        const char* initial;
        UINT flags;
        const char* write;
        int expectedCause;  // -1: Open succeeds
        const char* expectedContent;
    } cases[] = {
        {"create makes a new file", kAbsent, CFile::modeCreate | CFile::modeWrite, "xy", -1, "xy"},
        {"create truncates", "old", CFile::modeCreate | CFile::modeWrite, "", -1, ""},
        {"no-truncate keeps", "old", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "", -1, "old"},
        {"no-truncate creates", kAbsent, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, "n", -1,
         "n"},
        {"read-write overwrites from the start", "abcd", CFile::modeReadWrite, "XY", -1, "XYcd"},
        {"open needs an existing file", kAbsent, CFile::modeRead, "", CFileException::fileNotFound, kAbsent},
        {"invalid access bits", "old", 0x0003, "", CFileException::genericException, "old"},
        {"invalid share bits", "old", CFile::modeRead | 0x0070, "", CFileException::genericException, "old"},
    };
    const CString strPath = PathOf(L"mode.bin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(strPath);
        // The conversion to std::string compares the text; two const char pointers would be
        // compared by address.
        if (std::string(c.initial) != kAbsent)
            WriteBytes(strPath, c.initial);
        CFile file;
        CFileException error;
        BOOL bOpened = file.Open(strPath, c.flags, &error);
        EXPECT_EQ(bOpened, c.expectedCause == -1);
        if (bOpened) {
            file.Write(c.write, static_cast<UINT>(strlen(c.write)));
            // Closing here releases the file before ReadBytes opens the same path.
            file.Close();
        } else {
            // Open reports failure through its return value and fills the object passed in, so
            // nothing is thrown and there is nothing to Delete.
            EXPECT_EQ(error.m_cause, c.expectedCause);
            EXPECT_EQ(error.m_strFileName, strPath);
        }
        EXPECT_EQ(ReadBytes(strPath), c.expectedContent);
    }
}

TEST_F(FileTest, OpenFailureNamesTheCause)
{
    CFile file;
    CFileException error;
    // modeCreate creates a file but not the folder that should hold it, so the cause is badPath
    // and not fileNotFound.
    EXPECT_FALSE(file.Open(PathOf(L"missing\\x.bin"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(error.GetErrorMessage(), L"The path of " + PathOf(L"missing\\x.bin") + L" is invalid.");
    // The error argument is optional; without it a failed open still returns FALSE and does not
    // throw.
    EXPECT_FALSE(file.Open(PathOf(L"missing.bin"), CFile::modeRead));
}

TEST_F(FileTest, SharingModesDecideASecondOpen)
{
    // Windows checks both directions: the second open's access against the first one's sharing,
    // and the first one's access against the second one's sharing. Where the second open must fail
    // it uses shareDenyNone, so the refusal can come from nothing but the first open's sharing.
    static const struct {
        const char* name;
        UINT first;
        UINT second;
        bool secondOpens;
    } cases[] = {
        {"exclusive blocks readers", CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone,
         false},
        {"compatibility acts as exclusive", CFile::modeRead | CFile::shareCompat, CFile::modeRead | CFile::shareDenyNone,
         false},
        {"deny-write lets readers in", CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite,
         true},
        {"deny-write blocks writers", CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone,
         false},
        {"deny-read blocks readers", CFile::modeWrite | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone,
         false},
        {"deny-read lets writers in", CFile::modeWrite | CFile::shareDenyRead, CFile::modeWrite | CFile::shareDenyNone,
         true},
        {"deny-none lets all in", CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone,
         true},
    };
    const CString strPath = PathOf(L"shared.bin");
    WriteBytes(strPath, "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files close at the end of each pass, second before first, so a case cannot block
        // the one after it.
        CFile first(strPath, c.first);
        CFile second;
        CFileException error;
        EXPECT_EQ(second.Open(strPath, c.second, &error) != FALSE, c.secondOpens);
        if (!c.secondOpens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
        }
    }
}

TEST_F(FileTest, FailedOperationsThrowFileExceptions)
{
    // Every action gets the path of an existing file; rows that need a missing one append ".none".
    // No row succeeds in changing the file, so it can be written once before the loop.
    static const struct {
        const char* name;
        void (*action)(const CString& strPath);
        int expectedCause;
    } cases[] = {
        {"constructor on a missing file", [](const CString& p) { CFile file(p + L".none", CFile::modeRead); },
         CFileException::fileNotFound},
        {"write to a file opened for reading",
         [](const CString& p) {
             CFile file(p, CFile::modeRead);
             file.Write("x", 1);
         },
         CFileException::accessDenied},
        {"read from a file opened for writing",
         [](const CString& p) {
             CFile file(p, CFile::modeWrite);
             char ch;
             file.Read(&ch, 1);
         },
         CFileException::accessDenied},
        {"seek before the start",
         [](const CString& p) {
             CFile file(p, CFile::modeRead);
             file.Seek(-1, CFile::begin);
         },
         CFileException::badSeek},
        {"read after close",
         [](const CString& p) {
             CFile file(p, CFile::modeRead);
             file.Close();
             char ch;
             file.Read(&ch, 1);
         },
         CFileException::invalidFile},
        {"remove a missing file", [](const CString& p) { CFile::Remove(p + L".none"); }, CFileException::fileNotFound},
    };
    const CString strPath = PathOf(L"errors.bin");
    WriteBytes(strPath, "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString strFileName;
        EXPECT_EQ(thrownCause(c.action, strPath, &strFileName), c.expectedCause);
        // Comparing just the leading part accepts both the plain path and the one with ".none". It
        // also requires the name after Close, where the read fails with invalidFile.
        EXPECT_EQ(strFileName.Left(strPath.GetLength()), strPath);
    }
}

TEST_F(FileTest, SeekReadAndLengthTrackThePosition)
{
    const CString strPath = PathOf(L"positions.bin");
    CFile file(strPath, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);
    // Ten bytes minus 4 gives position 6, and Seek returns the new position from the start of the
    // file.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buffer[8] = {};
    // Asking for 8 bytes with 4 left gives a short count, not an exception; the next read, at the
    // end, gives 0.
    EXPECT_EQ(file.Read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(3, CFile::current), 3u);
    EXPECT_EQ(file.SeekToEnd(), 10u);
    file.Flush();
    file.Close();
    // A second Close, and Abort on a closed file, must do nothing; an exception from either would
    // fail the test here.
    file.Close();
    file.Abort();
    EXPECT_EQ(ReadBytes(strPath), "0123456789");
    CFile::Remove(strPath);
    EXPECT_EQ(ReadBytes(strPath), kAbsent);
}

// A LF becomes CR LF unless a CR already precedes it, also across calls.
TEST_F(FileTest, TextModeWritesCrLfOnce)
{
    // Each element of writes is a separate WriteString call. For "a\r" followed by "\nb" the file
    // object must remember that the last character written was a CR, or the second call would add
    // another one. In the blank-line row each LF follows an LF or the start of the file, so each
    // gets its own CR.
    static const struct {
        const char* name;
        UINT type;
        std::vector<LPCWSTR> writes;
        std::string expected;
    } cases[] = {
        {"LF becomes CR LF", CFile::typeText, {L"a\nb\n"}, "a\r\nb\r\n"},
        {"CR LF stays", CFile::typeText, {L"a\r\nb"}, "a\r\nb"},
        {"CR LF split over two calls", CFile::typeText, {L"a\r", L"\nb"}, "a\r\nb"},
        {"lone CR stays", CFile::typeText, {L"a\rb"}, "a\rb"},
        {"blank lines", CFile::typeText, {L"\n\n", L"\n"}, "\r\n\r\n\r\n"},
        {"text is the default", 0, {L"x\n"}, "x\r\n"},
        {"binary writes LF as it is", CFile::typeBinary, {L"a\nb"}, "a\nb"},
    };
    const CString strPath = PathOf(L"text.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The file is truncated for each case, and the scope closes it so that all its text is
            // on disk before the comparison.
            CStdioFile file(strPath, CFile::modeCreate | CFile::modeWrite | c.type);
            for (LPCWSTR psz : c.writes)
                file.WriteString(psz);
        }
        EXPECT_EQ(ReadBytes(strPath), c.expected);
    }
}

TEST_F(FileTest, TextModeReadsLinesWithoutTheirEnds)
{
    const std::string strLong(1500, 'x');
    // Just the one CR directly before a LF belongs to the line end, so "a\r\r\n" yields "a\r". An
    // empty line is a successful read of an empty string, while an empty file yields no line at
    // all.
    const struct {
        const char* name;
        UINT type;
        std::string bytes;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"CR LF lines", CFile::typeText, "a\r\nb\r\n", {L"a", L"b"}},
        {"LF lines and an unended last line", CFile::typeText, "a\nb", {L"a", L"b"}},
        {"CR before CR LF stays", CFile::typeText, "a\r\r\n", {L"a\r"}},
        {"empty lines", CFile::typeText, "\r\n\r\n", {L"", L""}},
        {"empty file", CFile::typeText, "", {}},
        {"line longer than one read", CFile::typeText, strLong + "\r\nz", {std::wstring(1500, L'x'), L"z"}},
        {"binary keeps CR", CFile::typeBinary, "a\r\nb", {L"a\r", L"b"}},
    };
    const CString strPath = PathOf(L"lines.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(strPath, c.bytes);
        CStdioFile file(strPath, CFile::modeRead | c.type);
        std::vector<std::wstring> lines;
        CString line;
        // The size check ends the loop if ReadString were to keep succeeding at the end of the
        // file. The longest expected list has two lines, so the limit does not affect a correct
        // run.
        while (file.ReadString(line) && lines.size() < 10)
            lines.push_back(line.GetString());
        EXPECT_EQ(lines, c.expected);
        // The read that returned FALSE must also have emptied line, rather than leaving the last
        // line's text in it.
        EXPECT_TRUE(line.IsEmpty());
        EXPECT_EQ(file.GetPosition(), c.bytes.size());
    }
}

TEST_F(FileTest, ALineBeyondTheLimitIsRefusedWithAFileException)
{
    const CString strPath = PathOf(L"long.txt");
    // Tests both sides of the limit: a line of exactly kMaxLineBytes is accepted, one more byte is
    // refused. The line end is not part of this count.
    for (const size_t length : {CStdioFile::kMaxLineBytes, CStdioFile::kMaxLineBytes + 1}) {
        SCOPED_TRACE(length);
        WriteBytes(strPath, "first\r\n" + std::string(length, 'x') + "\r\nlast");
        CStdioFile file(strPath, CFile::modeRead);
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        const bool fits = length <= CStdioFile::kMaxLineBytes;
        int cause = -1;
        try {
            // If this call throws, the length check below is skipped and cause changes from -1, so
            // the comparison after the try block decides both outcomes.
            EXPECT_TRUE(file.ReadString(line));
            EXPECT_EQ(static_cast<size_t>(line.GetLength()), length);
        } catch (CFileException* e) {
            cause = e->m_cause;
            EXPECT_EQ(e->m_strFileName, strPath);
            e->Delete();
            // "first" and its CR LF take 7 bytes. A refused line is thus not consumed: the
            // position returns to where that read began.
            EXPECT_EQ(file.GetPosition(), 7u);  // the start of the long line
        }
        EXPECT_EQ(cause, fits ? -1 : CFileException::genericException);
    }
}

TEST_F(FileTest, TextModeRoundTripKeepsThePositionAfterEachLine)
{
    const CString strPath = PathOf(L"roundtrip.txt");
    {
        // The first line gains a CR on disk, the second already has one, and the third has no line
        // end, so the reader meets all three forms.
        CStdioFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        file.WriteString(L"first\n");
        file.WriteString(L"second\r\n");
        file.WriteString(L"third");
    }
    CStdioFile file(strPath, CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"first");
    // Five letters plus CR LF give 7. The position must be that of the next unread byte even if
    // ReadString has read further ahead.
    EXPECT_EQ(file.GetPosition(), 7u);
    char ch = 0;
    // Mixes a raw Read with line reads: it takes the 's', and the next ReadString must go on from
    // there with "econd".
    EXPECT_EQ(file.Read(&ch, 1), 1u);
    EXPECT_EQ(ch, 's');
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"econd");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"third");
    // "third" ended at the end of the file without a line end, so it counted as a line and nothing
    // remains after it.
    EXPECT_FALSE(file.ReadString(line));
}
