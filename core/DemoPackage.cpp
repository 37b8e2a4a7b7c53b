/*
 * Pulls numbers, strings, records and raw blocks out of a demo package or a measurement archive,
 * strictly forwards. The shared state is m_nLeft: read() and CopyBytes both book their bytes
 * through take() before they touch the archive, so a length can be judged against what the file
 * still holds. Nothing seeks back, so the calls must follow the order of the data in the file.
 * After an exception the reader stays wherever it stopped.
 */
#include "core/DemoPackage.h"

#include <algorithm>
#include <vector>

#include "framework/Exceptions.h"

namespace
{
constexpr int kArchiveBuffer = 4096;
constexpr BYTE kByteEscape = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
constexpr WORD kWordEscape = 0xFFFF;
constexpr DWORD kDwordEscape = 0xFFFFFFFF;

[[noreturn]] void throwDamaged(const CFile& file)
{
    AfxThrowArchiveException(CArchiveException::genericException, file.GetFilePath());
}
}  // namespace

// The bytes left are counted before the first read: the buffered archive reads ahead, so later the
// file position no longer tells how much was consumed.
CDemoPackageReader::CDemoPackageReader(CFile& file)
    : m_file(file), m_ar(&file, CArchive::load, kArchiveBuffer), m_nLeft(file.GetLength() - file.GetPosition())
{
}

void CDemoPackageReader::ReadHeader(DemoEntry& entry)
{
    // Working on a copy keeps the fields not read here and leaves the caller's entry unchanged
    // when a read throws. The reads follow the order of the fields in the file.
    DemoEntry read = entry;
    read.m_strDataFile = readString();
    read.m_strIconFile = readString();
    read.m_strText = readString();
    read.m_nTextNo = readInt(0, DEMO_TEXT_COUNT - 1);
    read.m_nFormat = readInt(0, DEMO_FORMAT_COUNT - 1);
    read.m_nEquipmentCount = readInt(1, DEMO_EQUIPMENT_MAX);
    read.m_nEquipmentKind = readInt(0, DEMO_KIND_COUNT - 1);
    entry = read;
}

UINT CDemoPackageReader::CopyRecords(CArchive* pOut, bool bPackage)
{
    UINT nRecords = 0;
    for (;;)
    {
        // Only a measurement archive may simply run out, with up to three odd bytes ignored. In a
        // package the next read() throws, which is how a missing end mark shows.
        if (!bPackage && m_nLeft < sizeof(UINT))
            return nRecords;
        const UINT nTag = read<UINT>();
        // In a measurement archive this value is passed over like other words that are no tag.
        if (nTag == DEMO_END_MARK && bPackage)
        {
            if (pOut)
                *pOut << nTag;
            return nRecords;
        }
        if (nTag != DEMO_NUMERIC_TAG && nTag != DEMO_WAVE_TAG)
            continue;
        // The tag, the second word and the count, then the values: the whole record must be
        // there before any of it is written.
        if (!bPackage && m_nLeft < 2 * sizeof(UINT))
            return nRecords;
        const UINT nWord = read<UINT>();
        const UINT nCount = read<UINT>();
        // Multiplied in 64 bits: a count of 0x40000000 would wrap to 0 bytes in 32.
        const ULONGLONG nBytes = static_cast<ULONGLONG>(nCount) * sizeof(float);
        if (!bPackage && nBytes > m_nLeft)
            return nRecords;
        if (pOut)
            *pOut << nTag << nWord << nCount;
        // Without pOut the values are still read, to bring the archive to the next tag.
        CopyBytes(nBytes, [pOut](const BYTE* pBytes, UINT nBytesNow) {
            if (pOut)
                pOut->Write(pBytes, nBytesNow);
        });
        ++nRecords;
    }
}

ULONGLONG CDemoPackageReader::ReadBlockLength()
{
    const ULONGLONG nLength = read<ULONGLONG>();
    if (nLength > m_nLeft)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());
    return nLength;
}

void CDemoPackageReader::CopyBytes(ULONGLONG nCount, const DemoByteSink& sink)
{
    // The whole count is booked first, so one that is too large throws before the sink gets a
    // piece. For 10000 bytes the sink receives 4096, 4096 and 1808.
    take(nCount);
    BYTE buffer[kArchiveBuffer];
    while (nCount > 0)
    {
        const UINT nPiece = static_cast<UINT>(std::min<ULONGLONG>(nCount, sizeof(buffer)));
        if (m_ar.Read(buffer, nPiece) != nPiece)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());
        sink(buffer, nPiece);
        nCount -= nPiece;
    }
}

int CDemoPackageReader::readInt(int nMin, int nMax)
{
    const int nValue = read<int>();
    if (nValue < nMin || nValue > nMax)
        throwDamaged(m_file);
    return nValue;
}

CString CDemoPackageReader::readString()
{
    bool bUnicode = false;
    // A first byte of 05 means five single-byte characters; FF, FFFE, 05 means five UTF-16 units,
    // so ten bytes.
    ULONGLONG nLength = read<BYTE>();
    if (nLength == kByteEscape)
    {
        const WORD wLength = read<WORD>();
        if (wLength == kUnicodeMark)
        {
            bUnicode = true;
            nLength = read<BYTE>();
            if (nLength == kByteEscape)
                nLength = lengthFromWord(read<WORD>());
        }
        else
        {
            nLength = lengthFromWord(wLength);
        }
    }
    // Checked before the doubling and the casts to int below, which therefore cannot overflow.
    if (nLength > DEMO_TEXT_MAX)
        throwDamaged(m_file);
    const ULONGLONG nBytes = bUnicode ? nLength * sizeof(wchar_t) : nLength;
    if (nBytes > m_nLeft)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());

    std::vector<BYTE> bytes;
    bytes.reserve(static_cast<size_t>(nBytes));
    CopyBytes(nBytes, [&bytes](const BYTE* pBytes, UINT nCount) { bytes.insert(bytes.end(), pBytes, pBytes + nCount); });
    if (bUnicode)
        return CString(reinterpret_cast<const wchar_t*>(bytes.data()), static_cast<int>(nLength));
    return CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(nLength));
}

void CDemoPackageReader::take(ULONGLONG nCount)
{
    if (nCount > m_nLeft)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());
    m_nLeft -= nCount;
}

ULONGLONG CDemoPackageReader::lengthFromWord(WORD wLength)
{
    // A length of 70000 does not fit the word, so it arrives as FFFF followed by the double word
    // 0x00011170.
    if (wLength < kWordEscape)
        return wLength;
    const DWORD dwLength = read<DWORD>();
    if (dwLength < kDwordEscape)
        return dwLength;
    return read<ULONGLONG>();
}
