/*
 * Creates, throws and words the framework's exceptions. The AfxThrow functions all go through
 * throwNew, which marks the heap object so that Delete frees it. A message is not stored:
 * GetErrorMessage asks the virtual errorText, which for files and archives picks a text by cause
 * and inserts the file name at that moment. Win32 error codes are first reduced to a cause by
 * OsErrorToException, while the raw code is kept in the exception.
 */
#include "framework/Exceptions.h"

#include <iterator>

namespace {

// Throws a pointer of the exact type E*, so a handler can catch that class or any public base such
// as CException*.
template <class E, class... Args>
[[noreturn]] void throwNew(Args... args)
{
    E* e = new E(args...);
    e->m_bAutoDelete = TRUE;
    throw e;
}

// The text of a cause; "%s" stands for the file name. Indexed by cause.
LPCWSTR causeText(const LPCWSTR* ppszTexts, size_t nTexts, int cause)
{
    // A cause outside the table, such as -1, gets entry 1, the "unexpected error" text in both
    // tables, instead of reading past the array.
    return cause >= 0 && static_cast<size_t>(cause) < nTexts ? ppszTexts[cause] : ppszTexts[1];
}

// pszText is used as a format string with one argument, so each table text must hold exactly one
// "%s" and no other format specifier.
CString withFileName(LPCWSTR pszText, const CString& strFileName)
{
    CString text;
    text.Format(pszText, strFileName.IsEmpty() ? L"an unnamed file" : strFileName.GetString());
    return text;
}

// The order must follow the cause enumerators of CFileException, since the cause is the index.
const LPCWSTR g_fileCauseTexts[] = {
    L"No error occurred while accessing %s.",
    L"An unexpected error occurred while accessing %s.",
    L"Could not find %s.",
    L"The path of %s is invalid.",
    L"Too many files are open to open %s.",
    L"Access to %s was denied.",
    L"An invalid file handle was used with %s.",
    L"Could not remove %s: it is the current directory.",
    L"Could not create %s: the directory is full.",
    L"Seeking in %s failed.",
    L"A hardware error occurred while accessing %s.",
    L"A sharing violation occurred while accessing %s.",
    L"A lock violation occurred while accessing %s.",
    L"The disk became full while writing %s.",
    L"Tried to access %s past its end.",
};
// Here endOfFile is 14 and the table has 15 texts. The check catches a missing or surplus text,
// but not two that are swapped.
static_assert(std::size(g_fileCauseTexts) == CFileException::endOfFile + 1);

const LPCWSTR g_archiveCauseTexts[] = {
    L"No error occurred while reading or writing %s.",
    L"An unexpected error occurred while reading or writing %s.",
    L"Tried to write to %s while loading it.",
    L"Unexpected end of file while reading %s.",
    L"Tried to read from %s while storing it.",
};
// The archive causes are numbered separately: endOfFile is 3 here but 14 for files, so a cause
// must not be carried from one class to the other.
static_assert(std::size(g_archiveCauseTexts) == CArchiveException::writeOnly + 1);

struct OsErrorCause {
    DWORD dwError;
    int cause;
};

// Several system codes share one cause, so the mapping cannot be reversed; m_lOsError keeps the
// exact code. Codes not listed here become genericException.
const OsErrorCause g_osErrorCauses[] = {
    {NO_ERROR, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
};

}  // namespace

// CException

void CException::Delete()
{
    // The virtual destructor makes this correct through a base pointer. The caller must not use
    // the exception afterwards.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    CString text = errorText();
    // The test for zero also keeps nMaxError - 1 from wrapping around to a huge count.
    if (lpszError != nullptr && nMaxError > 0) {
        // Leaves room for the terminator. "Out of memory." has 14 characters; with nMaxError 8, 7
        // are copied and the terminator goes to index 7.
        UINT nCopy = static_cast<UINT>(text.GetLength()) < nMaxError - 1 ? text.GetLength() : nMaxError - 1;
        wmemcpy(lpszError, text.GetString(), nCopy);
        lpszError[nCopy] = L'\0';
    }
    // Tells whether there is a message, not whether it fitted or was copied at all.
    return !text.IsEmpty();
}

CString CException::GetErrorMessage() const
{
    return errorText();
}

CString CException::errorText() const
{
    // Classes that do not override this, such as CUserException, have no message, and
    // GetErrorMessage with a buffer returns FALSE for them.
    return CString();
}

CString CMemoryException::errorText() const
{
    return L"Out of memory.";
}

CString CInvalidArgException::errorText() const
{
    return L"An invalid argument was encountered.";
}

// CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    for (const OsErrorCause& entry : g_osErrorCauses) {
        // The cast makes the default -1 the largest DWORD, which is not in the table and so ends
        // as genericException.
        if (entry.dwError == static_cast<DWORD>(lOsError))
            return entry.cause;
    }
    return genericException;
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CString CFileException::errorText() const
{
    // Built from the current members, so it is also right for an object whose fields CFile::Open
    // filled in after construction.
    return withFileName(causeText(g_fileCauseTexts, std::size(g_fileCauseTexts), m_cause), m_strFileName);
}

// CArchiveException

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

CString CArchiveException::errorText() const
{
    return withFileName(causeText(g_archiveCauseTexts, std::size(g_archiveCauseTexts), m_cause),
                        m_strFileName);
}

// Throwing

void AfxThrowUserException()
{
    throwNew<CUserException>();
}

void AfxThrowMemoryException()
{
    throwNew<CMemoryException>();
}

void AfxThrowInvalidArgException()
{
    throwNew<CInvalidArgException>();
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
{
    throwNew<CFileException>(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName)
{
    throwNew<CArchiveException>(cause, lpszArchiveName);
}
