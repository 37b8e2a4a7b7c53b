#include "framework/File.h"

#include "framework/Exceptions.h"

#include <cstring>

// Construction

CStdioFile::CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    m_bText = (nOpenFlags & typeBinary) == 0;
    m_bLastWasCR = false;
    return TRUE;
}

// Operations

void CStdioFile::WriteString(LPCWSTR lpsz)
{
    if (lpsz == nullptr)
        AfxThrowInvalidArgException();
    std::wstring text;
    bool bAfterCR = m_bLastWasCR;
    for (LPCWSTR p = lpsz; *p != L'\0'; ++p) {
        if (*p == L'\n' && m_bText && !bAfterCR)
            text += L'\r';
        text += *p;
        bAfterCR = *p == L'\r';
    }
    std::string bytes = ToAnsi(text.c_str(), static_cast<int>(text.size()));
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
    m_bLastWasCR = bAfterCR;
}

// Reads ahead in chunks and seeks back to just past the line end, so that the file
// position always stands at the next line and Read, Write and Seek can be mixed freely.
BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    bool bLineEnd = false;
    ULONGLONG nConsumed = 0;
    // No text file of the program has such a line: the file is not what it claims to be, and
    // reading on would take memory without limit.
    auto refuse = [&] {
        Seek(-static_cast<LONGLONG>(nConsumed), current);
        AfxThrowFileException(CFileException::genericException, -1, m_strFileName);
    };
    char chunk[512];
    while (!bLineEnd) {
        UINT nRead = Read(chunk, sizeof(chunk));
        if (nRead == 0)
            break;
        const char* pLF = static_cast<const char*>(std::memchr(chunk, '\n', nRead));
        UINT nUsed = pLF != nullptr ? static_cast<UINT>(pLF - chunk) + 1 : nRead;
        line.append(chunk, pLF != nullptr ? nUsed - 1 : nUsed);
        if (nUsed < nRead)
            Seek(-static_cast<LONGLONG>(nRead - nUsed), current);
        nConsumed += nUsed;
        bLineEnd = pLF != nullptr;
        if (line.size() > kMaxLineBytes + 1)  // room for the CR of a CR LF end
            refuse();
    }
    if (!bLineEnd && line.empty()) {
        rString.Empty();
        return FALSE;
    }
    if (bLineEnd && m_bText && !line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kMaxLineBytes)
        refuse();
    rString = FromAnsi(line.data(), static_cast<int>(line.size()));
    return TRUE;
}
