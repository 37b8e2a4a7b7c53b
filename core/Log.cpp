/*
 * Formats log lines and appends them to a text file named by its opening time. InitializeLog must
 * succeed first, since lines are dropped while g_bLogOpen is false. WriteLog then filters by
 * level, formats the line and passes it to writeLogLine, which opens a new file if the size limit
 * closed the last one. The three public functions hold g_csLog throughout; the helpers share the
 * globals without locking, so they may be called only under that lock.
 */
#include "core/Log.h"

#include "core/SharedLocks.h"
#include "core/StartupOrder.h"
#include "framework/Exceptions.h"
#include "framework/File.h"

VX_BUILT_FIRST const CString kLogLevelNames[5] = {
    L"Information", L"Warning    ", L"Error      ", L"Fatal      ", L"Debug      ",
};

namespace {

// Also the starting level, so WriteLog returns at the level check until InitializeLog has run.
constexpr unsigned kLogLevelOff = 5;

// Built first and destroyed last, like the lock, so that a global of the program may still log
// while it is built or destroyed.
int g_nLogLevel = static_cast<int>(kLogLevelOff);
VX_BUILT_FIRST CString g_strLogFolder;
VX_BUILT_FIRST CString g_strLogPrefix;
ULONGLONG g_nLogMaxSize = 0;
bool g_bLogOpen = false;
VX_BUILT_FIRST CStdioFile g_fileLog;  // current while open
VX_BUILT_FIRST CString g_strLogBuffer;

bool logFileCurrent()
{
    return g_fileLog.m_hFile != INVALID_HANDLE_VALUE;
}

// The unsigned comparison turns a negative configured level into a huge number that fails the
// upper bound: -1 writes nothing. With 2 configured, Warning (1) passes and Debug (4) does not.
bool levelWritten(unsigned level)
{
    const unsigned configured = static_cast<unsigned>(g_nLogLevel);
    return configured >= level && configured < kLogLevelOff;
}

CString makeLogFileTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString text;
    text.Format(L"%04d%02d%02d_%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return text;
}

CString makeLogLineTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString text;
    text.Format(L"%04d/%02d/%02d %02d:%02d:%02d.%03d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                st.wSecond, st.wMilliseconds);
    return text;
}

// Two files opened within the same second share a name; the second open appends to the first.
bool openLogFile()
{
    if (logFileCurrent())
        return true;
    CString path;
    path.Format(L"%s%s_%s", g_strLogFolder, g_strLogPrefix, makeLogFileTime());
    path += L".log";
    if (!g_fileLog.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyWrite |
                                  CFile::typeText))
        return false;
    // modeNoTruncate keeps the content of an existing file but opens at its start; without this
    // move new lines would overwrite old ones.
    g_fileLog.SeekToEnd();
    g_strLogBuffer.Empty();
    return true;
}

void closeLogFile()
{
    if (!logFileCurrent())
        return;
    g_fileLog.Flush();
    g_fileLog.Close();
}

// Indexes kLogLevelNames unchecked, so the level must be 0..4; levelWritten has ensured that
// before WriteLog calls this.
CString writeLogTextLine(LogLevel level, LPCWSTR pszDetail, LPCWSTR pszPrefix, LPCWSTR pszClass, LPCWSTR pszMethod,
                         LPCWSTR pszKind)
{
    CString line;
    line.Format(L"%s\t%s[%s::%s]\t(%s)\t%s\t%s", makeLogLineTime(), CString(pszPrefix), CString(pszClass),
                CString(pszMethod), kLogLevelNames[level], CString(pszKind), CString(pszDetail));
    return line;
}

// The text file turns every LF into CR LF; a CR LF already in the text must not become CR CR LF.
void writeLogString(const CString& text)
{
    CString copy = text;
    copy.Replace(L"\r\n", L"\n");
    g_fileLog.WriteString(copy);
}

void writeLogLine(const CString& line)
{
    if (!g_bLogOpen)
        return;
    if (!logFileCurrent() && !openLogFile())
        return;
    // The buffer is emptied only after the write, so if the write throws, the text stays and goes
    // out with the next line.
    g_strLogBuffer += line;
    writeLogString(g_strLogBuffer);
    g_strLogBuffer.Empty();
    // Checked after writing, so a file can pass the limit by its last line. The next line opens a
    // new file, or the same one again if the second in its name has not changed.
    if (g_fileLog.GetLength() > g_nLogMaxSize)
        closeLogFile();
}

}  // namespace

bool InitializeLog(int nLevel, LPCWSTR pszFolder)
{
    CSingleLock lock(&g_csLog, TRUE);
    g_nLogLevel = nLevel;
    g_strLogFolder = pszFolder;
    g_strLogPrefix = L"Voltaryx";
    g_nLogMaxSize = 10485760;
    g_bLogOpen = false;
    // A call while a file is open keeps that file, because openLogFile returns at once; the new
    // folder counts from the next file on.
    if (static_cast<unsigned>(nLevel) >= kLogLevelOff || !openLogFile())
        return false;
    g_bLogOpen = true;
    return true;
}

void WriteLog(LogLevel level, LPCWSTR pszDetail, LPCWSTR pszPrefix, LPCWSTR pszClass, LPCWSTR pszMethod,
              LPCWSTR pszKind)
{
    CSingleLock lock(&g_csLog, TRUE);
    if (!levelWritten(static_cast<unsigned>(level)))
        return;
    // Formatting is inside the block too, so its exceptions are also swallowed. Framework
    // exceptions arrive as pointers and must be released with Delete.
    try
    {
        writeLogLine(writeLogTextLine(level, pszDetail, pszPrefix, pszClass, pszMethod, pszKind) + L"\r\n");
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}

void TerminateLog()
{
    CSingleLock lock(&g_csLog, TRUE);
    // The empty line pushes out text that a failed write left in the buffer.
    writeLogLine(CString());
    closeLogFile();
    g_bLogOpen = false;
}
