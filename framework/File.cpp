/*
 * Wraps a Win32 file handle and turns failures into exceptions. m_hFile is the whole open state:
 * INVALID_HANDLE_VALUE means closed, and only a successful Open sets it to anything else. Open
 * reports ordinary failures through its result and pError, while reading, writing and seeking
 * check the handle first and throw. Flush, Close and Abort accept a closed file and do nothing.
 */
#include "framework/File.h"

#include "framework/Exceptions.h"

namespace {

DWORD desiredAccess(UINT nOpenFlags)
{
    switch (nOpenFlags & 0x0003) {
    case CFile::modeRead:
        return GENERIC_READ;
    case CFile::modeWrite:
        return GENERIC_WRITE;
    case CFile::modeReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        // No valid access mode; Open takes 0 as the sign to refuse the flags.
        return 0;
    }
}

DWORD shareMode(UINT nOpenFlags)
{
    switch (nOpenFlags & 0x0070) {
    case CFile::shareDenyWrite:
        return FILE_SHARE_READ;
    case CFile::shareDenyRead:
        return FILE_SHARE_WRITE;
    case CFile::shareDenyNone:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:
        // Here 0 is a real result, no sharing at all. It cannot also mark bad flags, which is why
        // Open tests the sharing bits itself.
        return 0;
    }
}

DWORD creationDisposition(UINT nOpenFlags)
{
    // modeNoTruncate has an effect only together with modeCreate: it keeps the contents of an
    // existing file, which CREATE_ALWAYS would empty.
    if ((nOpenFlags & CFile::modeCreate) == 0)
        return OPEN_EXISTING;
    return (nOpenFlags & CFile::modeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;
}

}  // namespace

// Construction

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags)
{
    // The error object on the stack cannot be thrown by pointer, so its fields are passed on to a
    // new heap exception.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort ignores a failing CloseHandle, whereas Close would throw, and an exception leaving a
    // destructor ends the program.
    Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Opening an object twice throws even when pError is given; otherwise the first handle would
    // be lost.
    if (m_hFile != INVALID_HANDLE_VALUE)
        AfxThrowInvalidArgException();
    m_strFileName = lpszFileName;
    DWORD dwAccess = desiredAccess(nOpenFlags);
    DWORD dwShare = shareMode(nOpenFlags);
    if (dwAccess == 0 || (nOpenFlags & 0x0070) > shareDenyNone) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::genericException;
            pError->m_lOsError = ERROR_INVALID_PARAMETER;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) == 0};
    HANDLE hFile = ::CreateFileW(m_strFileName, dwAccess, dwShare, &sa, creationDisposition(nOpenFlags),
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            // Read before any other call that could replace the thread's last error.
            LONG lOsError = static_cast<LONG>(::GetLastError());
            pError->m_cause = CFileException::OsErrorToException(lOsError);
            pError->m_lOsError = lOsError;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    m_hFile = hFile;
    return TRUE;
}

// Attributes

ULONGLONG CFile::GetPosition() const
{
    checkOpen();
    // Moving by zero from the current position reports the position without changing it.
    LARGE_INTEGER distance = {};
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(m_hFile, distance, &position, FILE_CURRENT))
        throwLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    checkOpen();
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size))
        throwLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

// Operations

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    checkOpen();
    // Comes after checkOpen, so even an empty read on a closed file throws. A null buffer is
    // accepted only with a zero count.
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    DWORD dwRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &dwRead, nullptr))
        throwLastError();
    // May be less than nCount, and is 0 at the end of the file; neither throws, so the caller must
    // check the count.
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    checkOpen();
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    DWORD dwWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &dwWritten, nullptr))
        throwLastError();
    // WriteFile succeeded but took only part of the data. There is no system error to report,
    // hence -1.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    checkOpen();
    // nFrom is unsigned, so this one comparison rejects every value outside begin, current and
    // end.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    // FILE_BEGIN, FILE_CURRENT and FILE_END have the values of begin, current and end.
    if (!::SetFilePointerEx(m_hFile, distance, &position, nFrom))
        throwLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

void CFile::Flush()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    if (!::FlushFileBuffers(m_hFile))
        throwLastError();
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    HANDLE hFile = m_hFile;
    // Cleared before the handle is closed, so that if this throws, the object already counts as
    // closed and the destructor does not close the handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(hFile))
        throwLastError();
}

void CFile::Abort()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

void CFile::Remove(LPCWSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName != nullptr ? lpszFileName : L""))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}

// Implementation

void CFile::checkOpen() const
{
    // No system call has failed at this point, so the error code is supplied here instead of being
    // taken from GetLastError.
    if (m_hFile == INVALID_HANDLE_VALUE)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

void CFile::throwLastError() const
{
    // Must directly follow the failed call, since another API call in between could overwrite the
    // code.
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}
