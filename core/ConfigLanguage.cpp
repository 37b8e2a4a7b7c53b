// Language texts: the .lang files (UTF-16 ini files), the text map with its built-in defaults,
// and the list of languages the Help menu offers.
#include <algorithm>

#include "core/ConfigData.h"
#include "core/Constants.h"
#include "core/IniNames.h"
#include "core/Profile.h"
#include "core/AppServices.h"

namespace
{
constexpr int kIdLanguageDefault = 0;
constexpr int kIdLanguage = 1;
constexpr int kIdLanguageSign = 2;
constexpr int kIdChangeLanguage = 284;
constexpr int kIdDemoItemTitle = 351;
constexpr BYTE kUtf16Mark[2] = {0xFF, 0xFE};

LPCWSTR groupName(LanguageGroup group)
{
    return kLanguageGroupNames[group];
}

LPCWSTR systemSection()
{
    return groupName(eLanguageGroup_System);
}

int readLanguageDefault(const CString& strPath)
{
    return ProfileGetInt(systemSection(), kLanguageKeyNames[kIdLanguageDefault], 0, strPath);
}

CString readText(LPCWSTR pszSection, LPCWSTR pszKey, const CString& strPath)
{
    return ProfileGetText(pszSection, pszKey, L"", strPath, LANGUAGE_TEXT_CHARS);
}

// The sign names manual files, so only letters are taken from a file.
CString readSign(const CString& strPath)
{
    CString strSign = readText(systemSection(), kLanguageKeyNames[kIdLanguageSign], strPath);
    // One character outside A to Z and a to z, or an empty sign, drops the whole sign for the
    // default: E1 is not cut to E.
    bool bLetters = !strSign.IsEmpty();
    for (int i = 0; i < strSign.GetLength(); ++i)
    {
        const wchar_t ch = strSign[i];
        bLetters &= (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
    }
    return bLetters ? strSign : kDefaultLanguageSign;
}

CString menuKey(const CString& strLanguageName)
{
    CString strName = strLanguageName;
    // Blanks are taken out so that a name such as Simplified Chinese forms one unbroken key: the
    // prefix followed by SimplifiedChinese.
    strName.Remove(L' ');
    CString strKey;
    strKey.Format(L"%s%s", kLanguageKeyNames[kIdChangeLanguage], strName.GetString());
    return strKey;
}

CString demoKey(int nNumber)
{
    CString strKey;
    strKey.Format(L"%s%d", kLanguageKeyNames[kIdDemoItemTitle], nNumber);
    return strKey;
}

// Text escapes of a language file, applied in this order both when writing and when reading.
const struct
{
    LPCWSTR pszRaw;
    LPCWSTR pszEscaped;
} kEscapes[] = {
    {L"\n", L"\\n"},
    {L"\t", L"\\t"},
    {L"\\ ", L"\\\\ "},
    {L" \" ", L" \\\" "},
};

// A line break of any form is stored as backslash-n: a raw CR or LF would end the ini line.
CString escapeLineBreaks(const CString& strText)
{
    CString strValue = strText;
    // CR LF goes first; otherwise its two characters would each become a break, and one line end
    // would be stored as two.
    strValue.Replace(L"\r\n", L"\n");
    strValue.Replace(L'\r', L'\n');
    strValue.Replace(kEscapes[0].pszRaw, kEscapes[0].pszEscaped);
    return strValue;
}

CString escapeText(const CString& strText)
{
    CString strValue = escapeLineBreaks(strText);
    for (const auto& escape : kEscapes)
        strValue.Replace(escape.pszRaw, escape.pszEscaped);
    return strValue;
}

CString unescapeText(const CString& strText)
{
    CString strValue = strText;
    for (const auto& escape : kEscapes)
        strValue.Replace(escape.pszEscaped, escape.pszRaw);
    return strValue;
}

CString quoted(const CString& strValue)
{
    // Windows trims blanks around an ini value but keeps those inside quotes, and takes the outer
    // pair off again on reading.
    return L"\"" + strValue + L"\"";
}

// Folds only A to Z, so the result does not depend on the locale: English.LANG equals
// english.lang, while accented letters must match exactly.
bool equalFolded(const CString& strLeft, const CString& strRight)
{
    if (strLeft.GetLength() != strRight.GetLength())
        return false;
    for (int i = 0; i < strLeft.GetLength(); ++i)
    {
        wchar_t chLeft = strLeft[i];
        wchar_t chRight = strRight[i];
        if (chLeft >= L'A' && chLeft <= L'Z')
            chLeft = static_cast<wchar_t>(chLeft - L'A' + L'a');
        if (chRight >= L'A' && chRight <= L'Z')
            chRight = static_cast<wchar_t>(chRight - L'A' + L'a');
        if (chLeft != chRight)
            return false;
    }
    return true;
}

// A new empty file that starts with the UTF-16 mark, so the profile functions keep writing UTF-16.
bool createUnicodeFile(const CString& strPath)
{
    // An existing file is emptied, so keys of its former content do not survive a save.
    HANDLE hFile = CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const BOOL bWritten = WriteFile(hFile, kUtf16Mark, sizeof(kUtf16Mark), &dwWritten, nullptr);
    const BOOL bClosed = CloseHandle(hFile);
    return bWritten && bClosed && dwWritten == sizeof(kUtf16Mark);
}

// Shows the wait cursor for the life of the object, so each return path of a load or save restores
// the previous one. Nesting works, as when a save reloads the file, because each object keeps the
// cursor it found.
class CWaitCursor
{
public:
    CWaitCursor() : m_hPrevious(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { SetCursor(m_hPrevious); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_hPrevious;
};
}

int CConfigData::selectedLanguageIndex() const
{
    return m_mapLanguage.count(m_nLanguageSelected) ? m_nLanguageSelected : 0;
}

CString CConfigData::GetLanguageText(LanguageGroup group, int nId)
{
    auto it = m_mapLanguageText.find(MakeLanguageTextKey(group, nId));
    if (it == m_mapLanguageText.end())
        return CString();
    return it->second.m_strText.IsEmpty() ? it->second.m_strDefault : it->second.m_strText;
}

bool CConfigData::LoadLanguageFile(const CString& strPath, BOOL bHeaderOnly)
{
    CWaitCursor waitCursor;
    // The result tells whether the file calls itself a default language, not whether loading
    // worked.
    const bool bDefault = readLanguageDefault(strPath) != 0;
    if (bHeaderOnly)
        return bDefault;

    // emplace below leaves existing entries alone, so without clearing, the texts of the previous
    // language would stay.
    m_mapLanguageText.clear();
    for (const LanguageTextRow& row : kLanguageTextTable)
    {
        // A text missing from the file reads as empty and is replaced by the built-in default, so
        // each table row has an entry.
        const CString strText = unescapeText(readText(groupName(row.m_nGroup), kLanguageKeyNames[row.m_nId], strPath));
        m_mapLanguageText.emplace(MakeLanguageTextKey(row.m_nGroup, row.m_nId),
                                  LanguageText{row.m_pszDefault, strText.IsEmpty() ? CString(row.m_pszDefault) : strText});
    }

    // Demo items are numbered without gaps: with items 1, 2 and 4 in the file, reading stops at 3
    // and item 4 is not loaded. Item 1 gets id 351.
    for (int n = 1; n <= DEMO_ITEM_MAX; ++n)
    {
        const CString strText = readText(groupName(eLanguageGroup_Demo), demoKey(n), strPath);
        if (strText.IsEmpty())
            break;
        const CString strTitle = unescapeText(strText);
        m_mapLanguageText.emplace(MakeLanguageTextKey(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + n),
                                  LanguageText{strTitle, strTitle});
    }

    // The ids follow the order of the language list: index 0 gets 352, index 2 gets 354.
    // SaveLanguageFile subtracts 352 to find the language again, so the list indexes must run from
    // 0 without gaps.
    int nId = LANGUAGE_MENU_FIRST_ID;
    for (const auto& [nIndex, info] : m_mapLanguage)
    {
        const CString strText = readText(groupName(eLanguageGroup_HelpMenu), menuKey(info.m_strName), strPath);
        m_mapLanguageText.emplace(MakeLanguageTextKey(eLanguageGroup_HelpMenu, nId++),
                                  LanguageText{info.m_strName, strText.IsEmpty() ? info.m_strName : strText});
    }

    LoadManualPage(strPath);
    return bDefault;
}

// False, with nothing written, for a default language file; false too when the file cannot be
// created or written, so the editor keeps the user's edits.
bool CConfigData::SaveLanguageFile(const CString& strPath)
{
    CWaitCursor waitCursor;
    if (FileCanBeRead(strPath) && readLanguageDefault(strPath) == 1)
        return false;
    // From here on the old file content is gone, even if a later write fails; the edited texts
    // remain in the map because the reload comes only after success.
    if (!createUnicodeFile(strPath))
        return false;

    bool bWritten = true;
    auto itSelected = m_mapLanguage.find(selectedLanguageIndex());
    const LanguageInfo selected = itSelected == m_mapLanguage.end() ? LanguageInfo() : itSelected->second;
    // &= calls the function even after an earlier failure, so as much as possible is written while
    // the result stays false.
    bWritten &= ProfileSetText(systemSection(), kLanguageKeyNames[kIdLanguage], selected.m_strName, strPath);
    bWritten &= ProfileSetText(systemSection(), kLanguageKeyNames[kIdLanguageSign], selected.m_strSign, strPath);

    for (const auto& [key, text] : m_mapLanguageText)
    {
        // The key holds the group above bit 15 and the id in the low 16 bits: 0x20160 is group 2,
        // id 352.
        const auto group = static_cast<LanguageGroup>(key >> 16);
        const int nId = static_cast<int>(key & 0xFFFF);
        if (group == eLanguageGroup_HelpMenu && nId >= LANGUAGE_MENU_FIRST_ID)
        {
            auto itLanguage = m_mapLanguage.find(nId - LANGUAGE_MENU_FIRST_ID);
            if (itLanguage != m_mapLanguage.end())
                bWritten &= ProfileSetText(groupName(group), menuKey(itLanguage->second.m_strName),
                                           quoted(escapeLineBreaks(text.m_strText)), strPath);
        }
        else if (group == eLanguageGroup_Demo && nId > DEMO_ITEM_ID_BASE)
        {
            bWritten &= ProfileSetText(groupName(group), demoKey(nId - DEMO_ITEM_ID_BASE),
                                       quoted(escapeText(text.m_strText)), strPath);
        }
        else
        {
            bWritten &= ProfileSetText(groupName(group), kLanguageKeyNames[nId], quoted(escapeText(text.m_strText)),
                                       strPath);
        }
    }

    // Marks the file as the user's own, which allows it to be saved again. It comes after the loop
    // so that a system text written there under the same key cannot win.
    bWritten &= ProfileSetText(systemSection(), kLanguageKeyNames[kIdLanguageDefault], L"0", strPath);
    bWritten &= SaveManualPage(strPath);
    if (!bWritten)
        return false;
    LoadLanguageFile(strPath, FALSE);
    return true;
}

void CConfigData::SelectLanguage()
{
    // EnumLanguageFile only chooses the file; the texts change when this runs after it. The list
    // must be filled by then, since the menu texts are read by language name.
    LoadLanguageFile(m_strLanguageFile, FALSE);
}

bool CConfigData::ChangeLanguage(int nNumber)
{
    // An unlisted number changes nothing: selection, file and texts stay as they are.
    auto it = m_mapLanguage.find(nNumber);
    if (it == m_mapLanguage.end())
        return false;
    m_nLanguageSelected = nNumber;
    m_strLanguageFile = it->second.m_strFile;
    LoadLanguageFile(m_strLanguageFile, FALSE);
    return true;
}

void CConfigData::EnumLanguageFile()
{
    m_mapLanguage.clear();
    // The default files come first in table order, which gives them the lowest indexes whatever
    // order the folder search returns.
    for (const CString& strName : kDefaultLanguageFiles)
    {
        const CString strPath = m_strLanguagePath + strName;
        if (readLanguageDefault(strPath) == 1)
            AddLanguage(strPath);
    }

    WIN32_FIND_DATAW findData = {};
    HANDLE hFind = FindFirstFileW(m_strLanguagePath + L"*.lang", &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const CString strName = findData.cFileName;
        if (strName.IsEmpty() || strName[0] == L'.' || strName[0] == L'[' ||
            equalFolded(strName, kDefaultLanguageFiles[0]) || equalFolded(strName, kDefaultLanguageFiles[1]))
            continue;
        const CString strPath = m_strLanguagePath + strName;
        if (readLanguageDefault(strPath) == 1)
            AddLanguage(strPath);
    } while (FindNextFileW(hFind, &findData));
    FindClose(hFind);

    // The custom entry follows the default ones: after three of them it has index 3 and command
    // 29003. It has no file until one is registered or added.
    const int nCustom = static_cast<int>(m_mapLanguage.size());
    LanguageInfo& custom = m_mapLanguage[nCustom];
    custom.m_nDefault = 0;
    custom.m_nCommandId = ID_LANGUAGE_BASE + nCustom;
    custom.m_strName = kLanguageNameCustom;
    custom.m_strSign = kDefaultLanguageSign;

    const CString strFile = ProfileGetText(kSectionSystem, kKeyLanguageFile, L"", m_strIniPath);
    const CString strLanguageName = readText(systemSection(), kLanguageKeyNames[kIdLanguage], strFile);
    int nSelected = 0;
    if (!strLanguageName.IsEmpty())
    {
        if (readLanguageDefault(strFile) != 0)
        {
            nSelected = FindLanguage(strFile);
        }
        else
        {
            // A custom file takes over the custom entry instead of adding one, so the list keeps
            // its size and the last index is that entry.
            AddLanguage(strFile);
            nSelected = static_cast<int>(m_mapLanguage.size()) - 1;
        }
    }

    const CString strSelected = ProfileGetText(kSectionSystem, kKeyLanguageSelected, L"", m_strIniPath);
    // There is no valid choice when the stored default file is not listed, no language was saved
    // or the file has no name. The second language is then taken where the system's default locale
    // is 0x411.
    const bool bNoChoice = nSelected == -1 || strSelected.IsEmpty() || strLanguageName.IsEmpty();
    if (bNoChoice && GetSystemDefaultLCID() == 0x411 && m_mapLanguage.size() > 1)
        nSelected = 1;

    // A stored default file that is no longer listed falls back to the first language.
    m_nLanguageSelected = m_mapLanguage.count(nSelected) ? nSelected : 0;
    auto it = m_mapLanguage.find(m_nLanguageSelected);
    m_strLanguageFile = it == m_mapLanguage.end() ? CString() : it->second.m_strFile;
}

void CConfigData::AddLanguage(const CString& strPath)
{
    const int nDefault = readLanguageDefault(strPath);
    LanguageInfo info;
    info.m_nDefault = nDefault;
    info.m_nCommandId = ID_LANGUAGE_BASE + static_cast<int>(m_mapLanguage.size());
    // This entry will replace the custom one, which EnumLanguageFile puts last, so it keeps that
    // one's command instead of using a new one.
    if (nDefault == 0 && !m_mapLanguage.empty())
        info.m_nCommandId = m_mapLanguage.rbegin()->second.m_nCommandId;

    info.m_strName = readText(systemSection(), kLanguageKeyNames[kIdLanguage], strPath);
    if (nDefault == 0)
        info.m_strName = kLanguageNameCustom;
    else if (nDefault == 1 && info.m_strName.IsEmpty())
        info.m_strName = kLanguageNameEnglish;
    info.m_strSign = readSign(strPath);
    info.m_strFile = strPath;

    if (nDefault == 1)
    {
        m_mapLanguage[static_cast<int>(m_mapLanguage.size())] = info;
        return;
    }
    // A file not marked 1 replaces the first entry marked 0; without such an entry nothing is
    // added.
    for (auto& [nIndex, entry] : m_mapLanguage)
    {
        if (entry.m_nDefault == 0)
        {
            entry = info;
            return;
        }
    }
}

int CConfigData::FindLanguage(const CString& strPath)
{
    // The position equals the map key as long as the keys run from 0 without gaps, and callers use
    // it as one. An empty path matches an entry that has no file yet.
    int nPosition = 0;
    for (const auto& [nIndex, info] : m_mapLanguage)
    {
        if (equalFolded(info.m_strFile, strPath))
            return nPosition;
        ++nPosition;
    }
    return -1;
}

void CConfigData::RegisterLanguageFile(const CString& strPath)
{
    if (readLanguageDefault(strPath) == 1)
        return;
    const CString strSign = readSign(strPath);
    for (auto& [nIndex, info] : m_mapLanguage)
    {
        if (info.m_nDefault == 0)
        {
            // Only file and sign change; name, index and menu command stay the same.
            info.m_strFile = strPath;
            info.m_strSign = strSign;
            return;
        }
    }
    if (FindLanguage(strPath) == -1)
        AddLanguage(strPath);
}

void CConfigData::SaveLanguageSelect(const CString& strIniPath)
{
    auto it = m_mapLanguage.find(selectedLanguageIndex());
    // EnumLanguageFile tests only whether this name is empty; it finds the language again by the
    // file path.
    ProfileSetText(kSectionSystem, kKeyLanguageSelected, it == m_mapLanguage.end() ? L"" : it->second.m_strName.GetString(),
                   strIniPath);
    ProfileSetText(kSectionSystem, kKeyLanguageFile, m_strLanguageFile, strIniPath);
}

// A setting file comes from anywhere: of its language file only the name is taken, and only a
// .lang file of the Language folder is loaded. A name the folder does not hold (the user's file
// kept elsewhere) leaves the current language, which the program ini then keeps.
void CConfigData::LoadLanguageSelect(const CString& strIniPath)
{
    CString strStored = ProfileGetText(kSectionSystem, kKeyLanguageFile, L"", strIniPath);
    // Cuts at the last separator of either kind: in D:\set\My.lang it is at 6 and the name starts
    // at 7. With none the result is -1 and the whole text is taken.
    const int nSlash = std::max(strStored.ReverseFind(L'\\'), strStored.ReverseFind(L'/'));
    const CString strName = strStored.Mid(nSlash + 1);
    const CString strExtension = L".lang";
    // The length test comes first, so reading the first character needs no further check. A colon
    // would bring in a drive or a named stream.
    if (strName.GetLength() <= strExtension.GetLength() || strName.Find(L':') >= 0 || strName[0] == L'.' ||
        !equalFolded(strName.Right(strExtension.GetLength()), strExtension))
        return;

    const CString strFile = m_strLanguagePath + strName;
    if (!FileCanBeRead(strFile))
        return;
    // Registering puts a user file into the custom entry, so that FindLanguage can give its index
    // afterwards.
    RegisterLanguageFile(strFile);
    m_strLanguageFile = strFile;
    m_nLanguageSelected = FindLanguage(strFile);
    LoadLanguageFile(strFile, FALSE);
    // The texts are loaded by now; the application rebuilds its message texts from them.
    if (CAppServices* pApp = VxGetApp())
        pApp->UpdateLanguageText(FALSE);
}
