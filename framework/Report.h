#pragma once
// One replaceable reporter for exceptions that reach an entry point from Windows.
//
// Every place where Windows calls into project code (thread entries here; window, dialog
// and hook procedures and timers in later modules) catches every exception, hands it to
// AfxReportCurrentException and carries on with its default result: nothing escapes into
// the system and nothing is swallowed silently. Tests install a recorder.

#include <windows.h>

// pszWhere names the entry point, pszMessage describes the exception. Must not throw.
using AFX_EXCEPTION_REPORTER = void (*)(LPCWSTR pszWhere, LPCWSTR pszMessage);

// Returns the previous reporter. Null restores the default, which writes one line to the
// debugger output.
AFX_EXCEPTION_REPORTER AfxSetExceptionReporter(AFX_EXCEPTION_REPORTER pfnReporter);

// Call only inside a catch block. Describes the exception being handled (a CException*
// by its message, which is then deleted; a std::exception by what(); anything else as
// unknown) and passes it to the reporter.
void AfxReportCurrentException(LPCWSTR pszWhere) noexcept;
