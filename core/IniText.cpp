/*
 * Holds an ini text in memory as sections of lines in file order, for lookup, change and writing
 * back. Load chooses the encoding by the byte order mark and parse fills m_sections; Bytes joins
 * the sections again in that encoding and leaves the writing to the caller. Lookups use lower-case
 * names through two indexes, one from section name to positions and one in each section from key
 * to line. Set must keep both in step with the lines.
 */
#include "core/IniText.h"

#include <algorithm>

namespace
{
const wchar_t kBlanks[] = L" \t\r";

// CR counts as a blank, so a line cut at LF loses the CR of its line end here. Text made of blanks
// alone gives an empty string.
std::wstring trimmed(const std::wstring& text)
{
    const size_t nFirst = text.find_first_not_of(kBlanks);
    if (nFirst == std::wstring::npos)
        return std::wstring();
    return text.substr(nFirst, text.find_last_not_of(kBlanks) - nFirst + 1);
}

// Gives the form under which names are compared, so Wave and WAVE are one name; the stored
// spelling is not touched.
std::wstring lowered(const std::wstring& text)
{
    std::wstring lower = text;
    if (!lower.empty())
        CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

std::wstring decoded(const std::string& bytes, UINT nCodePage, size_t nSkip)
{
    const int nBytes = static_cast<int>(bytes.size() - nSkip);
    if (nBytes <= 0)
        return std::wstring();
    // The first call only measures, the second converts. As the byte count is passed explicitly,
    // no terminating null is counted into the text.
    std::wstring text(MultiByteToWideChar(nCodePage, 0, bytes.data() + nSkip, nBytes, nullptr, 0), L'\0');
    MultiByteToWideChar(nCodePage, 0, bytes.data() + nSkip, nBytes, text.data(), static_cast<int>(text.size()));
    return text;
}

std::string encoded(const std::wstring& text, UINT nCodePage)
{
    if (text.empty())
        return std::string();
    const int nLength = static_cast<int>(text.size());
    std::string bytes(WideCharToMultiByte(nCodePage, 0, text.data(), nLength, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(nCodePage, 0, text.data(), nLength, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    return bytes;
}

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16Mark[] = "\xFF\xFE";
}

bool CIniText::Load(LPCWSTR pszPath)
{
    m_sections.clear();
    m_sectionsByName.clear();
    m_encoding = Encoding::Ansi;
    HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        // Fetched before parse, whose own calls could replace the thread's last error.
        const DWORD dwError = GetLastError();
        parse(std::wstring());
        // A file that does not exist counts as an empty one, ready to be filled by Set. Other
        // failures to open, such as a sharing violation, return false.
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
    }
    std::string bytes;
    LARGE_INTEGER size = {};
    // The conversion functions take their lengths as int, so larger files are refused.
    bool bRead = GetFileSizeEx(hFile, &size) && size.HighPart == 0 && size.LowPart < 0x7FFFFFFF;
    if (bRead)
    {
        bytes.resize(size.LowPart);
        DWORD dwRead = 0;
        bRead = bytes.empty() || (ReadFile(hFile, bytes.data(), size.LowPart, &dwRead, nullptr) && dwRead == size.LowPart);
    }
    CloseHandle(hFile);
    if (!bRead)
        return false;

    // A file shorter than the mark compares unequal, so an empty file ends in the Ansi branch.
    if (bytes.compare(0, 2, kUtf16Mark) == 0)
    {
        m_encoding = Encoding::Utf16;
        parse(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t)));
    }
    else if (bytes.compare(0, 3, kUtf8Mark) == 0)
    {
        m_encoding = Encoding::Utf8;
        parse(decoded(bytes, CP_UTF8, 3));
    }
    else
    {
        parse(decoded(bytes, CP_ACP, 0));
    }
    return true;
}

void CIniText::parse(const std::wstring& text)
{
    // This nameless section takes the lines before the first header and guarantees that back()
    // below has a section to return.
    addSection(std::wstring(), false);
    size_t nStart = 0;
    while (nStart < text.size())
    {
        size_t nEnd = text.find(L'\n', nStart);
        if (nEnd == std::wstring::npos)
            nEnd = text.size();
        const std::wstring line = trimmed(text.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
        // Blank lines are not stored, so Bytes does not write them back.
        if (line.empty())
            continue;
        // A line that opens a bracket without closing it is kept as an ordinary line. Text after
        // the closing bracket is dropped.
        const size_t nClose = line[0] == L'[' ? line.find(L']') : std::wstring::npos;
        if (nClose != std::wstring::npos)
        {
            addSection(trimmed(line.substr(1, nClose - 1)), true);
            continue;
        }
        Line entry;
        // The first equals sign splits the line: a=b=c gives name a and value b=c. A line without
        // one, such as a remark, is kept whole so that Bytes can write it back.
        const size_t nEquals = line.find(L'=');
        entry.bHasValue = nEquals != std::wstring::npos;
        entry.name = entry.bHasValue ? trimmed(line.substr(0, nEquals)) : line;
        if (entry.bHasValue)
            entry.value = trimmed(line.substr(nEquals + 1));
        m_sections.back().lines.push_back(std::move(entry));
    }
}

void CIniText::addSection(const std::wstring& name, bool bHeader)
{
    Section section;
    section.name = name;
    section.bHeader = bHeader;
    // The size before the push is the index the new section gets.
    m_sectionsByName[lowered(name)].push_back(m_sections.size());
    m_sections.push_back(std::move(section));
}

// Among sections of the same name, the first one not deleted is the one found.
const CIniText::Section* CIniText::findSection(LPCWSTR pszName) const
{
    const auto it = m_sectionsByName.find(lowered(pszName));
    if (it == m_sectionsByName.end())
        return nullptr;
    for (size_t nIndex : it->second)
    {
        // The lines before the first section line are no section a name reaches.
        if (!m_sections[nIndex].bDeleted && m_sections[nIndex].bHeader)
            return &m_sections[nIndex];
    }
    return nullptr;
}

CIniText::Section* CIniText::findSection(LPCWSTR pszName)
{
    return const_cast<Section*>(static_cast<const CIniText*>(this)->findSection(pszName));
}

const CIniText::Line* CIniText::findLine(const Section& section, LPCWSTR pszKey)
{
    // The key index is built at the first lookup, so even a call through the const Find may change
    // the section.
    if (!section.bKeysIndexed)
    {
        section.keys.clear();
        // emplace keeps the entry already there, so the first of several equal keys wins.
        for (size_t i = 0; i < section.lines.size(); ++i)
            section.keys.emplace(lowered(section.lines[i].name), i);
        section.bKeysIndexed = true;
    }
    const auto it = section.keys.find(lowered(pszKey));
    return it == section.keys.end() ? nullptr : &section.lines[it->second];
}

void CIniText::Set(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue)
{
    Section* pSection = findSection(pszSection);
    if (!pszKey)
    {
        // The section is only marked, since erasing it would shift the positions held in
        // m_sectionsByName. A later section of the same name becomes reachable by this.
        if (pSection)
            pSection->bDeleted = true;
        return;
    }
    Line* pLine = pSection ? const_cast<Line*>(findLine(*pSection, pszKey)) : nullptr;
    if (!pszValue)
    {
        if (pLine)
        {
            // Erasing shifts the lines behind it, so the key index is dropped and the next lookup
            // rebuilds it.
            pSection->lines.erase(pSection->lines.begin() + (pLine - pSection->lines.data()));
            pSection->bKeysIndexed = false;
        }
        return;
    }
    // A value is kept without the blanks it begins with, as the profile functions keep it.
    std::wstring value = pszValue;
    // For a value of blanks alone the search gives npos, and min turns that into the full length,
    // leaving an empty value.
    value.erase(0, std::min(value.find_first_not_of(kBlanks), value.size()));
    if (pLine)
    {
        pLine->value = std::move(value);
        // A line that had no equals sign gets one from now on.
        pLine->bHasValue = true;
        return;
    }
    if (!pSection)
    {
        // Adding may move the sections in memory, so the pointer is taken afterwards.
        addSection(pszSection, true);
        pSection = &m_sections.back();
    }
    Line entry;
    entry.name = pszKey;
    entry.value = std::move(value);
    entry.bHasValue = true;
    // A line added at the end leaves the other positions valid, so an existing index is extended,
    // not rebuilt.
    if (pSection->bKeysIndexed)
        pSection->keys.emplace(lowered(entry.name), pSection->lines.size());
    pSection->lines.push_back(std::move(entry));
}

bool CIniText::Find(LPCWSTR pszSection, LPCWSTR pszKey, std::wstring& value) const
{
    const Section* pSection = findSection(pszSection);
    const Line* pLine = pSection ? findLine(*pSection, pszKey) : nullptr;
    // A line without an equals sign counts as not found and leaves value untouched, while a key
    // with nothing after the sign is found with an empty value.
    if (!pLine || !pLine->bHasValue)
        return false;
    value = pLine->value;
    return true;
}

std::string CIniText::Bytes() const
{
    std::wstring text;
    for (const Section& section : m_sections)
    {
        if (section.bDeleted)
            continue;
        // The nameless first section has no header, so its lines return to the top of the file.
        if (section.bHeader)
            text += L"[" + section.name + L"]\r\n";
        for (const Line& line : section.lines)
            text += line.bHasValue ? line.name + L"=" + line.value + L"\r\n" : line.name + L"\r\n";
    }
    switch (m_encoding)
    {
    case Encoding::Utf16:
        return kUtf16Mark + std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    case Encoding::Utf8:
        return kUtf8Mark + encoded(text, CP_UTF8);
    case Encoding::Ansi:
        break;
    }
    return encoded(text, CP_ACP);
}
