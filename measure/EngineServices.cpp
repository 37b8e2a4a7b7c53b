/*
 * Looks up configuration and window state through the application object on each call, keeping
 * nothing, and falls back to null, false, zero or no action when there is none.
 */
#include "measure/EngineServices.h"

#include "core/AppServices.h"
#include "core/ConfigData.h"

constexpr int kSlotCount = 4;
constexpr int kTraceCount = 6;

CConfigData* EngineConfig()
{
    CAppServices* pApp = VxGetApp();
    return pApp ? &pApp->GetConfigData() : nullptr;
}

bool GetSlotEquipment(int nSlot, EquipmentParam& entry)
{
    CConfigData* pConfig = EngineConfig();
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    return pConfig && nSlot >= 0 && pConfig->GetEquipmentParam(static_cast<UINT>(nSlot), entry) &&
           entry.m_pEquipment != nullptr;
}

void PostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const CAppServices* pApp = VxGetApp();
    if (pApp && pApp->m_hMainWnd)
        PostMessageW(pApp->m_hMainWnd, nMessage, wParam, lParam);
}

int ShownSlot()
{
    const CAppServices* pApp = VxGetApp();
    return pApp ? pApp->m_nMeasureEquipment : 0;
}

bool WaveTraceSelected(int nSlot, int nTrace)
{
    const CConfigData* pConfig = EngineConfig();
    if (!pConfig || nSlot < 0 || nSlot >= kSlotCount || nTrace < 0 || nTrace >= kTraceCount)
        return false;
    // Only the exact value 1 counts as selected.
    return pConfig->m_ViewSetting.m_Wave[nSlot].m_bOn[nTrace] == 1;
}
