// What the group sources of the VQ51 driver share: item answers and the loops over the
// cached-setting rows of a group.
#pragma once

#include "drivers/WireNumber.h"
#include "drivers/vq51/EqVQ51.h"
#include "drivers/vq51/VQ51Helpers.h"

// The element of an item answer: "SIGMA" or "SIGM" the sum of the elements (3), else the element
// number - 1.
inline int ParseItemElement(const CString& strElement)
{
    if (strElement == L"SIGMA" || strElement == L"SIGM") return 3;
    int nNumber = 0;
    ParseWireInteger(strElement, nNumber);
    return nNumber - 1;
}

// An item answer "keyword,element", or the keyword alone, which stands for element 1.
inline void SplitItemAnswer(const CString& strAnswer, CString& strKeyword, CString& strElement)
{
    const int nComma = strAnswer.Find(L',');
    strKeyword = nComma < 0 ? strAnswer : strAnswer.Left(nComma);
    strElement = nComma < 0 ? CString(L"1") : strAnswer.Mid(nComma + 1);
}

// A group's cached settings, read in row order; the first failure ends the load.
template <class Group, size_t N>
int LoadSettingRows(Group& group, CEqVQ51* pDriver, int nDeviceId, const CEqVQ51::SettingRow<Group> (&rows)[N],
                    LPCWSTR pszClass)
{
    return RunLogged(pszClass, L"Load", [&] {
        for (const CEqVQ51::SettingRow<Group>& row : rows)
            pDriver->querySetting(nDeviceId, row.m_pszHeader, row.m_eVocab, group.*row.m_pField);
        return 0;
    });
}

template <class Group>
int QuerySettingRow(Group& group, CEqVQ51* pDriver, int nDeviceId, const CEqVQ51::SettingRow<Group>& row)
{
    return pDriver->querySetting(nDeviceId, row.m_pszHeader, row.m_eVocab, group.*row.m_pField);
}

template <class Group>
int SetSettingRow(Group& group, CEqVQ51* pDriver, int nDeviceId, const CEqVQ51::SettingRow<Group>& row)
{
    return pDriver->setSetting(nDeviceId, row.m_pszHeader, row.m_eVocab, group.*row.m_pField);
}
