// The IEEE 488.2, status and communication commands that every instrument shares, and Initialize.
#include "drivers/Equipment.h"

#include <mmsystem.h>

#include "core/Keywords.h"
#include "core/Log.h"
#include "core/VqException.h"
#include "drivers/WireNumber.h"

namespace {

const wchar_t kClassName[] = L"CEquipment";
constexpr DWORD kWaitPauseMs = 5;

// The failure text of a command: its header (the text before the first blank) and " Error".
CVqException commandError(const CString& strCommand)
{
    const int nBlank = strCommand.Find(L' ');
    return CVqException(((nBlank < 0 ? strCommand : strCommand.Left(nBlank)) + L" Error").GetString());
}

// Runs a command that reports its own failure: logged, result 1.
template <typename Body>
int selfContained(LPCWSTR pszMethod, Body body)
{
    try {
        return body();
    } catch (const CVqException& e) {
        WriteLog(eLogLevel_Error, e.m_strMessage, L"", kClassName, pszMethod, L"Exception");
    } catch (...) {
        WriteLog(eLogLevel_Error, L"", L"", kClassName, pszMethod, L"Exception");
    }
    return 1;
}

} // namespace

void CEquipment::queryOrThrow(const CString& strCommand, CString& strAnswer)
{
    if (Query(this, m_nDeviceId, strCommand, strAnswer) != 0) throw commandError(strCommand);
}

void CEquipment::setOrThrow(const CString& strCommand)
{
    if (Set(this, m_nDeviceId, strCommand) != 0) throw commandError(strCommand);
}

int CEquipment::Initialize(int nResetItems)
{
    try {
        QueryIdentify(&m_strIdn);
        SplitIdn(m_strIdn, &m_strMaker, &m_strModel, &m_strSerial, &m_strVersion);
        QueryOption(&m_strOption);
        return 0;
    } catch (const CVqException& e) {
        WriteLog(eLogLevel_Error, e.m_strMessage, L"", kClassName, L"Initialize", L"Exception");
    } catch (...) {
        WriteLog(eLogLevel_Error, L"", L"", kClassName, L"Initialize", L"Exception");
    }
    return 1;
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
    const int nBlank = strAnswer.Find(L' ');
    ParseWireInteger(nBlank < 0 ? strAnswer : strAnswer.Mid(nBlank + 1), *pnValue);
    return 0;
}

int CEquipment::setCommSwitch(LPCWSTR pszHeader, int nValue)
{
    CString strCommand;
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
    strCommand.Format(L":COMM:OVER %d", nOverlap);
    setOrThrow(strCommand);
    return 0;
}

int CEquipment::QueryStatusError(CString* pstrError)
{
    return selfContained(L"QueryStatusError", [&] {
        CString strAnswer;
        queryOrThrow(L":STAT:ERR?", strAnswer);
        *pstrError = strAnswer;
        return 0;
    });
}

int CEquipment::QuerStatusEESR(int* pnRegister, DWORD* pdwElapsedMs)
{
    return selfContained(L"QuerStatusEESR", [&] {
        const CString strCommand(L":STAT:EESR?");
        CString strAnswer;
        const int nResult = pdwElapsedMs ? QueryEx(this, m_nDeviceId, strCommand, strAnswer, pdwElapsedMs)
                                         : Query(this, m_nDeviceId, strCommand, strAnswer);
        if (nResult != 0) throw commandError(strCommand);
        ParseWireInteger(strAnswer, *pnRegister);
        return 0;
    });
}

int CEquipment::SetStatusClear()
{
    return selfContained(L"SetStatusClear", [&] {
        setOrThrow(L"*CLS");
        return 0;
    });
}

int CEquipment::SetInitialize()
{
    return selfContained(L"SetInitialize", [&] {
        setOrThrow(L"*RST");
        return 0;
    });
}

int CEquipment::SetCommWait(int nMask)
{
    return selfContained(L"SetCommWait", [&] {
        CString strCommand;
        strCommand.Format(L":COMM:WAIT %d", nMask);
        setOrThrow(strCommand);
        return 0;
    });
}

int CEquipment::SetCommWait(int* pnRegister, const std::atomic<bool>* pbStop, DWORD* pdwElapsedMs)
{
    return selfContained(L"SetCommWait", [&] {
        *pnRegister = 0;
        *pdwElapsedMs = 0;
        const DWORD dwStart = timeGetTime();
        // Another thread raises the flag.
        while (!pbStop->load()) {
            SetCommWait(1);
            if (QuerStatusEESR(pnRegister, nullptr) != 0) {
                *pdwElapsedMs = timeGetTime() - dwStart;
                return 1;
            }
            if (*pnRegister & 0x1) break;
            Sleep(kWaitPauseMs);
        }
        *pdwElapsedMs = timeGetTime() - dwStart;
        return 0;
    });
}
