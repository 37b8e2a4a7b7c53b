/*
 * Fills the height box and converts between typed text, pixel height and font word. CommitHeight
 * is the step that makes the box agree with the height actually used.
 */
#include "display/FontSizeCombo.h"

#include <cwchar>

namespace
{
constexpr int kFirstHeight = 6;
constexpr int kLastHeight = 40;
constexpr int kHeightStep = 2;
constexpr int kMaxTypedChars = 3;
}

void CFontSizeCombo::Initialize()
{
    ResetContent();
    for (int nHeight = kFirstHeight; nHeight <= kLastHeight; nHeight += kHeightStep)
    {
        CString strHeight;
        strHeight.Format(L"%d", nHeight);
        AddString(strHeight);
    }
    LimitText(kMaxTypedChars);
}

int CFontSizeCombo::HeightOfFontWord(int nFontWord)
{
    // 0x000E0000 gives 14 from the high word; 3 has an empty high word and gives 3 * 2 + 6 = 12.
    const int nHeight = HIWORD(static_cast<DWORD>(nFontWord));
    return nHeight != 0 ? nHeight : LOWORD(static_cast<DWORD>(nFontWord)) * 2 + 6;
}

int CFontSizeCombo::HeightOfText(const CString& strText)
{
    // The leading number as the C library reads it; three characters cannot overflow it.
    const long nValue = std::wcstol(strText.GetString(), nullptr, 10);
    return nValue > 0 && nValue < 1000 ? static_cast<int>(nValue) : kDefaultHeight;
}

int CFontSizeCombo::CommitHeight(CString& strText)
{
    const int nHeight = HeightOfText(strText);
    // Numbers are compared, not texts: "14a" reads as 14 and stays as typed, while "0" or "abc"
    // becomes "12".
    if (std::wcstol(strText.GetString(), nullptr, 10) != nHeight)
    {
        strText.Format(L"%d", nHeight);
        SetWindowText(strText);
    }
    return nHeight;
}
