/*
 * Resolves an instrument slot to its driver through the application's configuration store.
 * LookupEquipment only adds a log line to FindEquipment, so both agree on what counts as a
 * failure.
 */
#include "display/EquipmentLookup.h"

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "core/Log.h"

CConfigData* DisplayConfigData()
{
    CAppServices* pApp = VxGetApp();
    return pApp ? &pApp->GetConfigData() : nullptr;
}

CEquipment* FindEquipment(int nSlot)
{
    CConfigData* pConfig = DisplayConfigData();
    EquipmentParam param;
    // The sign test has to precede the cast, which would turn -1 into 4294967295.
    if (!pConfig || nSlot < 0 || !pConfig->GetEquipmentParam(static_cast<UINT>(nSlot), param))
        return nullptr;
    return param.m_pEquipment;
}

CEquipment* LookupEquipment(int nSlot, LPCWSTR pszClass, LPCWSTR pszMethod)
{
    CEquipment* pDriver = FindEquipment(nSlot);
    if (!pDriver)
        WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", pszClass, pszMethod, L"Error");
    return pDriver;
}

int ShownEquipmentSlot()
{
    const CAppServices* pApp = VxGetApp();
    return pApp ? pApp->m_nMeasureEquipment : 0;
}
