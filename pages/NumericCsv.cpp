/*
 * Turns value texts and comments into CSV text and writes it to disk line by line. The text
 * helpers touch no file, and the two writers share openForWriting and writeText. AppendCsvLine
 * opens and closes the file for each line, so nothing stays open between calls.
 */
#include "pages/NumericCsv.h"

#include "framework/Exceptions.h"
#include "framework/File.h"

const wchar_t kNumericCsvExtension[] = L"CSV";

namespace
{

// The prefix letters the value texts end in, and the exponents they stand for (case matters:
// "m" milli, "M" mega).
struct PrefixExponent
{
    wchar_t chPrefix;
    LPCWSTR pszExponent;
};
const PrefixExponent kPrefixExponents[] = {
    {L'T', L"E+12"}, {L'G', L"E+09"}, {L'M', L"E+06"}, {L'k', L"E+03"},
    {L'm', L"E-03"}, {L'u', L"E-06"}, {L'n', L"E-09"}, {L'p', L"E-12"},
};

const wchar_t kLineEnd[] = L"\r\n";

// Writes the text in the ANSI code page as it stands (no line-end translation).
void writeText(CStdioFile& file, const CString& strText)
{
    if (!strText.IsEmpty())
        file.WriteString(strText);
}

bool openForWriting(CStdioFile& file, const CString& strPath, UINT nCreate)
{
    // Other programs may read the file while it is being written, but not write to it.
    return file.Open(strPath, nCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary) != FALSE;
}

} // namespace

void ToExponentNotation(CString& strValue)
{
    const int nLength = strValue.GetLength();
    if (nLength == 0)
        return;
    // Only the last character decides, so "---------" becomes NAN while "-5.2" stays.
    const wchar_t chLast = strValue[nLength - 1];
    if (chLast == L'-')
    {
        strValue = L"NAN";
        return;
    }
    for (const PrefixExponent& prefix : kPrefixExponents)
    {
        if (prefix.chPrefix != chLast)
            continue;
        strValue = strValue.Left(nLength - 1);
        // For example, " 1.25k" becomes "1.25E+03".
        if (!strValue.IsEmpty() && strValue[0] == L' ')
            strValue = strValue.Mid(1);
        strValue += prefix.pszExponent;
        return;
    }
}

CString CsvField(const CString& strText)
{
    if (strText.FindOneOf(L",\"\r\n") < 0)
        return strText;
    CString strQuoted = strText;
    // The inner quotes are doubled before the outer ones are added, since otherwise the outer pair
    // would be doubled too: a"b becomes "a""b".
    strQuoted.Replace(L"\"", L"\"\"");
    return L"\"" + strQuoted + L"\"";
}

int NumericCsvPieceStartedBy(int nRow, int nLineCount)
{
    // Rows count from 1, and a full file is split only when the next row arrives: with 1000 lines,
    // row 1000 still gives 0.
    if (nLineCount <= 0 || nRow <= nLineCount)
        return 0;
    const int nQuotient = nRow / nLineCount;
    const int nRest = nRow % nLineCount;
    // With 1000 lines, row 1001 gives piece 1 and row 2001 piece 2. With one line per file the
    // rest is always 0, so that case is tested by itself: row 2 gives 1 and row 3 gives 2.
    if (nQuotient > 0 && (nRest == 1 || nLineCount == 1))
        return nLineCount == 1 ? nRow - 1 : nQuotient;
    return 0;
}

CString NumericCsvPiecePath(const CString& strBasePath, int nPiece)
{
    CString strPath;
    strPath.Format(L"%s_%04d.%s", strBasePath.GetString(), nPiece, kNumericCsvExtension);
    return strPath;
}

bool AppendCsvLine(const CString& strPath, const CString& strLine, const std::function<CString()>& header)
{
    CStdioFile file;
    // modeNoTruncate keeps the contents of an existing file; modeCreate alone would empty it.
    if (!openForWriting(file, strPath, CFile::modeCreate | CFile::modeNoTruncate))
        return false;
    try
    {
        // header() is called for an empty file only, so its text need not be built for later
        // lines.
        if (file.GetLength() == 0)
        {
            const CString strHeader = header();
            if (!strHeader.IsEmpty())
                writeText(file, strHeader + kLineEnd);
        }
        // An opened file starts at position 0, where the new line would overwrite the first ones.
        file.SeekToEnd();
        writeText(file, strLine + kLineEnd);
        // Closed inside the try block, so that an error raised by closing also gives false.
        file.Close();
    }
    catch (CException* pError)
    {
        pError->Delete();
        // Abort closes the file without throwing, unlike Close.
        file.Abort();
        return false;
    }
    return true;
}

bool CreateCsvFile(const CString& strPath, const CString& strHeader)
{
    CStdioFile file;
    if (!openForWriting(file, strPath, CFile::modeCreate))
        return false;
    try
    {
        if (!strHeader.IsEmpty())
            writeText(file, strHeader + kLineEnd);
        file.Close();
    }
    catch (CException* pError)
    {
        pError->Delete();
        file.Abort();
    }
    return true;
}
