// The store's folder layout, the help manuals and the small ini readers.
#include <cstdlib>

#include "core/ConfigData.h"
#include "core/Constants.h"
#include "core/Profile.h"

namespace
{
// MANUAL keys of a language file: the first of the five help-page key ids.
constexpr int kFirstManualPageId = 8;
// Float and double readers keep 199 characters.
constexpr int kNumberTextChars = 200;
}

// Derives the paths from where the executable lies, not from the current directory:
// C:\Lab\Meter.exe gives the ini file C:\Lab\Meter.ini and the log folder C:\Lab\LOG\.
void CConfigData::InitializePath()
{
    wchar_t szModule[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    wchar_t szDrive[3] = {};
    wchar_t szDir[256] = {};
    wchar_t szName[256] = {};
    _wsplitpath_s(szModule, szDrive, 3, szDir, 256, szName, 256, nullptr, 0);

    m_strAppPath.Format(L"%s%s", szDrive, szDir);
    m_strIniPath.Format(L"%s%s%s.ini", szDrive, szDir, szName);
    // The data path ends without a backslash, unlike the log, language and manual folders, so
    // whoever appends a file name has to add one.
    m_strDataPath.Format(L"%s%sDATA", szDrive, szDir);
    m_strLogPath.Format(L"%s%sLOG\\", szDrive, szDir);
    m_strLanguagePath.Format(L"%s%sLanguage\\", szDrive, szDir);
    m_strManualPath.Format(L"%s%sManuals\\", szDrive, szDir);
    m_strLayoutPath.Format(L"%s%s%s.mvl", szDrive, szDir, szName);
    m_strSimDataPath.Format(L"%s%sSIMDATA\\", szDrive, szDir);

    // An existing folder is fine.
    CreateDirectoryW(m_strDataPath, nullptr);
    CreateDirectoryW(m_strLogPath, nullptr);
}

void CConfigData::LoadManualPage(const CString& strPath)
{
    CString strSign = kDefaultLanguageSign;
    auto it = m_mapLanguage.find(selectedLanguageIndex());
    if (it != m_mapLanguage.end())
        strSign = it->second.m_strSign;

    for (int i = 0; i < MANUAL_FILE_COUNT; ++i)
    {
        CString& strFile = m_strManualFile[i];
        strFile.Format(L"%s_%s", strSign.GetString(), kManualFileNames[i].GetString());
        if (!FileCanBeRead(m_strManualPath + strFile))
            strFile.Format(L"%s_%s", kDefaultLanguageSign.GetString(), kManualFileNames[i].GetString());
        // This tests whichever name stands by now, the language's own or the default one; an empty
        // entry then means that neither could be read.
        if (!FileCanBeRead(m_strManualPath + strFile))
            strFile.Empty();
    }

    for (int i = 0; i < MANUAL_PAGE_COUNT; ++i)
        m_nManualPage[i] = ProfileGetInt(kLanguageGroupNames[eLanguageGroup_Manual],
                                         kLanguageKeyNames[kFirstManualPageId + i], 1, strPath);
}

bool CConfigData::SaveManualPage(const CString& strPath)
{
    bool bWritten = true;
    // The &= has no short circuit, so a failed key does not keep the later ones from being
    // written, yet still makes the result false.
    for (int i = 0; i < MANUAL_PAGE_COUNT; ++i)
        bWritten &= ProfileSetInt(kLanguageGroupNames[eLanguageGroup_Manual], kLanguageKeyNames[kFirstManualPageId + i],
                                  m_nManualPage[i], strPath);
    return bWritten;
}

float CConfigData::getProfileFloat(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath)
{
    return static_cast<float>(getProfileDouble(pszSection, pszKey, pszDefault, pszPath));
}

double CConfigData::getProfileDouble(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath)
{
    // The default is text too and goes through the same conversion. wcstod stops at the first
    // character that fits no number: "2.5V" gives 2.5, and text without a number gives 0.
    CString strValue = ProfileGetText(pszSection, pszKey, pszDefault, pszPath, kNumberTextChars);
    return wcstod(strValue, nullptr);
}

int CConfigData::GetIndexMapValue(int nKey)
{
    // Unlike operator[], find adds no entry for an unknown key; a result of 0 can mean a missing
    // key or a stored 0.
    auto it = m_mapNumericItemEquipment.find(nKey);
    return it == m_mapNumericItemEquipment.end() ? 0 : it->second;
}
