// An ini file held in memory in the form the private-profile functions keep it: sections in file
// order, each with its lines of key and value; other lines (comments, text without an equals sign)
// are kept as keys without a value. Names match without regard to case, the first section and the
// first key of a name count, and the text is written back as those functions write it: one
// "[section]" line per section, one "key=value" line per key, CR LF line ends, no blank lines, in
// the encoding the file had (ANSI unless it began with a byte-order mark).
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

class CIniText
{
public:
    // Reads the file; a missing file gives an empty text. False when the file exists but could not
    // be read.
    bool Load(LPCWSTR pszPath);
    // As WritePrivateProfileString: a null value deletes the key, a null key the section.
    void Set(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszValue);
    // The value of the key as stored; false when there is none.
    bool Find(LPCWSTR pszSection, LPCWSTR pszKey, std::wstring& value) const;
    // The file's bytes.
    std::string Bytes() const;

private:
    enum class Encoding { Ansi, Utf8, Utf16 };

    struct Line
    {
        std::wstring name;
        std::wstring value;
        bool bHasValue = false;
    };

    struct Section
    {
        std::wstring name;
        bool bHeader = true;   // false for the lines before the first section line
        bool bDeleted = false;
        std::vector<Line> lines;
        // First line of each key name, lower case; built on the first look-up.
        mutable std::unordered_map<std::wstring, size_t> keys;
        mutable bool bKeysIndexed = false;
    };

    void parse(const std::wstring& text);
    void addSection(const std::wstring& name, bool bHeader);
    Section* findSection(LPCWSTR pszName);
    const Section* findSection(LPCWSTR pszName) const;
    static const Line* findLine(const Section& section, LPCWSTR pszKey);

    Encoding m_encoding = Encoding::Ansi;
    std::vector<Section> m_sections;
    // Sections of each name, lower case, in file order.
    std::unordered_map<std::wstring, std::vector<size_t>> m_sectionsByName;
};
