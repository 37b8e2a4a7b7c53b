// Reading and writing one value of an ini file through the private-profile functions.
#pragma once

#include <windows.h>

#include <memory>
#include <set>
#include <string>

#include "framework/String.h"

class CIniText;

// Text buffer of the program ini readers: 519 characters are kept.
constexpr int PROFILE_TEXT_CHARS = 520;

CString ProfileGetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath,
                       int nChars = PROFILE_TEXT_CHARS);
int ProfileGetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszPath);
// False when the system could not write the value. A null value deletes the key, a null key the
// section.
bool ProfileSetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue, LPCWSTR pszPath);
bool ProfileSetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nValue, LPCWSTR pszPath);
// True when the file exists and can be opened for reading.
bool FileCanBeRead(LPCWSTR pszPath);

// While it lives, the profile writes of this thread to its file go into memory, and reads of what
// was written come from there; the file is then written once, whole (WriteWholeFile), when the
// batch ends. Each write of the profile functions rewrites the whole file, so hundreds of them on
// a large file take minutes. A batch inside another one of the same file adds to the outer one.
// A file that exists but cannot be read is written key by key as without a batch.
class CProfileBatch
{
public:
    explicit CProfileBatch(LPCWSTR pszPath);
    CProfileBatch(const CProfileBatch&) = delete;
    CProfileBatch& operator=(const CProfileBatch&) = delete;
    ~CProfileBatch();

    // The batch of this thread that takes the writes to the file, or null.
    static CProfileBatch* Of(LPCWSTR pszPath);
    bool Set(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue);
    // False when the key was not written in the batch: the file on disk still tells.
    bool Find(LPCWSTR pszSection, LPCWSTR pszKey, bool& bFound, std::wstring& value) const;

private:
    CString m_strPath;
    std::unique_ptr<CIniText> m_pText;   // null for an inner batch or an unreadable file
    bool m_bChanged = false;
    // What the batch wrote, lower case: sections deleted, and keys as "section\nkey".
    std::set<std::wstring> m_deletedSections;
    std::set<std::wstring> m_writtenKeys;
};
