// The integration group: mode and timer as cached settings, the state as last read, and the
// start, stop and reset commands.
#include "drivers/vq51/EqVQ51.h"

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"

namespace {

// Drives integration through single commands and keeps the mode, timer and last read state in
// fields. Start, stop and reset do not touch the state field; only QueryIntegState refreshes it,
// so it can lag behind the instrument. Load reads the mode and timer but not the state.
const wchar_t kClassName[] = L"CEqVQ51::CIntegrate";
constexpr int kErrorDrainQueries = 10;
constexpr DWORD kErrorDrainPauseMs = 5;

} // namespace

int CEqVQ51::CIntegrate::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(kClassName, L"Load", [&] {
        QueryIntegMode(pDriver, nDeviceId);
        return QueryIntegTimer(pDriver, nDeviceId);
    });
}

int CEqVQ51::CIntegrate::QueryIntegMode(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INTEG:MODE?", strAnswer, L":INTEG:MODE? Error");
    // An answer that matches neither keyword is stored as mode 0, not reported as an error.
    m_nMode = FindKeyword(kIntegModeKeywords, 2, strAnswer);
    return 0;
}

int CEqVQ51::CIntegrate::SetIntegMode(CEqVQ51* pDriver, int nDeviceId)
{
    CheckIndex(m_nMode, 2, L":INTEG:MODE Error");
    pDriver->setOrFail(nDeviceId, L":INTEG:MODE " + kIntegModeKeywords[m_nMode], L":INTEG:MODE Error");
    return 0;
}

int CEqVQ51::CIntegrate::QueryIntegTimer(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INTEG:TIM?", strAnswer, L":INTEG:TIM? Error");
    int* const fields[] = {&m_nTimerHour, &m_nTimerMinute, &m_nTimerSecond};
    // Fields missing from a short answer keep their earlier values: "1,30" sets the hour and
    // minute and leaves the second as it was.
    ScanIntegerList(strAnswer, fields, 3);
    return 0;
}

int CEqVQ51::CIntegrate::SetIntegTimer(CEqVQ51* pDriver, int nDeviceId)
{
    CString strCommand;
    strCommand.Format(L":INTEG:TIM %d,%d,%d", m_nTimerHour, m_nTimerMinute, m_nTimerSecond);
    pDriver->setOrFail(nDeviceId, strCommand, L":INTEG:TIM Error");
    return 0;
}

int CEqVQ51::CIntegrate::SetIntegStart(CEqVQ51* pDriver, int nDeviceId)
{
    // An error left in the queue would be taken for a refused start.
    for (int i = 0; i < kErrorDrainQueries; ++i) {
        CString strError;
        pDriver->QueryStatusError(&strError);
        if (IsNoError(strError)) break;
        Sleep(kErrorDrainPauseMs);
    }
    pDriver->setOrFail(nDeviceId, L":INTEG:STAR", L":INTEG:STAR Error");
    CString strError;
    pDriver->QueryStatusError(&strError);
    WriteLog(eLogLevel_Debug, strError, L"", kClassName, L"SetIntegStart", L"QueryStatusError");
    // A refused start is reported by the return value 1, whereas a failure to send the command
    // throws.
    return IsNoError(strError) ? 0 : 1;
}

int CEqVQ51::CIntegrate::SetIntegStop(CEqVQ51* pDriver, int nDeviceId)
{
    pDriver->setOrFail(nDeviceId, L":INTEG:STOP", L":INTEG:STOP Error");
    return 0;
}

int CEqVQ51::CIntegrate::SetIntegReset(CEqVQ51* pDriver, int nDeviceId)
{
    pDriver->setOrFail(nDeviceId, L":INTEG:RES", L":INTEG:RES Error");
    return 0;
}

int CEqVQ51::CIntegrate::QueryIntegState(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INTEG:STAT?", strAnswer, L":INTEG:STAT? Error");
    // An unknown answer gives state 0, the same as the first of the five keywords.
    m_nState = FindKeyword(kIntegStateKeywords, 5, strAnswer);
    return 0;
}
