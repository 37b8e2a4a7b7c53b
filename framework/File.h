#pragma once
// CFile: a Win32 file handle with the framework's open modes; CStdioFile: its text form.
//
// I/O errors throw CFileException by pointer (see framework/Exceptions.h). Open reports
// failure by returning FALSE and, when given one, filling a caller's CFileException; the
// constructor that opens throws instead.

#include "framework/String.h"

class CFileException;

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    // Construction
    CFile() = default;
    // Opens or throws CFileException.
    CFile(LPCWSTR lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes an open file; errors at that point are not reported.
    virtual ~CFile();

    // Modes: modeCreate makes a new empty file (with modeNoTruncate it keeps an existing
    // one), without it the file must exist. Share modes as the names say; shareCompat acts
    // as shareExclusive. typeText/typeBinary concern CStdioFile only.
    virtual BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Attributes
    CString GetFilePath() const { return m_strFileName; }
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;

    // Operations
    // Returns the bytes read: fewer than asked only at the end of the file.
    UINT Read(void* lpBuf, UINT nCount);
    // Writes all bytes or throws (diskFull when the system wrote fewer).
    void Write(const void* lpBuf, UINT nCount);
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void Flush();
    // Close throws when the system reports an error; Abort never throws. Both do nothing
    // on a closed file.
    void Close();
    void Abort();
    static void Remove(LPCWSTR lpszFileName);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    // Throws CFileException invalidFile when no file is open.
    void checkOpen() const;
    [[noreturn]] void throwLastError() const;

    CString m_strFileName;
};

// Text files in the system ANSI code page. In text mode (the default) WriteString turns
// each LF that is not already preceded by CR into CR LF, and ReadString turns CR LF back
// into LF before removing it; with typeBinary lines are written and read as they are.
class CStdioFile : public CFile {
public:
    // Construction
    CStdioFile() = default;
    // Opens or throws CFileException.
    CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags);

    BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // Operations
    void WriteString(LPCWSTR lpsz);
    // The longest line ReadString takes, in bytes (line end excluded).
    static constexpr size_t kMaxLineBytes = 1 << 20;

    // The next line without its line end; FALSE at the end of the file with nothing read.
    // A longer line than kMaxLineBytes throws CFileException genericException and leaves the
    // position at the start of that line.
    BOOL ReadString(CString& rString);

private:
    bool m_bText = true;
    bool m_bLastWasCR = false;  // a CR ended the previous WriteString
};
