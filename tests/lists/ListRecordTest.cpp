// The stored record of the numeric list and matrix views (13 little-endian words) and the checked
// reads of a reading's values at the engine's positions: no window needed.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "pages/MeasureListView.h"
#include "measure/Measure.h"
#include "pages/ViewValues.h"
#include "tests/support/FileBytes.h"

namespace
{
// Sends list records through a temporary file in both directions and compares them word by word,
// first in range, then out of range, then cut short. The record tests share one file name, so they
// must not run at the same time; each creates the file anew and deletes it at its end. The
// remaining tests build readings in memory and check which positions may be read from them.
constexpr int kWords = 13;

CString tempPath()
{
    wchar_t szFolder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szFolder);
    return CString(szFolder) + L"lists_record.bin";
}

std::string wordBytes(const std::vector<int>& words)
{
    std::string bytes;
    for (int nWord : words)
    {
        // Low byte first, whatever the machine's own order: 0x112233 becomes 33 22 11 00. The cast
        // to UINT makes the shift of a negative word well defined, so -1 gives four FF bytes.
        for (int nByte = 0; nByte < 4; ++nByte)
            bytes.push_back(static_cast<char>(static_cast<UINT>(nWord) >> (8 * nByte)));
    }
    return bytes;
}

// Takes any number of words, so that a test can also write a record that ends too early.
void writeWords(const std::vector<int>& words)
{
    CFile file(tempPath(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    for (int nWord : words)
        ar << nWord;
    ar.Close();
}

// The record's fields, in stored order.
struct Record
{
    // -5 marks a word that was not read. Loading cannot produce it: a negative font word becomes
    // the default height, colours keep 24 bits, and negative widths become -1.
    int nFont = -5;
    int nText = -5;
    int nBack = -5;
    int nWidths[kListRecordWidths] = {-5, -5, -5, -5, -5, -5, -5, -5, -5, -5};

    std::vector<int> Words() const
    {
        std::vector<int> words = {nFont, nText, nBack};
        words.insert(words.end(), std::begin(nWidths), std::end(nWidths));
        return words;
    }
};

// Loads the file; whether the archive ran out before the record's end.
bool loadRecord(Record& record)
{
    CFile file(tempPath(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    try
    {
        LoadListRecord(ar, record.nFont, record.nText, record.nBack, record.nWidths);
    }
    catch (CArchiveException* e)
    {
        // The exception is thrown as a pointer, so the catcher frees it. Other exception types
        // pass through and fail the test.
        e->Delete();
        return true;
    }
    return false;
}
}

TEST(ListRecordTest, ARecordInRangeRoundTripsByteForByte)
{
    // Each word lies in the range the loader accepts, so loading must change nothing. The font
    // word holds the height in its upper half, here 20; a width of -1 stands for none.
    const std::vector<int> words = {20 << 16, 0x0000FF, 0xFFFFFF, 60, 120, 95, 95, -1, 44, 200, 200, -1, -1};
    Record record;
    {
        CFile file(tempPath(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        const int nWidths[kListRecordWidths] = {60, 120, 95, 95, -1, 44, 200, 200, -1, -1};
        StoreListRecord(ar, words[0], words[1], words[2], nWidths);
        ar.Close();
    }
    EXPECT_EQ(wordBytes(words), ReadBytes(tempPath()));
    EXPECT_FALSE(loadRecord(record));
    EXPECT_EQ(words, record.Words());
    DeleteFileW(tempPath());
}

TEST(ListRecordTest, OutOfRangeWordsLoadClamped)
{
    struct Case
    {
        const char* name;
        std::vector<int> stored;
        std::vector<int> loaded;
    };
    // In the first case 6 << 17 equals 12 << 16: the old index 3 turns into height 12 and stays in
    // the low half. Among the widths, 70000 is cut to 0x7FFF, while 0 and 0x7FFF are kept as they
    // are.
    const Case cases[] = {
        {"older font index becomes its height form",
         {3, 0, 0xFFFFFF, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {(6 << 17) | 3, 0, 0xFFFFFF, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {"height beyond three digits and a negative font word take the default height",
         {1000 << 16, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {12 << 16, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {"negative font word", {-1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {12 << 16, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"colours keep their RGB bits",
         {12 << 16, static_cast<int>(0xFF123456), -1, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {12 << 16, 0x123456, 0xFFFFFF, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {"widths: any negative is none, the widest a column takes",
         {12 << 16, 0, 0, -7, 70000, 0x7FFF, 0, -2147483647 - 1, 10, 10, 10, 10, 10},
         {12 << 16, 0, 0, -1, 0x7FFF, 0x7FFF, 0, -1, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeWords(c.stored);
        Record record;
        // Clamping is silent: a record of full length with bad words still counts as loaded.
        EXPECT_FALSE(loadRecord(record));
        EXPECT_EQ(c.loaded, record.Words());
    }
    DeleteFileW(tempPath());
}

TEST(ListRecordTest, AShortRecordKeepsTheWordsReadBeforeTheEnd)
{
    // Five words are 20 bytes, so the read of the third width runs out. The first five must have
    // arrived by then, and the other eight widths keep their -5, which shows that the loader fills
    // the fields as it goes.
    writeWords({14 << 16, 0x112233, 0x445566, 50, 60});
    Record record;
    EXPECT_TRUE(loadRecord(record));
    Record expected;
    expected.nFont = 14 << 16;
    expected.nText = 0x112233;
    expected.nBack = 0x445566;
    expected.nWidths[0] = 50;
    expected.nWidths[1] = 60;
    EXPECT_EQ(expected.Words(), record.Words());
    DeleteFileW(tempPath());
}

TEST(ViewValuesTest, ValuesAreReadOnlyAtSetPositionsInsideTheReading)
{
    CMeasureData reading;
    reading.m_vecValue = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    struct Case
    {
        const char* name;
        int nPosition;
        int nOffset;
        bool bRead;
        float fValue;
    };
    // Position and offset are added to give the index into five values: 1 + 2 reads the fourth
    // value, 3 + 2 = 5 is already outside.
    const Case cases[] = {
        {"inside", 1, 2, true, 4.0f},
        {"last value", 4, 0, true, 5.0f},
        {"unset position whose offset would land inside", MEASURE_NO_POSITION, 3, false, 0.0f},
        {"one past the end", 3, 2, false, 0.0f},
        {"far past the end", 2, 1000000, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float fValue = 0.0f;
        EXPECT_EQ(c.bRead, ReadingValue(reading, c.nPosition, c.nOffset, fValue));
        EXPECT_EQ(c.fValue, fValue);
    }
}

TEST(ViewValuesTest, RangeContextTakesWhatTheReadingHolds)
{
    CMeasure measure;
    CMeasureData reading;
    reading.m_vecValue = {0.0f, 0.0f, -150.0f, 0.0f, 1.0f};  // the current range itself is missing
    // The nines are marks: a field that still holds 9 afterwards was not touched.
    ValueFormatItem item = {7, 1, 9.0f, 9.0f, 9};
    SetRangeContext(item, measure, reading);
    EXPECT_EQ(9.0f, item.m_fVoltageRange) << "unset positions change nothing";
    measure.m_nPosVoltageRange = 0;
    measure.m_nPosCurrentRange = 3;
    // The voltage range is read at 0 + 2 and loses its sign, the external flag at 3 + 1. The
    // current range would be at 3 + 2 = 5, past the end, so its 9 stays.
    SetRangeContext(item, measure, reading);
    EXPECT_EQ(150.0f, item.m_fVoltageRange);
    EXPECT_EQ(1, item.m_nExternal);
    EXPECT_EQ(9.0f, item.m_fCurrentRange);
    // A float this large does not fit an int, so it has to be sorted out before the conversion.
    reading.m_vecValue[4] = 3.0e38f;
    SetRangeContext(item, measure, reading);
    EXPECT_EQ(0, item.m_nExternal) << "a no-data mark is no sensor flag";
}
