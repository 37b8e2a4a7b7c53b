// Writing a demo package from its source files, and reading its header.
#include "core/DemoEntry.h"

#include <algorithm>

#include "core/DemoPackage.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"

namespace
{
constexpr int kArchiveBuffer = 4096;
const wchar_t kTemporarySuffix[] = L".tmp";

bool inRange(int nValue, int nMin, int nMax)
{
    return nValue >= nMin && nValue <= nMax;
}
}  // namespace

// The dot stays, as only three characters are cut: run7.dat becomes run7.ini. The path must
// therefore end in a three-character extension.
CString DemoEntry::SettingsFileOf(const CString& strDataFile)
{
    return strDataFile.Left(strDataFile.GetLength() - 3) + L"ini";
}

bool DemoEntry::WritePackage() const
{
    // Only what the readers take back is written.
    if (!inRange(m_nTextNo, 0, DEMO_TEXT_COUNT - 1) || !inRange(m_nFormat, 0, DEMO_FORMAT_COUNT - 1) ||
        !inRange(m_nEquipmentCount, 1, DEMO_EQUIPMENT_MAX) || !inRange(m_nEquipmentKind, 0, DEMO_KIND_COUNT - 1) ||
        m_strPackageFile.IsEmpty())
        return false;

    // The temporary file lies in the package's own folder, so the final move is a rename within
    // one volume and the old package stays whole until then.
    const CString strTemporary = m_strPackageFile + kTemporarySuffix;
    CFile file;
    if (!file.Open(strTemporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return false;
    bool bWritten = false;
    try
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        try
        {
            ar << m_strDataFile << m_strIconFile << m_strText;
            ar << m_nTextNo << m_nFormat << m_nEquipmentCount << m_nEquipmentKind;
            writeRecordBlock(m_strDataFile, ar);
            writeFileBlock(ar, m_strIconFile);
            writeFileBlock(ar, SettingsFileOf(m_strDataFile));
            // Close writes out what the archive still buffers and can throw, so it comes inside
            // the try and before the file is closed.
            ar.Close();
        }
        catch (CException*)
        {
            // Nothing of a failed package reaches the file.
            ar.Abort();
            // The exception object is not deleted here, because the outer handler still needs it
            // and deletes it.
            throw;
        }
        file.Close();
        bWritten = true;
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
    }
    if (bWritten && MoveFileExW(strTemporary, m_strPackageFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Reached after a failed write as well as after a failed move, so the temporary file is
    // removed in both cases.
    DeleteFileW(strTemporary);
    return false;
}

bool DemoEntry::ReadHeader(const CString& strPackage)
{
    CFile file;
    if (!file.Open(strPackage, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try
    {
        CDemoPackageReader reader(file);
        reader.ReadHeader(*this);
        return true;
    }
    catch (CException* e)
    {
        e->Delete();
        return false;
    }
}

void DemoEntry::writeRecordBlock(const CString& strDataFile, CArchive& ar)
{
    // This constructor throws when the source cannot be opened, and the exception ends in
    // WritePackage, which then drops the package.
    CFile source(strDataFile, CFile::modeRead | CFile::shareDenyWrite);
    CDemoPackageReader reader(source);
    reader.CopyRecords(&ar, false);
    ar << DEMO_END_MARK;
}

void DemoEntry::writeFileBlock(CArchive& ar, const CString& strFile)
{
    CFile source(strFile, CFile::modeRead | CFile::shareDenyWrite);
    CDemoPackageReader reader(source);
    // The length goes in front so that a reader knows where the block ends: a 1000-byte icon takes
    // 8 + 1000 bytes.
    const ULONGLONG nLength = reader.Left();
    ar << nLength;
    reader.CopyBytes(nLength, [&ar](const BYTE* pBytes, UINT nCount) { ar.Write(pBytes, nCount); });
}

void ForEachDemoFile(const CString& strFolder, LPCWSTR pszPattern, const std::function<void(const CString&)>& fn)
{
    WIN32_FIND_DATAW found = {};
    // Folder and pattern are joined as they are, so the folder has to end in a backslash; fn later
    // gets the bare name without the folder.
    HANDLE hFind = FindFirstFileW(strFolder + pszPattern, &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const CString strName = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || strName.IsEmpty() || strName[0] == L'.' ||
            strName[0] == L'[')
            continue;
        fn(strName);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
}

void SortDemoEntries(std::vector<DemoEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const DemoEntry& a, const DemoEntry& b) {
        // As unsigned, a negative number sorts behind the valid ones: -1 compares as 4294967295.
        return static_cast<unsigned>(a.m_nTextNo) < static_cast<unsigned>(b.m_nTextNo);
    });
}
