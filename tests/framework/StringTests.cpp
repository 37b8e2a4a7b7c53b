/*
 * Pins down the behaviour of the string class at its edges: formatting, searching, extracting,
 * editing, comparing, buffer access, code page conversion and loading from resources. Most tests
 * are tables whose rows hold an input or a small function and the expected result, and a loop runs
 * them under a trace with the row's name, so a failure tells which row broke. Rows that modify
 * text get a new string each time. The helpers at the top format in one expression, reduce
 * comparison results to a sign and detect the exception for invalid arguments.
 */
#include "FrameworkTest.h"
#include "StringIds.h"

#include "framework/Exceptions.h"
#include "framework/String.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Turns Format, which fills an existing string, into an expression that a table row can hold.
// Arguments come by reference, so a CString is handed on to Format as the object itself.
template <typename... Args>
CString formatted(LPCWSTR pszFormat, const Args&... args)
{
    CString str;
    str.Format(pszFormat, args...);
    return str;
}

// Comparisons are checked by sign alone, so a result of 32 and one of 1 count as the same.
int sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Takes a plain function pointer, so the lambdas passed in can't capture and must build their own
// strings. An exception of another type is not caught here and fails the calling test.
bool throwsInvalidArg(void (*pfnAction)())
{
    try {
        pfnAction();
    } catch (CInvalidArgException* e) {
        // The exception is thrown as a pointer, so whoever catches it has to release it through
        // Delete.
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace

// Output must match the Windows C runtime: wide %s, narrow %S, three-digit exponents.
TEST(CStringFormat, FollowsTheWindowsRuntime)
{
    // Long enough to show up a formatter that relies on a small fixed buffer.
    const std::wstring strLong(5000, L'x');
    // The rows hold finished results, not functions: all formatting happens while the table is
    // built, before the first trace is set. For %g the switch to exponent form lies below 0.0001,
    // so 0.0001 stays plain and 0.00001 becomes 1e-005. In "%8.3f|%-6d|%06.2f" the first field is
    // padded on the left to 8 characters, the second on the right to 6, and the third with zeros
    // to 6.
    const struct {
        const char* name;
        CString actual;
        CString expected;
    } cases[] = {
        {"wide %s", formatted(L"[%s]", L"wide"), L"[wide]"},
        {"CString argument", formatted(L"%s|%s", CString(L"a"), CString(L"bc")), L"a|bc"},
        {"narrow %S", formatted(L"%S", "narrow"), L"narrow"},
        {"null %s", formatted(L"%s", static_cast<LPCWSTR>(nullptr)), L"(null)"},
        {"%e three-digit exponent", formatted(L"%e", 1.0), L"1.000000e+000"},
        {"%E negative exponent", formatted(L"%.2E", 0.000123), L"1.23E-004"},
        {"%g large", formatted(L"%g", 1e20), L"1e+020"},
        {"%g small plain", formatted(L"%g", 0.0001), L"0.0001"},
        {"%g small exponent", formatted(L"%g", 0.00001), L"1e-005"},
        {"width and precision", formatted(L"%8.3f|%-6d|%06.2f", 3.14159, 42, 2.5), L"   3.142|42    |002.50"},
        {"star width", formatted(L"%*d|%.*f", 5, 7, 1, 2.26), L"    7|2.3"},
        {"float promoted", formatted(L"%.1f", 2.5f), L"2.5"},
        {"hex", formatted(L"%08X|%x", 0x1234ABu, 255), L"001234AB|ff"},
        {"64-bit", formatted(L"%I64d|%lld", -1234567890123LL, 5LL), L"-1234567890123|5"},
        {"char and percent", formatted(L"%c%%", L'Z'), L"Z%"},
        {"empty format", formatted(L""), L""},
        {"long output", formatted(L"%s!", strLong.c_str()), CString(strLong.c_str()) + L"!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(CStringFormat, AppendsAndRejectsNullFormat)
{
    CString str(L"v=");
    str.AppendFormat(L"%d;", 1);
    str.AppendFormat(L"%s", CString(L"two"));
    EXPECT_EQ(str, L"v=1;two");
    // Format replaces the text, where AppendFormat kept it.
    str.Format(L"%d", 3);
    EXPECT_EQ(str, L"3");

    EXPECT_TRUE(throwsInvalidArg([] {
        CString s;
        s.Format(static_cast<LPCWSTR>(nullptr));
    }));
}

TEST(CStringSearch, ReturnsPositionOrMinusOne)
{
    // All rows search "abcabc", whose length is 6. Starting at 6 is still valid for a text search,
    // so the empty text is found there, but 7 is past the end and gives -1. A negative start isn't
    // moved to 0: it gives -1, even though "bc" does occur. "One of" returns the first position
    // that holds a character of the set, so "xc" gives 2.
    static const struct {
        const char* name;
        int (*search)(const CString&);
        int expected;
    } cases[] = {
        {"char", [](const CString& s) { return s.Find(L'c'); }, 2},
        {"char from start", [](const CString& s) { return s.Find(L'c', 3); }, 5},
        {"char start at end", [](const CString& s) { return s.Find(L'c', 6); }, -1},
        {"char negative start", [](const CString& s) { return s.Find(L'c', -1); }, -1},
        {"char start past end", [](const CString& s) { return s.Find(L'c', 100); }, -1},
        {"text", [](const CString& s) { return s.Find(L"bc"); }, 1},
        {"text from start", [](const CString& s) { return s.Find(L"bc", 2); }, 4},
        {"text missing", [](const CString& s) { return s.Find(L"cb"); }, -1},
        {"empty text at end", [](const CString& s) { return s.Find(L"", 6); }, 6},
        {"text start past end", [](const CString& s) { return s.Find(L"bc", 7); }, -1},
        {"text negative start", [](const CString& s) { return s.Find(L"bc", -5); }, -1},
        {"null text", [](const CString& s) { return s.Find(static_cast<LPCWSTR>(nullptr)); }, -1},
        {"reverse", [](const CString& s) { return s.ReverseFind(L'a'); }, 3},
        {"reverse missing", [](const CString& s) { return s.ReverseFind(L'z'); }, -1},
        {"one of", [](const CString& s) { return s.FindOneOf(L"xc"); }, 2},
        {"one of empty set", [](const CString& s) { return s.FindOneOf(L""); }, -1},
    };
    const CString str(L"abcabc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.search(str), c.expected);
    }
}

TEST(CStringExtract, ClampsOutOfRangeArguments)
{
    // A negative first index becomes 0 without shortening the count: Mid(-2, 3) gives "abc", not
    // "a". A negative count gives an empty string, and a count that is too large stops at the end
    // of the text. The INT_MAX rows guard the range check itself, since first plus count would
    // overflow an int if they were added before being limited. SpanIncluding stops at the first
    // character outside the set, so the second "ab" is not reached.
    static const struct {
        const char* name;
        CString (*extract)(const CString&);
        LPCWSTR expected;
    } cases[] = {
        {"mid to end", [](const CString& s) { return s.Mid(2); }, L"cabc"},
        {"mid negative first", [](const CString& s) { return s.Mid(-3); }, L"abcabc"},
        {"mid first past end", [](const CString& s) { return s.Mid(10); }, L""},
        {"mid count", [](const CString& s) { return s.Mid(1, 2); }, L"bc"},
        {"mid count past end", [](const CString& s) { return s.Mid(4, 10); }, L"bc"},
        {"mid negative count", [](const CString& s) { return s.Mid(2, -1); }, L""},
        {"mid negative first with count", [](const CString& s) { return s.Mid(-2, 3); }, L"abc"},
        {"mid huge values", [](const CString& s) { return s.Mid(INT_MAX, INT_MAX); }, L""},
        {"mid huge count", [](const CString& s) { return s.Mid(1, INT_MAX); }, L"bcabc"},
        {"left", [](const CString& s) { return s.Left(2); }, L"ab"},
        {"left negative", [](const CString& s) { return s.Left(-1); }, L""},
        {"left past end", [](const CString& s) { return s.Left(99); }, L"abcabc"},
        {"right", [](const CString& s) { return s.Right(2); }, L"bc"},
        {"right negative", [](const CString& s) { return s.Right(-1); }, L""},
        {"right past end", [](const CString& s) { return s.Right(99); }, L"abcabc"},
        {"span including", [](const CString& s) { return s.SpanIncluding(L"ba"); }, L"ab"},
        {"span excluding", [](const CString& s) { return s.SpanExcluding(L"c"); }, L"ab"},
    };
    const CString str(L"abcabc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.extract(str), c.expected);
    }
}

TEST(CStringExtract, TokenizeSkipsEmptyTokensAndEnds)
{
    // Runs of delimiters count as one and those at the ends give no token, so ",,a,," holds only
    // "a". In "ab,cd,ef" index 4 is the "d", so the first token from there is the rest of "cd".
    // Without delimiters, whether the set is empty or null, the rest of the text is a single
    // token. A start outside the text gives no token at all.
    static const struct {
        const char* name;
        LPCWSTR text;
        LPCWSTR tokens;
        int start;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"plain", L"a,b,,c", L",", 0, {L"a", L"b", L"c"}},
        {"delimiters around", L",,a,,", L",", 0, {L"a"}},
        {"several delimiters", L"a b;c", L" ;", 0, {L"a", L"b", L"c"}},
        {"from the middle", L"ab,cd,ef", L",", 4, {L"d", L"ef"}},
        {"empty text", L"", L",", 0, {}},
        {"only delimiters", L",,,", L",", 0, {}},
        {"empty delimiter set ends after the rest", L"abc", L"", 1, {L"bc"}},
        {"null delimiter set", L"abc", nullptr, 0, {L"abc"}},
        {"negative start", L"a,b", L",", -3, {}},
        {"start past end", L"a,b", L",", 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString str(c.text);
        std::vector<std::wstring> tokens;
        // Tokenize both reads and updates this position: each call goes on where the last one
        // stopped.
        int nPos = c.start;
        CString token = str.Tokenize(c.tokens, nPos);
        // The position is tested after the call that set it. The last token still comes with a
        // valid position, and only the call after it returns -1 with an empty token. The limit of
        // 10, well above the three tokens a row can expect, stops the loop if Tokenize never
        // reports the end.
        while (nPos != -1 && tokens.size() < 10) {
            tokens.push_back(token.GetString());
            token = str.Tokenize(c.tokens, nPos);
        }
        EXPECT_EQ(tokens, c.expected);
        EXPECT_TRUE(token.IsEmpty());
    }
}

TEST(CStringModify, TrimsByWhitespaceCharOrSet)
{
    // Only the ends are trimmed, so the space in "ab c" and the first zero of "a0.500" stay. A set
    // is a group of characters in no order: "xy" also strips the "yx" at the end of "xyaxbyx". A
    // null set trims nothing and doesn't fall back to whitespace, which is why " a " keeps its
    // spaces.
    static const struct {
        const char* name;
        LPCWSTR text;
        void (*trim)(CString&);
        LPCWSTR expected;
    } cases[] = {
        {"whitespace both", L" \t ab c \r\n", [](CString& s) { s.Trim(); }, L"ab c"},
        {"whitespace left", L"  ab  ", [](CString& s) { s.TrimLeft(); }, L"ab  "},
        {"whitespace right", L"  ab  ", [](CString& s) { s.TrimRight(); }, L"  ab"},
        {"all whitespace", L" \t\n ", [](CString& s) { s.Trim(); }, L""},
        {"empty", L"", [](CString& s) { s.Trim(); }, L""},
        {"char", L"xxaxbxx", [](CString& s) { s.Trim(L'x'); }, L"axb"},
        {"char left", L"xxaxx", [](CString& s) { s.TrimLeft(L'x'); }, L"axx"},
        {"set", L"xyaxbyx", [](CString& s) { s.Trim(L"xy"); }, L"axb"},
        {"set right", L"a0.500", [](CString& s) { s.TrimRight(L"0"); }, L"a0.5"},
        {"null set", L" a ", [](CString& s) { s.Trim(static_cast<LPCWSTR>(nullptr)); }, L" a "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString str(c.text);
        c.trim(str);
        EXPECT_EQ(str, c.expected);
    }
}

TEST(CStringModify, EditsAndCounts)
{
    // The number returned depends on the operation: Replace and Remove give the count of changes,
    // Insert and Delete the new length. Inserted text isn't searched again, so replacing "a" by
    // "aa" in "aXa" ends after 2 changes. Positions are limited to the text: Insert at 99 appends,
    // and Delete(-2, 1) removes one character from index 0. Deleting past the end or with a
    // negative count changes nothing and returns the old length.
    static const struct {
        const char* name;
        LPCWSTR text;
        int (*edit)(CString&);
        LPCWSTR expected;
        int expectedResult;
    } cases[] = {
        {"replace text", L"abcab", [](CString& s) { return s.Replace(L"ab", L"x"); }, L"xcx", 2},
        {"replace with longer containing old", L"aXa", [](CString& s) { return s.Replace(L"a", L"aa"); }, L"aaXaa", 2},
        {"replace empty old", L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, L"abc", 0},
        {"replace with null", L"abc", [](CString& s) { return s.Replace(L"b", nullptr); }, L"ac", 1},
        {"replace char", L"banana", [](CString& s) { return s.Replace(L'a', L'o'); }, L"bonono", 3},
        {"remove", L"banana", [](CString& s) { return s.Remove(L'a'); }, L"bnn", 3},
        {"insert text", L"abc", [](CString& s) { return s.Insert(1, L"XY"); }, L"aXYbc", 5},
        {"insert before start", L"abc", [](CString& s) { return s.Insert(-5, L'Z'); }, L"Zabc", 4},
        {"insert past end", L"abc", [](CString& s) { return s.Insert(99, L"!"); }, L"abc!", 4},
        {"delete", L"abc", [](CString& s) { return s.Delete(1); }, L"ac", 2},
        {"delete past end", L"abc", [](CString& s) { return s.Delete(1, 99); }, L"a", 1},
        {"delete before start", L"abc", [](CString& s) { return s.Delete(-2, 1); }, L"bc", 2},
        {"delete at end", L"abc", [](CString& s) { return s.Delete(5); }, L"abc", 3},
        {"delete negative count", L"abc", [](CString& s) { return s.Delete(1, -1); }, L"abc", 3},
        {"upper", L"aBc1\u00e9", [](CString& s) { return s.MakeUpper().GetLength(); }, L"ABC1\u00c9", 5},
        {"lower", L"\u00c4Bc", [](CString& s) { return s.MakeLower().GetLength(); }, L"\u00e4bc", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString str(c.text);
        // The edit has to run before the text is compared, because it changes str in place.
        EXPECT_EQ(c.edit(str), c.expectedResult);
        EXPECT_EQ(str, c.expected);
    }
}

TEST(CStringCompare, IsOrdinalAndConsistentWithOperators)
{
    // "Z" and "a" show the ordinal order: by code, 90 is less than 97, so "Z" comes first, but
    // without case "z" comes after "a". A null pointer compares equal to the empty string.
    static const struct {
        LPCWSTR left;
        LPCWSTR right;
        int compare;
        int compareNoCase;
    } cases[] = {
        {L"abc", L"abc", 0, 0},
        {L"abc", L"ABC", 1, 0},
        {L"ab", L"abc", -1, -1},
        {L"b", L"a", 1, 1},
        {L"Z", L"a", -1, 1},
        {L"", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        // Going through CString lets the null operand be printed as an empty text.
        SCOPED_TRACE(testing::PrintToString(CString(c.left)) + " vs " + testing::PrintToString(CString(c.right)));
        const CString str(c.left);
        EXPECT_EQ(sign(str.Compare(c.right)), c.compare);
        EXPECT_EQ(sign(str.CompareNoCase(c.right)), c.compareNoCase);
        // The operators must agree with Compare, for a raw pointer on the right, for another
        // CString, and for a pointer on the left as in the last check.
        EXPECT_EQ(str == c.right, c.compare == 0);
        EXPECT_EQ(str == CString(c.right), c.compare == 0);
        EXPECT_EQ(str < CString(c.right), c.compare < 0);
        EXPECT_EQ(c.right != str, c.compare != 0);
    }
}

TEST(CStringAccess, ConcatenatesIndexesAndLendsItsBuffer)
{
    // The first operand has to be a CString, as two wide literals can't be added. The following
    // lines put a character and then a literal on the left, building ">abcd" and then "[>abcd".
    CString str = CString(L"a") + L"b" + L'c' + CString(L"d");
    str = L'>' + str;
    str = L"[" + str;
    str += L']';
    str += CString(L"!");
    EXPECT_EQ(str, L"[>abcd]!");

    const CString two(L"ab");
    EXPECT_EQ(two[0], L'a');
    // Reading at the index equal to the length gives the terminator, and one further throws. SetAt
    // is stricter and rejects that index too, which keeps the terminator from being overwritten.
    EXPECT_EQ(two.GetAt(2), L'\0');
    EXPECT_TRUE(throwsInvalidArg([] { CString(L"ab").GetAt(-1); }));
    EXPECT_TRUE(throwsInvalidArg([] { CString(L"ab").GetAt(3); }));
    EXPECT_TRUE(throwsInvalidArg([] { CString(L"ab").SetAt(2, L'x'); }));

    CString buffer(L"xy");
    // The buffer is asked for 10 characters and "hello" with its terminator takes 6. After direct
    // writing, ReleaseBuffer must run before the string is used again: without an argument it
    // takes the length from the terminator, here 5.
    wcscpy(buffer.GetBuffer(10), L"hello");
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer, L"hello");
    EXPECT_EQ(buffer.GetLength(), 5);
    buffer.GetBuffer()[0] = L'j';
    // An explicit length cuts the text, so "jello" becomes "jel".
    buffer.ReleaseBuffer(3);
    EXPECT_EQ(buffer, L"jel");
    buffer.SetAt(0, L'g');
    EXPECT_EQ(buffer, L"gel");
    buffer.Empty();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(CString(L'-', 3), L"---");
}

TEST(CStringAnsi, ConvertsByTheSystemCodePage)
{
    EXPECT_EQ(ToAnsi(L"SCPI :NUM:VAL? 1.5e+000"), "SCPI :NUM:VAL? 1.5e+000");
    EXPECT_EQ(FromAnsi("ASCII answer\n"), L"ASCII answer\n");
    EXPECT_EQ(CString("narrow"), L"narrow");
    EXPECT_EQ(CString("narrow", 3), L"nar");
    // With a length given, the zero in the middle is ordinary data. The expected string needs its
    // length as well, or it would end after "a".
    EXPECT_EQ(ToAnsi(L"a\0b", 3), std::string("a\0b", 3));
    EXPECT_EQ(ToAnsi(nullptr), "");
    EXPECT_EQ(FromAnsi(nullptr), L"");
    // The checks above use ASCII only and don't depend on this page. The skip leaves the test
    // here, but a failure recorded earlier still counts.
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the code page-specific cases expect code page 1252";
    EXPECT_EQ(ToAnsi(L"\u00e9\u20ac"), "\xE9\x80");
    EXPECT_EQ(FromAnsi("\xE9\x80"), L"\u00e9\u20ac");
    // Code page 1252 has no character for this ideograph, so the conversion puts in the default
    // "?".
    EXPECT_EQ(ToAnsi(L"\u4e00"), "?");
}

TEST(CStringResource, LoadsFromTheStringTable)
{
    // Starting with some text shows that a failed load leaves the string as it was, rather than
    // emptying it.
    CString str(L"unchanged");
    EXPECT_FALSE(str.LoadString(IDS_TEST_MISSING));
    EXPECT_EQ(str, L"unchanged");
    EXPECT_TRUE(str.LoadString(IDS_TEST_TEXT));
    EXPECT_EQ(str, L"Measurement started");
    // The pointer carries the ID 101 in place of an address, so the constructor must recognise it
    // and load the string instead of reading memory there. Null is not taken for an ID and gives
    // an empty string.
    EXPECT_EQ(CString(MAKEINTRESOURCEW(IDS_TEST_TEXT)), L"Measurement started");
    EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)), L"");
}
