#pragma once
// CArchive: buffered binary storing and loading on a CFile.
//
// Numbers are stored little-endian at their own size. A CString is stored as byte FF,
// word FFFE (marks UTF-16), the length in UTF-16 units (a byte when below 255; else FF
// and a word when below 0xFFFE; else FF, FFFF and a double word), then the units. Loading
// also takes the same length without the FF FFFE mark, followed by that many bytes in the
// system ANSI code page.
//
// Errors throw by pointer (see framework/Exceptions.h): CArchiveException endOfFile when
// fewer bytes are left than a value needs, readOnly/writeOnly for the wrong direction,
// genericException after Close; the file's own errors arrive as CFileException.

#include "framework/File.h"

#include <bit>
#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    // Construction
    // The file stays owned by the caller and must outlive the archive.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Closes an archive still open; an error then goes to the exception reporter.
    ~CArchive();

    // Attributes
    BOOL IsLoading() const { return m_nMode == load; }
    BOOL IsStoring() const { return m_nMode == store; }
    CFile* GetFile() const { return m_pFile; }

    // Operations
    // Returns the bytes read: fewer than asked only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffered bytes to the file. Loading: moves the file back to
    // the first byte not yet taken from the buffer.
    void Flush();
    // Flushes and detaches the file (which stays open).
    void Close();
    // Detaches the file without writing what is buffered.
    void Abort();

    CArchive& operator<<(BYTE by) { return storeValue(by); }
    CArchive& operator<<(WORD w) { return storeValue(w); }
    CArchive& operator<<(int i) { return storeValue(i); }
    CArchive& operator<<(LONG l) { return storeValue(l); }
    CArchive& operator<<(DWORD dw) { return storeValue(dw); }
    CArchive& operator<<(UINT u) { return storeValue(u); }
    CArchive& operator<<(LONGLONG ll) { return storeValue(ll); }
    CArchive& operator<<(ULONGLONG ull) { return storeValue(ull); }
    CArchive& operator<<(float f) { return storeValue(f); }
    CArchive& operator<<(double d) { return storeValue(d); }
    CArchive& operator<<(const CString& str);

    CArchive& operator>>(BYTE& by) { return loadValue(by); }
    CArchive& operator>>(WORD& w) { return loadValue(w); }
    CArchive& operator>>(int& i) { return loadValue(i); }
    CArchive& operator>>(LONG& l) { return loadValue(l); }
    CArchive& operator>>(DWORD& dw) { return loadValue(dw); }
    CArchive& operator>>(UINT& u) { return loadValue(u); }
    CArchive& operator>>(LONGLONG& ll) { return loadValue(ll); }
    CArchive& operator>>(ULONGLONG& ull) { return loadValue(ull); }
    CArchive& operator>>(float& f) { return loadValue(f); }
    CArchive& operator>>(double& d) { return loadValue(d); }
    CArchive& operator>>(CString& str);

private:
    // Every target is little-endian, so a value's bytes are its stored form.
    static_assert(std::endian::native == std::endian::little);

    template <typename T>
    CArchive& storeValue(const T& value)
    {
        Write(&value, sizeof(value));
        return *this;
    }
    template <typename T>
    CArchive& loadValue(T& value)
    {
        readExact(&value, sizeof(value));
        return *this;
    }

    void checkOpen() const;
    [[noreturn]] void throwArchiveException(int cause) const;
    void readExact(void* lpBuf, UINT nCount);
    std::string readBytes(ULONGLONG nCount);
    ULONGLONG readStringLength(bool& bUnicode);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    UINT m_nPos = 0;     // next byte to write (storing) or to take (loading)
    UINT m_nFilled = 0;  // loading: bytes in the buffer read from the file
};
