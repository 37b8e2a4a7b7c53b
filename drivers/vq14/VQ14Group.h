// What the group sources of the VQ14 driver share: settings the instrument numbers from 1 while
// the cache counts from 0 (elements, harmonic orders).
#pragma once

#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq14/EqVQ14.h"

// The answer's number - 1; a failed query throws the failure text.
inline int QueryFromOne(CEqVQ14* pDriver, int nDeviceId, const CString& strQuery, const CString& strFailure)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strQuery, strAnswer, strFailure);
    int nNumber = 0;
    ParseWireInteger(strAnswer, nNumber);
    return nNumber - 1;
}

// Sends "<header> <index + 1>".
inline void SendFromOne(CEqVQ14* pDriver, int nDeviceId, const CString& strHeader, int nIndex, const CString& strFailure)
{
    CString strCommand;
    strCommand.Format(L"%s %d", strHeader.GetString(), nIndex + 1);
    pDriver->setOrFail(nDeviceId, strCommand, strFailure);
}
