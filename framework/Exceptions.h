#pragma once
// The framework's exception family.
//
// Convention: an exception is a heap object thrown by pointer and caught as a pointer to
// its class or to CException; whoever handles it calls Delete() when done:
//
//     try { file.Write(pData, nSize); }
//     catch (CException* e) { log(e->GetErrorMessage()); e->Delete(); }
//
// Every throw in the framework goes through the AfxThrow* functions, which set
// m_bAutoDelete so that Delete() frees the object. An exception object that lives on the
// stack or in a member (the CFileException that CFile::Open fills) keeps m_bAutoDelete
// FALSE: Delete() leaves it alone, so calling it on any caught pointer is always safe.

#include "framework/String.h"

class CException {
public:
    // Construction
    CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;
    virtual ~CException() = default;

    // Operations
    // Frees the object when it was created for throwing; otherwise does nothing.
    void Delete();
    // Copies the message, truncated to nMaxError - 1 characters; FALSE when there is none.
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    CString GetErrorMessage() const;

    BOOL m_bAutoDelete = FALSE;

protected:
    // Overridables: the message text, empty when the exception carries none.
    virtual CString errorText() const;
};

// Ends an operation the user cancelled; it has no message.
class CUserException : public CException {
};

class CMemoryException : public CException {
protected:
    CString errorText() const override;
};

class CInvalidArgException : public CException {
protected:
    CString errorText() const override;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    // Construction
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);

    // Operations
    // The cause that a Win32 error code (GetLastError) stands for.
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;        // the Win32 error code, -1 when none applies
    CString m_strFileName;

protected:
    CString errorText() const override;
};

class CArchiveException : public CException {
public:
    enum {
        none,
        genericException,
        readOnly,       // a write on a loading archive
        endOfFile,      // fewer bytes left than a value needs
        writeOnly,      // a read on a storing archive
    };

    // Construction
    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;

protected:
    CString errorText() const override;
};

[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
