#pragma once
// CString: UTF-16 text with the members the program uses, plus ANSI conversion helpers.
//
// Out-of-range positions never crash: Mid/Left/Right clamp, Find returns -1, Tokenize
// ends with an empty token and -1. GetAt/SetAt/operator[] out of range throw
// CInvalidArgException (see framework/Exceptions.h for the throwing convention).
//
// Format/AppendFormat follow the Windows C runtime's printf: %s in the wide format is a
// wide string, %S a narrow one, exponents have three digits ("1.000000e+000"). A CString
// argument is passed on as its text, so Format(L"%s", str) works. Passing a CString to
// any other C variadic function is rejected by the compiler (vxframework's users build
// with -Werror=conditionally-supported): cast it to LPCWSTR or call GetString().

#include <windows.h>

#include <compare>
#include <cstdarg>
#include <string>

class CString {
public:
    // Construction
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A null pointer gives the empty text; MAKEINTRESOURCE(id) loads string id.
    CString(LPCWSTR psz);
    CString(LPCWSTR pch, int nLength);
    // Narrow text is in the system ANSI code page.
    CString(const char* psz);
    CString(const char* pch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(const char* psz);
    CString& operator=(wchar_t ch);

    // Attributes
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // nIndex may equal the length: that position reads as L'\0'.
    wchar_t GetAt(int nIndex) const;
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, wchar_t ch);
    LPCWSTR GetString() const { return m_str.c_str(); }
    operator LPCWSTR() const { return m_str.c_str(); }

    // Comparison: ordinal by UTF-16 unit; a null pointer compares as the empty text.
    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;

    // Searching: -1 when not found or when the start lies outside the text.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(LPCWSTR pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR pszCharSet) const;

    // Extraction: counts and positions are clamped to the text.
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;
    // The next token at or after nStart, skipping leading delimiters; nStart moves past it.
    // When no token is left, returns the empty text and sets nStart to -1.
    CString Tokenize(LPCWSTR pszTokens, int& nStart) const;

    // Operations
    CString& operator+=(const CString& str);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch);
    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR pszTargets);
    // The Replace/Remove forms return how many were replaced or removed.
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    int Remove(wchar_t ch);
    // Insert and Delete clamp the position and return the new length.
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, LPCWSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // Formatting
    template <typename... Args>
    void Format(LPCWSTR pszFormat, const Args&... args)
    {
        m_str.clear();
        appendFormat(pszFormat, formatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCWSTR pszFormat, const Args&... args)
    {
        appendFormat(pszFormat, formatArg(args)...);
    }
    void FormatV(LPCWSTR pszFormat, va_list args);
    void AppendFormatV(LPCWSTR pszFormat, va_list args);
    // From the string table of AfxGetResourceHandle(); FALSE leaves the text unchanged.
    BOOL LoadString(UINT nID);

    // Buffer access: write at most the requested length, then call ReleaseBuffer.
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufferLength);
    // -1 takes the length up to the first L'\0'.
    void ReleaseBuffer(int nNewLength = -1);

private:
    static LPCWSTR formatArg(const CString& str) { return str.GetString(); }
    template <typename T>
    static const T& formatArg(const T& value) { return value; }
    void appendFormat(LPCWSTR pszFormat, ...);
    CString& trimLeftWhile(bool (*pfnMatch)(wchar_t, LPCWSTR), LPCWSTR pszArg);
    CString& trimRightWhile(bool (*pfnMatch)(wchar_t, LPCWSTR), LPCWSTR pszArg);

    std::wstring m_str;
};

CString operator+(const CString& str1, const CString& str2);
CString operator+(const CString& str, LPCWSTR psz);
CString operator+(LPCWSTR psz, const CString& str);
CString operator+(const CString& str, wchar_t ch);
CString operator+(wchar_t ch, const CString& str);

bool operator==(const CString& str1, const CString& str2);
bool operator==(const CString& str, LPCWSTR psz);
std::strong_ordering operator<=>(const CString& str1, const CString& str2);
std::strong_ordering operator<=>(const CString& str, LPCWSTR psz);

// Conversion by the system ANSI code page (CP_ACP); -1 takes the text up to its terminator.
// Characters the code page lacks become its default character.
std::string ToAnsi(LPCWSTR psz, int nLength = -1);
CString FromAnsi(const char* psz, int nLength = -1);
