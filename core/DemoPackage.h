// Reading a demo package (or a measurement archive) through a buffered archive, with every
// number checked against its range and every length against the bytes the file still holds
// before anything is allocated or copied. A field out of its range throws CArchiveException
// genericException, a length beyond the end of the file endOfFile; the file's own errors arrive
// as CFileException.
#pragma once

#include <windows.h>

#include <functional>

#include "core/DemoEntry.h"
#include "framework/Archive.h"
#include "framework/File.h"

constexpr UINT DEMO_NUMERIC_TAG = 0x11111111;  // a measurement archive's numeric record
constexpr UINT DEMO_WAVE_TAG = 0x22222222;     // its wave record
constexpr UINT DEMO_END_MARK = 0x33333333;     // ends the record block of a package
constexpr int DEMO_TEXT_COUNT = 100;           // text numbers 0..99
constexpr int DEMO_FORMAT_COUNT = 3;           // left, centred, right
constexpr int DEMO_EQUIPMENT_MAX = 4;
constexpr int DEMO_KIND_COUNT = 4;             // VQ51, VQ51X, VQ57, VQ58
// Paths and texts of a package are at most this long (the longest Windows path).
constexpr ULONGLONG DEMO_TEXT_MAX = 32767;

// Receives the bytes a copy passes on: a buffer and its length.
using DemoByteSink = std::function<void(const BYTE* pBytes, UINT nCount)>;

class CDemoPackageReader
{
public:
    // Construction: reads the open file from its current position to its end.
    explicit CDemoPackageReader(CFile& file);
    CDemoPackageReader(const CDemoPackageReader&) = delete;
    CDemoPackageReader& operator=(const CDemoPackageReader&) = delete;

    // Attributes
    ULONGLONG Left() const { return m_nLeft; }

    // Operations
    // The fields before the blocks, into the entry only when all of them are sound.
    void ReadHeader(DemoEntry& entry);
    // Copies records to pOut (null: passes over them), each tag, second word, count and values
    // as they are. From a package: up to and with the end mark, which must come; a count beyond
    // the end of the file is damage. From a measurement archive (bPackage false): to the end of
    // the file; a record cut short there is left out. Words that are no tag are passed over.
    // Returns the number of records copied.
    UINT CopyRecords(CArchive* pOut, bool bPackage);
    // A file block's 64-bit length, no more than the bytes left.
    ULONGLONG ReadBlockLength();
    // Hands nCount bytes to the sink in pieces of the archive's buffer size.
    void CopyBytes(ULONGLONG nCount, const DemoByteSink& sink);

    // Implementation
    template <typename T>
    T read()
    {
        T value{};
        take(sizeof(value));
        m_ar >> value;
        return value;
    }
    int readInt(int nMin, int nMax);
    // An archive string: the UTF-16 form with the FF FFFE mark, or the length alone followed by
    // bytes of the system code page.
    CString readString();
    // Counts nCount bytes off the file; throws when fewer are left.
    void take(ULONGLONG nCount);
    // The rest of a string length whose word has been read: the word itself below FFFF, else
    // the double word after it below FFFFFFFF, else the quad word after that.
    ULONGLONG lengthFromWord(WORD wLength);

private:
    CFile& m_file;
    CArchive m_ar;
    ULONGLONG m_nLeft;
};
