// The run's archive on CMeasure: open with the settings copy beside it, the two record writers,
// the close; and the reader of an archive.
#include "measure/MeasureFile.h"

#include "core/ConfigData.h"
#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/SharedLocks.h"
#include "framework/Exceptions.h"
#include "measure/EngineServices.h"
#include "measure/Measure.h"

namespace
{
const wchar_t kClassName[] = L"CMeasure";
constexpr int kArchiveBuffer = 4096;
// Checked before the reader allocates: a damaged count can then ask for at most 4 MiB, and the
// byte count stays within a UINT.
constexpr UINT kMaxRecordValues = 1u << 20;  // far beyond any block an instrument returns

bool fileExists(const CString& strPath)
{
    // A folder of that name counts as existing too; a failed attribute query counts as absent.
    return GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES;
}

// "<folder>\<yyyymmddhhmmss>", with "_2", "_3" ... when a run of the same second already holds
// the name, so that no archive or settings copy replaces another.
CString freeStem(const CString& strFolder, const SYSTEMTIME& st)
{
    CString strStem;
    strStem.Format(L"%s\\%04d%02d%02d%02d%02d%02d", strFolder.GetString(), st.wYear, st.wMonth, st.wDay, st.wHour,
                   st.wMinute, st.wSecond);
    CString strFree = strStem;
    // Both extensions are tested because archive and settings copy share the stem. The suffix is
    // put on the unchanged strStem, which gives "_2", "_3" and not "_2_3".
    for (int n = 2; fileExists(strFree + L".fdt") || fileExists(strFree + L".ini"); ++n)
        strFree.Format(L"%s_%d", strStem.GetString(), n);
    return strFree;
}

// Takes over the exception: the text is copied before Delete, and the caller must not touch e
// afterwards.
CString exceptionText(CException* e)
{
    const CString strText = e->GetErrorMessage();
    e->Delete();
    return strText;
}
}  // namespace

void CMeasure::OpenDataFile()
{
    CString strSettingsCopy;
    {
        CSingleLock lock(&g_csDataFile, TRUE);
        CConfigData* pConfig = EngineConfig();
        if (!pConfig || pConfig->m_bCreateBinary != 1)
            return;
        // A second open keeps the running archive.
        if (m_pArchive)
            return;
        SYSTEMTIME st;
        GetLocalTime(&st);
        const CString strStem = freeStem(pConfig->m_strDataPath, st);
        CFileException error;
        // Unlike a failure to build the archive below, a failed open leaves m_bCreateBinary at 1,
        // so the next open tries again.
        if (!m_File.Open(strStem + L".fdt", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error))
        {
            dropDataFile(L"OpenDataFile", strStem + L".fdt: " + error.GetErrorMessage());
            return;
        }
        try
        {
            m_pArchive = new CArchive(&m_File, CArchive::store, kArchiveBuffer);
        }
        catch (CException* e)
        {
            // No later run tries to record until the setting is read again.
            pConfig->m_bCreateBinary = 0;
            dropDataFile(L"OpenDataFile", exceptionText(e));
            return;
        }
        m_strDataFile = strStem + L".fdt";
        strSettingsCopy = strStem + L".ini";
    }
    // Reached only after a successful open, with g_csDataFile already released, so writing the
    // settings does not block the record writers.
    if (CConfigData* pConfig = EngineConfig())
        pConfig->EquipmentToFile(0, strSettingsCopy);
}

void CMeasure::CloseDataFile()
{
    CSingleLock lock(&g_csDataFile, TRUE);
    // Makes a repeated close, or one without a recording, do nothing.
    if (!m_pArchive && m_File.m_hFile == INVALID_HANDLE_VALUE)
        return;
    try
    {
        // The archive goes first because its buffered data still has to reach m_File. If either
        // close throws, dropDataFile does the deleting instead of the lines below.
        if (m_pArchive)
            m_pArchive->Close();
        m_File.Close();
    }
    catch (CException* e)
    {
        dropDataFile(L"CloseDataFile", exceptionText(e));
        return;
    }
    delete m_pArchive;
    m_pArchive = nullptr;
    m_strDataFile.Empty();
}

void CMeasure::WriteNumericRecord(const CMeasureData& record)
{
    writeRecord(MEASURE_FILE_NUMERIC_TAG, static_cast<UINT>(m_nItemGroups), record, L"WriteNumericRecord");
}

void CMeasure::WriteWaveRecord(const CMeasureData& record, int nTrace)
{
    writeRecord(MEASURE_FILE_WAVE_TAG, static_cast<UINT>(nTrace), record, L"WriteWaveRecord");
}

// Stores three UINTs (tag, word, value count) and then the raw floats: 3 values take 12 + 12 = 24
// bytes. ReadMeasureFile relies on this order. The time and the loop statistics are not stored.
void CMeasure::writeRecord(UINT nTag, UINT nWord, const CMeasureData& record, LPCWSTR pszMethod)
{
    CSingleLock lock(&g_csDataFile, TRUE);
    if (!m_pArchive)
        return;
    const std::vector<float>& values = record.m_vecValue;
    try
    {
        *m_pArchive << nTag << nWord << static_cast<UINT>(values.size());
        m_pArchive->Write(values.data(), static_cast<UINT>(values.size() * sizeof(float)));
    }
    catch (CException* e)
    {
        // A full disk surfaces here, on the user-interface thread with the data locks held: the
        // run goes on without recording.
        dropDataFile(pszMethod, exceptionText(e));
    }
}

// The callers hold g_csDataFile. With m_pArchive null, later writeRecord calls return at once, so
// a failed write is reported once and not for each following reading.
void CMeasure::dropDataFile(LPCWSTR pszMethod, const CString& strDetail)
{
    if (m_pArchive)
    {
        // Abort instead of Close, so that buffered data is not written again to a file that has
        // just failed. The archive is dropped before the file it stores on.
        m_pArchive->Abort();
        delete m_pArchive;
        m_pArchive = nullptr;
    }
    m_File.Abort();
    m_strDataFile.Empty();
    WriteLog(eLogLevel_Error, strDetail, L"", kClassName, pszMethod, L"Error");
    PostToMainWindow(eMessage_DataFileError, 0, 0);
}

// False only when the file cannot be opened. A file cut off in mid-record still gives true, with
// the complete records before the cut.
bool ReadMeasureFile(LPCWSTR pszPath, std::vector<MeasureFileRecord>& records)
{
    records.clear();
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    CArchive archive(&file, CArchive::load, kArchiveBuffer);
    UINT nTag = 0;
    while (archive.Read(&nTag, sizeof nTag) == sizeof nTag)
    {
        // An unknown tag is passed over four bytes at a time until a known one turns up.
        if (nTag != MEASURE_FILE_NUMERIC_TAG && nTag != MEASURE_FILE_WAVE_TAG)
            continue;
        MeasureFileRecord record;
        record.m_nTag = nTag;
        UINT nCount = 0;
        // The word is read before the count, as written. A count of 0 is valid and gives a record
        // without values.
        if (archive.Read(&record.m_nWord, sizeof(UINT)) != sizeof(UINT) ||
            archive.Read(&nCount, sizeof nCount) != sizeof nCount || nCount > kMaxRecordValues)
            break;
        record.m_vecValue.resize(nCount);
        const UINT nBytes = nCount * static_cast<UINT>(sizeof(float));
        if (archive.Read(record.m_vecValue.data(), nBytes) != nBytes)
            break;
        records.push_back(std::move(record));
    }
    return true;
}
