/*
 * Reads and writes single ini values, either through the Windows private-profile calls or through
 * a batch held in memory. Each get or set first asks CProfileBatch::Of whether this thread has a
 * batch for the path. Writes then change the batch's text and are noted in two sets, which tell
 * later reads whether memory or the disk file has the answer. The list of batches is per thread,
 * so a batch must be destroyed on the thread that created it.
 */
#include "core/Profile.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "core/IniText.h"
#include "core/WholeFile.h"

namespace
{
// Non-owning, at most one batch per path; a batch enters when its text is loaded and leaves in its
// destructor.
thread_local std::vector<CProfileBatch*> t_batches;

std::wstring lowered(LPCWSTR psz)
{
    std::wstring lower = psz ? psz : L"";
    if (!lower.empty())
        CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}
}

// Registers itself last, so Of never returns a batch without a text; Set and Find use m_pText
// unchecked. An inner batch keeps it null, and its destructor then does nothing.
CProfileBatch::CProfileBatch(LPCWSTR pszPath) : m_strPath(pszPath)
{
    if (Of(pszPath))
        return;
    auto pText = std::make_unique<CIniText>();
    if (!pText->Load(pszPath))
        return;
    m_pText = std::move(pText);
    t_batches.push_back(this);
}

CProfileBatch::~CProfileBatch()
{
    if (!m_pText)
        return;
    t_batches.erase(std::find(t_batches.begin(), t_batches.end(), this));
    if (m_bChanged)
    {
        const std::string bytes = m_pText->Bytes();
        WriteWholeFile(m_strPath, bytes.data(), bytes.size());
    }
}

// Compares the path as text without case, so a relative and a full path to one file count as two
// files.
CProfileBatch* CProfileBatch::Of(LPCWSTR pszPath)
{
    for (CProfileBatch* pBatch : t_batches)
    {
        if (pBatch->m_strPath.CompareNoCase(pszPath) == 0)
            return pBatch;
    }
    return nullptr;
}

bool CProfileBatch::Set(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue)
{
    m_pText->Set(pszSection, pszKey, pszValue);
    m_bChanged = true;
    // A deleted key (null value) is noted as written too, so a later read reports it missing
    // instead of finding the old value on disk. The line feed keeps section "ab" with key "c"
    // apart from "a" with "bc".
    if (pszKey)
        m_writtenKeys.insert(lowered(pszSection) + L"\n" + lowered(pszKey));
    else
        m_deletedSections.insert(lowered(pszSection));
    return true;
}

// Two answers: the result tells whether the batch decides, bFound whether the key exists. After a
// section is deleted the batch decides for all its keys, even those never written, because the
// disk still has the old ones.
bool CProfileBatch::Find(LPCWSTR pszSection, LPCWSTR pszKey, bool& bFound, std::wstring& value) const
{
    if (!pszSection || !pszKey)
        return false;
    if (!m_deletedSections.count(lowered(pszSection)) &&
        !m_writtenKeys.count(lowered(pszSection) + L"\n" + lowered(pszKey)))
        return false;
    bFound = m_pText->Find(pszSection, pszKey, value);
    return true;
}

CString ProfileGetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath, int nChars)
{
    if (const CProfileBatch* pBatch = CProfileBatch::Of(pszPath))
    {
        bool bFound = false;
        std::wstring value;
        if (pBatch->Find(pszSection, pszKey, bFound, value))
        {
            // A value in quotes is read without them.
            if (value.size() > 1 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
                value = value.substr(1, value.size() - 2);
            const CString strValue = bFound ? CString(value.c_str()) : CString(pszDefault ? pszDefault : L"");
            // Cuts as the system call does, which reserves one place for the terminator; nChars
            // must be at least 1.
            return strValue.Left(nChars - 1);
        }
    }
    std::vector<wchar_t> buffer(nChars, L'\0');
    GetPrivateProfileStringW(pszSection, pszKey, pszDefault, buffer.data(), nChars, pszPath);
    return CString(buffer.data());
}

int ProfileGetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszPath)
{
    if (const CProfileBatch* pBatch = CProfileBatch::Of(pszPath))
    {
        bool bFound = false;
        std::wstring value;
        // An empty value gives the default, but text without leading digits gives 0: "12px" reads
        // as 12, "abc" as 0.
        if (pBatch->Find(pszSection, pszKey, bFound, value))
            return bFound && !value.empty() ? static_cast<int>(wcstol(value.c_str(), nullptr, 10)) : nDefault;
    }
    return static_cast<int>(GetPrivateProfileIntW(pszSection, pszKey, nDefault, pszPath));
}

bool ProfileSetText(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue, LPCWSTR pszPath)
{
    if (CProfileBatch* pBatch = CProfileBatch::Of(pszPath))
        return pBatch->Set(pszSection, pszKey, pszValue);
    return WritePrivateProfileStringW(pszSection, pszKey, pszValue, pszPath) != FALSE;
}

bool ProfileSetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nValue, LPCWSTR pszPath)
{
    CString strValue;
    strValue.Format(L"%d", nValue);
    return ProfileSetText(pszSection, pszKey, strValue, pszPath);
}

bool FileCanBeRead(LPCWSTR pszPath)
{
    // Sharing read and write lets the check succeed while another program has the file open for
    // writing, provided that program shares reading.
    HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(hFile);
    return true;
}
