/*
 * Moves bytes between a caller and a CFile through one buffer, either loading or storing, and adds
 * a length-prefixed string format on top. While loading, the bytes from m_nPos to m_nFilled are
 * read but not yet handed out; while storing, those below m_nPos wait to be written. Close flushes
 * and then lets go of the file, Abort lets go without flushing, and neither closes the file
 * itself. After either one, Read, Write and Flush throw.
 */
#include "framework/Archive.h"

#include "framework/Exceptions.h"
#include "framework/Report.h"

#include <algorithm>
#include <cstring>

namespace {

// Long strings are read in pieces, so that a damaged length ends in endOfFile rather than
// in one huge allocation.
constexpr UINT kStringChunk = 0x10000;
// Each escape says that the length did not fit and a wider field follows: byte, word, double word,
// then 64 bits.
constexpr BYTE kByteEscape = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
constexpr WORD kWordEscape = 0xFFFF;
constexpr DWORD kDwordEscape = 0xFFFFFFFF;

}  // namespace

// Construction

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize) : m_pFile(pFile), m_nMode(nMode & load)
{
    // A buffer of size 0 would keep the loop in Write from ever advancing.
    if (pFile == nullptr || nBufSize <= 0)
        AfxThrowInvalidArgException();
    m_buffer.resize(nBufSize);
}

CArchive::~CArchive()
{
    // An exception must not leave a destructor, so a failed flush is only reported here. Callers
    // who need to know of it call Close themselves.
    try {
        Close();
    } catch (...) {
        AfxReportCurrentException(L"CArchive::~CArchive");
    }
}

// Operations

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    checkOpen();
    if (IsStoring())
        throwArchiveException(CArchiveException::writeOnly);
    if (lpBuf == nullptr && nMax > 0)
        AfxThrowInvalidArgException();
    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        if (m_nPos == m_nFilled) {
            m_nPos = 0;
            m_nFilled = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            // The file has no more bytes, so the count returned falls short of nMax; readExact
            // turns that into endOfFile.
            if (m_nFilled == 0)
                break;
        }
        UINT nCopy = std::min(nMax - nDone, m_nFilled - m_nPos);
        std::memcpy(pDest + nDone, m_buffer.data() + m_nPos, nCopy);
        m_nPos += nCopy;
        nDone += nCopy;
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    checkOpen();
    if (IsLoading())
        throwArchiveException(CArchiveException::readOnly);
    if (lpBuf == nullptr && nMax > 0)
        AfxThrowInvalidArgException();
    const BYTE* pSource = static_cast<const BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        if (m_nPos == m_buffer.size())
            Flush();
        UINT nCopy = std::min(nMax - nDone, static_cast<UINT>(m_buffer.size()) - m_nPos);
        std::memcpy(m_buffer.data() + m_nPos, pSource + nDone, nCopy);
        m_nPos += nCopy;
        nDone += nCopy;
    }
}

void CArchive::Flush()
{
    checkOpen();
    if (IsStoring()) {
        UINT nCount = m_nPos;
        // The position is reset before the write, so a write that throws does not leave the same
        // bytes to be sent again.
        m_nPos = 0;
        m_pFile->Write(m_buffer.data(), nCount);
    } else {
        UINT nUnread = m_nFilled - m_nPos;
        m_nPos = m_nFilled = 0;
        // Moves the file back to where the caller stopped: with 4096 bytes buffered and 100 used,
        // by 3996.
        if (nUnread > 0)
            m_pFile->Seek(-static_cast<LONGLONG>(nUnread), CFile::current);
    }
}

void CArchive::Close()
{
    if (m_pFile == nullptr)
        return;
    try {
        Flush();
    } catch (...) {
        // Letting go of the file first keeps the destructor from trying the failed flush again.
        Abort();
        throw;
    }
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nPos = m_nFilled = 0;
}

CArchive& CArchive::operator<<(const CString& str)
{
    *this << kByteEscape << kUnicodeMark;
    DWORD nLength = static_cast<DWORD>(str.GetLength());
    // A length of 5 is written as FF, FFFE, 05, and 300 as FF, FFFE, FF, 012C. Lengths 0xFFFE and
    // 0xFFFF take the double word, since as words they would read as the mark and the escape.
    if (nLength < kByteEscape) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < kUnicodeMark) {
        *this << kByteEscape << static_cast<WORD>(nLength);
    } else {
        *this << kByteEscape << kWordEscape << nLength;
    }
    Write(str.GetString(), nLength * sizeof(wchar_t));
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    bool bUnicode = false;
    ULONGLONG nLength = readStringLength(bUnicode);
    // The limit keeps the byte count within an int: 0x3FFFFFFF units of two bytes are 0x7FFFFFFE
    // bytes.
    if (nLength > (bUnicode ? 0x3FFFFFFFu : 0x7FFFFFFFu))
        throwArchiveException(CArchiveException::genericException);
    std::string bytes = readBytes(bUnicode ? nLength * sizeof(wchar_t) : nLength);
    if (bUnicode) {
        std::wstring text(static_cast<size_t>(nLength), L'\0');
        std::memcpy(text.data(), bytes.data(), bytes.size());
        str = CString(text.c_str(), static_cast<int>(text.size()));
    } else {
        str = FromAnsi(bytes.data(), static_cast<int>(bytes.size()));
    }
    return *this;
}

// Implementation

void CArchive::checkOpen() const
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CArchive::throwArchiveException(int cause) const
{
    // The path comes from the file, so this may be called only while the archive is open.
    AfxThrowArchiveException(cause, m_pFile->GetFilePath());
}

void CArchive::readExact(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        throwArchiveException(CArchiveException::endOfFile);
}

std::string CArchive::readBytes(ULONGLONG nCount)
{
    std::string bytes;
    while (bytes.size() < nCount) {
        size_t nOld = bytes.size();
        // For 150000 bytes the pieces are 65536, 65536 and 18928, and memory grows only as the
        // data arrives.
        UINT nChunk = static_cast<UINT>(std::min<ULONGLONG>(nCount - nOld, kStringChunk));
        bytes.resize(nOld + nChunk);
        readExact(bytes.data() + nOld, nChunk);
    }
    return bytes;
}

// The length prefix of a string; the FF FFFE mark before it says the units are UTF-16.
ULONGLONG CArchive::readStringLength(bool& bUnicode)
{
    bUnicode = false;
    BYTE byLength;
    *this >> byLength;
    if (byLength < kByteEscape)
        return byLength;
    WORD wLength;
    *this >> wLength;
    // After the mark the length starts over with a byte field; without it, this word is already
    // the length or the next escape.
    if (wLength == kUnicodeMark) {
        bUnicode = true;
        *this >> byLength;
        if (byLength < kByteEscape)
            return byLength;
        *this >> wLength;
    }
    if (wLength < kWordEscape)
        return wLength;
    DWORD dwLength;
    *this >> dwLength;
    if (dwLength < kDwordEscape)
        return dwLength;
    ULONGLONG ullLength;
    *this >> ullLength;
    return ullLength;
}
