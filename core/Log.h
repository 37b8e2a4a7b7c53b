// The log: one levelled, time-stamped line per report, appended to "<prefix>_<time>.log" in the
// log folder; a new file starts after the current one grows past 10 MiB. One log per process.
// A configured level n (0..4) writes the lines of levels 0..n; 5 or more, or a negative level,
// writes nothing and creates no file.
#pragma once

#include <windows.h>

#include "core/Types.h"
#include "framework/String.h"

// Index = LogLevel; each padded to 11 characters.
extern const CString kLogLevelNames[5];

// pszFolder ends with a backslash. True when a log file is open.
bool InitializeLog(int nLevel, LPCWSTR pszFolder);

// Never throws; a line that cannot be written is lost. Null texts are written as empty.
void WriteLog(LogLevel level, LPCWSTR pszDetail, LPCWSTR pszPrefix, LPCWSTR pszClass, LPCWSTR pszMethod,
              LPCWSTR pszKind);

// Closes the log at program exit; later lines are dropped.
void TerminateLog();
