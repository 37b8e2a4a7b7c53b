// Reading and writing one value of an ini file through the private-profile functions.
#pragma once

#include <windows.h>

#include "framework/String.h"

// Text buffer of the program ini readers: 519 characters are kept.
constexpr int PROFILE_TEXT_CHARS = 520;

CString ProfileGetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath,
                       int nChars = PROFILE_TEXT_CHARS);
int ProfileGetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszPath);
// False when the system could not write the value.
bool ProfileSetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue, LPCWSTR pszPath);
bool ProfileSetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nValue, LPCWSTR pszPath);
// True when the file exists and can be opened for reading.
bool FileCanBeRead(LPCWSTR pszPath);
