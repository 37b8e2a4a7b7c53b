// The characters a typed file name may not hold.
#include <gtest/gtest.h>

#include <string>

#include "core/FileNameCheck.h"

// Nine characters in four positions each, alone, last, first and in the middle, so a search that
// skips either end of the name fails.
TEST(FileNameCheckTest, EachForbiddenCharacterAnywhereIsFound)
{
    for (const wchar_t ch : std::wstring(L"\\/:*?\"<>|"))
    {
        const std::wstring one(1, ch);
        for (const std::wstring& name : {one, L"data" + one, one + L"data", L"da" + one + L"ta"})
        {
            SCOPED_TRACE(ToAnsi(name.c_str()));
            EXPECT_TRUE(HasInvalidFileNameChar(name.c_str()));
        }
    }
}

// Only characters are judged: the empty name passes too, so callers must reject it themselves.
TEST(FileNameCheckTest, OrdinaryNamesPass)
{
    for (LPCWSTR pszName : {L"", L"DEFAULT", L"run 1.csv", L"Messung_ä-20", L"a.b.c", L"(1) [2] {3}"})
    {
        SCOPED_TRACE(ToAnsi(pszName));
        EXPECT_FALSE(HasInvalidFileNameChar(pszName));
    }
}
