// What the model drivers' group operations share: operations that own their failures, answer
// lookups, and the cached-setting rows of a group read and set in one way for every model.
#pragma once

#include <windows.h>

#include "core/Log.h"
#include "core/VqException.h"
#include "drivers/DriverRows.h"
#include "drivers/Equipment.h"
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

// An on/off switch: "OFF" and "ON" are sent, 0 and 1 answered.
KeywordTable SwitchKeywords(CEquipment& driver);

// A cached setting: read into the field ("<header>? Error"); a keyword that the answer does not
// name gives 0. Or sent from the field ("<header> Error", also for an index outside the keywords
// or a number setting) in the set form (null: "<header> <keyword>"); SetSetting then reads it back
// and verifies it ("Setting Error"), SendSetting leaves it at that.
int QuerySetting(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, KeywordSource pfnKeywords, int& nField);
int SetSetting(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, KeywordSource pfnKeywords, int& nField);
int SendSetting(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, KeywordSource pfnKeywords, int nField,
                LPCWSTR pszSetForm = nullptr);

template <class Group>
int QuerySettingRow(Group& group, CEquipment* pDriver, int nDeviceId, const SettingRow<Group>& row)
{
    return QuerySetting(pDriver, nDeviceId, row.m_pszHeader, row.m_pfnKeywords, group.*row.m_pField);
}

template <class Group>
int SetSettingRow(Group& group, CEquipment* pDriver, int nDeviceId, const SettingRow<Group>& row)
{
    return SetSetting(pDriver, nDeviceId, row.m_pszHeader, row.m_pfnKeywords, group.*row.m_pField);
}

template <class Group>
int SendSettingRow(const Group& group, CEquipment* pDriver, int nDeviceId, const SettingRow<Group>& row)
{
    return SendSetting(pDriver, nDeviceId, row.m_pszHeader, row.m_pfnKeywords, group.*row.m_pField, row.m_pszSetForm);
}

// Reads rows in order and stops at the first failure.
template <class Group, size_t N>
void QuerySettingRows(Group& group, CEquipment* pDriver, int nDeviceId, const SettingRow<Group> (&rows)[N])
{
    for (const SettingRow<Group>& row : rows) QuerySettingRow(group, pDriver, nDeviceId, row);
}

// A group's load that is only rows: the first failure ends it, logged as the group's.
template <class Group, size_t N>
int LoadSettingRows(Group& group, CEquipment* pDriver, int nDeviceId, const SettingRow<Group> (&rows)[N],
                    LPCWSTR pszClass)
{
    return RunLogged(pszClass, L"Load", [&] {
        QuerySettingRows(group, pDriver, nDeviceId, rows);
        return 0;
    });
}
