// The text rules of the numeric CSV files: value texts in exponent notation, the quoting of the
// manual comment, and where a run's rows start a new piece.
#include <gtest/gtest.h>

#include "pages/NumericCsv.h"

namespace
{

// A prefix letter becomes its power of ten, k giving E+03, and one leading blank is dropped if
// there is one, so "  1.0k" keeps a single blank. A trailing hyphen means NAN, unlike a leading
// minus sign; empty and ERROR texts pass unchanged.
TEST(NumericCsvTest, ValueTextsTakeTheExponentOfTheirPrefix)
{
    static const struct
    {
        LPCWSTR pszIn;
        LPCWSTR pszOut;
    } kCases[] = {
        {L"1.2345k", L"1.2345E+03"},  {L" 12.345M", L"12.345E+06"}, {L"-1.234m", L"-1.234E-03"},
        {L"12.345", L"12.345"},       {L"5.000T", L"5.000E+12"},    {L"5.000G", L"5.000E+09"},
        {L" 1.500u", L"1.500E-06"},   {L"2.000n", L"2.000E-09"},    {L"3.000p", L"3.000E-12"},
        {L"---------", L"NAN"},       {L"12.3-", L"NAN"},           {L"", L""},
        {L"  1.0k", L" 1.0E+03"},     {L"ERROR    ", L"ERROR    "},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszIn);
        CString strText = c.pszIn;
        ToExponentNotation(strText);
        EXPECT_STREQ(c.pszOut, strText.GetString());
    }
}

// Quotes inside a quoted field are doubled, and a lone line feed is enough to need quoting.
TEST(NumericCsvTest, OnlyACommentWithACommaQuoteOrLineBreakIsQuoted)
{
    static const struct
    {
        LPCWSTR pszIn;
        LPCWSTR pszOut;
    } kCases[] = {
        {L"plain text", L"plain text"}, {L"", L""},
        {L"a,b", L"\"a,b\""},           {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"two\r\nlines", L"\"two\r\nlines\""}, {L"line\nfeed", L"\"line\nfeed\""},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszIn);
        EXPECT_STREQ(c.pszOut, CsvField(c.pszIn).GetString());
    }
}

// The result is the number of the piece that begins at this row, or 0 when none does. With 3 lines
// per piece, row 7 follows two full pieces and starts piece 2, while row 5 falls inside piece 1
// and gives 0. Row 1 starts no numbered piece, and a line count of 0 gives 0.
TEST(NumericCsvTest, RowsAfterTheLineCountStartNumberedPieces)
{
    static const struct
    {
        int nRow;
        int nLineCount;
        int nPiece;
    } kCases[] = {
        {1, 3, 0}, {3, 3, 0}, {4, 3, 1}, {5, 3, 0}, {6, 3, 0}, {7, 3, 2}, {10, 3, 3},
        {1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3},
        {100000, 100000, 0}, {100001, 100000, 1}, {5, 0, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.nRow << " of " << c.nLineCount);
        EXPECT_EQ(c.nPiece, NumericCsvPieceStartedBy(c.nRow, c.nLineCount));
    }
    // The piece number is padded to four digits, so 12 becomes _0012.
    EXPECT_STREQ(L"C:\\Data\\DEFAULT_0012.CSV", NumericCsvPiecePath(L"C:\\Data\\DEFAULT", 12).GetString());
}

} // namespace
