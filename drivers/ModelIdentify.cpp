// Turning the identification and option answers into what the program decides by.
#include "drivers/Equipment.h"

#include "core/Types.h"

namespace {

struct ModelNameRow
{
    const wchar_t* m_pszName;
    EquipmentKind m_nKind;
};

// Searched in order: longer names before the names they begin with.
const ModelNameRow kModelNameTable[] = {
    {L"VQ51NX", eEquipmentKind_VQ51NX}, {L"VQ51X", eEquipmentKind_VQ51X}, {L"VQ51N", eEquipmentKind_VQ51N},
    {L"VQ57N", eEquipmentKind_VQ57N},   {L"VQ58N", eEquipmentKind_VQ58N}, {L"VQ51", eEquipmentKind_VQ51},
    {L"VQ57", eEquipmentKind_VQ57},     {L"VQ58", eEquipmentKind_VQ58},
};

// Models that answer in a command-compatibility mode.
const wchar_t* const kCompatibilityModelCodes[] = {L"481506", L"481617", L"481628"};

struct OptionCodeRow
{
    const wchar_t* m_pszCode;
    int m_nOutput;  // 0 sensor, 1 harmonics, 2 D/A output
};

// Tested in order; a later code replaces an earlier one of the same output.
const OptionCodeRow kOptionCodes[] = {{L"EX1", 0}, {L"EX2", 0}, {L"G5", 1}, {L"DA4", 2}, {L"DA12", 2}};

// The first n characters of the text equal the name (n = the name's length, or the whole text
// when it is shorter).
bool beginsWithName(const CString& strText, const wchar_t* pszName)
{
    const CString strName(pszName);
    return strText.Left(strName.GetLength()) == strName;
}

} // namespace

void CEquipment::SplitIdn(CString strIdn, CString* pstrMaker, CString* pstrModel, CString* pstrSerial,
                          CString* pstrVersion)
{
    CString* const fields[] = {pstrMaker, pstrModel, pstrSerial, pstrVersion};
    for (CString* pField : fields) pField->Empty();
    CString strRest = strIdn;
    for (CString* pField : fields) {
        const int nComma = strRest.Find(L',');
        if (nComma < 0) {
            *pField = strRest;
            return;
        }
        *pField = strRest.Left(nComma);
        strRest = strRest.Mid(nComma + 1);
    }
}

int CEquipment::GetEquipmentKind(CString strModel)
{
    for (const ModelNameRow& row : kModelNameTable)
        if (beginsWithName(strModel, row.m_pszName)) return row.m_nKind;
    return -1;
}

void CEquipment::ParseOption(CString strOption, CString* pstrSensor, CString* pstrHarmonics, CString* pstrDAOutput)
{
    CString* const outputs[] = {pstrSensor, pstrHarmonics, pstrDAOutput};
    for (CString* pOutput : outputs) pOutput->Empty();
    for (const OptionCodeRow& row : kOptionCodes)
        if (strOption.Find(row.m_pszCode) >= 0) *outputs[row.m_nOutput] = row.m_pszCode;
}

int CEquipment::ResetCommandType(CString& strIdn)
{
    CString strMaker, strModel, strSerial, strVersion;
    SplitIdn(strIdn, &strMaker, &strModel, &strSerial, &strVersion);
    bool bCompatible = false;
    for (const wchar_t* pszCode : kCompatibilityModelCodes) bCompatible = bCompatible || beginsWithName(strModel, pszCode);
    if (!bCompatible || strVersion.Find(L"EM") < 0) return 0;

    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        CString strType;
        queryOrThrow(L":SYST:COMM:COMM?", strType);
        if (strType.Find(L"VQ50") >= 0) {
            QueryIdentify(&strIdn);
            return 0;
        }
        setOrThrow(L":SYST:COMM:COMM VQ50");
    }
    return 1;
}
