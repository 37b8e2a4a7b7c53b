// The IEEE 488.2, status and communication commands that every instrument shares, and Initialize.
#include "drivers/Equipment.h"

#include <mmsystem.h>

#include "core/Keywords.h"
#include "core/Log.h"
#include "core/VqException.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"

namespace {

const wchar_t kClassName[] = L"CEquipment";
// The pause between two polls of the wait loop below, which keeps it from sending queries without
// a break.
constexpr DWORD kWaitPauseMs = 5;

// The failure text of a command: its header (the text before the first blank) and " Error".
CVqException commandError(const CString& strCommand)
{
    // For ":COMM:WAIT 1" the blank is at position 10 and the text becomes ":COMM:WAIT Error";
    // "*IDN?" has no blank and gives "*IDN? Error". Arguments therefore stay out of the message.
    const int nBlank = strCommand.Find(L' ');
    return CVqException(((nBlank < 0 ? strCommand : strCommand.Left(nBlank)) + L" Error").GetString());
}

} // namespace

// Turns the result code of Query into an exception, so a sequence of commands stops at the first
// failure. Something above must catch it: RunLogged for the logged operations, EqConnect and
// EqDisconnect for the direct calls.
void CEquipment::queryOrThrow(const CString& strCommand, CString& strAnswer)
{
    if (Query(this, m_nDeviceId, strCommand, strAnswer) != 0) throw commandError(strCommand);
}

void CEquipment::setOrThrow(const CString& strCommand)
{
    if (Set(this, m_nDeviceId, strCommand) != 0) throw commandError(strCommand);
}

// The variant for the group operations: the caller names the device and supplies the whole failure
// text, instead of having it derived from the command.
void CEquipment::queryOrFail(int nDeviceId, const CString& strCommand, CString& strAnswer, const CString& strFailure)
{
    if (Query(this, nDeviceId, strCommand, strAnswer) != 0) throw CVqException(strFailure);
}

void CEquipment::setOrFail(int nDeviceId, const CString& strCommand, const CString& strFailure)
{
    if (Set(this, nDeviceId, strCommand) != 0) throw CVqException(strFailure);
}

// Reads the present settings first and only then overwrites them, so the saved members hold what
// the instrument had before. Nothing is caught here: a failing command leaves the later ones
// unsent and the exception goes to the caller.
void CEquipment::setupStatusReporting()
{
    CString strAnswer;
    queryOrThrow(L":STAT:EESE?", strAnswer);
    ParseWireInteger(strAnswer, m_nSavedEese);
    // An answer that names no filter leaves the saved one as it was.
    queryOrThrow(L":STAT:FILT1?", strAnswer);
    m_nSavedFilt1 = FindKeyword(kStatusFilterKeywords, 4, strAnswer, m_nSavedFilt1);
    queryOrThrow(L":STAT:FILT2?", strAnswer);
    m_nSavedFilt2 = FindKeyword(kStatusFilterKeywords, 4, strAnswer, m_nSavedFilt2);
    queryOrThrow(L":STAT:QMES?", strAnswer);
    int nQueueMessages = 0;
    ParseWireInteger(strAnswer, nQueueMessages);

    CString strCommand;
    strCommand.Format(L":STAT:EESE %d", 3);
    setOrThrow(strCommand);
    strCommand.Format(L":STAT:FILT1 %s", L"FALL");
    setOrThrow(strCommand);
    strCommand.Format(L":STAT:FILT2 %s", L"FALL");
    setOrThrow(strCommand);
    // Message texts are switched on only if the instrument answered 0; if they are on already, no
    // command is sent.
    if (nQueueMessages == 0) setOrThrow(L":STAT:QMES ON");

    // Both calls log their own failure and return 1, which is not looked at, so trouble here does
    // not undo the setup. The error text read is dropped.
    QueryStatusError(&strAnswer);
    SetStatusClear();
}

void CEquipment::sendNumber(LPCWSTR pszHeader, int nValue)
{
    CString strCommand;
    strCommand.Format(L"%s %d", pszHeader, nValue);
    setOrFail(m_nDeviceId, strCommand, CString(pszHeader) + L" Error");
}

void CEquipment::sendKeyword(LPCWSTR pszHeader, const CString* pKeywords, int nCount, int nIndex)
{
    const CString strFailure = CString(pszHeader) + L" Error";
    // The index is checked before the table is read, so an index out of range sends nothing.
    CheckIndex(nIndex, nCount, strFailure);
    setOrFail(m_nDeviceId, CString(pszHeader) + L" " + pKeywords[nIndex], strFailure);
}

int CEquipment::readBlock(const CString& strQuery, int nCount, std::vector<float>& values, LPCWSTR pszFailure)
{
    // GetBin takes the expected number of values from the size of the vector, so it must be sized
    // before the call. Each value is a 4-byte float: 100 values allow 400 bytes.
    values.assign(nCount, 0.0f);
    if (GetBin(this, strQuery, values, 4 * nCount) != 0) {
        // On failure the caller gets an empty vector, not a row of zeros that could pass for
        // readings.
        values.clear();
        throw CVqException(pszFailure);
    }
    return 0;
}

int CEquipment::Initialize(int nResetItems)
{
    return RunLogged(kClassName, L"Initialize", [&] {
        // The order matters: SplitIdn works on the text just read. If the identification fails,
        // the exception skips the split and the option query, and RunLogged gives 1.
        QueryIdentify(&m_strIdn);
        SplitIdn(m_strIdn, &m_strMaker, &m_strModel, &m_strSerial, &m_strVersion);
        QueryOption(&m_strOption);
        return 0;
    });
}

int CEquipment::QueryIdentify(CString* pstrIdn)
{
    queryOrThrow(L"*IDN?", *pstrIdn);
    return 0;
}

int CEquipment::QueryOption(CString* pstrOption)
{
    queryOrThrow(L"*OPT?", *pstrOption);
    return 0;
}

// A state answer may carry its header word: only the text after the first blank counts.
int CEquipment::queryCommState(LPCWSTR pszCommand, int* pnValue)
{
    CString strAnswer;
    queryOrThrow(pszCommand, strAnswer);
    // Both answer styles work: "1" is parsed whole, while in ":COMM:HEAD 1" the blank is at 10 and
    // the text from 11 on is parsed. EqConnect needs this, as it asks before it has switched
    // headers off.
    const int nBlank = strAnswer.Find(L' ');
    ParseWireInteger(nBlank < 0 ? strAnswer : strAnswer.Mid(nBlank + 1), *pnValue);
    return 0;
}

int CEquipment::setCommSwitch(LPCWSTR pszHeader, int nValue)
{
    CString strCommand;
    // Any nonzero value selects the second keyword, so 1, 5 and -1 all switch on.
    strCommand.Format(L"%s %s", pszHeader, kOnOffKeywords[nValue != 0 ? 1 : 0]);
    setOrThrow(strCommand);
    return 0;
}

int CEquipment::QueryCommHeader(int* pnHeader)
{
    return queryCommState(L":COMM:HEAD?", pnHeader);
}

int CEquipment::SetCommHeader(int nHeader)
{
    return setCommSwitch(L":COMM:HEAD", nHeader);
}

int CEquipment::QueryCommVerbose(int* pnVerbose)
{
    return queryCommState(L":COMM:VERB?", pnVerbose);
}

int CEquipment::SetCommVerbose(int nVerbose)
{
    return setCommSwitch(L":COMM:VERB", nVerbose);
}

int CEquipment::QueryCommOverlap(int* pnOverlap)
{
    return queryCommState(L":COMM:OVER?", pnOverlap);
}

int CEquipment::SetCommOverlap(int nOverlap)
{
    CString strCommand;
    // The value goes out as a number, not as a switch: EqConnect sets 96, which setCommSwitch
    // would reduce to a plain "on".
    strCommand.Format(L":COMM:OVER %d", nOverlap);
    setOrThrow(strCommand);
    return 0;
}

int CEquipment::QueryStatusError(CString* pstrError)
{
    return RunLogged(kClassName, L"QueryStatusError", [&] {
        // A local text takes the answer because a failed query empties its target; this way the
        // caller's text changes only on success.
        CString strAnswer;
        queryOrThrow(L":STAT:ERR?", strAnswer);
        *pstrError = strAnswer;
        return 0;
    });
}

int CEquipment::QuerStatusEESR(int* pnRegister, DWORD* pdwElapsedMs)
{
    return RunLogged(kClassName, L"QuerStatusEESR", [&] {
        const CString strCommand(L":STAT:EESR?");
        CString strAnswer;
        // The timed query is used only when the caller wants the elapsed time; a null pointer
        // takes the plain one.
        const int nResult = pdwElapsedMs ? QueryEx(this, m_nDeviceId, strCommand, strAnswer, pdwElapsedMs)
                                         : Query(this, m_nDeviceId, strCommand, strAnswer);
        if (nResult != 0) throw commandError(strCommand);
        ParseWireInteger(strAnswer, *pnRegister);
        return 0;
    });
}

int CEquipment::SetStatusClear()
{
    return RunLogged(kClassName, L"SetStatusClear", [&] {
        setOrThrow(L"*CLS");
        return 0;
    });
}

int CEquipment::SetInitialize()
{
    return RunLogged(kClassName, L"SetInitialize", [&] {
        setOrThrow(L"*RST");
        return 0;
    });
}

int CEquipment::SetCommWait(int nMask)
{
    return RunLogged(kClassName, L"SetCommWait", [&] {
        CString strCommand;
        strCommand.Format(L":COMM:WAIT %d", nMask);
        setOrThrow(strCommand);
        return 0;
    });
}

int CEquipment::SetCommWait(int* pnRegister, const std::atomic<bool>* pbStop, DWORD* pdwElapsedMs)
{
    return RunLogged(kClassName, L"SetCommWait", [&] {
        *pnRegister = 0;
        *pdwElapsedMs = 0;
        // The times are unsigned, so the differences below stay right when the millisecond counter
        // wraps once.
        const DWORD dwStart = timeGetTime();
        // Another thread raises the flag.
        while (!pbStop->load()) {
            // This call resolves to the one-argument overload. Its result is not tested; the
            // register query that follows decides whether the loop goes on.
            SetCommWait(1);
            if (QuerStatusEESR(pnRegister, nullptr) != 0) {
                *pdwElapsedMs = timeGetTime() - dwStart;
                // Leaves with 1 but without an exception, so RunLogged adds no second entry; the
                // failed query has logged itself.
                return 1;
            }
            // Bit 0 is the one the mask 1 waits for: a register of 5 ends the loop, 4 does not.
            if (*pnRegister & 0x1) break;
            Sleep(kWaitPauseMs);
        }
        *pdwElapsedMs = timeGetTime() - dwStart;
        // A raised stop flag also ends here with 0. The caller tells the two apart by bit 0 of the
        // register, which is clear after a stop.
        return 0;
    });
}
