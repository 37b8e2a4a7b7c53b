/*
 * Turns the exception being handled into text and passes it to one replaceable reporter, held in
 * an atomic pointer that is never null.
 */
#include "framework/Report.h"

#include "framework/Exceptions.h"

#include <atomic>
#include <exception>

namespace {

void debugOutputReporter(LPCWSTR pszWhere, LPCWSTR pszMessage)
{
    CString line;
    line.Format(L"%s: %s\n", pszWhere, pszMessage);
    ::OutputDebugStringW(line);
}

std::atomic<AFX_EXCEPTION_REPORTER> g_pfnReporter{debugOutputReporter};

CString describeCurrentException()
{
    try {
        // Rethrows the current exception so the catch clauses can sort it by type; with none
        // active this would end the process.
        throw;
    } catch (CException* e) {
        CString text = e->GetErrorMessage();
        e->Delete();
        return text.IsEmpty() ? CString(L"exception without a message") : text;
    } catch (const std::exception& e) {
        return CString(e.what());
    } catch (...) {
        return L"unknown exception";
    }
}

}  // namespace

AFX_EXCEPTION_REPORTER AfxSetExceptionReporter(AFX_EXCEPTION_REPORTER pfnReporter)
{
    // A single exchange, so no other thread's change is lost between reading and writing.
    return g_pfnReporter.exchange(pfnReporter != nullptr ? pfnReporter : debugOutputReporter);
}

void AfxReportCurrentException(LPCWSTR pszWhere) noexcept
{
    CString message = describeCurrentException();
    g_pfnReporter.load()(pszWhere != nullptr ? pszWhere : L"", message);
}
