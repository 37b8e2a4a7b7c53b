#include "shell/DialogBarSetting.h"

#include "core/PrivateMessages.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
const StepTitleRow kSettingTitle = {IDB_TITLE_SETTING, IDI_TITLE_SETTING, eLanguageGroup_Setting, kStepTitleTextId, L"Setting"};
}

CDialogBarSetting::CDialogBarSetting() : CDialogBarEquipment(kSettingTitle, IDC_BUTTON_COPY)
{
}

void CDialogBarSetting::updateControl()
{
    updateEquipmentControls();
}

LRESULT CDialogBarSetting::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_DialogBarActivate)
    {
        m_nEquipment = VxGetShellApp()->m_nSettingEquipment;
        UpdateData(FALSE);
        updateControl();
        return 1;
    }
    return CDialogBarEquipment::WindowProc(message, wParam, lParam);
}

void CDialogBarSetting::equipmentChosen(int nSlot)
{
    updateControl();
    VxGetShellApp()->SetSettingEquipment(nSlot);
}
