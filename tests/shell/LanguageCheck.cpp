/*
 * Finds texts on the screen that are still English. UntranslatedTexts first collects the English
 * texts for which the other language file has a different text, then walks the window tree and
 * reports each shown text found in that set. Both sides pass through shown, so file texts and
 * window texts are compared in the same form. The set and the growing result travel through the
 * window enumeration in one Walk object.
 */
#include "tests/shell/LanguageCheck.h"

#include <commctrl.h>

#include <set>

#include "core/LanguageTable.h"

namespace
{
// A text as the screen shows it: line breaks for "\n", no accelerator marks, no blanks or line
// breaks around it.
std::wstring shown(std::wstring text)
{
    // The search goes on at the line break just written, so replaced text is not matched again.
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at))
        text.replace(at, 2, L"\n");
    std::wstring plain;
    for (wchar_t ch : text)
    {
        if (ch != L'&')
            plain += ch;
    }
    // For " &Open\n" plain is " Open\n": first is 1, the last kept index is 4, and substr takes 4
    // characters, "Open". A text of blanks alone ends as empty.
    const size_t first = plain.find_first_not_of(L" \r\n");
    if (first == std::wstring::npos)
        return std::wstring();
    return plain.substr(first, plain.find_last_not_of(L" \r\n") - first + 1);
}

std::wstring className(HWND hWnd)
{
    wchar_t szClass[64] = {};
    GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

constexpr int kTextLength = 512;

// The texts of nCount items, each read into a buffer by read(index, buffer).
template <class Read>
void addItems(std::vector<std::wstring>& texts, int nCount, Read read)
{
    for (int i = 0; i < nCount; ++i)
    {
        // Cleared for each item, so a read that writes nothing yields an empty text, which check
        // skips.
        wchar_t szText[kTextLength] = {};
        read(i, szText);
        texts.push_back(szText);
    }
}

// What one window shows as text: its own, and its items' for toolbars, headers and tabs. A drop
// list shows the instrument's values (its vocabulary), which no language translates.
std::vector<std::wstring> textsOf(HWND hWnd)
{
    std::vector<std::wstring> texts;
    const std::wstring strClass = className(hWnd);
    if (strClass == WC_COMBOBOXW)
        return texts;
    addItems(texts, 1, [&](int, LPWSTR pszText) { GetWindowTextW(hWnd, pszText, kTextLength); });
    const auto count = [&](UINT nMessage) { return static_cast<int>(SendMessageW(hWnd, nMessage, 0, 0)); };
    if (strClass == TOOLBARCLASSNAMEW)
    {
        addItems(texts, count(TB_BUTTONCOUNT), [&](int i, LPWSTR pszText) {
            TBBUTTON button = {};
            // The text message wants a command id, not an index, so the button is fetched first.
            // Messages like this carry plain pointers that Windows does not marshal, so hWnd must
            // belong to the calling process.
            SendMessageW(hWnd, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
            const auto nCommand = static_cast<WPARAM>(button.idCommand);
            // TB_GETBUTTONTEXTW takes no buffer size, so the length is asked first. It leaves out
            // the terminating null: 511 characters still fit into 512, longer texts stay empty.
            if (SendMessageW(hWnd, TB_GETBUTTONTEXTW, nCommand, 0) < kTextLength)
                SendMessageW(hWnd, TB_GETBUTTONTEXTW, nCommand, reinterpret_cast<LPARAM>(pszText));
        });
    }
    else if (strClass == WC_HEADERW)
    {
        addItems(texts, count(HDM_GETITEMCOUNT), [&](int i, LPWSTR pszText) {
            HDITEMW item = {};
            item.mask = HDI_TEXT;
            item.pszText = pszText;
            item.cchTextMax = kTextLength;
            SendMessageW(hWnd, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        });
    }
    else if (strClass == WC_TABCONTROLW)
    {
        addItems(texts, count(TCM_GETITEMCOUNT), [&](int i, LPWSTR pszText) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = pszText;
            item.cchTextMax = kTextLength;
            SendMessageW(hWnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        });
    }
    return texts;
}

struct Walk
{
    // Not owned; the set must outlive the walk.
    const std::set<std::wstring>* pEnglish;
    std::vector<std::wstring> found;
};

void check(HWND hWnd, Walk& walk)
{
    for (const std::wstring& text : textsOf(hWnd))
    {
        const std::wstring plain = shown(text);
        // A button showing "&Open" is reported as "Open (Button)" if "Open" is in the set. The
        // same text in two windows is reported twice.
        if (!plain.empty() && walk.pEnglish->count(plain))
            walk.found.push_back(plain + L" (" + className(hWnd) + L")");
    }
}

BOOL CALLBACK checkChild(HWND hWnd, LPARAM lParam)
{
    // A window is not visible while one of its parents is hidden.
    if (IsWindowVisible(hWnd))
        check(hWnd, *reinterpret_cast<Walk*>(lParam));
    // TRUE keeps the enumeration going, also past hidden windows.
    return TRUE;
}
}

std::wstring LanguageFileText(LPCWSTR pszFile, LPCWSTR pszSection, LPCWSTR pszKey)
{
    wchar_t szText[1024] = {};
    // A missing file, section or key gives the empty default. A file name without a path would be
    // looked for in the Windows directory.
    GetPrivateProfileStringW(pszSection, pszKey, L"", szText, 1024, pszFile);
    std::wstring text = szText;
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at))
        text.replace(at, 2, L"\n");
    return text;
}

std::vector<std::wstring> UntranslatedTexts(HWND hTop, LPCWSTR pszEnglishFile, LPCWSTR pszOtherFile)
{
    std::set<std::wstring> english;
    for (const LanguageTextRow& row : kLanguageTextTable)
    {
        const LPCWSTR pszSection = kLanguageGroupNames[row.m_nGroup];
        const LPCWSTR pszKey = kLanguageKeyNames[row.m_nId];
        const std::wstring strEnglish = shown(LanguageFileText(pszEnglishFile, pszSection, pszKey));
        const std::wstring strOther = shown(LanguageFileText(pszOtherFile, pszSection, pszKey));
        // A text that is the same in both languages cannot be told from an untranslated one, so it
        // is left out, as is a key that either file lacks.
        if (!strEnglish.empty() && !strOther.empty() && strEnglish != strOther)
            english.insert(strEnglish);
    }
    Walk walk{&english, {}};
    // EnumChildWindows reports descendants at every depth but not hTop itself, which is therefore
    // checked here, whether visible or not.
    check(hTop, walk);
    EnumChildWindows(hTop, checkChild, reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}
