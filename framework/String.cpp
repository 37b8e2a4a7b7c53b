/*
 * Keeps text in a single std::wstring and wraps its operations with null handling, clamping and
 * argument checks. Extraction ends in Mid, trimming in two loops driven by a character test, the
 * comparison operators in Compare, and formatting in AppendFormatV. Narrow input passes through
 * FromAnsi, which fills a string between GetBuffer and ReleaseBuffer. Comparison, span and token
 * scans stop at the first L'\0', while Find, Replace, Remove and trimming work on the whole stored
 * length.
 */
#include "framework/String.h"

#include "framework/Exceptions.h"
#include "framework/Module.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

LPCWSTR orEmpty(LPCWSTR psz)
{
    return psz != nullptr ? psz : L"";
}

// The unused second parameter gives this test the same signature as inSet, so either can be passed
// to the trim loops.
bool isSpace(wchar_t ch, LPCWSTR)
{
    return std::iswspace(ch) != 0;
}

bool inSet(wchar_t ch, LPCWSTR pszSet)
{
    // wcschr also matches the terminator of the set, so without the first check L'\0' would count
    // as a member of every set and be trimmed.
    return ch != L'\0' && pszSet != nullptr && std::wcschr(pszSet, ch) != nullptr;
}

int clampTo(int nValue, int nLow, int nHigh)
{
    return nValue < nLow ? nLow : (nValue > nHigh ? nHigh : nValue);
}

}  // namespace

// Construction

CString::CString(LPCWSTR psz)
{
    // A null pointer passes this test as well, because its value fits in 16 bits; the inner check
    // keeps it from being loaded as string 0. When the load fails the text stays empty.
    if (IS_INTRESOURCE(psz)) {
        if (psz != nullptr)
            LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
    m_str = psz;
}

CString::CString(LPCWSTR pch, int nLength)
{
    // A null pointer is accepted only together with length 0, which gives the empty text.
    if (nLength < 0 || (pch == nullptr && nLength > 0))
        AfxThrowInvalidArgException();
    if (nLength > 0)
        m_str.assign(pch, nLength);
}

CString::CString(const char* psz) : CString(FromAnsi(psz))
{
}

CString::CString(const char* pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength > 0))
        AfxThrowInvalidArgException();
    *this = FromAnsi(pch, nLength);
}

CString::CString(wchar_t ch, int nRepeat) : m_str(nRepeat > 0 ? nRepeat : 0, ch)
{
}

CString& CString::operator=(LPCWSTR psz)
{
    // The new text is built in a temporary before the old one is released, so psz may point into
    // this very string. Resource ids work here as in the constructor.
    return *this = CString(psz);
}

CString& CString::operator=(const char* psz)
{
    return *this = FromAnsi(psz);
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

// Attributes

wchar_t CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    // Reading through c_str() makes the index equal to the length valid, since the terminator
    // stands there.
    return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_str[nIndex] = ch;
}

// Comparison

int CString::Compare(LPCWSTR psz) const
{
    // wcscmp stops at the first L'\0', so two texts that differ only after an embedded one compare
    // equal.
    return std::wcscmp(m_str.c_str(), orEmpty(psz));
}

int CString::CompareNoCase(LPCWSTR psz) const
{
    return _wcsicmp(m_str.c_str(), orEmpty(psz));
}

bool operator==(const CString& str1, const CString& str2)
{
    return str1.Compare(str2) == 0;
}

bool operator==(const CString& str, LPCWSTR psz)
{
    return str.Compare(psz) == 0;
}

std::strong_ordering operator<=>(const CString& str1, const CString& str2)
{
    return str1.Compare(str2) <=> 0;
}

std::strong_ordering operator<=>(const CString& str, LPCWSTR psz)
{
    return str.Compare(psz) <=> 0;
}

// Searching

int CString::Find(wchar_t ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t n = m_str.find(ch, nStart);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::Find(LPCWSTR pszSub, int nStart) const
{
    // Unlike the search for a character, a start equal to the length is allowed: an empty pszSub
    // is found there.
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    size_t n = m_str.find(pszSub, nStart);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t n = m_str.rfind(ch);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const
{
    size_t n = m_str.find_first_of(orEmpty(pszCharSet));
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

// Extraction

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // The start is clamped first so that the room left after it is never negative. With "abcdef",
    // Mid(4, 10) keeps start 4, cuts the count to 2 and gives "ef"; Mid(-2, 3) starts at 0 and
    // gives "abc".
    nFirst = clampTo(nFirst, 0, GetLength());
    nCount = clampTo(nCount, 0, GetLength() - nFirst);
    return CString(m_str.c_str() + nFirst, nCount);
}

CString CString::Right(int nCount) const
{
    // Clamped before the subtraction; otherwise a count above the length would give a negative
    // start.
    nCount = clampTo(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const
{
    return Left(static_cast<int>(std::wcsspn(m_str.c_str(), orEmpty(pszCharSet))));
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const
{
    return Left(static_cast<int>(std::wcscspn(m_str.c_str(), orEmpty(pszCharSet))));
}

CString CString::Tokenize(LPCWSTR pszTokens, int& nStart) const
{
    // With "a,,b" and the delimiter ",", start 0 gives "a" and moves nStart to 2. The next call
    // skips one comma, gives "b" and sets nStart to 5, beyond the length of 4, so the call after
    // that ends with -1. A negative start also ends here, so calling again after the end is
    // harmless.
    if (nStart >= 0 && nStart < GetLength()) {
        LPCWSTR pszRest = m_str.c_str() + nStart;
        int nSkip = static_cast<int>(std::wcsspn(pszRest, orEmpty(pszTokens)));
        if (nStart + nSkip < GetLength()) {
            int nFrom = nStart + nSkip;
            int nCount = static_cast<int>(std::wcscspn(pszRest + nSkip, orEmpty(pszTokens)));
            // Past the delimiter that ended the token, or one past the end of the text.
            nStart = nFrom + nCount + 1;
            return Mid(nFrom, nCount);
        }
    }
    nStart = -1;
    return CString();
}

// Operations

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR psz)
{
    m_str += orEmpty(psz);
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& str1, const CString& str2)
{
    CString result(str1);
    return result += str2;
}

CString operator+(const CString& str, LPCWSTR psz)
{
    CString result(str);
    return result += psz;
}

CString operator+(LPCWSTR psz, const CString& str)
{
    CString result(orEmpty(psz));
    return result += str;
}

CString operator+(const CString& str, wchar_t ch)
{
    CString result(str);
    return result += ch;
}

CString operator+(wchar_t ch, const CString& str)
{
    CString result(ch);
    return result += str;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        ::CharLowerBuffW(m_str.data(), static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        ::CharUpperBuffW(m_str.data(), static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::trimLeftWhile(bool (*pfnMatch)(wchar_t, LPCWSTR), LPCWSTR pszArg)
{
    size_t n = 0;
    while (n < m_str.size() && pfnMatch(m_str[n], pszArg))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::trimRightWhile(bool (*pfnMatch)(wchar_t, LPCWSTR), LPCWSTR pszArg)
{
    size_t n = m_str.size();
    while (n > 0 && pfnMatch(m_str[n - 1], pszArg))
        --n;
    m_str.erase(n);
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer characters to shift when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCWSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    return trimLeftWhile(isSpace, nullptr);
}

CString& CString::TrimLeft(wchar_t chTarget)
{
    // A target of L'\0' makes this an empty set, so nothing is trimmed.
    const wchar_t set[2] = {chTarget, L'\0'};
    return trimLeftWhile(inSet, set);
}

CString& CString::TrimLeft(LPCWSTR pszTargets)
{
    return trimLeftWhile(inSet, pszTargets);
}

CString& CString::TrimRight()
{
    return trimRightWhile(isSpace, nullptr);
}

CString& CString::TrimRight(wchar_t chTarget)
{
    const wchar_t set[2] = {chTarget, L'\0'};
    return trimRightWhile(inSet, set);
}

CString& CString::TrimRight(LPCWSTR pszTargets)
{
    return trimRightWhile(inSet, pszTargets);
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int nCount = 0;
    for (wchar_t& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    // An empty pattern matches at every position, so the loop below would never end.
    if (pszOld == nullptr || *pszOld == L'\0')
        return 0;
    // Both arguments are copied because they may point into this text, which the loop changes.
    const std::wstring strOld(pszOld);
    const std::wstring strNew(orEmpty(pszNew));
    int nCount = 0;
    // The search resumes behind the inserted text, so replacements are not scanned again: "a" to
    // "aa" in "aba" gives "aabaa" and the count 2.
    for (size_t n = m_str.find(strOld); n != std::wstring::npos;
         n = m_str.find(strOld, n + strNew.size())) {
        m_str.replace(n, strOld.size(), strNew);
        ++nCount;
    }
    return nCount;
}

int CString::Remove(wchar_t ch)
{
    size_t nOld = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(nOld - m_str.size());
}

int CString::Insert(int nIndex, wchar_t ch)
{
    m_str.insert(static_cast<size_t>(clampTo(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCWSTR psz)
{
    m_str.insert(clampTo(nIndex, 0, GetLength()), orEmpty(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = clampTo(nIndex, 0, GetLength());
    // The count is limited to what follows the position: Delete(3, 5) on "hello" leaves "hel" and
    // returns 3.
    m_str.erase(nIndex, clampTo(nCount, 0, GetLength() - nIndex));
    return GetLength();
}

// Formatting

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    m_str.clear();
    AppendFormatV(pszFormat, args);
}

// The C runtime's own formatter, not the toolchain's: Windows output rules (see header).
void CString::AppendFormatV(LPCWSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the writing pass.
    va_list argsCount;
    va_copy(argsCount, args);
    int nLength = _vscwprintf(pszFormat, argsCount);
    va_end(argsCount);
    if (nLength < 0)
        AfxThrowInvalidArgException();
    size_t nOld = m_str.size();
    m_str.resize(nOld + nLength);
    // The extra character is the terminator, which lands on the one the string already keeps
    // behind its text.
    _vsnwprintf(m_str.data() + nOld, nLength + 1, pszFormat, args);
}

void CString::appendFormat(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // AppendFormatV can throw, and va_end has to run on that path too.
    try {
        AppendFormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    // A zero buffer size makes the API return a pointer into the resource itself.
    LPCWSTR pch = nullptr;
    // Strings in the resource are not null-terminated, so the returned length marks the end. An
    // empty string gives FALSE just like a missing one.
    int nLength = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&pch), 0);
    if (nLength <= 0 || pch == nullptr)
        return FALSE;
    m_str.assign(pch, nLength);
    return TRUE;
}

// Buffer access

LPWSTR CString::GetBuffer()
{
    return m_str.data();
}

LPWSTR CString::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength < 0)
        AfxThrowInvalidArgException();
    // The buffer grows but never shrinks. Added characters are L'\0' and count in GetLength until
    // ReleaseBuffer cuts them off.
    if (static_cast<size_t>(nMinBufferLength) > m_str.size())
        m_str.resize(nMinBufferLength);
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(m_str.c_str()));
    // The clamp means this can only shorten the text, never extend it.
    m_str.resize(clampTo(nNewLength, 0, GetLength()));
}

// ANSI conversion

std::string ToAnsi(LPCWSTR psz, int nLength)
{
    if (psz == nullptr)
        return std::string();
    if (nLength < 0)
        nLength = static_cast<int>(std::wcslen(psz));
    // The conversion API rejects a length of 0, so empty text returns early.
    if (nLength == 0)
        return std::string();
    // The first call only measures. As the length is explicit, no terminator is counted and
    // embedded L'\0' characters are converted too.
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, psz, nLength, nullptr, 0, nullptr, nullptr);
    std::string result(nBytes > 0 ? nBytes : 0, '\0');
    if (nBytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, psz, nLength, result.data(), nBytes, nullptr, nullptr);
    return result;
}

CString FromAnsi(const char* psz, int nLength)
{
    CString result;
    if (psz == nullptr)
        return result;
    if (nLength < 0)
        nLength = static_cast<int>(std::strlen(psz));
    if (nLength == 0)
        return result;
    int nChars = ::MultiByteToWideChar(CP_ACP, 0, psz, nLength, nullptr, 0);
    if (nChars > 0) {
        ::MultiByteToWideChar(CP_ACP, 0, psz, nLength, result.GetBuffer(nChars), nChars);
        // The exact count is passed because -1 would cut the text at an embedded L'\0'.
        result.ReleaseBuffer(nChars);
    }
    return result;
}
