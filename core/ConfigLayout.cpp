// Window layouts per instrument slot: the live layout file of the main frame converted to and
// from the VIEWLAYOUT sections of an ini file. The live file holds little-endian 32-bit words:
// six records (a state word, bit 31 set for an open view followed by its ten placement words),
// then, while the numeric list view is open, the four pane sizes of its splitter.
#include <cstdio>

#include "core/ConfigData.h"
#include "core/IniNames.h"
#include "core/Profile.h"
#include "core/AppServices.h"

namespace {

constexpr int kLayoutRecords = 6;
constexpr int kSlotSectionStep = 10;
constexpr int kSplitRecord = 1;     // the numeric list view's record keeps the split keys
constexpr DWORD kViewOpen = 0x80000000;
constexpr int kNoLayout = -1;

CString layoutSection(int nSlot, int nRecord)
{
    CString strSection;
    strSection.Format(kSectionViewLayoutFmt, nSlot * kSlotSectionStep + nRecord + 1);
    return strSection;
}

// Reads the next words of the live file; false at its end or on a read error.
bool readWords(std::FILE* pFile, DWORD* pdwWords, size_t nCount)
{
    return std::fread(pdwWords, sizeof(DWORD), nCount, pFile) == nCount;
}

// The words of one section, keys in stored order; false when the file cannot take them.
bool writeKeyWords(std::FILE* pFile, const CString& strSection, const CString* pKeys, int nCount, LPCWSTR pszPath)
{
    for (int i = 0; i < nCount; ++i)
    {
        const DWORD dwWord = static_cast<DWORD>(ProfileGetInt(strSection, pKeys[i], 0, pszPath));
        if (std::fwrite(&dwWord, sizeof(dwWord), 1, pFile) != 1)
            return false;
    }
    return true;
}

void setKeyWords(const CString& strSection, const CString* pKeys, const DWORD* pdwWords, int nCount, LPCWSTR pszPath)
{
    for (int i = 0; i < nCount; ++i)
        ProfileSetInt(strSection, pKeys[i], static_cast<int>(pdwWords[i]), pszPath);
}

int shownSlot()
{
    const CAppServices* pApp = VxGetApp();
    return pApp ? pApp->m_nMeasureEquipment : 0;
}

// The copy goes through the live layout file, which afterwards holds the shown slot's layout
// again. It stops at the first slot without a layout; the target's later slots stay empty.
void copyViewLayouts(CConfigData& config, const CString& strSourcePath, const CString& strTargetPath)
{
    const int nShownSlot = shownSlot();
    CConfigData::ClearViewLayout(strTargetPath);
    for (int s = 0; s < VIEW_SLOT_COUNT && config.LoadViewLayout(strSourcePath, s); ++s)
        config.SaveViewLayout(strTargetPath, s);
    config.LoadViewLayout(config.m_strIniPath, nShownSlot);
}

}  // namespace

bool CConfigData::SaveViewLayout(const CString& strIniPath, int nSlot)
{
    std::FILE* pFile = _wfopen(m_strLayoutPath, L"rb");
    if (!pFile)
        return false;

    bool bClosed[kLayoutRecords] = {};
    bool bComplete = true;
    for (int r = 0; r < kLayoutRecords && bComplete; ++r)
    {
        DWORD dwState = 0;
        if (!readWords(pFile, &dwState, 1))
        {
            bComplete = false;
            break;
        }
        const CString strSection = layoutSection(nSlot, r);
        ProfileSetInt(strSection, kKeyState, static_cast<int>(dwState), strIniPath);
        if ((dwState & kViewOpen) == 0)
        {
            bClosed[r] = true;
            continue;
        }
        DWORD dwPlacement[10];
        bComplete = readWords(pFile, dwPlacement, 10);
        if (bComplete)
            setKeyWords(strSection, kLayoutPlacementKeys, dwPlacement, 10, strIniPath);
    }
    if (bComplete)
    {
        for (int r = 0; r < kLayoutRecords; ++r)
        {
            if (bClosed[r])
                ProfileSetText(layoutSection(nSlot, r), kKeyHideView, L"1", strIniPath);
        }
        DWORD dwSplit[4];
        if (readWords(pFile, dwSplit, 4))
            setKeyWords(layoutSection(nSlot, kSplitRecord), kLayoutSplitKeys, dwSplit, 4, strIniPath);
    }
    std::fclose(pFile);
    return true;
}

bool CConfigData::LoadViewLayout(const CString& strIniPath, int nSlot)
{
    std::FILE* pFile = _wfopen(m_strLayoutPath, L"wb");
    if (!pFile)
        return false;

    bool bWritable = true;
    for (int r = 0; r < kLayoutRecords && bWritable; ++r)
    {
        const CString strSection = layoutSection(nSlot, r);
        const int nState = ProfileGetInt(strSection, kKeyState, kNoLayout, strIniPath);
        if (nState == kNoLayout)
        {
            std::fclose(pFile);
            return false;
        }
        const DWORD dwState = static_cast<DWORD>(nState);
        bWritable = std::fwrite(&dwState, sizeof(dwState), 1, pFile) == 1;
        if (bWritable && (dwState & kViewOpen))
            bWritable = writeKeyWords(pFile, strSection, kLayoutPlacementKeys, 10, strIniPath);
    }
    if (bWritable)
        writeKeyWords(pFile, layoutSection(nSlot, kSplitRecord), kLayoutSplitKeys, 4, strIniPath);
    std::fclose(pFile);
    return true;
}

void CConfigData::ClearViewLayout(const CString& strIniPath)
{
    for (int s = 0; s < VIEW_SLOT_COUNT; ++s)
    {
        for (int r = 0; r < kLayoutRecords; ++r)
            WritePrivateProfileStringW(layoutSection(s, r), nullptr, nullptr, strIniPath);
    }
}

void CConfigData::SaveViewLayoutAll(const CString& strTargetPath)
{
    copyViewLayouts(*this, m_strIniPath, strTargetPath);
}

void CConfigData::LoadViewLayoutAll(const CString& strSourcePath)
{
    copyViewLayouts(*this, strSourcePath, m_strIniPath);
}
