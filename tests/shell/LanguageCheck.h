// What a test reads of the program's languages: the text a language file gives a key, and the
// texts on the screen that stayed English although the language shown has a text of its own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The text of a key in a section of a language file, with its line breaks; empty when it has none.
std::wstring LanguageFileText(LPCWSTR pszFile, LPCWSTR pszSection, LPCWSTR pszKey);

// The texts that the visible windows from hTop down show (their own texts, toolbar buttons, list
// headers, tab labels; not drop lists, which show instrument values) and that are the English file's text of a key which the other language's
// file gives another text; each followed by the window's class, for the failure message.
std::vector<std::wstring> UntranslatedTexts(HWND hTop, LPCWSTR pszEnglishFile, LPCWSTR pszOtherFile);
