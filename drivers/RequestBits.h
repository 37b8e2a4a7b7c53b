// Group access through the request records as tables: one row per request bit names the record
// fields it carries, the cached fields of the group they go to, and the group operation that sends
// them. A getter copies the rows whose bit is set; a setter stores and sends them in row order and
// stops at the first failure.
#pragma once

#include <windows.h>

#include "drivers/DriverHelpers.h"

template <class Param, class Group, class Driver>
struct BitRow
{
    UINT m_nBit;
    int Param::*m_pValue;
    int Group::*m_pField;
    int Param::*m_pValue2;  // null when the bit carries one field
    int Group::*m_pField2;
    int (Group::*m_pfnSet)(Driver*, int);
};

template <class Param, class Group, class Driver, size_t N>
void CopyBits(const BitRow<Param, Group, Driver> (&rows)[N], const Group& group, Param& param)
{
    for (const auto& row : rows) {
        if (!(param.m_nMask & row.m_nBit)) continue;
        param.*row.m_pValue = group.*row.m_pField;
        if (row.m_pValue2) param.*row.m_pValue2 = group.*row.m_pField2;
    }
}

// Throws the first failure.
template <class Param, class Group, class Driver, size_t N>
void SendBitRows(const BitRow<Param, Group, Driver> (&rows)[N], Group& group, const Param& param, Driver* pDriver,
                 int nDeviceId)
{
    for (const auto& row : rows) {
        if (!(param.m_nMask & row.m_nBit)) continue;
        group.*row.m_pField = param.*row.m_pValue;
        if (row.m_pValue2) group.*row.m_pField2 = param.*row.m_pValue2;
        (group.*row.m_pfnSet)(pDriver, nDeviceId);
    }
}

// A setter whose bits map onto cached fields only: the failure is logged as the driver's.
template <class Param, class Group, class Driver, size_t N>
int SendBits(LPCWSTR pszClass, LPCWSTR pszMethod, const BitRow<Param, Group, Driver> (&rows)[N], Group& group,
             const Param& param, Driver* pDriver, int nDeviceId)
{
    return RunLogged(pszClass, pszMethod, [&] {
        SendBitRows(rows, group, param, pDriver, nDeviceId);
        return 0;
    });
}
