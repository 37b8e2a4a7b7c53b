// The numeric view's CSV files: the check at the measurement start that prepares the file, the
// rows written at updates or by "Exec", and the pieces a long run is split into.
#include <algorithm>

#include "core/Constants.h"
#include "core/Log.h"
#include "core/SharedLocks.h"
#include "core/Types.h"
#include "drivers/Equipment.h"
#include "framework/File.h"
#include "framework/Sync.h"
#include "measure/Measure.h"
#include "pages/AssistantMeasureNumeric.h"
#include "pages/NumericCsv.h"
#include "pages/ViewValues.h"
#include "resources/pages/NumericResource.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"

namespace
{

const wchar_t kClassName[] = L"CAssistantMeasureNumeric";
const wchar_t kAutoNamePrefix[] = L"Auto_";
constexpr UINT kMessageFileExists = 602;
constexpr UINT kMessageStopNotAboveInterval = 612;
constexpr UINT kMessageNoFolder = 614;
constexpr UINT kMessageReadOnly = 615;
constexpr UINT_PTR kIconTimer = 1;
constexpr UINT kIconDelayMs = 50;
constexpr int kMaxValueChars = 29;
bool askYes(UINT nMessage)
{
    return VxGetShellApp()->ShowMessage(nMessage, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// Readies a run: stores the settings, fixes the file names, creates the CSV file and resets the
// row count. A false return means the start was refused, and the stop time and store number are
// then left as they were.
bool CAssistantMeasureNumeric::prepareMeasure()
{
    SetFocus();
    if (!saveSetting())
        return false;
    GetLocalTime(&m_tmStart);
    const ViewSetting& row = numericRow();
    CString strName;
    if (row.m_bAutoNaming)
    {
        strName.Format(L"%s%04d%02d%02d%02d%02d%02d", kAutoNamePrefix, m_tmStart.wYear, m_tmStart.wMonth,
                       m_tmStart.wDay, m_tmStart.wHour, m_tmStart.wMinute, m_tmStart.wSecond);
    }
    else
    {
        strName = row.m_strFileName;
    }
    m_strBasePath.Format(L"%s\\%s", row.m_strSavePath.GetString(), strName.GetString());
    m_strFilePath.Format(L"%s.%s", m_strBasePath.GetString(), kNumericCsvExtension);

    if (m_nSavingMode != eNumericSaving_Off)
    {
        // Stop time in seconds: 0:01:30 gives (0 * 60 + 1) * 60 + 30 = 90. Zero skips the question
        // below.
        const int nStop = (m_nValidStopHour * 60 + m_nValidStopMinute) * 60 + m_nValidStopSecond;
        // The cast drops a fraction, so an update interval of 0.5 compares as 0. A stop time of 5
        // with a custom interval of 10 makes the user confirm.
        const int nInterval = m_nIntervalMode == NUMERIC_INTERVAL_CUSTOM ? row.m_nSaveInterval
                                                                 : static_cast<int>(m_SetupParam.m_fUpdateInterval);
        if (nStop > 0 && nStop <= nInterval && !askYes(kMessageStopNotAboveInterval))
            return false;
        if (!checkExistingFile(row.m_strSavePath, strName))
            return false;
        if (!CreateCsvFile(m_strFilePath, headerLine()))
        {
            // Opening the file for reading picks the message: if it opens, it exists but could not
            // be written; otherwise the folder is reported.
            CFile probe;
            const bool bExists = probe.Open(m_strFilePath, CFile::modeRead | CFile::shareDenyNone) != FALSE;
            if (bExists)
                probe.Close();
            app().ShowMessage(bExists ? kMessageReadOnly : kMessageNoFolder, MB_ICONERROR);
            return false;
        }
    }
    enableControl();
    m_nStopHour = m_nValidStopHour;
    m_nStopMinute = m_nValidStopMinute;
    m_nStopSecond = m_nValidStopSecond;
    m_listItem.m_bReadOnly = true;
    m_nStoreNo = 0;
    writeControls();
    return true;
}

// Asks once when the folder holds an entry whose base name begins with the wanted name, ignoring
// case and extension: for run, both Run_2.csv and runner.txt match. A folder that cannot be listed
// counts as no conflict, and creating the file then decides.
bool CAssistantMeasureNumeric::checkExistingFile(const CString& strFolder, const CString& strName)
{
    WIN32_FIND_DATAW found = {};
    const HANDLE hFind = FindFirstFileW(strFolder + L"\\*.*", &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return true;
    CString strWanted = strName;
    strWanted.MakeLower();
    bool bAnswer = true;
    do
    {
        const CString strEntry = found.cFileName;
        if (strEntry.IsEmpty() || strEntry[0] == L'.' || strEntry[0] == L'[')
            continue;
        const int nDot = strEntry.ReverseFind(L'.');
        CString strBase = nDot >= 0 ? strEntry.Left(nDot) : strEntry;
        strBase.MakeLower();
        if (strBase.Find(strWanted) == 0)
        {
            bAnswer = askYes(kMessageFileExists);
            break;
        }
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return bAnswer;
}

// Builds the title row. Its columns must line up with the value rows of autoSaveFile, so both take
// the smaller of the item count and the list's row count, and both write a field for a row without
// a value.
CString CAssistantMeasureNumeric::headerLine()
{
    if (slotDriver(0) == nullptr)
        return CString();
    const NumericEquipmentInfo& names = m_EquipmentInfo[0];
    CString strLine = L"Store No.,Date,Time,Millisecond";
    const int nRows = std::min(NumericItemCount(numericRow().m_nItems), m_listItem.GetItemCount());
    for (int r = 0; r < nRows; ++r)
    {
        const int nSlot = rowSlot(r);
        CEquipment* pDriver = slotDriver(nSlot);
        const NumericParam item = readItem(pDriver, r);
        if (pDriver == nullptr || r >= item.m_nCount || item.m_nFunction < 0 ||
            item.m_nFunction >= static_cast<int>(names.m_vecFunction.size()))
        {
            strLine += L"," + kNoValueText;
            continue;
        }
        const ItemRow& function = names.m_vecFunction[static_cast<size_t>(item.m_nFunction)];
        CString strField;
        // Slots are numbered from 1 in the file: slot 0 with a function U on an element E1 gives
        // VQ1:U-E1. An element or order index outside its list drops just that part.
        strField.Format(L",VQ%d:%s", nSlot + 1, function.m_pszName);
        if (!(function.m_nFlags & NUMERIC_NO_ELEMENT))
        {
            const int nElement = pDriver->GetElementListIndex(item.m_nElement);
            if (nElement >= 0 && nElement < static_cast<int>(names.m_vecElementName.size()))
                strField += L"-" + names.m_vecElementName[static_cast<size_t>(nElement)];
            if ((function.m_nFlags & NUMERIC_HAS_ORDER) && item.m_nOrder >= 0 &&
                item.m_nOrder < static_cast<int>(names.m_vecOrder.size()))
                strField += L"-" + names.m_vecOrder[static_cast<size_t>(item.m_nOrder)];
        }
        strLine += strField;
    }
    if (m_nSavingMode == eNumericSaving_Manual)
        strLine += L",Comment";
    return strLine;
}

// Writes one CSV row if one is due. It keeps a pointer into the master's history until the line is
// formatted, so the caller must hold the measurement data lock, as OnBnClickedButtonExec does.
void CAssistantMeasureNumeric::autoSaveFile(int nElapsedMs, int nCount)
{
    const ViewSetting& row = numericRow();
    const int nMode = row.m_nAutoSaving;
    if (nMode == eNumericSaving_Off)
        return;
    const bool bCustom = nMode == eNumericSaving_Auto && row.m_nSaveTiming == NUMERIC_INTERVAL_CUSTOM;
    if (bCustom)
    {
        // Whole seconds are compared: with a save due at 10 and an interval of 5, a call at 10400
        // ms saves and moves the due time to 15, and one at 14900 ms counts as 14 and returns.
        if (nElapsedMs / 1000 < m_nNextSaveTime)
            return;
        m_nNextSaveTime += row.m_nSaveInterval;
    }
    CMeasure* pMaster = measureOf(0);
    if (pMaster == nullptr || pMaster->m_dqHistory.empty())
        return;
    const bool bCounted = nMode == eNumericSaving_Manual || bCustom;
    const int nRowNumber = bCounted ? m_nStoreNo + 1 : nCount;

    // A nonzero piece number means this row opens a new file. The first time, the file written so
    // far is renamed to piece 1 and the row goes to piece 2.
    if (const int nPiece = NumericCsvPieceStartedBy(nRowNumber, row.m_nLineCount))
    {
        if (nPiece == 1)
        {
            const CString strFirst = NumericCsvPiecePath(m_strBasePath, 1);
            // MoveFileW fails when the target exists, so a leftover piece 1 is deleted and the
            // move tried again.
            if (!MoveFileW(m_strFilePath, strFirst))
            {
                DeleteFileW(strFirst);
                MoveFileW(m_strFilePath, strFirst);
            }
        }
        m_strFilePath = NumericCsvPiecePath(m_strBasePath, nPiece + 1);
        CreateCsvFile(m_strFilePath, CString());
    }

    setFrameIcon(IDI_NUMERIC_SAVING);
    SetTimer(kIconTimer, kIconDelayMs);

    const CMeasureData* pTime = &pMaster->m_dqHistory.back();
    if (nMode != eNumericSaving_Manual)
    {
        // The sample count runs one behind nCount: for nCount 5 the reading with count 4 gives the
        // time. Without such a reading the newest one's time stands.
        const auto it = std::find_if(pMaster->m_dqHistory.begin(), pMaster->m_dqHistory.end(),
                                     [&](const CMeasureData& reading) { return reading.m_nSampleCount == nCount - 1; });
        if (it != pMaster->m_dqHistory.end())
            pTime = &*it;
    }

    // The comment is copied before writeControls runs, and the number is raised after the controls
    // are read, so that reading cannot undo it.
    readControls();
    const CString strComment = nMode == eNumericSaving_Manual ? m_strComment : CString();
    if (bCounted)
    {
        ++m_nStoreNo;
        writeControls();
    }

    const SYSTEMTIME& st = pTime->m_stTime;
    CString strLine;
    strLine.Format(L"%d,%04d/%02d/%02d,%02d:%02d:%02d,%03d", nRowNumber, st.wYear, st.wMonth, st.wDay, st.wHour,
                   st.wMinute, st.wSecond, st.wMilliseconds);
    const int nRows = std::min(NumericItemCount(row.m_nItems), m_listItem.GetItemCount());
    for (int r = 0; r < nRows; ++r)
    {
        CString strValue;
        if (rowValue(r, rowSlot(r), strValue, nullptr, nullptr))
        {
            strValue = strValue.Left(kMaxValueChars);
            ToExponentNotation(strValue);
        }
        strLine += L"," + strValue;
    }
    if (nMode == eNumericSaving_Manual)
        strLine += L"," + CsvField(strComment);

    // The header is passed as a callable, so it is built only if AppendCsvLine asks for it. A
    // failed append is logged without a message box.
    if (!AppendCsvLine(m_strFilePath, strLine, [this] { return headerLine(); }))
        WriteLog(eLogLevel_Error, L"File open error", L"", kClassName, L"autoSaveFile", L"Error");
}

void CAssistantMeasureNumeric::OnBnClickedButtonExec()
{
    // Held over the history check and the whole save, and released on return. In manual mode
    // neither argument affects the row: the number comes from m_nStoreNo and the time from the
    // newest reading.
    CSingleLock lock(&g_csMeasureData, TRUE);
    CMeasure* pMaster = measureOf(0);
    if (pMaster != nullptr && !pMaster->m_dqHistory.empty())
        autoSaveFile(0, static_cast<int>(pMaster->m_dqHistory.size()));
}
