// Window layouts per instrument slot: the live layout file of the main frame converted to and
// from the VIEWLAYOUT sections of an ini file. The live file holds little-endian 32-bit words:
// six records (a state word, bit 31 set for an open view followed by its ten placement words),
// then, while the numeric list view is open, the four pane sizes of its splitter.
#include <cstdio>

#include "core/ConfigData.h"
#include "core/IniNames.h"
#include "core/Profile.h"
#include "core/Types.h"
#include "core/AppServices.h"

namespace {

constexpr int kLayoutRecords = MEASURE_VIEW_KIND_COUNT;
constexpr int kPlacementWords = 10;
constexpr int kSplitWords = 4;
constexpr size_t kLayoutWordsMax = kLayoutRecords * (1 + kPlacementWords) + kSplitWords;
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

// The state word of a record as the frame writes it: a view kind, and bit 31 for an open view.
bool isLayoutState(DWORD dwState)
{
    return (dwState & ~kViewOpen) < static_cast<DWORD>(MEASURE_VIEW_KIND_COUNT);
}

void clearSlotLayout(const CString& strIniPath, int nSlot)
{
    for (int r = 0; r < kLayoutRecords; ++r)
        ProfileSetText(layoutSection(nSlot, r), nullptr, nullptr, strIniPath);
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
    CProfileBatch batch(strTargetPath);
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
    DWORD dwWords[kLayoutWordsMax] = {};
    const size_t nWords = std::fread(dwWords, sizeof(DWORD), kLayoutWordsMax, pFile);
    std::fclose(pFile);

    CProfileBatch batch(strIniPath);
    // A view kind the frame does not know, or a state word with other bits, is no layout the frame
    // wrote: nothing of it goes into the sections, and the slot keeps no layout.
    size_t nChecked = 0;
    for (int r = 0; r < kLayoutRecords && nChecked < nWords; ++r)
    {
        if (!isLayoutState(dwWords[nChecked]))
        {
            clearSlotLayout(strIniPath, nSlot);
            return false;
        }
        nChecked += (dwWords[nChecked] & kViewOpen) ? 1 + kPlacementWords : 1;
    }

    // A file that ends early gives the records before its end; the keys written so far stay.
    bool bClosed[kLayoutRecords] = {};
    size_t nAt = 0;
    for (int r = 0; r < kLayoutRecords; ++r)
    {
        if (nAt == nWords)
            return true;
        const DWORD dwState = dwWords[nAt++];
        const CString strSection = layoutSection(nSlot, r);
        ProfileSetInt(strSection, kKeyState, static_cast<int>(dwState), strIniPath);
        if ((dwState & kViewOpen) == 0)
        {
            bClosed[r] = true;
            continue;
        }
        if (nAt + kPlacementWords > nWords)
            return true;
        setKeyWords(strSection, kLayoutPlacementKeys, dwWords + nAt, kPlacementWords, strIniPath);
        nAt += kPlacementWords;
    }
    for (int r = 0; r < kLayoutRecords; ++r)
    {
        if (bClosed[r])
            ProfileSetText(layoutSection(nSlot, r), kKeyHideView, L"1", strIniPath);
    }
    if (nAt + kSplitWords <= nWords)
        setKeyWords(layoutSection(nSlot, kSplitRecord), kLayoutSplitKeys, dwWords + nAt, kSplitWords, strIniPath);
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
            bWritable = writeKeyWords(pFile, strSection, kLayoutPlacementKeys, kPlacementWords, strIniPath);
    }
    if (bWritable)
        writeKeyWords(pFile, layoutSection(nSlot, kSplitRecord), kLayoutSplitKeys, kSplitWords, strIniPath);
    std::fclose(pFile);
    return true;
}

void CConfigData::ClearViewLayout(const CString& strIniPath)
{
    CProfileBatch batch(strIniPath);
    for (int s = 0; s < VIEW_SLOT_COUNT; ++s)
        clearSlotLayout(strIniPath, s);
}

void CConfigData::SaveViewLayoutAll(const CString& strTargetPath)
{
    copyViewLayouts(*this, m_strIniPath, strTargetPath);
}

void CConfigData::LoadViewLayoutAll(const CString& strSourcePath)
{
    copyViewLayouts(*this, strSourcePath, m_strIniPath);
}
