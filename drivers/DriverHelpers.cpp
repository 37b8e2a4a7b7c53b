// Answer scanning and the cached-setting exchange shared by the model drivers' groups.
#include "drivers/DriverHelpers.h"

#include <cwctype>

#include "core/Keywords.h"
#include "drivers/WireNumber.h"

namespace {

// The keywords of a table up to its first empty text.
int usedKeywords(const KeywordTable& table)
{
    // For a table of "A", "B" and two empty texts the result is 2; with no empty text it is the
    // full count.
    int n = 0;
    while (n < table.m_nCount && !table.m_pWords[n].IsEmpty()) ++n;
    return n;
}

} // namespace

int ScanIntegerList(const CString& strText, int* const* ppFields, int nCount)
{
    int nPos = 0;
    for (int i = 0; i < nCount; ++i) {
        if (i > 0) {
            // The comma must follow the digits directly: "1, 2" gives two numbers, but "1 ,2"
            // stops at the blank and returns 1.
            if (nPos >= strText.GetLength() || strText[nPos] != L',') return i;
            ++nPos;
        }
        while (nPos < strText.GetLength() && iswspace(strText[nPos])) ++nPos;
        const int nStart = nPos;
        if (nPos < strText.GetLength() && (strText[nPos] == L'+' || strText[nPos] == L'-')) ++nPos;
        const int nDigits = nPos;
        while (nPos < strText.GetLength() && iswdigit(strText[nPos])) ++nPos;
        // A missing number or a lone sign ends the scan before the field is touched.
        if (nPos == nDigits) return i;
        ParseWireInteger(strText.Mid(nStart, nPos - nStart), *ppFields[i]);
    }
    return nCount;
}

KeywordTable SwitchKeywords(CEquipment& driver)
{
    // Matching by number affects only the query side; SendSetting still sends the words of the
    // table.
    return KeywordsOf<kOnOffKeywords, eMatch_Number>(driver);
}

int QuerySetting(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, KeywordSource pfnKeywords, int& nField)
{
    const CString strCommand = CString(pszHeader) + L"?";
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, strCommand + L" Error");
    // Cleared only after the query succeeded: a failed exchange throws above and leaves the field
    // as it was, whereas an unknown answer gives 0.
    nField = 0;
    const KeywordTable table = pfnKeywords ? pfnKeywords(*pDriver) : KeywordTable{nullptr, 0, eMatch_Number};
    if (table.m_eMatch == eMatch_Number) {
        ParseWireInteger(strAnswer, nField);
        return 0;
    }
    const int nWords = usedKeywords(table);
    for (int i = 0; i < nWords; ++i) {
        if (table.m_eMatch == eMatch_LastContained) {
            // There is no break, so a later match replaces an earlier one: "DIVA" also contains
            // "DIV", and the longer word wins if it stands later in the table.
            if (strAnswer.Find(table.m_pWords[i]) >= 0) nField = i;
        } else if (strAnswer == table.m_pWords[i]) {
            nField = i;
            break;
        }
    }
    return 0;
}

int SendSetting(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, KeywordSource pfnKeywords, int nField,
                LPCWSTR pszSetForm)
{
    const CString strFailure = CString(pszHeader) + L" Error";
    // A row without keywords is a read-only number and fails before anything is sent.
    if (!pfnKeywords) throw CVqException(strFailure);
    const KeywordTable table = pfnKeywords(*pDriver);
    // The bound is the count of used keywords, so the empty padding of a table can never be sent
    // as a setting.
    CheckIndex(nField, usedKeywords(table), strFailure);
    CString strCommand;
    if (pszSetForm)
        strCommand.Format(pszSetForm, table.m_pWords[nField].GetString());
    else
        strCommand.Format(L"%s %s", pszHeader, table.m_pWords[nField].GetString());
    pDriver->setOrFail(nDeviceId, strCommand, strFailure);
    return 0;
}

int SetSetting(CEquipment* pDriver, int nDeviceId, LPCWSTR pszHeader, KeywordSource pfnKeywords, int& nField)
{
    // The query overwrites the field, so the request is kept for the comparison. After a "Setting
    // Error" the field holds what the instrument reported, not what was asked for.
    const int nRequested = nField;
    SendSetting(pDriver, nDeviceId, pszHeader, pfnKeywords, nRequested);
    const int nResult = QuerySetting(pDriver, nDeviceId, pszHeader, pfnKeywords, nField);
    if (nField != nRequested) throw CVqException(L"Setting Error");
    return nResult;
}
