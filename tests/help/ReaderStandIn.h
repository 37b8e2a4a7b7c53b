// The stand-in PDF reader, built beside the help tests, opens ".pdf" files in the test prefix while
// an object of this class lives: the manuals lie in a folder of their own, and what the reader was
// started with and sent is read back from its log.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/String.h"

class CVoltaryxApp;

constexpr wchar_t kUsersManual[] = L"EN_VoltaryxLite Users Manual.pdf";
constexpr wchar_t kGuide[] = L"EN_Getting Started Guide.pdf";
constexpr wchar_t kBracketManual[] = L"EN_Manual [x].pdf";

class ReaderStandIn
{
public:
    ReaderStandIn();
    ~ReaderStandIn();
    ReaderStandIn(const ReaderStandIn&) = delete;
    ReaderStandIn& operator=(const ReaderStandIn&) = delete;

    CString Manual(LPCWSTR pszName) const { return m_strFolder + pszName; }
    // The log's lines without the process id in front.
    std::vector<std::string> Lines() const;
    // Waits until the log holds at least n lines.
    std::vector<std::string> WaitForLines(size_t nLines) const;
    void ClearLog() const;
    // Closes every stand-in reader and waits until their windows are gone, so that the next
    // opener finds only its own.
    static void CloseReaders();

    CString m_strFolder;

private:
    CString m_strLog;
    CString m_strPreviousClass;
};

// The application's last help opener has ended; this thread's windows answer meanwhile.
bool OpenerEnded(const CVoltaryxApp& app);
