// The text rules of the numeric view's CSV files, apart from the view so that a test can call
// them: the value texts as exponent notation, the quoting of the manual comment, the pieces a
// long run is split into, and the append of one line in the ANSI code page.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/String.h"

// The extension of the numeric CSV files.
extern const wchar_t kNumericCsvExtension[];

// A value text with an SI prefix letter as its last character gets the exponent instead ("k" ->
// "E+03", "M" -> "E+06" ...; one leading blank goes with it); a text that ends in "-" becomes
// "NAN"; any other text stays.
void ToExponentNotation(CString& strValue);

// A field as it goes into a CSV line: quoted (RFC 4180, quotes doubled) only when it holds a
// comma, a quote, CR or LF, so that every other field is written as it stands.
CString CsvField(const CString& strText);

// The piece that data row nRow starts when a file takes nLineCount rows: 0 when the row goes on
// in the present file, else the number of the piece the rows so far become (the file of the
// plain name turns into piece 1 when the first one is started).
int NumericCsvPieceStartedBy(int nRow, int nLineCount);

// The file of piece n of a base path: "<base>_<nnnn>.CSV".
CString NumericCsvPiecePath(const CString& strBasePath, int nPiece);

// Appends one line and its CR LF to a file in the ANSI code page (characters it lacks become the
// system's replacement character), creating the file when it is missing; into an empty file the
// header line (when header() gives one) goes first. False when the file cannot be opened or
// written.
bool AppendCsvLine(const CString& strPath, const CString& strLine, const std::function<CString()>& header);

// Creates the file empty (or empties it) and writes the header line when there is one; false when
// it cannot be created.
bool CreateCsvFile(const CString& strPath, const CString& strHeader);
