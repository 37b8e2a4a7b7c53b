// Helpers of the VQ51 driver sources: operations that own their failures, and answer lookups.
#pragma once

#include <windows.h>

#include "core/Log.h"
#include "core/VqException.h"
#include "framework/String.h"

// Runs an operation that reports its own failure: a CVqException is logged with its message,
// anything else with an empty detail (level Error, kind "Exception"); both give 1.
template <typename Body>
int RunLogged(LPCWSTR pszClass, LPCWSTR pszMethod, Body body)
{
    try {
        return body();
    } catch (const CVqException& e) {
        WriteLog(eLogLevel_Error, e.m_strMessage, L"", pszClass, pszMethod, L"Exception");
    } catch (...) {
        WriteLog(eLogLevel_Error, L"", L"", pszClass, pszMethod, L"Exception");
    }
    return 1;
}

// The position of the first entry equal to the answer (exact, case-sensitive), else nDefault.
inline int FindKeyword(const CString* pTable, int nCount, const CString& strAnswer, int nDefault = 0)
{
    for (int i = 0; i < nCount; ++i)
        if (pTable[i] == strAnswer) return i;
    return nDefault;
}

// Throws the text unless 0 <= nIndex < nCount: an index from a caller or a file is checked
// before anything is stored or sent.
inline void CheckIndex(int nIndex, int nCount, LPCWSTR pszFailure)
{
    if (nIndex < 0 || nIndex >= nCount) throw CVqException(pszFailure);
}

// Reads up to nCount decimal integers separated by commas from the front of the text (white space
// allowed before each number) into the fields, stopping at the first that is missing; returns
// how many were read. The fields not reached keep their values.
int ScanIntegerList(const CString& strText, int* const* ppFields, int nCount);

// An answer whose first character is "0": an empty error queue.
inline bool IsNoError(const CString& strAnswer)
{
    return !strAnswer.IsEmpty() && strAnswer[0] == L'0';
}
